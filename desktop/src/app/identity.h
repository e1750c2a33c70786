#pragma once

#include <string>

// What the program calls itself: the window title (also the first words of the version
// line), the application id (also the X11 class name and the usage line's program name)
// and the program's version.
namespace qd {

inline constexpr const char* kProductName = "Quorlen";
inline constexpr const char* kProgramVersion = "1.2.0";

// "Quorlen" and the display name of this program's model in the family index; the
// product name alone when the index does not list the model. Loads the index.
std::string window_title();

// "quorlen-materials-science".
std::string app_id();

// The answer to --version, with its line feed.
std::string version_text();

// The answer to --help, with its line feed.
std::string usage_text();

}  // namespace qd
