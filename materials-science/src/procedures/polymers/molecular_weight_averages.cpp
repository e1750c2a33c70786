/*
 * Turns a list of molar masses and a list of amounts into two averages and their ratio. The lists
 * are checked first, then the amounts are scaled to sum to 1 and paired with the masses, and one
 * summing helper runs over the pairs with a different term for each average. The basis decides
 * which average comes directly and which is derived from it.
 */
#include "procedures/polymers/molecular_weight_averages.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

namespace {

constexpr const char* kFractions = "fractions must be non-negative and not all zero";

}  // namespace

// Number basis: Mn = sum x M, Mw = sum x M^2 / Mn; weight basis: Mw = sum w M,
// Mn = 1 / sum(w / M). The fractions are normalised first.
PyResult molecular_weight_averages(PyValue M, PyValue fraction, PyValue basis) {
  if (!values_equal(TRY(py_len(M)), TRY(py_len(fraction))))
    return PyError::value("M and fraction must have the same length");
  ValueVec masses = TRY(iterate(M));
  for (const PyValue& m : masses) TRY(require_positive(lit("every molecular weight"), {m}));
  ValueVec fractions = TRY(iterate(fraction));
  for (const PyValue& f : fractions)
    if (TRY(py_lt(f, lit(0)))) return PyError::value(kFractions);
  // With negatives already refused, this catches the empty and the all-zero list, and it must come
  // before the division by the total.
  if (TRY(py_le(TRY(py_sum(fraction)), lit(0)))) return PyError::value(kFractions);
  PyValue total = TRY(py_sum(fraction));
  ValueVec normalised;
  normalised.reserve(fractions.size());
  for (const PyValue& f : fractions) normalised.push_back(TRY(py_truediv(f, total)));
  const PyValue zip_args[] = {make_list(std::move(normalised)), M};
  ValueVec pairs = TRY(iterate(TRY(py_zip(zip_args))));
  // Each sum runs over its finished list of terms, left to right.
  auto sum_of_terms = [&pairs](auto term) -> PyResult {
    ValueVec terms;
    terms.reserve(pairs.size());
    for (const PyValue& pair : pairs) {
      auto [f, m] = TRY(unpack<2>(pair));
      terms.push_back(TRY(term(f, m)));
    }
    return py_sum_items(terms);
  };
  auto share = [](const PyValue& f, const PyValue& m) { return py_mul(f, m); };
  PyValue Mn;
  PyValue Mw;
  // Any basis other than "number" takes the weight branch; the value is not checked here.
  if (values_equal(basis, lit("number"))) {
    Mn = TRY(sum_of_terms(share));
    auto second_moment = [](const PyValue& x, const PyValue& m) -> PyResult { return py_mul(TRY(py_mul(x, m)), m); };
    // Needs Mn from above: the second moment over the first, such as 4.9e8 / 21000 = 23333.3.
    Mw = TRY(py_truediv(TRY(sum_of_terms(second_moment)), Mn));
  } else {
    Mw = TRY(sum_of_terms(share));
    auto per_mass = [](const PyValue& w, const PyValue& m) { return py_truediv(w, m); };
    Mn = TRY(py_truediv(lit(1), TRY(sum_of_terms(per_mass))));
  }
  PyValue PDI = TRY(py_truediv(Mw, Mn));
  return finish_result(outputs({{"Mn", Mn}, {"Mw", Mw}, {"PDI", PDI}}));
}

}  // namespace ms
