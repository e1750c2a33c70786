/*
 * Wraps the linked-in icon bytes and their separately defined size in a span that owns nothing.
 */
#include "app/icon.h"

#include <cstddef>

namespace qd::fonts::data {
extern const unsigned char window_icon[];
extern const std::size_t window_icon_size;
}  // namespace qd::fonts::data

namespace qd {

std::span<const unsigned char> window_icon_png() {
  return {fonts::data::window_icon, fonts::data::window_icon_size};
}

}  // namespace qd
