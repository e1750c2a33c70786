/*
 * Sets up the window's state and builds each frame from the top bar, the side panel, the page
 * column and the About window. create_app installs fonts and style and then acts on the launch
 * options; update takes worker results first, then keys, then lays out the panels. Figures are
 * redrawn on another thread from a job that holds copies, and come back through the worker
 * channel, where figure_textures turns them into views. A redraw is started when the theme or the
 * size of the figures on the page no longer fits.
 */
#include "app/shell.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>
#include <iterator>

#include "app/identity.h"
#include "app/widgets.h"
#include "lib/version.h"
#include "os/os.h"
#include "pages/layout.h"
#include "pages/pages.h"

namespace qd {
namespace {

// Uses the caller's thread starter if one is set. Nothing here waits for the body, so it must own
// whatever it uses.
bool spawn_with(const UiContext& ui, std::function<void()> body) {
  return ui.spawn ? ui.spawn(std::move(body)) : os::spawn_detached(std::move(body));
}

// NoBringToFrontOnFocus matters for the About window: without it a click on a panel would raise
// the panel above it.
ImGuiWindowFlags panel_flags() {
  return ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
}

ImVec4 v4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_im(c)); }

void top_panel(App& app, UiContext& ui, const Palette& palette, ImVec2 display) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  // Before a height has been measured the bar gets 46 points; afterwards each frame uses the
  // height measured in the one before.
  ImGui::SetNextWindowSize(ImVec2(display.x, ui.top_height > 0 ? ui.top_height : 46.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14, 9));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, v4(palette.panel_fill));
  ImGui::Begin("##top", nullptr, panel_flags() | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  // Begin has read these by now. Popped before the contents, they do not reach windows or popups
  // opened from inside.
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  top_bar_ui(app, ui, palette);
  // The panel is as tall as its row; the next frame lays it out so.
  ui.top_height = ImGui::GetItemRectMax().y - ImGui::GetWindowPos().y + 9.0f;
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  ImGui::GetWindowDrawList()->PushClipRectFullScreen();
  ImGui::GetWindowDrawList()->AddLine(ImVec2(pos.x, pos.y + size.y - 0.5f),
                                      ImVec2(pos.x + size.x, pos.y + size.y - 0.5f), to_im(palette.border));
  ImGui::GetWindowDrawList()->PopClipRect();
  ImGui::End();
}

void side(App& app, UiContext& ui, const Palette& palette, ImVec2 display) {
  // top_panel has already run in this frame, so this is the height it just measured.
  const float top = ui.top_height > 0 ? ui.top_height : 46.0f;
  ui.side_width = std::clamp(ui.side_width, 250.0f, 560.0f);
  const float width = side_panel_width(ui.side_width, display.x);
  ImGui::SetNextWindowPos(ImVec2(0, top));
  // At least one point, because ImGui takes a size of 0 as a request to fit the contents.
  ImGui::SetNextWindowSize(ImVec2(width, std::max(1.0f, display.y - top)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 12));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, v4(palette.panel_fill));
  ImGui::Begin("##side", nullptr, panel_flags() | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  side_panel(app, ui, palette);
  // The inner edge: a 1-point line that can be dragged between 250 and 560 points.
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The window's own clip area stops short of its edge by half its margin.
  ImGui::PushClipRect(pos, ImVec2(pos.x + size.x, pos.y + size.y), false);
  // The grip is the last 5 points inside the edge: for a panel 300 points wide it runs from 295 to
  // 300.
  ImGui::SetCursorScreenPos(ImVec2(pos.x + size.x - 5.0f, pos.y));
  ImGui::InvisibleButton("##resize", ImVec2(5.0f, size.y));
  const bool active = ImGui::IsItemActive();
  if (ImGui::IsItemHovered() || active) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
  // The panel starts at x = 0, so the pointer's x is the wanted width; a drag to 700 gives 560.
  // central reads it in this same frame, this panel's own size follows in the next.
  if (active) ui.side_width = std::clamp(ImGui::GetIO().MousePos.x, 250.0f, 560.0f);
  list->AddLine(ImVec2(pos.x + size.x - 0.5f, pos.y), ImVec2(pos.x + size.x - 0.5f, pos.y + size.y),
                to_im(active ? palette.accent : palette.border));
  ImGui::PopClipRect();
  ImGui::End();
}

void central(App& app, UiContext& ui, const Palette& palette, ImVec2 display) {
  const float top = ui.top_height > 0 ? ui.top_height : 46.0f;
  const float side_width = side_panel_width(ui.side_width, display.x);
  ImGui::SetNextWindowPos(ImVec2(side_width, top));
  ImGui::SetNextWindowSize(ImVec2(std::max(1.0f, display.x - side_width), std::max(1.0f, display.y - top)));
  // Has to come before Begin, and is cleared at once so that the reader can scroll away again. The
  // -1 leaves the horizontal position alone.
  if (app.scroll_to_top) {
    ImGui::SetNextWindowScroll(ImVec2(-1.0f, 0.0f));
    app.scroll_to_top = false;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20, 14));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, v4(palette.page_fill));
  ImGui::Begin("##page", nullptr, panel_flags());
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  page_column(app, ui, palette);
  ImGui::End();
}

void about_window(App& app, UiContext& ui, const Palette& palette) {
  // ImGui clears this copy when the close button is pressed; it is written back at the end, so the
  // window is gone from the next frame on.
  bool open = app.show_about;
  if (open) {
    ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_Always);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x / 2.0f, display.y / 2.0f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // Only the part from "###" on makes the window's identity, so the title can change without
    // making it a new window.
    const std::string title = "About " + window_title() + "###about";
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16, 12));
    ImGui::PushStyleColor(ImGuiCol_Border, v4(app.dark ? Rgba{0x3C, 0x3C, 0x3C, 255} : Rgba{0xBE, 0xBE, 0xBE, 255}));
    if (ImGui::Begin(title.c_str(), &open,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_AlwaysAutoResize)) {
      // 420 less the padding of 16 on both sides: text wraps 388 points from where it starts.
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 420.0f - 32.0f);
      about_ui(ui, palette);
      ImGui::PopTextWrapPos();
    }
    // ImGui wants End even when Begin returned false, so it stands outside the condition.
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
  }
  app.show_about = open;
}

}  // namespace

std::unique_ptr<App> create_app(UiContext& ui, LaunchOptions options) {
  ImGuiIO& io = ImGui::GetIO();
  // With null names ImGui writes neither its settings nor its log to a file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ui.fonts = fonts::install_fonts(*io.Fonts);
  if (ImFont* body = ui.fonts.font(fonts::Family::Proportional, kBodySize)) io.FontDefault = body;
  // Only the exact word "light" gives the light theme; a missing or other value gives the dark
  // one.
  const bool dark = !(options.theme && *options.theme == "light");
  apply_theme_style(dark);
  auto app = std::make_unique<App>();
  app->dark = dark;
  spawn_with(ui, [] { warm_up(); });
  // A question goes before a page: with both --ask and --open given, --open is not looked at.
  if (options.ask) {
    app->ask_text = *options.ask;
    if (options.reply) {
      // An unreadable file leaves the question to the reader.
      std::ifstream file(*options.reply, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (zy::json::ParseResult parsed = zy::json::parse(text); file && parsed.ok()) app->given_reply = std::move(*parsed.value);
    }
    // Comes after given_reply is filled, since that reply is meant for the very next question.
    submit_question(*app, ui);
  } else if (options.open) {
    const std::string& open = *options.open;
    // Split at the first slash. Without one, substr takes the whole text as the model and the key
    // stays empty, which opens the model's page; another model's id leaves the home page.
    const std::size_t slash = open.find('/');
    const std::string model = open.substr(0, slash);
    const std::string key = slash == std::string::npos ? std::string() : open.substr(slash + 1);
    if (model == ms::kModelId) {
      if (!key.empty()) {
        open_capability(*app, ui.repaint, ms::kModelId, key, true, ui.spawn);
      } else {
        app->page = page::Model{ms::kModelId};
      }
    }
  }
  return app;
}

// Scales each colour by its alpha, rounding to the nearest: 200 at alpha 128 gives (25600 + 127) /
// 255 = 100. Full alpha skips the division, as it would change nothing.
std::vector<std::uint8_t> premultiplied(const RasterImage& image) {
  std::vector<std::uint8_t> out(image.pixels.size());
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      out[i + c] = a == 255 ? image.pixels[i + c] : static_cast<std::uint8_t>((image.pixels[i + c] * a + 127) / 255);
    }
    out[i + 3] = static_cast<std::uint8_t>(a);
  }
  return out;
}

// Every item gets a view, in the same order. One without an image, or whose pixels do not match
// its width and height, keeps a null texture. The image is read from the view because the item has
// been moved there.
std::vector<FigureView> figure_textures(UiContext& ui, std::vector<FigureItem>&& items) {
  std::vector<FigureView> views;
  views.reserve(items.size());
  for (FigureItem& item : items) {
    FigureView view{std::move(item), nullptr};
    const RasterImage* image = view.item.raster.get();
    if (image != nullptr && ui.textures != nullptr &&
        image->pixels.size() == std::size_t{image->width} * image->height * 4) {
      view.texture = ui.textures->make("fig-" + view.item.slug, image->width, image->height, premultiplied(*image));
    }
    views.push_back(std::move(view));
  }
  return views;
}

// Works on its job alone, away from the window's thread. A drawing that fails leaves a null raster
// in place of the copied one, and all figures go back in one message.
void raster_thread(RasterJob job) {
  for (FigureItem& item : job.figures) {
    std::optional<RasterImage> image = job.rasterise(item.svg, job.dark, job.scale);
    item.raster = image ? std::make_shared<const RasterImage>(std::move(*image)) : nullptr;
  }
  // The generation and the page instance travel with the images, so that a result for another run
  // or page can be dropped on arrival.
  job.sender.send(Rasterised{std::move(job.figures), job.generation, job.dark, job.page, job.scale});
  // Called after the send: a frame woken earlier could find the channel still empty.
  if (job.repaint) job.repaint();
}

bool redraw_figures(App& app, UiContext& ui) {
  CapabilityPage* page = capability_page(app);
  if (page == nullptr || page->figures.empty() || page->busy || !ui.rasterise) return false;
  RasterJob job{app.worker_tx,        {},       ui.repaint,     ui.rasterise,
                app.run_generation, app.dark, page->instance, app.figure_scale};
  // Copies, so the page goes on showing its present images while the thread draws new ones.
  for (const FigureView& view : page->figures) job.figures.push_back(view.item);
  // Also when the thread cannot start: the figures stay as they are until the next run.
  page->figures_redraw_scale = app.figure_scale;
  return spawn_with(ui, [job = std::move(job)]() mutable { raster_thread(std::move(job)); });
}

bool redraw_figures_for_theme(App& app, UiContext& ui) {
  CapabilityPage* page = capability_page(app);
  // Switching dark, light, dark starts one light redraw; the second switch finds the figures still
  // dark and starts none. When the light images arrive, update comes back here and has them drawn
  // dark.
  if (page == nullptr || page->figures_dark == app.dark) return false;
  return redraw_figures(app, ui);
}

bool redraw_figures_for_width(App& app, UiContext& ui) {
  CapabilityPage* page = capability_page(app);
  // A pending redraw holds back others even if its scale is already outdated; after its delivery
  // the next frame compares again.
  if (page == nullptr || page->figures_redraw_scale > 0) return false;
  for (const FigureView& view : page->figures) {
    // A figure that could not be drawn would fail again at any size.
    if (view.item.raster && !figure_scale_serves(view.item.raster->scale, app.figure_scale)) {
      // One figure that no longer fits is enough, since all figures of the page are redrawn
      // together.
      return redraw_figures(app, ui);
    }
  }
  return false;
}

void switch_theme(App& app, UiContext& ui) {
  // Flipped first, because the style and the redraw both read the new value.
  app.dark = !app.dark;
  apply_theme_style(app.dark);
  redraw_figures_for_theme(app, ui);
}

void update(App& app, UiContext& ui) {
  // 1. Worker results. Images accepted for the theme not shown (a theme switched twice
  //    before the first redraw came back, or a run that outlived a switch) are drawn
  //    again for the theme on screen.
  bool accepted = false;
  take_worker_messages(app, [&](std::vector<FigureItem>&& items) {
    accepted = true;
    return figure_textures(ui, std::move(items));
  });
  if (accepted) redraw_figures_for_theme(app, ui);

  // Fixed for the whole frame: a theme switched by a widget below changes these colours from the
  // next frame on.
  const Palette palette = palette_for(app.dark);
  ImGuiIO& io = ImGui::GetIO();

  // 3. Ctrl+K, taken from the input so no widget sees it.
  if (io.KeyCtrl && ui::key_pressed(kKeyK)) {
    ui::consume_key(kKeyK);
    app.focus_search = true;
  }
  // 4.-5. Ctrl+Enter computes from anywhere; Enter alone only when no widget has focus.
  const bool had_focus = GImGui->ActiveId != 0;
  if (io.KeyCtrl && ui::enter_pressed()) {
    // Consumed so that a text box in use does not act on the same key press.
    ui::consume_enter();
    start_compute(app, ui.repaint, ui.spawn);
  } else if (capability_page(app) != nullptr && !had_focus && ui::enter_pressed()) {
    start_compute(app, ui.repaint, ui.spawn);
  }

  const ImVec2 display = io.DisplaySize;
  // The order counts: top_panel measures the height the other two start below, and side may change
  // the width that central leaves free.
  top_panel(app, ui, palette, display);
  side(app, ui, palette, display);
  central(app, ui, palette, display);
  about_window(app, ui, palette);
  // The page column has just laid the figures out at the window's present width.
  redraw_figures_for_width(app, ui);
}

}  // namespace qd
