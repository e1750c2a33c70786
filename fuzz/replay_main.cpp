// Reads every question of the given files and folders through the fuzz target's checks,
// then times the whole reader on each (the least of three readings), and prints the count, the total time and the
// slowest question with its time: the corpus timed in the build it is compiled in (a
// release build for the reader's budget).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  // The first question builds the model and its search index; time the questions after.
  const zy::eng::Model& model = ms::builtin_model();
  (void)zy::ask::ask_question(model, "What is the density of copper with a = 0.3615 nm?");
  using Clock = std::chrono::steady_clock;
  double total = 0, slowest = -1;
  std::filesystem::path slowest_file;
  for (const auto& f : files) {
    const std::string q = contents(f);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(q.data()), q.size());
    // The least of three readings: a busy machine adds to a time, never takes from it.
    double ms = 0;
    for (int k = 0; k < 3; ++k) {
      const auto start = Clock::now();
      (void)zy::ask::ask_question(model, q);
      const double once = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      ms = k == 0 ? once : std::min(ms, once);
    }
    total += ms;
    if (ms > slowest) slowest = ms, slowest_file = f;
  }
  std::printf("%zu questions in %.1f ms; slowest %.3f ms: %s (%ju bytes)\n", files.size(), total,
              std::max(slowest, 0.0), slowest_file.string().c_str(),
              static_cast<uintmax_t>(files.empty() ? 0 : std::filesystem::file_size(slowest_file)));
  return 0;
}
