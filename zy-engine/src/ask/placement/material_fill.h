// A material a question names ("copper", "α-iron", "MgO", "PMMA", "Cu Kα", "carbon in
// γ-iron") and the required inputs its built-in data gives, filled into a reading only
// where the question leaves them out. A stated value always wins; two materials that give
// one input different values fill nothing; a material of another kind than a capability
// is about ("the density of NaCl" for a metal's density) is a doubt of that reading.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/reading.h"
#include "ask/words/tokens.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

// The materials a question names and the temperatures it states (kelvin), read once per
// question; empty when the model has no material data or the question names none.
struct NamedMaterials {
  const eng::MaterialSource* source = nullptr;
  std::vector<eng::MaterialMention> mentions;
  // Element symbols the question leaves to another word they spell ("a Sc cell"): no
  // material, but a reading that takes that word says so.
  std::vector<std::pair<std::string, std::string>> aside;  // as written, the element's name
  // As the reader reads them from the question's number forms (stated_temperatures).
  std::vector<double> temperatures_k;
  std::vector<std::string> words;  // the words of the named materials, folded
  // Per mention, the coordination the question states for its ions' radii.
  std::vector<eng::StatedCoordination> coordination;
  // The inputs the question names as the ones to use ("from its density and atomic
  // weight": "rho", "A"), by the symbol the capabilities give them.
  std::vector<std::string> named_inputs;
};
// `s` with its ASCII capitals lowered, as materials' names and symbols are compared.
std::string folded_ascii(std::string_view s);

// Read before the question's values are placed; its temperatures are read once the number
// forms are (stated_temperatures, from the tokens every value is placed from), so that the
// data is chosen for the very temperature the reading holds.
NamedMaterials read_named_materials(const eng::Model& model, std::string_view question);

// "the atomic radius of Sc": an element written by a symbol that also spells another word,
// where the question asks about it as a material, is read as the element's name in every
// reading (and the search), never as the other word ("SC", the inch).
void read_symbols_as_materials(const NamedMaterials& named, std::vector<Token>& tokens);

// The temperatures a question states, in kelvin, as the reader reads its numbers: "1000 °C",
// "1.3e3 K", "1.3 × 10^3 K", "1,300 K", "1100 ± 5 °C", "300 kelvin", "77 °F", each element of
// "[500, 600] °C", "room temperature"; not a change ("heated by 80 °C", "ΔT = 100 K"); NaN
// for one written in a form the reader leaves unread ("(273 + 25) °C").
// A temperature inside one of `mentions` ("X treated at 260 °C", as the data names it) is the named
// material's condition, and no temperature stated.
std::vector<double> stated_temperatures(const std::vector<Token>& forms, std::string_view question,
                                        std::span<const eng::MaterialMention> mentions = {});
// The same, the number forms read from `text` here.
std::vector<double> stated_temperatures(std::string_view text);

// The coordination `text` states for each mention's ions: at an ion ("the eight-coordinated
// radius of Cs+", "Cs+ (CN = 8)"), for a role ("the cation is octahedral", "each ion has
// eight neighbours"), or unclear (-1) where it names none of them.
std::vector<eng::StatedCoordination> stated_coordination(std::string_view text,
                                                         std::span<const eng::MaterialMention> mentions);

// The quantities a text names as the ones to use: "from its density and atomic weight",
// "using the atomic radius", "given its lattice parameter".
std::vector<std::string> named_quantities(std::string_view text);

// Fills the reading's missing inputs from the named materials and keeps, beside it, each
// filled value with its material and source; doubts a reading whose capability is about
// another kind of material than the one named. With the capability's spec, an input it takes
// as one of two ("sigma, or give rho") is filled where the question gives neither.
void fill_from_materials(const NamedMaterials& named, CandidateReading& reading,
                         const eng::ProcedureSpec* spec = nullptr);

// Fills a formula's reading as the procedure whose own equation the formula is would be
// filled ("how much must a 3 m copper pipe be heated to grow by 5 mm" takes copper's
// expansion coefficient as the expansion's procedure does); only the quantities the
// reading still needs, never the asked one.
void fill_formula_from_materials(const NamedMaterials& named, CandidateReading& reading, const eng::ModelData& data);

// The reply for a reading lists each filled value: in "from_data", in its message, and in
// the answer beside the calculation ("R = 1.27633 Å from built-in data for copper (...)").
void note_filled_values(const std::vector<CandidateReading>& readings, json::Value& reply);

// What a kind of material is called where a reading doubts it: "a ceramic".
std::string material_kind_phrase(std::string_view kind);

}  // namespace zy::ask
