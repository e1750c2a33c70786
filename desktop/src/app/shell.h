// The application around the pages: its creation when the window opens, the per-frame
// update with its two global shortcuts and four surfaces, the top bar and the About
// window, figure textures and the theme switch's redrawing of figures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/theme.h"
#include "app/ui_context.h"

namespace qd {

// The window's creation step: fonts and theme, the warm-up thread, then --ask or --open.
// Needs a current toolkit context; the fonts go into its atlas.
std::unique_ptr<App> create_app(UiContext& ui, LaunchOptions options);

// One frame, between the toolkit's new frame and its rendering.
void update(App& app, UiContext& ui);

// Turns delivered figures into the page's views, with a texture for each image.
std::vector<FigureView> figure_textures(UiContext& ui, std::vector<FigureItem>&& items);

// An image's pixels in the toolkit's premultiplied colours.
std::vector<std::uint8_t> premultiplied(const RasterImage& image);

// What one raster thread owns: copies of the page's figures to draw again for a theme
// and a width.
struct RasterJob {
  WorkerSender sender;
  std::vector<FigureItem> figures;
  RepaintRequest repaint;
  RasteriseFigure rasterise;
  std::uint64_t generation = 0;
  bool dark = true;
  std::uint64_t page = 0;
  float scale = kWindowFigureScale;
};
void raster_thread(RasterJob job);

// Starts a raster job that draws the open page's figures again in the current theme at
// the current figure scale. Never while the page's run is pending: the run brings new
// figures, and images of the old ones tagged with the new run would replace them.
// False when none started.
bool redraw_figures(App& app, UiContext& ui);
// Redraws when the open page shows figures drawn for the other theme.
bool redraw_figures_for_theme(App& app, UiContext& ui);
// Redraws when the open page's figures were drawn for a width a few per cent or more
// away from the one they are shown at, and no redraw is pending.
bool redraw_figures_for_width(App& app, UiContext& ui);

// The theme switch: flips the theme, restyles, and has figures drawn again when needed.
void switch_theme(App& app, UiContext& ui);

// The top panel's row and the About window's content.
void top_bar_ui(App& app, UiContext& ui, const Palette& palette);
void about_ui(const UiContext& ui, const Palette& palette);

// The About window's counts sentence for the family index.
std::string about_counts_line();

// The toolkit's key index of K, which the toolkit does not name.
inline constexpr int kKeyK = 75;

}  // namespace qd
