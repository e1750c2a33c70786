#include "procedures/crystal/lattice.h"

#include <string>

#include "procedures/common/literals.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/sequence.h"
#include "pyfmt/pyfmt.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyResult rejection(const PyValue& name, const char* suffix) {
  std::string text = TRY(py_format(name, ""));
  return PyError::value(text + suffix);
}

// G[i][j] of a metric given as a list of rows, each by two subscripts as the formulas read it.
PyStatus read_metric(MetricEntries& g, const PyValue& G) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g[i][j] = TRY(py_getitem2(G, i, j));
  return Ok{};
}

PyValue metric_list(const MetricEntries& G) {
  ValueVec rows;
  rows.reserve(3);
  for (const auto& row : G) rows.push_back(make_list({row[0], row[1], row[2]}));
  return make_list(std::move(rows));
}

// p*q - r*s, the products left to right and in this order.
PyResult cross(const PyValue& p, const PyValue& q, const PyValue& r, const PyValue& s) {
  PyValue pq = TRY(py_mul(p, q));
  PyValue rs = TRY(py_mul(r, s));
  return py_sub(pq, rs);
}

// (p*q)*r.
PyResult scaled(const PyValue& p, const PyValue& q, const PyValue& r) {
  PyValue pq = TRY(py_mul(p, q));
  return py_mul(pq, r);
}

// g0 * (p*q - r*s), the bracket first.
PyResult cofactor_term(const PyValue& g0, const PyValue& p, const PyValue& q, const PyValue& r, const PyValue& s) {
  PyValue bracket = TRY(cross(p, q, r, s));
  return py_mul(g0, bracket);
}

// The adjugate of a metric, entry by entry in row order.
PyStatus adjugate_entries(MetricEntries& adj, const MetricEntries& g) {
  adj[0][0] = TRY(cross(g[1][1], g[2][2], g[1][2], g[2][1]));
  adj[0][1] = TRY(cross(g[0][2], g[2][1], g[0][1], g[2][2]));
  adj[0][2] = TRY(cross(g[0][1], g[1][2], g[0][2], g[1][1]));
  adj[1][0] = TRY(cross(g[1][2], g[2][0], g[1][0], g[2][2]));
  adj[1][1] = TRY(cross(g[0][0], g[2][2], g[0][2], g[2][0]));
  adj[1][2] = TRY(cross(g[0][2], g[1][0], g[0][0], g[1][2]));
  adj[2][0] = TRY(cross(g[1][0], g[2][1], g[1][1], g[2][0]));
  adj[2][1] = TRY(cross(g[0][1], g[2][0], g[0][0], g[2][1]));
  adj[2][2] = TRY(cross(g[0][0], g[1][1], g[0][1], g[1][0]));
  return Ok{};
}

}  // namespace

PyResult validate_cell(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                       const PyValue& beta, const PyValue& gamma) {
  TRY(require_positive(lit("the cell lengths"), {a, b, c}));
  for (const PyValue* angle : {&alpha, &beta, &gamma}) {
    // 0 < x < 180, the upper bound tested only when the lower one holds.
    bool inside = TRY(py_lt(lit(0), *angle));
    if (inside) inside = TRY(py_lt(*angle, lit(180)));
    if (!inside) return PyError::value("cell angles must lie between 0 and 180 degrees");
  }
  PyValue ca = TRY(cos_degrees(alpha));
  PyValue cb = TRY(cos_degrees(beta));
  PyValue cg = TRY(cos_degrees(gamma));
  PyValue aa = TRY(py_mul(ca, ca));
  PyValue q = TRY(py_sub(lit(1), aa));
  PyValue bb = TRY(py_mul(cb, cb));
  q = TRY(py_sub(q, bb));
  PyValue gg = TRY(py_mul(cg, cg));
  q = TRY(py_sub(q, gg));
  PyValue triple = TRY(py_mul(lit(2), ca));
  triple = TRY(py_mul(triple, cb));
  triple = TRY(py_mul(triple, cg));
  q = TRY(py_add(q, triple));
  // Not zero: nearly flat cells would give volumes made of rounding noise.
  if (TRY(py_le(q, lit(1e-12)))) return PyError::value("the cell angles are incompatible (no cell has them)");
  return q;
}

namespace {

PyResult validate_index_items(const PyValue& name, std::span<const PyValue> items) {
  ValueVec ints(items.size());
  TRY(validate_index_values(name, items, ints));
  return make_list(std::move(ints));
}

}  // namespace

PyStatus validate_index_values(const PyValue& name, std::span<const PyValue> items, std::span<PyValue> ints) {
  // int(x) has one value per x, so the whole-number test's truncations are the
  // indices the later passes would compute again.
  bool all_zero = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const PyValue& x = items[i];
    if (x.is_small_int()) {
      ints[i] = x;
    } else if (x.is_float()) {
      PyValue truncated = TRY(py_int(x));
      if (!values_equal(x, truncated)) return rejection(name, " must be whole numbers").error();
      ints[i] = std::move(truncated);
    } else if (x.is_integer()) {
      ints[i] = TRY(py_int(x));
    } else {
      return rejection(name, " must be whole numbers").error();
    }
    all_zero = all_zero && values_equal(ints[i], PyValue::from_int(0));
  }
  if (all_zero) return rejection(name, " must not all be zero").error();
  return Ok{};
}

PyResult validate_indices(const PyValue& name, const PyValue& indices) {
  return with_items(indices, [&name](std::span<const PyValue> items) { return validate_index_items(name, items); });
}

PyResult validate_indices(const PyValue& name, std::initializer_list<PyValue> indices) {
  return validate_index_items(name, std::span<const PyValue>(indices.begin(), indices.size()));
}

PyStatus cell_metric_entries(MetricEntries& G, const PyValue& a, const PyValue& b, const PyValue& c,
                             const PyValue& alpha, const PyValue& beta, const PyValue& gamma) {
  PyValue ca = TRY(cos_degrees(alpha));
  PyValue cb = TRY(cos_degrees(beta));
  PyValue cg = TRY(cos_degrees(gamma));
  // The entries either side of the diagonal are computed separately, as written.
  G[0][0] = TRY(py_mul(a, a));
  G[0][1] = TRY(scaled(a, b, cg));
  G[0][2] = TRY(scaled(a, c, cb));
  G[1][0] = TRY(scaled(a, b, cg));
  G[1][1] = TRY(py_mul(b, b));
  G[1][2] = TRY(scaled(b, c, ca));
  G[2][0] = TRY(scaled(a, c, cb));
  G[2][1] = TRY(scaled(b, c, ca));
  G[2][2] = TRY(py_mul(c, c));
  return Ok{};
}

PyResult cell_metric(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                     const PyValue& beta, const PyValue& gamma) {
  MetricEntries G;
  TRY(cell_metric_entries(G, a, b, c, alpha, beta, gamma));
  return metric_list(G);
}

PyStatus reciprocal_metric_entries(MetricEntries& G_star, const MetricEntries& g) {
  PyValue t0 = TRY(cofactor_term(g[0][0], g[1][1], g[2][2], g[1][2], g[2][1]));
  PyValue t1 = TRY(cofactor_term(g[0][1], g[1][0], g[2][2], g[1][2], g[2][0]));
  PyValue det = TRY(py_sub(t0, t1));
  PyValue t2 = TRY(cofactor_term(g[0][2], g[1][0], g[2][1], g[1][1], g[2][0]));
  det = TRY(py_add(det, t2));
  if (TRY(py_le(det, lit(0))))
    return PyError::value("the cell parameters do not form a cell (the angles are incompatible)");
  // The adjugate is made whole before its entries are divided, row by row, as written.
  TRY(adjugate_entries(G_star, g));
  for (auto& row : G_star)
    for (PyValue& x : row) x = TRY(py_truediv(x, det));
  return Ok{};
}

PyResult reciprocal_metric(const PyValue& G) {
  MetricEntries g;
  TRY(read_metric(g, G));
  MetricEntries G_star;
  TRY(reciprocal_metric_entries(G_star, g));
  return metric_list(G_star);
}

PyResult metric_dot(const MetricEntries& G, std::span<const PyValue, 3> u, std::span<const PyValue, 3> v) {
  ValueArray<9> terms;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      PyValue ug = TRY(py_mul(u[i], G[i][j]));
      terms.push(TRY(py_mul(ug, v[j])));
    }
  }
  // Python's sum: exact over ints, compensated once a float appears.
  return py_sum_items(terms.items());
}

namespace {

// u[0], v[0], u[1], v[1], u[2], v[2], in that order.
PyStatus read_three_each(ValueArray<3>& ui, ValueArray<3>& vj, const PyValue& u, const PyValue& v) {
  for (int i = 0; i < 3; ++i) {
    ui.push(TRY(py_getitem(u, i)));
    vj.push(TRY(py_getitem(v, i)));
  }
  return Ok{};
}

}  // namespace

PyResult metric_dot(const PyValue& G, const PyValue& u, const PyValue& v) {
  // u[i], v[j] and G[i][j] are read once each, before the products: reading an item
  // changes nothing, so the products are the same.
  ValueArray<3> ui;
  ValueArray<3> vj;
  TRY(read_three_each(ui, vj, u, v));
  MetricEntries g;
  TRY(read_metric(g, G));
  return metric_dot(g, ui.items().first<3>(), vj.items().first<3>());
}

namespace {

// The angle between u and v under G from u.G.u, v.G.v and u.G.v.
PyResult angle_from_dots(const MetricEntries& G, std::span<const PyValue, 3> u, std::span<const PyValue, 3> v,
                         const PyValue& uu, const PyValue& vv, const PyValue& x) {
  PyValue s2 = TRY(cross(uu, vv, x, x));
  PyValue limit = TRY(scaled(lit(1e-2), uu, vv));
  if (TRY(py_le(s2, limit))) {
    // Nearly parallel: uu vv - x^2 is the difference of two close numbers and keeps few of
    // its digits. It equals w.adj(G).w for the cross product w = u x v, which is exact over
    // whole indices and is 0 for parallel ones.
    ValueArray<3> w;
    w.push(TRY(cross(u[1], v[2], u[2], v[1])));
    w.push(TRY(cross(u[2], v[0], u[0], v[2])));
    w.push(TRY(cross(u[0], v[1], u[1], v[0])));
    MetricEntries adj;
    TRY(adjugate_entries(adj, G));
    const std::span<const PyValue, 3> W = w.items().first<3>();
    s2 = TRY(metric_dot(adj, W, W));
    // Parallel or opposite: no square root, so a slightly negative s2 never reaches one.
    if (TRY(py_le(s2, lit(0)))) {
      bool same_way = TRY(py_lt(lit(0), x));
      return lit(same_way ? 0.0 : 180.0);
    }
  }
  PyValue s = TRY(math_sqrt(s2));
  PyValue radians = TRY(py_atan2(s, x));
  return call_math("degrees", radians);
}

}  // namespace

PyResult angle_from_metric(const PyValue& G, const PyValue& u, const PyValue& v) {
  MetricEntries g;
  TRY(read_metric(g, G));
  return angle_from_metric(g, u, v);
}

PyResult angle_from_metric(const MetricEntries& G, const PyValue& u, const PyValue& v) {
  // Each metric_dot reads u[i] and v[j] afresh; reading an item changes nothing, so they
  // are read once for all three.
  ValueArray<3> ui;
  ValueArray<3> vj;
  TRY(read_three_each(ui, vj, u, v));
  const std::span<const PyValue, 3> U = ui.items().first<3>();
  const std::span<const PyValue, 3> V = vj.items().first<3>();
  PyValue uu = TRY(metric_dot(G, U, U));
  PyValue vv = TRY(metric_dot(G, V, V));
  PyValue x = TRY(metric_dot(G, U, V));
  return angle_from_dots(G, U, V, uu, vv, x);
}

}  // namespace ms
