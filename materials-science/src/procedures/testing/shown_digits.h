// The digits a result shows: how many significant digits a float's shortest text has, and
// the size of a unit in the last of them, so that a value shown to the digits that hold is
// compared to its last digit.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "num/number_text.h"

namespace ms::testing {

struct ShownDigits {
  int count = 0;          // significant digits, trailing zeros dropped
  double last_unit = 0;   // a unit in the last of them; 0 for zero
};

inline ShownDigits shown_digits(double x) {
  std::string digits = zy::num::float_repr(std::fabs(x));
  int exponent = 0;
  if (const size_t e = digits.find('e'); e != std::string::npos) {
    exponent = std::stoi(digits.substr(e + 1));
    digits.resize(e);
  }
  const size_t point = digits.find('.');
  int before = static_cast<int>(point == std::string::npos ? digits.size() : point);
  if (point != std::string::npos) digits.erase(point, 1);
  const size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return {};
  before -= static_cast<int>(lead);
  digits.erase(0, lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  return {n, std::pow(10.0, exponent + before - n)};
}

}  // namespace ms::testing
