#include "app/wrap.h"

#include <algorithm>
#include <cmath>

#include "platform/unicode.h"
#include "units/unit.h"

namespace qd::ui {
namespace {

struct Char {
  char32_t c;
  std::size_t at;
};

// Blanks a line may end at. The no-break spaces bind; a line break is handled apart.
bool blank(char32_t c) {
  if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r' && c != U'\n');  // the usual case, without a table
  if (c == 0x00A0 || c == 0x2007 || c == 0x202F) return false;
  return zy::uni::is_white_space(c);
}

bool hyphen(char32_t c) { return c == U'-' || c == 0x2010; }

// A place where a line may end: the line keeps the characters before `end` and the
// next one starts at `next` (the blanks between belong to neither).
struct Break {
  std::size_t end;
  std::size_t next;
};

// Characters a bracketed group of numbers may hold besides digits: "(1 -1 0)", "[0.5, 0.5, 0]".
bool numeric_group_char(char32_t c) {
  return zy::uni::is_ascii_digit(c) || c == U'.' || c == U',' || c == U';' || c == U'-' || c == U'+' ||
         c == 0x2212 || blank(c);
}

char32_t closing_bracket(char32_t c) {
  switch (c) {
    case U'(':
      return U')';
    case U'[':
      return U']';
    case U'{':
      return U'}';
    case U'<':
      return U'>';
    case 0x27E8:
      return 0x27E9;
    default:
      return 0;
  }
}

// Marks the blanks inside every bracketed group that holds only numbers.
void mark_numeric_groups(const std::vector<Char>& chars, std::size_t from, std::size_t to,
                         std::vector<bool>& bound) {
  for (std::size_t i = from; i < to; ++i) {
    const char32_t close = closing_bracket(chars[i].c);
    if (close == 0) continue;
    std::size_t k = i + 1;
    bool digit = false;
    for (; k < to && numeric_group_char(chars[k].c); ++k) digit = digit || zy::uni::is_ascii_digit(chars[k].c);
    if (k < to && chars[k].c == close && digit) {
      for (std::size_t j = i + 1; j < k; ++j) bound[j] = bound[j] || blank(chars[j].c);
      i = k;
    }
  }
}

// A sign that relates a name to its value: a line may end after it ("R ="), never
// before it, where the name would be left on the line above its value.
bool relation_mark(std::string_view word) {
  return word == "=" || word == "\u2248" || word == "<" || word == ">" || word == "\u2264" || word == "\u2265";
}

std::string_view word_text(std::string_view text, const std::vector<Char>& chars, std::size_t begin,
                           std::size_t end) {
  const std::size_t b = chars[begin].at;
  const std::size_t e = end < chars.size() ? chars[end].at : text.size();
  return text.substr(b, e - b);
}

}  // namespace

bool unit_word(std::string_view word) {
  // Sentence punctuation after the unit, and a closing bracket that opens nowhere in it.
  while (!word.empty()) {
    const char last = word.back();
    const bool unopened = (last == ')' && word.find('(') == std::string_view::npos) ||
                          (last == ']' && word.find('[') == std::string_view::npos);
    if (last == '.' || last == ',' || last == ';' || last == ':' || last == '!' || last == '?' || last == '"' ||
        last == '\'' || unopened) {
      word.remove_suffix(1);
    } else {
      break;
    }
  }
  if (word.empty()) return false;
  std::size_t pos = 0;
  const char32_t first = zy::uni::decode(word, pos);
  // A number after a number is no unit ("1 1"), nor is a sign or a bracket.
  if (zy::uni::is_numeric(first) || first == U'-' || first == U'+' || first == U'(' || first == U'[') return false;
  return zy::eng::parse_unit(word).ok();
}

std::vector<WrappedLine> wrap_lines(std::string_view text, float width, const CharAdvance& advance) {
  if (std::isnan(width)) width = INFINITY;
  width = std::max(width, 0.0f);
  // A little room for the rounding of summed advances.
  const float fit = width + width * 1e-6f;

  std::vector<Char> chars;
  chars.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const auto byte = static_cast<unsigned char>(text[pos]);
    chars.push_back(Char{byte < 0x80 ? static_cast<char32_t>(text[pos++]) : zy::uni::decode(text, pos), at});
  }
  // Width of the characters before each index.
  std::vector<float> before(chars.size() + 1, 0.0f);
  for (std::size_t i = 0; i < chars.size(); ++i) before[i + 1] = before[i] + advance(chars[i].c, chars[i].at);
  auto span = [&](std::size_t a, std::size_t b) { return before[b] - before[a]; };
  auto offset = [&](std::size_t i) { return i < chars.size() ? chars[i].at : text.size(); };

  std::vector<WrappedLine> lines;
  auto emit = [&](std::size_t a, std::size_t b) {
    while (b > a && blank(chars[b - 1].c)) --b;
    lines.push_back(WrappedLine{offset(a), offset(b), span(a, b)});
  };

  // Most texts fit their line: no break needs finding.
  if (before.back() <= fit && text.find('\n') == std::string_view::npos) {
    emit(0, chars.size());
    return lines;
  }

  std::vector<bool> bound(chars.size(), false);
  std::vector<Break> open;   // where any line may end
  std::vector<Break> tight;  // the bound blanks, for a piece wider than the line
  std::size_t from = 0;
  while (from <= chars.size()) {
    std::size_t to = from;
    while (to < chars.size() && chars[to].c != U'\n') ++to;
    if (to == chars.size() && from == to && !lines.empty()) break;  // a final line break ends the text

    // The paragraph's break opportunities, in order.
    open.clear();
    tight.clear();
    mark_numeric_groups(chars, from, to, bound);
    std::size_t last_word_begin = to, last_word_end = to;
    for (std::size_t i = from; i < to;) {
      if (blank(chars[i].c)) {
        std::size_t j = i;
        while (j < to && blank(chars[j].c)) ++j;
        if (i > from && j < to) {
          std::size_t next_end = j;
          while (next_end < to && !blank(chars[next_end].c)) ++next_end;
          const bool after_number = last_word_end == i && zy::uni::is_ascii_digit(chars[i - 1].c);
          const std::string_view next_word = word_text(text, chars, j, next_end);
          const bool binds = bound[i] || relation_mark(next_word) || (after_number && unit_word(next_word));
          (binds ? tight : open).push_back(Break{i, j});
        }
        i = j;
        continue;
      }
      last_word_begin = i;
      while (i < to && !blank(chars[i].c)) {
        if (hyphen(chars[i].c) && i > last_word_begin && i + 1 < to && zy::uni::is_alphabetic(chars[i - 1].c) &&
            zy::uni::is_alphabetic(chars[i + 1].c)) {
          open.push_back(Break{i + 1, i + 1});
        }
        ++i;
      }
      last_word_end = i;
    }

    // Greedy: each line ends at the furthest opportunity that fits; a piece wider than
    // the line ends at the furthest bound blank that fits, or else between characters.
    std::size_t s = from;
    std::size_t o = 0;
    std::size_t t = 0;
    while (s < to || s == from) {
      if (span(s, to) <= fit) {
        emit(s, to);
        break;
      }
      auto furthest = [&](const std::vector<Break>& breaks, std::size_t& k) -> const Break* {
        while (k < breaks.size() && breaks[k].end <= s) ++k;
        const Break* best = nullptr;
        for (std::size_t m = k; m < breaks.size() && span(s, breaks[m].end) <= fit; ++m) best = &breaks[m];
        return best;
      };
      Break cut{};
      if (const Break* b = furthest(open, o)) {
        cut = *b;
      } else if (const Break* g = furthest(tight, t)) {
        cut = *g;
      } else {
        std::size_t k = s + 1;
        while (k < to && span(s, k + 1) <= fit) ++k;
        cut = Break{k, k};
      }
      emit(s, cut.end);
      s = cut.next;
    }
    from = to + 1;
  }
  if (lines.empty()) lines.push_back(WrappedLine{});
  return lines;
}

}  // namespace qd::ui
