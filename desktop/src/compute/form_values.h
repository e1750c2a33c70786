// What a form's boxes send: the value box read as the ask box reads a stated number
// ("17.0 × 10^-6", "1.7·10⁻⁵", "15,000"), a unit written in the value box itself, and a
// list with a unit after any element or after the list ("0.05 mm, 0.008 mm", "50, 8 µm")
// written in the unit the input takes. The question reader's own number reading and unit
// reader do the reading, so a box takes every form the ask box takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pack/model_data.h"

namespace qd {

struct SentValue {
  std::string value;  // what the engine reads as the number or the list
  std::string unit;   // the unit sent after it; the unit box's unless the value wrote one
  // Set when the box holds something the input cannot take, said for a student.
  std::optional<std::string> refused;
  bool number = false;  // the box's text read as a number (a unit after it or not)
  // A list an input takes in any one unit, written with one ("412, 420 MPa"): the numbers
  // go as written, and the results measured in the list's unit are given in it.
  std::string list_unit;
};

// A number box: its text read whole, and a unit written after the number taking the place
// of the unit box's. Text that is no number in any form the reader knows is sent as typed,
// for the engine to say what it cannot read.
SentValue sent_number(std::string_view value, std::string_view unit_box);

// A list box of `input`: its numbers, each converted from the unit written after it (or
// after the list) into the unit the input takes, written as "[a, b, c]". A list input that
// takes any one unit of its kind keeps its numbers in the unit of the first. Text that is
// no list of numbers is sent as typed.
SentValue sent_list(std::string_view value, const zy::eng::InputSpec& input);

}  // namespace qd
