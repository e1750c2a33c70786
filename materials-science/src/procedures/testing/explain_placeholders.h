// The placeholders of a capability's standard explanation in the built-in catalog, in the
// order of first use, for tests that hold each template to the placeholders it must use.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "lib/documents.h"
#include "platform/json.h"

namespace ms::testing {

// "{in:x}" and the like, each once; empty when the capability has no standard template.
inline std::vector<std::string> standard_placeholders(const std::string& key) {
  static const zy::json::Value catalog = *zy::json::parse(builtin_catalog_text()).value;
  std::vector<std::string> found;
  const zy::json::Value* explain = catalog.find("explain")->find(key);
  if (explain == nullptr || explain->find("standard") == nullptr) return found;
  const std::string text = explain->find("standard")->text();
  static const std::regex kPlaceholder(R"(\{(in|out|val):[A-Za-z0-9_]+\})");
  for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
    bool seen = false;
    for (const std::string& f : found) seen = seen || f == it->str();
    if (!seen) found.push_back(it->str());
  }
  return found;
}

}  // namespace ms::testing
