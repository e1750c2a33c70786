#include "figures/text.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/unicode.h"

namespace zy::fig {

namespace {

std::string fixed(double v, int decimals) {
  char buf[512];
  // glibc prints the exact binary value rounded to nearest, ties to even, which is
  // the rounding every figure coordinate is defined by.
  int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", decimals, v);
  big.resize(static_cast<size_t>(n));
  return big;
}

}  // namespace

std::string f1(double v) { return fixed(v, 1); }
std::string f2(double v) { return fixed(v, 2); }
std::string f0(double v) { return fixed(v, 0); }

void put(std::string& out, std::string_view tmpl, std::initializer_list<std::string_view> args) {
  auto arg = args.begin();
  size_t i = 0;
  while (i < tmpl.size()) {
    size_t at = tmpl.find("{}", i);
    if (at == std::string_view::npos || arg == args.end()) {
      out.append(tmpl.substr(i));
      return;
    }
    out.append(tmpl.substr(i, at - i));
    out.append(*arg++);
    i = at + 2;
  }
}

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string shorten_text(std::string_view text, size_t n) {
  if (uni::char_count(text) <= n) return std::string(text);
  size_t keep = n >= 3 ? n - 3 : 0;
  std::string head(text.substr(0, uni::byte_offset(text, keep)));
  // Drop trailing white space character by character (it may be more than one byte).
  while (!head.empty()) {
    size_t start = head.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(head[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    char32_t c = uni::decode(head, pos);
    if (!uni::is_white_space(c)) break;
    head.resize(start);
  }
  return head + "...";
}

std::string shorten_text_start(std::string_view text, size_t n) {
  size_t count = uni::char_count(text);
  if (count <= n) return std::string(text);
  size_t keep = n >= 2 ? n - 2 : 0;
  return ".." + std::string(text.substr(uni::byte_offset(text, count - keep)));
}

std::string capitalize_first(std::string_view text) {
  if (text.empty()) return {};
  size_t pos = 0;
  char32_t c = uni::decode(text, pos);
  return uni::to_upper(uni::encode(c)) + std::string(text.substr(pos));
}

std::string with_lower_first_char(char32_t first, std::string_view rest) {
  if (first >= U'A' && first <= U'Z') {
    std::string out(1, static_cast<char>(first - U'A' + U'a'));
    out += rest;
    return out;
  }
  return uni::to_lower(uni::encode(first)) + std::string(rest);
}

std::string lower_first_letter(std::string_view text) {
  size_t pos = 0;
  size_t word_start = std::string_view::npos;
  while (pos < text.size()) {
    size_t at = pos;
    char32_t c = uni::decode(text, pos);
    if (!uni::is_white_space(c)) {
      word_start = at;
      break;
    }
  }
  if (word_start == std::string_view::npos) return std::string(text);
  pos = word_start;
  char32_t first = uni::decode(text, pos);
  bool upper = (first >= U'A' && first <= U'Z') || uni::is_uppercase(first);
  if (!upper) return std::string(text);
  size_t others = 0;
  size_t p = pos;
  while (p < text.size()) {
    size_t before = p;
    char32_t c = uni::decode(text, p);
    if (uni::is_white_space(c)) {
      p = before;
      break;
    }
    if (!((c >= U'a' && c <= U'z') || uni::is_lowercase(c))) return std::string(text);
    ++others;
  }
  if (others == 0) return std::string(text);
  // Only the first character of the text changes; when the word does not start the
  // text, the text's own first character is the one the rule names.
  size_t q = 0;
  char32_t lead = uni::decode(text, q);
  if (word_start != 0) return std::string(text);
  return with_lower_first_char(lead, text.substr(q));
}

std::string strip_parenthetical(std::string_view text) {
  if (text.empty() || text.back() != ')') return std::string(text);
  size_t at = text.rfind(" (");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at));
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

int64_t round_half_away(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  if (r >= 9223372036854775808.0) return INT64_MAX;
  if (r < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(r);
}

}  // namespace zy::fig
