/*
 * Decodes a PNG from memory with cairo and converts its pixels to straight RGBA. Cairo pulls the
 * data through read_bytes, which advances a Reader living on decode_png's stack for the duration
 * of the call.
 */
#include <cairo.h>

#include <cstring>

#include "os/window.h"

namespace qd::os {
namespace {

struct Reader {
  std::span<const unsigned char> bytes;
  std::size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<Reader*>(closure);
  // `at` never passes the end, so the subtraction cannot wrap. A short read is an error, not a
  // partial copy.
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Icon> decode_png(std::span<const unsigned char> bytes) {
  Reader reader{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read_bytes, &reader);
  std::optional<Icon> icon;
  // A picture that cairo loads in another format, such as one without alpha, gives no icon.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(surface);
    Icon out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
      // Rows are stepped by the stride, which counts bytes and may include padding.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < out.width; ++x) {
        // Cairo keeps premultiplied native-endian ARGB; the icon wants straight RGBA.
        const std::uint32_t p = row[x];
        const unsigned a = p >> 24;
        const unsigned rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
        std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
        // Undoes the premultiplication, rounding to nearest: colour 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 would divide by zero.
        for (int c = 0; c < 3; ++c) o[c] = a == 0 ? 0 : static_cast<std::uint8_t>((rgb[c] * 255 + a / 2) / a);
        o[3] = static_cast<std::uint8_t>(a);
      }
    }
    icon = std::move(out);
  }
  cairo_surface_destroy(surface);
  return icon;
}

}  // namespace qd::os
