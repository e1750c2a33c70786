#include "figures/text.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/display.h"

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
  // A cut inside a word ends at the word before it ("in MP..." reads as a unit that is
  // not there), unless that would drop more than half of what is kept.
  if (head.size() < text.size() && !uni::is_white_space(static_cast<unsigned char>(text[head.size()]))) {
    const size_t space = head.rfind(' ');
    if (space != std::string::npos && uni::char_count(std::string_view(head).substr(0, space)) * 2 >= keep)
      head.resize(space);
  }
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

namespace {

// Advance widths of the printable ASCII characters, from space to "~", in units of
// 1/2048 em, as DejaVu Sans and DejaVu Sans Bold give them. DejaVu Sans Mono advances
// every character by 1233.
constexpr uint16_t kSansAdvance[95] = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253,
    1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
};
constexpr uint16_t kSansBoldAdvance[95] = {
    713, 934, 1067, 1716, 1425, 2052, 1786, 627, 936, 936, 1071, 1716, 778, 850, 778, 748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819, 819, 1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762, 762, 1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936, 748, 936, 1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891, 1466, 1458, 702, 702, 1362, 702, 2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979, 1458, 1335, 1892, 1321, 1335, 1192, 1458, 748, 1458, 1716,
};
constexpr double kMonoAdvance = 1233, kWideAdvance = 0.8 * 2048;

}  // namespace

double text_width(std::string_view text, Face face, double size) {
  double units = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: its character is counted once
    if (face == Face::Mono) {
      units += kMonoAdvance;
    } else if (c < 32 || c > 126) {
      units += kWideAdvance;
    } else {
      units += (face == Face::Sans ? kSansAdvance : kSansBoldAdvance)[c - 32];
    }
  }
  return units * size / 2048;
}

std::string shorten_to_width(std::string_view text, Face face, double size, double width) {
  std::string out(text);
  for (size_t n = uni::char_count(text); n > 3 && text_width(out, face, size) > width;) out = shorten_text(text, --n);
  return out;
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

namespace {

// Names of people the field's quantities carry ("Bragg angle", "Miller index h"): a
// capital that no position in a sentence takes away.
bool person_name(std::string_view word) {
  static constexpr std::string_view kNames[] = {
      "Arrhenius", "Avogadro", "Avrami", "Basquin", "Boltzmann", "Bragg", "Brinell", "Burgers", "Charpy",
      "Coffin",    "Debye",    "Einstein", "Fermi",  "Fick",      "Frenkel", "Gibbs",  "Griffith", "Hall",
      "Hollomon",  "Hooke",    "Kelvin",   "Larson", "Maxwell",   "Miller",  "Mohs",   "Orowan", "Paris",
      "Petch",     "Planck",   "Poisson",  "Rockwell", "Schmid",  "Schottky", "Vegard", "Vickers", "Voigt",
      "Weibull",   "Young",    "Zener"};
  for (std::string_view name : kNames)
    if (word == name) return true;
  return false;
}

}  // namespace

std::string lower_first_letter(std::string_view text) {
  {
    // "Young's modulus", "Hall-Petch slope": the leading word's letters before any mark.
    size_t end = 0;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) ++end;
    if (person_name(text.substr(0, end))) return std::string(text);
  }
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

std::string bracketed_percent(std::string_view meaning) {
  if (!meaning.ends_with("%)")) return {};
  const size_t open = meaning.rfind('(');
  if (open == std::string_view::npos) return {};
  const std::string_view inside = meaning.substr(open + 1, meaning.size() - open - 2);
  for (size_t i = 0; i + 1 < inside.size(); ++i)
    if (!(inside[i] >= 'a' && inside[i] <= 'z')) return {};
  return std::string(inside);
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

namespace zy::fig {

namespace {

bool unit_char(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

}  // namespace

std::string textbook_number(double v, int digits) {
  std::string s = num::format_sig(v, digits);
  if (v != 0 && std::fabs(v) < 1e-3 && std::isfinite(v) && s.find('e') == std::string::npos) {
    // 0.0001418 reads better as 1.418 × 10⁻⁴: the same figures, none of them zeros.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    std::string t = buf;
    size_t e = t.find('e');
    std::string mantissa = t.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    s = mantissa + t.substr(e);
  }
  size_t e = s.find('e');
  if (e == std::string::npos || !std::isfinite(v)) return eng::display_minus(s);
  std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
  bool negative = !exponent.empty() && exponent.front() == '-';
  if (negative) exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.erase(0, 1);
  std::string power = "10" + eng::superscript((negative ? "-" : "") + exponent);
  if (mantissa == "1") return power;
  if (mantissa == "-1") return "−" + power;
  return eng::display_minus(mantissa) + " × " + power;
}

std::string display_units(std::string_view shown) {
  // One over a unit is the unit to a negative power, as textbooks write it: "1/m^3" m⁻³.
  if (shown.starts_with("1/") && shown.size() > 2) {
    std::string_view base = shown.substr(2), power = "1";
    for (std::string_view caret : {"^", "**"})
      if (const size_t at = base.find(caret); at != std::string_view::npos) {
        power = base.substr(at + caret.size());
        base = base.substr(0, at);
      }
    const bool letters = !base.empty() && std::all_of(base.begin(), base.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    const bool digits = !power.empty() && std::all_of(power.begin(), power.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (letters && digits) return display_units(base) + eng::superscript("-" + std::string(power));
  }
  // A unit named after "in" is spelt whole first ("k in MPa um^0.5" → k in MPa·√µm).
  const std::string marked = eng::display_text(shown);
  const std::string_view text = marked;
  // Whole tokens only: a unit name stands between characters that are no letters or digits.
  static const std::pair<std::string_view, std::string_view> kNames[] = {
      {"um", "µm"}, {"degC", "°C"}, {"degF", "°F"}, {"deg", "°"}, {"Ohm", "Ω"}, {"ohm", "Ω"}, {"Angstrom", "Å"}};
  // Powers after a caret are written as the window writes them (eng::display_powers).
  static const std::pair<std::string_view, std::string_view> kPowers[] = {{"**2", "²"}, {"**3", "³"}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool done = false;
    if (unit_char(text[i]) && (i == 0 || !unit_char(text[i - 1]))) {
      size_t j = i;
      while (j < text.size() && unit_char(text[j])) ++j;
      std::string_view word = text.substr(i, j - i);
      for (const auto& [from, to] : kNames)
        if (word == from) {
          out += to;
          i = j;
          done = true;
          break;
        }
      if (!done) {
        out += word;
        i = j;
        done = true;
      }
    }
    if (done) continue;
    for (const auto& [from, to] : kPowers) {
      if (!text.substr(i).starts_with(from)) continue;
      size_t end = i + from.size();
      // "^2" but not "^25": the power ends where its digits do.
      if (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) continue;
      out += to;
      i = end;
      done = true;
      break;
    }
    if (done) continue;
    // A product of units: "MPa*m" reads "MPa·m", "kg/(m²*s)" kg/(m²·s).
    const auto unit_end = [&](size_t at) {
      size_t digits = at + 1;
      while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
      const bool power = digits <= at && digits > 0 && text[digits - 1] == '^';  // "m^2*s"
      return power || std::isalpha(static_cast<unsigned char>(text[at])) || (static_cast<unsigned char>(text[at]) & 0x80) != 0;
    };
    if (text[i] == '*' && i > 0 && i + 1 < text.size() && unit_end(i - 1) &&
        std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
      out += "·";
      ++i;
      continue;
    }
    out += text[i++];
  }
  return eng::display_powers(out);
}

std::string unit_suffix(std::string_view unit) {
  if (unit.empty() || unit == "1") return {};
  const std::string shown = display_units(unit);
  // An angle's degree sign stands against its number: "43.36°".
  return shown == "°" ? shown : " " + shown;
}

std::string capitalize_label(std::string_view text) {
  // "k in MPa um^0.5", "σ0 of the fit": a symbol, which a capital would make another one.
  std::string_view first = text.substr(0, text.find(' '));
  bool symbol = uni::char_count(first) == 1 && first != "a" && first != "A";
  for (char ch : first) symbol = symbol || std::isdigit(static_cast<unsigned char>(ch)) || ch == '_';
  return symbol ? std::string(text) : capitalize_first(text);
}

}  // namespace zy::fig
