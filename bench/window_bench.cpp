// The window: the CPU time of one frame of a capability page showing its answer, and the
// time from opening the window to the end of its first frame (under the display in
// DISPLAY, or a virtual X server started for the purpose).
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/icon.h"
#include "app/identity.h"
#include "app/shell.h"
#include "os/window.h"

namespace {

void BM_CapabilityPageFrame(benchmark::State& state) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1320, 860);
  io.DeltaTime = 1.0f / 60.0f;
  qd::UiContext ui;
  std::vector<std::function<void()>> threads;
  ui.spawn = [&](std::function<void()> body) {
    threads.push_back(std::move(body));
    return true;
  };
  std::unique_ptr<qd::App> app =
      qd::create_app(ui, {"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  for (auto& body : threads) body();  // the warm-up and the run, to the end
  auto frame = [&] {
    ImGui::NewFrame();
    qd::update(*app, ui);
    ImGui::Render();
    benchmark::DoNotOptimize(ImGui::GetDrawData());
  };
  for (int i = 0; i < 3; ++i) frame();
  if (qd::capability_page(*app) == nullptr || !qd::capability_page(*app)->answer) {
    state.SkipWithError("the worked example was not answered");
  }
  for (auto _ : state) frame();
  app.reset();
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_CapabilityPageFrame)->Unit(benchmark::kMicrosecond);

// A virtual X server on a display it picks, for a machine without one; its process id,
// 0 when the display in DISPLAY serves, -1 when there is none.
pid_t ensure_display() {
  if (std::getenv("DISPLAY") != nullptr) return 0;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  return pid;
}

// Cold: the first window of the process, with the fonts, the theme, the built-in index and
// catalog read for the first time, as a user's start-up does. "program_ms" is the part
// spent in the program's own code (creating the App and updating the first frame).
void BM_StartupToFirstFrame(benchmark::State& state) {
  const pid_t server = ensure_display();
  if (server < 0) {
    state.SkipWithError("no display and no Xvfb");
    return;
  }
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point first_frame;
    Clock::duration own{};  // the program's own share: creating the App and its first frame
    qd::UiContext ui;
    std::unique_ptr<qd::App> app;
    std::function<void()> close;
    qd::os::WindowSpec spec;
    spec.title = qd::window_title();
    spec.app_id = qd::app_id();
    spec.icon = qd::os::decode_png(qd::window_icon_png());
    const auto failure = qd::os::run_window(
        spec,
        [&](qd::os::WindowServices& services) {
          const Clock::time_point t = Clock::now();
          ui.request_frame = services.request_frame;
          close = services.close;
          app = qd::create_app(ui, {});
          own += Clock::now() - t;
        },
        [&] {
          const Clock::time_point t = Clock::now();
          qd::update(*app, ui);
          close();
          own += Clock::now() - t;
        },
        [&] {
          first_frame = Clock::now();
          app.reset();
        });
    if (failure) {
      state.SkipWithError(failure->c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(first_frame - start).count());
    // The rest is the window system's and the OpenGL driver's (context, shaders, first draw).
    state.counters["program_ms"] = std::chrono::duration<double, std::milli>(own).count();
  }
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    unsetenv("DISPLAY");
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
