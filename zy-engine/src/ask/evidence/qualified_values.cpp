#include "ask/evidence/qualified_values.h"

#include <algorithm>
#include <cctype>

#include "ask/forms/form_tokens.h"
#include "ask/numbers/stated_numbers.h"

namespace zy::ask {

namespace {

bool mark(const Token& t, std::initializer_list<std::string_view> marks) {
  return t.kind == TokenKind::Mark && std::find(marks.begin(), marks.end(), t.raw) != marks.end();
}

bool word(const Token& t, std::initializer_list<std::string_view> words) {
  return t.kind == TokenKind::Word && std::find(words.begin(), words.end(), t.text) != words.end();
}

// A dash set apart by spaces (the scanner folds the long dashes to "-").
bool dash(const Token& t) { return mark(t, {"-", "--"}) && t.spaced; }

// The end of the words right after a number that still describe it ("40 wt% fibres", "0.6
// by mass", "300 MPa engineering stress"): a few, up to a break, the next number or a word
// that links another statement. The link words are English.
size_t tail_end(std::span<const Token> tokens, size_t number) {
  size_t i = number + 1;
  // "0.25 in. wide": the inch is the number's unit, not the link word "in".
  if (abbreviated_length_unit(tokens, i)) {
    ++i;
    if (forms::unit_abbreviation_period(tokens, i)) ++i;
  }
  for (size_t words = 0; i < tokens.size() && words < 4; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || mark(t, {",", ".", ";", ":", "?", "!", "(", ")", "="}) ||
        dash(t))
      break;
    // "0.45 of the composite's mass": a share's own "of the" names what it is a share of, and
    // its article is no word of the few read ("30 % of the laminate by weight").
    if (word(t, {"the"}) && i > number + 1 && word(tokens[i - 1], {"of"})) continue;
    // "the" opens another statement ("H = 2e4 A/m the permeability ... is 1.005").
    if (word(t, {"and", "or", "with", "while", "whereas", "but", "at", "when", "which", "that", "is", "are", "was",
                 "were", "has", "have", "if", "for", "in", "to", "from", "under", "after", "before", "the"}))
      break;
    if (t.kind == TokenKind::Word) ++words;
  }
  return i;
}

// A clause set off after the value by a comma or a dash that says what the value is ("450 MPa,
// a stress referred to its instantaneous area,", "520 MPa, this being its tensile strength",
// "25 % — its share of the volume", "strain 0.18, true."): it states no number and asks
// nothing, and opens as an apposition or a participle does, holds "being", or is one or two
// words closing a statement. Where it is one, the end of its words; otherwise `at`. The words
// are English.
size_t apposed_clause_end(std::span<const Token> tokens, size_t at) {
  if (at >= tokens.size() || !(mark(tokens[at], {","}) || dash(tokens[at]))) return at;
  size_t end = at + 1, words = 0;
  bool being = false;
  for (; end < tokens.size(); ++end) {
    const Token& t = tokens[end];
    if ((mark(t, {",", ";", ".", "?", "!", ")"}) || dash(t)) && !forms::unit_abbreviation_period(tokens, end)) break;
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || mark(t, {"=", "("})) return at;
    if (word(t, {"what", "how", "find", "calculate", "determine", "compute", "estimate", "give", "if", "when", "and",
                 "but", "while", "whereas"}))
      return at;
    if (t.kind == TokenKind::Word) {
      being = being || t.text == "being";
      ++words;
    }
  }
  if (words == 0 || words > 10 || end == at + 1) return at;
  if (end < tokens.size() && mark(tokens[end], {"?", "!"})) return at;
  const Token& opener = tokens[at + 1];
  const bool opens = word(opener, {"a", "an", "this", "that", "which", "i.e.", "ie", "namely", "measured", "taken",
                                   "given", "quoted", "expressed", "referred", "counted", "stated", "reported", "read",
                                   "on", "as", "by", "in"});
  const bool closes = words <= 2 && (end >= tokens.size() || mark(tokens[end], {";", "."}));
  return opens || being || closes ? end : at;
}

// Where `at` opens a bracket of one or two words and no negation ("(true)", "(ultimate)"), the
// token of its closing bracket; otherwise `at`.
size_t bracketed_words_end(std::span<const Token> tokens, size_t at) {
  if (at >= tokens.size() || !mark(tokens[at], {"("})) return at;
  size_t close = at + 1;
  while (close < tokens.size() && close - at <= 2 && tokens[close].kind == TokenKind::Word &&
         !word(tokens[close], {"not", "no", "nor", "never"}))
    ++close;
  return close > at + 1 && close < tokens.size() && mark(tokens[close], {")"}) ? close : at;
}

}  // namespace

std::optional<size_t> symbol_naming(std::span<const Token> tokens, size_t number, const PhrasePieces& phrase,
                                    std::span<const std::string> symbols) {
  if (number < 2 || number >= tokens.size() || !mark(tokens[number - 1], {"=", ":"})) return std::nullopt;
  const Token& symbol = tokens[number - 2];
  if (symbol.kind != TokenKind::Word) return std::nullopt;
  const std::string& raw = symbol.raw;
  const size_t bar = raw.find('_');
  const std::string letter = raw.substr(0, bar);
  if (std::find(symbols.begin(), symbols.end(), letter) != symbols.end()) return number - 2;
  if (bar == std::string::npos || bar == 0 || phrase.empty()) return std::nullopt;
  // "engineering_strain", "eng_stress": a name of words joined by underscores says the phrase
  // whose words it writes in order, each whole or by its first letters.
  {
    std::vector<std::string> pieces;
    for (size_t at = 0; at <= raw.size();) {
      const size_t end = std::min(raw.find('_', at), raw.size());
      std::string piece;
      for (char c : raw.substr(at, end - at)) piece += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      pieces.push_back(std::move(piece));
      at = end + 1;
    }
    const auto writes = [](const std::string& piece, const std::string& word) {
      return piece.size() >= 3 && word.starts_with(piece);
    };
    if (pieces.size() == phrase.size() && phrase.size() >= 2) {
      bool all = true;
      for (size_t k = 0; k < phrase.size() && all; ++k) all = writes(pieces[k], phrase[k]);
      if (all) return number - 2;
    }
  }
  std::string sub;
  for (char c : raw.substr(bar + 1))
    if (c != '{' && c != '}') sub += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (sub.empty() || !std::all_of(sub.begin(), sub.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return std::nullopt;
  // The initials of every word: "RSS", "UTS".
  if (phrase.size() >= 2 && sub.size() == phrase.size()) {
    bool initials = true;
    for (size_t k = 0; k < phrase.size() && initials; ++k) initials = !phrase[k].empty() && phrase[k][0] == sub[k];
    if (initials) return number - 2;
  }
  // The first letters of the first word: "vol", "eng"; the word whole only where it is the
  // phrase ("true"), since a noun after it would name what the letter is ("d_grain" is no
  // grain radius).
  if (sub.size() >= 3 && phrase[0].starts_with(sub) && (sub.size() < phrase[0].size() || phrase.size() == 1))
    return number - 2;
  return std::nullopt;
}

bool abbreviated_length_unit(std::span<const Token> tokens, size_t at) {
  if (at == 0 || at >= tokens.size() || tokens[at - 1].kind != TokenKind::Number || !tokens[at].spaced) return false;
  const Token& t = tokens[at];
  if (t.kind != TokenKind::Word) return false;
  if (t.text == "in." || t.raw == "ft") return true;
  if (t.raw != "in") return false;
  // Whether "in" is the inch is read from the number and the few tokens after it.
  const std::vector<Token> near(tokens.begin() + static_cast<std::ptrdiff_t>(at - 1),
                                tokens.begin() + static_cast<std::ptrdiff_t>(std::min(tokens.size(), at + 4)));
  return inch_or_word(near, 0) == InchOrWord::Inch;
}

// Whether the number at `state` is a state said with "at" between a noun and the link to the
// value at `number`: "the X of the Y at 550 °C is 2e-6 1/s" describes the 2e-6
// by the words before "at", the temperature being only where it was measured.
bool state_before_link(std::span<const Token> tokens, size_t state, size_t number) {
  if (state == 0 || !word(tokens[state - 1], {"at"})) return false;
  const std::vector<Token> stated(tokens.begin() + static_cast<std::ptrdiff_t>(state),
                                  tokens.begin() + static_cast<std::ptrdiff_t>(number));
  const std::optional<UnitReading> unit = unit_after_number(stated, 0);
  size_t k = state + 1 + (unit ? unit->tokens_used : 0);
  if (k >= number) return false;
  for (; k < number; ++k)
    if (!word(tokens[k], {"is", "was", "are", "were"}) && !mark(tokens[k], {"=", ":"})) return false;
  return true;
}

std::pair<size_t, size_t> describing_tokens(std::span<const Token> tokens, size_t number) {
  size_t first = number;
  while (first > 0 && number - first < 24) {
    const Token& t = tokens[first - 1];
    // "... the tensile stress needed if the resolved stress is 1 MPa": a clause of its own.
    if ((mark(t, {".", ";", "?", "!"}) && !forms::unit_abbreviation_period(tokens, first - 1)) ||
        word(t, {"if", "when", "whereas", "while", "but", "unless"}))
      break;
    if (t.kind == TokenKind::Number && state_before_link(tokens, first - 1, number)) {
      first -= 2;
      continue;
    }
    if (t.kind == TokenKind::Number) {
      first = std::min(number, apposed_clause_end(tokens, tail_end(tokens, first - 1)));
      break;
    }
    --first;
  }
  const size_t end = tail_end(tokens, number);
  return {first, apposed_clause_end(tokens, end)};
}

DescribingPieces describing_pieces(std::span<const Token> tokens, size_t number) {
  DescribingPieces out;
  if (number >= tokens.size()) return out;
  const auto [first, end] = describing_tokens(tokens, number);
  // A word or two in brackets right after a noun qualify it as they would before it: "the
  // stress (true)" is the true stress.
  std::vector<std::pair<std::string, size_t>>& pieces = out.pieces;
  for (size_t i = first; i < end; ++i) {
    if (i == number) {
      pieces.emplace_back("\x01", i);
      continue;
    }
    if (const size_t close = bracketed_words_end(tokens, i + 1);
        tokens[i].kind == TokenKind::Word && close > i + 1 && close < end) {
      for (size_t k = i + 2; k < close; ++k)
        for (std::string& p : phrase_pieces(tokens.subspan(k, 1))) pieces.emplace_back(std::move(p), k);
      for (std::string& p : phrase_pieces(tokens.subspan(i, 1))) pieces.emplace_back(std::move(p), i);
      i = close;
      continue;
    }
    for (std::string& p : phrase_pieces(tokens.subspan(i, 1))) pieces.emplace_back(std::move(p), i);
  }
  return out;
}

std::optional<std::pair<size_t, size_t>> phrase_in(const DescribingPieces& described, const PhrasePieces& phrase,
                                                   std::span<const std::string> apposed) {
  if (phrase.empty()) return std::nullopt;
  const std::vector<std::pair<std::string, size_t>>& pieces = described.pieces;
  const auto skippable = [&](const std::string& p) {
    return p == "\x01" || std::find(apposed.begin(), apposed.end(), p) != apposed.end();
  };
  for (size_t start = 0; start < pieces.size(); ++start) {
    if (pieces[start].first != phrase[0]) continue;
    size_t k = 1, at = start + 1, last = start;
    while (k < phrase.size() && at < pieces.size()) {
      if (pieces[at].first == phrase[k]) {
        last = at;
        ++k;
      } else if (!skippable(pieces[at].first)) {
        break;
      }
      ++at;
    }
    if (k == phrase.size()) return std::pair{pieces[start].second, pieces[last].second};
  }
  return std::nullopt;
}

std::optional<std::pair<size_t, size_t>> phrase_describing(std::span<const Token> tokens, size_t number,
                                                           const PhrasePieces& phrase,
                                                           std::span<const std::string> apposed) {
  if (phrase.empty() || number >= tokens.size()) return std::nullopt;
  return phrase_in(describing_pieces(tokens, number), phrase, apposed);
}

std::optional<std::pair<size_t, size_t>> bracket_naming(std::span<const Token> tokens, size_t number,
                                                        const PhrasePieces& phrase) {
  if (phrase.empty() || number >= tokens.size()) return std::nullopt;
  // Past the unit: its words and the marks and exponents written against them ("K^-1"), and
  // a per-sign or percent sign written apart ("36e-6 /K", "55 %").
  size_t open = number + 1;
  for (size_t words = 0; open < tokens.size() && open - number <= 6; ++open) {
    const Token& t = tokens[open];
    if (mark(t, {"("})) break;
    const bool unit_part = (t.kind == TokenKind::Word && ++words <= 2) ||
                           (t.kind == TokenKind::Mark && (!t.spaced || mark(t, {"/", "%"})) &&
                            !mark(t, {",", ".", ";", ":", "?", "!", "=", ")"})) ||
                           (t.kind == TokenKind::Number && !t.spaced);
    if (!unit_part || word(t, {"and", "or", "at", "with", "in", "of", "for", "is", "to", "by", "per"})) return std::nullopt;
  }
  if (open >= tokens.size() || !mark(tokens[open], {"("})) return std::nullopt;
  size_t close = open + 1;
  while (close < tokens.size() && close - open <= 5 && tokens[close].kind == TokenKind::Word) ++close;
  if (close == open + 1 || close >= tokens.size() || !mark(tokens[close], {")"})) return std::nullopt;
  const PhrasePieces said = phrase_pieces(tokens.subspan(open + 1, close - open - 1));
  if (said.empty() || said.size() > phrase.size() || said[0] != phrase[0]) return std::nullopt;
  size_t k = 1;
  for (size_t at = 1; at < phrase.size() && k < said.size(); ++at)
    if (phrase[at] == said[k]) ++k;
  if (k != said.size()) return std::nullopt;
  return std::pair{open + 1, close - 1};
}

}  // namespace zy::ask
