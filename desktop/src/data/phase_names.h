// The phases a question named, written where a capability numbers its phases: "mass
// fraction of phase 1" is "mass fraction of the liquid" and W₁ is W_L when the question put
// the liquid's composition into phase 1's input. Only a page's texts change; the capability
// and its request keep their numbers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace qd {

struct CapabilityForm;

struct PhaseName {
  char number = 0;      // '1' or '2', as the capability's meanings write it
  std::string words;    // "the liquid", "the α phase"
  std::string letter;   // "L", "α"
};

// The phases named for the form's numbered phases: each input whose meaning says "phase N"
// and whose phase the question named (form.phases, "C1" → "liquid").
std::vector<PhaseName> named_phases(const CapabilityForm& form);

// A text with "phase N" (and "Phase N") written as the phase's words.
std::string with_phase_words(std::string_view text, const std::vector<PhaseName>& phases);
// A symbol or prose with each one-letter symbol numbered by a phase ("W_1", "C₁") written
// with the phase's letter as its subscript ("W_L", "C_α"), and "phase N" as words.
std::string with_phase_names(std::string_view text, const std::vector<PhaseName>& phases);
// A formula's text ("W1 = (C2 - C0)/(C2 - C1)") with its flat numbered symbols so too
// ("W_L = (C_α - C0)/(C_α - C_L)").
std::string formula_with_phase_names(std::string_view text, const std::vector<PhaseName>& phases);
// A typeset formula's tree with each one-letter symbol numbered by a phase (W with the
// subscript 1) given the phase's letter as its subscript, as the answer's equation writes it.
zy::json::Value math_with_phase_names(const zy::json::Value& tree, const std::vector<PhaseName>& phases);
// A figure's SVG with the same done inside its text elements; subscripts as SVG sets them.
std::string svg_with_phase_names(std::string_view svg, const std::vector<PhaseName>& phases);

}  // namespace qd
