// Pictures of what the toolkit would draw, without a window or GL: the frame's triangles
// are rasterised in software (texture sampled bilinearly, colours blended over an opaque
// background) and written as PNG. For looking at typeset formulas, not for the program.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qd::math::testing {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;  // 0xAABBGGRR per pixel, like ImU32
};

// Rasterises `data` (positions scaled by `scale`) into an image of the given size.
Image rasterise(const ImDrawData& data, int width, int height, float scale, ImU32 background);

// Writes the image as PNG; false when it cannot be written.
bool write_png(const Image& image, const std::string& path);

}  // namespace qd::math::testing
