// What counts as evidence that a question means something other than a capability: the
// one table the reading checks consult before they doubt a word. A word the capability
// does not know is no evidence by itself; it is evidence when it names a quantity of
// another capability and none of this one, a quantity of the field that no capability
// gives, arithmetic on results, or a close neighbour. Stated conditions that contradict
// the capability's assumptions are read here too.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ask/search/search_index.h"
#include "pack/model_data.h"

namespace zy::ask {

struct ReadingState;

// The names of the model's quantities, each with the keys of the capabilities that have it:
// as `heads`, the head noun of every input's and result's meaning and textbook phrase and
// every result's symbols, lower-cased; as `result_words`, the words of a result's meaning
// and phrases but the qualifiers before its head noun; as `title_words`, the words of each
// capability's titles (is_own_title_word).
// Built once with the search index.
QuantityNames quantity_names(const eng::ModelData& model, std::span<const DocumentedQuestion> documented);

// What a crystal system named in the question ("monoclinic") means where the capability,
// made for another system, cannot take its cell; nothing for a system it takes.
std::optional<std::string> crystal_system_against(const eng::ProcedureSpec& spec, const std::string& word);

// What a crystal system named in the question ("orthorhombic") means where the capability
// is made for the general cell and a close neighbour, taking nothing the general one does
// not, is made for that system: the question names the neighbour's cell.
std::optional<std::string> crystal_system_of_neighbour(const ReadingState& st, const std::string& word);

// Where a doubted word stands: in the asked phrase, elsewhere in the asking clause (where
// it states inputs, so only arithmetic, a structure or a neighbour's name counts), or
// anywhere as an abbreviation in capitals.
enum class WordPlace { Asked, Clause, Capitals };

// Why the word (normalised; `at` its token, or npos) means something this capability does
// not: "a quantity of Critical crack length", "the hardness, which no capability gives".
// Nothing when the word is no evidence: a material, a structure that fits, an asking word,
// a word of the field that names no quantity, a word of the capability's own titles, or any
// unknown word.
std::optional<std::string> other_meaning(const ReadingState& st, const std::string& word, size_t at, WordPlace place);

// While one is alive on a thread, the capabilities it names are read as one with the one
// being read (the calls of a plan in steps): a word of their documents or of their inputs'
// and results' names is no evidence of another meaning. Scopes do not nest.
class JoinedCapabilitiesScope {
 public:
  explicit JoinedCapabilitiesScope(std::vector<std::string> keys);
  ~JoinedCapabilitiesScope();
  JoinedCapabilitiesScope(const JoinedCapabilitiesScope&) = delete;
  JoinedCapabilitiesScope& operator=(const JoinedCapabilitiesScope&) = delete;
};

// Why a question that names no result of the capability ("what do you get?", "→ ?",
// "compute it for W") means something other than its main result: a word it asks with
// that other_meaning counts as evidence, or a request to convert a value into a unit
// ("convert the stress to ksi"), which no capability is. Nothing where no word says so: an
// unknown word, a material or an asking word leaves the main result asked. `asking` is the
// question as the asked phrase is read from it, token for token with the question.
std::optional<std::string> unnamed_result_evidence(const ReadingState& st, std::span<const Token> asking);

// A correction factor of the quantities the model's beyond records say no capability gives,
// that the question names word for word and that holds the word: "including the
// Lorentz-polarization factor" asks for a result that holds it, which no capability computes.
std::optional<std::string> absent_factor(const ReadingState& st, const std::string& word);

// Whether the word is one of the capability's title words: its name, its key and the titles
// of its documented questions ("Diffusion arrhenius fit").
bool is_own_title_word(const ReadingState& st, const std::string& word);
// Whether the reading's asked result is a share of a whole ("packing fraction", "volume change
// in percent"): "what fraction of ..." then asks for it, and what it is of names no result.
// `word` is the share word asked ("fraction", "percentage"); empty for any.
bool asks_share(const ReadingState& st, std::string_view word = {});
// Whether `word` (normalised) before `next` (normalised) names the kind of the material
// `next` names ("a spring steel", "a tool steel"), not a quantity.
bool names_material_kind(std::string_view word, std::string_view next);

// "free to expand" against a fully constrained body: the question states a condition
// opposite to one the capability assumes. The doubt says which, and what follows from it.
void check_contradicted_assumptions(ReadingState& st);

// "100 MPa at 5 vol% porosity": a value the question states of a quantity of the field that
// no capability gives or takes (the evidence of the model's beyond records), read into one of
// this capability's inputs, was read as something it is not. The doubt names the quantity.
void check_values_of_absent_quantities(ReadingState& st);

// "min Schmid factor" against the largest Schmid factor: the asked phrase wants the opposite
// extreme of the one the asked result is.
void check_opposite_extreme(ReadingState& st);

// Values stated of one set of indices and a result asked of another, by a capability that
// takes none: the result would be the stated set's.
void check_planes_apart(ReadingState& st);

// Capitals and digits only, at least two characters ("HV", "LMP", "316"); `need_letter`
// also asks for a letter.
bool all_caps(std::string_view raw, bool need_letter);

}  // namespace zy::ask
