// The "Material" box of a capability page and the rows a named material's built-in data
// fills: filled through the model's material source, each marked with where its value
// comes from, the mark kept only while the value is the one filled.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/theme.h"
#include "app/ui_context.h"
#include "data/capability_form.h"
#include "search/question_bridge.h"

namespace qd {

// Marks the row's current value as filled from data (`mark` is "from built-in data for
// copper (source)"): the box then shows it as the reader does ("1.27633") and keeps the
// data's own digits for computing. An empty mark drops it.
void mark_from_data(FormRow& row, std::string mark);
// Whether the row still holds the value the data filled: an edit of the value drops it.
bool shows_from_data(const FormRow& row);

// Whether the built-in data can fill some input of the capability `key` (its page shows a
// Material box).
bool takes_material(std::string_view key);

struct MaterialFill {
  std::size_t filled = 0;
  std::string message;  // what the box says under it
};
// Fills every row of `form` the built-in data gives for `material` ("copper", "NaCl",
// "Cu Kα", "carbon in γ-iron"), at room temperature, and marks each one.
MaterialFill fill_from_material(CapabilityForm& form, std::string_view material);

// The line above the inputs: where their values came from, naming the inputs still
// holding values from built-in data, their material and sources ("Fill in the inputs
// (structure, A and R filled from built-in data for copper: ...; the others prefilled
// with a worked example), then press Compute.").
// Read from the rows as they are now: an edited value is no longer said to be the data's,
// the question's or the worked example's.
std::string inputs_instruction(const CapabilityForm& form);
// The line under the Material box: the inputs that still hold the values its data filled,
// by material ("Filled from built-in data for copper: structure, A, R."), or what a fill
// that filled nothing said while the box still names that material; empty otherwise.
std::string material_line(const CapabilityPage& page);

// A source of built-in data as a student reads it: what the value is and whose data it is
// ("experimental lattice parameter, ASE reference data"); the program's version is left to
// the full source, which a tooltip shows. `what` is the input's label ("lattice parameter").
std::string shown_source(std::string_view source, std::string_view what);
// A mark "from built-in data for copper (source; source)" with each source as shown_source
// writes it.
std::string shown_mark(std::string_view mark, std::string_view what);

// The read values the built-in data filled, one line each: "R = 1.27633 Å from built-in
// data for copper (atomic radius, half the nearest-neighbour distance, a√2/4)".
std::vector<std::string> from_data_lines(const std::vector<ReadInput>& inputs);
// The values read from the question itself, as one line: "Read from the question: T =
// −20 °C, d = 50 µm."; empty when the question stated none.
std::string read_from_question_line(const std::vector<ReadInput>& inputs);
// The reader's message about the question as the page shows it: the inputs it names as
// missing ("it needs: structure, A, R") named as the form's rows name them ("it needs:
// the crystal structure, atomic weight A, atomic radius R").
std::string shown_reading_message(std::string_view message, const std::vector<std::string>& needs,
                                  const CapabilityForm& form);

// The box above the inputs of a page whose capability takes a material; a fill that
// leaves no required input empty asks for a computation.
void material_box(const UiContext& ui, CapabilityPage& page, const Palette& palette, bool& compute_requested);
// The line under an input filled from data: "from built-in data for copper", the source on hover.
void from_data_mark(const UiContext& ui, const FormRow& row, const Palette& palette);
// Under an answer: each input it took from built-in data, with its source.
void data_sources_note(const UiContext& ui, const CapabilityForm& form, const Palette& palette);

}  // namespace qd
