#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qd {
namespace {

// Without a display the window cannot open: one line on the error stream, exit code 1.
TEST(Program, WindowThatCannotOpen) {
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QUORLEN_DESKTOP_PROGRAM) + " --theme light 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string err;
  char buffer[512];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) err.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string lead = "Quorlen could not open its window: ";
  ASSERT_GT(err.size(), lead.size() + 1) << err;
  EXPECT_EQ(err.substr(0, lead.size()), lead);
  EXPECT_EQ(err.back(), '\n');
  EXPECT_EQ(err.find('\n'), err.size() - 1);  // one line
}

}  // namespace
}  // namespace qd
