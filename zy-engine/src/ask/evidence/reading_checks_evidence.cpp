#include "ask/evidence/reading_checks_evidence.h"

#include <algorithm>
#include <iterator>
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

namespace zy::ask {

// The question's word pieces in lower case, as phrases of the model are written.
std::vector<std::string> lowered_question_pieces(const ReadingState& st) {
  std::vector<std::string> out;
  for (const std::string& w : question_word_pieces(st.tokens)) out.push_back(uni::to_lower(w));
  return out;
}

namespace {

// Words of English that name no quantity of their own: what a quantity is of or where it is
// measured ("the diffraction pattern", "the slip system"). The field's own ("the lattice", "an
// atomic plane") are the model's ("words_naming_no_quantity").
constexpr std::string_view kPlainWords[] = {"pattern", "structure", "direction", "family",  "line",     "system",
                                            "model",   "law",       "equation",  "formula", "relation", "matter",
                                            "region",  "surface",   "network",   "unit"};

// The field's words this table reads, looked up once for each lexicon registered: the table
// asks them of every word of every reading.
struct EvidenceWords {
  LexiconSet no_quantity, forming, other_structures, systems, general, structure_types, kind_nouns;
  std::vector<std::string> systems_in_order, special_cases, topics;
};

const EvidenceWords& evidence_words() {
  return built_from_lexicon<EvidenceWords>([](const FieldLexicon&) {
    auto w = std::make_unique<EvidenceWords>();
    auto set_of = [](std::string_view kind) {
      const std::span<const std::string> list = field_word_list(kind);
      return LexiconSet(list.begin(), list.end());
    };
    auto list_of = [](std::string_view kind) {
      const std::span<const std::string> list = field_word_list(kind);
      return std::vector<std::string>(list.begin(), list.end());
    };
    w->no_quantity = set_of("words_naming_no_quantity");
    w->forming = set_of("verbs_of_forming");
    w->other_structures = set_of("other_structure_abbreviations");
    w->systems = set_of("systems_by_name");
    w->general = set_of("general_systems");
    w->structure_types = set_of("structure_type_names");
    w->kind_nouns = set_of("nouns_a_kind_is_said_of");
    w->systems_in_order = list_of("systems_by_name");
    w->special_cases = list_of("systems_by_special_case");
    w->topics = list_of("geometry_topics");
    return std::unique_ptr<const EvidenceWords>(std::move(w));
  });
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

// The structures a crystal is named by, normalised: the cubic ones, the close-packed
// hexagonal one and the others the model names ("other_structure_abbreviations").
bool is_structure_name(std::string_view word) {
  return is_cubic_structure(word) || field_lexicon().hexagonal_structures.contains(word) ||
         evidence_words().other_structures.contains(word);
}

// The crystal systems ("systems_by_name"), a word of one, normalised.
bool is_crystal_system(std::string_view word) { return evidence_words().systems.contains(word); }

// Whether the words a capability is made for name the cell of every system ("general_systems").
bool made_for_every_system(const WordSet& made) {
  const LexiconSet& general = evidence_words().general;
  return std::any_of(general.begin(), general.end(), [&](const std::string& s) { return made.contains(s); });
}

void add_key(KeysByWord& words, const std::string& word, const std::string& key) {
  std::vector<std::string>& keys = words[word];
  if (keys.empty() || keys.back() != key) keys.push_back(key);
}

void add_head(KeysByWord& heads, std::string_view text, const std::string& key) {
  const std::vector<Token> tokens = tokenize(text);
  const std::vector<std::string> head = read_noun_phrase(tokens, 0, tokens.size()).head;
  if (!head.empty()) add_key(heads, normalize_word(without_apostrophes(head.back())), key);
}

// The words of a result's phrase that name it: all but the qualifiers before its head
// noun. "effective" in "effective density of states" says what kind of density is meant;
// on its own ("effective reinforcement") it names no result.
void add_result_words(KeysByWord& words, std::string_view text, const std::string& key) {
  const std::vector<Token> tokens = tokenize(text);
  const NounPhrase phrase = read_noun_phrase(tokens, 0, tokens.size());
  std::vector<std::string> qualifiers;
  for (size_t i = 0; i + 1 < phrase.head.size(); ++i)
    for (const std::string& w : content_words(without_apostrophes(phrase.head[i]))) qualifiers.push_back(w);
  // So do those before the noun the result is of: "equilibrium" in "fraction of the
  // equilibrium strain" says which strain; it names no result ("equilibrium carrier
  // concentrations").
  for (size_t i = 0; i + 1 < phrase.of_words.size(); ++i)
    for (const std::string& w : content_words(without_apostrophes(phrase.of_words[i]))) qualifiers.push_back(w);
  for (const std::string& w : content_words(text))
    if (std::find(qualifiers.begin(), qualifiers.end(), w) == qualifiers.end()) add_key(words, w, key);
}

// A capability of a cell's geometry: of its topic, and taking the cell's edges or the indices
// of a plane or direction. Bragg's law alone (a spacing, a wavelength, an angle) holds for
// planes of any structure, and a structure named beside it says what the sample is.
bool crystal_geometry(const eng::ProcedureSpec& spec) {
  const std::string topic = uni::to_lower(spec.topic);
  const std::vector<std::string>& topics = evidence_words().topics;
  const bool topical = std::any_of(topics.begin(), topics.end(),
                                   [&](const std::string& t) { return topic.find(t) != std::string::npos; });
  if (!topical) return false;
  return std::any_of(spec.inputs.begin(), spec.inputs.end(), [](const eng::InputSpec& in) {
    return in.symbol == "a" || in.symbol == "h" || in.symbol == "u" || in.symbol == "h1" || in.symbol == "u1" ||
           in.symbol == "U" || in.type == "choice";
  });
}

WordSet made_for(const eng::ProcedureSpec& spec) {
  WordSet words;
  for (const std::string& w : package_phrase_words(spec.name)) words.insert(w);
  for (const std::string& w : package_phrase_words(spec.topic)) words.insert(w);
  for (const std::string& a : spec.assumptions)
    for (const std::string& w : package_phrase_words(a)) words.insert(w);
  return words;
}

// The structures a capability takes as a choice, normalised; empty for one that takes none.
std::vector<std::string> structure_choices(const eng::ProcedureSpec& spec) {
  std::vector<std::string> out;
  for (const eng::InputSpec& in : spec.inputs)
    if (in.type == "choice")
      for (const std::string& choice : in.choices)
        if (const std::string c = uni::to_lower(choice); is_structure_name(c)) out.push_back(c);
  return out;
}

// A structure named in the question tells against a capability only where the capability
// is about structures and the named one is outside them: outside the choices of one that
// takes the structure, outside the lattice one is made for ("HCP" on a cubic spacing), or
// any structure on a crystal-geometry capability for a general cell, which a neighbour made
// for that lattice answers. Anywhere else it says what the material is ("an FCC aluminium
// crystal" on the resolved shear stress, "carbon in FCC iron" on diffusion) and is no
// evidence. In crystal geometry a cubic structure that describes no material ("the (110)
// planes for BCC") may itself be what the question is about, which a cubic capability
// that does not take it cannot answer.
bool structure_fits(const ReadingState& st, size_t at, const std::string& structure) {
  const std::vector<std::string> choices = structure_choices(st.spec);
  if (!choices.empty()) return std::find(choices.begin(), choices.end(), structure) != choices.end();
  const WordSet made = made_for(st.spec);
  const FieldLexicon& lexicon = field_lexicon();
  const bool cubic = is_cubic_structure(structure);
  const bool cubic_made = made.contains(lexicon.cubic_noun);
  const bool hexagonal_made = made.contains(lexicon.hexagonal_system);
  const bool geometry = crystal_geometry(st.spec);
  if (!cubic_made && !hexagonal_made && !made.contains(structure)) return !geometry;
  if (!made.contains(structure) &&
      !(cubic ? cubic_made : lexicon.hexagonal_structures.contains(structure) && hexagonal_made))
    return false;
  // "FCC copper", and typed tersely "fcc Cu".
  auto material_at = [&](size_t k) {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word &&
           (is_subject_word(normalize_word(st.tokens[k].text)) || is_element_symbol(st.tokens[k].raw));
  };
  const bool before_material = at != std::string::npos && material_at(at + 1);
  // "Tungsten (BCC, a = 0.3165 nm)", "iron is BCC", "aluminium, which is FCC", "copper has
  // an FCC structure": the structure of the material just named.
  auto links = [](const Token& t) {
    return t.raw == "(" || t.raw == "," || t.text == "is" || t.text == "which" || t.text == "that" || t.text == "has" ||
           t.text == "a" || t.text == "an";
  };
  bool after_material = false;
  for (size_t k = at, steps = 0; at != std::string::npos && k > 0 && steps < 4 && !after_material; ++steps) {
    --k;
    if (k + 1 < at && material_at(k)) after_material = true;
    else if (!links(st.tokens[k])) break;
  }
  return !(cubic && geometry && !before_material && !after_material);
}

// A crystal system named in the question tells against a crystal-geometry capability made
// for another system, unless the named one is a special case of it (a cubic cell is
// tetragonal and orthorhombic with equal edges: "systems_by_special_case" lists each before
// the ones it holds; the general cell is every system). A monoclinic cell has an oblique
// angle that an orthorhombic spacing would silently drop.
bool holds_as_special_case(std::string_view made, std::string_view system) {
  const std::vector<std::string>& chain = evidence_words().special_cases;
  const auto m = std::find(chain.begin(), chain.end(), made);
  return m != chain.end() && std::find(m + 1, chain.end(), system) != chain.end();
}

bool system_fits(const eng::ProcedureSpec& spec, const std::string& system) {
  if (!crystal_geometry(spec)) return true;
  const WordSet made = made_for(spec);
  if (made_for_every_system(made) || made.contains(system)) return true;
  bool made_for_one = false;
  for (const std::string& m : evidence_words().systems_in_order) {
    if (!made.contains(m)) continue;
    made_for_one = true;
    if (holds_as_special_case(m, system)) return true;
  }
  return !made_for_one;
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

// The phrases of the quantities the model's records say no calculation gives, which the
// reading checks take as evidence (ask/evidence/beyond_records).
const std::vector<std::string>& absent_phrases(const ReadingState& st) {
  static const std::vector<std::string> none;
  return st.index.beyond ? st.index.beyond->evidence : none;
}

namespace {

// The first formula with a quantity the phrase names: a label of that phrase gives its kind
// and role, or a symbol's description holds every word of it.
const eng::RelationSpec* find_formula_relating(const eng::ModelData& data, const std::string& phrase) {
  const auto label = data.labels.find(phrase);
  const std::vector<std::string> words = content_words(phrase);
  auto relates = [&](const eng::RelationSymbol& s) {
    if (label != data.labels.end() && s.kind == label->second.kind &&
        (label->second.role == "plain" || s.role == label->second.role))
      return true;
    const std::vector<std::string>& desc = package_phrase_words(s.desc);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
      return std::find(desc.begin(), desc.end(), w) != desc.end();
    });
  };
  // Of the formulas that relate it, one written for it before one that only takes it (the
  // Brinell number before a strength from it), then the one with the fewest quantities: a
  // conductivity asked of silver is related by sigma = 1/rho, not by a doped semiconductor's.
  const eng::RelationSpec* best = nullptr;
  bool best_for = false;
  for (const eng::RelationSpec& r : data.relations) {
    const auto lhs = std::find_if(r.symbols.begin(), r.symbols.end(), [&](const eng::RelationSymbol& s) { return s.name == r.lhs; });
    const bool written_for = lhs != r.symbols.end() && relates(*lhs);
    if (best && (best_for > written_for || (best_for == written_for && r.symbols.size() >= best->symbols.size()))) continue;
    if (written_for || std::any_of(r.symbols.begin(), r.symbols.end(), relates)) {
      best = &r;
      best_for = written_for;
    }
  }
  return best;
}

// The same phrase is asked of every capability read for a question: the formulas are
// walked once per question, as the model's relations stay while it is read.
const eng::RelationSpec* formula_relating(const eng::ModelData& data, const std::string& phrase) {
  thread_local QuestionMemo<AddressAndText, const eng::RelationSpec*, AddressAndTextHash, std::equal_to<AddressAndText>, true> memo;
  return memo.get({&data.relations, phrase}, [&] { return find_formula_relating(data, phrase); });
}

// A phrase of the model's quantities that no calculation gives that the question says whole
// and that holds the word: "hardness", "radius of gyration".
std::optional<std::string> absent_quantity(const ReadingState& st, const std::string& word) {
  for (const std::string& entry : absent_phrases(st)) {
    if (entry.find(word) == std::string::npos) continue;
    const std::vector<std::string>& words = package_phrase_words(entry);
    if (std::find(words.begin(), words.end(), word) == words.end()) continue;
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return st.question_words.contains(w); }))
      return entry;
  }
  return std::nullopt;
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
std::optional<std::string> implied_not_taken(const ReadingState& st, size_t at, const std::string& word) {
  if (at == std::string::npos || at >= st.size()) return std::nullopt;
  const json::Value* implied = st.data.terms.is_object() ? st.data.terms.find("implied") : nullptr;
  if (!implied || !implied->is_array()) return std::nullopt;
  const auto [before, after] = written_beside(st, at);
  for (const json::Value& entry : implied->items()) {
    const json::Value* phrase_v = entry.is_object() ? entry.find("phrase") : nullptr;
    const json::Value* role_v = entry.is_object() ? entry.find("role") : nullptr;
    if (!phrase_v || !phrase_v->is_string() || !role_v || !role_v->is_string()) continue;
    const std::string phrase = uni::to_lower(phrase_v->text());
    if (phrase != word + " " + after && phrase != before + " " + word && phrase != hyphen_spaced(st, at)) continue;
    const std::string& role = role_v->text();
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
    {"a crystal structure that fits the capability", kEverywhere, false,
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
       if (const eng::RelationSpec* r = formula_relating(q.st.data, *phrase))
         return yes("the " + *phrase + ", which no calculation gives; the formula " + r->name + " relates it");
       return yes("the " + *phrase + ", which no capability gives");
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
    {"a crystal structure this capability is not made for", kEverywhere, true,
     [](const Query& q) -> std::optional<std::string> {
       return is_structure_name(q.word) ? yes("a crystal structure this capability is not made for")
                                        : std::nullopt;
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

std::optional<std::string> absent_factor(const ReadingState& st, const std::string& word) {
  // Most words name no factor: the question's words are lowered only for one that may.
  std::optional<std::vector<std::string>> question;
  for (const std::string& entry : absent_phrases(st)) {
    if (entry.find(word) == std::string::npos) continue;
    const std::vector<std::string>& words = model_phrase_words(entry);
    if (words.size() < 2 || words.back() != "factor" || std::find(words.begin(), words.end(), word) == words.end())
      continue;
    if (!question) question = lowered_question_pieces(st);
    if (std::search(question->begin(), question->end(), words.begin(), words.end()) != question->end())
      return entry;
  }
  return std::nullopt;
}

ProcedureWords procedure_words(const eng::ProcedureSpec& spec) {
  ProcedureWords out;
  out.spec = &spec;
  auto read = [](const std::vector<std::string>& phrases, const std::string& meaning) {
    QuantityWords q;
    for (const std::string& text : phrases)
      for (std::string& w : content_words(text)) q.words.push_back(std::move(w));
    for (std::string& w : content_words(meaning)) q.words.push_back(std::move(w));
    q.set.insert(q.words.begin(), q.words.end());
    return q;
  };
  for (const eng::InputSpec& in : spec.inputs) {
    out.inputs.push_back(read(in.words, in.meaning));
    out.stating.insert(normalize_word(uni::to_lower(in.symbol)));
    out.stating.insert(out.inputs.back().words.begin(), out.inputs.back().words.end());
  }
  for (const eng::OutputSpec& o : spec.outputs) out.outputs.push_back(read(o.words, o.meaning));
  return out;
}

QuantityNames quantity_names(const eng::ModelData& model, std::span<const DocumentedQuestion> documented) {
  QuantityNames names;
  // Title words are looked up for every doubted word of every reading: gathered here once.
  auto add_title = [&names](const std::string& word, const std::string& key) {
    std::vector<std::string>& keys = names.title_words[word];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) {
      for (const std::string& w : meaning_words(in)) add_key(names.own_words, w, p.key);
      add_key(names.own_symbols, normalize_word(uni::to_lower(in.symbol)), p.key);
    }
    for (const eng::OutputSpec& o : p.outputs) {
      for (const std::string& w : meaning_words(o)) add_key(names.own_words, w, p.key);
      add_key(names.own_symbols, normalize_word(uni::to_lower(o.symbol)), p.key);
      for (const std::string& symbol : o.symbols) add_key(names.own_symbols, normalize_word(uni::to_lower(symbol)), p.key);
    }
    for (const std::string& w : content_words(p.name)) add_title(w, p.key);
    // A distinctive word that the name writes as it is, in any case ("hexagonal" of
    // "Interplanar spacing, hexagonal"): a word of a close neighbour's name.
    for (const std::string& w : distinctive_words(p.name)) {
      const auto found = std::search(p.name.begin(), p.name.end(), w.begin(), w.end(),
                                     [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
      if (found != p.name.end()) add_key(names.name_words, w, p.key);
    }
    std::string key = p.key;
    std::replace(key.begin(), key.end(), '_', ' ');
    for (const std::string& w : content_words(key)) add_title(w, p.key);
  }
  for (const DocumentedQuestion& dq : documented)
    for (const Token& t : dq.pattern) {
      if (t.kind == TokenKind::Mark && t.raw == ":") break;
      if (t.kind != TokenKind::Word) continue;
      for (const std::string& piece : normalized_pieces(without_apostrophes(t.text))) add_title(piece, dq.key);
      add_title(normalize_word(without_apostrophes(t.text)), dq.key);
    }
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) {
      add_head(names.heads, in.meaning, p.key);
      for (const std::string& phrase : in.words) add_head(names.heads, phrase, p.key);
    }
    for (const eng::OutputSpec& o : p.outputs) {
      add_head(names.heads, o.meaning, p.key);
      for (const std::string& phrase : o.words) add_head(names.heads, phrase, p.key);
      for (const std::string& symbol : o.symbols) add_key(names.heads, normalize_word(uni::to_lower(symbol)), p.key);
      add_result_words(names.result_words, o.meaning, p.key);
      for (const std::string& phrase : o.words) add_result_words(names.result_words, phrase, p.key);
    }
  }
  for (const eng::RelationSpec& r : model.relations)
    for (const eng::RelationSymbol& symbol : r.symbols) {
      add_head(names.heads, symbol.desc, r.key);
      add_result_words(names.result_words, symbol.desc, r.key);
    }
  // "d-spacing" is said as "d-spacing" and as "d spacing" alike.
  auto add_phrases = [&names](const std::string& symbol, const std::string& kind, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      QuantityPhrase phrase{symbol, kind, {}};
      for (const std::string& w : content_words(text))
        for (size_t start = 0; start <= w.size();) {
          const size_t dash = std::min(w.find('-', start), w.size());
          if (dash > start) phrase.words.push_back(normalize_word(std::string_view(w).substr(start, dash - start)));
          start = dash + 1;
        }
      if (phrase.words.size() < 2) continue;
      names.phrases_by_first_word[phrase.words.front()].push_back(static_cast<uint32_t>(names.phrases.size()));
      names.phrases.push_back(std::move(phrase));
    }
  };
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) add_phrases(in.symbol, in.kind, in.words);
    for (const eng::OutputSpec& o : p.outputs) add_phrases(o.symbol, o.kind, o.words);
  }
  for (const eng::ProcedureSpec& p : model.procedures) names.procedure_words.emplace(p.key, procedure_words(p));
  // A stop word or a generic noun names nothing.
  for (KeysByWord* words : {&names.heads, &names.result_words})
    std::erase_if(*words, [](const auto& entry) {
      return entry.first.empty() || is_stop_word(entry.first) || is_data_noun(entry.first);
    });
  return names;
}

bool names_material_kind(std::string_view word, std::string_view next) {
  // A structure, a crystal system or a structure type before the material ("HCP zinc", "a
  // tetragonal crystal", "a wurtzite crystal") says which crystal it is, and a word before a
  // noun of a crystal ("nouns_a_kind_is_said_of", beside a structure, a solid or a material) what kind
  // of crystal: both may tell one capability from another.
  static constexpr std::string_view kNouns[] = {"structure", "solid", "material"};
  if (is_structure_name(word) || is_crystal_system(word) || evidence_words().structure_types.contains(word) ||
      listed(kNouns, next) || evidence_words().kind_nouns.contains(next))
    return false;
  return is_subject_word(next);
}

std::optional<std::string> crystal_system_against(const eng::ProcedureSpec& spec, const std::string& word) {
  if (!is_crystal_system(word) || system_fits(spec, word)) return std::nullopt;
  return "a " + word + " cell, which this capability is not made for";
}

std::optional<std::string> crystal_system_of_neighbour(const ReadingState& st, const std::string& word) {
  const FieldLexicon& lexicon = field_lexicon();
  const bool close_packed = lexicon.hexagonal_structures.contains(word);
  if (!close_packed && !is_crystal_system(word)) return std::nullopt;
  const std::string system = close_packed ? lexicon.hexagonal_system : word;
  // A general cell, or a lower system that holds this one as a special case (a tetragonal
  // cell is an orthorhombic one with a = b): the neighbour made for the system named is
  // the one asked.
  if (!crystal_geometry(st.spec)) return std::nullopt;
  const WordSet own = made_for(st.spec);
  const std::vector<std::string>& systems = evidence_words().systems_in_order;
  const bool made_for_system =
      std::any_of(systems.begin(), systems.end(), [&](const std::string& m) { return own.contains(m); });
  const bool holds_as_special = made_for_system && !own.contains(system) && system_fits(st.spec, system);
  if (!made_for_every_system(own) && !holds_as_special) return std::nullopt;
  auto takes = [&](const std::string& symbol) {
    return std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(),
                       [&](const eng::InputSpec& in) { return in.symbol == symbol; });
  };
  for (const eng::ProcedureSpec& other : st.data.procedures) {
    if (other.key == st.spec.key || !close_neighbours(st.spec, other)) continue;
    const WordSet made = made_for(other);
    if (!made.contains(system) || made_for_every_system(made)) continue;
    if (std::all_of(other.inputs.begin(), other.inputs.end(),
                    [&](const eng::InputSpec& in) { return !in.required || takes(in.symbol); }))
      return "a " + system + " cell, which " + other.name + " is made for";
  }
  return std::nullopt;
}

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
