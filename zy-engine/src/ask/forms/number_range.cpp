/*
 * Passes tokens through one for one, but a number no double can hold, or a group containing one,
 * is swapped for an unread copy and reported in `refused`.
 */
#include "ask/forms/exact_value.h"
#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// The first number of a list value that no double holds, as written.
std::optional<std::string> beyond_item(const json::Value& v) {
  if (v.is_number()) {
    if (!number_in_range(v.text(), v.as_double())) return v.text();
    return std::nullopt;
  }
  // Nested lists are searched depth first, and the first offender found ends the search.
  for (const json::Value& item : v.items())
    if (std::optional<std::string> b = beyond_item(item)) return b;
  return std::nullopt;
}

}  // namespace

Tokens refuse_out_of_range(const Tokens& in, Unread& refused) {
  Tokens out;
  out.reserve(in.size());
  for (const Token& t : in) {
    std::optional<std::string> beyond;
    if (t.kind == TokenKind::Number && !number_in_range(t.raw, t.value)) {
      beyond = t.raw;
    } else if (t.kind == TokenKind::Group) {
      // A group that does not parse as a list goes through unchanged.
      if (const std::optional<json::Value> list = read_list_value(t.raw)) beyond = beyond_item(*list);
    }
    if (!beyond) {
      out.push_back(t);
      continue;
    }
    refused.push_back(beyond_range(*beyond));
    out.push_back(unread_copy(t));
  }
  return out;
}

}  // namespace zy::ask::forms
