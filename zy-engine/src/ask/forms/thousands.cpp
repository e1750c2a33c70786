#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// "15,000", "1 200 000": digit groups of three are one number. Groups apart by plain
// spaces are read so only where no other reading is likely; where it is ("5 200 400":
// 5200400, or three values?) the numbers are not read.
struct ThousandsPass : Pass {
  static bool group_of_three(const Token& t, bool last) {
    const std::string& r = t.raw;
    if (r.size() < 3 || !all_digits(r.substr(0, 3))) return false;
    if (r.size() == 3) return true;
    return last && r[3] == '.' && all_digits(r.substr(4));
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      const Token& t = in[i];
      const std::string digits = t.raw.starts_with('-') || t.raw.starts_with('+') ? t.raw.substr(1) : t.raw;
      const bool lead = t.kind == TokenKind::Number && all_digits(digits) && digits.size() <= 3 && digits != "0" &&
                        !in_exponent(in, i);
      if (!lead) {
        out.push_back(t);
        ++i;
        continue;
      }
      // Glued commas.
      std::vector<size_t> groups;
      size_t k = i + 1;
      while (is_mark(in, k, ",") && glued(in, k) && glued(in, k + 1) && is_number(in, k + 1) &&
             group_of_three(in[k + 1], true)) {
        groups.push_back(k + 1);
        if (in[k + 1].raw.size() > 3) break;
        k += 2;
      }
      bool by_spaces = false;
      if (groups.empty()) {
        // Plain spaces: a run of numbers before or after is a list, not groups.
        const bool number_before = i > 0 && is_number(in, i - 1);
        k = i + 1;
        while (!number_before && is_number(in, k) && in[k].spaced && group_of_three(in[k], true)) {
          groups.push_back(k);
          if (in[k].raw.size() > 3) break;
          ++k;
        }
        if (is_number(in, k) && !groups.empty() && groups.back() == k - 1) groups.clear();
        by_spaces = true;
      }
      if (groups.empty()) {
        out.push_back(t);
        ++i;
        continue;
      }
      bool zero_group = false;
      for (size_t g : groups) zero_group = zero_group || in[g].raw[0] == '0';
      const size_t end = groups.back() + 1;
      // Apart by spaces, numbers are groups only where a group starts with a zero ("15 000")
      // or one digit leads one group ("1 200"): "t/s 51 100" and "50 100 150" are lists.
      // Three or more numbers of three digits apart by commas ("140,190,290") are a list too.
      const bool merge = zero_group || (by_spaces ? digits.size() == 1 && groups.size() == 1 : digits.size() <= 2);
      const bool ambiguous = !merge && !by_spaces && groups.size() == 1;
      if (!merge && !ambiguous) {
        out.push_back(t);
        ++i;
        continue;
      }
      if (ambiguous) {
        unread.push_back(text_of(in, i, end));
        for (size_t g = i; g < end; ++g) {
          Token c = in[g];
          if (c.kind == TokenKind::Number) c.kind = TokenKind::Mark;
          out.push_back(std::move(c));
        }
        i = end;
        continue;
      }
      std::string text = t.raw;
      for (size_t g : groups) text += in[g].raw;
      std::optional<Value> v = decimal_value(text);
      std::optional<Token> merged = v ? number_of(*v, t.spaced) : std::nullopt;
      if (!merged) {
        out.push_back(t);
        ++i;
        continue;
      }
      out.push_back(std::move(*merged));
      i = end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens join_thousands(const Tokens& in, std::vector<std::string>& unread) { return ThousandsPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
