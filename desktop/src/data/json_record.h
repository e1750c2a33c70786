// Reading the built-in documents' objects into records. The documents are read
// strictly: a record's own keys at most once each, keys the record does not name skipped
// with their values, and every value of the JSON type its field expects.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace qd {

// A fault in a document that parsed as JSON but does not hold the records it should.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The parse the documents share: strict white space, at most 128 levels, and every
// member of an object kept, so that a record can refuse a repeated key while a map
// lets the later entry win.
zy::json::ParseResult parse_document(std::string_view text);

// The members of `object` named by `names`, in the order of `names`; nullptr for a
// name the object lacks. Throws RecordError when `object` is not an object or holds a
// named key twice. `what` names the record in the error text.
std::vector<const zy::json::Value*> record_fields(const zy::json::Value& object,
                                                  std::initializer_list<std::string_view> names,
                                                  std::string_view what);

// Typed access to a field; each throws RecordError naming `what` and `key`.
const zy::json::Value& required(const zy::json::Value* v, std::string_view what, std::string_view key);
std::string string_field(const zy::json::Value& v, std::string_view what, std::string_view key);
// A missing field gives the empty text.
std::string optional_string(const zy::json::Value* v, std::string_view what, std::string_view key);
const zy::json::Array& array_field(const zy::json::Value& v, std::string_view what, std::string_view key);
const zy::json::Object& object_field(const zy::json::Value& v, std::string_view what, std::string_view key);

}  // namespace qd
