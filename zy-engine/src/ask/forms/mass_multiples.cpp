#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "0.067 m0", "1.08 mₑ": an effective mass written as a multiple of the free electron's
// mass is that multiple, the ratio the mass inputs take. Left standing, the symbol parts the
// value from its partner ("0.067 m0 and 0.48 m0, respectively"), and the two are paired by
// the words around them instead of the names before them.
Tokens drop_electron_mass_symbols(const Tokens& in) {
  static constexpr std::string_view kSymbols[] = {"m0", "m_0", "m₀", "m_e", "mₑ"};
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (i > 0 && is_kind(in, i, TokenKind::Word) && is_number(in, i - 1) && !in_exponent(in, i - 1) &&
        one_of(kSymbols, in[i].raw))
      continue;
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
