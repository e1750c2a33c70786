/*
 * Gives error kinds their names, renders an error as its kind plus an escaped message, and holds
 * the step budget of each thread. A step past the limit leads to work_limit_error, which sets
 * tripped; the flag then stays set until clear_work_tripped, even if the returned error is
 * dropped.
 */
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
  // Unsigned bytes let UTF-8 pass unchanged: as a signed char, c3 would be negative, fall below
  // 0x20 and be escaped.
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

constinit thread_local WorkBudget t_work_budget{};

PyError work_limit_error() {
  t_work_budget.tripped = true;
  return PyError::unsupported("work limit");
}

uint64_t work_counter() { return t_work_budget.counter; }
// The limit is a counter value, not an allowance: with the counter at 100, allowing 50 more steps
// takes a limit of 150.
void set_work_limit(uint64_t absolute_limit) { t_work_budget.limit = absolute_limit; }
uint64_t work_limit() { return t_work_budget.limit; }
bool work_tripped() { return t_work_budget.tripped; }
void clear_work_tripped() { t_work_budget.tripped = false; }

}  // namespace zy::py
