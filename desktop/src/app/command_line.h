// The program's command line: splitting a Windows command line into items, and the
// scan of the items for the informational and the window options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// The window options, handed to the window's creation step.
struct LaunchOptions {
  std::optional<std::string> open;
  std::optional<std::string> theme;
  std::optional<std::string> ask;
  // A file holding the reader's reply to the --ask question, shown as the reader's own: a
  // reply the reader does not give yet can be looked at in the window.
  std::optional<std::string> reply;
};

enum class LaunchAction { Version, Help, Selftest, Window };

struct Launch {
  LaunchAction action = LaunchAction::Window;
  LaunchOptions options;  // filled only for LaunchAction::Window
};

// Reads the items after the program name. Options match whole items, with case; the
// informational ones win wherever they stand, even as another option's value.
Launch scan_options(const std::vector<std::string>& items);

// The items after the program name of a whole Windows command line, by the system's
// own quoting and backslash rules, as UTF-8. An item that is not well-formed UTF-16
// (an unpaired surrogate) is dropped: it cannot name anything the program knows.
std::vector<std::string> split_command_line(std::u16string_view line);

}  // namespace qd
