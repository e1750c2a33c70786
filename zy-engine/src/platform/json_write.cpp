// The two text forms. Escaping follows what the reference runtime's own JSON
// module writes (lower-case hex, DEL kept in compact text and escaped in ASCII
// text), so the documents compare byte for byte.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/unicode.h"

namespace zy::json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void append_u_escape(std::string& out, uint32_t unit) {
  out += "\\u";
  out.push_back(kHex[(unit >> 12) & 0xF]);
  out.push_back(kHex[(unit >> 8) & 0xF]);
  out.push_back(kHex[(unit >> 4) & 0xF]);
  out.push_back(kHex[unit & 0xF]);
}

// Short escapes for the characters that have one; false for every other.
bool append_short_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\b': out += "\\b"; return true;
    case '\f': out += "\\f"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default: return false;
  }
}

void append_string_utf8(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (!append_short_escape(out, c)) {
        if (c < 0x20) {
          append_u_escape(out, c);
        } else {
          out.push_back(static_cast<char>(c));
        }
      }
      ++i;
      continue;
    }
    // A byte that is not well-formed UTF-8 (only in values built by hand) is written
    // as U+FFFD, so the text stays valid.
    uni::append_utf8(out, uni::decode(s, i));
  }
  out.push_back('"');
}

void append_string_ascii(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    uint32_t cp = uni::decode(s, i);
    if (cp < 0x80 && append_short_escape(out, static_cast<unsigned char>(cp))) continue;
    if (cp >= 0x20 && cp < 0x7F) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x10000) {
      append_u_escape(out, cp);
    } else {
      uint32_t v = cp - 0x10000;
      append_u_escape(out, 0xD800 + (v >> 10));
      append_u_escape(out, 0xDC00 + (v & 0x3FF));
    }
  }
  out.push_back('"');
}

void write_compact_to(std::string& out, const Value& v) {
  switch (v.type()) {
    case Type::Null: out += "null"; return;
    case Type::Bool: out += v.as_bool() ? "true" : "false"; return;
    case Type::Number: out += v.text(); return;
    case Type::String: append_string_utf8(out, v.text()); return;
    case Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const Value& item : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        write_compact_to(out, item);
      }
      out.push_back(']');
      return;
    }
    case Type::Object: {
      out.push_back('{');
      bool first = true;
      for (const Member& m : v.members()) {
        if (!first) out.push_back(',');
        first = false;
        append_string_utf8(out, m.first);
        out.push_back(':');
        write_compact_to(out, m.second);
      }
      out.push_back('}');
      return;
    }
  }
}

void write_package_to(std::string& out, const Value& v) {
  switch (v.type()) {
    case Type::Null:
    case Type::Bool:
    case Type::Number:
      write_compact_to(out, v);
      return;
    case Type::String: append_string_ascii(out, v.text()); return;
    case Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const Value& item : v.items()) {
        if (!first) out += ", ";
        first = false;
        write_package_to(out, item);
      }
      out.push_back(']');
      return;
    }
    case Type::Object: {
      // UTF-8 byte order is code point order, so a byte comparison sorts by code point.
      std::vector<const Member*> sorted;
      sorted.reserve(v.members().size());
      for (const Member& m : v.members()) sorted.push_back(&m);
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](const Member* a, const Member* b) { return a->first < b->first; });
      out.push_back('{');
      bool first = true;
      for (const Member* m : sorted) {
        if (!first) out += ", ";
        first = false;
        append_string_ascii(out, m->first);
        out += ": ";
        write_package_to(out, m->second);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

std::string write_compact(const Value& v) {
  std::string out;
  write_compact_to(out, v);
  return out;
}

std::string write_package(const Value& v) {
  std::string out;
  write_package_to(out, v);
  return out;
}

}  // namespace zy::json
