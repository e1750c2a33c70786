// The one application window: GLFW and OpenGL under the toolkit's backends, an event
// loop that draws only when something happened, key events spread over frames so none
// is lost, window textures and the icon.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qd::os {

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // unmultiplied, rows from the top
};

// A PNG picture as RGBA pixels; nothing when it cannot be decoded.
std::optional<Icon> decode_png(std::span<const unsigned char> bytes);

struct WindowSpec {
  std::string title;
  std::string app_id;  // also the X11 class name
  int width = 1320;
  int height = 860;
  int min_width = 760;
  int min_height = 520;
  std::optional<Icon> icon;
};

// What the window offers the application.
struct WindowServices {
  std::function<void()> repaint;        // any thread: draw a frame soon
  std::function<void()> request_frame;  // window thread: draw the next frame at once
  // Window thread: a texture from premultiplied RGBA pixels; its deleter frees it.
  std::function<std::shared_ptr<void>(std::uint32_t width, std::uint32_t height, const std::uint8_t* pixels)>
      make_texture;
  std::function<void()> close;  // window thread: end the loop after this frame
};

// Opens the window and runs its loop until it is closed: `create` runs once with the
// toolkit's context current and before the first frame, `frame` once per frame between
// the toolkit's new frame and its rendering. Returns the reason when the window cannot
// be opened, nothing after it was closed.
// `closed` runs once the loop has ended, while the drawing context still exists, so that
// textures can be released.
std::optional<std::string> run_window(const WindowSpec& spec, const std::function<void(WindowServices&)>& create,
                                      const std::function<void()>& frame, const std::function<void()>& closed);

}  // namespace qd::os
