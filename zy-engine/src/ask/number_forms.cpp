#include "ask/number_forms.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "ask/index_notation.h"
#include "ask/stated_numbers.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/value.h"
#include "pyfrac/fraction_text.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

using Tokens = std::vector<Token>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------
// Tokens

Token make(TokenKind kind, std::string raw, bool spaced) { return make_token(kind, std::move(raw), spaced); }

bool is_kind(const Tokens& t, size_t i, TokenKind kind) { return i < t.size() && t[i].kind == kind; }
bool is_number(const Tokens& t, size_t i) { return is_kind(t, i, TokenKind::Number); }
bool is_mark(const Tokens& t, size_t i, std::string_view raw) {
  return is_kind(t, i, TokenKind::Mark) && t[i].raw == raw;
}
bool is_word(const Tokens& t, size_t i, std::string_view text) {
  return is_kind(t, i, TokenKind::Word) && t[i].text == text;
}
bool glued(const Tokens& t, size_t i) { return i < t.size() && !t[i].spaced; }

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only, no sign, point or exponent.
bool is_whole_number(const Tokens& t, size_t i) { return is_number(t, i) && all_digits(t[i].raw); }

bool is_sign(const Tokens& t, size_t i) { return is_mark(t, i, "-") || is_mark(t, i, "+"); }

// The number is an exponent or a piece of a unit: the 3 of "10^3", "cm^-3", "m**2".
bool in_exponent(const Tokens& t, size_t i) {
  if (i == 0) return false;
  size_t k = i - 1;
  if (is_sign(t, k) && !t[i].spaced && k > 0) --k;
  return is_mark(t, k, "^") || (is_mark(t, k, "*") && k > 0 && is_mark(t, k - 1, "*"));
}

bool is_unit_text(std::string_view text) { return !text.empty() && eng::parse_unit(text).ok(); }

std::optional<eng::Unit> unit_of(std::string_view text) {
  eng::MessageOr<eng::Unit> u = eng::parse_unit(text);
  if (!u.ok()) return std::nullopt;
  return *u;
}

// The raw texts of tokens[from, to), with a space where the question had one.
std::string text_of(const Tokens& t, size_t from, size_t to) {
  std::string out;
  for (size_t k = from; k < to && k < t.size(); ++k) {
    if (k > from && t[k].spaced) out += ' ';
    out += t[k].raw;
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Exact values: a rational while the arithmetic keeps it one, a float after sqrt or pi.

struct Value {
  bool exact = true;
  mpq_class q;
  double d = 0.0;

  double to_double() const { return exact ? py::rational_to_double(q) : d; }
};

Value exact_value(mpq_class q) {
  q.canonicalize();
  return Value{true, std::move(q), 0.0};
}
Value float_value(double d) { return Value{false, mpq_class(0), d}; }

std::optional<Value> decimal_value(std::string_view raw) {
  py::Result<mpq_class> q = pyfrac::fraction_from_str(raw);
  if (!q.ok()) return std::nullopt;
  return exact_value(*q);
}

Value add(const Value& a, const Value& b) {
  if (a.exact && b.exact) return exact_value(a.q + b.q);
  return float_value(a.to_double() + b.to_double());
}
Value multiply(const Value& a, const Value& b) {
  if (a.exact && b.exact) return exact_value(a.q * b.q);
  return float_value(a.to_double() * b.to_double());
}
std::optional<Value> divide(const Value& a, const Value& b) {
  if (b.exact ? sgn(b.q) == 0 : b.d == 0.0) return std::nullopt;
  if (a.exact && b.exact) return exact_value(a.q / b.q);
  return float_value(a.to_double() / b.to_double());
}

constexpr long kLargestExactPower = 400;

std::optional<Value> power(const Value& base, const Value& exponent) {
  const bool whole = exponent.exact && exponent.q.get_den() == 1;
  if (base.exact && whole && abs(exponent.q.get_num()) <= kLargestExactPower) {
    const long e = exponent.q.get_num().get_si();
    if (e < 0 && sgn(base.q) == 0) return std::nullopt;
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), base.q.get_num_mpz_t(), static_cast<unsigned long>(std::labs(e)));
    mpz_pow_ui(den.get_mpz_t(), base.q.get_den_mpz_t(), static_cast<unsigned long>(std::labs(e)));
    return e >= 0 ? exact_value(mpq_class(num, den)) : exact_value(mpq_class(den, num));
  }
  const double r = std::pow(base.to_double(), exponent.to_double());
  if (!std::isfinite(r)) return std::nullopt;
  return float_value(r);
}

std::optional<Value> square_root(const Value& v) {
  if (v.exact) {
    if (sgn(v.q) < 0) return std::nullopt;
    if (mpz_perfect_square_p(v.q.get_num_mpz_t()) && mpz_perfect_square_p(v.q.get_den_mpz_t())) {
      mpz_class num, den;
      mpz_sqrt(num.get_mpz_t(), v.q.get_num_mpz_t());
      mpz_sqrt(den.get_mpz_t(), v.q.get_den_mpz_t());
      return exact_value(mpq_class(num, den));
    }
  }
  const double x = v.to_double();
  if (!(x >= 0.0)) return std::nullopt;
  return float_value(std::sqrt(x));
}

// The shortest text of a float as a number of the question: whole numbers without ".0",
// large ones with a power of ten (Python writes 5e15 as "5000000000000000.0").
std::string decimal_text(double d) {
  std::string raw = num::float_repr(d);
  if (!raw.ends_with(".0")) return raw;
  raw.resize(raw.size() - 2);
  if (std::fabs(d) < 1e15) return raw;
  size_t zeros = 0;
  while (raw.size() > 1 && raw.back() == '0') raw.pop_back(), ++zeros;
  return raw + "e" + std::to_string(zeros);
}

// The decimal text of the value as the readers after this one take a number: an integer
// as its digits, anything else as the shortest text of its nearest float.
std::optional<Token> number_of(const Value& v, bool spaced) {
  const double d = v.to_double();
  if (!std::isfinite(d)) return std::nullopt;
  Token t = make(TokenKind::Number, v.exact && v.q.get_den() == 1 && std::fabs(d) < 1e15 ? v.q.get_num().get_str()
                                                                                        : decimal_text(d),
                 spaced);
  t.value = d;
  return t;
}

Token group_of(const std::vector<Token>& numbers, bool spaced);

// ---------------------------------------------------------------------------------------
// Small tables

struct Named {
  std::string_view text;
  std::string_view value;
};

constexpr Named kSuperscripts[] = {
    {"\u2070", "0"}, {"\u00B9", "1"}, {"\u00B2", "2"}, {"\u00B3", "3"}, {"\u2074", "4"}, {"\u2075", "5"},
    {"\u2076", "6"}, {"\u2077", "7"}, {"\u2078", "8"}, {"\u2079", "9"}, {"\u207B", "-"}, {"\u207A", "+"},
};

constexpr Named kVulgarFractions[] = {
    {"\u00BD", "1/2"}, {"\u00BC", "1/4"}, {"\u00BE", "3/4"}, {"\u2153", "1/3"}, {"\u2154", "2/3"},
    {"\u2155", "1/5"}, {"\u2156", "2/5"}, {"\u2157", "3/5"}, {"\u2158", "4/5"}, {"\u215B", "1/8"},
    {"\u215C", "3/8"}, {"\u215D", "5/8"}, {"\u215E", "7/8"},
};

std::optional<std::string_view> lookup(std::span<const Named> table, std::string_view text) {
  for (const Named& n : table)
    if (n.text == text) return n.value;
  return std::nullopt;
}

std::optional<Value> vulgar_fraction(const Tokens& t, size_t i) {
  if (!is_kind(t, i, TokenKind::Mark)) return std::nullopt;
  const std::optional<std::string_view> f = lookup(kVulgarFractions, t[i].raw);
  if (!f) return std::nullopt;
  return decimal_value(*f);
}

// Units written as words, by the word's lower-case text.
constexpr Named kUnitWords[] = {
    {"second", "s"},          {"seconds", "s"},          {"sec", "s"},
    {"secs", "s"},            {"minute", "min"},         {"minutes", "min"},
    {"mins", "min"},          {"hour", "h"},             {"hours", "h"},
    {"hrs", "h"},             {"day", "day"},            {"days", "day"},
    {"year", "yr"},           {"years", "yr"},           {"kelvin", "K"},
    {"kelvins", "K"},         {"joule", "J"},            {"joules", "J"},
    {"kilojoule", "kJ"},      {"kilojoules", "kJ"},      {"mole", "mol"},
    {"moles", "mol"},         {"gram", "g"},             {"grams", "g"},
    {"kilogram", "kg"},       {"kilograms", "kg"},       {"metre", "m"},
    {"metres", "m"},          {"meter", "m"},            {"meters", "m"},
    {"centimetre", "cm"},     {"centimetres", "cm"},     {"centimeter", "cm"},
    {"centimeters", "cm"},    {"millimetre", "mm"},      {"millimetres", "mm"},
    {"millimeter", "mm"},     {"millimeters", "mm"},     {"micrometre", "um"},
    {"micrometres", "um"},    {"micrometer", "um"},      {"micrometers", "um"},
    {"micron", "um"},         {"microns", "um"},         {"nanometre", "nm"},
    {"nanometres", "nm"},     {"nanometer", "nm"},       {"nanometers", "nm"},
    {"pascal", "Pa"},         {"pascals", "Pa"},         {"megapascal", "MPa"},
    {"megapascals", "MPa"},   {"gigapascal", "GPa"},     {"gigapascals", "GPa"},
    {"electronvolt", "eV"},   {"electronvolts", "eV"},   {"newton", "N"},
    {"newtons", "N"},         {"watt", "W"},             {"watts", "W"},
    {"\u00E5", "\u00C5"},        {"angstrom", "\u00C5"},     {"angstroms", "\u00C5"},
    {"\u00E5ngstr\u00F6m", "\u00C5"}, {"\u00E5ngstr\u00F6ms", "\u00C5"}, {"inch", "inch"},
    {"inches", "inch"},
};

// Counted things: "atoms per cubic metre" is a number per volume.
constexpr std::string_view kCountWords[] = {"atom", "atoms", "molecule", "molecules", "electron", "electrons",
                                            "carrier", "carriers", "vacancy", "vacancies", "site", "sites"};

// Words after which a number names a thing of the text, not a value: "Eq. 4.2", "Table 3".
constexpr std::string_view kReferenceWords[] = {
    "eq",      "eqn",      "eqs",       "equation", "equations", "table",   "tables",    "problem",
    "problems", "example", "examples",  "figure",   "figures",   "fig",     "figs",      "section",
    "sections", "chapter", "chapters",  "exercise", "exercises", "question", "questions", "page",
    "pages",   "appendix", "ref",       "part",     "step",      "homework", "hw",       "worked"};

// Words that name a material after its designation: "1040 steel", "6061 aluminium".
constexpr std::string_view kMaterialWords[] = {
    "steel",   "steels",   "alloy",    "alloys",   "aluminium", "aluminum", "brass",    "bronze",
    "solder",  "stainless", "series",  "copper",   "titanium",  "magnesium", "nickel",  "superalloy",
    "iron",    "cast",     "tool",     "grade",    "carbon",    "inconel",  "temper"};

// Words before a designation: "AISI 4340", "grade 5", "type 304".
constexpr std::string_view kDesignationWords[] = {"aisi", "sae", "uns", "astm", "grade", "type",
                                                  "alloy", "iso", "din", "jis", "en", "series"};

// Words around a year: "in 2019", "a 2019 study".
constexpr std::string_view kYearWordsBefore[] = {"in", "since", "year", "from", "until", "circa", "around", "by"};
constexpr std::string_view kYearWordsAfter[] = {"paper", "study", "edition", "standard", "data", "handbook",
                                                "textbook", "survey", "report", "experiment", "version"};

// Words that join the two numbers of a measured pair: "0.10 after 30 s".
constexpr std::string_view kPairWords[] = {"after", "at", "for", "in", "under", "with", "when", "within"};

bool one_of(std::span<const std::string_view> words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// ---------------------------------------------------------------------------------------
// The passes. Each takes the tokens the one before it made and writes its own.

struct Pass {
  const Tokens& in;
  Tokens out;
  std::vector<std::string>& unread;

  void copy(size_t from, size_t to) {
    for (size_t k = from; k < to && k < in.size(); ++k) out.push_back(in[k]);
  }
};

// "10⁻³", "cm⁻³": a run of superscripts is an exponent, "^" and a number.
Tokens fold_superscripts(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    std::string exponent;
    size_t k = i;
    while (k < in.size() && in[k].kind == TokenKind::Mark && (k == i || !in[k].spaced)) {
      const std::optional<std::string_view> s = lookup(kSuperscripts, in[k].raw);
      if (!s) break;
      exponent += *s;
      ++k;
    }
    const bool has_digit = std::any_of(exponent.begin(), exponent.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!has_digit || (exponent.size() > 1 && (exponent.find_last_of("+-") != std::string::npos &&
                                               exponent.find_last_of("+-") > 0))) {
      out.push_back(in[i]);
      ++i;
      continue;
    }
    out.push_back(make(TokenKind::Mark, "^", in[i].spaced));
    Token n = make(TokenKind::Number, exponent, false);
    n.value = num::parse_float_literal(exponent).value_or(kNaN);
    out.push_back(std::move(n));
    i = k;
  }
  return out;
}

// "2nd", "3rd", "4th": ordinals are words, never the numbers 2, 3, 4.
Tokens ordinals_as_words(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (is_whole_number(in, i) && glued(in, i + 1) && in[i + 1].kind == TokenKind::Word) {
      const std::string& s = in[i + 1].text;
      if (s == "st" || s == "nd" || s == "rd" || s == "th") {
        out.push_back(make(TokenKind::Word, in[i].raw + in[i + 1].raw, in[i].spaced));
        ++i;
        continue;
      }
    }
    out.push_back(in[i]);
  }
  return out;
}

bool is_theta(const Tokens& t, size_t i) { return is_word(t, i, "\u03B8") || is_word(t, i, "theta"); }

// "2θ = 38.2°", "2-theta of 38.2°", "38.2° (2θ)": a stated 2θ is twice the angle θ. The
// statement becomes θ = half of it, exactly; a 2θ written any other way stops its number.
struct CoefficientPass : Pass {
  std::optional<size_t> two_theta_end(size_t i) const {
    if (!is_number(in, i) || in[i].raw != "2") return std::nullopt;
    if (is_theta(in, i + 1)) return i + 2;
    if (is_mark(in, i + 1, "-") && glued(in, i + 1) && is_theta(in, i + 2) && glued(in, i + 2)) return i + 3;
    return std::nullopt;
  }

  // The angle at `at` (a number and its degree sign), halved, written after "θ =".
  bool emit_half(size_t at, size_t& end, bool spaced) {
    if (!is_number(in, at)) return false;
    std::optional<Value> v = decimal_value(in[at].raw);
    if (!v) return false;
    std::optional<Value> half = divide(*v, exact_value(mpq_class(2)));
    std::optional<Token> n = half ? number_of(*half, true) : std::nullopt;
    if (!n) return false;
    out.push_back(make(TokenKind::Word, "\u03B8", spaced));
    out.push_back(make(TokenKind::Mark, "=", true));
    out.push_back(std::move(*n));
    end = at + 1;
    if (is_mark(in, end, "\u00B0") || is_word(in, end, "deg") || is_word(in, end, "degrees")) {
      out.push_back(make(TokenKind::Mark, "\u00B0", false));
      ++end;
    }
    return true;
  }

  Tokens run() {
    for (size_t i = 0; i < in.size();) {
      if (const std::optional<size_t> e = two_theta_end(i)) {
        size_t at = *e;
        if (is_mark(in, at, "=") || is_mark(in, at, ":") || is_word(in, at, "of") || is_word(in, at, "is")) ++at;
        size_t end = 0;
        if (emit_half(at, end, in[i].spaced)) {
          i = end;
          continue;
        }
        unread.push_back(text_of(in, i, *e));
        out.push_back(make(TokenKind::Mark, in[i].raw, in[i].spaced));
        copy(i + 1, *e);
        i = *e;
        continue;
      }
      // "38.2° (2θ)" and "38.2° 2θ": the angle before its name.
      if (is_number(in, i) && is_mark(in, i + 1, "\u00B0")) {
        size_t k = i + 2;
        const bool paren = is_mark(in, k, "(");
        if (paren) ++k;
        if (const std::optional<size_t> e = two_theta_end(k); e && (!paren || is_mark(in, *e, ")"))) {
          size_t end = 0;
          if (emit_half(i, end, in[i].spaced)) {
            i = *e + (paren ? 1 : 0);
            continue;
          }
        }
      }
      out.push_back(in[i]);
      ++i;
    }
    return std::move(out);
  }
};

// Digits that belong to a name: references, years, alloy designations, compositions.
struct NamePass : Pass {
  std::vector<char> drop;

  bool unit_word(size_t i) const { return is_kind(in, i, TokenKind::Word) && is_unit_text(in[i].raw); }

  // "mol-1", "cm-3": a unit's negative power written without "^".
  bool unit_power(size_t number) const {
    return number >= 2 && is_mark(in, number - 1, "-") && glued(in, number - 1) && glued(in, number) &&
           unit_word(number - 2) && is_whole_number(in, number) && in[number].raw.size() == 1 &&
           !(glued(in, number + 1) && is_kind(in, number + 1, TokenKind::Word));
  }

  bool has_unit_after(size_t i) const { return unit_after_value(in, i).has_value(); }

  // "Cu–50 wt% Ag": a composition stated in percent is a value of the question.
  bool percent_after(size_t i) const {
    size_t k = i + 1;
    if (is_kind(in, k, TokenKind::Word) && (in[k].text == "wt" || in[k].text == "at" || in[k].text == "vol" ||
                                            in[k].text == "mol")) {
      ++k;
      if (is_mark(in, k, ".") && glued(in, k)) ++k;
    }
    return is_mark(in, k, "%");
  }

  void mark_reference(size_t i) {
    // "Eq. 4.2", "Eq. (4.2)", "Problems 3-5", "Example 7(b)"
    size_t k = i;
    if (is_mark(in, k, "(")) ++k;
    if (!is_number(in, k)) return;
    drop[k] = 1;
    size_t e = k + 1;
    while (e < in.size() && !in[e].spaced &&
           (in[e].kind == TokenKind::Number || in[e].raw == "." || in[e].raw == "-" || in[e].raw == ")" ||
            in[e].raw == "(" || in[e].kind == TokenKind::Word)) {
      if (in[e].kind == TokenKind::Number) drop[e] = 1;
      ++e;
    }
  }

  Tokens run() {
    const size_t n = in.size();
    drop.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const Token& t = in[i];
      if (t.kind == TokenKind::Word && one_of(kReferenceWords, t.text)) {
        size_t k = i + 1;
        if (is_mark(in, k, ".") && glued(in, k)) ++k;
        if (is_word(in, k, "no") || is_word(in, k, "number")) {
          ++k;
          if (is_mark(in, k, ".")) ++k;
        }
        mark_reference(k);
        continue;
      }
      if (t.kind != TokenKind::Number || drop[i]) continue;
      const bool whole = all_digits(t.raw);
      // "60/40", "70-30", "50:50": two parts of a hundred name a composition.
      if (whole && (is_mark(in, i + 1, "/") || is_mark(in, i + 1, "-") || is_mark(in, i + 1, ":")) &&
          glued(in, i + 1) && glued(in, i + 2) && is_whole_number(in, i + 2) &&
          std::stol(t.raw.substr(0, 6)) + std::stol(in[i + 2].raw.substr(0, 6)) == 100 && !has_unit_after(i + 2)) {
        drop[i] = drop[i + 1] = drop[i + 2] = 1;
        continue;
      }
      // "Ti-6Al-4V", "Cu-30Zn", "6061-T6": a number glued by a hyphen to a word.
      const bool hyphen_before = i >= 2 && is_mark(in, i - 1, "-") && glued(in, i - 1) && glued(in, i) &&
                                 in[i - 2].kind == TokenKind::Word;
      const bool hyphen_after = is_mark(in, i + 1, "-") && glued(in, i + 1) && glued(in, i + 2) &&
                                is_kind(in, i + 2, TokenKind::Word) && !unit_word(i + 2);
      if ((hyphen_before && !unit_power(i) && !percent_after(i)) || (whole && hyphen_after && in[i + 2].text.size() <= 3 &&
                                                 std::any_of(in[i + 2].raw.begin(), in[i + 2].raw.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; }))) {
        drop[i] = 1;
        continue;
      }
      if (!whole || has_unit_after(i)) continue;
      // "in 2019", "a 2019 study"
      if (t.raw.size() == 4) {
        const long year = std::stol(t.raw);
        const bool word_before = i > 0 && in[i - 1].kind == TokenKind::Word && one_of(kYearWordsBefore, in[i - 1].text);
        const bool word_after = is_kind(in, i + 1, TokenKind::Word) && one_of(kYearWordsAfter, in[i + 1].text);
        if (year >= 1800 && year <= 2100 && (word_before || word_after)) {
          drop[i] = 1;
          continue;
        }
      }
      // "1040 steel", "AISI 4340", "grade 5"
      const bool material_after =
          t.raw.size() >= 3 && is_kind(in, i + 1, TokenKind::Word) && one_of(kMaterialWords, in[i + 1].text);
      const bool designation_before =
          i > 0 && in[i - 1].kind == TokenKind::Word && one_of(kDesignationWords, in[i - 1].text);
      if (material_after || designation_before) drop[i] = 1;
    }
    for (size_t i = 0; i < n; ++i)
      if (!drop[i]) out.push_back(in[i]);
    return std::move(out);
  }
};

// "15,000", "1 200 000": digit groups of three are one number. Groups apart by plain
// spaces are read so only where no other reading is likely; where it is ("5 200 400":
// 5200400, or three values?) the numbers are not read.
struct ThousandsPass : Pass {
  static bool group_of_three(const Token& t, bool last) {
    const std::string& r = t.raw;
    if (r.size() < 3 || !all_digits(r.substr(0, 3))) return false;
    if (r.size() == 3) return true;
    return last && r[3] == '.' && all_digits(r.substr(4));
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      const Token& t = in[i];
      const std::string digits = t.raw.starts_with('-') || t.raw.starts_with('+') ? t.raw.substr(1) : t.raw;
      const bool lead = t.kind == TokenKind::Number && all_digits(digits) && digits.size() <= 3 && digits != "0" &&
                        !in_exponent(in, i);
      if (!lead) {
        out.push_back(t);
        ++i;
        continue;
      }
      // Glued commas.
      std::vector<size_t> groups;
      size_t k = i + 1;
      while (is_mark(in, k, ",") && glued(in, k) && glued(in, k + 1) && is_number(in, k + 1) &&
             group_of_three(in[k + 1], true)) {
        groups.push_back(k + 1);
        if (in[k + 1].raw.size() > 3) break;
        k += 2;
      }
      bool by_spaces = false;
      if (groups.empty()) {
        // Plain spaces: a run of numbers before or after is a list, not groups.
        const bool number_before = i > 0 && is_number(in, i - 1);
        k = i + 1;
        while (!number_before && is_number(in, k) && in[k].spaced && group_of_three(in[k], true)) {
          groups.push_back(k);
          if (in[k].raw.size() > 3) break;
          ++k;
        }
        if (is_number(in, k) && !groups.empty() && groups.back() == k - 1) groups.clear();
        by_spaces = true;
      }
      if (groups.empty()) {
        out.push_back(t);
        ++i;
        continue;
      }
      bool zero_group = false;
      for (size_t g : groups) zero_group = zero_group || in[g].raw[0] == '0';
      const size_t end = groups.back() + 1;
      // Apart by spaces, numbers are groups only where a group starts with a zero ("15 000")
      // or one digit leads one group ("1 200"): "t/s 51 100" and "50 100 150" are lists.
      // Three or more numbers of three digits apart by commas ("140,190,290") are a list too.
      const bool merge = zero_group || (by_spaces ? digits.size() == 1 && groups.size() == 1 : digits.size() <= 2);
      const bool ambiguous = !merge && !by_spaces && groups.size() == 1;
      if (!merge && !ambiguous) {
        out.push_back(t);
        ++i;
        continue;
      }
      if (ambiguous) {
        unread.push_back(text_of(in, i, end));
        for (size_t g = i; g < end; ++g) {
          Token c = in[g];
          if (c.kind == TokenKind::Number) c.kind = TokenKind::Mark;
          out.push_back(std::move(c));
        }
        i = end;
        continue;
      }
      std::string text = t.raw;
      for (size_t g : groups) text += in[g].raw;
      std::optional<Value> v = decimal_value(text);
      std::optional<Token> merged = v ? number_of(*v, t.spaced) : std::nullopt;
      if (!merged) {
        out.push_back(t);
        ++i;
        continue;
      }
      out.push_back(std::move(*merged));
      i = end;
    }
    return std::move(out);
  }
};

// Arithmetic a question writes for a number: "2 × 10^-3", "10**-4", "5*10^-4", "2/pi",
// "sqrt(3)", "√3", "14½", "1 in 10000", and angles "101°30′".
struct ExpressionPass : Pass {
  size_t p = 0;

  bool power_of_ten_at(size_t k) const {
    if (!is_number(in, k) || in[k].raw != "10") return false;
    return (is_mark(in, k + 1, "^") && glued(in, k + 1)) ||
           (is_mark(in, k + 1, "*") && glued(in, k + 1) && is_mark(in, k + 2, "*") && glued(in, k + 2));
  }

  bool starts_root(size_t k) const {
    return is_mark(in, k, "\u221A") || (is_word(in, k, "sqrt") && is_mark(in, k + 1, "("));
  }

  std::optional<Value> exponent() {
    bool negative = false;
    const bool paren = is_mark(in, p, "(");
    if (paren) ++p;
    if (is_sign(in, p)) {
      negative = in[p].raw == "-";
      ++p;
    }
    if (!is_number(in, p)) return std::nullopt;
    std::optional<Value> v = decimal_value(in[p].raw);
    ++p;
    // "m^1/2" style halves belong to units; a number's exponent is a plain decimal.
    if (paren) {
      if (!is_mark(in, p, ")")) return std::nullopt;
      ++p;
    }
    if (!v) return std::nullopt;
    if (negative) v->q = -v->q;
    return v;
  }

  std::optional<Value> primary(bool inner) {
    if (is_number(in, p)) {
      std::optional<Value> v = decimal_value(in[p].raw);
      ++p;
      if (!v) return std::nullopt;
      if (std::optional<Value> f = vulgar_fraction(in, p); f && !in[p].spaced && sgn(v->q) >= 0 && v->q.get_den() == 1) {
        ++p;
        return add(*v, *f);
      }
      return v;
    }
    if (std::optional<Value> f = vulgar_fraction(in, p)) {
      ++p;
      return f;
    }
    if (inner && (is_word(in, p, "pi") || is_word(in, p, "\u03C0"))) {
      ++p;
      return float_value(3.141592653589793);
    }
    if (is_word(in, p, "sqrt") && is_mark(in, p + 1, "(")) {
      p += 2;
      std::optional<Value> v = product(true);
      if (!v || !is_mark(in, p, ")")) return std::nullopt;
      ++p;
      return square_root(*v);
    }
    if (is_mark(in, p, "\u221A")) {
      ++p;
      std::optional<Value> v = primary(true);
      return v ? square_root(*v) : std::nullopt;
    }
    if (inner && is_mark(in, p, "(")) {
      ++p;
      std::optional<Value> v = product(true);
      if (!v || !is_mark(in, p, ")")) return std::nullopt;
      ++p;
      return v;
    }
    return std::nullopt;
  }

  std::optional<Value> raised(bool inner) {
    std::optional<Value> v = primary(inner);
    if (!v) return std::nullopt;
    if (is_mark(in, p, "^") && glued(in, p)) {
      ++p;
    } else if (is_mark(in, p, "*") && glued(in, p) && is_mark(in, p + 1, "*") && glued(in, p + 1)) {
      p += 2;
    } else {
      return v;
    }
    std::optional<Value> e = exponent();
    return e ? power(*v, *e) : std::nullopt;
  }

  // Whether what follows an operator may be multiplied in: a power of ten, pi or a root.
  // "2 × 3 mm" is a plate's two sides, not 6 mm.
  bool factor_follows(size_t k) const {
    return power_of_ten_at(k) || is_word(in, k, "pi") || is_word(in, k, "\u03C0") || starts_root(k);
  }

  std::optional<Value> product(bool inner) {
    std::optional<Value> v = raised(inner);
    bool divided = false;  // "12/03/2020" is a date, no quotient
    while (v) {
      if (!divided && is_mark(in, p, "/") && glued(in, p) && glued(in, p + 1) &&
          (is_number(in, p + 1) || is_word(in, p + 1, "pi") || is_word(in, p + 1, "\u03C0") || starts_root(p + 1) ||
           is_mark(in, p + 1, "("))) {
        ++p;
        divided = true;
        std::optional<Value> d = raised(true);
        v = d ? divide(*v, *d) : std::nullopt;
      } else if ((is_mark(in, p, "*") && !is_mark(in, p + 1, "*") && factor_follows(p + 1)) ||
                 (is_word(in, p, "x") && in[p].spaced && power_of_ten_at(p + 1))) {
        ++p;
        std::optional<Value> f = raised(true);
        v = f ? std::optional<Value>(multiply(*v, *f)) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }

  // "101°30′", "101° 30' 15″": degrees, minutes and seconds summed exactly.
  std::optional<Value> angle(size_t i, size_t& end) const {
    if (!is_number(in, i) || !is_mark(in, i + 1, "\u00B0") || !glued(in, i + 1)) return std::nullopt;
    auto minute_mark = [&](size_t k) { return is_mark(in, k, "'") || is_mark(in, k, "\u2032"); };
    auto second_mark = [&](size_t k) { return is_mark(in, k, "\"") || is_mark(in, k, "\u2033"); };
    if (!is_number(in, i + 2) || !minute_mark(i + 3) || !glued(in, i + 3)) return std::nullopt;
    std::optional<Value> deg = decimal_value(in[i].raw), min = decimal_value(in[i + 2].raw);
    if (!deg || !min || sgn(min->q) < 0) return std::nullopt;
    Value total = add(*deg, exact_value(min->q / 60));
    end = i + 4;
    if (is_number(in, end) && glued(in, end + 1) && (second_mark(end + 1) || (minute_mark(end + 1) && minute_mark(end + 2)))) {
      std::optional<Value> sec = decimal_value(in[end].raw);
      if (!sec || sgn(sec->q) < 0) return std::nullopt;
      total = add(total, exact_value(sec->q / 3600));
      end += second_mark(end + 1) ? 2 : 3;
    }
    if (sgn(deg->q) < 0) return std::nullopt;
    return total;
  }

  // "1 in 10000": a chance written as a ratio.
  std::optional<Value> one_in(size_t i, size_t& end) const {
    if (!is_whole_number(in, i) || !is_word(in, i + 1, "in") || !is_whole_number(in, i + 2)) return std::nullopt;
    if (unit_after_value(in, i + 2)) return std::nullopt;
    std::optional<Value> a = decimal_value(in[i].raw), b = decimal_value(in[i + 2].raw);
    if (!a || !b || !(a->q < b->q) || sgn(a->q) <= 0) return std::nullopt;
    end = i + 3;
    return divide(*a, *b);
  }

  bool starts_value(size_t i) const {
    if (is_number(in, i)) return !in_exponent(in, i);
    return starts_root(i) || vulgar_fraction(in, i).has_value();
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      if (!starts_value(i)) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      size_t end = 0;
      if (std::optional<Value> a = angle(i, end)) {
        if (std::optional<Token> t = number_of(*a, in[i].spaced)) {
          out.push_back(std::move(*t));
          out.push_back(make(TokenKind::Mark, "\u00B0", false));
          i = end;
          continue;
        }
      }
      if (std::optional<Value> r = one_in(i, end)) {
        if (std::optional<Token> t = number_of(*r, in[i].spaced)) {
          out.push_back(std::move(*t));
          i = end;
          continue;
        }
      }
      p = i;
      std::optional<Value> v = product(false);
      if (v && (p > i + 1 || !is_number(in, i))) {
        if (std::optional<Token> t = number_of(*v, in[i].spaced)) {
          out.push_back(std::move(*t));
          i = p;
          continue;
        }
      }
      // Not read whole: left as written, for the last pass to stop.
      out.push_back(in[i]);
      ++i;
    }
    return std::move(out);
  }
};

// "[1 × 10^-7, 1.6·10⁻⁶]": a list whose items are written as arithmetic, its items read
// as any number is. Digit groups stay apart: in brackets a comma parts the items.
Tokens read_group_items(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (const Token& t : in) {
    if (t.kind != TokenKind::Group || !t.raw.starts_with("[") || read_list_value(t.raw)) {
      out.push_back(t);
      continue;
    }
    std::vector<std::string> ignored;
    const Tokens items = ExpressionPass{{fold_superscripts(tokenize(t.raw.substr(1, t.raw.size() - 2))), {}, ignored}}.run();
    std::vector<Token> numbers;
    bool ok = !items.empty();
    for (size_t k = 0; ok && k < items.size(); ++k)
      ok = k % 2 == 0 ? items[k].kind == TokenKind::Number : is_mark(items, k, ",");
    ok = ok && items.size() % 2 == 1;
    for (size_t k = 0; ok && k < items.size(); k += 2) numbers.push_back(items[k]);
    out.push_back(ok ? group_of(numbers, t.spaced) : t);
  }
  return out;
}

// A unit read from the tokens after a number, when it needs rewriting.
struct ReadUnit {
  std::string text;
  size_t end = 0;  // the token after it
  bool percent = false;
  std::string percent_kind;  // "wt", "at", "vol", "mol": written before the "%"
};

std::optional<std::string_view> unit_word(const Token& t) {
  if (t.kind != TokenKind::Word) return std::nullopt;
  return lookup(kUnitWords, t.text);
}

// Units in words, and a symbol before "per": "per hour", "kilojoules per mole", "grams per
// mole", "atoms per cubic metre", "kJ per mol", "degrees Celsius", "12 percent".
std::optional<ReadUnit> unit_in_words(const Tokens& t, size_t at) {
  // "weight percent", "at. pct": the kind of percent goes before the "%".
  static constexpr Named kPercentKinds[] = {{"weight", "wt"}, {"wt", "wt"},     {"atomic", "at"}, {"atom", "at"},
                                            {"at", "at"},     {"volume", "vol"}, {"vol", "vol"},  {"mole", "mol"},
                                            {"mol", "mol"}};
  std::string kind;
  size_t k = at;
  if (k < t.size() && t[k].kind == TokenKind::Word) {
    if (const std::optional<std::string_view> w = lookup(kPercentKinds, t[k].text)) {
      size_t q = k + 1;
      if (is_mark(t, q, ".") && glued(t, q)) ++q;
      if (is_word(t, q, "percent") || is_word(t, q, "pct") || (is_word(t, q, "per") && is_word(t, q + 1, "cent"))) {
        kind = *w;
        k = q;
      }
    }
  }
  if (is_word(t, k, "percent") || is_word(t, k, "pct")) return ReadUnit{"%", k + 1, true, kind};
  if (is_word(t, k, "per") && is_word(t, k + 1, "cent")) return ReadUnit{"%", k + 2, true, kind};
  size_t k0 = at;
  std::string text;
  k = k0;
  bool words = false;
  if (is_word(t, k, "degrees") || is_word(t, k, "degree")) {
    if (is_word(t, k + 1, "celsius") || is_word(t, k + 1, "c") || is_word(t, k + 1, "centigrade")) {
      return ReadUnit{"\u00B0C", k + 2, false};
    }
    if (is_word(t, k + 1, "fahrenheit") || is_word(t, k + 1, "f")) return ReadUnit{"\u00B0F", k + 2, false};
    return std::nullopt;
  }
  if (std::optional<std::string_view> u = k < t.size() ? unit_word(t[k]) : std::nullopt) {
    text = *u;
    words = true;
    ++k;
  } else if (is_kind(t, k, TokenKind::Word) && one_of(kCountWords, t[k].text) && is_word(t, k + 1, "per")) {
    text = "1";
    ++k;
  } else if (is_kind(t, k, TokenKind::Word) && is_word(t, k + 1, "per") && is_unit_text(t[k].raw)) {
    text = t[k].raw;
    ++k;
  } else if (!is_word(t, k, "per")) {
    return std::nullopt;
  } else {
    text = "1";
  }
  bool per = false;
  while (is_word(t, k, "per")) {
    size_t q = k + 1;
    std::string_view power;
    if (is_word(t, q, "cubic")) power = "^3", ++q;
    else if (is_word(t, q, "square")) power = "^2", ++q;
    std::string factor;
    if (std::optional<std::string_view> u = q < t.size() ? unit_word(t[q]) : std::nullopt) {
      factor = *u;
      words = true;
    } else if (is_kind(t, q, TokenKind::Word) && is_unit_text(t[q].raw)) {
      factor = t[q].raw;
    } else {
      break;
    }
    text += "/" + factor + std::string(power);
    per = true;
    k = q + 1;
  }
  if (!words && !per) return std::nullopt;
  if (!is_unit_text(text)) return std::nullopt;
  return ReadUnit{text, k, false};
}

// A glued exponent after a unit factor: "-1" (of "mol-1"), "^-1", "^0.5", "^(1/2)", "^1/2".
std::optional<std::string> factor_power(const Tokens& t, size_t& k) {
  size_t q = k;
  std::string e;
  const bool caret = is_mark(t, q, "^") && glued(t, q);
  if (caret) ++q;
  if (is_sign(t, q) && glued(t, q)) {
    if (t[q].raw == "-") e = "-";
    ++q;
  } else if (!caret) {
    return std::nullopt;
  }
  if (!is_number(t, q) || !glued(t, q)) return std::nullopt;
  e += t[q].raw;
  ++q;
  if (caret && is_mark(t, q, "/") && glued(t, q) && is_whole_number(t, q + 1) && glued(t, q + 1)) {
    e = "(" + e + "/" + t[q + 1].raw + ")";
    q += 2;
  }
  k = q;
  return e;
}

// A power as the unit text writes it: "" for 1, "^3", "^0.5", "^(1/2)".
std::string power_text(std::string_view e) {
  if (e == "1") return "";
  return "^" + std::string(e);
}

// Whether an exponent text is negative, and its magnitude: "-1" is 1, "(-1/2)" is "(1/2)".
bool negative_power(std::string& e) {
  if (e.starts_with("-")) {
    e.erase(0, 1);
    return true;
  }
  if (e.starts_with("(-")) {
    e.erase(1, 1);
    return true;
  }
  return false;
}

bool simple_unit_name(std::string_view text) {
  return text.find_first_of("^*/() ") == std::string_view::npos;
}

// "kJ mol-1", "J mol^-1 K^-1", "g cm^-3", "MPa m^0.5", "MPa √m": the unit after `first`
// (read glued, as for any number) goes on in spaced factors with powers. The text is
// written as people read it: "kJ/mol", "J/mol/K", "g/cm^3".
std::optional<ReadUnit> spaced_unit(const Tokens& t, size_t number, const UnitReading& first) {
  std::string text = first.unit_text;
  size_t k = number + first.tokens_used + 1;
  bool extended = false;
  if (std::optional<std::string> e = factor_power(t, k)) {
    const bool negative = negative_power(*e);
    const std::string base = simple_unit_name(text) ? text : "(" + text + ")";
    text = negative ? "1/" + base + power_text(*e) : base + power_text(*e);
    extended = true;
  }
  // "Pa s": a viscosity is written with a spaced second, without a power.
  if (text.ends_with("Pa") && is_word(t, k, "s") && t[k].spaced) {
    text += "*s";
    ++k;
    extended = true;
  }
  while (k < t.size() && t[k].spaced) {
    size_t q = k;
    std::string name, e;
    if (is_mark(t, q, "\u221A") && is_kind(t, q + 1, TokenKind::Word) && glued(t, q + 1) && is_unit_text(t[q + 1].raw)) {
      name = t[q + 1].raw;
      e = "0.5";
      q += 2;
    } else if (is_kind(t, q, TokenKind::Word) && is_unit_text(t[q].raw) && simple_unit_name(t[q].raw)) {
      ++q;
      std::optional<std::string> p = factor_power(t, q);
      if (!p) break;
      name = t[k].raw;
      e = *p;
    } else {
      break;
    }
    const bool negative = negative_power(e);
    text += (negative ? "/" : "*") + name + power_text(e);
    k = q;
    extended = true;
  }
  if (!extended || !is_unit_text(text)) return std::nullopt;
  return ReadUnit{text, k, false};
}

// "/°C", "°C^-1", "°C-1", "per °C": per degree is per kelvin, a temperature difference.
std::optional<ReadUnit> per_degree(const Tokens& t, size_t at) {
  auto celsius = [&](size_t k) { return is_mark(t, k, "\u00B0") && is_word(t, k + 1, "c") && glued(t, k + 1); };
  if ((is_mark(t, at, "/") || is_word(t, at, "per")) && celsius(at + 1) && (is_word(t, at, "per") || glued(t, at + 1)))
    return ReadUnit{"1/K", at + 3, false};
  if (celsius(at)) {
    size_t k = at + 2;
    std::optional<std::string> e = factor_power(t, k);
    if (e && *e == "-1") return ReadUnit{"1/K", k, false};
  }
  return std::nullopt;
}

bool is_time(const eng::Unit& u) { return u.dims == eng::Dimensions::of(0, 0, 1); }

// Numbers with their units: words and spaced factors become one unit token, "2 h 15 min"
// one number of hours, and the uncertainty of "480 ± 6 MPa" is dropped.
struct UnitPass : Pass {
  struct Stated {
    size_t end = 0;                    // the token after the number and its unit
    std::optional<ReadUnit> rewritten;  // the unit, where it is rewritten
    std::optional<eng::Unit> unit;
    std::string unit_text;
  };

  // The unit after the number at i, as it stands or rewritten.
  Stated stated_at(size_t i) const {
    Stated s;
    s.end = i + 1;
    auto rewritten = [&s](ReadUnit w) {
      s.unit = unit_of(w.text);
      s.unit_text = w.text;
      s.end = w.end;
      s.rewritten = std::move(w);
      return s;
    };
    std::optional<ReadUnit> w = unit_in_words(in, i + 1);
    if (!w) w = per_degree(in, i + 1);
    if (w) return rewritten(std::move(*w));
    const std::optional<UnitReading> u = unit_after_value(in, i);
    if (!u) return s;
    if ((w = spaced_unit(in, i, *u))) return rewritten(std::move(*w));
    s.unit = u->unit;
    s.unit_text = u->unit_text;
    s.end = i + 1 + u->tokens_used;
    return s;
  }

  void emit_unit(size_t i, const Stated& s) {
    if (!s.rewritten) {
      copy(i + 1, s.end);
      return;
    }
    if (s.rewritten->percent) {
      if (!s.rewritten->percent_kind.empty()) out.push_back(make(TokenKind::Word, s.rewritten->percent_kind, true));
      out.push_back(make(TokenKind::Mark, "%", false));
      return;
    }
    out.push_back(make(TokenKind::Word, s.rewritten->text, true));
  }

  // Where the uncertainty of "480 ± 6" starts at k, the token after its number.
  std::optional<size_t> uncertainty_at(size_t k) const {
    size_t q = k;
    if (is_mark(in, q, "\u00B1")) {
      ++q;
    } else if (is_mark(in, q, "+") && is_mark(in, q + 1, "/") && is_mark(in, q + 2, "-") && glued(in, q + 1) &&
               glued(in, q + 2)) {
      q += 3;
    } else if (is_word(in, q, "plus") && is_word(in, q + 1, "or") && is_word(in, q + 2, "minus")) {
      q += 3;
    } else {
      return std::nullopt;
    }
    if (!is_number(in, q)) return std::nullopt;
    return q;
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      if (!is_number(in, i) || in_exponent(in, i)) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      Stated s = stated_at(i);
      // "2 in diameter": two inches across, or a number whose unit is missing? Neither
      // is placed.
      if (!s.unit && is_word(in, i + 1, "in") && inch_or_word(in, i) == InchOrWord::Either) {
        unread.push_back(text_of(in, i, i + 3));
        out.push_back(in[i]);
        out.back().kind = TokenKind::Mark;
        ++i;
        continue;
      }
      Token number = in[i];
      // "2 h 15 min", "1 min 30 s": smaller units of time after the first add to it.
      if (s.unit && is_time(*s.unit)) {
        std::optional<Value> total = decimal_value(number.raw);
        size_t end = s.end;
        double last_factor = s.unit->factor;
        bool summed = false;
        while (total && is_number(in, end) && in[end].spaced && all_digits(in[end].raw)) {
          const Stated part = stated_at(end);
          if (!part.unit || !is_time(*part.unit) || !(part.unit->factor < last_factor)) break;
          std::optional<Value> v = decimal_value(in[end].raw);
          if (!v) break;
          total = add(*total, multiply(*v, exact_value(mpq_class(part.unit->factor) / mpq_class(s.unit->factor))));
          last_factor = part.unit->factor;
          end = part.end;
          summed = true;
        }
        if (summed && total) {
          if (std::optional<Token> t = number_of(*total, number.spaced)) {
            out.push_back(std::move(*t));
            emit_unit(i, s);
            i = end;
            continue;
          }
        }
      }
      // "480 ± 6 MPa", "195 +/- 5 MPa", "480 MPa ± 6": the value keeps its unit.
      if (const std::optional<size_t> u = uncertainty_at(s.end)) {
        const Stated spread = stated_at(*u);
        out.push_back(number);
        if (s.unit || !spread.unit) {
          emit_unit(i, s);
        } else {
          // The unit written after the spread is the value's too.
          if (spread.rewritten) {
            out.push_back(spread.rewritten->percent ? make(TokenKind::Mark, "%", false)
                                                    : make(TokenKind::Word, spread.rewritten->text, true));
          } else {
            for (size_t k = *u + 1; k < spread.end; ++k) out.push_back(in[k]);
          }
        }
        const bool relative = spread.unit && spread.unit_text == "%";
        if (s.unit && spread.unit && !relative && !(s.unit->dims == spread.unit->dims)) {
          unread.push_back(text_of(in, i, spread.end));
          out[out.size() - 1 - (s.rewritten ? 1 : s.end - i - 1)].kind = TokenKind::Mark;
        }
        i = spread.end;
        continue;
      }
      out.push_back(number);
      emit_unit(i, s);
      i = s.end;
    }
    return std::move(out);
  }
};

// Values that belong together, written as one bracket group: "[773, 873]".
Token group_of(const std::vector<Token>& numbers, bool spaced) {
  std::string raw = "[";
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) raw += ", ";
    raw += numbers[k].raw;
  }
  return make(TokenKind::Group, raw + "]", spaced);
}

// The unit of a header over values: "Temperature (°C):", "Stress [GPa]:", "T/K",
// "Molar mass / (kg/mol):", "D in cm^2/s:". Its unit belongs to every value under it.
struct HeaderPass : Pass {
  struct Header {
    size_t from = 0, to = 0;  // the unit's tokens, brackets and slash included
    size_t values = 0;        // the first value
    std::string text;
    eng::Unit unit;
  };

  static std::string joined(const Tokens& t, size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) s += t[k].raw;
    return s;
  }

  std::optional<Header> unit_between(size_t from, size_t open, size_t close) const {
    if (close <= open + 1 || close - open > 12) return std::nullopt;
    Header h;
    h.from = from;
    h.to = close + 1;
    h.text = joined(in, open + 1, close);
    // "(a)", "(b)": the labels of a question's parts.
    if (h.text.size() == 1 && h.text[0] >= 'a' && h.text[0] <= 'h') return std::nullopt;
    std::optional<eng::Unit> u = unit_of(h.text);
    if (!u) return std::nullopt;
    h.unit = *u;
    return h;
  }

  // The values start after an optional ":" or "=".
  bool values_follow(Header& h) const {
    size_t k = h.to;
    if (is_mark(in, k, ":") || is_mark(in, k, "=")) ++k;
    if (!is_number(in, k)) return false;
    h.values = k;
    return true;
  }

  std::optional<Header> header_at(size_t i) const {
    if (!is_kind(in, i, TokenKind::Word)) return std::nullopt;
    const size_t k = i + 1;
    auto close_of = [&](size_t open, std::string_view closing) -> std::optional<size_t> {
      for (size_t q = open + 1; q < in.size() && q < open + 12; ++q) {
        if (is_mark(in, q, closing)) return q;
        if (in[q].kind == TokenKind::Group || is_mark(in, q, ",") || is_mark(in, q, ":")) return std::nullopt;
      }
      return std::nullopt;
    };
    std::optional<Header> h;
    if (is_mark(in, k, "(")) {
      if (const std::optional<size_t> c = close_of(k, ")")) h = unit_between(k, k, *c);
    } else if (is_kind(in, k, TokenKind::Group) && in[k].raw.starts_with("[") && !read_list_value(in[k].raw)) {
      const std::string inner = in[k].raw.substr(1, in[k].raw.size() - 2);
      if (std::optional<eng::Unit> u = unit_of(inner)) h = Header{k, k + 1, 0, inner, *u};
    } else if (is_mark(in, k, "/")) {
      if (is_mark(in, k + 1, "(")) {
        if (const std::optional<size_t> c = close_of(k + 1, ")")) h = unit_between(k, k + 1, *c);
      } else if (is_kind(in, k + 1, TokenKind::Word) && (glued(in, k + 1) == glued(in, k))) {
        // "T/K 300 400", "T / K: ...": the unit is the word after the slash.
        if (std::optional<eng::Unit> u = unit_of(in[k + 1].raw)) h = Header{k, k + 2, 0, in[k + 1].raw, *u};
      }
    } else if (is_word(in, k, "in")) {
      for (size_t c = k + 2; c < in.size() && c < k + 10; ++c) {
        if (is_mark(in, c, ":")) {
          h = unit_between(k, k, c);
          if (h) h->to = c;  // the colon stays
          break;
        }
        if (in[c].spaced && c > k + 1) break;
      }
    }
    if (!h || !values_follow(*h)) return std::nullopt;
    return h;
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      const std::optional<Header> h = header_at(i);
      if (!h) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      copy(i, h->from);
      copy(h->to, h->values);
      // Two or more values without units of their own: one list in the header's unit.
      std::vector<Token> column;
      size_t after = h->values;
      for (size_t k = h->values; is_number(in, k) && !unit_after_value(in, k);) {
        column.push_back(in[k]);
        after = k + 1;
        size_t next = k + 1;
        if (is_mark(in, next, ",")) ++next;
        if (is_word(in, next, "and")) ++next;
        if (!is_number(in, next) || (next == k + 1 && !in[next].spaced)) break;
        k = next;
      }
      if (column.size() >= 2 && !(is_number(in, after) || unit_after_value(in, after - 1))) {
        out.push_back(group_of(column, in[h->values].spaced));
        const bool mark = h->text == "%" || h->text == "\u00B0";
        out.push_back(make(mark ? TokenKind::Mark : TokenKind::Word, h->text, !mark));
        i = after;
        continue;
      }
      size_t k = h->values;
      while (is_number(in, k)) {
        out.push_back(in[k]);
        const std::optional<UnitReading> own = unit_after_value(in, k);
        const size_t end = k + 1 + (own ? own->tokens_used : 0);
        if (!own) {
          const bool mark = h->text == "%" || h->text == "\u00B0";
          out.push_back(make(mark ? TokenKind::Mark : TokenKind::Word, h->text, !mark));
        } else {
          copy(k + 1, end);
          if (!(own->unit.dims == h->unit.dims)) {
            unread.push_back(text_of(in, k, end) + " under " + h->text);
            out[out.size() - 1 - own->tokens_used].kind = TokenKind::Mark;
          }
        }
        k = end;
        // The next value of the list, apart by a comma, "and" or a space.
        size_t next = k;
        if (is_mark(in, next, ",")) ++next;
        if (is_word(in, next, "and")) ++next;
        if (!is_number(in, next) || (next == k && !in[next].spaced)) break;
        copy(k, next);
        k = next;
      }
      i = k;
    }
    return std::move(out);
  }
};

// A value and its unit: the number at `at` and the tokens of its unit.
struct Item {
  size_t at = 0;
  size_t end = 0;  // after its unit
  std::optional<UnitReading> unit;
};

Item item_at(const Tokens& t, size_t at) {
  Item it{at, at + 1, unit_after_value(t, at)};
  if (it.unit) it.end += it.unit->tokens_used;
  return it;
}

// The separator of a list at k: ",", "and", ", and", ";". Returns the token after it.
std::optional<size_t> separator_at(const Tokens& t, size_t k, bool semicolon) {
  size_t q = k;
  if (is_mark(t, q, ",") || (semicolon && is_mark(t, q, ";"))) ++q;
  if (is_word(t, q, "and")) ++q;
  if (q == k) return std::nullopt;
  return q;
}

// "0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min": measured pairs become two
// lists, "0.10, 0.45 and 0.90 after 30 s, 2 min and 5 min".
struct PairPass : Pass {
  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      std::vector<std::pair<Item, Item>> pairs;
      std::string joiner;
      size_t k = i;
      // Pairs start a list, never go on one written otherwise: in "120 MPa at d = 0.1 mm,
      // 165 MPa at 25 µm and 230 MPa at 8 µm" the last two pairs are not the whole list.
      const bool continues = i > 0 && (is_mark(in, i - 1, ",") || is_word(in, i - 1, "and") || is_mark(in, i - 1, ";"));
      while (!continues && is_number(in, k) && !in_exponent(in, k)) {
        const Item a = item_at(in, k);
        if (!is_kind(in, a.end, TokenKind::Word) || !one_of(kPairWords, in[a.end].text)) break;
        if (!joiner.empty() && in[a.end].text != joiner) break;
        if (!is_number(in, a.end + 1)) break;
        joiner = in[a.end].text;
        const Item b = item_at(in, a.end + 1);
        pairs.emplace_back(a, b);
        const std::optional<size_t> next = separator_at(in, b.end, true);
        if (!next) {
          k = b.end;
          break;
        }
        k = *next;
      }
      // Each side in one unit (or none) is one list; a side with mixed units is a run
      // that the next pass reads in one unit, which needs three values to be a list.
      auto one_unit = [&](bool first) {
        const Item& last = first ? pairs.back().first : pairs.back().second;
        for (const auto& [a, b] : pairs) {
          const Item& it = first ? a : b;
          if (text_of(in, it.at + 1, it.end) != text_of(in, last.at + 1, last.end)) return false;
        }
        return true;
      };
      const bool grouped = pairs.size() >= 2 && one_unit(true) && one_unit(false);
      if (!grouped && pairs.size() < 3) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      const size_t end = pairs.back().second.end;
      if (grouped) {
        for (bool first : {true, false}) {
          std::vector<Token> numbers;
          for (const auto& [a, b] : pairs) numbers.push_back(in[(first ? a : b).at]);
          if (!first) out.push_back(make(TokenKind::Word, joiner, true));
          out.push_back(group_of(numbers, true));
          const Item& last = first ? pairs.back().first : pairs.back().second;
          copy(last.at + 1, last.end);
        }
        i = end;
        continue;
      }
      auto emit = [&](bool first) {
        for (size_t p = 0; p < pairs.size(); ++p) {
          if (p > 0) out.push_back(make(p + 1 == pairs.size() ? TokenKind::Word : TokenKind::Mark,
                                        p + 1 == pairs.size() ? "and" : ",", p + 1 == pairs.size()));
          const Item& it = first ? pairs[p].first : pairs[p].second;
          Token number = in[it.at];
          number.spaced = true;
          out.push_back(std::move(number));
          copy(it.at + 1, it.end);
        }
      };
      emit(true);
      out.push_back(make(TokenKind::Word, joiner, true));
      emit(false);
      i = end;
    }
    return std::move(out);
  }
};

// "30 s, 2 min and 5 min": a list with a unit on its elements is one list in its first
// element's unit, converted exactly; elements without a unit take the next one's.
struct ElementUnitPass : Pass {
  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      std::vector<Item> items;
      size_t k = i;
      while (is_number(in, k) && !in_exponent(in, k) && (items.empty() || in[k].spaced)) {
        items.push_back(item_at(in, k));
        // Apart by a comma or "and", or by spaces alone: "T/K 300 400 500".
        const std::optional<size_t> next = separator_at(in, items.back().end, false);
        k = next ? *next : items.back().end;
        if (!next && !(is_number(in, k) && in[k].spaced)) break;
      }
      size_t with_units = 0;
      for (const Item& it : items) with_units += it.unit ? 1 : 0;
      const bool list = items.size() >= 3 && with_units >= 2 && items.back().unit;
      bool same_kind = list;
      for (size_t a = 0; same_kind && a < items.size(); ++a)
        same_kind = !items[a].unit || items[a].unit->unit.dims == items.back().unit->unit.dims;
      if (!same_kind) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      // The unit written first is the one the list is read in: "30 s, 2 min and 5 min"
      // is 30, 120 and 300 s.
      size_t first_unit = 0;
      while (!items[first_unit].unit) ++first_unit;
      const eng::Unit& target = items[first_unit].unit->unit;
      std::optional<eng::Unit> current;
      std::vector<Token> numbers;
      for (size_t a = items.size(); a-- > 0;) {
        if (items[a].unit) current = items[a].unit->unit;
        Token t = in[items[a].at];
        if (!(current->factor == target.factor && current->offset == target.offset)) {
          t.value = converted_number(t.value, *current, target);
          t.raw = decimal_text(t.value);
        }
        numbers.push_back(std::move(t));
      }
      std::reverse(numbers.begin(), numbers.end());
      for (size_t a = 0; a < items.size(); ++a) {
        out.push_back(numbers[a]);
        if (a + 1 == items.size()) {
          copy(items[first_unit].at + 1, items[first_unit].end);
        } else {
          copy(items[a].end, items[a + 1].at);  // the separator
        }
      }
      i = items.back().end;
    }
    return std::move(out);
  }
};

// The last word: what stands right before and after a number that is placed.
struct GluePass : Pass {
  std::vector<char> in_unit;

  // An operator between two numbers, spaced or not: "2 × 3 mm" is two sides of a plate,
  // neither of them alone a value of the question.
  static bool operator_at(const Tokens& t, size_t k) {
    if (k >= t.size()) return false;
    if (t[k].kind == TokenKind::Mark) return t[k].raw == "*" || t[k].raw == "^" || t[k].raw == "\u00B1";
    if (t[k].text != "x" || k == 0 || !is_number(t, k - 1) || !is_number(t, k + 1)) return false;
    // "2x3", "2 x 3 mm": a size; "M 8000 x 0.3": the symbol x names the next value.
    return !t[k].spaced || !t[k + 1].spaced || unit_after_value(t, k + 1).has_value();
  }

  static bool allowed_before(const Tokens& t, size_t i) {
    if (i > 0 && operator_at(t, i - 1)) return false;
    if (i == 0 || t[i].spaced) return true;
    const Token& b = t[i - 1];
    if (b.kind == TokenKind::Word) return true;
    static constexpr std::string_view kBefore[] = {"=", ":", "(", "[", "{", "<", "~", "\u2248", "\"", "'"};
    if (b.kind == TokenKind::Mark && one_of(kBefore, b.raw)) return true;
    // A sign apart from what stands before it.
    if ((b.raw == "-" || b.raw == "+") && b.kind == TokenKind::Mark) return i == 1 || b.spaced || allowed_before(t, i - 1);
    return false;
  }

  // A list written with commas and no spaces: "10,20,30".
  static bool in_comma_list(const Tokens& t, size_t i) {
    size_t first = i;
    while (first >= 2 && is_mark(t, first - 1, ",") && !t[first - 1].spaced && !t[first].spaced &&
           is_number(t, first - 2))
      first -= 2;
    size_t last = i;
    while (is_mark(t, last + 1, ",") && glued(t, last + 1) && glued(t, last + 2) && is_number(t, last + 2)) last += 2;
    return (last - first) / 2 + 1 >= 3;
  }

  static bool allowed_after(const Tokens& t, size_t k) {
    if (operator_at(t, k)) return false;
    if (k >= t.size() || t[k].spaced) return true;
    const Token& a = t[k];
    // "a 1-component system", "2-phase": the number counts what the word names.
    if (a.raw == "-" && glued(t, k + 1) && is_kind(t, k + 1, TokenKind::Word) && !is_unit_text(t[k + 1].raw))
      return true;
    if (a.kind == TokenKind::Word) return false;  // glued letters that are no unit: "6Al", "3x"
    static constexpr std::string_view kAfter[] = {".", ",", ";", ":", "?", "!", ")", "]", "}", ">", "\""};
    if (a.kind != TokenKind::Mark || !one_of(kAfter, a.raw)) return false;
    // "1.2.3", "0,5": a digit glued after the mark is no end of the number.
    return !(glued(t, k + 1) && is_number(t, k + 1));
  }

  Tokens run() {
    const size_t n = in.size();
    in_unit.assign(n, 0);
    out = in;
    for (size_t i = 0; i < n; ++i) {
      if (std::optional<IndexNotation> notation = index_notation_at(in, i)) {
        i += notation->tokens_used - 1;
        continue;
      }
      const Token& t = in[i];
      if (t.kind == TokenKind::Group) {
        if (std::optional<UnitReading> u = unit_after_value(in, i))
          for (size_t k = i + 1; k <= i + u->tokens_used && k < n; ++k) in_unit[k] = 1;
        continue;
      }
      if (t.kind != TokenKind::Number || in_unit[i] || in_exponent(in, i)) continue;
      std::optional<UnitReading> u = unit_after_value(in, i);
      // "C2 70 m=250 g": a unit-like word before "=" names the next value.
      if (u && u->tokens_used == 1 && is_kind(in, i + 1, TokenKind::Word) && is_mark(in, i + 2, "=")) u.reset();
      const size_t end = i + 1 + (u ? u->tokens_used : 0);
      for (size_t k = i + 1; k < end && k < n; ++k) in_unit[k] = 1;
      const bool comma_list = in_comma_list(in, i);
      const bool before = allowed_before(in, i) || (comma_list && is_mark(in, i - 1, ","));
      const bool after = allowed_after(in, end) || (comma_list && end == i + 1 && is_mark(in, end, ","));
      if (before && after) continue;
      const size_t from = before ? i : i - 1;
      size_t to = after ? end : std::min(n, end + 2);
      // The quoted text closes a bracket it opens: "0.1278(2)", not "0.1278(2".
      if (to < n && is_mark(in, to, ")") && glued(in, to) && text_of(in, from, to).find('(') != std::string::npos) ++to;
      unread.push_back(text_of(in, from, to));
      out[i].kind = TokenKind::Mark;
    }
    return std::move(out);
  }
};

}  // namespace

StatedForms read_stated_forms(const std::vector<Token>& tokens) {
  StatedForms forms;
  Tokens t = ordinals_as_words(fold_superscripts(tokens));
  t = CoefficientPass{{t, {}, forms.unread}}.run();
  t = NamePass{{t, {}, forms.unread}, {}}.run();
  t = ThousandsPass{{t, {}, forms.unread}}.run();
  t = ExpressionPass{{t, {}, forms.unread}}.run();
  t = read_group_items(t);
  t = UnitPass{{t, {}, forms.unread}}.run();
  t = HeaderPass{{t, {}, forms.unread}}.run();
  t = PairPass{{t, {}, forms.unread}}.run();
  t = ElementUnitPass{{t, {}, forms.unread}}.run();
  forms.tokens = GluePass{{t, {}, forms.unread}, {}}.run();
  return forms;
}

}  // namespace zy::ask
