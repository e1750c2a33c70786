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

bool operator_word(std::string_view w) {
  return w == "+" || w == "-" || w == "\u2212" || w == "\u00D7" || w == "\u00B7" || w == "/" || w == "\u00B1" ||
         w == "\u2260";
}

// A word that ends a sentence or a clause: an equation before it ends with it.
bool closes_clause(std::string_view w) {
  if (w.empty()) return false;
  const char last = w.back();
  return last == ',' || last == ';' || last == ':' || last == '.' || last == '!' || last == '?';
}

// A word of prose, which no equation runs into: three letters or more that name no
// function and no unit ("with", "gives"), or a short word of English.
bool prose_word(std::string_view w) {
  static constexpr std::string_view kShort[] = {"a",  "an", "as", "at", "be", "by", "if", "in", "is",
                                                "it", "of", "on", "or", "so", "to", "we", "and"};
  for (std::string_view s : kShort)
    if (w == s) return true;
  static constexpr std::string_view kFunctions[] = {"sin", "cos", "tan", "exp", "log", "erf", "erfc", "sqrt", "sinh",
                                                    "cosh", "tanh", "arcsin", "arccos", "arctan"};
  std::size_t letters = 0;
  for (std::size_t pos = 0; pos < w.size();) {
    const char32_t c = zy::uni::decode(w, pos);
    if (!zy::uni::is_alphabetic(c)) return false;
    ++letters;
  }
  if (letters < 3) return false;
  for (std::string_view f : kFunctions)
    if (w == f) return false;
  return !unit_word(w);
}

bool number_word(std::string_view w) {
  std::size_t pos = 0;
  char32_t c = w.empty() ? 0 : zy::uni::decode(w, pos);
  if ((c == U'-' || c == 0x2212) && pos < w.size()) c = zy::uni::decode(w, pos);
  return zy::uni::is_ascii_digit(c);
}

// Marks the blanks of every equation in prose ("nλ = 2d sin θ", "E_i − E_mid = −5.6 meV"):
// the name before a relation sign, with the terms joined to it by operators, and what
// follows the sign up to the end of a clause or a word of prose. A line breaks there only
// when the equation is wider than a line. Marks as well the blanks of a value written
// with a power of ten ("2.8 × 10²⁵ 1/m³"), which bind as a number and its unit do.
void mark_equations(std::string_view text, const std::vector<Char>& chars, std::size_t from, std::size_t to,
                    std::vector<bool>& joined, std::vector<bool>& bound) {
  struct Word {
    std::size_t begin, end;
    std::string_view text;
  };
  std::vector<Word> words;
  for (std::size_t i = from; i < to;) {
    if (blank(chars[i].c)) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < to && !blank(chars[j].c)) ++j;
    words.push_back(Word{i, j, word_text(text, chars, i, j)});
    i = j;
  }
  auto mark = [&](std::size_t a, std::size_t b, std::vector<bool>& marks) {  // the blanks between words a..b
    for (std::size_t k = words[a].end; k < words[b].begin; ++k) marks[k] = true;
  };
  for (std::size_t w = 0; w + 2 < words.size(); ++w) {
    // A value: a number, "×", a power of ten.
    if (number_word(words[w].text) && words[w + 1].text == "\u00D7" && words[w + 2].text.starts_with("10") &&
        !closes_clause(words[w].text)) {
      std::size_t last = w + 2;
      if (last + 1 < words.size() && !closes_clause(words[last].text) &&
          (unit_word(words[last + 1].text) || words[last + 1].text.starts_with("1/")))
        ++last;
      mark(w, last, bound);
    }
  }
  for (std::size_t r = 1; r + 1 < words.size(); ++r) {
    if (!relation_mark(words[r].text) || closes_clause(words[r - 1].text)) continue;
    std::size_t first = r - 1;
    while (first >= 2 && operator_word(words[first - 1].text) && !closes_clause(words[first - 2].text)) first -= 2;
    std::size_t last = r + 1;
    while (!closes_clause(words[last].text) && last + 1 < words.size()) {
      const std::string_view next = words[last + 1].text;
      if ((operator_word(next) || relation_mark(next)) && last + 2 < words.size()) {
        last += 2;
      } else if (!prose_word(next) && !operator_word(next) && !relation_mark(next)) {
        last += 1;
      } else {
        break;
      }
    }
    mark(first, last, joined);
    r = last;
  }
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
  std::vector<bool> joined(chars.size(), false);
  std::vector<Break> open;   // where any line may end
  std::vector<Break> inner;  // inside an equation, for one wider than the line
  std::vector<Break> tight;  // the bound blanks, for a piece wider than the line
  std::size_t from = 0;
  while (from <= chars.size()) {
    std::size_t to = from;
    while (to < chars.size() && chars[to].c != U'\n') ++to;
    if (to == chars.size() && from == to && !lines.empty()) break;  // a final line break ends the text

    // The paragraph's break opportunities, in order.
    open.clear();
    inner.clear();
    tight.clear();
    mark_numeric_groups(chars, from, to, bound);
    mark_equations(text, chars, from, to, joined, bound);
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
          (binds ? tight : joined[i] ? inner : open).push_back(Break{i, j});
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
    std::size_t n = 0;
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
      } else if (const Break* e = furthest(inner, n)) {
        cut = *e;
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
