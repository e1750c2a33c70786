// The numbers behind the pages' layout and texts, kept apart from drawing so they can
// be checked without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/shown_text.h"

namespace qd {

// Columns of a grid: floor(available / per_column) within 1..most; 1 when the width is
// not a number.
int grid_columns(float available, float per_column, int most);
// Where the values in a form came from.
enum class FormSource {
  WorkedExample,  // opened from a list, or Reset
  Question,       // the typed question filled at least one value
  EmptyQuestion,  // read from a question that stated none of its values: the rows are empty
};

// The line above the inputs: where their values came from, the worked example or the
// user's own question; nothing is said to be filled that is not.
const char* inputs_instruction(bool is_relation, FormSource source);

// The inputs card's grid (330 points a column, at most 3).

inline int input_grid_columns(float available) { return grid_columns(available, 330.0f, 3); }
// The model page's topic grid (360 points a column, at most 3).
inline int topic_grid_columns(float available) { return grid_columns(available, 360.0f, 3); }
// Figures per line: 2 from 900 points on, as long as each figure is still
// kMinSideBySideFigure wide; else 1, at the full width of the column.
int figures_per_line(float available);

// Figure cards: `gap` points between two on a line, 16 points of margin inside.
inline constexpr float kFigureGap = 8.0f;
inline constexpr float kFigureCardMargin = 16.0f;
// The width the figure planner draws every figure at, in SVG units.
inline constexpr float kFigureUnits = 520.0f;
// The least a figure is shown at, points per SVG unit: its smallest texts (13 units) stay
// 10 points and more, its tick labels 11. The narrowest window leaves a figure alone on its
// line at least this wide, and two share a line only where each still is.
inline constexpr float kMinFigureScale = 0.8f;
inline constexpr float kMinSideBySideFigure = kMinFigureScale * kFigureUnits;

// The side panel's width in a window `window` points wide, for the width the user chose:
// at most 30 % of the window (200 points at the least), so that the page keeps its room in
// a small window.
inline constexpr float kSidePanelShare = 0.3f, kNarrowestSidePanel = 200.0f;
float side_panel_width(float chosen, float window);

// The width inside each figure card of a section `available` points wide.
float figure_card_inner_width(float available);
// The width a figure `units` wide is shown at in a card `inner` points wide: the card's
// width, but no more than 1.6 times its own.
float figure_display_width(float inner, float units = kFigureUnits);
// Pixels per SVG unit that draw a figure `units` wide into whole pixels filling `shown`
// points on a framebuffer of `pixel_ratio` pixels per point (never a pixel more).
float figure_raster_scale(float shown, float pixel_ratio, float units = kFigureUnits);
// Whether an image drawn at `drawn` (a scale or a width) serves a figure wanted at
// `wanted`: shown pixel for pixel it is at most a few per cent smaller, and not larger
// than the rounding to whole pixels makes it. A larger one would have to be shrunk,
// and shrinking loses thin strokes; a little smaller one only leaves a little more
// margin, and needs no redraw (nor starts one back and forth when a scroll bar comes
// and goes).
bool figure_scale_serves(float drawn, float wanted);

// The centred page column inside an area `available` points wide.
struct PageColumn {
  float width = 0;
  float gap = 0;
};
PageColumn page_column_geometry(float available);

// How long a run took, as the answer card writes it: two decimals below 1 ms, one below
// 100 ms, none from there on.
std::string elapsed_text(double ms);

// Digits with a comma before every group of three from the right.
std::string about_counts(std::uint64_t n);

// The answer card's title for an outcome code.
const char* outcome_title(std::string_view outcome);

// A value as shown: cut after 1500 characters with " …".
std::string shown_value(std::string_view shown);

// What Copy puts on the clipboard: every digit in the form other programs read ("4.8e8"),
// and the unit as the page shows it ("g/cm³", an angle's "°" against the number).
std::string copied_value(std::string_view full, std::string_view unit);

// Upper case over all of Unicode.
std::string upper_case(std::string_view text);

// Trimmed by Unicode white space.
std::string_view trim_white(std::string_view text);

// The input row's widths: the unit space U (96 when the row has a unit box, else 0) and
// the value width W = max(A − U − 8, 60).
struct InputWidths {
  float unit_space = 0;
  float value_width = 0;
};
InputWidths input_widths(float available, bool has_unit_box);
// An input row's header label: " (optional)" after the label of an optional input,
// unless the label already says so in its own words ("(optional, for …)", "…, optional;");
// a default the label gives in brackets joins it: "order (optional, default 1)".
std::string input_header_label(std::string_view label, bool required);

// A formula or method written as plain text ("rho = n A/(V_cell N_A)", "d^(-1/2)", "C1 !=
// C2") as a textbook prints it: Greek names as letters, powers as superscripts, subscripts
// where a subscript letter exists, √, ·, ×, ≠, ≤, ≥.
std::string display_formula(std::string_view text);

// An output's meaning as the answer row shows it: what the row's presence already says
// ("; present only when d_target_um is given") is left out.
std::string output_label(std::string_view meaning);

// The texts of a capability page as the window shows them. A number ("-5.49435",
// "4.8e+08") with a minus sign and as a power of ten.
std::string shown_number(std::string_view text);
// An input row's label beside its symbol, an output's meaning under its value, a figure's
// title or caption: units, powers, symbols and signs as a textbook prints them.
// The capability's own symbols (`forms`) are written as its rows write them.
std::string shown_input_label(std::string_view label, bool required, const SymbolForms& forms = {});
std::string shown_output_label(std::string_view meaning, const SymbolForms& forms = {});
std::string shown_figure_text(std::string_view text, const SymbolForms& forms = {});

// Whether a shown symbol is a word ("structure", "aspect ratio"), set upright as prose
// rather than in a symbol's italics.
bool symbol_is_word(std::string_view shown);

// A row has a unit box when its kind's unit is neither empty nor "1".
bool has_unit_box(std::string_view kind_unit);

}  // namespace qd
