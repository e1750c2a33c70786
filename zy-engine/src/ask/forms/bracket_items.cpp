#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "[1 × 10^-7, 1.6·10⁻⁶]": a list whose items are written as arithmetic, its items read
// as any number is. Digit groups stay apart: in brackets a comma parts the items.
Tokens read_bracket_items(const Tokens& in, Unread& refused, CountedWords counted) {
  Tokens out;
  out.reserve(in.size());
  for (const Token& t : in) {
    if (t.kind != TokenKind::Group || !t.raw.starts_with("[") || read_list_value(t.raw)) {
      out.push_back(t);
      continue;
    }
    std::vector<std::string> ignored, beyond;
    const Tokens items = read_arithmetic(
        refuse_out_of_range(fold_superscripts(tokenize(t.raw.substr(1, t.raw.size() - 2))), beyond), ignored, beyond, counted);
    // An item past the range of a number leaves the whole list unplaced.
    if (!beyond.empty()) {
      refused.insert(refused.end(), beyond.begin(), beyond.end());
      out.push_back(unread_copy(t));
      continue;
    }
    std::vector<Token> numbers;
    bool ok = !items.empty();
    for (size_t k = 0; ok && k < items.size(); ++k)
      ok = k % 2 == 0 ? items[k].kind == TokenKind::Number : is_mark(items, k, ",");
    ok = ok && items.size() % 2 == 1;
    for (size_t k = 0; ok && k < items.size(); k += 2) numbers.push_back(items[k]);
    out.push_back(ok ? group_of(numbers, t.spaced) : t);
  }
  return out;
}

}  // namespace zy::ask::forms
