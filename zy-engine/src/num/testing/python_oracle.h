// Runs the reference interpreter once over a batch of inputs: the script reads the input
// file named by sys.argv[1] and prints one answer line per input line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zy::testing {

// The interpreter is the configured one unless another is named (one that has a library
// the configured interpreter lacks).
inline std::vector<std::string> run_python_batch(const std::string& script, const std::vector<std::string>& input_lines,
                                                 const std::string& python = QUORLEN_PYTHON) {
  char dir_template[] = "/tmp/zy-oracle-XXXXXX";
  const char* dir = mkdtemp(dir_template);
  if (dir == nullptr) return {};
  const std::string script_path = std::string(dir) + "/oracle.py";
  const std::string input_path = std::string(dir) + "/input.txt";
  {
    std::ofstream(script_path) << script;
    std::ofstream in(input_path);
    for (const auto& line : input_lines) in << line << '\n';
  }
  const std::string command = python + " " + script_path + " " + input_path;
  std::vector<std::string> out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    int ch;
    while ((ch = fgetc(pipe)) != EOF) {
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

inline std::string hex_bits(double x) {
  char buf[24];
  uint64_t bits;
  static_assert(sizeof bits == sizeof x);
  __builtin_memcpy(&bits, &x, sizeof bits);
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
  return buf;
}

}  // namespace zy::testing
