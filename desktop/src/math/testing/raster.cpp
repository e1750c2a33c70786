#include "math/testing/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace qd::math::testing {
namespace {

struct Texture {
  const unsigned char* pixels = nullptr;  // RGBA32
  int width = 0;
  int height = 0;
};

struct Colour {
  float r, g, b, a;
};

Colour unpack(ImU32 c) {
  return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
}

Colour sample(const Texture& t, float u, float v) {
  const float x = u * static_cast<float>(t.width) - 0.5f;
  const float y = v * static_cast<float>(t.height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  Colour out{0, 0, 0, 0};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const int px = std::clamp(x0 + dx, 0, t.width - 1);
      const int py = std::clamp(y0 + dy, 0, t.height - 1);
      const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const unsigned char* p = t.pixels + 4 * (static_cast<size_t>(py) * static_cast<size_t>(t.width) + static_cast<size_t>(px));
      out.r += w * p[0] / 255.0f;
      out.g += w * p[1] / 255.0f;
      out.b += w * p[2] / 255.0f;
      out.a += w * p[3] / 255.0f;
    }
  }
  return out;
}

}  // namespace

Image rasterise(const ImDrawData& data, int width, int height, float scale, ImU32 background) {
  Image image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), background)};
  std::vector<Colour> acc(image.rgba.size(), unpack(background));
  Texture tex;
  unsigned char* pixels = nullptr;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &tex.width, &tex.height);
  tex.pixels = pixels;

  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) continue;
      const int cx0 = std::max(0, static_cast<int>(std::floor((cmd.ClipRect.x - data.DisplayPos.x) * scale)));
      const int cy0 = std::max(0, static_cast<int>(std::floor((cmd.ClipRect.y - data.DisplayPos.y) * scale)));
      const int cx1 = std::min(width, static_cast<int>(std::ceil((cmd.ClipRect.z - data.DisplayPos.x) * scale)));
      const int cy1 = std::min(height, static_cast<int>(std::ceil((cmd.ClipRect.w - data.DisplayPos.y) * scale)));
      for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
          v[k] = &list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i) + k])];
          x[k] = (v[k]->pos.x - data.DisplayPos.x) * scale;
          y[k] = (v[k]->pos.y - data.DisplayPos.y) * scale;
        }
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::fabs(area) < 1e-12f) continue;
        const int bx0 = std::max(cx0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
        const int by0 = std::max(cy0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
        const int bx1 = std::min(cx1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
        const int by1 = std::min(cy1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
        const Colour c[3] = {unpack(v[0]->col), unpack(v[1]->col), unpack(v[2]->col)};
        for (int py = by0; py < by1; ++py) {
          for (int px = bx0; px < bx1; ++px) {
            const float sx = static_cast<float>(px) + 0.5f;
            const float sy = static_cast<float>(py) + 0.5f;
            const float w0 = ((x[1] - sx) * (y[2] - sy) - (x[2] - sx) * (y[1] - sy)) / area;
            const float w1 = ((x[2] - sx) * (y[0] - sy) - (x[0] - sx) * (y[2] - sy)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float u = w0 * v[0]->uv.x + w1 * v[1]->uv.x + w2 * v[2]->uv.x;
            const float t = w0 * v[0]->uv.y + w1 * v[1]->uv.y + w2 * v[2]->uv.y;
            const Colour s = sample(tex, u, t);
            const Colour src{(w0 * c[0].r + w1 * c[1].r + w2 * c[2].r) * s.r,
                             (w0 * c[0].g + w1 * c[1].g + w2 * c[2].g) * s.g,
                             (w0 * c[0].b + w1 * c[1].b + w2 * c[2].b) * s.b,
                             (w0 * c[0].a + w1 * c[1].a + w2 * c[2].a) * s.a};
            Colour& d = acc[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
            d.r = src.r * src.a + d.r * (1 - src.a);
            d.g = src.g * src.a + d.g * (1 - src.a);
            d.b = src.b * src.a + d.b * (1 - src.a);
          }
        }
      }
    }
  }
  for (size_t i = 0; i < acc.size(); ++i) {
    const auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    image.rgba[i] = byte(acc[i].r) | byte(acc[i].g) << 8 | byte(acc[i].b) << 16 | 0xFF000000u;
  }
  return image;
}

bool write_png(const Image& image, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
      // Opaque pixels: cairo's native ARGB needs no premultiplication.
      row[x] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace qd::math::testing
