// Compositions stated with their kind of percent ("40 wt% Sn", "30 at% Zn"). Several inputs
// of one capability hold such compositions (an alloy and its phases, a bulk and a surface
// concentration), and their words share most of what they say: "composition", "wt%". What
// tells them apart is the role the question's own words give each value, read here before
// the free numbers are placed by their words at large. A value whose role is not plain is
// left to them, and so mostly unplaced.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/content_words.h"
#include "ask/procedure_steps.h"
#include "ask/tokens.h"
#include "ask/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// Words that say nothing about which composition a value is: the kind of quantity, and
// the words every such input shares.
constexpr std::array<std::string_view, 9> kSharedWords = {"composition", "concentration", "content", "phase", "percent",
                                                          "wt",          "at",            "of",      "the"};

// The phases of a phase diagram by name: a value named by one is a phase's composition.
constexpr std::array<std::string_view, 7> kPhaseNames = {"liquid", "solid", "alpha", "beta", "gamma", "delta", "epsilon"};
constexpr std::array<std::string_view, 3> kGreekPhases = {"\u03B3", "\u03B4", "\u03B5"};  // γ δ ε

constexpr std::array<std::string_view, 5> kCopulas = {"is", "are", "was", "were", "be"};
constexpr std::array<std::string_view, 4> kDeterminers = {"a", "an", "the", "its"};
constexpr std::array<std::string_view, 3> kBalanceWords = {"balance", "rest", "remainder"};

template <size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

// Where the words about a value stop: an earlier value, a clause's end, "and".
bool ends_role(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  if (t.kind == TokenKind::Mark)
    return t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == "," || t.raw == ":" ||
           t.raw == "(" || t.raw == ")";
  return t.text == "and";
}

void add_words(WordSet& set, std::string_view text) {
  for (std::string& w : content_words(text)) set.insert(std::move(w));
}

// The phase a word names, by one spelling, or nothing.
std::string phase_name(const Token& t) {
  if (t.kind != TokenKind::Word) return {};
  for (size_t k = 0; k < kGreekPhases.size(); ++k)
    if (t.raw == kGreekPhases[k]) return std::string(kPhaseNames[4 + k]);
  const std::string w = normalize_word(t.text);
  return one_of(kPhaseNames, w) ? w : std::string();
}

bool word_at(const ReadingState& st, size_t k) { return k < st.size() && st.tokens[k].kind == TokenKind::Word; }

struct CompositionRow {
  size_t at = 0;
  size_t end = 0;                 // after the percent and the element written after it
  std::string element;            // "Sn" of "40 wt% Sn", where written
  std::vector<size_t> named;      // the inputs its role words name
  std::string phase;              // the phase it is of, where a phase's name says so
  bool placed = false;
};

struct CompositionColumn {
  const eng::InputSpec* input = nullptr;
  WordSet words;  // its textbook words that no other composition input shares
  bool filled = false;
};

// The words before the value that give its role: back to the clause's start or an earlier
// value, to a verb "is" with the value's own noun phrase after it ("how deep is the carbon
// content 0.5 wt%"), or to the article of the phrase it is in ("the α phase contains", "in a
// Cu-50 wt% Ag alloy": not the words of the asking clause before it).
void read_role(const ReadingState& st, CompositionRow& row, const std::vector<CompositionColumn>& columns) {
  bool noun_after_copula = false;
  for (size_t k = row.at, seen = 0; k-- > 0 && seen < 8;) {
    const Token& t = st.tokens[k];
    if (ends_role(t) || st.in_unit[k]) break;
    if (t.kind != TokenKind::Word) continue;
    ++seen;
    const std::string w = normalize_word(t.text);
    if (one_of(kCopulas, w)) {
      if (noun_after_copula) break;
      continue;
    }
    if (one_of(kDeterminers, w)) break;
    if (!is_stop_word(w)) noun_after_copula = true;
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].words.contains(w) && std::find(row.named.begin(), row.named.end(), c) == row.named.end())
        row.named.push_back(c);
    if (row.phase.empty()) row.phase = phase_name(t);
  }
  // "a 35 wt% Ni alloy": with no role before it, the noun right after it names it.
  if (!row.named.empty() || !row.phase.empty() || !word_at(st, row.end)) return;
  const std::string w = normalize_word(st.tokens[row.end].text);
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].words.contains(w)) row.named.push_back(c);
}

// Two inputs that differ only by the number of what they are of ("composition of phase 1",
// "... of phase 2"): the first is the first named in the question.
bool numbered_pair(const eng::InputSpec& first, const eng::InputSpec& second) {
  const std::string& a = first.meaning;
  if (a.size() != second.meaning.size()) return false;
  size_t differ = 0, at = 0;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k] != second.meaning[k]) ++differ, at = k;
  return differ == 1 && a[at] == '1' && second.meaning[at] == '2';
}

// The number (1 or 2) of the element a meaning is of ("symbol of element 1", "weight
// percent of element 2"), or 0.
int element_number(std::string_view text) {
  const std::string meaning = uni::to_lower(text);
  if (meaning.find("element") == std::string::npos) return 0;
  if (meaning.ends_with(" 1")) return 1;
  if (meaning.ends_with(" 2")) return 2;
  return 0;
}

// An input that holds the symbol of an element: its number, or 0.
int element_input_number(const eng::InputSpec& input) { return input.type == "text" ? element_number(input.meaning) : 0; }

// The element that makes up the rest of the alloy: "the balance being Cu", "with the rest
// Ni", "balance Al", in the value's sentence after it.
std::string balance_element(const ReadingState& st, size_t from) {
  for (size_t k = from; k < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) break;
    if (t.kind == TokenKind::Number) break;
    if (t.kind != TokenKind::Word || !one_of(kBalanceWords, t.text)) continue;
    for (size_t j = k + 1; j < st.size() && j <= k + 3; ++j) {
      if (word_at(st, j) && is_element_symbol(st.tokens[j].raw)) return st.tokens[j].raw;
      if (!word_at(st, j) || !(st.tokens[j].text == "being" || st.tokens[j].text == "is" || st.tokens[j].text == "of"))
        if (st.tokens[j].raw != ",") break;
    }
    break;
  }
  return {};
}

// "Cu-40 wt% Ni", "Cu–40 wt% Ni": the element written before the composition is the rest.
std::string element_before(const ReadingState& st, size_t at) {
  if (at < 2 || st.tokens[at].spaced) return {};
  const Token& dash = st.tokens[at - 1];
  if (dash.raw != "-" && dash.raw != "\u2013") return {};
  const Token& before = st.tokens[at - 2];
  if (dash.spaced || before.kind != TokenKind::Word || !is_element_symbol(before.raw)) return {};
  return before.raw;
}

void use_row(ReadingState& st, const CompositionRow& row) {
  for (size_t k = row.at; k < row.end; ++k) st.used[k] = 1;
}

// The percent of element 1 with element 1 and element 2 around it.
void place_element_pair(ReadingState& st, std::vector<CompositionRow>& rows, const eng::InputSpec& first,
                        const eng::InputSpec& second, const eng::InputSpec& share) {
  std::optional<size_t> found;
  std::string rest;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].element.empty()) continue;
    std::string other = element_before(st, rows[r].at);
    if (other.empty()) other = balance_element(st, rows[r].end);
    if (other.empty() || other == rows[r].element) continue;
    // Two alloys stated so: which one is meant the reader does not choose.
    if (found) return;
    found = r;
    rest = std::move(other);
  }
  if (!found) return;
  CompositionRow& row = rows[*found];
  row.placed = true;
  use_row(st, row);
  const std::optional<double> value = composition_value(st, row.at, share);
  if (!value) {
    st.doubt(share.symbol + " is a share of another kind than the percent written after " + st.tokens[row.at].raw);
    ++st.reading.unplaced;
    return;
  }
  give(st, share, eng::input_float(*value));
  give(st, first, eng::input_str(row.element));
  give(st, second, eng::input_str(rest));
}

}  // namespace

void place_compositions(ReadingState& st) {
  std::vector<CompositionColumn> columns;
  const eng::InputSpec* elements[2] = {nullptr, nullptr};
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (const int number = element_input_number(input)) elements[number - 1] = &input;
    if (is_composition_input(st, input)) columns.push_back({&input, {}, st.filled.contains(input.symbol)});
  }
  if (columns.empty()) return;

  std::vector<CompositionRow> rows;
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at]) continue;
    const std::optional<size_t> percent = composition_percent_at(st, at);
    if (!percent) continue;
    CompositionRow row{at, at + *percent + 1, {}, {}, {}, false};
    if (word_at(st, row.end) && st.tokens[row.end].spaced && is_element_symbol(st.tokens[row.end].raw))
      row.element = st.tokens[row.end++].raw;
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return;

  if (elements[0] && elements[1] && columns.size() == 1) {
    if (!columns[0].filled) place_element_pair(st, rows, *elements[0], *elements[1], *columns[0].input);
    return;
  }
  // One composition is placed by its words as any value is; roles tell apart several.
  if (columns.size() < 2) return;

  // The words that name one composition input only: "surface", "initial", "α", "eutectic".
  std::vector<WordSet> own(columns.size());
  for (size_t c = 0; c < columns.size(); ++c) {
    const eng::InputSpec& input = *columns[c].input;
    if (input.words.empty()) {
      add_words(own[c], input.meaning);
    } else {
      for (const std::string& phrase : input.words) add_words(own[c], phrase);
    }
    std::erase_if(own[c], [](const std::string& w) { return one_of(kSharedWords, w) || is_stop_word(w); });
  }
  for (size_t c = 0; c < columns.size(); ++c)
    for (const std::string& w : own[c]) {
      bool shared = false;
      for (size_t o = 0; o < columns.size() && !shared; ++o) shared = o != c && own[o].contains(w);
      if (!shared) columns[c].words.insert(w);
    }

  for (CompositionRow& row : rows) read_role(st, row, columns);

  auto place = [&](CompositionRow& row, CompositionColumn& col) {
    const std::optional<double> value = composition_value(st, row.at, *col.input);
    if (!value) return;
    give(st, *col.input, eng::input_float(*value));
    use_row(st, row);
    row.placed = true;
    col.filled = true;
  };

  // A role named by one value only, for an input still empty.
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].filled) continue;
    std::vector<size_t> naming;
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r].named.size() == 1 && rows[r].named[0] == c) naming.push_back(r);
    if (naming.size() == 1) place(rows[naming[0]], columns[c]);
  }

  // Two phases named by their names fill "phase 1" and "phase 2" in the order written.
  std::vector<size_t> free_columns;
  for (size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].filled) free_columns.push_back(c);
  std::vector<size_t> phased;
  for (size_t r = 0; r < rows.size(); ++r)
    if (!rows[r].placed && rows[r].named.empty() && !rows[r].phase.empty()) phased.push_back(r);
  if (free_columns.size() == 2 && phased.size() == 2 && rows[phased[0]].phase != rows[phased[1]].phase &&
      numbered_pair(*columns[free_columns[0]].input, *columns[free_columns[1]].input)) {
    place(rows[phased[0]], columns[free_columns[0]]);
    place(rows[phased[1]], columns[free_columns[1]]);
  }

  // Once every other composition has found its role, the one value left that names no
  // role is the one input left: "a steel with 0.15 wt% C ... a surface concentration of
  // 1.0 wt% ... to reach 0.45 wt%".
  size_t placed = 0;
  std::vector<size_t> left_rows, left_columns;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].placed) ++placed;
    else left_rows.push_back(r);
  }
  for (size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].filled) left_columns.push_back(c);
  if (placed == 0 || left_rows.size() != 1 || left_columns.size() != 1) return;
  CompositionRow& row = rows[left_rows[0]];
  CompositionColumn& col = columns[left_columns[0]];
  if (!row.named.empty() || !row.phase.empty() || !col.input->required) return;
  place(row, col);
}

namespace {

// The kind of a share a word names: "at" for atomic (and mole: of elements, the same
// share), "wt" for weight or mass, "vol" for volume; empty for any other word.
std::string_view share_kind(std::string_view w) {
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"atomic", "at"}, {"atom", "at"},  {"at", "at"},     {"mole", "at"},   {"mol", "at"}, {"molar", "at"},
      {"weight", "wt"}, {"wt", "wt"},    {"mass", "wt"},   {"volume", "vol"}, {"vol", "vol"}};
  for (const auto& [word, kind] : kKinds)
    if (w == word) return kind;
  return {};
}

bool share_word(const Token& t) {
  if (t.kind == TokenKind::Mark) return t.raw == "%";
  return t.kind == TokenKind::Word && (t.text == "percent" || t.text == "pct" || t.text == "percentage" ||
                                       t.text == "fraction");
}

// The one kind of share the question asks for ("in atomic percent", "the wt% of tin", "what
// atom fraction"), not counting the kinds written after a stated value ("30 at% Zn");
// empty where it names none, or more than one.
std::string_view asked_share_kind(const std::vector<Token>& tokens) {
  std::string_view asked;
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    const std::string_view kind = share_kind(tokens[k].text);
    if (kind.empty()) continue;
    size_t next = k + 1;
    if (tokens[next].raw == "." && next + 1 < tokens.size()) ++next;  // "at. pct"
    if (!share_word(tokens[next])) continue;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Number) continue;
    if (!asked.empty() && asked != kind) return {};
    asked = kind;
  }
  return asked;
}

// The kind of share an output's meaning is of ("weight percent of element 1"), or empty.
std::string_view output_share_kind(std::string_view meaning) {
  const std::vector<Token> words = tokenize(meaning);
  for (size_t k = 0; k + 1 < words.size(); ++k)
    if (const std::string_view kind = share_kind(words[k].text); !kind.empty() && share_word(words[k + 1]))
      return kind;
  return {};
}

void choose_element_output(const ReadingState& st, std::optional<std::string>& target);

}  // namespace

// The asked kind of share decides the result: a question that asks the atomic percent is
// not answered with a weight percent, whatever else its words share with that result.
void asked_element_output(const ReadingState& st, std::optional<std::string>& target) {
  choose_element_output(st, target);
  if (!target) return;
  const std::string_view asked = asked_share_kind(st.tokens);
  if (asked.empty()) return;
  const eng::OutputSpec* output = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (o.symbol == *target) output = &o;
  if (!output) return;
  const std::string_view kind = output_share_kind(output->meaning);
  if (!kind.empty() && kind != asked) target.reset();
}

namespace {

void choose_element_output(const ReadingState& st, std::optional<std::string>& target) {
  // The number of the element the asked words name ("its zinc content", "the weight percent
  // of tin"), by the symbol the question gave it.
  std::vector<std::string> asked = asked_phrase_words(st.tokens);
  const std::vector<std::string> of_words = asked_of_words(st.tokens);
  asked.insert(asked.end(), of_words.begin(), of_words.end());
  int number = 0;
  bool named = false;
  for (const std::string& word : asked) {
    const std::string_view symbol = element_symbol_named(uni::to_lower(word));
    if (symbol.empty()) continue;
    named = true;
    for (const eng::InputSpec& input : st.spec.inputs) {
      const int n = element_input_number(input);
      const auto it = st.filled.find(input.symbol);
      if (n == 0 || it == st.filled.end()) continue;
      const auto* text = std::get_if<eng::given::Str>(&it->second);
      if (!text || text->text != symbol) continue;
      if (number != 0 && number != n) number = -1;  // both elements asked about
      if (number == 0) number = n;
    }
  }
  bool pair = false;  // results numbered by element
  for (const eng::OutputSpec& o : st.spec.outputs) pair = pair || element_number(o.meaning) != 0;
  if (!named || !pair) return;
  target.reset();
  if (number <= 0) return;
  // Of that element's results, the one whose words hold every asked head word.
  std::vector<std::string> head = asked_terms(asked_phrase_words(st.tokens));
  std::erase_if(head, [](const std::string& w) { return !element_symbol_named(w).empty(); });
  if (head.empty()) return;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (element_number(o.meaning) != number) continue;
    const WordSet words = output_words(o);
    if (!std::all_of(head.begin(), head.end(), [&](const std::string& w) { return words.contains(w); })) continue;
    if (target) {
      target.reset();
      return;
    }
    target = o.symbol;
  }
}

}  // namespace

}  // namespace zy::ask
