#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

// "at 100×", "a 250x micrograph": a number glued to a mark of a model's multiple, with no
// operand after the mark, is that multiple; the record's words name it as the words before
// a value do. "2×3 mm", "2 × 10^-3", "5x10^4" stay the arithmetic they write.
Tokens read_glued_multiples(const Tokens& in, std::span<const FormWords::Multiple> records) {
  if (records.empty()) return in;
  auto record_of = [&](const Token& mark) -> const FormWords::Multiple* {
    const std::string& text = mark.kind == TokenKind::Word ? mark.text : mark.raw;
    for (const FormWords::Multiple& r : records)
      if (std::find(r.marks.begin(), r.marks.end(), text) != r.marks.end()) return &r;
    return nullptr;
  };
  // What follows the mark: nothing, a closing mark glued to it ("at 100x."), a word apart
  // from it, or an equals sign ("N at 100× = ?": nothing is multiplied before it). Anything
  // else goes on an expression ("10**-4", "2×3", "5x10^4").
  auto ends_multiple = [&](size_t k) {
    static constexpr std::string_view kClosing[] = {".", ",", ";", ":", "?", "!", ")", "]", "="};
    if (k >= in.size()) return true;
    if (glued(in, k)) return in[k].kind == TokenKind::Mark && one_of(kClosing, in[k].raw);
    if (is_number(in, k) || (is_sign(in, k) && is_number(in, k + 1))) return false;
    return in[k].kind == TokenKind::Word || (in[k].kind == TokenKind::Mark && one_of(kClosing, in[k].raw));
  };
  Tokens out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    const FormWords::Multiple* record = nullptr;
    if (is_number(in, i) && i + 1 < in.size() && glued(in, i + 1) &&
        (in[i + 1].kind == TokenKind::Word || in[i + 1].kind == TokenKind::Mark))
      record = record_of(in[i + 1]);
    // A number that is itself an operand ("2 × 3×") or the end of a product is no multiple.
    const bool after_operator = i > 0 && (is_mark(in, i - 1, "*") || is_mark(in, i - 1, "\u00D7") ||
                                          is_mark(in, i - 1, "^") || is_word(in, i - 1, "x"));
    if (!record || !ends_multiple(i + 2) || after_operator) {
      out.push_back(in[i]);
      continue;
    }
    // The names stand for the mark, and are read from where it is written.
    for (const std::string& w : record->names) {
      Token name = make(TokenKind::Word, w, true);
      name.from = in[i + 1].from;
      name.to = in[i + 1].to;
      out.push_back(std::move(name));
    }
    Token number = in[i];
    number.spaced = true;
    out.push_back(std::move(number));
    ++i;
  }
  return out;
}

}  // namespace zy::ask::forms
