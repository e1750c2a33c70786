// The two text forms. Escaping follows what the reference runtime's own JSON
// module writes (lower-case hex, DEL kept in compact text and escaped in ASCII
// text), so the documents compare byte for byte.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/json.h"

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

// Decodes one UTF-8 sequence at s[i]; a malformed byte reads as U+FFFD and
// consumes one byte, so a value built by hand with bad bytes still writes valid text.
uint32_t decode_at(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = b(i);
  size_t left = s.size() - i;
  auto cont = [&](size_t k) { return k < left && (b(i + k) & 0xC0) == 0x80; };
  uint32_t cp = 0xFFFD;
  size_t n = 1;
  if (b0 < 0x80) {
    cp = b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    cp = ((b0 & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    uint32_t v = ((b0 & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
    if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
      cp = v;
      n = 3;
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    uint32_t v = ((b0 & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) |
                 (b(i + 3) & 0x3Fu);
    if (v >= 0x10000 && v <= 0x10FFFF) {
      cp = v;
      n = 4;
    }
  }
  i += n;
  return cp;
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
    size_t start = i;
    uint32_t cp = decode_at(s, i);
    if (cp == 0xFFFD && i - start == 1) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(s.substr(start, i - start));
    }
  }
  out.push_back('"');
}

void append_string_ascii(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    uint32_t cp = decode_at(s, i);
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
