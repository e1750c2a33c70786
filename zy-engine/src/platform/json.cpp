// The JSON value, its number literals and their reading as numbers.
//
// Why the project keeps its own JSON reader and writer rather than a library:
// the engine's documents carry numbers whose digits matter (integers far beyond
// 64 bits, exponents beyond the double range, decimals that must round exactly
// once and only when a caller asks). Common libraries turn every number into a
// double or an int64 while parsing and drop the text, and most reorder object
// keys; both would change what the engine reads and writes. Keeping the literal
// text and the document order is simple in a small recursive-descent parser
// (json_parse.cpp) and the two writers (json_write.cpp).
#include "platform/json.h"
#include "platform/json_detail.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

namespace zy::json {

namespace {

const Array& empty_array() {
  static const Array a;
  return a;
}

const Object& empty_object() {
  static const Object o;
  return o;
}

// Length of the number literal at the start of `s` (0 when there is none):
// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
size_t number_literal_length(std::string_view s) {
  size_t i = 0;
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && s[i] == '-') ++i;
  if (!digit(i)) return 0;
  if (s[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < s.size() && s[i] == '.') {
    if (!digit(i + 1)) return 0;
    i += 1;
    while (digit(i)) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (!digit(j)) return 0;
    while (digit(j)) ++j;
    i = j;
  }
  return i;
}

// For a literal that from_chars calls out of range: whether it overflows (else it
// underflows to zero). The decimal exponent of the first significant digit decides;
// a literal out of range always has that exponent far from zero, so saturating a
// huge written exponent changes nothing.
bool literal_overflows(std::string_view s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  int64_t lead = 0;  // decimal exponent of the first significant digit, plus one
  bool seen = false;
  bool fraction = false;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    char c = s[i];
    if (c == '.') {
      fraction = true;
      continue;
    }
    if (!seen && c == '0') {
      if (fraction) --lead;
      continue;
    }
    if (!seen) seen = true;
    if (!fraction && lead < (int64_t{1} << 40)) ++lead;
  }
  int64_t exp = 0;
  if (i < s.size()) {
    ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    for (; i < s.size(); ++i) {
      if (exp < (int64_t{1} << 40)) exp = exp * 10 + (s[i] - '0');
    }
    if (neg) exp = -exp;
  }
  return seen && lead + exp > 0;
}

}  // namespace

bool is_number_literal(std::string_view text) {
  size_t n = number_literal_length(text);
  return n != 0 && n == text.size();
}

size_t detail::number_literal_length(std::string_view s) { return zy::json::number_literal_length(s); }

Value Value::boolean(bool b) {
  Value v;
  v.type_ = Type::Bool;
  v.bool_ = b;
  return v;
}

Value Value::number_text(std::string text) {
  assert(is_number_literal(text));
  Value v;
  v.type_ = Type::Number;
  v.text_ = std::move(text);
  return v;
}

Value Value::number(int64_t i) { return number_text(std::to_string(i)); }

Value Value::string(std::string s) {
  Value v;
  v.type_ = Type::String;
  v.text_ = std::move(s);
  return v;
}

Value Value::array(Array items) {
  Value v;
  v.type_ = Type::Array;
  v.array_ = std::make_shared<Array>(std::move(items));
  return v;
}

Value Value::object(Object members) {
  Value v;
  v.type_ = Type::Object;
  v.object_ = std::make_shared<Object>(std::move(members));
  return v;
}

double Value::as_double() const {
  if (type_ != Type::Number || text_.empty()) return std::numeric_limits<double>::quiet_NaN();
  double d = 0.0;
  const char* first = text_.data();
  const char* last = first + text_.size();
  auto [ptr, ec] = std::from_chars(first, last, d);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    bool neg = text_[0] == '-';
    if (literal_overflows(text_)) {
      d = std::numeric_limits<double>::infinity();
    } else {
      d = 0.0;
    }
    return neg ? -d : d;
  }
  if (ec != std::errc()) return std::numeric_limits<double>::quiet_NaN();
  return d;
}

std::optional<int64_t> Value::as_i64() const {
  if (type_ != Type::Number) return std::nullopt;
  if (text_.find_first_of(".eE") != std::string::npos) return std::nullopt;
  int64_t i = 0;
  const char* first = text_.data();
  const char* last = first + text_.size();
  auto [ptr, ec] = std::from_chars(first, last, i);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return i;
}

const Array& Value::items() const { return type_ == Type::Array ? *array_ : empty_array(); }

const Object& Value::members() const { return type_ == Type::Object ? *object_ : empty_object(); }

Array& Value::items_mut() {
  if (type_ != Type::Array) {
    *this = array();
  } else if (array_.use_count() > 1) {
    array_ = std::make_shared<Array>(*array_);
  }
  return *array_;
}

Object& Value::members_mut() {
  if (type_ != Type::Object) {
    *this = object();
  } else if (object_.use_count() > 1) {
    object_ = std::make_shared<Object>(*object_);
  }
  return *object_;
}

const Value* Value::find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  for (const auto& m : *object_) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

void Value::set(std::string key, Value v) {
  Object& members = members_mut();
  for (auto& m : members) {
    if (m.first == key) {
      m.second = std::move(v);
      return;
    }
  }
  members.emplace_back(std::move(key), std::move(v));
}

void Value::push(Value v) { items_mut().push_back(std::move(v)); }

size_t Value::size() const {
  switch (type_) {
    case Type::Array:
      return array_->size();
    case Type::Object:
      return object_->size();
    default:
      return 0;
  }
}

}  // namespace zy::json
