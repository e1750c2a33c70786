#include "ask/forms/passes.h"

#include <algorithm>

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// "15,000", "1 200 000": digit groups of three are one number. Groups apart by plain
// spaces are read so only where no other reading is likely; where it is ("5 200 400":
// 5200400, or three values?) the numbers are not read.
struct ThousandsPass : Pass {
  // Whether the question writes a comma between digits that is no thousands separator: a
  // decimal comma ("0,25") or a list without spaces ("10,20,30"). Then "148,000" may be
  // either, and is not read.
  bool commas_part_numbers = false;

  static bool group_of_three(const Token& t, bool last) {
    const std::string& r = t.raw;
    if (r.size() < 3 || !all_digits(r.substr(0, 3))) return false;
    if (r.size() == 3) return true;
    return last && r[3] == '.' && all_digits(r.substr(4));
  }

  // The item counts of the lists the question writes with glued commas that no thousands
  // reading explains ("50,12,4", "0,.002,.03"): a run of groups of three with as many items
  // beside them ("d 50,12,4 um sy 140,190,290 MPa") is the paired list, not one number.
  std::vector<size_t> list_lengths;

  static std::vector<size_t> glued_list_lengths(const Tokens& t) {
    std::vector<size_t> lengths;
    for (size_t k = 0; k < t.size();) {
      if (!is_number(t, k) || (k > 0 && is_mark(t, k - 1, ",") && glued(t, k))) {
        ++k;
        continue;
      }
      size_t items = 1;
      bool thousands = true;
      size_t j = k;
      while (is_mark(t, j + 1, ",") && glued(t, j + 1) && glued(t, j + 2) && is_number(t, j + 2)) {
        thousands = thousands && group_of_three(t[j + 2], true);
        ++items;
        j += 2;
      }
      if (items >= 3 && !thousands) lengths.push_back(items);
      k = j + 1;
    }
    return lengths;
  }

  static bool other_commas(const Tokens& t) {
    for (size_t k = 1; k + 1 < t.size(); ++k)
      if (is_mark(t, k, ",") && glued(t, k) && glued(t, k + 1) && is_number(t, k - 1) && is_number(t, k + 1) &&
          !group_of_three(t[k + 1], true))
        return true;
    return false;
  }

  // A number that is an operand or a spread: the 2 of "355/2 370", the 5 of "355 ± 5 370".
  // Its digits are its own; the number after it is the next value.
  // A colon after a name assigns ("Mn: 250 500 g/mol", as "Mn = ..."); only between
  // numbers is it a ratio ("50:50").
  bool operand_at(size_t i) const {
    if (i == 0 || in[i - 1].kind != TokenKind::Mark) return false;
    if (in[i - 1].raw == ":") return i >= 2 && is_number(in, i - 2);
    static constexpr std::string_view kOperators[] = {"/", "*", "^", "\u00B1", "+", "-", "\u221A"};
    return one_of(kOperators, in[i - 1].raw);
  }

  // "0.000 023 1", "3.141 592 65": digit groups after a point, apart by spaces, are one
  // number when the first has three decimals, each group after it three digits and the
  // last one to three, and no number stands after them (a run of numbers is a list).
  std::optional<size_t> decimal_groups_end(size_t i) const {
    const std::string& r = in[i].raw;
    const size_t point = r.find('.');
    if (point == std::string::npos || r.size() - point - 1 != 3 || !all_digits(r.substr(point + 1)) ||
        (i > 0 && is_number(in, i - 1)) || in_exponent(in, i))
      return std::nullopt;
    size_t k = i + 1;
    while (is_whole_number(in, k) && in[k].spaced && in[k].raw.size() <= 3) {
      const bool full = in[k].raw.size() == 3;
      ++k;
      if (!full) break;
    }
    // "0.010 1/s": a last group before a slash is the numerator of the value's unit.
    if (k == i + 1 || is_number(in, k) || (is_mark(in, k, "/") && !in[k].spaced)) return std::nullopt;
    return k;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    commas_part_numbers = other_commas(in);
    if (commas_part_numbers) list_lengths = glued_list_lengths(in);
    for (size_t i = 0; i < n;) {
      const Token& t = in[i];
      if (is_number(in, i)) {
        if (const std::optional<size_t> end = decimal_groups_end(i)) {
          std::string text = t.raw;
          for (size_t g = i + 1; g < *end; ++g) text += in[g].raw;
          const std::optional<Value> v = decimal_value(text);
          if (std::optional<Token> merged = v ? number_of(*v, t.spaced) : std::nullopt) {
            out.push_back(std::move(*merged));
            i = *end;
            continue;
          }
        }
      }
      // "0.5 023": digits with a leading zero after a number are a group of it that does
      // not join; neither is read.
      if (is_whole_number(in, i) && t.raw.size() > 1 && t.raw[0] == '0' && t.spaced && i > 0 && is_number(in, i - 1)) {
        unread.push_back(text_of(in, i - 1, i + 1));
        out.back() = unread_copy(out.back());
        out.push_back(unread_copy(t));
        ++i;
        continue;
      }
      const std::string digits = t.raw.starts_with('-') || t.raw.starts_with('+') ? t.raw.substr(1) : t.raw;
      const bool lead = t.kind == TokenKind::Number && all_digits(digits) && digits.size() <= 3 && digits != "0" &&
                        !in_exponent(in, i) && !operand_at(i);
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
      // Glued commas between groups of three are thousands ("148,000", "140,190,290"),
      // unless the question writes a comma between digits otherwise, as a decimal comma or
      // a list: then "148,000" is either, and is not read.
      const bool merge = by_spaces ? zero_group || (digits.size() == 1 && groups.size() == 1) : !commas_part_numbers;
      // "Mn = 33 900 g/mol": one value assigned, its thousands apart by a space, or a slip;
      // never the 900 alone, which would be read as the value.
      const bool assigned = by_spaces && groups.size() == 1 && i > 0 && (is_mark(in, i - 1, "=") || is_mark(in, i - 1, ":"));
      const bool ambiguous = !merge && (!by_spaces || assigned);
      if (!merge && !ambiguous) {
        out.push_back(t);
        ++i;
        continue;
      }
      // "0,180,220,200": groups after an item that leads no number are the list's items.
      const bool in_list = i >= 2 && is_mark(in, i - 1, ",") && glued(in, i - 1) && glued(in, i) && is_number(in, i - 2);
      if (ambiguous && (in_list || std::find(list_lengths.begin(), list_lengths.end(), groups.size() + 1) !=
                                       list_lengths.end())) {
        copy(i, end);
        i = end;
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

namespace zy::ask::forms {

Tokens read_thousand_suffixes(const Tokens& in) {
  // "Mi = 20k, 40k, 60k g/mol", "Mn 150k g/mol", "Mn 150 k g/mol", "Mn 1.5M g/mol": a
  // lower-case k after a number is a thousand, and a capital M glued to it a million, of the
  // unit written after the run. With no unit after it, or a temperature's ("300k" may be
  // kelvin typed in lower case), the letter is left as written, and unread; so is a spaced
  // M, which may be a molar concentration.
  auto factor = [&](size_t i) -> int64_t {
    if (!is_number(in, i) || in_exponent(in, i) || !is_kind(in, i + 1, TokenKind::Word)) return 0;
    if (in[i + 1].raw == "k") return 1000;
    if (in[i + 1].raw == "M" && glued(in, i + 1)) return 1000000;
    return 0;
  };
  std::vector<int64_t> scale(in.size(), 0);
  for (size_t i = 0; i < in.size(); ++i) {
    const int64_t f = factor(i);
    if (f == 0 || (i > 0 && scale[i] != 0)) continue;
    std::vector<size_t> run = {i};
    size_t k = i + 2;
    while (true) {
      const std::optional<size_t> next = separator_at(in, k, false);
      if (!next || factor(*next) != f) break;
      run.push_back(*next);
      k = *next + 2;
    }
    const std::optional<UnitReading> unit = unit_after_number(in, run.back() + 1);
    const bool measure = unit && is_kind(in, run.back() + 2, TokenKind::Word) && in[run.back() + 2].spaced &&
                         !(unit->unit.dims == eng::Dimensions::of(0, 0, 0, 0, 1));
    if (!measure) continue;
    for (size_t at : run) scale[at] = f;
  }
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (scale[i] == 0) {
      out.push_back(in[i]);
      continue;
    }
    const std::optional<Value> v = decimal_value(in[i].raw);
    std::optional<Token> number =
        v ? number_of(multiply(*v, exact_value(mpq_class(static_cast<long>(scale[i])))), in[i].spaced) : std::nullopt;
    out.push_back(number ? std::move(*number) : in[i]);
    if (number) ++i;  // the letter is the number's
  }
  return out;
}

}  // namespace zy::ask::forms
