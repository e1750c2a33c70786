// ms-assemble <shared data dir> <procedures dir> <output dir>
//
// Reads the shared data (model.json, kinds.json, labels.json, terms.json, and beside them
// one file per kind of the field's knowledge the reader takes as records, each set into
// the terms under its file's name: conventions.json is the terms' "conventions") and every
// capability data file (*.json) under the procedures folder, and writes package.json,
// catalog.json, family_index.json and builtin_documents.cpp into the output folder.
// A file whose content is unchanged is left alone, so a rebuild compiles nothing new.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "assemble.h"

namespace fs = std::filesystem;
using zy::json::Value;

namespace {

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

bool read_json(const fs::path& path, Value& out) {
  std::string text;
  if (!read_file(path, text)) {
    std::cerr << path.string() << ": cannot read\n";
    return false;
  }
  zy::json::ParseOptions options;
  options.reject_duplicate_keys = true;
  zy::json::ParseResult parsed = zy::json::parse(text, options);
  if (!parsed.ok()) {
    std::cerr << path.string() << ":" << parsed.error.line << ":" << parsed.error.column << ": "
              << parsed.error.message << "\n";
    return false;
  }
  out = std::move(*parsed.value);
  return true;
}

bool write_if_changed(const fs::path& path, const std::string& content) {
  std::string existing;
  if (read_file(path, existing) && existing == content) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) {
    std::cerr << path.string() << ": cannot write\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: ms-assemble <shared data dir> <procedures dir> <output dir>\n";
    return 2;
  }
  fs::path data_dir = argv[1], procedures_dir = argv[2], out_dir = argv[3];

  ms::tools::SharedData shared;
  if (!read_json(data_dir / "model.json", shared.model) || !read_json(data_dir / "kinds.json", shared.kinds) ||
      !read_json(data_dir / "labels.json", shared.labels) || !read_json(data_dir / "terms.json", shared.terms))
    return 1;
  std::vector<fs::path> records;
  for (const fs::directory_entry& entry : fs::directory_iterator(data_dir)) {
    const std::string stem = entry.path().stem().string();
    if (entry.is_regular_file() && entry.path().extension() == ".json" && stem != "model" && stem != "kinds" &&
        stem != "labels" && stem != "terms")
      records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  for (const fs::path& path : records) {
    if (shared.terms.find(path.stem().string())) {
      std::cerr << path.string() << ": terms.json already holds \"" << path.stem().string() << "\"\n";
      return 1;
    }
    Value doc;
    if (!read_json(path, doc)) return 1;
    shared.terms.set(path.stem().string(), std::move(doc));
  }

  // Test fixtures sit in testdata/ folders beside the tests; they are no capability data.
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(procedures_dir); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename() == "testdata") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<ms::tools::CapabilityFile> capabilities;
  for (const fs::path& path : paths) {
    ms::tools::CapabilityFile file{path.string(), {}};
    if (!read_json(path, file.doc)) return 1;
    capabilities.push_back(std::move(file));
  }

  ms::tools::Assembly assembly = ms::tools::assemble_documents(shared, capabilities);
  if (!assembly.documents) {
    std::cerr << assembly.error << "\n";
    return 1;
  }
  const ms::tools::Documents& d = *assembly.documents;
  fs::create_directories(out_dir);
  bool ok = write_if_changed(out_dir / "package.json", d.package) &&
            write_if_changed(out_dir / "catalog.json", d.catalog) &&
            write_if_changed(out_dir / "family_index.json", d.family_index) &&
            write_if_changed(out_dir / "builtin_documents.cpp", ms::tools::embedded_documents_source(d));
  return ok ? 0 : 1;
}
