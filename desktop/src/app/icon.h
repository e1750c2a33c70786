// The window icon built into the program: a 256 × 256 RGBA PNG picture.
#pragma once

#include <span>

namespace qd {

std::span<const unsigned char> window_icon_png();

}  // namespace qd
