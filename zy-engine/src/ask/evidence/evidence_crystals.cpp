// The crystal structures and systems a question names, read against the capability: whether
// the structure or the cell named is one the capability is made for, or a close neighbour's.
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
#include "ask/evidence/evidence_parts.h"

namespace zy::ask {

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

namespace {

// The crystal systems ("systems_by_name"), a word of one, normalised.
bool is_crystal_system(std::string_view word) { return evidence_words().systems.contains(word); }

// Whether the words a capability is made for name the cell of every system ("general_systems").
bool made_for_every_system(const WordSet& made) {
  const LexiconSet& general = evidence_words().general;
  return std::any_of(general.begin(), general.end(), [&](const std::string& s) { return made.contains(s); });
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

}  // namespace

// The structures a crystal is named by, normalised: the cubic ones, the close-packed
// hexagonal one and the others the model names ("other_structure_abbreviations").
bool is_structure_name(std::string_view word) {
  return is_cubic_structure(word) || field_lexicon().hexagonal_structures.contains(word) ||
         evidence_words().other_structures.contains(word);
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
  // A structure in brackets after the material, said of it ("X is ..."), or in a clause after
  // it ("X, which has a ... structure"): the structure of the material just named.
  auto links = [](const Token& t) {
    return t.raw == "(" || t.raw == "," || t.text == "is" || t.text == "which" || t.text == "that" || t.text == "has" ||
           t.text == "a" || t.text == "an";
  };
  bool after_material = false;
  for (size_t k = at, steps = 0; at != std::string::npos && k > 0 && steps < 5 && !after_material; ++steps) {
    --k;
    if (k + 1 < at && material_at(k)) after_material = true;
    else if (!links(st.tokens[k])) break;
  }
  return !(cubic && geometry && !before_material && !after_material);
}

namespace {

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
  const std::string parts[] = {word};
  return field_sentence("system_not_made_for", parts, "{}: this capability is not made for it");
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
                    [&](const eng::InputSpec& in) { return !in.required || takes(in.symbol); })) {
      const std::string parts[] = {system, other.name};
      return field_sentence("system_another_is_made_for", parts, "{}: {} is made for it");
    }
  }
  return std::nullopt;
}

}  // namespace zy::ask
