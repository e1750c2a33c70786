// Runs the reference interpreter once over a batch of cases. The script reads the file
// named by sys.argv[1] and prints one line per input line. Texts cross the boundary as
// hex of their UTF-8 bytes, so no quoting rules of either side get in the way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "num/testing/python_oracle.h"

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
  return zy::testing::run_python_batch(kPythonPrelude + script_body, lines);
}

}  // namespace zy::py::testing
