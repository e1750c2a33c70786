#pragma once

// What the program calls itself: the window title, the application id (also the X11
// class name and the usage line's program name) and the program's version.
namespace qd {

inline constexpr const char* kWindowTitle = "Quorlen Materials Science";
inline constexpr const char* kAppId = "quorlen-materials-science";
inline constexpr const char* kProgramVersion = "1.2.0";

const char* model_version_line();

}  // namespace qd
