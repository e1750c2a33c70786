/*
 * Turns one percent of a two-element alloy into both percents of the other basis. It looks up the
 * two masses, checks the inputs, then runs a single weighted-share formula in which by_weight only
 * swaps the masses.
 */
#include "procedures/phase/binary_composition.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/repr.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

PyResult convert_binary_percent(const PyValue& element1, const PyValue& element2, const PyValue& percent1,
                                bool by_weight, const char* range_message, const char* name1, const char* name2) {
  const MassEntry* entries[2] = {};
  for (int n = 0; n < 2; ++n) {
    const PyValue& symbol = n == 0 ? element1 : element2;
    entries[n] = TRY(atomic_mass_entry(symbol));
    if (entries[n] == nullptr) return PyError::value("unknown element " + py_str(symbol));
  }
  // Tested after the lookups, so an unknown symbol given twice is reported as unknown.
  if (values_equal(element1, element2)) return PyError::value("the two elements must differ");
  if (!(TRY(py_le(lit(0), percent1)) && TRY(py_le(percent1, lit(100))))) return PyError::value(range_message);
  const PyValue& A1 = entries[0]->second;
  const PyValue& A2 = entries[1]->second;
  // By weight the given element is weighed against the other's mass, by atoms against its own.
  const PyValue& own = by_weight ? A2 : A1;
  const PyValue& other = by_weight ? A1 : A2;
  // With masses 20 and 40, 50 percent by atoms gives 1000 / (1000 + 2000), or 33.3; by weight it
  // gives 2000 / 3000, or 66.7.
  PyValue numerator = TRY(py_mul(percent1, own));
  PyValue first = TRY(py_mul(percent1, own));
  PyValue rest = TRY(py_sub(lit(100), percent1));
  PyValue second = TRY(py_mul(rest, other));
  PyValue denominator = TRY(py_add(first, second));
  PyValue share = TRY(py_truediv(numerator, denominator));
  PyValue out1 = TRY(py_mul(share, lit(100)));
  // Taken as the remainder, so the pair needs no second formula.
  PyValue out2 = TRY(py_sub(lit(100), out1));
  return finish_result(outputs({{OutputKey(name1), out1}, {OutputKey(name2), out2}}));
}

}  // namespace ms
