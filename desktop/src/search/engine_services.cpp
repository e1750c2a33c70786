#include "search/engine_services.h"

#include "data/catalog.h"

namespace qd {

void ensure_builtin_model() { (void)model_table()[0].model(); }

std::string engine_search_capabilities(std::string_view, std::size_t) { return "[]"; }

zy::json::Value engine_ask_question(std::string_view) {
  return zy::json::Value::object({{"capability", zy::json::Value()}, {"outcome", zy::json::Value::string("OUT_OF_SCOPE")}});
}

}  // namespace qd
