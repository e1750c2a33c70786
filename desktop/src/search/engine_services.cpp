#include "search/engine_services.h"

#include "ask/reader.h"
#include "ask/search/search.h"
#include "data/catalog.h"

namespace qd {

void ensure_builtin_model() { (void)model_table()[0].model(); }

std::string engine_search_capabilities(std::string_view query, std::size_t limit) {
  return zy::ask::search_capabilities(model_table()[0].model().data, query, limit);
}

zy::json::Value engine_ask_question(std::string_view question) {
  return zy::ask::ask_question(model_table()[0].model(), question);
}

}  // namespace qd
