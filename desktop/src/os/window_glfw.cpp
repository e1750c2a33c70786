// GLFW, OpenGL 3.2 core and the toolkit's GLFW and OpenGL 3 backends.
#define GLFW_INCLUDE_NONE
#define GL_GLEXT_PROTOTYPES
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_glfw.h>
#include <imgui/backends/imgui_impl_opengl3.h>

#include <atomic>
#include <deque>
#include <string>

#include "os/window.h"

namespace qd::os {
namespace {

// The toolkit of this version reads keys as held or not at each frame, so a press and
// its release that arrive between two frames would be lost (tools that type, and fast
// typists, do this). Input events are queued and handed over in order, a frame at a
// time, so that no release meets a press in one frame and a click is seen before what
// is typed after it.
struct Event {
  enum Kind { Key, Char, Button, Scroll, Focus, Enter } kind;
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  double x = 0;
  double y = 0;
};

struct Loop {
  GLFWwindow* window = nullptr;
  std::deque<Event> events;
  bool frame_requested = false;
};

Loop* loop_of(GLFWwindow* window) { return static_cast<Loop*>(glfwGetWindowUserPointer(window)); }

void on_key(GLFWwindow* w, int key, int scancode, int action, int mods) {
  if (action == GLFW_REPEAT) return;  // the toolkit repeats held keys itself
  loop_of(w)->events.push_back(Event{Event::Key, key, scancode, action, mods});
}
void on_char(GLFWwindow* w, unsigned int c) {
  loop_of(w)->events.push_back(Event{Event::Char, static_cast<int>(c)});
}
void on_button(GLFWwindow* w, int button, int action, int mods) {
  loop_of(w)->events.push_back(Event{Event::Button, button, action, mods});
}
void on_scroll(GLFWwindow* w, double x, double y) {
  Event e{Event::Scroll};
  e.x = x;
  e.y = y;
  loop_of(w)->events.push_back(e);
}
void on_focus(GLFWwindow* w, int focused) { loop_of(w)->events.push_back(Event{Event::Focus, focused}); }
void on_enter(GLFWwindow* w, int entered) { loop_of(w)->events.push_back(Event{Event::Enter, entered}); }

// Hands this frame's share of the queue to the backend; true when anything was handed.
bool feed_events(Loop& loop) {
  bool fed = false;
  bool button_seen = false;
  bool pressed = false;
  while (!loop.events.empty()) {
    const Event e = loop.events.front();
    // A release waits for the next frame once a key went down in this one: tools send
    // Ctrl up before the letter it modifies.
    if (e.kind == Event::Key && e.c == GLFW_RELEASE && pressed) break;
    if ((e.kind == Event::Key || e.kind == Event::Char) && button_seen) break;
    if (e.kind == Event::Button && button_seen) break;
    loop.events.pop_front();
    fed = true;
    switch (e.kind) {
      case Event::Key:
        if (e.c == GLFW_PRESS) pressed = true;
        ImGui_ImplGlfw_KeyCallback(loop.window, e.a, e.b, e.c, e.d);
        break;
      case Event::Char:
        ImGui_ImplGlfw_CharCallback(loop.window, static_cast<unsigned int>(e.a));
        break;
      case Event::Button:
        button_seen = true;
        ImGui_ImplGlfw_MouseButtonCallback(loop.window, e.a, e.b, e.c);
        break;
      case Event::Scroll:
        ImGui_ImplGlfw_ScrollCallback(loop.window, e.x, e.y);
        break;
      case Event::Focus:
        ImGui_ImplGlfw_WindowFocusCallback(loop.window, e.a);
        break;
      case Event::Enter:
        ImGui_ImplGlfw_CursorEnterCallback(loop.window, e.a);
        break;
    }
  }
  return fed;
}

std::string glfw_error() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description != nullptr ? description : "unknown error";
}

}  // namespace

std::optional<std::string> run_window(const WindowSpec& spec, const std::function<void(WindowServices&)>& create,
                                      const std::function<void()>& frame, const std::function<void()>& closed) {
  if (glfwInit() != GLFW_TRUE) return glfw_error();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, spec.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, spec.app_id.c_str());
  GLFWwindow* window = glfwCreateWindow(spec.width, spec.height, spec.title.c_str(), nullptr, nullptr);
  if (window == nullptr) {
    std::string reason = glfw_error();
    glfwTerminate();
    return reason;
  }
  glfwSetWindowSizeLimits(window, spec.min_width, spec.min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
  if (spec.icon && spec.icon->width > 0 && spec.icon->height > 0) {
    GLFWimage image{spec.icon->width, spec.icon->height, const_cast<unsigned char*>(spec.icon->rgba.data())};
    glfwSetWindowIcon(window, 1, &image);
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  Loop loop;
  loop.window = window;
  glfwSetWindowUserPointer(window, &loop);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui_ImplGlfw_InitForOpenGL(window, false);
  glfwSetKeyCallback(window, on_key);
  glfwSetCharCallback(window, on_char);
  glfwSetMouseButtonCallback(window, on_button);
  glfwSetScrollCallback(window, on_scroll);
  glfwSetWindowFocusCallback(window, on_focus);
  glfwSetCursorEnterCallback(window, on_enter);
  ImGui_ImplOpenGL3_Init("#version 150");

  WindowServices services;
  services.repaint = [] { glfwPostEmptyEvent(); };
  services.request_frame = [&loop] { loop.frame_requested = true; };
  services.close = [window] { glfwSetWindowShouldClose(window, GLFW_TRUE); };
  services.make_texture = [](std::uint32_t width, std::uint32_t height,
                             const std::uint8_t* pixels) -> std::shared_ptr<void> {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Figures are drawn for the pixels they are shown at and then sampled one to one;
    // mipmaps keep their thin strokes while one is shown shrunk until it is drawn again
    // for a new width (plain linear sampling below half size skips whole rows).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The handle is the texture name itself, as the OpenGL backend expects it.
    return std::shared_ptr<void>(reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)), [](void* handle) {
      const GLuint name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(handle));
      glDeleteTextures(1, &name);
    });
  };
  create(services);

  // Frames are drawn when something happened: input, a worker's repaint request, or a
  // widget that animates. The toolkit settles hover and layout over a frame or two, so
  // each wake-up draws a few frames.
  int frames_owed = 3;
  while (glfwWindowShouldClose(window) == 0) {
    if (frames_owed > 0 || !loop.events.empty()) {
      glfwPollEvents();
    } else if (ImGui::GetIO().WantTextInput) {
      glfwWaitEventsTimeout(0.5);  // the text cursor blinks
      frames_owed = 1;
    } else {
      glfwWaitEvents();
      frames_owed = 2;
    }
    if (feed_events(loop)) frames_owed = std::max(frames_owed, 3);
    loop.frame_requested = false;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    frame();
    ImGui::Render();
    int fb_width = 0;
    int fb_height = 0;
    glfwGetFramebufferSize(window, &fb_width, &fb_height);
    glViewport(0, 0, fb_width, fb_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
    frames_owed = loop.frame_requested ? std::max(frames_owed, 1) : frames_owed - 1;
  }
  // Nothing of the window outlives the loop; worker threads still running are not waited for.
  closed();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return std::nullopt;
}

}  // namespace qd::os
