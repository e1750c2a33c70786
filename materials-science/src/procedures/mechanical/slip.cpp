#include "procedures/mechanical/slip.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "procedures/common/literals.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

using Indices = std::array<int, 3>;

// Each -1 is the runtime's negation of the int 1, so every component stays an int and
// the in-plane test between two of them is exact.
PyResult index_tuple(const Indices& t) {
  ValueVec items;
  for (int c : t) items.push_back(c < 0 ? TRY(py_neg(lit(1))) : lit(c));
  return make_tuple(std::move(items));
}

template <size_t N>
Result<ValueVec> index_tuples(const std::array<Indices, N>& table) {
  ValueVec out;
  for (const Indices& t : table) out.push_back(TRY(index_tuple(t)));
  return out;
}

constexpr std::array<Indices, 4> kFccNormals = {{{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}};
constexpr std::array<Indices, 6> kFccDirections = {
    {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}};
constexpr std::array<Indices, 6> kBccNormals = {{{1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1}}};
// The elements of a list or tuple as they stand; any other iterable through the runtime's
// iteration, into `copy`.
Result<std::reference_wrapper<const ValueVec>> elements_of(const PyValue& v, ValueVec& copy) {
  if (v.is_list()) return std::cref(v.list().items);
  if (v.is_tuple()) return std::cref(v.tuple().items);
  copy = TRY(iterate(v));
  return std::cref(copy);
}

constexpr std::array<Indices, 4> kBccDirections = {{{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}};

}  // namespace

PyResult vector_length(const PyValue& v) {
  ValueVec copy;
  const ValueVec& items = TRY(elements_of(v, copy));
  ValueVec squares;
  squares.reserve(items.size());
  for (const PyValue& x : items) squares.push_back(TRY(py_mul(x, x)));
  PyValue total = TRY(py_sum_items(squares));
  return call_math("sqrt", total);
}

// The pairs are read by position, as zip pairs them, without building the pair tuples.
PyResult dot_product(const PyValue& a, const PyValue& b) {
  ValueVec copy_a;
  ValueVec copy_b;
  const ValueVec& xs = TRY(elements_of(a, copy_a));
  const ValueVec& ys = TRY(elements_of(b, copy_b));
  const size_t n = std::min(xs.size(), ys.size());
  ValueVec products;
  products.reserve(n);
  for (size_t i = 0; i < n; ++i) products.push_back(TRY(py_mul(xs[i], ys[i])));
  return py_sum_items(products);
}

PyResult slip_systems(const PyValue& structure) {
  const ValueVec normals =
      values_equal(structure, lit("FCC")) ? TRY(index_tuples(kFccNormals)) : TRY(index_tuples(kBccNormals));
  const ValueVec directions =
      values_equal(structure, lit("FCC")) ? TRY(index_tuples(kFccDirections)) : TRY(index_tuples(kBccDirections));
  ValueVec systems;
  for (const PyValue& n : normals) {
    for (const PyValue& d : directions) {
      if (values_equal(TRY(dot_product(n, d)), lit(0))) systems.push_back(make_tuple({n, d}));
    }
  }
  return make_list(std::move(systems));
}

PyResult require_nonzero_3_vector(const char* name, const PyValue& v) {
  bool fails = !values_equal(TRY(py_len(v)), lit(3));
  if (!fails) fails = values_equal(TRY(vector_length(v)), lit(0));
  if (fails) return PyError::value(std::string(name) + " must be a nonzero 3-vector");
  return PyValue::none();
}

}  // namespace ms
