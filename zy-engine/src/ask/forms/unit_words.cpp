#include "ask/forms/unit_words.h"
#include "ask/forms/unit_aside.h"

#include <algorithm>

#include "ask/words/field_lexicon.h"

namespace zy::ask::forms {

namespace {

// Units written as words, by the word's lower-case text.
constexpr Named kUnitWords[] = {
    {"second", "s"},          {"seconds", "s"},          {"sec", "s"},
    {"secs", "s"},            {"minute", "min"},         {"minutes", "min"},
    {"mins", "min"},          {"hour", "h"},             {"hours", "h"},
    {"hrs", "h"},             {"day", "day"},            {"days", "day"},
    {"week", "week"},         {"weeks", "week"},         {"month", "month"},
    {"months", "month"},      {"year", "yr"},            {"years", "yr"},
    {"kelvin", "K"},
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
    {"inches", "inch"},       {"foot", "ft"},            {"feet", "ft"},
    {"tesla", "T"},           {"teslas", "T"},
    {"ampere", "A"},          {"amperes", "A"},          {"amp", "A"},
    {"amps", "A"},            {"volt", "V"},             {"volts", "V"},
    {"coulomb", "C"},         {"coulombs", "C"},         {"farad", "F"},
    {"farads", "F"},
};

}  // namespace

size_t unit_aside_end(std::span<const Token> tokens, size_t at, size_t end) {
  end = std::min(end, tokens.size());
  const auto comma = [&](size_t k) { return k < end && tokens[k].kind == TokenKind::Mark && tokens[k].raw == ","; };
  if (!comma(at) || at + 2 >= end || tokens[at + 1].kind != TokenKind::Word || tokens[at + 1].text != "in") return at;
  size_t k = at + 2;
  for (; k < end && k < at + 5 && tokens[k].kind == TokenKind::Word; ++k)
    if (!lookup(kUnitWords, tokens[k].text) && !is_unit_text(tokens[k].raw)) return at;
  return k > at + 2 && comma(k) ? k : at;
}

namespace {

std::optional<std::string_view> unit_word(const Token& t) {
  if (t.kind != TokenKind::Word) return std::nullopt;
  return lookup(kUnitWords, t.text);
}

// The words of a counted thing before its "per" or "/" ("vacancies per", "atomic sites
// per", "free electrons/m3"): the count word, after at most one word that qualifies it.
// 0 where none stands at `k`.
size_t counted_things(const Tokens& t, size_t k, CountedWords counted) {
  auto count_word = [&](size_t q) {
    return is_kind(t, q, TokenKind::Word) && std::find(counted.begin(), counted.end(), t[q].text) != counted.end();
  };
  // "N things (an aside) per <unit>": a short aside in brackets, with no value
  // of its own, may stand between the things counted and their "per".
  auto after_aside = [&](size_t q) {
    if (!is_mark(t, q, "(")) return q;
    constexpr size_t kLongestAside = 8;
    for (size_t e = q + 1; e < t.size() && e <= q + kLongestAside; ++e) {
      if (is_mark(t, e, ")")) return e + 1;
      if (!is_kind(t, e, TokenKind::Word)) return q;
    }
    return q;
  };
  // The tokens from the count word up to its "per" or "/", or 0.
  auto counts_at = [&](size_t q) -> size_t {
    if (!count_word(q)) return 0;
    if (is_word(t, q + 1, "per") || (is_mark(t, q + 1, "/") && glued(t, q + 1))) return 1;
    const size_t after = after_aside(q + 1);
    return after > q + 1 && is_word(t, after, "per") ? after - q : 0;
  };
  if (const size_t names = counts_at(k)) return names;
  // With a qualifier, only a count per measure ("atomic sites per m^3"): "3 valence
  // electrons per atom" counts one thing per another and stays a plain number.
  if (is_kind(t, k, TokenKind::Word) && !count_word(k) && !unit_word(t[k]))
    if (const size_t names = counts_at(k + 1); names > 0 && !count_word(k + 2 + names))
      return 1 + names;
  return 0;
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

}  // namespace

bool is_unit_power_word(std::string_view w) { return w == "cubic" || w == "square"; }

std::optional<ReadUnit> unit_in_words(const Tokens& t, size_t at, CountedWords counted) {
  // "weight percent", "at. pct": the kind of percent goes before the "%".
  static constexpr Named kPercentKinds[] = {{"weight", "wt"}, {"wt", "wt"},   {"at", "at"},   {"volume", "vol"},
                                            {"vol", "vol"},   {"mole", "mol"}, {"mol", "mol"}};
  // The field's words of a kind ("atomic") are the model's, read as their abbreviations
  // ("share_basis_words").
  const auto percent_kind = [&](std::string_view word) -> std::optional<std::string_view> {
    if (const std::optional<std::string_view> w = lookup(kPercentKinds, word)) return w;
    for (const auto& [name, abbreviation] : field_word_pairs("share_basis_words"))
      if (word == name) return lookup(kPercentKinds, abbreviation);
    return std::nullopt;
  };
  std::string kind;
  size_t k = at;
  if (k < t.size() && t[k].kind == TokenKind::Word) {
    if (const std::optional<std::string_view> w = percent_kind(t[k].text)) {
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
  size_t names_at = 0, names_end = 0;
  k = k0;
  bool words = false;
  if (is_word(t, k, "degrees") || is_word(t, k, "degree")) {
    if (is_word(t, k + 1, "celsius") || is_word(t, k + 1, "c") || is_word(t, k + 1, "centigrade")) {
      return ReadUnit{"\u00B0C", k + 2, false};
    }
    if (is_word(t, k + 1, "fahrenheit") || is_word(t, k + 1, "f")) return ReadUnit{"\u00B0F", k + 2, false};
    return std::nullopt;
  }
  // "800 deg C", "deg. F": the typed short form of "degrees"; a lone "deg" stays an angle.
  if (is_word(t, k, "deg")) {
    size_t q = k + 1;
    if (is_mark(t, q, ".") && glued(t, q)) ++q;
    if (is_word(t, q, "c") || is_word(t, q, "celsius")) return ReadUnit{"\u00B0C", q + 1, false};
    if (is_word(t, q, "f") || is_word(t, q, "fahrenheit")) return ReadUnit{"\u00B0F", q + 1, false};
  }
  // A unit's name written as two words that are one unit's name together ("in kilo joules"
  // as "kilojoules").
  const auto two_word_unit = [&]() -> std::optional<std::string_view> {
    if (!is_kind(t, k, TokenKind::Word) || !is_kind(t, k + 1, TokenKind::Word) || !t[k + 1].spaced) return std::nullopt;
    return lookup(kUnitWords, t[k].text + t[k + 1].text);
  };
  if (std::optional<std::string_view> u = k < t.size() ? unit_word(t[k]) : std::nullopt) {
    text = *u;
    words = true;
    ++k;
  } else if (std::optional<std::string_view> joined = two_word_unit()) {
    text = *joined;
    words = true;
    k += 2;
  } else if (const size_t names = counted_things(t, k, counted)) {
    text = "1";
    names_at = k;
    k += names;
    names_end = k;
    // "vacancies/m3", "atoms/cm^3": the count over a unit typed with a slash.
    if (is_mark(t, k, "/") && is_kind(t, k + 1, TokenKind::Word) && is_unit_text(t[k + 1].raw)) {
      text = "1/" + t[k + 1].raw;
      // Its power glued after it, past an abbreviation's period ("/in.²", "/in^2").
      size_t end = k + 2;
      const size_t power = is_mark(t, end, ".") && glued(t, end) ? end + 1 : end;
      if (is_mark(t, power, "^") && glued(t, power) && is_kind(t, power + 1, TokenKind::Number) && glued(t, power + 1) &&
          is_unit_text(text + "^" + t[power + 1].raw)) {
        text += "^" + t[power + 1].raw;
        end = power + 2;
      }
      if (!is_unit_text(text)) return std::nullopt;
      ReadUnit read{text, end, false};
      read.names_at = names_at;
      read.names_end = names_end;
      return read;
    }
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
      // "per m^3": the power glued after the unit is the unit's.
      size_t after = q + 1;
      if (std::optional<std::string> e = power.empty() ? factor_power(t, after) : std::nullopt;
          e && !e->starts_with("-") && !e->starts_with("(-")) {
        factor += power_text(*e);
        q = after - 1;
      }
    } else {
      break;
    }
    ++q;
    // "per m^3", "per cm3": the factor's own power.
    if (size_t p = q; power.empty())
      if (std::optional<std::string> e = factor_power(t, p); e && !negative_power(*e)) {
        factor += power_text(*e);
        q = p;
      }
    text += "/" + factor + std::string(power);
    per = true;
    k = q;
  }
  if (!words && !per) return std::nullopt;
  if (!is_unit_text(text)) return std::nullopt;
  ReadUnit read{text, k, false};
  read.names_at = names_at;
  read.names_end = names_end;
  return read;
}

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
  // "1.7e-8 ohm m", "2 µΩ cm": a resistivity is written with a spaced length, without a
  // power, as a viscosity is with its second; "= ..." after the letter makes it a symbol.
  const bool ohms = text.ends_with("ohm") || text.ends_with("\u03A9") || text.ends_with("\u2126");
  if (!extended && ohms && (is_word(t, k, "m") || is_word(t, k, "cm")) && t[k].spaced && t[k].raw == t[k].text &&
      !is_mark(t, k + 1, "=") && !is_mark(t, k + 1, "^")) {
    text += "*" + t[k].raw;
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
    } else if (is_word(t, q, "sqrt") && is_kind(t, q + 1, TokenKind::Word) && t[q + 1].spaced &&
               is_unit_text(t[q + 1].raw) && simple_unit_name(t[q + 1].raw) && !is_mark(t, q + 2, "=")) {
      // "MPa sqrt m": the root written as a word.
      name = t[q + 1].raw;
      e = "0.5";
      q += 2;
    } else if (is_word(t, q, "sqrt") && is_mark(t, q + 1, "(") && glued(t, q + 1) && is_kind(t, q + 2, TokenKind::Word) &&
               is_unit_text(t[q + 2].raw) && simple_unit_name(t[q + 2].raw) && is_mark(t, q + 3, ")")) {
      // "MPa sqrt(m)".
      name = t[q + 2].raw;
      e = "0.5";
      q += 4;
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

std::optional<ReadUnit> per_degree(const Tokens& t, size_t at) {
  // What divides is a degree of difference: per °C is per kelvin, per °F per 5/9 K.
  auto scale = [&](size_t k) -> const char* {
    if (!is_mark(t, k, "\u00B0") || !glued(t, k + 1)) return nullptr;
    if (is_word(t, k + 1, "c")) return "1/K";
    if (is_word(t, k + 1, "f")) return "1/\u00B0F";
    return nullptr;
  };
  if (is_mark(t, at, "/") || is_word(t, at, "per"))
    if (const char* unit = scale(at + 1); unit && (is_word(t, at, "per") || glued(t, at + 1)))
      return ReadUnit{unit, at + 3, false};
  // "23 ppm/K", "8 ppm per °C": parts per million of the length per degree, a strain of
  // 1e-6 (µm per m) per kelvin or per degree Fahrenheit.
  if (is_word(t, at, "ppm") && (is_mark(t, at + 1, "/") || is_word(t, at + 1, "per"))) {
    if (const char* unit = scale(at + 2); unit && (is_word(t, at + 1, "per") || glued(t, at + 2)))
      return ReadUnit{std::string("um/m") + (unit + 1), at + 4, false};
    if (is_word(t, at + 2, "k") && t[at + 2].raw == "K" && (is_word(t, at + 1, "per") || glued(t, at + 2)))
      return ReadUnit{"um/m/K", at + 3, false};
  }
  if (const char* unit = scale(at)) {
    size_t k = at + 2;
    std::optional<std::string> e = factor_power(t, k);
    if (e && *e == "-1") return ReadUnit{unit, k, false};
  }
  return std::nullopt;
}

}  // namespace zy::ask::forms
