#include "procedures/common/constants.h"

#include <array>
#include <cstdint>
#include <utility>

#include "procedures/common/module_constant.h"
#include "py/compare.h"
#include "py/dictset.h"

namespace ms {

using namespace zy::py;

namespace {

struct TextToNumber {
  const char* key;
  double value;
};

template <size_t N>
PyValue float_table(const TextToNumber (&rows)[N]) {
  ValuePairs pairs;
  pairs.reserve(N);
  for (const auto& row : rows) pairs.emplace_back(make_str(row.key), PyValue::from_double(row.value));
  return make_dict(std::move(pairs));
}

// The defining SI values (R is their exact product N_A k_B), stored as written rather
// than computed, so every thread and every run sees the same doubles.
PyValue build_gas_constant() { return PyValue::from_double(8.31446261815324); }
PyValue build_boltzmann_constant() { return PyValue::from_double(1.380649e-23); }
PyValue build_elementary_charge() { return PyValue::from_double(1.602176634e-19); }
PyValue build_avogadro_constant() { return PyValue::from_double(6.02214076e23); }
PyValue build_sqrt_2() { return PyValue::from_double(1.4142135623730951); }

PyValue build_burgers_notation_table() {
  // "SC" is the bare direction, without the leading "a" of the other two.
  ValuePairs pairs;
  pairs.emplace_back(make_str("SC"), make_str("<100>"));
  pairs.emplace_back(make_str("BCC"), make_str("a/2<111>"));
  pairs.emplace_back(make_str("FCC"), make_str("a/2<110>"));
  return make_dict(std::move(pairs));
}

PyValue build_burgers_factor_table() {
  // FCC holds the double of 1/sqrt(2), one unit in the last place below sqrt(2)/2.
  static constexpr TextToNumber kRows[] = {{"SC", 1.0}, {"BCC", 0.8660254037844386}, {"FCC", 0.7071067811865475}};
  return float_table(kRows);
}

PyValue build_atomic_mass_table() {
  static constexpr TextToNumber kRows[] = {
    {"H", 1.00794}, {"He", 4.002602}, {"Li", 6.941}, {"Be", 9.012182}, {"B", 10.811}, {"C", 12.0107},
    {"N", 14.0067}, {"O", 15.9994}, {"F", 18.9984032}, {"Ne", 20.1797}, {"Na", 22.98976928}, {"Mg", 24.305},
    {"Al", 26.9815386}, {"Si", 28.0855}, {"P", 30.973762}, {"S", 32.065}, {"Cl", 35.453}, {"Ar", 39.948},
    {"K", 39.0983}, {"Ca", 40.078}, {"Sc", 44.955912}, {"Ti", 47.867}, {"V", 50.9415}, {"Cr", 51.9961},
    {"Mn", 54.938045}, {"Fe", 55.845}, {"Co", 58.933195}, {"Ni", 58.6934}, {"Cu", 63.546}, {"Zn", 65.409},
    {"Ga", 69.723}, {"Ge", 72.64}, {"As", 74.9216}, {"Se", 78.96}, {"Br", 79.904}, {"Kr", 83.798},
    {"Rb", 85.4678}, {"Sr", 87.62}, {"Y", 88.90585}, {"Zr", 91.224}, {"Nb", 92.90638}, {"Mo", 95.94},
    {"Tc", 98.0}, {"Ru", 101.07}, {"Rh", 102.9055}, {"Pd", 106.42}, {"Ag", 107.8682}, {"Cd", 112.411},
    {"In", 114.818}, {"Sn", 118.71}, {"Sb", 121.76}, {"Te", 127.6}, {"I", 126.90447}, {"Xe", 131.293},
    {"Cs", 132.9054519}, {"Ba", 137.327}, {"La", 138.90547}, {"Ce", 140.116}, {"Pr", 140.90765},
    {"Nd", 144.242}, {"Pm", 145.0}, {"Sm", 150.36}, {"Eu", 151.964}, {"Gd", 157.25}, {"Tb", 158.92535},
    {"Dy", 162.5}, {"Ho", 164.93032}, {"Er", 167.259}, {"Tm", 168.93421}, {"Yb", 173.04}, {"Lu", 174.967},
    {"Hf", 178.49}, {"Ta", 180.94788}, {"W", 183.84}, {"Re", 186.207}, {"Os", 190.23}, {"Ir", 192.217},
    {"Pt", 195.084}, {"Au", 196.966569}, {"Hg", 200.59}, {"Tl", 204.3833}, {"Pb", 207.2}, {"Bi", 208.9804},
    {"Po", 210.0}, {"At", 210.0}, {"Rn", 220.0}, {"Fr", 223.0}, {"Ra", 226.0}, {"Ac", 227.0},
    {"Th", 232.03806}, {"Pa", 231.03588}, {"U", 238.02891}, {"Np", 237.0}, {"Pu", 244.0},
  };
  return float_table(kRows);
}

// Where each element symbol stands in the thread's mass table, found by its one or two
// letters instead of by comparing the symbol with every key: a capital, then nothing or a
// lower-case letter.
class SymbolPlaces {
 public:
  static constexpr int16_t kNone = -1;

  explicit SymbolPlaces(const PyValue& masses) {
    places_.fill(kNone);
    const ValuePairs& items = masses.dict().items;
    for (size_t n = 0; n < items.size(); ++n) {
      const PyValue& key = items[n].first;
      if (key.is_str()) {
        if (const int slot = slot_of(key.str()); slot >= 0) places_[static_cast<size_t>(slot)] = static_cast<int16_t>(n);
      }
    }
  }

  // The position of the pair whose key is the symbol, or kNone.
  int16_t place(std::string_view symbol) const {
    const int slot = slot_of(symbol);
    return slot < 0 ? kNone : places_[static_cast<size_t>(slot)];
  }

 private:
  static int slot_of(std::string_view s) {
    if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z') return -1;
    int second = 0;
    if (s.size() == 2) {
      if (s[1] < 'a' || s[1] > 'z') return -1;
      second = s[1] - 'a' + 1;
    }
    return (s[0] - 'A') * 27 + second;
  }
  std::array<int16_t, 26 * 27> places_{};
};

// The mass table and where its symbols stand, made once per thread with the table.
struct MassTable {
  PyValue masses;
  SymbolPlaces places;
};

const MassTable& mass_table() {
  thread_local const MassTable table = [] {
    PyValue masses = *atomic_mass_table();  // a module constant made from literals: cannot fail
    SymbolPlaces places(masses);
    return MassTable{std::move(masses), places};
  }();
  return table;
}

}  // namespace

PyResult gas_constant() { return module_constant<build_gas_constant>(); }
PyResult boltzmann_constant() { return module_constant<build_boltzmann_constant>(); }
PyResult elementary_charge() { return module_constant<build_elementary_charge>(); }
PyResult avogadro_constant() { return module_constant<build_avogadro_constant>(); }
PyResult sqrt_2() { return module_constant<build_sqrt_2>(); }
PyResult burgers_notation_table() { return module_constant<build_burgers_notation_table>(); }
PyResult burgers_factor_table() { return module_constant<build_burgers_factor_table>(); }
PyResult atomic_mass_table() { return module_constant<build_atomic_mass_table>(); }

const MassEntry* atomic_mass_entry(std::string_view symbol) {
  const MassTable& table = mass_table();
  const ValuePairs& items = table.masses.dict().items;
  const int16_t at = table.places.place(symbol);
  // The place is confirmed against the pair itself; a symbol not found where the table
  // was made to find it is looked up among all the keys.
  if (at >= 0 && static_cast<size_t>(at) < items.size()) {
    const MassEntry& pair = items[static_cast<size_t>(at)];
    if (pair.first.is_str() && same_bytes(pair.first.str(), symbol)) return &pair;
  }
  if (const auto found = dict_index(table.masses, make_str(symbol))) return &items[*found];
  return nullptr;
}

Result<const MassEntry*> atomic_mass_entry(const PyValue& symbol) {
  if (symbol.is_str()) return atomic_mass_entry(std::string_view(symbol.str()));
  // Anything else meets the membership test itself, with its errors.
  const PyValue& masses = mass_table().masses;
  if (!TRY(py_contains(masses, symbol))) return static_cast<const MassEntry*>(nullptr);
  return &masses.dict().items[*dict_index(masses, symbol)];
}

}  // namespace ms
