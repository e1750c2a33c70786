/*
 * Gives the document readers a shared parse and checked access to the fields of a record. A reader
 * parses with parse_document, picks its keys with record_fields, then passes each result through
 * required and a typed accessor, any of which reports a fault as RecordError. Pointers and
 * references returned here lead into the parsed tree, which has to outlive them.
 */
#include "data/json_record.h"

namespace qd {

using zy::json::Value;

zy::json::ParseResult parse_document(std::string_view text) {
  zy::json::ParseOptions options;
  options.max_depth = 128;
  // Without this record_fields could not see a second copy of a key and refuse it.
  options.keep_duplicate_keys = true;
  return zy::json::parse(text, options);
}

namespace {

// The message has the form: topic: "name" missing.
[[noreturn]] void fail(std::string_view what, std::string_view key, std::string_view problem) {
  throw RecordError(std::string(what) + ": \"" + std::string(key) + "\" " + std::string(problem));
}

}  // namespace

std::vector<const Value*> record_fields(const Value& object, std::initializer_list<std::string_view> names,
                                        std::string_view what) {
  if (!object.is_object()) throw RecordError(std::string(what) + ": expected an object");
  std::vector<const Value*> found(names.size(), nullptr);
  for (const auto& [key, value] : object.members()) {
    // k is the position of name in names: with the names name and caps, the key caps fills
    // found[1]. A filled place also marks the key as seen, even if its value is null.
    size_t k = 0;
    for (std::string_view name : names) {
      if (key == name) {
        if (found[k] != nullptr) fail(what, key, "given twice");
        found[k] = &value;
        break;
      }
      ++k;
    }
  }
  return found;
}

const Value& required(const Value* v, std::string_view what, std::string_view key) {
  // A key whose value is JSON null is present and passes; the typed accessor after it then refuses
  // the null.
  if (v == nullptr) fail(what, key, "missing");
  return *v;
}

std::string string_field(const Value& v, std::string_view what, std::string_view key) {
  if (!v.is_string()) fail(what, key, "expected a string");
  return v.text();
}

std::string optional_string(const Value* v, std::string_view what, std::string_view key) {
  // Just a missing key gives empty text; a value of another type, null included, still throws.
  return v == nullptr ? std::string() : string_field(*v, what, key);
}

const zy::json::Array& array_field(const Value& v, std::string_view what, std::string_view key) {
  if (!v.is_array()) fail(what, key, "expected an array");
  return v.items();
}

const zy::json::Object& object_field(const Value& v, std::string_view what, std::string_view key) {
  if (!v.is_object()) fail(what, key, "expected an object");
  return v.members();
}

}  // namespace qd
