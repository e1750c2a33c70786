/*
 * Checks the option scan and the Windows splitter with tables of cases, and the informational
 * options by running the built program. The expected version and usage texts stand here once; the
 * direct text checks and the program runs both compare with them. Running the program takes popen
 * and wait statuses, so this needs a POSIX system, while the splitter is fed UTF-16 literals and
 * needs no Windows.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/identity.h"

namespace qd {
namespace {

using Items = std::vector<std::string>;
using Opt = std::optional<std::string>;

// Literals that do not use the constants of identity.h: a changed product name, version or model
// id fails the tests until these lines follow.
constexpr const char* kVersionLine = "Quorlen Materials Science 1.2.0 (model materials_science)\n";
constexpr const char* kUsageLine =
    "usage: quorlen-materials-science [--open <model>/<capability>] [--theme dark|light] [--ask \"question\" "
    "[--reply <file>]] | --selftest | --version\n";

TEST(Identity, NamesAndTexts) {
  EXPECT_EQ(window_title(), "Quorlen Materials Science");
  EXPECT_EQ(app_id(), "quorlen-materials-science");
  EXPECT_EQ(version_text(), kVersionLine);
  EXPECT_EQ(usage_text(), kUsageLine);
}

// Every case compares the action and all four options. An empty optional differs from one holding
// an empty string: "--ask" followed by an empty item must give a question that is present and
// empty.
TEST(CommandLine, OptionScan) {
  struct Case {
    Items items;
    LaunchAction action;
    Opt open, theme, ask;
    Opt reply = {};
  };
  const Case cases[] = {
      {{}, LaunchAction::Window, {}, {}, {}},
      {{"--version"}, LaunchAction::Version, {}, {}, {}},
      // The informational options win wherever they stand, even as another option's value.
      {{"--ask", "-V"}, LaunchAction::Version, {}, {}, {}},
      {{"--selftest", "--help", "-V"}, LaunchAction::Version, {}, {}, {}},
      {{"--selftest", "-h"}, LaunchAction::Help, {}, {}, {}},
      {{"--open", "x/y", "--help"}, LaunchAction::Help, {}, {}, {}},
      {{"--theme", "dark", "--selftest"}, LaunchAction::Selftest, {}, {}, {}},
      // Case and an equals sign make no option.
      {{"--VERSION", "-v", "--Help", "--theme=dark", "--SelfTest"}, LaunchAction::Window, {}, {}, {}},
      {{"--theme"}, LaunchAction::Window, {}, {}, {}},
      {{"--open", "--theme", "dark"}, LaunchAction::Window, "--theme", "dark", {}},
      {{"--ask", "a", "--ask", "b"}, LaunchAction::Window, {}, {}, "a"},
      {{"stray", "--theme", "light", "--ask", "", "--open", "materials_science/angle_between_planes"},
       LaunchAction::Window, "materials_science/angle_between_planes", "light", ""},
      {{"--ask", "q", "--reply", "reply.json"}, LaunchAction::Window, {}, {}, "q", "reply.json"},
      {{"--reply"}, LaunchAction::Window, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // The items in brackets name the failing case; an empty item still shows as [].
    std::string shown;
    for (const std::string& item : c.items) shown += "[" + item + "]";
    Launch launch = scan_options(c.items);
    EXPECT_EQ(launch.action, c.action) << shown;
    EXPECT_EQ(launch.options.open, c.open) << shown;
    EXPECT_EQ(launch.options.theme, c.theme) << shown;
    EXPECT_EQ(launch.options.ask, c.ask) << shown;
    EXPECT_EQ(launch.options.reply, c.reply) << shown;
  }
}

// The literals are escaped once for C++: the case written a\\\\\\\"b is a line with three
// backslashes and a quote, and its item holds one backslash and the quote.
TEST(CommandLine, WindowsSplitter) {
  struct Case {
    std::u16string line;
    Items items;
  };
  const Case cases[] = {
      {u"", {}},
      {u"prog.exe", {}},
      {u"prog.exe   \t ", {}},
      // The program name: quotes toggle, backslashes are plain; blanks inside quotes stay.
      {u"\"C:\\Program Files\\q\\prog.exe\" --version", {"--version"}},
      {u"C:\\a\\\"b c\"\\prog.exe x", {"x"}},
      {u"p a  b\tc", {"a", "b", "c"}},
      {u"p \"a b\" c", {"a b", "c"}},
      {u"p a\"b c\"d", {"ab cd"}},
      {u"p \"\"", {""}},
      {u"p \"\" x", {"", "x"}},
      // Two quotes inside quotes give one and quoting goes on.
      {u"p \"a\"\"b c\"", {"a\"b c"}},
      // Backslashes: alone they stand for themselves; before a quote they halve, and an
      // odd run leaves a literal quote.
      {u"p a\\b a\\\\b", {"a\\b", "a\\\\b"}},
      {u"p a\\\"b", {"a\"b"}},
      {u"p a\\\\\"b c\"", {"a\\b c"}},
      {u"p a\\\\\\\"b", {"a\\\"b"}},
      {u"p \"a\\\" b\"", {"a\" b"}},
      {u"p \"a b\\\\\" c", {"a b\\", "c"}},
      {u"p --ask \"what is\"", {"--ask", "what is"}},
      // UTF-16 to UTF-8, a pair of surrogates included; an unpaired one drops its item.
      {u"p \u00e9\u4e2d \U0001F600 a\xD800 b\xDC00 c", {"\xC3\xA9\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "c"}},
  };
  for (const Case& c : cases) {
    // The message narrows each UTF-16 unit to a char, so a line beyond ASCII prints garbled there;
    // the comparison does not depend on it.
    EXPECT_EQ(split_command_line(c.line), c.items) << std::string(c.line.begin(), c.line.end());
  }
}

struct ProgramRun {
  std::string out;
  int exit_code = -1;
};

// Runs the program through the shell and collects its standard output; standard error is thrown
// away. The arguments are pasted in as they are, so the shell splits them and a case must hold
// plain words. The exit code stays -1 when the pipe cannot be opened.
ProgramRun run_program(const std::string& args) {
  ProgramRun run;
  std::string command = std::string(QUORLEN_DESKTOP_PROGRAM) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status, which has to be unpacked before it compares with an exit code; an
  // end by a signal counts as -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Covers what the scan alone cannot show: that the chosen action prints its text on standard
// output and ends with 0.
TEST(Program, InformationalOptions) {
  struct Case {
    std::string args;
    std::string out;
  };
  const Case cases[] = {
      {"--version", kVersionLine},
      {"-V", kVersionLine},
      {"--ask -V", kVersionLine},
      {"--help", kUsageLine},
      {"--selftest -h", kUsageLine},
  };
  for (const Case& c : cases) {
    ProgramRun run = run_program(c.args);
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.exit_code, 0) << c.args;
  }
}

}  // namespace
}  // namespace qd
