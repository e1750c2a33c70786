// A figure of an answer as the desktop carries it from a worker thread to the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qd {

// Pixels as 8-bit RGBA with unmultiplied alpha, rows from top to bottom.
struct RasterImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
  float scale = 0;  // pixels per SVG unit it was drawn at; 0 when not known
};

struct FigureItem {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;
  std::shared_ptr<const RasterImage> raster;  // none when drawing the SVG failed
};

// A figure as a page keeps it: the item and the window texture made from its image.
// The texture is the window's own handle; its deleter frees the texture when the last
// view holding it goes, and it is empty for an item without an image.
struct FigureView {
  FigureItem item;
  std::shared_ptr<void> texture;
};

}  // namespace qd
