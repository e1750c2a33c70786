// A small JSON value that keeps what the engine's documents need and common
// libraries drop: object keys in document order and the literal text of every
// number (a 400-digit integer or 1e400 survives a round trip unchanged).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zy::json {

enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;

class Value {
 public:
  Value() = default;  // null
  static Value null() { return Value(); }
  static Value boolean(bool b);
  // `text` must be a valid JSON number literal; it is kept verbatim.
  static Value number_text(std::string text);
  static Value number(int64_t i);
  static Value string(std::string s);
  static Value array(Array items = {});
  static Value object(Object members = {});

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_bool() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Number; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }

  bool as_bool() const { return bool_; }
  // The literal text of a number, or the contents of a string.
  const std::string& text() const { return text_; }
  // A number read as a double (correctly rounded; may be +-inf for 1e400).
  double as_double() const;
  // A number whose literal is a plain integer that fits a signed 64-bit value.
  std::optional<int64_t> as_i64() const;

  // Copies of a Value share their array or object until one of them is changed
  // through items_mut / members_mut (or set / push), which first takes a private copy.
  // items() of a non-array and members() of a non-object are empty.
  const Array& items() const;
  // On a value that is not an array (or object), these first make it an empty one.
  Array& items_mut();
  const Object& members() const;
  Object& members_mut();

  // Object access: the member's value or nullptr. Linear scan; documents are small per object.
  const Value* find(std::string_view key) const;
  // Inserts or replaces; a replaced key keeps its first position.
  void set(std::string key, Value v);
  // Array append.
  void push(Value v);
  // Elements of an array, members of an object, 0 for anything else.
  size_t size() const;

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  std::string text_;
  std::shared_ptr<Array> array_;
  std::shared_ptr<Object> object_;
};

struct ParseOptions {
  size_t max_depth = 128;
  // Off by default: a repeated key replaces the earlier value at its first position.
  bool reject_duplicate_keys = false;
  // A repeated key is kept as a further member, in document order, so that a typed
  // reader can tell a repeated record field from a repeated map key. find() then
  // answers the first. Ignored when reject_duplicate_keys is set.
  bool keep_duplicate_keys = false;
};

struct ParseError {
  std::string message;  // e.g. "expected value", "duplicate key \"a\"", "nesting too deep"
  size_t line = 1;      // 1-based
  size_t column = 1;    // 1-based, in bytes
};

struct ParseResult {
  std::optional<Value> value;
  ParseError error;  // meaningful when !value
  bool ok() const { return value.has_value(); }
};

// True when `text` is exactly one number literal of the JSON grammar.
bool is_number_literal(std::string_view text);

// Strict RFC 8259 reading: white space is space, tab, LF and CR only; strings must be valid UTF-8.
ParseResult parse(std::string_view text, const ParseOptions& options = {});

// Compact text: "," and ":" separators, keys in stored order, non-ASCII kept as UTF-8.
std::string write_compact(const Value& v);
// The package style: ", " and ": " separators, keys sorted by code point at every
// level, and every non-ASCII character escaped as \uXXXX so the text is pure ASCII.
std::string write_package(const Value& v);

}  // namespace zy::json
