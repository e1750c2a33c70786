// The program's entry: the informational options answer on the console of the process
// that started the program; everything else opens the window.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/icon.h"
#include "app/identity.h"
#include "app/shell.h"
#include "compute/figure_image.h"
#include "os/os.h"
#include "os/window.h"
#include "selftest/selftest.h"

namespace {

// Window textures through the window's own factory.
class WindowTextures final : public qd::TextureFactory {
 public:
  explicit WindowTextures(qd::os::WindowServices& services) : services_(services) {}
  std::shared_ptr<void> make(const std::string& /*name*/, std::uint32_t width, std::uint32_t height,
                             const std::vector<std::uint8_t>& pixels) override {
    return services_.make_texture(width, height, pixels.data());
  }

 private:
  qd::os::WindowServices& services_;
};

int open_window(qd::LaunchOptions options) {
  qd::os::WindowSpec spec;
  spec.title = qd::window_title();
  spec.app_id = qd::app_id();
  spec.icon = qd::os::decode_png(qd::window_icon_png());

  // The figure font set is made before any worker thread can ask for it.
  qd::svg_options();
  qd::UiContext ui;
  ui.rasterise = qd::rasterize_figure;
  std::unique_ptr<WindowTextures> textures;
  std::unique_ptr<qd::App> app;
  std::optional<std::string> failure = qd::os::run_window(
      spec,
      [&](qd::os::WindowServices& services) {
        textures = std::make_unique<WindowTextures>(services);
        ui.repaint = services.repaint;
        ui.request_frame = services.request_frame;
        ui.textures = textures.get();
        app = qd::create_app(ui, std::move(options));
      },
      [&] { qd::update(*app, ui); },
      [&] { app.reset(); });
  if (failure) {
    qd::os::attach_parent_console();
    std::fprintf(stderr, "Quorlen could not open its window: %s\n", failure->c_str());
    return 1;
  }
  // Worker threads still running are not waited for; ending here, without running the
  // destructors of process-wide data, keeps them from reading data torn down under them.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> items(argv + (argc > 0 ? 1 : 0), argv + argc);
  qd::Launch launch = qd::scan_options(items);
  switch (launch.action) {
    case qd::LaunchAction::Version:
      qd::os::attach_parent_console();
      std::fputs(qd::version_text().c_str(), stdout);
      return 0;
    case qd::LaunchAction::Help:
      qd::os::attach_parent_console();
      std::fputs(qd::usage_text().c_str(), stdout);
      return 0;
    case qd::LaunchAction::Selftest:
      qd::os::attach_parent_console();
      return qd::selftest();
    case qd::LaunchAction::Window:
      break;
  }
  return open_window(std::move(launch.options));
}
