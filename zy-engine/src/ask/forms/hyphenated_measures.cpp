#include <algorithm>
#include <cctype>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "a 1.5-m rod", "a 15-m rail", "a 2-m-long tie", "a 10-kN load": a number hyphened to its
// unit before the noun it measures is the measure, as if written "1.5 m". Read so only where
// a word follows the unit, spaced or hyphened ("-long", "-thick"): "a 2-D model" and a
// range "10-20 mm" are not measures. An abbreviation's period, read before ("a 120-in. rod",
// "a 4-ft.-long beam"), leaves the unit's word marked and a hyphen on its own before the word.
Tokens read_hyphenated_measures(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    out.push_back(in[i]);
    if (!is_number(in, i) || !is_mark(in, i + 1, "-") || !glued(in, i + 1) || !glued(in, i + 2) ||
        !is_kind(in, i + 2, TokenKind::Word))
      continue;
    // "m-long" is one word as scanned: the unit, and the word hyphened after it.
    const std::string& word = in[i + 2].raw;
    const size_t hyphen = word.find('-');
    const std::string unit_raw = word.substr(0, hyphen);
    std::string after_raw = hyphen == std::string::npos ? std::string() : word.substr(hyphen + 1);
    if (unit_raw == "D" || !is_unit_text(unit_raw)) continue;
    // "in.-long": the period gone, the word after it is hyphened on its own.
    const bool apart = hyphen == std::string::npos && is_mark(in, i + 3, "-") && glued(in, i + 3) && glued(in, i + 4) &&
                       is_kind(in, i + 4, TokenKind::Word);
    if (apart) after_raw = in[i + 4].raw;
    const bool hyphened_after =
        !after_raw.empty() && !is_unit_text(after_raw) &&
        std::all_of(after_raw.begin(), after_raw.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (hyphen != std::string::npos && !hyphened_after) continue;
    const bool noun_after = is_kind(in, i + 3, TokenKind::Word) && !glued(in, i + 3);
    if (!noun_after && !hyphened_after) continue;
    Token unit = make(TokenKind::Word, unit_raw, true);
    if (hyphen == std::string::npos) unit.text = in[i + 2].text;  // "in." stays the inch
    unit.from = in[i + 2].from;
    unit.to = in[i + 2].from + static_cast<uint32_t>(unit_raw.size());
    out.push_back(std::move(unit));
    if (hyphened_after) {
      const Token& from = in[apart ? i + 4 : i + 2];
      Token rest = make(TokenKind::Word, std::move(after_raw), true);
      rest.from = from.to - static_cast<uint32_t>(rest.raw.size());
      rest.to = from.to;
      out.push_back(std::move(rest));
    }
    i += apart ? 4 : 2;
  }
  return out;
}

}  // namespace zy::ask::forms
