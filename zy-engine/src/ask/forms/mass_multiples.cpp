#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "0.067 m0", "1.08 mₑ": an effective mass written as a multiple of the free electron's
// mass is that multiple, the ratio the mass inputs take. Left standing, the symbol parts the
// value from its partner ("0.067 m0 and 0.48 m0, respectively"), and the two are paired by
// the words around them instead of the names before them.
namespace {

// Where the tokens before `end` are a spread written in percent right after a number ("0.067
// ± 2%", "0.48 +/- 5 %"), where that number is; `end` itself otherwise. The symbol after the
// spread is the number's, as its unit would be.
size_t before_percent_spread(const Tokens& in, size_t end) {
  if (end < 4 || !is_mark(in, end - 1, "%") || !is_number(in, end - 2)) return end;
  const size_t spread = end - 2;
  if (is_mark(in, spread - 1, "\u00B1") && is_number(in, spread - 2)) return spread - 1;
  if (spread >= 4 && is_mark(in, spread - 1, "-") && is_mark(in, spread - 2, "/") && is_mark(in, spread - 3, "+") &&
      is_number(in, spread - 4))
    return spread - 3;
  return end;
}

}  // namespace

Tokens drop_electron_mass_symbols(const Tokens& in) {
  static constexpr std::string_view kSymbols[] = {"m0", "m_0", "m₀", "m_e", "mₑ"};
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const size_t value_end = i > 0 ? before_percent_spread(in, i) : i;
    if (value_end > 0 && is_kind(in, i, TokenKind::Word) && is_number(in, value_end - 1) &&
        !in_exponent(in, value_end - 1) && one_of(kSymbols, in[i].raw))
      continue;
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
