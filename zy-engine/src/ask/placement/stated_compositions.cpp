// Compositions stated with their kind of percent ("40 wt% Sn", "30 at% Zn"). Several inputs
// of one capability hold such compositions (an alloy and its phases, a bulk and a surface
// concentration), and their words share most of what they say: "composition", "wt%". What
// tells them apart is the role the question's own words give each value, read here before
// the free numbers are placed by their words at large. A value whose role is not plain is
// left to them, and so mostly unplaced.
#include <algorithm>
#include <cmath>
#include <functional>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search/search_index.h"
#include "ask/placement/stated_compositions_shared.h"
#include "ask/words/tokens.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

using values::percent_after;
using values::percent_value;
using values::ShareKind;
using values::WrittenPercent;
using values::input_share;

namespace {

// Words that say nothing about which composition a value is: the kind of quantity, and
// the words every such input shares.
// The noun of a phase is one of them too (is_phase_noun).
constexpr std::array<std::string_view, 8> kSharedWords = {"composition", "concentration", "content", "percent",
                                                          "wt",          "at",            "of",      "the"};

constexpr std::array<std::string_view, 5> kCopulas = {"is", "are", "was", "were", "be"};
constexpr std::array<std::string_view, 4> kDeterminers = {"a", "an", "the", "its"};
constexpr std::array<std::string_view, 3> kBalanceWords = {"balance", "rest", "remainder"};
// Words by which a subject has the composition after them: "the liquid has a composition of".
constexpr std::array<std::string_view, 5> kHavingWords = {"has", "have", "had", "having", "with"};
// Words that put a place after them: "below the surface", "beneath the surface".
constexpr std::array<std::string_view, 5> kPositionWords = {"below", "beneath", "under", "underneath", "from"};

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

}  // namespace

// The phase a written word names ("liquid", "α", "L", "Fe3C", "ferrite", and "C_L" or "Wα",
// a symbol written at the phase), by the model's phase names; or nothing.
std::string phase_named(const PhaseNames& names, std::string_view word) {
  // Every reading of a question asks it of each word again, and most words name no phase.
  // The model's phase names stay while the outermost question is read.
  thread_local QuestionMemo<AddressAndText, std::string, AddressAndTextHash, std::equal_to<AddressAndText>, true> memo;
  return memo.get({&names, std::string(word)}, [&] {
    if (std::string p = names.phase_of(word); !p.empty()) return p;
    if (std::string p = names.phase_of(normalize_word(uni::to_lower(word))); !p.empty()) return p;
    return names.subscripted(word).second;
  });
}

// The phase a word names, or nothing.
std::string phase_name(const PhaseNames& names, const Token& t) {
  return t.kind == TokenKind::Word ? phase_named(names, t.raw) : std::string();
}

// The number of the phase a meaning is of ("mass fraction of phase 2", "composition of
// phase 1 (wt%)"), or 0.
int phase_number(std::string_view meaning) {
  const std::string_view noun = phase_noun();
  if (noun.empty()) return 0;
  size_t at = meaning.find(noun);
  while (at != std::string_view::npos && (at + noun.size() >= meaning.size() || meaning[at + noun.size()] != ' '))
    at = meaning.find(noun, at + 1);
  const size_t digit_at = at + noun.size() + 1;
  if (at == std::string_view::npos || digit_at >= meaning.size()) return 0;
  const char digit = meaning[digit_at];
  const bool alone = digit_at + 1 == meaning.size() || meaning[digit_at + 1] == ' ' || meaning[digit_at + 1] == ')';
  return alone && (digit == '1' || digit == '2') ? digit - '0' : 0;
}

std::string_view phase_noun() {
  const std::span<const std::string> nouns = field_word_list("nouns_a_composition_is_of");
  return nouns.empty() ? std::string_view() : std::string_view(nouns.front());
}

bool is_phase_noun(std::string_view word) { return in_field_word_list("nouns_a_composition_is_of", word); }

// A phase whose compositions went to two different inputs says nothing about which is which.
void note_phase(ReadingState& st, const std::string& phase, const std::string& symbol) {
  const auto [it, fresh] = st.phase_inputs.emplace(phase, symbol);
  if (!fresh && it->second != symbol) it->second.clear();
}

bool word_at(const ReadingState& st, size_t k) { return k < st.size() && st.tokens[k].kind == TokenKind::Word; }

namespace {

struct CompositionRow {
  size_t at = 0;
  size_t end = 0;                 // after the percent and the element written after it
  std::string element;            // "Sn" of "40 wt% Sn", where written
  std::vector<size_t> named;      // the inputs its role words name
  std::string phase;              // the phase it is of, where a phase's name says so
  bool placed = false;
  std::vector<std::string> phases;  // every phase its role words name ("the solid α phase")
};

// "31.5 wt% Ni for the liquid and 42.5 wt% Ni for α", "17 wt% Sn in the α phase": the
// phase a value is for, named right after it where that phrase ends there; it says more
// than the words before the value, which may be the subject's ("the alloy has 30 wt% B for
// the liquid"). "in the α + β field" names a region of the diagram, no phase.
std::string phase_after(const ReadingState& st, size_t end) {
  if (!word_at(st, end) || (st.tokens[end].text != "for" && st.tokens[end].text != "in")) return {};
  size_t k = end + 1;
  if (word_at(st, k) && st.tokens[k].text == "the") ++k;
  std::string phase = k < st.size() ? phase_name(st.index.phase_names, st.tokens[k]) : std::string();
  if (phase.empty()) return {};
  ++k;
  if (word_at(st, k) && is_phase_noun(normalize_word(st.tokens[k].text))) ++k;
  const Token* after = k < st.size() ? &st.tokens[k] : nullptr;
  const bool ends = !after || sentence_end(*after) || after->raw == "," || after->raw == ")" || after->text == "and" ||
                    after->text == "respectively";
  return ends ? phase : std::string();
}

// The words before the value that give its role: back to the clause's start or an earlier
// value, to a verb "is" with the value's own noun phrase after it ("how deep is the carbon
// content 0.5 wt%"), or to the article of the phrase it is in ("the α phase contains", "in a
// Cu-50 wt% Ag alloy": not the words of the asking clause before it).
void read_role(const ReadingState& st, CompositionRow& row, const std::vector<CompositionColumn>& columns) {
  if (std::string phase = phase_after(st, row.end); !phase.empty()) {
    row.phase = phase;
    row.phases.push_back(std::move(phase));
    return;
  }
  bool noun_after_copula = false;
  bool only_shared = true;  // every word seen only says the value is a composition
  std::vector<size_t> named_by(columns.size(), st.size());  // the word that named each role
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
    if (one_of(kDeterminers, w)) {
      // "0.75 mm below the surface reaches 0.6 wt%": the noun after "below the" is where a
      // depth is measured from, no role of the value after it.
      if (k > 0 && word_at(st, k - 1) && one_of(kPositionWords, normalize_word(st.tokens[k - 1].text)))
        std::erase_if(row.named, [&](size_t c) { return named_by[c] == k + 1; });
      // "the liquid phase has a composition of 31.5 wt% Ni", "the α phase, with a content
      // of 42.5 wt%": a phrase that only says it is a composition leaves the role to the
      // subject that has it.
      if (only_shared && k > 0 && word_at(st, k - 1)) {
        const Token& before = st.tokens[k - 1];
        const std::string b = normalize_word(before.text);
        const bool phase_word =
            (is_phase_noun(b) && k > 1 && !phase_name(st.index.phase_names, st.tokens[k - 2]).empty()) ||
            !phase_name(st.index.phase_names, before).empty();
        if (one_of(kHavingWords, b) || phase_word) {
          noun_after_copula = false;
          continue;
        }
      }
      break;
    }
    if (!one_of(kSharedWords, w) && !is_phase_noun(w) && !is_stop_word(w)) only_shared = false;
    if (!is_stop_word(w)) noun_after_copula = true;
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].words.contains(w) && std::find(row.named.begin(), row.named.end(), c) == row.named.end()) {
        row.named.push_back(c);
        named_by[c] = k;
      }
    if (std::string p = phase_name(st.index.phase_names, t); !p.empty()) {
      if (row.phase.empty()) row.phase = p;
      if (std::find(row.phases.begin(), row.phases.end(), p) == row.phases.end()) row.phases.push_back(std::move(p));
    }
  }
  // "a 35 wt% Ni alloy": with no role before it, the noun right after it names it.
  if (!row.named.empty() || !row.phase.empty() || !word_at(st, row.end)) return;
  const std::string w = normalize_word(st.tokens[row.end].text);
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].words.contains(w)) row.named.push_back(c);
}

}  // namespace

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

namespace {

// The element that makes up the rest of the alloy: "the balance being Cu", "with the rest
// Ni", "balance Al", in the value's sentence after it.
std::string balance_element(const ReadingState& st, size_t from) {
  for (size_t k = from; k < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) break;
    if (t.kind == TokenKind::Number) break;
    if (t.kind != TokenKind::Word || !one_of(kBalanceWords, t.text)) continue;
    for (size_t j = k + 1; j < st.size() && j <= k + 3; ++j) {
      if (word_at(st, j) && !element_written(st.tokens[j]).empty()) return element_written(st.tokens[j]);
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
  std::vector<size_t> with_element;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].element.empty()) continue;
    with_element.push_back(r);
    std::string other = element_before(st, rows[r].at);
    if (other.empty()) other = balance_element(st, rows[r].end);
    if (other.empty() || other == rows[r].element) continue;
    // Two alloys stated so: which one is meant the reader does not choose.
    if (found) return;
    found = r;
    rest = std::move(other);
  }
  // Where no dash or "balance" says it, the other element is the one other element the
  // question names ("a copper–nickel alloy contains 40 at% Ni"); "65 wt% Cu and 35 wt% Ni"
  // states the same alloy twice, the first as written.
  if (!found) {
    const std::vector<std::string> named = elements_named(st.tokens);
    if (named.size() != 2 || with_element.empty()) return;
    const size_t r = with_element[0];
    if (with_element.size() == 2) {
      const CompositionRow& a = rows[with_element[0]];
      const CompositionRow& b = rows[with_element[1]];
      const std::optional<values::WrittenPercent> pa = percent_after(st, a.at), pb = percent_after(st, b.at);
      if (a.element == b.element || !pa || !pb || pa->kind != pb->kind ||
          st.tokens[a.at].value + st.tokens[b.at].value != 100.0)
        return;
      rows[with_element[1]].placed = true;
      use_row(st, rows[with_element[1]]);
    } else if (with_element.size() != 1) {
      return;
    }
    found = r;
    rest = named[0] == rows[r].element ? named[1] : named[0];
  }
  // "70 wt% Cu–30 wt% Zn": the other element's share, written before the dash, is the
  // balance stated again and says nothing more.
  const std::optional<values::WrittenPercent> kind = percent_after(st, rows[*found].at);
  for (CompositionRow& other : rows) {
    if (&other == &rows[*found] || other.placed || other.element != rest || !kind) continue;
    const std::optional<values::WrittenPercent> other_kind = percent_after(st, other.at);
    if (other_kind && other_kind->kind == kind->kind &&
        std::fabs(st.tokens[other.at].value + st.tokens[rows[*found].at].value - 100.0) <= 1e-9) {
      other.placed = true;
      use_row(st, other);
    }
  }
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

// The words that name one composition input only: "surface", "initial", "α", "eutectic".
void add_own_words(std::vector<CompositionColumn>& columns) {
  std::vector<WordSet> own(columns.size());
  for (size_t c = 0; c < columns.size(); ++c) {
    const eng::InputSpec& input = *columns[c].input;
    if (input.words.empty()) {
      add_words(own[c], input.meaning);
    } else {
      for (const std::string& phrase : input.words) add_words(own[c], phrase);
    }
    std::erase_if(own[c],
                  [](const std::string& w) { return one_of(kSharedWords, w) || is_phase_noun(w) || is_stop_word(w); });
  }
  for (size_t c = 0; c < columns.size(); ++c)
    for (const std::string& w : own[c]) {
      bool shared = false;
      for (size_t o = 0; o < columns.size() && !shared; ++o) shared = o != c && own[o].contains(w);
      if (!shared) columns[c].words.insert(w);
    }
}

bool sentence_end(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
}

namespace {

// The elements the composition inputs are of by their own words ("wt% C", "carbon
// content"): where there is one, what an alloy's full composition gives of the other is
// its balance.
std::vector<std::string> elements_of_inputs(const ReadingState& st) {
  std::vector<std::string> found;
  auto add = [&](std::string_view text) {
    for (const std::string& e : elements_named(tokenize(text)))
      if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
  };
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_composition_input(st, input)) continue;
    add(input.meaning);
    for (const std::string& phrase : input.words) add(phrase);
  }
  return found;
}

// An alloy written out in full, "40 wt% Sn–60 wt% Pb", "98.9 wt% Fe–1.10 wt% C": two
// percents of one kind joined by a dash that make up the whole. The one of the element the
// other compositions (or the inputs' own words) are of is the alloy's; the other is only
// its balance, which states nothing more, and is set aside. Where neither says which is
// the alloy's, both are left to be read as any value.
void set_aside_balances(ReadingState& st) {
  struct Written {
    size_t at, end;
    std::string element;
    values::ShareKind kind;
  };
  std::vector<Written> rows;
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at]) continue;
    const std::optional<WrittenPercent> percent = percent_after(st, at);
    if (!percent || percent->kind == ShareKind::Any) continue;
    const size_t after = at + 1 + percent->tokens;
    if (!word_at(st, after) || !st.tokens[after].spaced) continue;
    const std::string e = element_written(st.tokens[after]);
    if (!e.empty()) rows.push_back({at, after + 1, e, percent->kind});
  }
  // The inputs' own elements only matter where two rows make an alloy: most readings have none.
  std::optional<std::vector<std::string>> own;
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const Written& a = rows[r];
    const Written& b = rows[r + 1];
    const std::string& dash = st.tokens[a.end].raw;
    if (b.at != a.end + 1 || (dash != "-" && dash != "\u2013" && dash != "\u2014") || a.kind != b.kind) continue;
    // The balance already read as the same alloy's share of the other element (the
    // number forms write "25 wt% Sn–75 wt% Pb" so where the others are of Sn): said twice.
    if (a.element == b.element) {
      if (st.tokens[a.at].value != st.tokens[b.at].value) continue;
      for (size_t k = b.at; k < b.end; ++k) st.used[k] = 1;
      ++r;
      continue;
    }
    if (std::fabs(st.tokens[a.at].value + st.tokens[b.at].value - 100.0) > 1e-9) continue;
    auto elsewhere = [&](const std::string& element) {
      for (size_t o = 0; o < rows.size(); ++o)
        if (o != r && o != r + 1 && rows[o].element == element) return true;
      return false;
    };
    if (!own) own = elements_of_inputs(st);
    auto owned = [&](const std::string& element) { return std::find(own->begin(), own->end(), element) != own->end(); };
    const bool keep_a = elsewhere(a.element) || owned(a.element);
    const bool keep_b = elsewhere(b.element) || owned(b.element);
    if (keep_a == keep_b) continue;
    const Written& balance = keep_a ? b : a;
    for (size_t k = balance.at; k < balance.end; ++k) st.used[k] = 1;
    ++r;
  }
}

}  // namespace

// The compositions of one binary alloy are read as percents of one element. Where most of
// them are of one element ("the α phase holds 7.9 wt% Ag, β 91.2 wt% Ag") and one is of the
// other ("an alloy of 60 wt% Cu"), that one is on another basis than the inputs read from
// the rest, and is placed nowhere rather than taken as the alloy's percent of the first.
void withhold_other_element_compositions(ReadingState& st) {
  for (const eng::InputSpec& input : st.spec.inputs)
    if (element_input_number(input)) return;
  set_aside_balances(st);
  struct Written {
    size_t at, end;
    std::string element;
  };
  std::vector<Written> rows;
  std::vector<std::pair<std::string, size_t>> counts;
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at]) continue;
    const std::optional<WrittenPercent> percent = percent_after(st, at);
    if (!percent) continue;
    const size_t after = at + 1 + percent->tokens;
    if (!word_at(st, after) || !st.tokens[after].spaced) continue;
    const std::string e = element_written(st.tokens[after]);
    if (e.empty()) continue;
    rows.push_back({at, after + 1, e});
    // A percent written once after a list serves each value of it: "(α 7.9, eutectic 71.9,
    // β 91.2 wt% Ag)" states three compositions of Ag.
    size_t served = 1;
    for (size_t k = at; k-- > 0;) {
      const Token& t = st.tokens[k];
      if (sentence_end(t) || t.raw == "(" || t.raw == ":") break;
      if (t.kind != TokenKind::Number) continue;
      if (!is_stated_number(st, k) || st.units[k] || percent_after(st, k)) break;
      ++served;
    }
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == e; });
    if (it == counts.end()) counts.emplace_back(e, served);
    else it->second += served;
  }
  if (counts.size() != 2 || counts[0].second == counts[1].second) return;
  const auto& [most, most_count] = counts[0].second > counts[1].second ? counts[0] : counts[1];
  if (most_count < 2) return;
  for (const Written& row : rows) {
    if (row.element == most) continue;
    std::string written;
    for (size_t k = row.at; k < row.end; ++k) {
      st.used[k] = 1;
      written += (k > row.at && st.tokens[k].spaced ? " " : "") + st.tokens[k].raw;
    }
    st.doubt("the composition '" + written + "' is of " + row.element +
             " while the others are of " + most + ", and is not placed");
  }
}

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
    CompositionRow row{at, at + *percent + 1, {}, {}, {}, false, {}};
    if (word_at(st, row.end) && st.tokens[row.end].spaced && !element_written(st.tokens[row.end]).empty())
      row.element = element_written(st.tokens[row.end++]);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return;

  if (elements[0] && elements[1] && columns.size() == 1) {
    if (!columns[0].filled) place_element_pair(st, rows, *elements[0], *elements[1], *columns[0].input);
    return;
  }
  // One composition is placed by its words as any value is; roles tell apart several.
  if (columns.size() < 2) return;

  add_own_words(columns);

  for (CompositionRow& row : rows) read_role(st, row, columns);

  auto place = [&](CompositionRow& row, CompositionColumn& col) {
    const std::optional<double> value = composition_value(st, row.at, *col.input);
    if (!value) return;
    give(st, *col.input, eng::input_float(*value));
    use_row(st, row);
    row.placed = true;
    col.filled = true;
    for (const std::string& phase : row.phases) note_phase(st, phase, col.input->symbol);
  };

  // A role named by one value only, for an input still empty.
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].filled) continue;
    std::vector<size_t> naming;
    for (size_t r = 0; r < rows.size(); ++r)
      if (!rows[r].placed && rows[r].named.size() == 1 && rows[r].named[0] == c) naming.push_back(r);
    if (naming.size() == 1) place(rows[naming[0]], columns[c]);
  }

  // Two phases named by their names fill "phase 1" and "phase 2" in the order written,
  // whether or not the alloy's own composition has found its role yet.
  std::vector<std::pair<size_t, size_t>> free_pairs;
  for (size_t c = 0; c < columns.size(); ++c)
    for (size_t o = 0; o < columns.size(); ++o)
      if (!columns[c].filled && !columns[o].filled && numbered_pair(*columns[c].input, *columns[o].input))
        free_pairs.emplace_back(c, o);
  std::vector<size_t> phased;
  for (size_t r = 0; r < rows.size(); ++r)
    if (!rows[r].placed && rows[r].named.empty() && !rows[r].phase.empty()) phased.push_back(r);
  if (free_pairs.size() == 1 && phased.size() == 2 && rows[phased[0]].phase != rows[phased[1]].phase) {
    place(rows[phased[0]], columns[free_pairs[0].first]);
    place(rows[phased[1]], columns[free_pairs[0].second]);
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

}  // namespace zy::ask
