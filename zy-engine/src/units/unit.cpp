#include "units/unit.h"

#include <unicode/uchar.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/thread_memo.h"
#include "py/error.h"
#include "pymath/kernels.h"

namespace zy::eng {

namespace {

struct SymbolEntry {
  const char* symbol;
  double factor;
  int dims[kDimensionCount];
  bool prefix;
};

// clang-format off
//                               kg  m  s  A  K mol cd rad $
constexpr SymbolEntry kSymbols[] = {
    {"m",    1,                  {0, 1, 0, 0, 0, 0, 0, 0}, true},
    {"g",    0.001,              {1, 0, 0, 0, 0, 0, 0, 0}, true},
    {"kg",   1,                  {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"t",    1000,               {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"s",    1,                  {0, 0, 1, 0, 0, 0, 0, 0}, true},
    {"min",  60,                 {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"h",    3600,               {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"hr",   3600,               {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"day",  86400,              {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"week", 604800,             {0, 0, 1, 0, 0, 0, 0, 0}, false},
    // A twelfth of the Julian year below, as a course counts "six months" half a year.
    {"month", 2629800,           {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"yr",   31557600,           {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"A",    1,                  {0, 0, 0, 1, 0, 0, 0, 0}, true},
    {"K",    1,                  {0, 0, 0, 0, 1, 0, 0, 0}, true},
    {"mol",  1,                  {0, 0, 0, 0, 0, 1, 0, 0}, true},
    {"cd",   1,                  {0, 0, 0, 0, 0, 0, 1, 0}, false},
    {"rad",  1,                  {0, 0, 0, 0, 0, 0, 0, 1}, true},
    {"rpm",  0.10471975511965977, {0, 0, -1, 0, 0, 0, 0, 1}, false},
    {"L",    0.001,              {0, 3, 0, 0, 0, 0, 0, 0}, true},
    // The molar, mol/L: the ion concentrations of electrochemistry ("a 0.01 M Zn2+ solution").
    {"M",    1000,               {0, -3, 0, 0, 0, 1, 0, 0}, true},
    {"cc",   1e-6,               {0, 3, 0, 0, 0, 0, 0, 0}, false},  // "g/cc": the cubic centimetre
    {"N",    1,                  {1, 1, -2, 0, 0, 0, 0, 0}, true},
    {"Pa",   1,                  {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"bar",  100000,             {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"atm",  101325,             {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"mmHg", 133.322387415,      {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"J",    1,                  {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"eV",   1.602176634e-19,    {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"cal",  4.184,              {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Cal",  4184,               {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"Wh",   3600,               {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Nm",   1,                  {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"W",    1,                  {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"VA",   1,                  {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"var",  1,                  {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"VAr",  1,                  {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"hp",   745.6998715822702,  {1, 2, -3, 0, 0, 0, 0, 0}, false},
    {"Hz",   1,                  {0, 0, -1, 0, 0, 0, 0, 0}, true},
    {"C",    1,                  {0, 0, 1, 1, 0, 0, 0, 0}, true},
    {"V",    1,                  {1, 2, -3, -1, 0, 0, 0, 0}, true},
    {"ohm",  1,                  {1, 2, -3, -2, 0, 0, 0, 0}, true},
    {"\u03A9", 1,                {1, 2, -3, -2, 0, 0, 0, 0}, true},
    {"S",    1,                  {-1, -2, 3, 2, 0, 0, 0, 0}, true},
    {"mho",  1,                  {-1, -2, 3, 2, 0, 0, 0, 0}, false},
    {"F",    1,                  {-1, -2, 4, 2, 0, 0, 0, 0}, true},
    {"H",    1,                  {1, 2, -2, -2, 0, 0, 0, 0}, true},
    {"T",    1,                  {1, 0, -2, -1, 0, 0, 0, 0}, true},
    {"Wb",   1,                  {1, 2, -2, -1, 0, 0, 0, 0}, true},
    // The oersted, the field strength of older texts ("a field of 500 Oe"): 1000/(4 pi) A/m.
    {"Oe",   79.57747154594767,  {0, -1, 0, 1, 0, 0, 0, 0}, true},
    {"ft",   0.3048,             {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"yd",   0.9144,             {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"mi",   1609.344,           {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"mph",  0.44704,            {0, 1, -1, 0, 0, 0, 0, 0}, false},
    // The units of US textbooks and of crystallography. A pound-force per square inch is
    // 0.45359237 kg times standard gravity over 0.0254^2 m^2, each the nearest double.
    {"in",   0.0254,             {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"inch", 0.0254,             {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"mil",  2.54e-05,           {0, 1, 0, 0, 0, 0, 0, 0}, false},
    // Mils per year, the course's unit of a corrosion penetration rate ("200 mpy").
    {"mpy",  2.54e-05 / 31557600, {0, 1, -1, 0, 0, 0, 0, 0}, false},
    {"lb",   0.45359237,         {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"lbf",  4.4482216152605,    {1, 1, -2, 0, 0, 0, 0, 0}, false},
    // A kilogram-force, the load unit of hardness tests and older texts: standard gravity.
    {"kgf",  9.80665,            {1, 1, -2, 0, 0, 0, 0, 0}, false},
    {"psi",  6894.757293168362,  {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"ksi",  6894757.293168361,  {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"Msi",  6894757293.168362,  {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"\u00C5",  1e-10,           {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"\u212B",  1e-10,           {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"angstrom", 1e-10,          {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"\u00E5ngstr\u00F6m", 1e-10, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"%",    0.01,               {0, 0, 0, 0, 0, 0, 0, 0}, false},
    // One atom counted: an energy "per atom" (eV/atom, J/atom) is the energy of one.
    {"atom", 1,                  {0, 0, 0, 0, 0, 0, 0, 0}, false},
    // The one currency read, the US dollar: a cost, or a price per kilogram ("$/kg"). No
    // other currency has a symbol here, since no rate would turn it into dollars.
    {"$",    1,                  {0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
    {"USD",  1,                  {0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
};
// clang-format on

struct Prefix {
  char32_t ch;
  double factor;
};
constexpr Prefix kPrefixes[] = {
    {U'G', 1e9},       {U'M', 1e6},  {U'k', 1e3},  {U'c', 1e-2}, {U'm', 1e-3},  {U'u', 1e-6},
    {U'\u00B5', 1e-6}, {U'\u03BC', 1e-6}, {U'n', 1e-9}, {U'p', 1e-12}, {U'f', 1e-15},
};

Dimensions dims_from(const int (&d)[kDimensionCount]) {
  return Dimensions::of(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]);
}

// UTF-8 to scalar values; a malformed byte becomes U+FFFD, which no rule accepts.
std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool good = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; good && k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 0x2) good = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (good) {
      static constexpr char32_t kMinForLen[] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < kMinForLen[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) good = false;
    }
    if (!good) {
      out.push_back(U'\uFFFD');
      ++i;
    } else {
      out.push_back(cp);
      i += static_cast<size_t>(len);
    }
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string to_utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) append_utf8(out, c);
  return out;
}

bool is_white(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Besides the ASCII letters: degree, micro, ohm, mu, the letters of "Å" and "ångström", and
// the dollar sign.
bool is_name_char(char32_t c) {
  return is_ascii_letter(c) || c == U'$' || c == U'\u00B0' || c == U'\u00B5' || c == U'\u03A9' || c == U'\u03BC' ||
         c == U'\u00C5' || c == U'\u212B' || c == U'\u00E5' || c == U'\u00F6';
}

Message not_a_unit(std::string_view text) { return Message{"not a unit: " + std::string(text)}; }

// The digit a superscript character writes, or -1; '-' for the superscript minus.
int superscript_digit(char32_t c) {
  switch (c) {
    case U'\u2070': return 0;
    case U'\u00B9': return 1;
    case U'\u00B2': return 2;
    case U'\u00B3': return 3;
    case U'\u2074': return 4;
    case U'\u2075': return 5;
    case U'\u2076': return 6;
    case U'\u2077': return 7;
    case U'\u2078': return 8;
    case U'\u2079': return 9;
    case U'\u207B': return '-';
    default: return -1;
  }
}

std::u32string normalize(const std::u32string& in) {
  std::u32string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    // "K⁻¹", "10⁻⁶": a run of superscripts is one exponent; "µm⁻¹ᐟ²" one of a fraction.
    if (superscript_digit(c) >= 0 && (c != U'\u207B' || (i + 1 < in.size() && superscript_digit(in[i + 1]) >= 0 &&
                                                          in[i + 1] != U'\u207B'))) {
      out += U'^';
      for (; i < in.size(); ++i) {
        const int d = superscript_digit(in[i]);
        if (in[i] == U'\u141F' && i + 1 < in.size() && superscript_digit(in[i + 1]) >= 0 && in[i + 1] != U'\u207B') {
          out += U'/';
        } else if (d < 0) {
          break;
        } else {
          out += d == '-' ? U'-' : static_cast<char32_t>(U'0' + d);
        }
      }
      --i;
      continue;
    }
    switch (c) {
      case U'\u00B7':
      case U'\u22C5': out += U'*'; break;
      case U'\u2212': out += U'-'; break;
      default: out += c;
    }
  }
  std::u32string merged;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == U'*' && i + 1 < out.size() && out[i + 1] == U'*') {
      merged += U'^';
      ++i;
    } else {
      merged += out[i];
    }
  }
  return merged;
}

bool is_length(const std::string& name);
std::optional<Unit> resolve_name(const std::string& token);

// "C", "Si": written as an element's symbol is.
bool written_as_element(std::string_view s) {
  if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z') return false;
  return s.size() == 1 || (s[1] >= 'a' && s[1] <= 'z');
}

// Whether a token ends a factor / starts one: between two such tokens apart by a space, or
// before a root, the reader puts the "*" people leave out ("MPa m^1/2", "MPa√m").
bool ends_factor(const std::string& t) { return t != "(" && t != "*" && t != "/"; }
bool starts_factor(const std::string& t) { return t != ")" && t != "*" && t != "/" && t[0] != '^'; }

// Splits a normalised, trimmed text into tokens; false when a character fits no rule.
bool tokenize(const std::u32string& s, UnitTokens& tokens) {
  size_t i = 0;
  const size_t n = s.size();
  bool space_before = false;
  auto push = [&](std::string t) {
    if (!tokens.empty() && space_before && ends_factor(tokens.back()) && starts_factor(t)) tokens.emplace_back("*");
    space_before = false;
    tokens.push_back(std::move(t));
  };
  auto skip_spaces = [&](size_t& j) {
    while (j < n && is_white(s[j])) ++j;
  };
  // "psi√in.", "in.-lbf/in.³": US texts end an abbreviated unit with a period; it is the
  // abbreviation's only where the unit goes on or ends after it.
  auto skip_period = [&](size_t& j) {
    if (j < n && s[j] == U'.' &&
        (j + 1 == n || s[j + 1] == U'-' || s[j + 1] == U'/' || s[j + 1] == U'*' || s[j + 1] == U'^' ||
         s[j + 1] == U')' || s[j + 1] == U'\u221A' || is_white(s[j + 1])))
      ++j;
  };
  auto digits = [&](size_t& j) {
    size_t start = j;
    while (j < n && is_ascii_digit(s[j])) ++j;
    return j > start;
  };
  while (i < n) {
    char32_t c = s[i];
    if (is_white(c)) {
      space_before = !tokens.empty();
      ++i;
    } else if (c == U'(' || c == U')' || c == U'*' || c == U'/' || c == U'%') {
      push(std::string(1, static_cast<char>(c)));
      ++i;
    } else if (c == U'1') {
      if (i + 1 < n) {
        char32_t d = s[i + 1];
        if (is_ascii_letter(d) || is_ascii_digit(d) || u_isalnum(static_cast<UChar32>(d)) || d == U'.' || d == U'_')
          return false;
      }
      push("1");
      ++i;
    } else if (c == U'\u221A' && i + 1 < n && is_name_char(s[i + 1])) {
      // "√m", "√in": the square root of the unit after it.
      size_t j = i + 1;
      while (j < n && is_name_char(s[j])) ++j;
      if (!tokens.empty() && ends_factor(tokens.back())) tokens.emplace_back("*");
      space_before = false;
      tokens.push_back(to_utf8(s.substr(i + 1, j - i - 1)));
      tokens.emplace_back("^(1/2)");
      i = j;
      if (resolve_name(tokens[tokens.size() - 2]).has_value()) skip_period(i);
    } else if (c == U'^') {
      size_t j = i + 1;
      if (j < n && s[j] == U'(') {
        ++j;
        skip_spaces(j);
        if (j < n && s[j] == U'-') ++j;
        if (!digits(j)) return false;
        skip_spaces(j);
        if (j < n && s[j] == U'/') {
          ++j;
          skip_spaces(j);
          if (!digits(j)) return false;
          skip_spaces(j);
        }
        if (j >= n || s[j] != U')') return false;
        ++j;
      } else {
        if (j < n && s[j] == U'-') ++j;
        if (!digits(j)) return false;
        if (j + 1 < n && s[j] == U'.' && is_ascii_digit(s[j + 1])) {
          ++j;
          digits(j);
        } else if (j + 1 < n && s[j] == U'/' && is_ascii_digit(s[j + 1])) {
          // "m^1/2": a unit is never divided by a number, so the slash is the exponent's.
          size_t k = j + 1;
          digits(k);
          if (k < n && (is_name_char(s[k]) || s[k] == U'.' || s[k] == U'^')) return false;
          j = k;
        }
      }
      push(to_utf8(s.substr(i, j - i)));
      i = j;
    } else if (is_name_char(c)) {
      size_t j = i;
      while (j < n && is_name_char(s[j])) ++j;
      std::string name = to_utf8(s.substr(i, j - i));
      if (name == "per") {
        // "eV per atom", "per °C": "per" divides; first, it is one over what follows.
        if (tokens.empty()) tokens.emplace_back("1");
        tokens.emplace_back("/");
        space_before = false;
        i = j;
        continue;
      }
      // "cm3", "m2": a length with its power written after it.
      if (j < n && (s[j] == U'2' || s[j] == U'3') && (j + 1 == n || !(is_name_char(s[j + 1]) || is_ascii_digit(s[j + 1]) ||
                                                                       s[j + 1] == U'.' || s[j + 1] == U'^')) &&
          is_length(name)) {
        push(std::move(name));
        tokens.push_back(s[j] == U'2' ? "^2" : "^3");
        i = j + 1;
        continue;
      }
      const bool known = resolve_name(name).has_value();
      push(std::move(name));
      i = j;
      if (known) skip_period(i);
      // "in-lbf", "ft-lbf", "N-m", "kW-h": a hyphen between two units is their product. A mole
      // after it names a larger mole ("kg-mol"), and two element symbols name a bond ("C-C").
      if (known && i + 1 < n && s[i] == U'-' && is_name_char(s[i + 1])) {
        size_t k = i + 1;
        while (k < n && is_name_char(s[k])) ++k;
        const std::string left = tokens.back();
        const std::string right = to_utf8(s.substr(i + 1, k - i - 1));
        if (right == "mol" || (written_as_element(left) && written_as_element(right))) return false;
        tokens.emplace_back("*");
        ++i;
      }
    } else {
      return false;
    }
  }
  return true;
}

std::optional<Unit> resolve_name(const std::string& token) {
  if (auto sym = lookup_unit_symbol(token)) return Unit{sym->dims, sym->factor, 0.0};
  if (token == "\u00B0" || token == "deg") return Unit{Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1), 0.017453292519943295, 0.0};
  if (token == "rev") return Unit{Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1), 6.283185307179586, 0.0};
  if (token == "\u00B0C" || token == "degC") return Unit{Dimensions::of(0, 0, 0, 0, 1), 1.0, 273.15};
  // A degree Fahrenheit is 5/9 K, and 0 °F is 459.67 °F above absolute zero.
  if (token == "\u00B0F" || token == "degF")
    return Unit{Dimensions::of(0, 0, 0, 0, 1), 0.5555555555555556, 255.37222222222223};
  std::u32string cps = decode_utf8(token);
  if (cps.size() >= 2) {
    for (const Prefix& p : kPrefixes) {
      if (p.ch != cps[0]) continue;
      auto sym = lookup_unit_symbol(to_utf8(cps.substr(1)));
      if (sym && sym->takes_prefix) return Unit{sym->dims, p.factor * sym->factor, 0.0};
    }
  }
  return std::nullopt;
}

bool is_length(const std::string& name) {
  const std::optional<Unit> u = resolve_name(name);
  return u && u->dims == Dimensions::of(0, 1, 0);
}

bool is_exponent_token(const std::string& t) { return !t.empty() && t[0] == '^'; }

// The exponent's text after "^" with spaces and parentheses stripped from both ends
// and the remaining spaces removed.
std::string exponent_text(const std::string& token) {
  std::u32string v = decode_utf8(std::string_view(token).substr(1));
  auto strip = [](char32_t c) { return c == U'(' || c == U')' || is_white(c); };
  size_t b = 0, e = v.size();
  while (b < e && strip(v[b])) ++b;
  while (e > b && strip(v[e - 1])) --e;
  std::u32string out;
  for (size_t i = b; i < e; ++i)
    if (!is_white(v[i])) out.push_back(v[i]);
  return to_utf8(out);
}

}  // namespace

std::optional<UnitSymbol> lookup_unit_symbol(std::string_view symbol) {
  for (const SymbolEntry& e : kSymbols)
    if (symbol == e.symbol) return UnitSymbol{e.factor, dims_from(e.dims), e.prefix};
  return std::nullopt;
}

MessageOr<Unit> parse_unit_factor(const UnitTokens& tokens, size_t& position, std::string_view text) {
  if (position >= tokens.size()) return not_a_unit(text);
  const std::string& tok = tokens[position];
  Unit unit;
  if (tok == "1") {
    ++position;
  } else if (tok == "(") {
    ++position;
    unit = TRY(parse_unit_expression(tokens, position, text));
    if (position >= tokens.size() || tokens[position] != ")") return Message{"unbalanced parenthesis"};
    ++position;
  } else if (tok[0] == ')' || tok[0] == '*' || tok[0] == '/' || tok[0] == '^') {
    return not_a_unit(text);
  } else {
    auto resolved = resolve_name(tok);
    if (!resolved) return Message{"unknown unit: " + tok};
    unit = *resolved;
    ++position;
  }
  if (position < tokens.size() && is_exponent_token(tokens[position])) {
    auto ratio = parse_ratio(exponent_text(tokens[position]));
    if (!ratio) return not_a_unit(text);
    // "°C^-1", "(°C)^-1": per degree is per degree of difference, where the offset is none.
    if (unit.offset != 0.0 && ratio->num < 0) unit.offset = 0.0;
    if (unit.offset != 0.0) return Message{"an offset unit cannot be raised to a power"};
    ++position;
    auto dims = scale_dimensions(unit.dims, ratio->num, ratio->den);
    if (!dims) return not_a_unit(text);
    unit.dims = *dims;
    unit.factor = zy::pymath::pow_f64(unit.factor, static_cast<double>(ratio->num) / static_cast<double>(ratio->den));
  }
  return unit;
}

MessageOr<Unit> parse_unit_expression(const UnitTokens& tokens, size_t& position, std::string_view text) {
  Unit unit = TRY(parse_unit_factor(tokens, position, text));
  while (position < tokens.size() && (tokens[position] == "*" || tokens[position] == "/")) {
    bool divide = tokens[position] == "/";
    ++position;
    Unit next = TRY(parse_unit_factor(tokens, position, text));
    // "1/°C", "1/°F": what divides is a degree of difference, without the offset.
    if (divide) next.offset = 0.0;
    if (unit.offset != 0.0 || next.offset != 0.0)
      return Message{"an offset unit cannot be combined with another unit"};
    auto dims = divide ? subtract_dimensions(unit.dims, next.dims) : add_dimensions(unit.dims, next.dims);
    if (!dims) return not_a_unit(text);
    unit.dims = *dims;
    unit.factor = divide ? unit.factor / next.factor : unit.factor * next.factor;
    unit.offset = 0.0;
  }
  return unit;
}

namespace {

MessageOr<Unit> read_unit(std::string_view text) {
  std::u32string s = normalize(decode_utf8(text));
  size_t b = 0, e = s.size();
  while (b < e && is_white(s[b])) ++b;
  while (e > b && is_white(s[e - 1])) --e;
  if (b == e || e - b > 60) return Message{"empty or oversized unit"};
  s = s.substr(b, e - b);
  // "10^-6 /°C", "10⁻⁶ K⁻¹", "1e-6/K": a power of ten in front of a unit scales it.
  double scale = 1.0;
  const bool caret = s.size() > 3 && s[0] == U'1' && s[1] == U'0' && s[2] == U'^';
  const bool exponent = s.size() > 2 && s[0] == U'1' && (s[1] == U'e' || s[1] == U'E') &&
                        (is_ascii_digit(s[2]) || s[2] == U'-' || s[2] == U'+');
  if (caret || exponent) {
    size_t j = caret ? 3 : 2;
    const bool paren = caret && j < s.size() && s[j] == U'(';
    if (paren) ++j;
    std::string power;
    if (j < s.size() && (s[j] == U'-' || s[j] == U'+')) power += static_cast<char>(s[j++]);
    while (j < s.size() && is_ascii_digit(s[j]) && power.size() < 4) power += static_cast<char>(s[j++]);
    if (paren && (j >= s.size() || s[j++] != U')')) return not_a_unit(text);
    if (power.empty() || !is_ascii_digit(static_cast<char32_t>(power.back()))) return not_a_unit(text);
    while (j < s.size() && (is_white(s[j]) || s[j] == U'*')) ++j;
    const bool reciprocal = j + 1 < s.size() && s[j] == U'1' && s[j + 1] == U'/';
    if (j == s.size() || (is_ascii_digit(s[j]) && !reciprocal)) return not_a_unit(text);
    scale = std::strtod(("1e" + power).c_str(), nullptr);
    s = s.substr(j);
  }
  // "/°C", "/s": one over the unit.
  if (!s.empty() && s[0] == U'/') s = U"1" + s;
  UnitTokens tokens;
  if (!tokenize(s, tokens)) return not_a_unit(text);
  size_t position = 0;
  Unit unit = TRY(parse_unit_expression(tokens, position, text));
  if (position != tokens.size()) return not_a_unit(text);
  if (scale != 1.0) {
    if (unit.offset != 0.0) return Message{"an offset unit cannot be combined with another unit"};
    unit.factor *= scale;
  }
  // "ks^120/s^119" and "ks^120/ks^120": powers of factors can leave the range of doubles,
  // and a factor of infinity, zero or NaN converts nothing.
  if (!std::isfinite(unit.factor) || unit.factor == 0.0) return Message{"unit out of range: " + std::string(text)};
  return unit;
}

}  // namespace

// The question reader reads the same few units after a question's numbers for every
// capability it tries; each thread keeps what a short text read as, in a bounded table.
MessageOr<Unit> parse_unit(std::string_view text) {
  constexpr size_t kLongestKept = 64;
  thread_local ThreadMemo<MessageOr<Unit>, 2048, false, true> memo;
  if (text.size() > kLongestKept) return read_unit(text);
  return memo.get(text, [&] { return read_unit(text); });
}

}  // namespace zy::eng
