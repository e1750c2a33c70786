// The program's entry. The window and its pages come with the desktop work;
// until then the informational options answer as they will in the full program.
#include <cstdio>
#include <cstring>

#include "app/identity.h"

namespace {

bool has_item(int argc, char** argv, const char* a, const char* b) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], a) == 0 || std::strcmp(argv[i], b) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (has_item(argc, argv, "--version", "-V")) {
    std::printf("%s\n", qd::model_version_line());
    return 0;
  }
  if (has_item(argc, argv, "--help", "-h")) {
    std::printf("usage: %s [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version\n",
                qd::kAppId);
    return 0;
  }
  std::fprintf(stderr, "%s %s: the desktop window is not part of this build yet.\n", qd::kWindowTitle, qd::kProgramVersion);
  return 1;
}
