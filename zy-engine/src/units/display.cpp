#include "units/display.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A byte that continues a name: a number glued to one ("x1e5", "C2") is part of it.
bool is_name_byte(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_' || c == '.' ||
                                   (static_cast<unsigned char>(c) & 0x80) != 0; }

std::string superscript(std::string_view digits) {
  static constexpr std::array<const char*, 10> kDigits = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                          "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string out;
  for (char c : digits) {
    if (c == '-') out += "\u207B";
    else if (is_digit(c)) out += kDigits[static_cast<size_t>(c - '0')];
  }
  return out;
}

// A number with an exponent at text[at]: the end of its mantissa and of the whole number,
// and where its exponent's digits start; nothing when no such number begins there.
struct ExponentNumber {
  size_t mantissa_end = 0;
  size_t exponent_sign = 0;  // index of the sign, or of the first digit when unsigned
  size_t end = 0;
};

std::optional<ExponentNumber> exponent_number_at(std::string_view text, size_t at) {
  if (at > 0 && is_name_byte(text[at - 1])) return std::nullopt;
  size_t i = at;
  size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0 || i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return std::nullopt;
  ExponentNumber n;
  n.mantissa_end = i;
  ++i;
  n.exponent_sign = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t first = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == first || (i < text.size() && (is_ascii_letter(text[i]) || text[i] == '_'))) return std::nullopt;
  n.end = i;
  return n;
}

// The exponent's sign ("-" or empty) and its digits without leading zeros.
std::string exponent_text(std::string_view text, const ExponentNumber& n) {
  std::string_view e = text.substr(n.exponent_sign, n.end - n.exponent_sign);
  std::string sign;
  if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
    if (e.front() == '-') sign = "-";
    e.remove_prefix(1);
  }
  while (e.size() > 1 && e.front() == '0') e.remove_prefix(1);
  if (e == "0") sign.clear();
  return sign + std::string(e);
}

template <typename Write>
std::string rewrite_numbers(std::string_view text, Write write) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (is_digit(text[i]) || text[i] == '.') {
      if (std::optional<ExponentNumber> n = exponent_number_at(text, i)) {
        out += write(text.substr(i, n->mantissa_end - i), exponent_text(text, *n));
        i = n->end;
        continue;
      }
      // The rest of this run of digits is no number's start.
      while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) out.push_back(text[i++]);
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

// A unit's name as it is printed.
std::string display_word(std::string_view word) {
  if (word == "degC") return "\u00B0C";
  if (word == "degF") return "\u00B0F";
  if (word == "deg" || word == "degree" || word == "degrees") return "\u00B0";
  if (word == "micron" || word == "microns") return "\u00B5m";
  if (word == "ohm" || word == "ohms" || word == "Ohm") return "\u03A9";
  if (word.size() == 4 && word.substr(1) == "ohm" && std::string_view("kMmG").find(word[0]) != std::string_view::npos)
    return std::string(1, word[0]) + "\u03A9";
  // "u" as the micro prefix ("um", "us", "uV"): no unit's name starts with a "u" of its own.
  if (word.size() > 1 && word[0] == 'u') {
    const std::optional<UnitSymbol> rest = lookup_unit_symbol(word.substr(1));
    if (rest && rest->takes_prefix) return "\u00B5" + std::string(word.substr(1));
  }
  return std::string(word);
}

// The power written after "^" at text[at] (without the caret), and where it ends.
std::string display_power(std::string_view text, size_t& at) {
  std::string_view power;
  if (at < text.size() && text[at] == '(') {
    const size_t close = text.find(')', at);
    if (close == std::string_view::npos) {
      power = text.substr(at);
      at = text.size();
    } else {
      power = text.substr(at + 1, close - at - 1);
      at = close + 1;
    }
  } else {
    const size_t start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    // "/" continues the power only within a fraction ("1/2"); "m^2/s" divides by s.
    while (at < text.size() && (is_digit(text[at]) || text[at] == '.' ||
                                (text[at] == '/' && at + 1 < text.size() && is_digit(text[at + 1]))))
      ++at;
    power = text.substr(start, at - start);
  }
  std::string_view body = power;
  std::string sign;
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
    if (body.front() == '-') sign = "-";
    body.remove_prefix(1);
  }
  if (body == "1/2" || body == "0.5" || body == ".5") return sign.empty() ? "^\u00BD" : "^\u2212\u00BD";
  bool integer = !body.empty();
  for (char c : body) integer = integer && is_digit(c);
  if (integer) {
    while (body.size() > 1 && body.front() == '0') body.remove_prefix(1);
    if (body == "1" && sign.empty()) return {};
    return superscript(sign + std::string(body));
  }
  return "^" + std::string(power);
}

}  // namespace

std::string display_unit(std::string_view unit) {
  std::string out;
  size_t i = 0;
  while (i < unit.size()) {
    const char c = unit[i];
    if (c == '*') {
      out += "\u00B7";
      ++i;
    } else if (c == '^') {
      ++i;
      out += display_power(unit, i);
    } else if (is_ascii_letter(c) || (static_cast<unsigned char>(c) & 0x80) != 0) {
      // A name: letters, and the non-ASCII letters units use (µ, Å, Ω).
      const size_t start = i;
      while (i < unit.size()) {
        size_t next = i;
        const char32_t cp = uni::decode(unit, next);
        if (!uni::is_alphabetic(cp)) break;
        i = next;
      }
      if (i == start) {
        // A mark that is not a letter (°, ·): kept.
        size_t next = i;
        uni::decode(unit, next);
        out.append(unit.substr(i, next - i));
        i = next;
        continue;
      }
      out += display_word(unit.substr(start, i - start));
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

std::string display_powers(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '^' && i > 0) {
      ++i;
      out += display_power(text, i);
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::string display_number(std::string_view text) {
  return rewrite_numbers(text, [](std::string_view mantissa, const std::string& exponent) {
    if (exponent == "0") return std::string(mantissa);
    return std::string(mantissa) + " \u00D7 10" + superscript(exponent);
  });
}

std::string display_value(std::string_view number, std::string_view unit) {
  std::string value = display_number(number);
  const std::string shown = display_unit(unit);
  if (shown.empty()) return value;
  // An angle's degree sign stands against the number; °C and °F stand apart from it.
  if (shown == "\u00B0" || shown == "\u2032" || shown == "\u2033") return value + shown;
  return value + " " + shown;
}

std::string data_number_text(std::string_view value) {
  const size_t space = value.find(' ');
  const std::string number(value.substr(0, space));
  char* end = nullptr;
  const double x = std::strtod(number.c_str(), &end);
  if (number.empty() || end != number.c_str() + number.size() || number.size() <= 8) return std::string(value);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", x);
  return buffer + (space == std::string_view::npos ? std::string() : std::string(value.substr(space)));
}

std::string plain_number(std::string_view text) {
  return rewrite_numbers(text, [](std::string_view mantissa, const std::string& exponent) {
    return std::string(mantissa) + "e" + exponent;
  });
}

std::string display_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("!=")) {
      out += "\u2260";
      ++i;
    } else if (rest.starts_with("<=")) {
      out += "\u2264";
      ++i;
    } else if (rest.starts_with(">=")) {
      out += "\u2265";
      ++i;
    } else if (rest.starts_with(" \u00B0") && !(rest.size() > 3 && (rest[3] == 'C' || rest[3] == 'F'))) {
      // An angle's degree sign stands against its number: "70.5 °," is 70.5°.
      out += "\u00B0";
      i += 2;
    } else if (rest.starts_with("Lame") && (i == 0 || !is_ascii_letter(text[i - 1])) &&
               (rest.size() == 4 || !is_ascii_letter(rest[4]))) {
      out += "Lam\u00E9";
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace zy::eng
