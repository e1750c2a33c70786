#include "lib/testing/student_rows.h"

#include <algorithm>
#include <fstream>

namespace ms::testing {

std::vector<std::string> student_question_texts(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".tsv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      size_t at = 0;
      for (int tab = 0; tab < 3 && at != std::string::npos; ++tab) {
        at = line.find('\t', at);
        if (at != std::string::npos) ++at;
      }
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
  }
  return out;
}

}  // namespace ms::testing
