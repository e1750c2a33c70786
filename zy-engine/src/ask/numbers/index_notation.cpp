/*
 * Recognises three or four signed indices written in brackets and returns them with the number of
 * tokens they took. index_notation_at gathers the text between the brackets, from one square Group
 * token or from a run of Number and "-" tokens, and read_indices hands it to one of two readers,
 * chosen by whether a space is left inside. cubic_plane_square_sum builds on that result, while
 * other functions match symbols with digits glued on, brackets holding letters, and the
 * squared-sum formula. No state is kept between calls, and input that does not fit gives nullopt,
 * 0 or an empty string.
 */
#include "ask/numbers/index_notation.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace zy::ask {

namespace {

// cubic_plane_square_sum also uses this as its exact count, so changing it changes which planes
// that function accepts.
constexpr size_t kFewestIndices = 3;
constexpr size_t kMostIndices = 4;
// Numbers and signs between an opening and a closing mark: "(1 -1 0 0)" has seven.
constexpr size_t kMostInnerTokens = 8;
// Integers written apart are indices of a few digits; a longer one is a value.
constexpr size_t kMostIndexDigits = 3;

// "111", "1-10", "-1-1-1": every index one digit with its optional sign.
std::optional<std::vector<int64_t>> single_digit_run(std::string_view s) {
  std::vector<int64_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const bool minus = s[i] == '-';
    if (minus) ++i;
    // The bound is tested again because a sign may be the last character; "1--10" also ends here,
    // at its second sign.
    if (i >= s.size() || !uni::is_ascii_digit(s[i])) return std::nullopt;
    const int64_t d = s[i] - '0';
    out.push_back(minus ? -d : d);
    ++i;
  }
  return out;
}

// "1 1 0", "1 -1 0", "10 0 1": integers apart.
std::optional<std::vector<int64_t>> integers_apart(std::string_view s) {
  std::vector<int64_t> out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    const bool minus = s[i] == '-';
    if (minus) ++i;
    int64_t v = 0;
    size_t digits = 0;
    // The count is checked before each digit is taken, so no run of digits can overflow.
    while (i < s.size() && uni::is_ascii_digit(s[i])) {
      if (++digits > kMostIndexDigits) return std::nullopt;
      v = v * 10 + (s[i] - '0');
      ++i;
    }
    // Refuses a sign with no digit right after it ("1 - 1 0") and a number that runs into anything
    // but a space ("1 1-1").
    if (digits == 0 || (i < s.size() && s[i] != ' ')) return std::nullopt;
    out.push_back(minus ? -v : v);
  }
  return out;
}

std::optional<std::vector<int64_t>> read_indices(std::string_view inside) {
  while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
  while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
  // Trimming has to come first: " 110 " would otherwise go to integers_apart as the single integer
  // 110 instead of 1, 1, 0.
  std::optional<std::vector<int64_t>> indices =
      inside.find(' ') == std::string_view::npos ? single_digit_run(inside) : integers_apart(inside);
  if (!indices || indices->size() < kFewestIndices || indices->size() > kMostIndices) return std::nullopt;
  return indices;
}

std::string_view closing_mark(std::string_view opening) {
  if (opening == "(") return ")";
  if (opening == "{") return "}";
  if (opening == "<") return ">";
  return {};
}

}  // namespace

std::optional<IndexNotation> index_notation_at(std::span<const Token> tokens, size_t at) {
  if (at >= tokens.size()) return std::nullopt;
  const Token& open = tokens[at];
  if (open.kind == TokenKind::Group) {
    // A parenthesised group is a list with commas; only a square one may be notation.
    if (open.raw.size() < 2 || open.raw.front() != '[') return std::nullopt;
    std::string inside = open.raw.substr(1, open.raw.size() - 2);
    // Both the choice of reader and integers_apart know only the space as a separator.
    for (char& c : inside)
      if (c == '\t') c = ' ';
    std::optional<std::vector<int64_t>> indices = read_indices(inside);
    if (!indices) return std::nullopt;
    return IndexNotation{std::move(*indices), 1};
  }
  if (open.kind != TokenKind::Mark) return std::nullopt;
  const std::string_view close = closing_mark(open.raw);
  if (close.empty()) return std::nullopt;
  std::string inside;
  // The bound admits kMostInnerTokens tokens and then the closing mark, so an unclosed bracket
  // ends the search early.
  for (size_t j = at + 1; j < tokens.size() && j <= at + kMostInnerTokens + 1; ++j) {
    const Token& t = tokens[j];
    if (t.kind == TokenKind::Mark && t.raw == close) {
      std::optional<std::vector<int64_t>> indices = read_indices(inside);
      if (!indices) return std::nullopt;
      // Both brackets count: "(111)" at 0 closes at j = 2 and uses 3 tokens.
      return IndexNotation{std::move(*indices), j - at + 1};
    }
    const bool sign = t.kind == TokenKind::Mark && t.raw == "-";
    if (t.kind != TokenKind::Number && !sign) return std::nullopt;
    // The spacing decides the reading: "(10 0 1)" must stay "10 0 1", since "1001" would pass as
    // the four indices 1, 0, 0, 1.
    if (t.spaced && !inside.empty()) inside += ' ';
    inside += t.raw;
  }
  return std::nullopt;
}

std::optional<int64_t> cubic_plane_square_sum(std::span<const Token> tokens, size_t at) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Mark || (tokens[at].raw != "(" && tokens[at].raw != "{"))
    return std::nullopt;
  const std::optional<IndexNotation> notation = index_notation_at(tokens, at);
  if (!notation || notation->indices.size() != kFewestIndices) return std::nullopt;
  int64_t sum = 0;
  // Signs vanish in the squares, so "(1-10)" gives 1 + 1 + 0 = 2. With at most three digits an
  // index, the sum cannot overflow.
  for (const int64_t i : notation->indices) sum += i * i;
  return sum;
}

namespace {
// A spacing, a structure factor and a planar density are of a plane; a linear density is
// along a direction.
constexpr std::string_view kPlaneSymbols[] = {"d", "F", "PD"};
constexpr std::string_view kDirectionSymbols[] = {"LD"};
}  // namespace

bool index_symbol_of_direction(std::string_view symbol) {
  return std::find(std::begin(kDirectionSymbols), std::end(kDirectionSymbols), symbol) != std::end(kDirectionSymbols);
}

bool is_index_symbol(std::string_view symbol) {
  return index_symbol_of_direction(symbol) ||
         std::find(std::begin(kPlaneSymbols), std::end(kPlaneSymbols), symbol) != std::end(kPlaneSymbols);
}

size_t glued_index_symbol(std::string_view raw) {
  const size_t split = raw.find_first_of("0123456789");
  if (split == std::string_view::npos || split == 0) return 0;
  // "d_101": the indices typed as the symbol's subscript.
  const size_t symbol = raw[split - 1] == '_' ? split - 1 : split;
  if (symbol == 0 || !is_index_symbol(raw.substr(0, symbol))) return 0;
  const std::string_view digits = raw.substr(split);
  if (digits.size() != 3 || digits == "000") return 0;
  // Only the first character is known to be a digit here; the other two could be anything.
  for (char c : digits)
    if (!uni::is_ascii_digit(static_cast<unsigned char>(c))) return 0;
  return symbol;
}

json::Value index_list_json(const IndexNotation& notation) {
  json::Array items;
  items.reserve(notation.indices.size());
  for (int64_t i : notation.indices) items.push_back(json::Value::number(i));
  return json::Value::array(std::move(items));
}

std::string index_notation_letters(std::string_view raw) {
  std::string letters;
  for (const char c : raw) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    // Digits and other signs reject the whole text. Brackets are skipped without being paired, so
    // the letters and their order alone decide.
    if (std::string_view(" ,[](){}<>").find(c) == std::string_view::npos) return {};
  }
  return letters == "uvw" || letters == "uvtw" || letters == "hkl" || letters == "hkil" ? letters : std::string();
}

// Walks k over three squared letters with a "+" before the second and third. "h2+k2+l2" takes 1 +
// 1 + 1 + 1 + 1 = 5 tokens and "h^2+k^2+l^2" takes 3 + 1 + 3 + 1 + 3 = 11. What follows the last
// square is not looked at, so "= 3" may come after it.
size_t index_square_sum_at(std::span<const Token> tokens, size_t at) {
  static constexpr std::string_view kLetters[] = {"h", "k", "l"};
  size_t k = at;
  for (size_t n = 0; n < 3; ++n) {
    if (n > 0) {
      if (k >= tokens.size() || tokens[k].kind != TokenKind::Mark || tokens[k].raw != "+") return 0;
      ++k;
    }
    if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return 0;
    const std::string& w = tokens[k].text;
    // "h²" and "h2" square the letter in one word; "h^2" in three tokens.
    if (w == std::string(kLetters[n]) + "\u00B2" || w == std::string(kLetters[n]) + "2") {
      ++k;
    } else if (w == kLetters[n] && k + 2 < tokens.size() && tokens[k + 1].raw == "^" && tokens[k + 2].raw == "2") {
      k += 3;
    } else {
      return 0;
    }
  }
  return k - at;
}

}  // namespace zy::ask
