// Until the relation solver lands, a relation request is a defect of this build.
#include "engine/relation.h"

namespace zy::eng {

Answer solve_relation(const Model&, const RelationSpec&, std::span<const GivenInput>, const std::optional<std::string>&) {
  return internal_error_answer();
}

}  // namespace zy::eng
