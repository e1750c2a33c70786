/*
 * Turns a str method call given by name into a call of the function that carries it out, and holds
 * the argument helpers those functions share. call_str_method passes the receiver's text and the
 * argument span on unchanged, and the handlers fetch what they need from the span, largely through
 * string_argument and start_argument. Failures travel back as error results. Translation through a
 * dict is done here as well, one decoded character at a time.
 */
#include "platform/unicode.h"
#include "py/compare.h"
#include "py/str/str_internal.h"
#include "py/str_methods.h"

namespace zy::py {

namespace strm {

// The view borrows the argument's own text, so args must outlive it.
Result<std::string_view> string_argument(Args args, size_t i) {
  if (i >= args.size()) return PyError::type("missing argument");
  if (!args[i].is_str()) return PyError::type("a str is required");
  return std::string_view(args[i].str());
}

// Has three outcomes: an error for a value that is no integer, an empty optional for a start past
// the end, or a Start. For "aéb" and -1 the start is character 2, which is byte 3.
Result<std::optional<Start>> start_argument(std::string_view s, Args args, size_t i) {
  if (i >= args.size() || args[i].is_none()) return std::optional<Start>(Start{});
  const int64_t raw = TRY(as_i64(args[i]));
  const auto n = static_cast<int64_t>(uni::char_count(s));
  int64_t start = raw;
  // Negative starts count from the end and stop at 0: for "abc", -1 becomes 2, while -10 becomes
  // -7 and then 0.
  if (start < 0) {
    start += n;
    if (start < 0) start = 0;
  }
  // A start equal to n is still valid, so an empty needle can be found at the very end; n + 1 is
  // not.
  if (start > n) return std::optional<Start>();
  const auto chars = static_cast<size_t>(start);
  return std::optional<Start>(Start{uni::byte_offset(s, chars), chars});
}

PyValue str_list(std::vector<std::string_view> chunks) {
  ValueVec items;
  items.reserve(chunks.size());
  for (std::string_view p : chunks) items.push_back(make_str(p));
  return make_list(std::move(items));
}

}  // namespace strm

using namespace strm;

// Names match exactly, case included. Handlers that take only s, such as str_title, ignore
// whatever arguments were given.
PyResult call_str_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  auto flag = [](bool b) -> PyResult { return PyValue::from_bool(b); };
  // Grouped by length so that a name is compared against few candidates.
  switch (name.size()) {
    case 4:
      if (name == "join") return str_join(s, args);
      if (name == "find") return str_find(s, args, false);
      break;
    case 5:
      if (name == "index") return str_find(s, args, true);
      if (name == "count") return str_count(s, args);
      if (name == "split") return str_split(s, args);
      if (name == "strip") return str_strip(s, args, Side::Both);
      if (name == "upper") return make_str(uni::to_upper(s));
      if (name == "lower") return make_str(uni::to_lower(s));
      if (name == "title") return str_title(s);
      if (name == "ljust") return str_justify(s, args, Justify::Left);
      if (name == "rjust") return str_justify(s, args, Justify::Right);
      if (name == "zfill") return str_zfill(s, args);
      break;
    case 6:
      if (name == "lstrip") return str_strip(s, args, Side::Start);
      if (name == "rstrip") return str_strip(s, args, Side::End);
      if (name == "center") return str_justify(s, args, Justify::Center);
      break;
    case 7:
      if (name == "replace") return str_replace(s, args);
      if (name == "isdigit") return flag(str_isdigit(s));
      if (name == "isascii") return flag(str_isascii(s));
      if (name == "isalpha") return flag(str_isalpha(s));
      if (name == "isupper") return flag(str_isupper(s));
      if (name == "islower") return flag(str_islower(s));
      if (name == "isspace") return flag(str_isspace(s));
      break;
    case 8:
      if (name == "endswith") return str_affix(s, args, true);
      break;
    case 9:
      if (name == "translate") {
        // Checked before the call because args[0] must exist to be passed by reference.
        if (args.empty()) return PyError::type("translate() missing an argument");
        return str_translate(s, args[0]);
      }
      break;
    case 10:
      if (name == "startswith") return str_affix(s, args, false);
      if (name == "splitlines") return str_splitlines(s);
      if (name == "capitalize") return str_capitalize(s);
      break;
    default:
      break;
  }
  // Reached by a length without a case and by a known length whose names all differ, as with the
  // eight letters of "casefold".
  return PyError::unsupported("str." + std::string(name));
}

// Scans the dict entries in order for each character, so the cost grows with text length times
// table size. Keys are compared by values_equal, which lets 97.0 match "a".
PyResult str_translate(std::string_view s, const PyValue& table) {
  // Empty text returns before the table is looked at, so even a table that is no dict gives no
  // error here.
  if (s.empty()) return make_str("");
  if (!table.is_dict()) return PyError::unsupported_operand("translate");
  DictBox& dict = table.dict();
  // Stays in scope for the whole loop, in which mapped points into dict.items.
  ReadBorrow borrow(dict.borrow);
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    const size_t begin = pos;
    // decode moves pos past the character, so begin to pos spans its original bytes, which are
    // copied unchanged when no key matches.
    const char32_t c = uni::decode(s, pos);
    const PyValue code = PyValue::from_int(static_cast<int64_t>(c));
    const PyValue* mapped = nullptr;
    for (const auto& [key, value] : dict.items) {
      if (values_equal(key, code)) {
        mapped = &value;
        break;
      }
    }
    if (mapped == nullptr) {
      out.append(s.substr(begin, pos - begin));
    } else if (mapped->is_none()) {
      // None in the table deletes the character.
    } else if (mapped->is_small_int()) {
      const int64_t v = mapped->int_value();
      // Surrogates and values above the last code point have no UTF-8 form, so they are refused
      // before append_utf8.
      if (v < 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return PyError::value("chr() arg not in range");
      uni::append_utf8(out, static_cast<char32_t>(v));
    } else if (mapped->is_str()) {
      out += mapped->str();
    } else {
      return PyError::type("character mapping must return integer, None or str");
    }
  }
  return make_str(std::move(out));
}

}  // namespace zy::py
