// Runs the reference interpreter once over a batch of cases. The script reads the file
// named by sys.argv[1] and prints one line per input line. Texts cross the boundary as
// hex of their UTF-8 bytes, so no quoting rules of either side get in the way.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zy::py::testing {

inline std::string hex_text(std::string_view s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(2 * s.size());
  for (unsigned char c : s) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// The helpers every oracle script starts with: h(s) decodes hex to str, x(s) encodes.
inline constexpr const char* kPythonPrelude = R"(import sys
def h(t): return bytes.fromhex(t).decode('utf-8')
def x(s): return s.encode('utf-8').hex()
lines = open(sys.argv[1], encoding='ascii').read().split('\n')[:-1]
)";

inline std::vector<std::string> run_cpython(const std::string& script_body, const std::vector<std::string>& lines) {
  char dir_template[] = "/tmp/zy-cpython-XXXXXX";
  const char* dir = mkdtemp(dir_template);
  if (dir == nullptr) return {};
  const std::string script_path = std::string(dir) + "/case.py";
  const std::string input_path = std::string(dir) + "/input.txt";
  {
    std::ofstream(script_path) << kPythonPrelude << script_body;
    std::ofstream in(input_path);
    for (const auto& line : lines) in << line << '\n';
  }
  const std::string command = std::string(QUORLEN_PYTHON) + " " + script_path + " " + input_path;
  std::vector<std::string> out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    int ch;
    while ((ch = std::fgetc(pipe)) != EOF) {
      if (ch == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line.push_back(static_cast<char>(ch));
      }
    }
    pclose(pipe);
  }
  std::remove(script_path.c_str());
  std::remove(input_path.c_str());
  rmdir(dir);
  return out;
}

}  // namespace zy::py::testing
