// Assembles the built-in documents from the capability data files and the shared data:
// the model package, the catalog and this model's family-index entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace ms::tools {

struct SharedData {
  zy::json::Value model;   // model id, distribution, version, display, field, summary
  zy::json::Value kinds;   // kind name -> {unit, dim[, difference]}
  zy::json::Value labels;  // phrase -> [kind, role]
  zy::json::Value terms;   // the question reader's term lists
};

struct CapabilityFile {
  std::string path;  // for messages; its file name must be "<key>.json"
  zy::json::Value doc;
};

struct Documents {
  std::string package;       // ASCII, keys sorted, ", " and ": " separators
  std::string catalog;       // compact, keys in the catalog's order
  std::string family_index;  // compact, one model
};

struct Assembly {
  std::optional<Documents> documents;
  std::string error;  // when documents is empty: "<path>: <what is wrong>"
};

Assembly assemble_documents(const SharedData& shared, const std::vector<CapabilityFile>& capabilities);

// A C++ source defining ms::builtin_package_text(), builtin_catalog_text() and
// builtin_family_index_text() over byte arrays holding the three documents.
std::string embedded_documents_source(const Documents& documents);

}  // namespace ms::tools
