// Every text a capability's or formula's page shows for an answer, gathered as the window
// draws it, and checked against the display rule (data/shown_text): no program's name for
// a symbol or a Greek letter, no unit as the unit reader spells it ("*", "^", "deg", "um"),
// no number with an exponent. The self-test and the desktop tests share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compute/figure_item.h"
#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"

namespace qd {

struct ShownPageText {
  std::string where;  // "input d0", "assumption", "copy of sigma"
  std::string text;   // as drawn: a typeset formula as the texts of its pieces
  enum class Kind { Prose, Unit, Copy } kind = Kind::Prose;
};

// The page's texts for `form` answered as `result`, with its figures: the input labels and
// unit boxes, the formula, description and conditions of `cap`, the answer rows with what
// Copy puts on the clipboard, the name, equation, assumptions, message and explanation, and
// the figures' titles, captions and every text their pictures draw.
std::vector<ShownPageText> shown_page_texts(const CapabilityForm& form, const ComputeResult& result,
                                            const std::vector<FigureItem>& figures, const CapData* cap);

// The texts of a formula tree as drawn, its pieces apart by spaces.
std::string drawn_formula_text(const MathNode& tree);
// The texts of a formula written as text as the typesetter draws it.
std::string drawn_formula_text(std::string_view text);

struct DisplayCounts {
  std::size_t texts = 0;
  std::size_t program_names = 0;   // "alpha", "lam", "theta_deg", "asin" as a word
  std::size_t unit_spellings = 0;  // "*", "^", "deg", "um", "degC", "1/m" in a unit
  std::size_t e_notation = 0;      // "2.087e-10"
  // A value of a figure or the explanation in a unit the page writes no value of its kind in
  // ("θ = 0.3784 rad" beside θ in °, "2.087 × 10⁻¹⁰ m" beside spacings in nm).
  std::size_t other_units = 0;
  std::vector<std::string> faults;  // "key, where: what in «text»"
};

// Counts the texts of the page of `key` and what each breaks of the rule.
void check_shown_texts(std::string_view key, const std::vector<ShownPageText>& texts, DisplayCounts& counts);

// The texts an SVG figure draws (titles, axis titles and ticks, markers, legends), each
// <text> element's characters with its markup taken away and its entities read.
std::vector<std::string> svg_texts(std::string_view svg);

// The line the self-test prints:
// "DISPLAY texts=N program_names=0 unit_spellings=0 e_notation=0 other_units=0".
std::string display_line(const DisplayCounts& counts);

}  // namespace qd
