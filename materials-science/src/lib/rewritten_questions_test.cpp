// Every documented question (the package's forms and their variants) and every worked
// example's question, read once as written and again with its stated values written the
// other ways people write them: powers of ten, thousands separators, the unit of a list
// in a header, units in words, compound times and angles, an uncertainty after the value;
// and again with names and references that carry digits put beside the values (an alloy,
// a formula, a ratio, an equation, a table, a problem, a year); and once in plain words, as
// a textbook asks it: "What is the ... of copper with an atomic radius of 0.128 nm and ...?",
// each assignment written with its input's meaning. A rewrite states the same
// quantities, so its reading may leave a value unplaced but may never hold a value the
// first reading does not: that would be a number read from only a part of what is written
// around it. The count of rewrites, of those read in full and of those that leave values
// unplaced is printed per kind of rewrite, with how many are answered (SOLVED for the same
// capability); every different value is listed and fails.
// With QUORLEN_REWRITTEN_QUESTIONS_VERBOSE=1 every rewrite not read in full is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ask/placement/material_fill.h"
#include "ask/reader.h"
#include "ask/numbers/stated_numbers.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/student_rows.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

// The package's forms with their variants, then the catalog's example questions, each once.
std::vector<std::string> documented_questions(const eng::Model& model) {
  std::vector<std::string> questions;
  std::set<std::string> seen;
  const auto add = [&](const json::Value* q) {
    if (q && q->is_string() && !q->text().empty() && seen.insert(q->text()).second) questions.push_back(q->text());
  };
  for (const json::Value& form : model.data.forms) {
    add(form.find("q"));
    if (const json::Value* checks = form.find("checks"); checks && checks->is_array())
      for (const json::Value& check : checks->items()) add(check.find("q"));
  }
  const auto catalog = json::parse(ms::builtin_catalog_text());
  EXPECT_TRUE(catalog.ok());
  if (catalog.ok())
    if (const json::Value* caps = catalog.value->find("caps"))
      for (const json::Member& cap : caps->members()) add(cap.second.find("question"));
  return questions;
}

// ---- Where the values stand in a question ----

// A number written on its own: after the start, a space, "=", "[", "(" or ",", and before
// the end, a space, ",", "]" or ")"; so not the digits of "x1", "C2H3Cl" or "1/2".
struct Site {
  size_t begin = 0, end = 0;  // the number's bytes
  std::string number;
  bool in_list = false;  // inside "[...]"
  std::string unit;      // the one word after it, when the unit reader takes it
  size_t unit_begin = 0, unit_end = 0;
  const eng::InputSpec* input = nullptr;  // the input named by "name =" before it
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) { return is_digit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The word before "=" that ends at `end` (spaces skipped), or empty.
std::string assigned_name(std::string_view text, size_t end) {
  size_t i = end;
  while (i > 0 && text[i - 1] == ' ') --i;
  if (i == 0 || text[i - 1] != '=') return "";
  --i;
  while (i > 0 && text[i - 1] == ' ') --i;
  const size_t name_end = i;
  while (i > 0 && is_name_char(text[i - 1])) --i;
  return std::string(text.substr(i, name_end - i));
}

const eng::InputSpec* named_input(const eng::ProcedureSpec* spec, const std::string& name) {
  if (!spec || name.empty()) return nullptr;
  const std::string symbol = name == "lambda" ? "lam" : name;  // the forms write the wavelength's name
  for (const eng::InputSpec& in : spec->inputs)
    if (in.symbol == symbol) return &in;
  return nullptr;
}

std::vector<Site> value_sites(std::string_view text, const eng::ProcedureSpec* spec) {
  std::vector<Site> sites;
  size_t list_start = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[') list_start = i;
    if (c == ']') list_start = std::string_view::npos;
    const bool starts = is_digit(c) || ((c == '-' || c == '.') && i + 1 < text.size() && is_digit(text[i + 1]));
    if (!starts) continue;
    if (i > 0 && std::string_view(" =[(,").find(text[i - 1]) == std::string_view::npos) {
      while (i + 1 < text.size() && (is_name_char(text[i + 1]) || text[i + 1] == '.')) ++i;  // the rest of a name
      continue;
    }
    size_t j = i + (c == '-' ? 1 : 0);
    while (j < text.size() && is_digit(text[j])) ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && is_digit(text[j])) ++j;
    }
    const auto digit_at = [&](size_t k) { return k < text.size() && is_digit(text[k]); };
    if (j + 1 < text.size() && (text[j] == 'e' || text[j] == 'E') &&
        (digit_at(j + 1) || ((text[j + 1] == '-' || text[j + 1] == '+') && digit_at(j + 2)))) {
      j += 2;
      while (digit_at(j)) ++j;
    }
    if (j < text.size() && std::string_view(" ,])").find(text[j]) == std::string_view::npos) {
      while (j < text.size() && text[j] != ' ' && text[j] != ']') ++j;  // glued to something: no value
      i = j - 1;
      continue;
    }
    Site site;
    site.begin = i;
    site.end = j;
    site.number = std::string(text.substr(i, j - i));
    site.in_list = list_start != std::string_view::npos;
    site.input = named_input(spec, assigned_name(text, site.in_list ? list_start : i));
    if (!site.in_list && j < text.size() && text[j] == ' ') {
      size_t k = j + 1;
      while (k < text.size() && std::string_view(" ,])").find(text[k]) == std::string_view::npos) ++k;
      const std::string word(text.substr(j + 1, k - j - 1));
      if (!word.empty() && eng::parse_unit(word).ok()) {
        site.unit = word;
        site.unit_begin = j + 1;
        site.unit_end = k;
      }
    }
    sites.push_back(site);
    i = j - 1;  // the mark after it may close a list
  }
  return sites;
}

// ---- The rewrites ----

// A rewrite of one site: the bytes [begin, end) become `text`.
struct Edit {
  size_t begin, end;
  std::string text;
};

std::string apply_edits(std::string_view question, std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string out;
  size_t at = 0;
  for (const Edit& e : edits) {
    out.append(question.substr(at, e.begin - at));
    out += e.text;
    at = e.end;
  }
  out.append(question.substr(at));
  return out;
}

// A decimal number's digits: value = (sign) digits * 10^exponent, digits without leading
// or trailing zeros ("0.00250" is 25 and -4); nothing for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool written_with_exponent = false;
};

std::optional<Decimal> decimal_of(std::string_view number) {
  Decimal d;
  size_t i = 0;
  if (i < number.size() && number[i] == '-') {
    d.negative = true;
    ++i;
  }
  std::string all;
  int fraction = 0;
  bool in_fraction = false;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    if (number[i] == '.') {
      in_fraction = true;
      continue;
    }
    all += number[i];
    fraction += in_fraction ? 1 : 0;
  }
  int exponent = 0;
  if (i < number.size()) {
    d.written_with_exponent = true;
    exponent = std::stoi(std::string(number.substr(i + 1)));
  }
  const size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return std::nullopt;
  all = all.substr(first);
  d.exponent = exponent - fraction;
  while (all.size() > 1 && all.back() == '0') {
    all.pop_back();
    ++d.exponent;
  }
  d.digits = all;
  return d;
}

const char* const kSuperscriptDigits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                          "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

std::string superscript(int n) {
  std::string out = n < 0 ? "\u207B" : "";
  for (char c : std::to_string(n < 0 ? -n : n)) out += kSuperscriptDigits[c - '0'];
  return out;
}

// "2.5e-3" as "2.5 × 10^-3" and its other spellings; a plain number only when a power of
// ten is how it would be written (10000 and more, under 0.001).
std::optional<std::string> power_of_ten_form(const std::string& number, size_t form) {
  const std::optional<Decimal> d = decimal_of(number);
  if (!d) return std::nullopt;
  const int power = d->exponent + static_cast<int>(d->digits.size()) - 1;
  if (!d->written_with_exponent && power < 4 && power > -4) return std::nullopt;
  std::string mantissa = (d->negative ? "-" : "") + d->digits.substr(0, 1);
  if (d->digits.size() > 1) mantissa += "." + d->digits.substr(1);
  const std::string p = std::to_string(power);
  switch (form % 6) {
    case 0: return mantissa + " \u00D7 10^" + p;
    case 1: return mantissa + " x 10^" + p;
    case 2: return mantissa + "\u00B710" + superscript(power);
    case 3: return mantissa + "\u00D710" + superscript(power);
    case 4: return mantissa + "*10^" + p;
    default: return mantissa + "E" + p;
  }
}

// "148000" as "148,000", "148 000" or with thin spaces; only a number of four digits or more
// before its point, written without an exponent.
std::optional<std::string> thousands_form(const std::string& number, size_t form) {
  if (number.find_first_of("eE") != std::string::npos) return std::nullopt;
  const size_t sign = number[0] == '-' ? 1 : 0;
  size_t point = number.find('.');
  if (point == std::string::npos) point = number.size();
  if (point - sign < 4) return std::nullopt;
  const char* const separators[] = {",", " ", "\u2009"};
  std::string out = number.substr(0, sign);
  for (size_t i = sign; i < point; ++i) {
    if (i > sign && (point - i) % 3 == 0) out += separators[form % 3];
    out += number[i];
  }
  return out + number.substr(point);
}

// A time in h, min or s written in two or three of them ("2.25 h" as "2 h 15 min"), when
// it is a whole number of seconds that needs more than one.
std::optional<std::string> compound_time(const std::string& number, const std::string& unit) {
  const double seconds_per = unit == "h" ? 3600.0 : unit == "min" ? 60.0 : unit == "s" ? 1.0 : 0.0;
  if (seconds_per == 0.0) return std::nullopt;
  const double total = std::stod(number) * seconds_per;
  const double whole = std::round(total);
  if (total <= 0 || std::fabs(total - whole) > 1e-9 * total || whole > 1e9) return std::nullopt;
  const long long s = static_cast<long long>(whole);
  const long long parts[] = {s / 3600, s / 60 % 60, s % 60};
  const char* const names[] = {"h", "min", "s"};
  std::string out;
  int nonzero = 0;
  for (int i = 0; i < 3; ++i)
    if (parts[i] != 0) {
      out += (out.empty() ? "" : " ") + std::to_string(parts[i]) + " " + names[i];
      ++nonzero;
    }
  if (nonzero < 2) return std::nullopt;
  return out;
}

// An angle in degrees with a fraction written in minutes (and seconds): "101.5" as
// "101°30′" or "101° 30'", when the fraction is a whole number of seconds.
std::optional<std::string> compound_angle(const std::string& number, size_t form) {
  const double degrees = std::stod(number);
  if (degrees <= 0) return std::nullopt;
  const double seconds = std::round(degrees * 3600.0);
  if (std::fabs(degrees * 3600.0 - seconds) > 1e-6) return std::nullopt;
  const long long s = static_cast<long long>(seconds);
  if (s % 3600 == 0) return std::nullopt;
  const bool ascii = form % 2 == 1;
  std::string out = std::to_string(s / 3600) + "\u00B0" + (ascii ? " " : "") + std::to_string(s / 60 % 60) +
                    (ascii ? "'" : "\u2032");
  if (s % 60 != 0) out += (ascii ? " " : "") + std::to_string(s % 60) + (ascii ? "\"" : "\u2033");
  return out;
}

// Half a unit of the last written digit, for "773 ± 0.5": the uncertainty of the value.
std::string half_last_digit(const std::string& number) {
  const size_t e = number.find_first_of("eE");
  const std::string mantissa = number.substr(0, e);
  const size_t point = mantissa.find('.');
  const size_t decimals = point == std::string::npos ? 0 : mantissa.size() - point - 1;
  std::string out = decimals == 0 ? "0.5" : "0." + std::string(decimals, '0') + "5";
  if (e != std::string::npos) out += number.substr(e);
  return out;
}

// The decimal text of a number's square, where it is short: "-40" squares to "1600",
// "0.5" to "0.25"; the root of it is the number again, signed as written.
std::optional<std::string> square_text(const std::string& number) {
  std::optional<Decimal> d = decimal_of(number);
  if (!d || d->digits.size() > 8) return std::nullopt;
  const unsigned long long digits = std::stoull(d->digits);
  std::string squared = std::to_string(digits * digits);
  const int exponent = 2 * d->exponent;
  if (exponent >= 0) {
    squared += std::string(static_cast<size_t>(exponent), '0');
  } else {
    const size_t places = static_cast<size_t>(-exponent);
    if (squared.size() <= places) squared.insert(0, places + 1 - squared.size(), '0');
    squared.insert(squared.size() - places, ".");
  }
  if (squared.size() > 24) return std::nullopt;
  return squared;
}

// "-40" as "-√1600" or "-sqrt(1600)": a sign before a root is the sign of the whole.
std::optional<std::string> root_form(const std::string& number, size_t form) {
  const std::optional<std::string> square = square_text(number);
  if (!square) return std::nullopt;
  const std::string sign = number.starts_with('-') ? "-" : "";
  return sign + (form % 2 == 0 ? "\u221A" + *square : "sqrt(" + *square + ")");
}

// "0.0000231" as "0.000 023 1": the decimals in groups of three apart by spaces; only a
// number with four decimals or more, written without an exponent.
std::optional<std::string> decimal_groups_form(const std::string& number) {
  if (number.find_first_of("eE") != std::string::npos) return std::nullopt;
  const size_t point = number.find('.');
  if (point == std::string::npos || number.size() - point - 1 < 4) return std::nullopt;
  std::string out = number.substr(0, point + 1);
  for (size_t i = point + 1; i < number.size(); ++i) {
    if (i > point + 1 && (i - point - 1) % 3 == 0) out += ' ';
    out += number[i];
  }
  return out;
}

// A unit written as textbooks print it: per kelvin per degree Celsius, a root of metres, a
// volume with its power glued, an energy per atom.
std::optional<std::string> textbook_unit(const std::string& unit, size_t form) {
  if (unit == "1/K") {
    const char* const forms[] = {"(\u00B0C)^-1", "/\u00B0C", "per \u00B0C", "\u00B0C^-1", "K^-1"};
    return forms[form % std::size(forms)];
  }
  if (unit == "MPa*m^0.5") return form % 2 == 0 ? "MPa\u221Am" : "MPa m^1/2";
  if (unit == "g/cm^3") return "g/cm3";
  if (unit == "eV") return form % 2 == 0 ? "eV/atom" : "eV per atom";
  return std::nullopt;
}

const std::map<std::string, std::string>& unit_words() {
  static const std::map<std::string, std::string> words = {
      {"1/h", "per hour"},
      {"1/min", "per minute"},
      {"1/s", "per second"},
      {"1/K", "per kelvin"},
      {"kJ/mol", "kilojoules per mole"},
      {"J/mol", "joules per mole"},
      {"g/mol", "grams per mole"},
      {"kg/mol", "kilograms per mole"},
      {"m^-3", "atoms per cubic metre"},
  };
  return words;
}

bool angle_in_degrees(const eng::InputSpec* input) {
  return input && input->type == "number" && input->kind == "number" &&
         input->meaning.find("degrees") != std::string::npos;
}

bool takes_numbers(const eng::InputSpec* input) {
  return !input || (input->type != "text" && input->type != "choice");
}

// Where the question writes a list input as "name = [...]": the name, the brackets.
struct NamedList {
  size_t at, open, close;
};
std::optional<NamedList> named_list(std::string_view question, const eng::InputSpec& in) {
  const std::string head = in.symbol + " = [";
  size_t at = question.find(head);
  while (at != std::string_view::npos && at > 0 && is_name_char(question[at - 1])) at = question.find(head, at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t open = at + head.size() - 1;
  const size_t close = question.find(']', open);
  if (close == std::string_view::npos || question.find('[', open + 1) < close) return std::nullopt;
  return NamedList{at, open, close};
}

// A list input named "name = [...]" written with its unit in a header before the values:
// "T (K): 773, 873", "T [K]: 773, 873", "T in K: 773, 873", "T/K 773 873" ("D/(m^2/s) ..."). The separator
// after it becomes ";" so that the next name does not run on in the list.
std::optional<std::string> header_form(std::string_view question, const eng::ProcedureSpec& spec, size_t form) {
  std::vector<Edit> edits;
  for (const eng::InputSpec& in : spec.inputs) {
    if (in.type != "vector" || in.unit.empty() || in.unit == "1") continue;
    const std::optional<NamedList> list = named_list(question, in);
    if (!list) continue;
    const size_t at = list->at, open = list->open, close = list->close;
    std::string items(question.substr(open + 1, close - open - 1));
    std::string header;
    switch (form % 4) {
      case 0: header = in.symbol + " (" + in.unit + "): "; break;
      case 1: header = in.symbol + " [" + in.unit + "]: "; break;
      case 2: header = in.symbol + " in " + in.unit + ": "; break;
      default: {
        const bool compound = in.unit.find_first_of("/*^") != std::string::npos;
        header = in.symbol + "/" + (compound ? "(" + in.unit + ")" : in.unit) + " ";
        std::string spaced;
        for (char c : items)
          if (c != ',') spaced += c;
        items = spaced;
      }
    }
    size_t end = close + 1;
    std::string after;
    if (question.substr(end, 2) == ", ") {
      end += 2;
      after = "; ";
    }
    edits.push_back({at, end, header + items + after});
  }
  if (edits.empty()) return std::nullopt;
  return apply_edits(question, edits);
}

// A list input named "name = [...]" of three plain numbers or more, typed short with
// slashes: "strengths = 402/435/451".
std::optional<std::string> slash_list_form(std::string_view question, const eng::ProcedureSpec& spec) {
  std::vector<Edit> edits;
  for (const eng::InputSpec& in : spec.inputs) {
    if (in.type != "vector") continue;
    const std::optional<NamedList> list = named_list(question, in);
    if (!list) continue;
    const size_t open = list->open, close = list->close;
    std::string joined;
    size_t items = 1;
    bool plain = true;
    for (char c : question.substr(open + 1, close - open - 1)) {
      if (c == ' ') continue;
      if (c == ',') {
        joined += '/';
        ++items;
      } else if ((c >= '0' && c <= '9') || c == '.') {
        joined += c;
      } else {
        plain = false;
      }
    }
    if (!plain || items < 3) continue;
    edits.push_back({open, close + 1, joined});
  }
  if (edits.empty()) return std::nullopt;
  return apply_edits(question, edits);
}

// Text with digits that states no value: where it goes and what it says.
struct Decoy {
  enum Place { Prefix, Suffix, AfterTitle } place;
  const char* text;
};

const Decoy kDecoys[] = {
    {Decoy::Suffix, " (a 60/40 brass)"},       {Decoy::AfterTitle, " for Ti-6Al-4V"},
    {Decoy::Suffix, " (Al2O3)"},               {Decoy::Suffix, " (see Eq. 4.2)"},
    {Decoy::Prefix, "Table 3. "},              {Decoy::Prefix, "Problem 7: "},
    {Decoy::Suffix, ", measured in 2019"},     {Decoy::AfterTitle, " of a 70-30 brass"},
    {Decoy::AfterTitle, " for a 1040 steel"},
};

std::string with_decoy(const std::string& question, const Decoy& decoy) {
  const size_t colon = question.find(':');
  switch (decoy.place) {
    case Decoy::Prefix: return decoy.text + question;
    case Decoy::AfterTitle:
      if (colon != std::string::npos) return question.substr(0, colon) + decoy.text + question.substr(colon);
      [[fallthrough]];
    case Decoy::Suffix: break;
  }
  return question + decoy.text;
}

// ---- Plain wording ----

// The words an input's meaning gives it in a sentence: the meaning without its remarks in
// brackets or after a comma. Nothing when they are no plain noun phrase (a question of how
// or whether, a choice between words) or hold a digit or a formula mark: those would put a
// number or an expression into the question that states no value, and such an input keeps
// its assignment.
// A meaning without its remarks in round brackets (and square ones, when `squares`),
// single-spaced and trimmed.
std::string without_remarks(std::string_view meaning, bool squares) {
  std::string words;
  int depth = 0;
  for (char c : meaning) {
    const bool opens = c == '(' || (squares && c == '[');
    const bool closes = c == ')' || (squares && c == ']');
    if (opens) ++depth;
    if (depth == 0 && (c != ' ' || (!words.empty() && words.back() != ' '))) words += c;
    if (closes && depth > 0) --depth;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::optional<std::string> meaning_words(const eng::InputSpec& in) {
  std::string spaced = without_remarks(in.meaning, true);
  if (const size_t comma = spaced.find(','); comma != std::string::npos) spaced.erase(comma);
  while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
  if (in.type != "vector" && spaced.ends_with(" in degrees")) spaced.erase(spaced.size() - 11);  // the number is the angle
  if (spaced.empty() || spaced.starts_with("how ") || spaced.starts_with("whether ") ||
      spaced.find(" or ") != std::string::npos || spaced.find_first_of("0123456789=^") != std::string::npos)
    return std::nullopt;
  return spaced;
}

// "a" or "an" before words, by how the first word sounds: a vowel (not the "you" of
// "eutectic" or "unit"), "X-ray", or a short capital abbreviation said from a vowel ("an
// FCC", "an HCP", but "a BCC").
std::string with_article(const std::string& words) {
  const std::string first = words.substr(0, words.find(' '));
  const bool abbreviation = first.size() >= 2 && first.size() <= 4 &&
                            std::all_of(first.begin(), first.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const char c = first.empty() ? 'x' : first[0];
  const bool vowel = abbreviation ? std::string_view("AEFHILMNORSX").find(c) != std::string_view::npos
                                  : (std::string_view("aeiouAEIOU").find(c) != std::string_view::npos &&
                                     !first.starts_with("eu") && !first.starts_with("uni")) ||
                                        first.starts_with("X-");
  return (vowel ? "an " : "a ") + words;
}

// A title's first word in lower case, as it stands inside a sentence, unless it is a name.
std::string in_sentence(std::string title) {
  static const char* const kNames[] = {"Arrhenius", "Avrami", "Bragg", "Debye", "Einstein", "Fermi", "Fick's",
                                       "Gibbs", "Griffith", "Hall-Petch", "Kelvin-Voigt", "Larson-Miller", "Maxwell",
                                       "Miller", "Miller-Bravais", "Schmid", "Weibull", "Wiedemann-Franz", "Young's"};
  const std::string first = title.substr(0, title.find(' '));
  const bool name = std::find(std::begin(kNames), std::end(kNames), first) != std::end(kNames);
  const bool capitalised = first.size() > 1 && first[0] >= 'A' && first[0] <= 'Z' &&
                           std::none_of(first.begin() + 1, first.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (capitalised && !name) title[0] = static_cast<char>(title[0] - 'A' + 'a');
  return title;
}

// What the question asks in words: the primary output's meaning without its unit ("density
// in g/cm^3" is the density), or the documented question's own title when that meaning is
// a symbol, a logarithm or a formula ("log10 of Nv", "r/R").
std::string asked_words(const eng::ProcedureSpec& spec, const std::string& title) {
  std::string words;
  for (const eng::OutputSpec& out : spec.outputs)
    if (out.symbol == spec.primary) words = without_remarks(out.meaning, false);
  if (const size_t in = words.find(" in "); in != std::string::npos) words.erase(in);
  if (words.starts_with("the ")) words.erase(0, 4);
  if (words.size() <= 2 || words.find_first_of("0123456789=/^[]<>") != std::string::npos) return in_sentence(title);
  return words;
}

const char* const kMaterials[] = {"copper", "iron", "aluminium", "nickel", "a steel", "titanium", "silicon", "a brass"};

// "Theoretical density: structure = FCC, A = 63.55 g/mol, R = 0.128 nm" as "What is the
// density of copper with an FCC crystal structure, a molar mass of 63.55 g/mol and an
// atomic radius of 0.128 nm?". Only a question that is a title and assignments to the
// capability's inputs is rewritten; a value is carried over exactly as written.
std::optional<std::string> plain_wording(std::string_view question, const eng::ProcedureSpec& spec, size_t turn) {
  const size_t colon = question.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::vector<std::string> pieces;
  int depth = 0;
  size_t start = colon + 1;
  for (size_t i = start; i <= question.size(); ++i) {
    const char c = i < question.size() ? question[i] : ',';
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c != ',' || depth != 0) continue;
    std::string piece(question.substr(start, i - start));
    while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    pieces.push_back(piece);
    start = i + 1;
  }
  std::vector<std::string> phrases;
  for (const std::string& piece : pieces) {
    const size_t equals = piece.find(" = ");
    if (equals == std::string::npos) return std::nullopt;
    const eng::InputSpec* in = named_input(&spec, piece.substr(0, equals));
    if (!in) return std::nullopt;
    const std::string value = piece.substr(equals + 3);
    const std::optional<std::string> words = meaning_words(*in);
    if (!words)
      phrases.push_back(piece);
    else if (in->type == "choice")
      phrases.push_back(with_article(value + " " + *words));
    else if (in->type == "vector")
      phrases.push_back(*words + " of " + value);
    else
      phrases.push_back(with_article(*words) + " of " + value);
  }
  if (phrases.empty()) return std::nullopt;
  std::string inputs;
  for (size_t i = 0; i < phrases.size(); ++i)
    inputs += (i == 0 ? "" : i + 1 == phrases.size() ? " and " : ", ") + phrases[i];
  const std::string title(question.substr(0, colon));
  return "What is the " + asked_words(spec, title) + " of " + kMaterials[turn % std::size(kMaterials)] + " with " +
         inputs + "?";
}

struct Variant {
  std::string kind;
  std::string text;
};

// A value standing alone in its sentence: not a digit group of a number written in groups
// ("85 000"), an item of a list without spaces ("50,12,4"), an argument ("sqrt(3)"), a part
// of a ratio ("1 in 10000") or of a compound time ("2 h 15 min"). The forms of whole numbers
// rewrite only such values; the others are read whole with what stands around them.
bool stands_alone(std::string_view q, const Site& s) {
  const auto digit_at = [&](size_t k) { return k < q.size() && is_digit(q[k]); };
  if (s.in_list || s.unit == "in") return false;
  if (s.begin > 0 && (q[s.begin - 1] == '(' || q[s.begin - 1] == ',')) return false;
  if (s.begin >= 2 && q[s.begin - 1] == ' ' && digit_at(s.begin - 2)) return false;
  // The spread of "350 +/- 10 MPa" is no value of its own: nobody writes a spread of a spread.
  const std::string_view before = q.substr(0, s.begin);
  for (std::string_view sign : {"+/- ", "+/-", "\u00B1 ", "\u00B1"})
    if (before.ends_with(sign)) return false;
  if (s.end < q.size() && (q[s.end] == ',' || q[s.end] == ')') && digit_at(s.end + 1)) return false;
  if (s.end + 1 < q.size() && q[s.end] == ' ' && digit_at(s.end + 1)) return false;
  const size_t after = s.unit.empty() ? s.end : s.unit_end;
  if (after + 1 < q.size() && q[after] == ' ' && digit_at(after + 1)) return false;
  // The minutes of "1 h 30 min": a number, a unit word, then this number.
  size_t k = s.begin;
  if (k == 0 || q[k - 1] != ' ') return true;
  --k;
  while (k > 0 && (std::isalpha(static_cast<unsigned char>(q[k - 1])) != 0)) --k;
  return !(k + 1 < s.begin && k >= 2 && q[k - 1] == ' ' && digit_at(k - 2));
}

// The rewrites of one question; `turn` picks which spelling of each form it gets, so that
// over all questions every spelling is tried about equally often.
std::vector<Variant> rewrites(const std::string& question, const eng::ProcedureSpec* spec, size_t turn) {
  std::vector<Variant> out;
  const std::vector<Site> sites = value_sites(question, spec);
  const auto rewrite_sites = [&](const char* kind, auto&& form_of) {
    std::vector<Edit> edits;
    for (const Site& s : sites)
      if (std::optional<Edit> e = form_of(s)) edits.push_back(*e);
    if (!edits.empty()) out.push_back({kind, apply_edits(question, edits)});
  };
  rewrite_sites("power of ten", [&](const Site& s) -> std::optional<Edit> {
    if (!takes_numbers(s.input)) return std::nullopt;
    const auto form = power_of_ten_form(s.number, turn);
    return form ? std::optional<Edit>(Edit{s.begin, s.end, *form}) : std::nullopt;
  });
  rewrite_sites("thousands", [&](const Site& s) -> std::optional<Edit> {
    if (s.in_list || !takes_numbers(s.input)) return std::nullopt;
    const auto form = thousands_form(s.number, turn);
    return form ? std::optional<Edit>(Edit{s.begin, s.end, *form}) : std::nullopt;
  });
  if (spec)
    if (auto header = header_form(question, *spec, turn)) out.push_back({"unit in a header", *header});
  if (spec)
    if (auto slashes = slash_list_form(question, *spec)) out.push_back({"list joined by slashes", *slashes});
  rewrite_sites("unit in words", [&](const Site& s) -> std::optional<Edit> {
    const auto word = unit_words().find(s.unit);
    if (s.unit.empty() || word == unit_words().end()) return std::nullopt;
    return Edit{s.unit_begin, s.unit_end, word->second};
  });
  rewrite_sites("compound time or angle", [&](const Site& s) -> std::optional<Edit> {
    if (s.in_list) return std::nullopt;
    if (auto time = compound_time(s.number, s.unit)) return Edit{s.begin, s.unit_end, *time};
    if (s.unit.empty() && angle_in_degrees(s.input))
      if (auto angle = compound_angle(s.number, turn)) return Edit{s.begin, s.end, *angle};
    return std::nullopt;
  });
  rewrite_sites("uncertainty", [&](const Site& s) -> std::optional<Edit> {
    if (s.in_list || !takes_numbers(s.input) || (s.input && s.input->type == "integer")) return std::nullopt;
    const char* sign = turn % 2 == 0 ? " \u00B1 " : " +/- ";
    return Edit{s.begin, s.end, s.number + sign + half_last_digit(s.number)};
  });
  rewrite_sites("spread in percent", [&](const Site& s) -> std::optional<Edit> {
    if (!stands_alone(question, s) || !takes_numbers(s.input) || s.unit.find('%') != std::string::npos)
      return std::nullopt;
    // A value that has its spread already gets no second one.
    const std::string_view after = std::string_view(question).substr(s.end);
    for (std::string_view sign : {" +/-", " \u00B1", "+/-", "\u00B1"})
      if (after.starts_with(sign)) return std::nullopt;
    const char* const spreads[] = {" \u00B1 2%", " +/- 5 %", " (\u00B12 %)"};
    return Edit{s.begin, s.end, s.number + spreads[turn % std::size(spreads)]};
  });
  rewrite_sites("signed root", [&](const Site& s) -> std::optional<Edit> {
    if (!stands_alone(question, s) || !takes_numbers(s.input) || (s.input && s.input->type == "text"))
      return std::nullopt;
    const auto form = root_form(s.number, turn);
    return form ? std::optional<Edit>(Edit{s.begin, s.end, *form}) : std::nullopt;
  });
  rewrite_sites("thousands commas", [&](const Site& s) -> std::optional<Edit> {
    if (!stands_alone(question, s) || !takes_numbers(s.input)) return std::nullopt;
    const auto form = thousands_form(s.number, 0);
    return form ? std::optional<Edit>(Edit{s.begin, s.end, *form}) : std::nullopt;
  });
  rewrite_sites("decimal digit groups", [&](const Site& s) -> std::optional<Edit> {
    if (!stands_alone(question, s) || !takes_numbers(s.input)) return std::nullopt;
    const auto form = decimal_groups_form(s.number);
    return form ? std::optional<Edit>(Edit{s.begin, s.end, *form}) : std::nullopt;
  });
  rewrite_sites("textbook unit", [&](const Site& s) -> std::optional<Edit> {
    const auto form = textbook_unit(s.unit, turn);
    if (s.unit.empty() || !form) return std::nullopt;
    return Edit{s.unit_begin, s.unit_end, *form};
  });
  const size_t decoys = std::size(kDecoys);
  out.push_back({"name or reference", with_decoy(question, kDecoys[(2 * turn) % decoys])});
  out.push_back({"name or reference", with_decoy(question, kDecoys[(2 * turn + 1) % decoys])});
  if (spec)
    if (auto plain = plain_wording(question, *spec, turn)) out.push_back({"plain wording", *plain});
  return out;
}

// ---- Comparing two readings ----

// A value in SI with its dimensions: a number as it is, a quantity text through the unit
// reader (a temperature change without the offset of its unit); nothing for a text.
std::optional<std::pair<double, eng::Dimensions>> in_si(const json::Value& v, bool difference) {
  if (v.is_number()) return std::make_pair(v.as_double(), eng::Dimensions{});
  if (!v.is_string()) return std::nullopt;
  const std::optional<eng::Quantity> q = eng::read_quantity(eng::input_str(v.text()), "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return std::make_pair(q->number, eng::Dimensions{});
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  return std::make_pair(eng::to_si(q->number, *unit, difference), unit->dims);
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A list the first reading kept as its documented text ("[100, 200, 300]") as its numbers.
json::Value as_list(const json::Value& v) {
  if (v.is_string() && v.text().starts_with("["))
    if (std::optional<json::Value> list = ask::read_list_value(v.text())) return *list;
  return v;
}

bool same_value(const json::Value& a_written, const json::Value& b_written, bool difference) {
  const json::Value a = as_list(a_written), b = as_list(b_written);
  if (a.is_array() || b.is_array()) {
    if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same_value(a.items()[i], b.items()[i], difference)) return false;
    return true;
  }
  const auto sa = in_si(a, difference), sb = in_si(b, difference);
  if (sa && sb) {
    if (sa->second != sb->second) return false;
    if (sa->first == sb->first) return true;
    return std::fabs(sa->first - sb->first) <= 1e-9 * std::max(std::fabs(sa->first), std::fabs(sb->first));
  }
  if (sa || sb) return false;
  const auto text = [](const json::Value& v) { return v.is_string() ? lower(v.text()) : json::write_compact(v); };
  return text(a) == text(b);
}

TEST(RewrittenQuestions, ValuesCompareAsQuantities) {
  struct Case {
    const char* a;
    const char* b;
    bool difference;
    bool same;
  };
  const Case cases[] = {
      {R"("148 kJ/mol")", R"("148000 J/mol")", false, true},
      {R"("2.25 h")", R"("8100 s")", false, true},
      {R"("500 °C")", R"("773.15 K")", false, true},
      {R"("-45 °C")", R"("-45 K")", true, true},
      {R"("-45 °C")", R"("-45 K")", false, false},
      {R"("2.3e-5 m^2/s")", R"("0.23 cm^2/s")", false, true},
      {"[773,873]", R"(["773","873"])", false, true},
      {"[773,873]", "[873,773]", false, false},
      {R"("[100, 200, 300]")", "[100.0,200.0,300.0]", false, true},
      {R"("[100, 200, 300]")", "[100.0,200.0]", false, false},
      {"0.12", R"("12 %")", false, true},
      {"101.5", "101", false, false},
      {R"("15 kN")", R"("15 MPa")", false, false},
      {R"("fcc")", R"("FCC")", false, true},
      {R"("C2H3Cl")", R"("Al2O3")", false, false},
  };
  for (const Case& c : cases) {
    const auto a = json::parse(c.a), b = json::parse(c.b);
    ASSERT_TRUE(a.ok() && b.ok()) << c.a << " " << c.b;
    EXPECT_EQ(same_value(*a.value, *b.value, c.difference), c.same) << c.a << " against " << c.b;
  }
}

// The rewrites themselves: each writes the same value, and leaves alone what is no value.
TEST(RewrittenQuestions, RewritesStateTheSameValues) {
  EXPECT_EQ(power_of_ten_form("2.5e-3", 0), "2.5 \u00D7 10^-3");
  EXPECT_EQ(power_of_ten_form("2.5e-3", 2), "2.5\u00B710\u207B\u00B3");
  EXPECT_EQ(power_of_ten_form("350000", 4), "3.5*10^5");
  EXPECT_EQ(power_of_ten_form("0.00025", 5), "2.5E-4");
  EXPECT_EQ(power_of_ten_form("-1.60e-19", 1), "-1.6 x 10^-19");
  EXPECT_EQ(power_of_ten_form("23e-6", 0), "2.3 \u00D7 10^-5");
  EXPECT_EQ(power_of_ten_form("773", 0), std::nullopt);
  EXPECT_EQ(power_of_ten_form("0", 0), std::nullopt);
  EXPECT_EQ(thousands_form("148000", 0), "148,000");
  EXPECT_EQ(thousands_form("1000000", 1), "1 000 000");
  EXPECT_EQ(thousands_form("-1000.25", 0), "-1,000.25");
  EXPECT_EQ(thousands_form("999", 0), std::nullopt);
  EXPECT_EQ(thousands_form("2e11", 0), std::nullopt);
  EXPECT_EQ(compound_time("2.25", "h"), "2 h 15 min");
  EXPECT_EQ(compound_time("200", "s"), "3 min 20 s");
  EXPECT_EQ(compound_time("10", "h"), std::nullopt);
  EXPECT_EQ(compound_time("0.5", "s"), std::nullopt);
  EXPECT_EQ(compound_angle("101.5", 0), "101\u00B030\u2032");
  EXPECT_EQ(compound_angle("109.47", 1), "109\u00B0 28' 12\"");
  EXPECT_EQ(compound_angle("90", 0), std::nullopt);
  EXPECT_EQ(half_last_digit("773"), "0.5");
  EXPECT_EQ(half_last_digit("0.1542"), "0.00005");
  EXPECT_EQ(half_last_digit("2.3e-5"), "0.05e-5");

  const std::string q = "Name: D0 = 2.3e-5 m^2/s, x1 = 5 mm, f = 1/2, C2H3Cl, T = [773, 873], n = 2";
  const std::vector<Site> sites = value_sites(q, nullptr);
  std::vector<std::string> seen;
  for (const Site& s : sites) seen.push_back(s.number + "|" + s.unit + (s.in_list ? "|list" : ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"2.3e-5|m^2/s", "5|mm", "773||list", "873||list", "2|"}));

  const eng::Model& model = ms::builtin_model();
  const eng::ProcedureSpec* fit = eng::find_procedure_spec(model.data.procedures, "diffusion_arrhenius_fit");
  ASSERT_NE(fit, nullptr);
  const std::string fit_q = "Diffusion arrhenius fit: T = [773, 873], D = [5.8e-13, 5.3e-12], T_target = 1000 K";
  EXPECT_EQ(header_form(fit_q, *fit, 0),
            "Diffusion arrhenius fit: T (K): 773, 873; D (m^2/s): 5.8e-13, 5.3e-12; T_target = 1000 K");
  EXPECT_EQ(header_form(fit_q, *fit, 3),
            "Diffusion arrhenius fit: T/K 773 873; D/(m^2/s) 5.8e-13 5.3e-12; T_target = 1000 K");

  // Plain wording: the input's meaning for its name, the article by sound, a list without
  // one, an input whose meaning holds digits or a choice of words kept as assigned.
  const auto plain = [&](const char* key, std::string_view question, size_t turn) {
    const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, key);
    EXPECT_NE(spec, nullptr) << key;
    return spec ? plain_wording(question, *spec, turn) : std::nullopt;
  };
  EXPECT_EQ(plain("theoretical_density", "Theoretical density: structure = FCC, A = 63.55 g/mol, R = 0.128 nm", 0),
            "What is the density of copper with an FCC crystal structure, a molar mass of 63.55 g/mol and an "
            "atomic radius of 0.128 nm?");
  EXPECT_EQ(plain("bragg_angle", "Bragg angle: d = 0.2087 nm, lambda = 0.1542 nm", 1),
            "What is the Bragg angle of iron with an interplanar spacing of 0.2087 nm and an X-ray wavelength of "
            "0.1542 nm?");
  EXPECT_EQ(plain("diffusion_arrhenius_fit", fit_q, 2),
            "What is the activation energy of aluminium with temperatures in kelvin of [773, 873], D = [5.8e-13, "
            "5.3e-12] and a temperature at which D is wanted of 1000 K?");
  EXPECT_EQ(plain("thermal_stress",
                  "Thermal stress: E = 70 GPa, alpha = 23e-6 1/K, dT = -100 K, constraint = biaxial, nu = 0.33", 3),
            "What is the thermal stress of nickel with a Young's modulus of 70 GPa, a linear thermal expansion "
            "coefficient of 23e-6 1/K, a temperature change of -100 K, constraint = biaxial and a Poisson's ratio "
            "of 0.33?");
  EXPECT_EQ(plain("angle_between_directions_cubic", "Angle between cubic directions: u1 = 1, v1 = 0", 0),
            "What is the angle of copper with u1 = 1 and v1 = 0?");
  EXPECT_EQ(plain("bragg_spacing", "Bragg spacing: lambda = 0.1542 nm, theta = 30, n = 2", 4),
            "What is the interplanar spacing of a steel with an X-ray wavelength of 0.1542 nm, a Bragg angle theta "
            "of 30 and an order of the reflection of 2?");
  EXPECT_EQ(plain("planar_density", "Planar density: structure = BCC, h = 1, k = 1, l = 0, a = 0.3 nm", 5),
            "What is the planar density of titanium with a BCC crystal structure, a Miller index h of 1, a Miller "
            "index k of 1, a Miller index l of 0 and a lattice parameter of 0.3 nm?");
  EXPECT_EQ(plain("eutectic_microconstituents",
                  "Eutectic microconstituents: C0 = 25 wt%, C_alpha = 18.3 wt%, C_E = 61.9 wt%, C_beta = 97.8 wt%", 6),
            "What is the fraction of primary phase of silicon with an alloy composition of 25 wt%, a composition of "
            "alpha at the eutectic temperature of 18.3 wt%, a eutectic composition of 61.9 wt% and a composition of "
            "beta at the eutectic temperature of 97.8 wt%?");
  EXPECT_EQ(plain("weibull_modulus_fit", "Weibull modulus: strengths = [310, 342], only two", 0), std::nullopt);
  EXPECT_EQ(plain("theoretical_density", "Theoretical density: rho = 8.9 g/cm^3", 0), std::nullopt);
}

struct Tally {
  size_t variants = 0, full = 0, unplaced = 0, other = 0, different = 0, answered = 0;
};

// Reads every question and its rewrites (only those of `kinds`, where given), prints the
// tally per kind of rewrite and fails on every rewrite read with a different value.
void read_rewrites(const std::vector<std::string>& questions, const std::set<std::string>* kinds) {
  const eng::Model& model = ms::builtin_model();
  const char* verbose_env = std::getenv("QUORLEN_REWRITTEN_QUESTIONS_VERBOSE");
  const bool verbose = verbose_env && std::string_view(verbose_env) == "1";

  std::map<std::string, Tally> by_kind;
  Tally overall;
  size_t originals = 0;
  std::vector<std::string> differences;
  for (size_t turn = 0; turn < questions.size(); ++turn) {
    const std::string& question = questions[turn];
    const json::Value original = ask::ask_question(model, question);
    const std::string key = field(original, "capability");
    const json::Value* original_inputs = original.find("inputs");
    if (key.empty() || !original_inputs || !original_inputs->is_object() || original_inputs->size() == 0) {
      if (verbose) std::printf("no values first read (%s): %s\n", field(original, "outcome").c_str(), question.c_str());
      continue;
    }
    ++originals;
    const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, key);
    const auto is_difference = [&](const std::string& symbol) {
      if (spec)
        for (const eng::InputSpec& in : spec->inputs)
          if (in.symbol == symbol) return in.kind == "temperature_difference";
      return false;
    };
    for (const Variant& variant : rewrites(question, spec, turn)) {
      if (kinds && !kinds->contains(variant.kind)) continue;
      const json::Value reply = ask::ask_question(model, variant.text);
      Tally& tally = by_kind[variant.kind];
      ++tally.variants;
      ++overall.variants;
      const json::Value* inputs = reply.find("inputs");
      if (field(reply, "capability") == key && field(reply, "outcome") == "SOLVED") {
        ++tally.answered;
        ++overall.answered;
      }
      std::string verdict;
      if (field(reply, "capability") != key || !inputs || !inputs->is_object()) {
        ++tally.other;
        ++overall.other;
        const std::string read_as = field(reply, "capability");
        verdict = "read as " + (read_as.empty() ? field(reply, "outcome") : read_as);
      } else {
        std::string wrong;
        for (const json::Member& read : inputs->members()) {
          const json::Value* meant = original_inputs->find(read.first);
          if (!meant)
            wrong += " " + read.first + "=" + json::write_compact(read.second) + " (not in the first reading)";
          else if (!same_value(read.second, *meant, is_difference(read.first)))
            wrong += " " + read.first + "=" + json::write_compact(read.second) + " (first read " +
                     json::write_compact(*meant) + ")";
        }
        size_t missing = 0;
        for (const json::Member& meant : original_inputs->members()) missing += inputs->find(meant.first) ? 0 : 1;
        if (!wrong.empty()) {
          ++tally.different;
          ++overall.different;
          differences.push_back("[" + variant.kind + "] " + variant.text + "\n     " + key + ":" + wrong);
        } else if (missing > 0) {
          ++tally.unplaced;
          ++overall.unplaced;
          verdict = std::to_string(missing) + " unplaced";
        } else {
          ++tally.full;
          ++overall.full;
        }
      }
      if (verbose && !verdict.empty())
        std::printf("%s [%s] %s\n  %s: %s\n", verdict.c_str(), variant.kind.c_str(), variant.text.c_str(),
                    json::write_compact(*original_inputs).c_str(),
                    inputs ? json::write_compact(*inputs).c_str() : "-");
    }
  }
  std::printf("rewritten questions: %zu questions read, %zu first read with inputs\n", questions.size(), originals);
  std::printf("  %-24s %8s %8s %9s %14s %10s %9s\n", "rewrite", "variants", "in full", "unplaced", "other reading",
              "different", "answered");
  const auto row = [](const std::string& name, const Tally& t) {
    std::printf("  %-24s %8zu %8zu %9zu %14zu %10zu %9zu\n", name.c_str(), t.variants, t.full, t.unplaced, t.other,
                t.different, t.answered);
  };
  for (const auto& [kind, tally] : by_kind) row(kind, tally);
  row("overall", overall);
  for (const std::string& d : differences) std::printf("DIFFERENT %s\n", d.c_str());
  // Every question has rewrites of its own (its names and references at least).
  EXPECT_GT(overall.variants, kinds ? 0 : originals);
  EXPECT_EQ(overall.different, 0u) << "rewrites read with a value the question as first written does not hold";
}

TEST(RewrittenQuestions, EveryRewriteReadsTheSameValuesOrLeavesThemUnplaced) {
  const std::vector<std::string> questions = documented_questions(ms::builtin_model());
  ASSERT_FALSE(questions.empty());
  read_rewrites(questions, nullptr);
}

// The questions students wrote, with their numbers and units written in the forms of
// numbers and units the reader takes whole: a spread in percent, a signed root, thousands
// commas, decimals in groups, units as textbooks print them.
std::vector<std::string> student_questions() {
  return ms::testing::student_question_texts(std::filesystem::path(QUORLEN_SOURCE_DIR) /
                                             "materials-science/src/lib/testdata/student_questions");
}

TEST(RewrittenQuestions, StudentQuestionsInOtherNumberAndUnitForms) {
  std::vector<std::string> questions = student_questions();
  std::sort(questions.begin(), questions.end());
  ASSERT_GT(questions.size(), 100u);
  const std::set<std::string> kinds = {"spread in percent", "signed root", "thousands commas", "decimal digit groups",
                                       "textbook unit"};
  read_rewrites(questions, &kinds);
}

// ---- A temperature in other number forms ----

// "1300" as "1.3e3", "-50" as "-5e1": the shortest e-notation of a decimal.
std::optional<std::string> e_notation(const std::string& number) {
  const std::optional<Decimal> d = decimal_of(number);
  if (!d) return std::nullopt;
  const int power = d->exponent + static_cast<int>(d->digits.size()) - 1;
  std::string mantissa = (d->negative ? "-" : "") + d->digits.substr(0, 1);
  if (d->digits.size() > 1) mantissa += "." + d->digits.substr(1);
  return mantissa + "e" + std::to_string(power);
}

// "1300" as "1.3 × 10^3", whatever its size.
std::optional<std::string> times_ten_form(const std::string& number) {
  const std::optional<std::string> e = e_notation(number);
  if (!e) return std::nullopt;
  const size_t at = e->find('e');
  return e->substr(0, at) + " \u00D7 10^" + e->substr(at + 1);
}

// Whether the word after a site is a unit of temperature, a mark that ends the sentence
// after it left aside ("at 1000 °C.", "at 300 K?").
bool temperature_after(std::string_view question, const Site& s) {
  static const eng::Dimensions kelvin = eng::parse_unit("K")->dims;
  if (s.in_list || s.end >= question.size() || question[s.end] != ' ') return false;
  size_t end = s.end + 1;
  while (end < question.size() && std::string_view(" ,])").find(question[end]) == std::string_view::npos) ++end;
  std::string_view word = question.substr(s.end + 1, end - s.end - 1);
  while (!word.empty() && std::string_view(".?!;:").find(word.back()) != std::string_view::npos) word.remove_suffix(1);
  const eng::MessageOr<eng::Unit> u = eng::parse_unit(word);
  return !word.empty() && u.ok() && u->dims == kelvin;
}

// What the material data and the calculation made of a question: the capability, its
// outcome, the filled values with their materials and sources, the defaults named, and
// the results.
std::string data_picked(const json::Value& reply) {
  std::string out;
  for (const char* member : {"from_data", "defaults_used"})
    if (const json::Value* list = reply.find(member))
      for (const json::Value& item : list->items())
        out += std::string(member) + " " + field(item, "input") + "=" + field(item, "value") + " (" +
               field(item, "material") + "; " + field(item, "source") + ") ";
  return out;
}

// Every answered student question that states exactly one temperature, read again with that
// temperature written "1.3e3 K", "1.3 × 10^3 K" and, from 1000 on, "1,300 K": the same
// capability answers, with the same built-in data of the same material and the same
// results. The reader reads the temperature whole in every form, and the material data is
// chosen by the very value it reads.
TEST(RewrittenQuestions, StudentQuestionsWithTheirTemperatureInOtherNumberForms) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = student_questions();
  ASSERT_GT(questions.size(), 100u);
  struct Count {
    size_t rewrites = 0, same = 0;
  };
  std::map<std::string, Count> by_form;
  size_t chosen = 0, with_data = 0;
  std::vector<std::string> differences;
  for (const std::string& question : questions) {
    const json::Value original = ask::ask_question(model, question);
    if (field(original, "outcome") != "SOLVED") continue;
    const std::string key = field(original, "capability");
    const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, key);
    std::vector<Site> temperatures;
    for (const Site& s : value_sites(question, spec))
      if (temperature_after(question, s)) temperatures.push_back(s);
    // Exactly one, and the one the reader reads: none glued, in a list or in words beside it.
    if (temperatures.size() != 1 || ask::stated_temperatures(question).size() != 1) continue;
    const Site& t = temperatures[0];
    if (!stands_alone(question, t)) continue;  // a group of "1,085 °C", a spread's "± 5 K"
    ++chosen;
    with_data += original.find("from_data") ? 1 : 0;
    std::vector<std::pair<std::string, std::string>> forms;
    if (auto e = e_notation(t.number)) forms.emplace_back("e-notation", *e);
    if (auto x = times_ten_form(t.number)) forms.emplace_back("times ten to a power", *x);
    if (std::fabs(std::stod(t.number)) >= 1000.0)
      if (auto grouped = thousands_form(t.number, 0)) forms.emplace_back("thousands comma", *grouped);
    for (const auto& [form, text] : forms) {
      const std::string rewritten = apply_edits(question, {Edit{t.begin, t.end, text}});
      const json::Value reply = ask::ask_question(model, rewritten);
      Count& count = by_form[form];
      ++count.rewrites;
      std::string wrong;
      if (field(reply, "outcome") != "SOLVED" || field(reply, "capability") != key) {
        wrong = "read as " + field(reply, "outcome") + " " + field(reply, "capability") + ": " + field(reply, "message");
      } else if (data_picked(reply) != data_picked(original)) {
        wrong = "data " + data_picked(reply) + "\n     first " + data_picked(original);
      } else {
        const json::Value* a = original.find("answer");
        const json::Value* b = reply.find("answer");
        const std::string first = a && a->find("values") ? json::write_compact(*a->find("values")) : "";
        const std::string then = b && b->find("values") ? json::write_compact(*b->find("values")) : "";
        if (first != then) wrong = "results " + then + "\n     first " + first;
      }
      if (wrong.empty()) {
        ++count.same;
        continue;
      }
      differences.push_back("[" + form + "] " + rewritten + "\n     " + wrong);
    }
  }
  std::printf("temperatures rewritten: %zu answered questions with one temperature, %zu of them with built-in data\n",
              chosen, with_data);
  for (const auto& [form, count] : by_form)
    std::printf("  %-22s %5zu rewrites %5zu the same\n", form.c_str(), count.rewrites, count.same);
  for (const std::string& d : differences) std::printf("DIFFERENT %s\n", d.c_str());
  EXPECT_GT(with_data, 50u);
  EXPECT_TRUE(differences.empty()) << differences.size() << " rewrites answered otherwise";
}

}  // namespace

// ---- A record of every reply ----

// With QUORLEN_REPLIES_RECORD=<file>, writes the whole reply to every documented question,
// every student question and every rewrite of each, one "question<TAB>reply" line apiece:
// a change to how the reader is built, rather than to what it reads, compares two records
// made before and after it and finds them identical.
TEST(RepliesRecord, WritesEveryReplyWhenAsked) {
  const char* path = std::getenv("QUORLEN_REPLIES_RECORD");
  if (!path || !*path) GTEST_SKIP() << "QUORLEN_REPLIES_RECORD names no file";
  const eng::Model& model = ms::builtin_model();
  std::ofstream out(path);
  ASSERT_TRUE(out) << path;
  const auto record = [&](const std::string& question) {
    out << question << '\t' << json::write_compact(ask::ask_question(model, question)) << '\n';
  };
  std::vector<std::string> questions = documented_questions(model);
  const size_t documented = questions.size();
  for (std::string& q : student_questions()) questions.push_back(std::move(q));
  for (size_t turn = 0; turn < questions.size(); ++turn) {
    const std::string& question = questions[turn];
    record(question);
    const json::Value first = ask::ask_question(model, question);
    const std::string key = field(first, "capability");
    const eng::ProcedureSpec* spec = key.empty() ? nullptr : eng::find_procedure_spec(model.data.procedures, key);
    for (const Variant& variant : rewrites(question, spec, turn)) record(variant.text);
  }
  std::printf("recorded %zu documented and %zu student questions with their rewrites in %s\n", documented,
              questions.size() - documented, path);
}
