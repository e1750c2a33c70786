#include "py/error.h"

#include <cstdio>

namespace zy::py {

const char* error_kind_name(PyErrorKind kind) {
  switch (kind) {
    case PyErrorKind::Value: return "Value";
    case PyErrorKind::ZeroDivision: return "ZeroDivision";
    case PyErrorKind::Overflow: return "Overflow";
    case PyErrorKind::Type: return "Type";
    case PyErrorKind::Key: return "Key";
    case PyErrorKind::Index: return "Index";
    case PyErrorKind::Unsupported: return "Unsupported";
    case PyErrorKind::Other: return "Other";
  }
  return "Other";
}

PyError PyError::unsupported_operand(const char* op) {
  return type(std::string("unsupported operand for ") + op);
}

std::string py_error_debug(const PyError& e) {
  std::string out = error_kind_name(e.kind);
  switch (e.kind) {
    case PyErrorKind::ZeroDivision:
    case PyErrorKind::Overflow:
    case PyErrorKind::Index:
      return out;
    default:
      break;
  }
  out += "(\"";
  for (unsigned char c : e.message) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += "\")";
  return out;
}

namespace {
struct WorkBudget {
  uint64_t counter = 0;
  uint64_t limit = kNoWorkLimit;
  bool tripped = false;
};
thread_local WorkBudget t_budget;
}  // namespace

PyStatus work_tick() {
  WorkBudget& b = t_budget;
  ++b.counter;
  if (b.counter > b.limit) [[unlikely]] {
    b.tripped = true;
    return PyError::unsupported("work limit");
  }
  return Ok{};
}

uint64_t work_counter() { return t_budget.counter; }
void set_work_limit(uint64_t absolute_limit) { t_budget.limit = absolute_limit; }
uint64_t work_limit() { return t_budget.limit; }
bool work_tripped() { return t_budget.tripped; }
void clear_work_tripped() { t_budget.tripped = false; }

}  // namespace zy::py
