#include "ask/evidence/reading_checks_evidence.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/evidence/beyond_records.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/ranking.h"
#include "ask/search/search_index.h"
#include "ask/words/vocabulary.h"
#include "ask/values/values.h"
#include "platform/unicode.h"
#include "ask/evidence/evidence_parts.h"

namespace zy::ask {

namespace {

// Words of English that name no quantity of their own: what a quantity is of or where it is
// measured ("the diffraction pattern", "the slip system"). The field's own ("the lattice", "an
// atomic plane") are the model's ("words_naming_no_quantity").
constexpr std::string_view kPlainWords[] = {"pattern", "structure", "direction", "family",  "line",     "system",
                                            "model",   "law",       "equation",  "formula", "relation", "matter",
                                            "region",  "surface",   "network",   "unit"};

// A phrase of lower-case words as the question writes them: a word the question capitalises
// inside a sentence is a name ("the Fermi level") and keeps its capital; one it capitalises
// only to open a sentence does not.
std::string as_the_question_writes(const ReadingState& st, const std::string& phrase) {
  std::string out;
  for (size_t at = 0; at <= phrase.size();) {
    size_t end = std::min(phrase.find(' ', at), phrase.size());
    std::string word = phrase.substr(at, end - at);
    for (size_t i = 1; i < st.size(); ++i) {
      const Token& t = st.tokens[i];
      const Token& before = st.tokens[i - 1];
      const bool opens = before.kind == TokenKind::Mark && (before.text == "." || before.text == "?" || before.text == "!");
      if (t.kind == TokenKind::Word && t.text == word && t.raw != t.text && !opens && t.raw.size() == word.size() &&
          uni::to_lower(t.raw) == word) {
        word = t.raw;
        break;
      }
    }
    out += (out.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out;
}

bool names_no_quantity(std::string_view word) {
  return listed(kPlainWords, word) || evidence_words().no_quantity.contains(word);
}

// Verbs that close an asked phrase: they say the result exists, not what it is (normalised),
// with the field's in the model ("verbs_of_forming": "what fraction precipitates").
constexpr std::string_view kAskedVerbs[] = {"remain", "exist", "form", "occur", "coexist", "develop"};

bool closes_asked_phrase(std::string_view word) {
  return listed(kAskedVerbs, word) || evidence_words().forming.contains(word);
}

}  // namespace

// The words that name this capability's own quantities: their meanings, textbook phrases
// and symbols.
bool own_quantity_word(const ReadingState& st, const std::string& word) {
  const QuantityNames& names = st.index.quantity_names;
  return word_has_key(names.own_words, word, st.spec.key) || word_has_key(names.own_symbols, word, st.spec.key);
}

namespace {

const eng::ProcedureSpec* procedure(const ReadingState& st, std::string_view key) {
  for (const eng::ProcedureSpec& p : st.data.procedures)
    if (p.key == key) return &p;
  return nullptr;
}

// Whether the word is a word of a close neighbour's name, a capability that differs from
// this one by little more than that word ("hexagonal" of the hexagonal spacing).
const eng::ProcedureSpec* neighbour_named(const ReadingState& st, const std::string& word) {
  const KeysByWord& names = st.index.quantity_names.name_words;
  auto it = names.find(word);
  if (it == names.end()) return nullptr;
  for (const std::string& key : it->second) {
    if (key == st.spec.key) continue;
    const eng::ProcedureSpec* other = procedure(st, key);
    if (other && close_neighbours(st.spec, *other)) return other;
  }
  return nullptr;
}

}  // namespace

bool asks_share(const ReadingState& st, std::string_view word) {
  if (!st.reading.target) return false;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (o.symbol == *st.reading.target) return gives_share(o, word);
  return false;
}

namespace {

// "the reflection is first order", "a first-order reflection": two words the question
// writes together, joined by a space or a hyphen, that one of the capability's assumptions
// writes together ("lambda < 2 d (first order)") state what the capability assumes.
// A hyphenated word as its words apart ("first-order" is "first order"); empty for one
// without a hyphen.
std::string hyphen_spaced(const ReadingState& st, size_t at) {
  if (st.tokens[at].kind != TokenKind::Word) return {};
  std::string text = uni::to_lower(st.tokens[at].text);
  if (text.find('-') == std::string::npos) return {};
  std::replace(text.begin(), text.end(), '-', ' ');
  return text;
}

// The words the question writes with the word at `at`, before it and after it, joined by a
// space or a hyphen; empty where none.
std::pair<std::string, std::string> written_beside(const ReadingState& st, size_t at) {
  auto word_at = [&](size_t k) -> std::string {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word ? uni::to_lower(st.tokens[k].text) : std::string();
  };
  auto neighbour = [&](int step) -> std::string {
    const size_t next = at + static_cast<size_t>(step);
    if (next >= st.size()) return {};
    if (st.tokens[next].raw == "-") return word_at(next + static_cast<size_t>(step));
    return word_at(next);
  };
  return {at > 0 ? neighbour(-1) : std::string(), neighbour(1)};
}

// "the reflection is second order" on a capability that takes no order and assumes the
// first: a value the model implies for a phrase ("second order" is n = 2) which no input of
// the capability takes. The phrase found, or nothing.
// The model's implied phrases, lowered, with the role each names; read once per question.
struct ImpliedPhrase {
  std::string phrase, role;
};
std::shared_ptr<const std::vector<ImpliedPhrase>> implied_phrases(const eng::ModelData& data) {
  thread_local QuestionMemo<const void*, std::shared_ptr<const std::vector<ImpliedPhrase>>, std::hash<const void*>,
                            std::equal_to<>, true>
      memo;
  return memo.get(&data, [&] {
    std::vector<ImpliedPhrase> out;
    const json::Value* implied = data.terms.is_object() ? data.terms.find("implied") : nullptr;
    if (implied && implied->is_array())
      for (const json::Value& entry : implied->items()) {
        const json::Value* phrase_v = entry.is_object() ? entry.find("phrase") : nullptr;
        const json::Value* role_v = entry.is_object() ? entry.find("role") : nullptr;
        if (!phrase_v || !phrase_v->is_string() || !role_v || !role_v->is_string()) continue;
        out.push_back({uni::to_lower(phrase_v->text()), role_v->text()});
      }
    return std::make_shared<const std::vector<ImpliedPhrase>>(std::move(out));
  });
}

std::optional<std::string> implied_not_taken(const ReadingState& st, size_t at, const std::string& word) {
  if (at == std::string::npos || at >= st.size()) return std::nullopt;
  const std::shared_ptr<const std::vector<ImpliedPhrase>> implied = implied_phrases(st.data);
  // Every word of every reading is asked about: most are in no phrase at all. A hyphenated
  // word is compared as its words apart, which the phrase holds rather than the word.
  if (st.tokens[at].text.find('-') == std::string::npos &&
      std::none_of(implied->begin(), implied->end(),
                   [&](const ImpliedPhrase& p) { return p.phrase.find(word) != std::string::npos; }))
    return std::nullopt;
  const auto [before, after] = written_beside(st, at);
  const std::string with_after = word + " " + after, with_before = before + " " + word, joined = hyphen_spaced(st, at);
  for (const ImpliedPhrase& entry : *implied) {
    const std::string& phrase = entry.phrase;
    if (phrase != with_after && phrase != with_before && phrase != joined) continue;
    const std::string& role = entry.role;
    const bool taken = std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), [&](const eng::InputSpec& in) {
      return uni::to_lower(in.meaning).find(role) != std::string::npos || in.symbol == role;
    });
    if (!taken) return phrase;
  }
  return std::nullopt;
}

bool in_assumed_phrase(const ReadingState& st, size_t at) {
  if (at == std::string::npos || at >= st.size()) return false;
  if (st.tokens[at].kind != TokenKind::Word) return false;
  const std::string word = uni::to_lower(st.tokens[at].text);
  const auto [before, after] = written_beside(st, at);
  const std::string joined = hyphen_spaced(st, at);
  for (const std::string& assumption : st.spec.assumptions) {
    const std::string text = uni::to_lower(assumption);
    if (!joined.empty() && text.find(joined) != std::string::npos) return true;
    if (!after.empty() && text.find(word + " " + after) != std::string::npos) return true;
    if (!before.empty() && text.find(before + " " + word) != std::string::npos) return true;
  }
  return false;
}

struct Query {
  const ReadingState& st;
  const std::string& word;
  size_t at;
};

// The first capability other than this one among `keys`, by its name.
std::optional<std::string> another(const ReadingState& st, const std::vector<std::string>& keys, std::string_view what) {
  for (const std::string& key : keys) {
    if (key == st.spec.key) continue;
    if (const eng::ProcedureSpec* other = procedure(st, key)) return std::string(what) + other->name;
    for (const eng::RelationSpec& r : st.data.relations)
      if (r.key == key) return std::string(what) + r.name;
  }
  return std::nullopt;
}

constexpr unsigned kAsked = 1u << static_cast<unsigned>(WordPlace::Asked);
constexpr unsigned kClause = 1u << static_cast<unsigned>(WordPlace::Clause);
constexpr unsigned kCapitals = 1u << static_cast<unsigned>(WordPlace::Capitals);
constexpr unsigned kEverywhere = kAsked | kClause | kCapitals;

// One row of the table: what kind of word it is, where in the question it is looked at,
// whether such a word is evidence of another meaning, and, for evidence, what it means.
// The first row that applies decides.
struct EvidenceRow {
  std::string_view kind;
  unsigned places;
  bool evidence;
  std::optional<std::string> (*applies)(const Query&);
};

std::optional<std::string> yes(std::string_view why = {}) { return std::string(why); }

constexpr EvidenceRow kEvidence[] = {
    // What the question is about, and how it asks, says nothing about what it means: a
    // material, an element, an alloy, a compound or a polymer, or what one is made into.
    {"what the question is about", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       const bool element = q.at != std::string::npos && is_element_symbol(q.st.tokens[q.at].raw);
       return is_subject_word(q.word) || element || q.st.choice_pieces.contains(q.word) ? yes() : std::nullopt;
     }},
    // "a spring steel"
    {"a word that names the kind of the material named after it", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       if (q.at == std::string::npos || q.at + 1 >= q.st.size()) return std::nullopt;
       const Token& next = q.st.tokens[q.at + 1];
       return next.kind == TokenKind::Word && names_material_kind(q.word, normalize_word(without_apostrophes(next.text)))
                  ? yes()
                  : std::nullopt;
     }},
    {"a structure name that fits the capability", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       return is_structure_name(q.word) && structure_fits(q.st, q.at, q.word) ? yes() : std::nullopt;
     }},
    // A quantity no capability gives, said whole, is evidence before its words are read one by
    // one: "state" of "the density of states" asks nothing.
    {"a quantity of the field that no capability gives", kAsked | kCapitals, true,
     [](const Query& q) -> std::optional<std::string> {
       const std::optional<std::string> phrase = absent_quantity(q.st, q.word);
       if (!phrase) return std::nullopt;
       // No procedure gives it, but a formula may relate it ("electrical conductivity" of
       // the Wiedemann-Franz law): the evidence then says which.
       const std::string written = as_the_question_writes(q.st, *phrase);
       if (const eng::RelationSpec* r = formula_relating(q.st.data, *phrase))
         return yes("the " + written + ", which no calculation gives; the formula " + r->name + " relates it");
       return yes("the " + written + ", which no capability gives");
     }},
    {"an asking word", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       const bool measure = q.at != std::string::npos && is_asking_measure(q.st.tokens, q.at);
       return is_asking_word(q.word) || measure ? yes() : std::nullopt;
     }},
    {"a word of the capability's own titles", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       return is_own_title_word(q.st, q.word) ? yes() : std::nullopt;
     }},
    {"a word of a phrase the capability's assumptions state (\"first order\")", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       return in_assumed_phrase(q.st, q.at) ? yes() : std::nullopt;
     }},
    {"a value the model implies for a phrase (\"second order\") that no input of this capability takes", kEverywhere, true,
     [](const Query& q) -> std::optional<std::string> {
       const std::optional<std::string> phrase = implied_not_taken(q.st, q.at, q.word);
       return phrase ? yes("the " + *phrase + ", which this capability does not take") : std::nullopt;
     }},
    {"a word of the field that names no quantity", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> { return names_no_quantity(q.word) ? yes() : std::nullopt; }},
    // "the α phase contains 25 wt% Sn"
    {"a name the question stated a composition for", kEverywhere, false,
     [](const Query& q) -> std::optional<std::string> {
       const auto it = q.st.phase_inputs.find(q.word);
       return it != q.st.phase_inputs.end() && !it->second.empty() ? yes() : std::nullopt;
     }},
    {"a verb after what is asked (\"how many degrees of freedom remain\", \"what fraction forms\")", kAsked, false,
     [](const Query& q) -> std::optional<std::string> { return closes_asked_phrase(q.word) ? yes() : std::nullopt; }},
    {"a share asked of a capability whose asked result is a share (\"what fraction\")", kAsked | kClause, false,
     [](const Query& q) -> std::optional<std::string> {
       return is_share_word(q.word) && asks_share(q.st, q.word) ? yes() : std::nullopt;
     }},
    // Evidence: what the word names is not this capability's.
    {"arithmetic on results", kAsked | kClause, true,
     [](const Query& q) -> std::optional<std::string> {
       if (!is_arithmetic_word(q.word)) return std::nullopt;
       const std::string_view next = q.at != std::string::npos && q.at + 1 < q.st.size() ? q.st.tokens[q.at + 1].text
                                                                                           : std::string_view();
       return names_a_thing(q.word, next) ? std::nullopt : yes("arithmetic on results");
     }},
    {"a structure name this capability is not made for", kEverywhere, true,
     [](const Query& q) -> std::optional<std::string> {
       if (!is_structure_name(q.word)) return std::nullopt;
       return yes(field_sentence("structure_not_made_for", {}, "a structure this capability is not made for"));
     }},
    {"a correction factor no capability applies", kClause, true,
     [](const Query& q) -> std::optional<std::string> {
       const std::optional<std::string> phrase = absent_factor(q.st, q.word);
       return phrase ? yes("the " + *phrase + ", which no capability applies") : std::nullopt;
     }},
    {"a quantity of another capability and none of this one", kAsked | kCapitals, true,
     [](const Query& q) -> std::optional<std::string> {
       auto it = q.st.index.quantity_names.heads.find(q.word);
       if (it == q.st.index.quantity_names.heads.end() || own_quantity_word(q.st, q.word)) return std::nullopt;
       return another(q.st, it->second, "a quantity of ");
     }},
    // In the asked phrase a qualifier is evidence too: "the density of vacancies".
    {"a word of another capability's results and none of this one's", kAsked, true,
     [](const Query& q) -> std::optional<std::string> {
       auto it = q.st.index.quantity_names.result_words.find(q.word);
       if (it == q.st.index.quantity_names.result_words.end() || own_quantity_word(q.st, q.word))
         return std::nullopt;
       return another(q.st, it->second, "a word of a result of ");
     }},
    // "in a hexagonal crystal" read as the cubic spacing.
    {"a word of the name of a close neighbour", kAsked | kClause, true,
     [](const Query& q) -> std::optional<std::string> {
       const eng::ProcedureSpec* other = neighbour_named(q.st, q.word);
       return other ? yes("a word of " + other->name) : std::nullopt;
     }},
};

}  // namespace

bool is_own_title_word(const ReadingState& st, const std::string& word) {
  return word_has_key(st.index.quantity_names.title_words, word, st.spec.key);
}

namespace {
thread_local const std::vector<std::string>* joined_keys = nullptr;

bool word_of_joined(const ReadingState& st, const std::string& word) {
  if (!joined_keys) return false;
  for (const std::string& key : *joined_keys) {
    if (word_has_key(st.index.quantity_names.own_words, word, key) ||
        word_has_key(st.index.quantity_names.title_words, word, key))
      return true;
    for (size_t d = 0; d < st.index.docs.size(); ++d)
      if (st.index.docs[d].key == key && doc_has_word(st.index.docs, d, word)) return true;
  }
  return false;
}
}  // namespace

JoinedCapabilitiesScope::JoinedCapabilitiesScope(std::vector<std::string> keys) {
  joined_keys = new std::vector<std::string>(std::move(keys));
}
JoinedCapabilitiesScope::~JoinedCapabilitiesScope() {
  delete joined_keys;
  joined_keys = nullptr;
}

std::optional<std::string> other_meaning(const ReadingState& st, const std::string& word, size_t at, WordPlace place) {
  if (word_of_joined(st, word)) return std::nullopt;
  const Query q{st, word, at};
  const unsigned bit = 1u << static_cast<unsigned>(place);
  for (const EvidenceRow& row : kEvidence) {
    if ((row.places & bit) == 0) continue;
    std::optional<std::string> why = row.applies(q);
    if (!why) continue;
    if (!row.evidence) return std::nullopt;
    return why;
  }
  // An unknown word is no evidence.
  return std::nullopt;
}

}  // namespace zy::ask
