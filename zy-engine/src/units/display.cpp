#include "units/display.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A byte that continues a name: a number glued to one ("x1e5", "C2") is part of it.
bool is_name_byte(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_' || c == '.' ||
                                   (static_cast<unsigned char>(c) & 0x80) != 0; }

}  // namespace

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

namespace {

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

// Superscript letters the window's faces draw, for a power named by a letter ("t^n").
const char* superscript_letter(char c) {
  switch (c) {
    case 'n': return "\u207F";
    case 'i': return "\u2071";
    case 'm': return "\u1D50";
    default: break;
  }
  // The capitals with a modifier letter of their own (ᴬ … ᵂ): "2^G" of a grain size number.
  static constexpr std::pair<char, const char*> kCapitals[] = {
      {'A', "\u1D2C"}, {'B', "\u1D2E"}, {'D', "\u1D30"}, {'E', "\u1D31"}, {'G', "\u1D33"}, {'H', "\u1D34"},
      {'I', "\u1D35"}, {'J', "\u1D36"}, {'K', "\u1D37"}, {'L', "\u1D38"}, {'M', "\u1D39"}, {'N', "\u1D3A"},
      {'O', "\u1D3C"}, {'P', "\u1D3E"}, {'R', "\u1D3F"}, {'T', "\u1D40"}, {'U', "\u1D41"}, {'W', "\u1D42"}};
  for (const auto& [letter, raised] : kCapitals)
    if (letter == c) return raised;
  return nullptr;
}

bool all_digits(std::string_view s) {
  bool any = !s.empty();
  for (char c : s) any = any && is_digit(c);
  return any;
}

// A letter less or more a whole number ("G − 1", "n+1"), each part raised: "ᴳ⁻¹"; nothing
// for any other text.
std::optional<std::string> raised_letter_sum(std::string_view body) {
  std::string compact;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == ' ') continue;
    if (body.substr(i).starts_with("\u2212")) {
      compact += '-';
      i += 2;
      continue;
    }
    compact += body[i];
  }
  if (compact.size() < 3 || (compact[1] != '-' && compact[1] != '+')) return std::nullopt;
  const char* letter = superscript_letter(compact[0]);
  const std::string_view digits = std::string_view(compact).substr(2);
  if (!letter || !all_digits(digits)) return std::nullopt;
  return std::string(letter) + (compact[1] == '-' ? "\u207B" : "\u207A") + superscript(digits);
}

std::string_view strip_zeros(std::string_view s) {
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  return s;
}

// How a power reads when written after its base.
struct Power {
  std::string raised;  // the superscript text after the base; "^..." when it has none
  bool root = false;   // a square root: "√" before the base instead
};

// A power's text (without the caret and brackets) as superscripts: whole numbers, halves
// and fractions of whole numbers ("-1/2" → ⁻¹ᐟ², "3/2" → ³ᐟ², as the slash reads in a
// superscript), a single letter ("n" → ⁿ) and, in prose, decimals ("2.851" → ²·⁸⁵¹).
Power power_of(std::string_view power, bool decimals) {
  std::string_view body = power;
  std::string sign;
  if (body.starts_with("-") || body.starts_with("+")) {
    if (body.front() == '-') sign = "-";
    body.remove_prefix(1);
  } else if (body.starts_with("\u2212")) {
    sign = "-";
    body.remove_prefix(3);
  }
  if (body == "0.5" || body == ".5" || body == "\u00BD") body = "1/2";
  if (all_digits(body)) {
    body = strip_zeros(body);
    if (body == "1" && sign.empty()) return {};
    return {superscript(sign + std::string(body))};
  }
  if (const size_t slash = body.find('/');
      slash != std::string_view::npos && all_digits(body.substr(0, slash)) && all_digits(body.substr(slash + 1))) {
    const std::string_view p = strip_zeros(body.substr(0, slash)), q = strip_zeros(body.substr(slash + 1));
    if (p == "1" && q == "2" && sign.empty()) return {"", true};
    return {superscript(sign + std::string(p)) + "\u141F" + superscript(q)};
  }
  if (body.size() == 1) {
    if (const char* letter = superscript_letter(body[0])) return {(sign.empty() ? "" : "\u207B") + std::string(letter)};
  }
  if (sign.empty())
    if (std::optional<std::string> sum = raised_letter_sum(body)) return {*sum};
  // A decimal power, the point written as a raised dot between the raised digits.
  if (const size_t point = body.find('.'); decimals && point != std::string_view::npos && point > 0 &&
                                           all_digits(body.substr(0, point)) && all_digits(body.substr(point + 1))) {
    return {superscript(sign + std::string(body.substr(0, point))) + "\u00B7" + superscript(body.substr(point + 1))};
  }
  return {"^" + std::string(power)};
}

// The power written after "^" at text[at] (without the caret), and where it ends.
Power display_power(std::string_view text, size_t& at, bool decimals) {
  if (at < text.size() && text[at] == '(') {
    const size_t close = text.find(')', at);
    if (close == std::string_view::npos) {
      const std::string_view rest = text.substr(at);
      at = text.size();
      return {"^" + std::string(rest)};
    }
    const std::string_view whole = text.substr(at, close + 1 - at);
    at = close + 1;
    Power p = power_of(whole.substr(1, whole.size() - 2), decimals);
    // Only a power read whole loses its brackets.
    if (p.raised.starts_with("^")) p.raised = "^" + std::string(whole);
    return p;
  }
  const size_t start = at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    ++at;
  } else if (text.substr(at).starts_with("\u2212")) {
    at += 3;
  }
  const size_t digits = at;
  if (text.substr(at).starts_with("\u00BD")) at += 2;  // "m^½"
  // "/" continues the power only within a fraction ("1/2"); "m^2/s" divides by s.
  while (at < text.size() && (is_digit(text[at]) || text[at] == '.' ||
                              (text[at] == '/' && at + 1 < text.size() && is_digit(text[at + 1]))))
    ++at;
  // A letter alone, also before a sentence's full stop ("(σ/σ0)^m.").
  const auto ends_name = [&](size_t i) {
    return i >= text.size() || !is_name_byte(text[i]) ||
           (text[i] == '.' && (i + 1 >= text.size() || text[i + 1] == ' '));
  };
  if (at == digits && at < text.size() && is_ascii_letter(text[at]) && ends_name(at + 1)) {
    ++at;  // a letter alone: "t^n", "(σ/σ0)^m"
  }
  // A sentence's full stop after the power is no decimal point.
  while (at > digits && text[at - 1] == '.') --at;
  return power_of(text.substr(start, at - start), decimals);
}

// Writes `power` after the base that starts at out[base] (npos when the base is no name).
void raise(std::string& out, size_t base, const Power& power) {
  if (power.root) {
    if (base != std::string::npos) {
      out.insert(base, "\u221A");
    } else {
      out += superscript("1") + "\u141F" + superscript("2");
    }
    return;
  }
  out += power.raised;
}

}  // namespace

std::string display_unit(std::string_view unit) {
  std::string out;
  size_t i = 0;
  size_t base = std::string::npos;  // where the name a power would raise starts in `out`
  while (i < unit.size()) {
    const char c = unit[i];
    if (c == '*') {
      out += "\u00B7";
      ++i;
    } else if (c == '^') {
      ++i;
      raise(out, base, display_power(unit, i, false));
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
        base = std::string::npos;
        continue;
      }
      base = out.size();
      out += display_word(unit.substr(start, i - start));
      continue;
    } else {
      out.push_back(c);
      ++i;
    }
    base = std::string::npos;
  }
  return out;
}

std::string display_powers(std::string_view text) {
  std::string out;
  size_t i = 0;
  size_t name = std::string::npos;  // where the name before the caret starts in `out`
  while (i < text.size()) {
    if (text[i] == '^' && i > 0) {
      ++i;
      raise(out, name, display_power(text, i, true));
      name = std::string::npos;
      continue;
    }
    size_t next = i;
    const char32_t cp = uni::decode(text, next);
    const bool letter = cp == U'_' || uni::is_alphabetic(cp);
    if (letter && name == std::string::npos) {
      name = out.size();
    } else if (!letter && !(is_digit(text[i]) && name != std::string::npos)) {
      name = std::string::npos;
    }
    out.append(text.substr(i, next - i));
    i = next;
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
  std::string value = display_minus(display_number(number));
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

namespace {

// Words that end a unit named in prose: "in m^2/s at those temperatures".
bool prose_word(std::string_view word) {
  static constexpr std::string_view kWords[] = {"a", "an", "and", "as", "at", "by", "for", "in", "is", "of",
                                                "on", "or", "per", "the", "to", "us", "with"};
  for (std::string_view w : kWords)
    if (word == w) return true;
  return false;
}

// The unit a label or sentence names after "in" at text[at] ("k in MPa um^0.5", "width in
// um"): its length in `text` and its spelling for reading; nothing when no unit starts there
// or it already reads so.
std::optional<std::pair<size_t, std::string>> unit_phrase_at(std::string_view text, size_t at) {
  std::string joined;
  size_t end = 0;
  std::optional<std::pair<size_t, std::string>> found;
  size_t i = at;
  while (i < text.size()) {
    size_t word_end = i;
    while (word_end < text.size() && text[word_end] != ' ') ++word_end;
    std::string_view word = text.substr(i, word_end - i);
    // Sentence punctuation after the unit ends it.
    bool last = false;
    while (!word.empty() && std::string_view(".,;:)").find(word.back()) != std::string_view::npos &&
           !(word.back() == ')' && word.find('(') != std::string_view::npos)) {
      word.remove_suffix(1);
      last = true;
    }
    if (word.empty() || prose_word(word) || !parse_unit(word).ok()) break;
    joined += (joined.empty() ? "" : "*") + std::string(word);
    if (!parse_unit(joined).ok()) break;
    end = i + word.size() - at;
    const std::string shown = display_unit(joined);
    found.emplace(end, shown);
    if (last || word_end >= text.size()) break;
    i = word_end + 1;
  }
  if (found && found->second == text.substr(at, found->first)) return std::nullopt;
  return found;
}

// " degrees" after an angle's number ("21.68 degrees", "21.68° degrees"): the number takes
// the degree sign. A count of degrees ("2 degrees of freedom") and a temperature scale
// ("25 degrees Celsius") keep the word.
bool angle_degrees_at(std::string_view text, size_t at, std::string_view written) {
  constexpr std::string_view kWord = " degrees";
  if (!text.substr(at).starts_with(kWord) || written.empty()) return false;
  if (!is_digit(written.back()) && !written.ends_with("\u00B0")) return false;
  const std::string_view after = text.substr(at + kWord.size());
  if (!after.empty() && is_ascii_letter(after.front())) return false;
  for (std::string_view kept : {" of", " C", " F", " K", " Celsius", " Fahrenheit", " Kelvin", " centigrade"})
    if (after.starts_with(kept) && (after.size() == kept.size() || !is_ascii_letter(after[kept.size()])))
      return false;
  return true;
}

// The word (letters and digits) that starts at text[at]; empty when text[at] continues one.
std::string_view word_at(std::string_view text, size_t at) {
  if (at > 0 && (is_ascii_letter(text[at - 1]) || is_digit(text[at - 1]) || text[at - 1] == '_')) return {};
  size_t end = at;
  while (end < text.size() && (is_ascii_letter(text[end]) || is_digit(text[end]))) ++end;
  if (end < text.size() && text[end] == '_') return {};
  return text.substr(at, end - at);
}

}  // namespace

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
    } else if (i >= 3 && text.substr(i - 3, 3) == "in " && (i == 3 || text[i - 4] == ' ') &&
               unit_phrase_at(text, i)) {
      const auto [length, shown] = *unit_phrase_at(text, i);
      out += shown;
      i += length - 1;
    } else if (angle_degrees_at(text, i, out)) {
      if (!out.ends_with("\u00B0")) out += "\u00B0";
      i += 7;
    } else if (const std::string_view word = word_at(text, i);
               word == "log10" || word == "log2" || word == "Log10" || word == "Log2") {
      // The logarithm's base as a textbook lowers it: log₁₀ k, and at a title's start Log₁₀ k.
      out += word.substr(0, 3);
      out += word.ends_with("10") ? "\u2081\u2080" : "\u2082";
      i += word.size() - 1;
    } else if (rest.starts_with("2-theta") && (i == 0 || !is_name_byte(text[i - 1])) &&
               (rest.size() == 7 || !is_name_byte(rest[7]))) {
      // Twice the angle: 2θ.
      out += "2\u03B8";
      i += 6;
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

std::string display_minus(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-') {
      out.push_back(text[i]);
      continue;
    }
    const char before = i == 0 ? ' ' : text[i - 1];
    const char after = i + 1 < text.size() ? text[i + 1] : ' ';
    const bool opens = std::string_view(" ([,=/").find(before) != std::string_view::npos;
    // A hyphen inside a word ("X-rays", "least-squares") or at a line's end stays.
    const bool starts_term = is_digit(after) || is_ascii_letter(after) || after == '(' || after == '.' ||
                             (static_cast<unsigned char>(after) & 0x80) != 0;
    const bool between_terms = before == ' ' && after == ' ' && i > 0 && i + 1 < text.size();
    out += (opens && starts_term) || between_terms ? "\u2212" : "-";
  }
  return out;
}

}  // namespace zy::eng
