#include "ask/placement/placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ask/words/content_words.h"
#include "ask/words/meaning_words.h"
#include "ask/words/vocabulary.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// A closing bracket ends an aside: "(melting point 1085 °C) is undercooled to 885 °C" says
// nothing after it of the value inside, nor before it of the value after.
bool is_context_stop(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  if (t.kind == TokenKind::Mark)
    // "E = 207 GPa → σ": an arrow parts the values from what is asked.
    return t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == "," || t.raw == ")" ||
           t.raw == "\u2192" || t.raw == "\u21D2";
  return t.text == "and";
}

void append_pieces(std::vector<ContextWord>& out, const std::string& text, float weight) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t dash = text.find('-', start);
    if (dash == std::string::npos) dash = text.size();
    std::string piece;
    for (size_t i = start; i < dash; ++i)
      if (text[i] != '\'') piece += text[i];
    std::string n = normalize_word(piece);
    if (!is_stop_word(n)) out.push_back({std::move(n), weight});
    start = dash + 1;
  }
}

// "1.5 mm below the surface", "2 mm beneath its surface": a preposition of place right after
// the unit at `unit` (before `limit`), an article or possessive, and the one noun it places
// the value at, with a word of the value's own after it. The index of that noun; `unit`
// where no such place follows.
size_t place_after_unit(std::span<const Token> tokens, size_t unit, size_t limit) {
  constexpr std::string_view kPlaces[] = {"below", "beneath", "under", "underneath", "from", "into", "inside", "within"};
  constexpr std::string_view kDeterminers[] = {"the", "a", "an", "its", "their", "this", "that"};
  size_t k = unit + 1;
  if (k >= limit || tokens[k].kind != TokenKind::Word ||
      std::find(std::begin(kPlaces), std::end(kPlaces), tokens[k].text) == std::end(kPlaces))
    return unit;
  ++k;
  while (k < limit && tokens[k].kind == TokenKind::Word &&
         std::find(std::begin(kDeterminers), std::end(kDeterminers), tokens[k].text) != std::end(kDeterminers))
    ++k;
  // Only a place a depth is measured from; "300 K from its resistivity of ..." names the
  // value after it.
  constexpr std::string_view kPlaceNouns[] = {"surface", "interface", "skin", "wall", "edge", "face", "top", "bottom"};
  if (k + 1 >= limit || tokens[k].kind != TokenKind::Word ||
      std::find(std::begin(kPlaceNouns), std::end(kPlaceNouns), tokens[k].text) == std::end(kPlaceNouns))
    return unit;
  return k;
}

// "when the melt is cooled to 1136 °C": a word written as a verb's stem that, after an
// article, is a noun naming another thing. Normalised, "the melt" would be "melts at", the
// melting point, where it is the liquid being cooled. Empty for every other word.
std::string_view noun_sense(std::span<const Token> tokens, size_t i) {
  struct Sense {
    std::string_view written;
    std::string_view names;
  };
  constexpr Sense kSenses[] = {{"melt", "liquid"}};
  constexpr std::string_view kArticles[] = {"the", "a", "an", "its", "this", "that", "each"};
  if (i == 0 || tokens[i - 1].kind != TokenKind::Word) return {};
  if (std::find(std::begin(kArticles), std::end(kArticles), tokens[i - 1].text) == std::end(kArticles)) return {};
  for (const Sense& s : kSenses)
    if (tokens[i].text == s.written) return s.names;
  return {};
}

// "s0 4 MPa E 200 MPa", "C0 50 C1 30": a word written right before a value, or before its
// "=" or ":", is that value's name, not a word about the value before it.
bool names_next_value(std::span<const Token> tokens, size_t i) {
  if (i + 1 >= tokens.size()) return false;
  const Token& next = tokens[i + 1];
  if (next.kind == TokenKind::Number || next.kind == TokenKind::Group || next.raw == "=" || next.raw == ":") return true;
  // "... 130 GPa in a matrix of modulus 4 GPa": the part named with its own measure names
  // that measure, not the value before it.
  return next.kind == TokenKind::Word && next.text == "of" && i + 3 < tokens.size() &&
         tokens[i + 2].kind == TokenKind::Word && tokens[i + 3].kind == TokenKind::Number;
}

}  // namespace

std::vector<ContextWord> number_context(std::span<const Token> tokens, size_t at, size_t unit_tokens,
                                        std::span<const char> other_units) {
  std::vector<ContextWord> out;
  // Each counted word's token and the number of words kept before it, nearest first.
  std::vector<std::pair<size_t, size_t>> sizes;
  int counted = 0;
  bool linked = true;  // only a linking verb stands between the value and the words so far
  for (size_t i = at; i-- > 0;) {
    const Token& t = tokens[i];
    // "The resistivity of silver at 300 K is 1.59e-8 ohm m": the condition an earlier value
    // states sits between the value and the words that name it; those words are ours.
    if (linked && counted > 0 && i < other_units.size() && other_units[i]) {
      size_t k = i;
      while (k > 0 && k < other_units.size() && other_units[k]) --k;
      if (tokens[k].kind == TokenKind::Number && k > 0 && tokens[k - 1].kind == TokenKind::Word &&
          tokens[k - 1].text == "at") {
        i = k - 1;
        linked = false;
        continue;
      }
    }
    // The unit of an earlier value stands right after that value: its words are not ours;
    // nor is a word glued to a number ("2θ" is twice θ, not θ).
    if (i < other_units.size() && other_units[i]) {
      // "1.5 mm below the surface to 0.50 wt%": the place said right after the earlier value
      // is where that value is measured, never a name of ours.
      if (const size_t end = place_after_unit(tokens, i, at); end > i) {
        size_t keep = out.size();
        for (size_t k = 0; k < sizes.size(); ++k)
          if (sizes[k].first <= end) {
            keep = sizes[k].second;
            break;
          }
        out.resize(keep);
      }
      break;
    }
    if (is_context_stop(t)) break;
    if (t.kind == TokenKind::Word && !t.spaced && i > 0 && tokens[i - 1].kind == TokenKind::Number) break;
    if (t.kind != TokenKind::Word) continue;
    // "a wire 2 mm in diameter is 3 m long": the measure after an earlier value's "in" is
    // that value's, never a name of the value after it.
    if (i >= 2 && is_measure_word(t.text) && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].text == "in" &&
        (tokens[i - 2].kind == TokenKind::Number || (i - 2 < other_units.size() && other_units[i - 2])))
      break;
    // "at what depth below the surface will the carbon content be 0.60 wt%": the surface
    // of a place below it names where the value is, not a value at the surface; right
    // before the value ("2 mm below the surface 0.4") it still names the value.
    if (t.text == "surface" && counted > 0 && i >= 2 && tokens[i - 1].kind == TokenKind::Word &&
        (tokens[i - 1].text == "the" || tokens[i - 1].text == "its") && tokens[i - 2].kind == TokenKind::Word &&
        (tokens[i - 2].text == "below" || tokens[i - 2].text == "beneath" || tokens[i - 2].text == "under"))
      continue;
    ++counted;
    sizes.emplace_back(i, out.size());
    if (linked && t.text != "is" && t.text != "was" && t.text != "are" && t.text != "were") linked = false;
    if (const std::string_view noun = noun_sense(tokens, i); !noun.empty()) {
      out.push_back({std::string(noun), counted <= 2 ? 1.0f : 0.8f});
      if (counted == 6) break;
      continue;
    }
    append_pieces(out, t.text, counted <= 2 ? 1.0f : 0.8f);
    if (counted == 6) break;
  }
  // "a 0.5 m aluminium bar lengthens": the measure is the bar's, as "0.5 m long" is; what
  // is said of the bar after its noun is not said of the value.
  if (const MeasureBeforeNoun m = measure_before_noun(tokens, at, at + unit_tokens + 1); !m.word.empty()) {
    out.push_back({std::string(m.word), 1.5f});
    for (size_t i = at + unit_tokens + 1; i <= m.noun; ++i) append_pieces(out, tokens[i].text, 0.5f);
    return out;
  }
  counted = 0;
  for (size_t i = at + unit_tokens + 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (is_context_stop(t)) break;
    if (t.kind != TokenKind::Word) continue;
    // "a 10 mm rod 500 mm long": the noun a measure after an article sizes is the measure's,
    // though the next value follows it; a symbol there ("a 23e-6/K dT 100K", where "a" is
    // the symbol) names the next value.
    const bool sized_noun = counted == 0 && i == at + unit_tokens + 1 && at > 0 && tokens[at - 1].kind == TokenKind::Word &&
                            (tokens[at - 1].text == "a" || tokens[at - 1].text == "an") && t.raw.size() >= 3 &&
                            std::all_of(t.raw.begin(), t.raw.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
                            i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number;
    if (names_next_value(tokens, i) && !sized_noun) break;
    // "a wire 3 mm in diameter": the measure after "in" names the value as surely as a word
    // right after its unit does; the "in" itself takes no word's place.
    if (counted == 0 && i == at + unit_tokens + 1 && t.text == "in" && i + 1 < tokens.size() &&
        tokens[i + 1].kind == TokenKind::Word && (is_measure_word(tokens[i + 1].text) || tokens[i + 1].text == "length"))
      continue;
    ++counted;
    append_pieces(out, t.text, counted == 1 ? 1.5f : 0.5f);
    if (counted == 3 || names_next_value(tokens, i)) break;
  }
  return out;
}

const std::unordered_set<std::string>& input_words(const eng::InputSpec& input) {
  // Worked out once per thread and input: every reading places values by them. Model
  // texts only, so the table stays small. A full table is kept one generation longer, so
  // a reference handed out while reading one question outlives the lookups it makes.
  thread_local ThreadMemo<std::unordered_set<std::string>, 4096, true, true> memo;
  std::string key = input.symbol;
  key += '\0';
  key += input.meaning;
  for (const std::string& phrase : input.words) {
    key += '\0';
    key += phrase;
  }
  return memo.get(key, [&] {
    std::unordered_set<std::string> set;
    for (const std::string& w : meaning_words(input)) set.insert(w);
    const std::string symbol = uni::to_lower(input.symbol);
    size_t start = 0;
    while (start <= symbol.size()) {
      size_t cut = symbol.find('_', start);
      if (cut == std::string::npos) cut = symbol.size();
      if (cut > start) set.insert(normalize_word(symbol.substr(start, cut - start)));
      start = cut + 1;
    }
    return set;
  });
}

float context_score(std::span<const ContextWord> context, const std::unordered_set<std::string>& set,
                    const WordWeights& weights) {
  if (context.empty() || set.empty()) return 0.0f;
  float score = 0.0f;
  std::vector<const std::string*> counted;
  for (const ContextWord& cw : context) {
    bool seen = false;
    for (const std::string* c : counted) seen = seen || *c == cw.word;
    if (seen) continue;
    counted.push_back(&cw.word);
    if (!set.contains(cw.word)) continue;
    float w = 1.0f;
    if (!weights.empty()) {
      auto it = weights.find(cw.word);
      if (it != weights.end()) w = std::isnan(it->second) ? 0.5f : std::max(it->second, 0.5f);
    }
    score += cw.weight * w;
  }
  return score;
}

Assignment assign_by_margin(const ScoreTable& table, float margin, bool taken_no_rival) {
  Assignment a;
  const size_t rows = table.size();
  const size_t cols = rows ? table[0].size() : 0;
  std::vector<char> row_free(rows, 1), col_free(cols, 1), row_marked(rows, 0), col_marked(cols, 0);
  std::vector<float> col_taken_at(cols, 0.0f);  // the score of the pair that took the column
  std::vector<float> row_taken_at(rows, 0.0f);  // the score of the pair that took the row
  if (rows && cols) {
    for (size_t pass = 0; pass < rows + cols; ++pass) {
      float best = 0.0f;
      size_t br = rows, bc = cols;
      for (size_t r = 0; r < rows; ++r) {
        if (!row_free[r] || row_marked[r]) continue;
        for (size_t c = 0; c < cols; ++c) {
          if (!col_free[c] || col_marked[c]) continue;
          if (table[r][c] > best) {
            best = table[r][c];
            br = r;
            bc = c;
          }
        }
      }
      if (br == rows) break;
      float row_rival = 0.0f, col_rival = 0.0f;
      // An input already taken by a value that scores higher there is no rival.
      for (size_t c = 0; c < cols; ++c)
        if (c != bc && !std::isnan(table[br][c]) && table[br][c] > row_rival &&
            (!taken_no_rival || col_free[c] || !(col_taken_at[c] > table[br][c])))
          row_rival = table[br][c];
      // Likewise a value already placed where it scores higher ("a surface concentration
      // of 1.1 wt%" beside "containing 0.18 wt%") is no rival for another input.
      for (size_t r = 0; r < rows; ++r)
        if (r != br && !std::isnan(table[r][bc]) && table[r][bc] > col_rival &&
            (!taken_no_rival || row_free[r] || !(row_taken_at[r] > table[r][bc])))
          col_rival = table[r][bc];
      if (row_rival * margin > best) {
        row_marked[br] = 1;
      } else if (col_rival * margin > best) {
        col_marked[bc] = 1;
      } else {
        a.pairs.emplace_back(br, bc);
        row_free[br] = 0;
        col_free[bc] = 0;
        col_taken_at[bc] = best;
        row_taken_at[br] = best;
      }
    }
  }
  for (size_t r = 0; r < rows; ++r)
    if (row_free[r]) a.rows_left.push_back(r);
  for (size_t c = 0; c < cols; ++c)
    if (col_free[c]) a.columns_left.push_back(c);
  return a;
}

bool is_number_type(std::string_view type) { return type.empty() || type == "number" || type == "integer"; }
bool is_list_type(std::string_view type) { return type == "vector" || type == "matrix" || type == "edges"; }

bool UnfilledInputs::of_family(const eng::InputSpec& input) const {
  switch (family_) {
    case Family::Number:
      return is_number_type(input.type);
    case Family::Choice:
      return input.type == "choice";
    case Family::List:
      return is_list_type(input.type);
  }
  return false;
}

}  // namespace zy::ask
