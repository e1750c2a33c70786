// The numbers behind the pages' layout and texts, kept apart from drawing so they can
// be checked without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qd {

// Columns of a grid: floor(available / per_column) within 1..most; 1 when the width is
// not a number.
int grid_columns(float available, float per_column, int most);
// The inputs card's grid (330 points a column, at most 3).
inline int input_grid_columns(float available) { return grid_columns(available, 330.0f, 3); }
// The model page's topic grid (360 points a column, at most 3).
inline int topic_grid_columns(float available) { return grid_columns(available, 360.0f, 3); }
// Figures per line: 2 from 900 points on, else 1.
int figures_per_line(float available);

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

// What Copy puts on the clipboard: every digit, and the unit after a space.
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
// A row has a unit box when its kind's unit is neither empty nor "1".
bool has_unit_box(std::string_view kind_unit);

}  // namespace qd
