// What the pages need of the window beyond the App: the installed fonts, repaint
// requests, worker threads, window textures and the figure rasteriser, and the little
// layout state the shell carries from frame to frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/compute_run.h"
#include "compute/figure_item.h"
#include "fonts/fonts.h"

namespace qd {

// Makes window textures; only the window's thread calls it. The handle's deleter frees
// the texture.
class TextureFactory {
 public:
  virtual ~TextureFactory() = default;
  // `pixels` are premultiplied RGBA, width × height × 4 bytes.
  virtual std::shared_ptr<void> make(const std::string& name, std::uint32_t width, std::uint32_t height,
                                     const std::vector<std::uint8_t>& pixels) = 0;
};

// Draws one figure's SVG into an image for a theme at a scale; nothing when it cannot.
using RasteriseFigure = std::function<std::optional<RasterImage>(std::string_view svg, bool dark, float scale)>;

struct UiContext {
  fonts::FontSet fonts;
  RepaintRequest repaint = [] {};          // from any thread: draw a frame soon
  std::function<void()> request_frame = [] {};  // from the window's thread: draw the next frame at once
  SpawnThread spawn;                       // empty: the program's worker threads
  TextureFactory* textures = nullptr;      // none: figures are kept without textures
  RasteriseFigure rasterise;               // none: figures keep the images they came with

  // Carried between frames by the shell.
  float side_width = 330.0f;
  float top_height = 0.0f;
};

}  // namespace qd
