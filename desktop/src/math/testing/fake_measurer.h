// A text measurer for geometry tests: every character advances size × num / den, and the
// baseline lies 0.8 × size below the line's top.
#pragma once

#include "math/box.h"
#include "platform/unicode.h"

namespace qd::math::testing {

class FakeMeasurer final : public TextMeasurer {
 public:
  explicit FakeMeasurer(float num = 1.0f, float den = 2.0f) : num_(num), den_(den) {}
  TextLineRef lay_out(std::string_view text, std::string_view family, float size,
                      uint32_t colour) const override {
    auto line = std::make_shared<TextLine>();
    line->text = std::string(text);
    line->family = std::string(family);
    line->size = size;
    line->colour = colour;
    line->width = static_cast<float>(zy::uni::char_count(text)) * size * num_ / den_;
    line->baseline = 0.8f * size;
    return line;
  }

 private:
  float num_;
  float den_;
};

}  // namespace qd::math::testing
