// The program's entry: the informational options answer on the console of the process
// that started the program; everything else opens the window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/identity.h"
#include "os/os.h"
#include "selftest/selftest.h"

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
  qd::os::attach_parent_console();
  std::fprintf(stderr, "%s %s: the desktop window is not part of this build yet.\n", qd::window_title().c_str(),
               qd::kProgramVersion);
  return 1;
}
