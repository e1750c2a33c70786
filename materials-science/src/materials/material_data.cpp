#include "materials/material_data.h"

#include <cstdio>
#include <cstdlib>

namespace ms {

extern const std::string_view kMaterialsJson;

std::string_view material_data_text() { return kMaterialsJson; }

const zy::json::Value& material_data() {
  static const zy::json::Value document = [] {
    zy::json::ParseResult parsed = zy::json::parse(kMaterialsJson);
    if (!parsed.ok()) {
      // The text is checked by the tests before it is embedded: a failure here is a build fault.
      std::fprintf(stderr, "built-in material data: %s at line %zu\n", parsed.error.message.c_str(), parsed.error.line);
      std::abort();
    }
    return std::move(*parsed.value);
  }();
  return document;
}

}  // namespace ms
