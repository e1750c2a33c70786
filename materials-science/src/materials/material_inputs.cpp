#include "materials/material_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "materials/material_data.h"
#include "procedures/common/constants.h"

namespace ms {

namespace {

using zy::eng::MaterialInputs;
using zy::eng::MaterialMention;
using zy::eng::MaterialValue;
using zy::json::Value;

// The band of stated temperatures the data's room-temperature values hold for (K): 15 to
// 30 °C, which takes "room temperature", 20 °C, 25 °C and 300 K alike.
constexpr double kRoomLow = 288.15;
constexpr double kRoomHigh = 303.15;
constexpr double kRoom = 293.15;
// The band a course takes a metal's or a ceramic's room-temperature expansion coefficient,
// modulus, specific heat and conductivity as constants over a stated change of temperature
// (K): -100 to 400 °C, the solid's own phase, below its melting point. A polymer's values
// change at its glass transition, so they keep to room temperature.
constexpr double kChangeLow = 173.15;
constexpr double kChangeHigh = 673.15;

// Within this share of the ideal c/a (sqrt(8/3)) an HCP metal is the ideal close packing a
// calculation from the radius alone assumes; titanium (1.59, 2.8 % off) is not, and its
// density from the radius is 3 % under the measured one.
constexpr double kIdealHcpShare = 0.02;
// Where the question asks the hard-sphere estimate itself, a metal within the 5 % the data
// takes two sources to agree within is packed so (titanium, zirconium). Zinc (1.86) and
// cadmium (1.89) are no close packing of spheres.
constexpr double kHardSphereHcpShare = 0.05;

// The formula of a bond's percent ionic character, which takes the electronegativities of
// the bond's two elements: the larger is XA, the smaller XB.
constexpr std::string_view kIonicCharacter = "percent_ionic_character_relation";
// What an ion takes where it stands for its metal as one electrode of a cell; no input.
constexpr std::string_view kElectrodeOfIon = "electrode";

enum class Kind { Element, Ceramic, Polymer, Semiconductor, Radiation, Couple, Ion, Alloy, Fibre };

const char* kind_word(Kind k) {
  switch (k) {
    case Kind::Element: return "element";
    case Kind::Ceramic: return "ceramic";
    case Kind::Polymer: return "polymer";
    case Kind::Semiconductor: return "semiconductor";
    case Kind::Radiation: return "radiation";
    case Kind::Couple: return "diffusion";
    case Kind::Ion: return "ion";
    case Kind::Alloy: return "alloy";
    case Kind::Fibre: return "fibre";
  }
  return "";
}

bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string text_of(const Value* v) { return v ? v->text() : std::string(); }

// A number as Python's repr writes it (the shortest text that reads back the same double).
std::string repr(double x) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
  std::string s(buffer, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// Phase words written before an element: "α-iron", "alpha iron", "γ-Fe".
struct PhaseWord {
  std::string_view text;
  std::string_view phase;
};
constexpr PhaseWord kPhaseWords[] = {{"α", "α"},     {"alpha", "α"}, {"β", "β"},   {"beta", "β"},
                                     {"γ", "γ"},     {"gamma", "γ"}, {"δ", "δ"},   {"delta", "δ"},
                                     {"ε", "ε"},     {"epsilon", "ε"}};

// Phases of iron students name by the microstructure's word: "ferrite" is α-iron (and the
// δ-ferrite of high temperatures is named so), "austenite" γ-iron.
struct PhaseName {
  std::string_view word;
  std::string_view phase;
  std::string_view symbol;
};
constexpr PhaseName kPhaseNames[] = {{"ferrite", "α", "Fe"}, {"austenite", "γ", "Fe"}};

const PhaseName* phase_name(std::string_view word) {
  const std::string w = folded(word);
  for (const PhaseName& p : kPhaseNames)
    if (w == p.word) return &p;
  return nullptr;
}

// The phase written right before `at` (with a hyphen or one space between) and where it
// starts, or nothing.
std::optional<std::pair<std::string, size_t>> phase_before(std::string_view text, size_t at) {
  if (at < 2 || (text[at - 1] != '-' && text[at - 1] != ' ')) return std::nullopt;
  const size_t end = at - 1;
  for (const PhaseWord& w : kPhaseWords) {
    if (end < w.text.size()) continue;
    const size_t start = end - w.text.size();
    if (folded(text.substr(start, w.text.size())) != w.text) continue;
    if (start > 0 && ascii_alnum(text[start - 1])) continue;
    return std::make_pair(std::string(w.phase), start);
  }
  return std::nullopt;
}

// The phase written at `k` with a hyphen or a space after it ("γ-", "alpha "), moving `k`
// past it, or "".
std::string phase_at(std::string_view text, size_t& k) {
  for (const PhaseWord& w : kPhaseWords) {
    if (folded(text.substr(k, w.text.size())) != w.text) continue;
    const size_t after = k + w.text.size();
    if (after < text.size() && (text[after] == '-' || text[after] == ' ')) {
      k = after + 1;
      return std::string(w.phase);
    }
  }
  return "";
}

// A phase written at the start of a name ("α-iron", "gamma iron") and the rest.
std::pair<std::string, std::string_view> split_phase(std::string_view name) {
  for (const PhaseWord& w : kPhaseWords) {
    if (name.size() <= w.text.size() + 1 || folded(name.substr(0, w.text.size())) != w.text) continue;
    const char sep = name[w.text.size()];
    if (sep == '-' || sep == ' ') return {std::string(w.phase), name.substr(w.text.size() + 1)};
  }
  return {"", name};
}

// Words after a metal's name that make it part of another material: "copper oxide",
// "iron carbide", "aluminium alloy", "nickel-based".
bool names_a_compound(std::string_view next) {
  const std::string w = folded(next);
  static const std::unordered_set<std::string> kWords = {"alloy", "alloys", "steel", "steels", "base", "based",
                                                         "matrix", "ion", "ions", "cation", "cations", "salt",
                                                         "salts", "compound", "compounds", "bronze", "brass"};
  if (kWords.contains(w)) return true;
  // "copper nucleates at 1150 K": a verb of what the metal does, no salt of it.
  static const std::unordered_set<std::string> kVerbs = {"nucleate", "nucleates", "segregate", "segregates",
                                                         "migrate",  "migrates",  "separate",  "separates"};
  if (kVerbs.contains(w)) return false;
  // "a zinc plate": the shape of a piece of the metal, no salt of it.
  static const std::unordered_set<std::string> kShapes = {"plate", "plates", "electrode", "electrodes"};
  if (kShapes.contains(w)) return false;
  return w.size() > 4 && (w.ends_with("ide") || w.ends_with("ides") || w.ends_with("ate") || w.ends_with("ates"));
}

// Words before a metal's name that make it a different material: "cast iron", "stainless".
bool names_a_kind_of(std::string_view previous) {
  static const std::unordered_set<std::string> kWords = {"cast", "wrought", "pig", "ductile", "gray", "grey",
                                                         "malleable", "stainless", "sterling", "galvanized",
                                                         "galvanised", "plated", "coated", "doped"};
  return kWords.contains(folded(previous));
}

// Words that make the metals a text names parts of a mixture, not the material itself.
bool names_a_mixture(std::string_view text) {
  const std::string t = folded(text);
  static const char* const kWords[] = {"alloy", "steel", "brass", "bronze", "solder", "solid solution", "solute",
                                       "impurit", "wt%", "wt %", "wt.%", "at%", "at.%", "at %", "mol%", "weight percent",
                                       "atom percent", "composite", "cermet", "mixture", "blend", "copolymer",
                                       // a spinel is a ceramic of several metals
                                       "spinel"};
  for (const char* w : kWords)
    if (t.find(w) != std::string::npos) return true;
  // A magnet is made of several metals, and a magnetic ferrite is a ceramic, no phase of
  // iron; the magnetization of iron or nickel and its Bohr magnetons are the metal's own.
  for (size_t at = t.find("magnet"); at != std::string::npos; at = t.find("magnet", at + 1)) {
    const size_t end = at + 6;
    const bool whole = end == t.size() || !ascii_alnum(t[end]) || (t[end] == 's' && (end + 1 == t.size() || !ascii_alnum(t[end + 1])));
    if (whole || t.find("ferrite") != std::string::npos) return true;
  }
  return false;
}

// Names that are not one material: the oxide of a metal with several, a family of
// polymers. A text naming one fills nothing for the metals and compounds beside it.
const std::unordered_set<std::string>& not_one_material() {
  static const std::unordered_set<std::string> names = {"iron oxide", "manganese oxide", "chromium oxide", "lime",
                                                        "polyester", "acrylic"};
  return names;
}

// Names the data gives a material that are as often something else: a structure type
// ("the fluorite structure"), an abbreviation of another quantity ("CR", "BR").
bool not_a_name(std::string_view folded_name) {
  static const std::unordered_set<std::string> names = {"rock salt", "fluorite", "zinc blende", "perovskite",
                                                        "corundum", "cr", "br"};
  return names.contains(std::string(folded_name)) || not_one_material().contains(std::string(folded_name));
}

// Symbols that are also units or English words where a text writes them alone.
bool ambiguous_symbol(std::string_view s) {
  return s.size() < 2 || s == "In" || s == "Be" || s == "Re" || s == "As" || s == "Sc" || s == "Co";
}

// Formulas whose letters, read without their case, are a word a question writes about
// another quantity: "GaP" is the band gap's "gap".
bool formula_spells_a_word(std::string_view formula) { return formula == "GaP"; }

// The structures a symbol may spell in a text's own case-blind reading: "Sc" is SC.
bool spells_a_structure(std::string_view symbol) {
  const std::string f = folded(symbol);
  return f == "sc" || f == "bcc" || f == "fcc" || f == "hcp";
}

// The words of a text around `at`: the one before (past "the", "pure" and the like) and
// the one after, folded.
std::string word_before(std::string_view text, size_t at) {
  static const std::unordered_set<std::string> kSkipped = {"the", "pure", "solid", "metallic", "elemental", "a", "an"};
  size_t end = at;
  for (int words = 0; words < 3; ++words) {
    while (end > 0 && text[end - 1] == ' ') --end;
    size_t begin = end;
    while (begin > 0 && ascii_alnum(text[begin - 1])) --begin;
    if (begin == end) return "";
    const std::string w = folded(text.substr(begin, end - begin));
    if (!kSkipped.contains(w)) return w;
    end = begin;
  }
  return "";
}

std::string word_after(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  size_t end = at;
  while (end < text.size() && ascii_alnum(text[end])) ++end;
  return folded(text.substr(at, end - at));
}

// Whether the element symbol at [at, end) that also spells another word ("Sc", "In", "Co")
// is written as the element: a material the text asks about ("the atomic radius of Sc",
// "for Co", "in Sc at 300 K", "Co atoms"), not a word of a cell ("a Sc cell") nor English
// ("In a BCC metal").
bool written_as_element(std::string_view text, size_t at, size_t end) {
  static const std::unordered_set<std::string> kLinks = {"of", "for", "in"};
  static const std::unordered_set<std::string> kThings = {"atom", "atoms", "metal", "metals", "sample", "specimen",
                                                          "crystal", "crystals", "wire", "foil", "sheet", "bar", "rod"};
  static const std::unordered_set<std::string> kCellWords = {"structure", "structures", "lattice", "lattices",
                                                             "cell", "cells", "unit", "packing", "arrangement",
                                                             "type", "stacking"};
  // Glued to a number or a sign ("Co-20Cr", "In2O3") it is no element standing alone.
  if (end < text.size() && (ascii_alnum(text[end]) || text[end] == '-' || text[end] == '+' || text[end] == '/'))
    return false;
  const std::string next = word_after(text, end);
  if (kCellWords.contains(next)) return false;
  return kLinks.contains(word_before(text, at)) || kThings.contains(next);
}

// Words that make a text speak of the bond between two elements ("the Al–O bond", "the
// percent ionic character of the bonds in TiO2"): only there are a compound's formula and
// two elements side by side ("between Si and C") read as the bond's elements.
bool speaks_of_a_bond(std::string_view text) {
  const std::string t = folded(text);
  for (const char* w : {"bond", "ionic character", "covalent character", "%ic", "% ic", "electronegativ"})
    if (t.find(w) != std::string::npos) return true;
  return false;
}

// The end of a word written with subscript digits ("TiO₂"): past letters, digits and them.
size_t formula_end(std::string_view text, size_t at) {
  while (at < text.size()) {
    if (ascii_alnum(text[at])) {
      ++at;
    } else if (text.substr(at, 2) == "\xE2\x82" && at + 2 < text.size() &&
               static_cast<unsigned char>(text[at + 2]) >= 0x80 && static_cast<unsigned char>(text[at + 2]) <= 0x89) {
      at += 3;  // ₀ to ₉
    } else {
      break;
    }
  }
  return at;
}

// The element symbols of a formula ("TiO2", "MgCl₂", "Fe3C"), each once, in order; none
// where the word is no formula: a letter that starts no symbol, or a word that is all
// capitals ("FCC", "CN"), which names a structure or a quantity more often than a compound.
std::vector<std::string> formula_symbols(std::string_view word) {
  std::vector<std::string> symbols;
  bool lower_or_digit = false;
  for (size_t k = 0; k < word.size();) {
    const char c = word[k];
    if (c >= 'A' && c <= 'Z') {
      size_t len = k + 1 < word.size() && word[k + 1] >= 'a' && word[k + 1] <= 'z' ? 2 : 1;
      lower_or_digit = lower_or_digit || len == 2;
      std::string symbol(word.substr(k, len));
      if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(std::move(symbol));
      k += len;
    } else if (ascii_digit(c)) {
      lower_or_digit = true;
      ++k;
    } else if (word.substr(k, 2) == "\xE2\x82" && k + 2 < word.size()) {
      lower_or_digit = true;
      k += 3;
    } else {
      return {};
    }
  }
  if (!lower_or_digit) return {};
  return symbols;
}

// The electronegativities of a bond's two elements: the larger is XA.
MaterialInputs bond_inputs_of(const Value* a, const Value* b) {
  const double xa = a->find("X")->find("value")->as_double();
  const double xb = b->find("X")->find("value")->as_double();
  const Value* larger = xa >= xb ? a : b;
  const Value* smaller = xa >= xb ? b : a;
  const auto value = [](const char* input, const Value* row) {
    const Value* x = row->find("X");
    return MaterialValue{input, x->find("value")->text(),
                         text_of(x->find("source")) + ": " + text_of(row->find("symbol")) + " " + x->find("value")->text()};
  };
  MaterialInputs out;
  out.fit = MaterialInputs::Fit::Fits;
  out.values = {value("XA", larger), value("XB", smaller)};
  return out;
}

struct Entry {
  Kind kind;
  const Value* row;
  const Value* condition = nullptr;  // an alloy's temper or condition the name states ("6061-T6")
};

// A charge written after an ion's symbol: "2+", "+2", "²⁺", "+", "⁻"; its value and length.
// No ion's charge has more than one digit: a longer run ("Mg4294967298+") is no charge,
// and is never read far enough to overflow.
std::optional<std::pair<int, size_t>> read_charge(std::string_view s) {
  static constexpr std::string_view kSuper[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  constexpr int kMostDigits = 1;
  size_t at = 0;
  int magnitude = 0;
  int digits = 0;
  int sign = 0;
  const auto read_sign = [&] {
    if (at < s.size() && s[at] == '+') return ++at, 1;
    if (at < s.size() && s[at] == '-') return ++at, -1;
    if (s.substr(at).starts_with("⁺")) return at += std::string_view("⁺").size(), 1;
    if (s.substr(at).starts_with("⁻")) return at += std::string_view("⁻").size(), -1;
    if (s.substr(at).starts_with("−")) return at += std::string_view("−").size(), -1;
    return 0;
  };
  const auto read_digits = [&] {
    bool any = false;
    while (at < s.size()) {
      if (ascii_digit(s[at])) {
        if (++digits > kMostDigits) return false;
        magnitude = magnitude * 10 + (s[at] - '0');
        ++at;
        any = true;
        continue;
      }
      bool super = false;
      for (int d = 0; d < 10; ++d)
        if (s.substr(at).starts_with(kSuper[d])) {
          if (++digits > kMostDigits) return false;
          magnitude = magnitude * 10 + d;
          at += kSuper[d].size();
          any = super = true;
          break;
        }
      if (!super) break;
    }
    return any;
  };
  if (read_digits()) {
    sign = read_sign();
  } else {
    sign = read_sign();
    if (sign != 0 && !read_digits()) magnitude = 1;
  }
  if (digits > kMostDigits || sign == 0 || magnitude == 0 || magnitude > 7) return std::nullopt;
  if (at < s.size() && ascii_alnum(s[at])) return std::nullopt;
  return std::make_pair(sign * magnitude, at);
}

// Whether a charge is written at the start of `s`, read or not: a plus before a digit, or a
// superscript digit or sign. ("Cu-30Zn" is an alloy's composition, read where it is.)
bool charge_follows(std::string_view s) {
  if (s.size() >= 2 && s[0] == '+' && ascii_digit(s[1])) return true;
  for (std::string_view sup : {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹", "⁺", "⁻"})
    if (s.starts_with(sup)) return true;
  return false;
}

struct Line {
  std::string_view key;   // the data's line
  std::string_view shown; // as the reply writes it
};

// An X-ray line written after "K": "α", "alpha", "a", "α1", "β", "beta", with an optional
// hyphen or space before it; the line and the length read.
std::optional<std::pair<Line, size_t>> read_line(std::string_view s) {
  size_t at = 0;
  if (at < s.size() && (s[at] == '-' || s[at] == ' ')) ++at;
  struct Word {
    std::string_view text;
    bool alpha;
  };
  static constexpr Word kWords[] = {{"α", true}, {"alpha", true}, {"β", false}, {"beta", false}};
  for (const Word& w : kWords) {
    if (folded(s.substr(at, w.text.size())) != w.text) continue;
    size_t end = at + w.text.size();
    Line line = w.alpha ? Line{"Ka", "Kα"} : Line{"Kb", "Kβ"};
    if (w.alpha && end < s.size() && (s[end] == '1' || s[end] == '2')) {
      line = s[end] == '1' ? Line{"Ka1", "Kα1"} : Line{"Ka2", "Kα2"};
      ++end;
    } else if (w.alpha && s.substr(end).starts_with("₁")) {
      line = Line{"Ka1", "Kα1"}, end += std::string_view("₁").size();
    } else if (w.alpha && s.substr(end).starts_with("₂")) {
      line = Line{"Ka2", "Kα2"}, end += std::string_view("₂").size();
    }
    if (end < s.size() && ascii_alnum(s[end])) continue;
    return std::make_pair(line, end);
  }
  return std::nullopt;
}

class BuiltinMaterials final : public zy::eng::MaterialSource {
 public:
  BuiltinMaterials() {
    const Value& data = material_data();
    for (const Value& e : data.find("elements")->items()) {
      const std::string symbol = e.find("symbol")->text();
      element_by_symbol_[symbol] = &e;
      for (const Value& n : e.find("names")->items()) add_folded(n.text(), {Kind::Element, &e});
      if (const Value* conditions = e.find("conditions"))
        for (const Value& c : conditions->items()) add_names(c, Kind::Element, &e);
      if (!ambiguous_symbol(symbol)) add_exact(symbol, {Kind::Element, &e});
    }
    for (const Value& c : data.find("ceramics")->items()) {
      add_exact(c.find("formula")->text(), {Kind::Ceramic, &c});
      for (const Value& n : c.find("names")->items()) add_folded(n.text(), {Kind::Ceramic, &c});
    }
    for (const Value& p : data.find("polymers")->items()) add_names(p, Kind::Polymer);
    for (const Value& f : data.find("fibres")->items()) add_names(f, Kind::Fibre);
    for (const Value& c : data.find("other_ceramics")->items()) add_names(c, Kind::Ceramic);
    for (const Value& a : data.find("alloys")->items()) {
      add_names(a, Kind::Alloy);
      for (const Value& c : a.find("conditions")->items()) add_names(c, Kind::Alloy, &a);
    }
    for (const Value& w : data.find("other_grade_words")->items()) other_grade_words_.insert(folded(w.text()));
    for (const Value& e : data.find("electrode_potentials")->items()) electrode_by_symbol_[e.find("symbol")->text()] = &e;
    for (const Value& s : data.find("semiconductors")->items()) {
      add_exact(s.find("formula")->text(), {Kind::Semiconductor, &s});
      for (const Value& n : s.find("names")->items()) add_folded(n.text(), {Kind::Semiconductor, &s});
    }
    for (const Value& r : data.find("radiation")->items()) {
      radiation_[r.find("anode")->text()] = &r;
      radiation_[folded(r.find("name")->text())] = &r;
    }
    for (const Value& d : data.find("diffusion")->items()) couples_.push_back(&d);
    if (const Value* table = data.find("electronegativities"))
      for (const Value& e : table->items()) {
        electronegativity_[e.find("symbol")->text()] = &e;
        for (const Value& n : e.find("names")->items()) electronegativity_by_name_[folded(n.text())] = &e;
      }
    for (const Value& i : data.find("ions")->items())
      ions_[i.find("symbol")->text() + std::to_string(i.find("charge")->as_i64().value_or(0))] = &i;
    for (const std::string& n : not_one_material()) first_words_[first_word(n)].push_back({n, false});
    for (auto& [word, names] : first_words_)
      std::sort(names.begin(), names.end(), [](const Spelling& a, const Spelling& b) { return a.text.size() > b.text.size(); });
  }

  std::vector<MaterialMention> mentions(std::string_view text) const override;
  bool formula_in_brackets(std::string_view text, size_t at) const;
  MaterialInputs pair_inputs(std::string_view capability, std::string_view first, std::string_view second,
                             std::span<const double> temperatures_k) const override;
  std::vector<std::string> parts_played(std::span<const std::string> names) const override;
  MaterialInputs inputs(std::string_view capability, std::string_view name, std::span<const double> temperatures_k,
                        zy::eng::StatedCoordination coordination) const override;
  bool takes_material(std::string_view capability) const override;
  std::optional<MaterialValue> property(std::string_view name, std::string_view field) const override;

 private:
  // The inputs the data holds for the material here, without what it lacks.
  MaterialInputs held_inputs(std::string_view capability, std::string_view name, std::span<const double> temperatures,
                             zy::eng::StatedCoordination coordination) const;
  struct Spelling {
    std::string text;  // as indexed: folded, or exact
    bool exact;
  };

  static std::string first_word(std::string_view name) {
    size_t end = 0;
    while (end < name.size() && ascii_alnum(name[end])) ++end;
    return folded(name.substr(0, end));
  }
  void add_folded(const std::string& name, Entry e) {
    const std::string f = folded(name);
    if (not_a_name(f)) return;
    if (folded_[f].empty()) first_words_[first_word(f)].push_back({f, false});
    folded_[f].push_back(e);
  }
  void add_exact(const std::string& name, Entry e) {
    if (not_a_name(folded(name))) return;
    if (exact_[name].empty()) first_words_[first_word(name)].push_back({name, true});
    exact_[name].push_back(e);
  }
  // Abbreviations and formulas ("PE", "PMMA", "PA 6,6", "SiC", "7075-T6") are matched as
  // written, full names in any case. A condition's names (`row` is then the condition of
  // the alloy `of`) give the alloy with it.
  void add_names(const Value& row, Kind kind, const Value* of = nullptr) {
    for (const Value& n : row.find("names")->items()) {
      const std::string& t = n.text();
      const bool abbreviation = std::none_of(t.begin(), t.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
                                std::any_of(t.begin() + 1, t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
      const Entry e = of ? Entry{kind, of, &row} : Entry{kind, &row};
      if (abbreviation) add_exact(t, e);
      else add_folded(t, e);
    }
  }
  // Whether the word before a generic alloy name ("steel", "brass") makes it another alloy:
  // "stainless steel", "a 4340 steel", "0.35 wt% C steel".
  bool names_another_grade(std::string_view previous) const {
    if (previous.empty()) return false;
    if (std::any_of(previous.begin(), previous.end(), ascii_digit)) return true;
    return other_grade_words_.contains(folded(previous));
  }

  std::vector<Entry> lookup(std::string_view name) const {
    if (auto it = exact_.find(std::string(name)); it != exact_.end()) return it->second;
    if (auto it = folded_.find(folded(name)); it != folded_.end()) return it->second;
    return {};
  }
  const Value* element(std::string_view name) const {
    if (auto it = element_by_symbol_.find(std::string(name)); it != element_by_symbol_.end()) return it->second;
    for (const Entry& e : lookup(name))
      if (e.kind == Kind::Element) return e.row;
    return nullptr;
  }
  // "Cu Kα", "CuKα1", "copper K-alpha" at `at`: the line's end and the mention.
  std::optional<MaterialMention> radiation_at(std::string_view text, size_t at) const;
  // A couple's host as a text writes it, and where it ends.
  struct Host {
    const Value* element = nullptr;
    std::string phase;
    size_t end = 0;
  };
  std::optional<Host> host_at(std::string_view text, size_t k, std::string_view solute) const;
  std::optional<MaterialMention> couple_at(std::string_view text, size_t at) const;
  std::optional<MaterialMention> self_diffusion_at(std::string_view text, size_t at) const;
  std::optional<MaterialMention> ion_at(std::string_view text, size_t at) const;
  // The held diffusion couples of a solute in a host, by their symbols, in the data's order.
  std::vector<const Value*> couples_of(std::string_view solute, std::string_view host) const {
    std::vector<const Value*> out;
    for (const Value* c : couples_)
      if (c->find("solute")->text() == solute && c->find("host")->text() == host) out.push_back(c);
    return out;
  }

  std::unordered_map<std::string, std::vector<Entry>> folded_;
  std::unordered_map<std::string, std::vector<Entry>> exact_;
  std::unordered_map<std::string, std::vector<Spelling>> first_words_;
  std::unordered_map<std::string, const Value*> element_by_symbol_;
  std::unordered_map<std::string, const Value*> radiation_;
  std::unordered_map<std::string, const Value*> ions_;
  std::unordered_map<std::string, const Value*> electrode_by_symbol_;
  // The half-reaction of the emf series a metal or its ion names ("zinc", "Zn", "Zn2+"): none
  // for an ion of another charge than the series' own (Fe3+ against Fe2+ + 2e- -> Fe).
  const Value* electrode_named(std::string_view name) const;
  std::unordered_set<std::string> other_grade_words_;
  std::vector<const Value*> couples_;
  // The course's electronegativities, by symbol (as written) and by name (folded).
  std::unordered_map<std::string, const Value*> electronegativity_;
  std::unordered_map<std::string, const Value*> electronegativity_by_name_;
  // The row of an element written by its symbol or its name ("Al", "aluminium", "O",
  // "oxygen"); none for anything else.
  const Value* electronegativity_row(std::string_view name) const {
    if (const auto it = electronegativity_.find(std::string(name)); it != electronegativity_.end()) return it->second;
    if (const auto it = electronegativity_by_name_.find(folded(name)); it != electronegativity_by_name_.end()) return it->second;
    return nullptr;
  }
  // The two elements of the bond a named material is: a formula of two elements (named by
  // the data or written), each with its row; none for an element alone, a formula of three
  // elements or one whose element the table lacks.
  std::vector<const Value*> bond_rows(std::string_view name) const;
  // The elements of a bond a text names by two elements: "the Al–O bond", "the bond between
  // Si and C", "between silicon and carbon atoms".
  std::vector<MaterialMention> bond_elements(std::string_view text) const;
  MaterialInputs bond_inputs(std::string_view name) const;
};

size_t word_end(std::string_view text, size_t at) {
  while (at < text.size() && ascii_alnum(text[at])) ++at;
  return at;
}

std::optional<MaterialMention> BuiltinMaterials::radiation_at(std::string_view text, size_t at) const {
  // The anode: a symbol as written ("Cu", glued "CuKα" too) or a name in any case.
  for (const auto& [anode, row] : radiation_) {
    const bool symbol = anode.size() <= 2 && anode[0] >= 'A' && anode[0] <= 'Z';
    const std::string_view written = text.substr(at, anode.size());
    if (symbol ? written != anode : folded(written) != anode) continue;
    size_t k = at + anode.size();
    if (k < text.size() && (text[k] == ' ' || text[k] == '-')) ++k;
    if (k >= text.size() || text[k] != 'K') continue;
    const auto line = read_line(text.substr(k + 1));
    if (!line) continue;
    const std::string name = row->find("anode")->text() + " " + std::string(line->first.shown);
    return MaterialMention{at, k + 1 + line->second, name};
  }
  return std::nullopt;
}

// The host of a diffusion couple written at `k` ("γ-iron", "alpha Fe", "BCC iron",
// "austenite") with the phase it names; the structure's phase is the one of the held
// couples of `solute` that has it ("" for a solute the text leaves to the host).
std::optional<BuiltinMaterials::Host> BuiltinMaterials::host_at(std::string_view text, size_t k,
                                                                std::string_view solute) const {
  std::string phase = phase_at(text, k);
  // "C in BCC iron": the structure names the phase when one held couple's phase has it.
  std::string structure;
  if (phase.empty())
    for (std::string_view s : {"bcc", "fcc", "hcp"}) {
      const size_t after = k + s.size();
      if (folded(text.substr(k, s.size())) == s && after < text.size() && (text[after] == '-' || text[after] == ' ')) {
        structure = std::string(s);
        k = after + 1;
        break;
      }
    }
  // "FCC (γ) iron", "γ (FCC) iron": the other name of the same phase in brackets before the
  // host. It must agree with the first, or the text names no couple.
  std::string restated_phase, restated_structure;
  if ((!phase.empty() || !structure.empty()) && k < text.size() && text[k] == '(') {
    const size_t close = text.find(')', k);
    if (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == ' ') {
      const std::string inner = std::string(text.substr(k + 1, close - k - 1)) + " ";
      size_t j = 0;
      const std::string named = phase_at(inner, j);
      const std::string bare = folded(std::string_view(inner).substr(0, inner.size() - 1));
      if (!named.empty() && j == inner.size() && !structure.empty()) restated_phase = named;
      else if (!phase.empty() && (bare == "bcc" || bare == "fcc" || bare == "hcp")) restated_structure = bare;
      if (!restated_phase.empty() || !restated_structure.empty()) k = close + 2;
    }
  }
  const std::string written_phase = phase;
  if (!restated_structure.empty()) {
    structure = restated_structure;
    phase.clear();
  }
  const size_t host_end = word_end(text, k);
  const Value* host = element(text.substr(k, host_end - k));
  // "carbon in austenite": the phase's word names the host and its phase at once.
  if (const PhaseName* p = phase.empty() && structure.empty() ? phase_name(text.substr(k, host_end - k)) : nullptr) {
    host = element(p->symbol);
    phase = std::string(p->phase);
  }
  if (!host) return std::nullopt;
  const std::string host_symbol = host->find("symbol")->text();
  const std::vector<const Value*> held = couples_of(solute.empty() ? host_symbol : solute, host_symbol);
  if (held.empty()) return std::nullopt;
  if (!structure.empty()) {
    std::vector<std::string> phases;
    for (const Value* c : held) {
      const std::string cp = text_of(c->find("host_phase"));
      for (const Value& p : host->find("phases")->items())
        if (text_of(p.find("phase")) == cp && folded(text_of(p.find("structure"))) == structure &&
            std::find(phases.begin(), phases.end(), cp) == phases.end())
          phases.push_back(cp);
    }
    // No held couple, or several, in that structure: the text names no couple the data holds.
    if (phases.size() != 1 || phases[0].empty()) return std::nullopt;
    phase = phases[0];
    if (!restated_phase.empty() && restated_phase != phase) return std::nullopt;
    if (!restated_structure.empty() && written_phase != phase) return std::nullopt;
  }
  return Host{host, phase, host_end};
}

// "carbon in γ-iron", "zinc diffusing in copper", "Cu into Ni": a solute, a link and a
// host whose couple the data holds.
std::optional<MaterialMention> BuiltinMaterials::couple_at(std::string_view text, size_t at) const {
  static const std::unordered_map<std::string, std::string> kSolutes = {{"carbon", "C"}, {"C", "C"}};
  const size_t end = word_end(text, at);
  const std::string word(text.substr(at, end - at));
  if (folded(word) == "self") return self_diffusion_at(text, at);
  std::string solute;
  if (auto it = kSolutes.find(word); it != kSolutes.end()) solute = it->second;
  else if (auto it2 = kSolutes.find(folded(word)); it2 != kSolutes.end() && word != "c") solute = it2->second;
  else if (const Value* e = element(word)) solute = e->find("symbol")->text();
  if (solute.empty()) return std::nullopt;
  // "Cu self-diffusion", "the copper self diffusion coefficient": the metal named before
  // the word is the couple of that metal in itself.
  if (end + 1 < text.size() && text[end] == ' ' && folded(text.substr(end + 1, 4)) == "self") {
    const size_t self = end + 1;
    const std::optional<MaterialMention> in_itself = self_diffusion_at(text, self);
    if (in_itself) return std::nullopt;  // "Fe self-diffusion in γ-Fe": the phrase after names it
    size_t k = self + 4;
    if (k < text.size() && (text[k] == '-' || text[k] == ' ') && folded(text.substr(k + 1, 9)) == "diffusion" &&
        (k + 10 >= text.size() || !ascii_alnum(text[k + 10]))) {
      const std::optional<Host> host = host_at(text, at, "");
      if (!host || host->end != end || host->element != element(solute)) return std::nullopt;
      const std::string name = text_of(host->element->find("name"));
      return MaterialMention{at, k + 10, name + " in " + (host->phase.empty() ? "" : host->phase + "-") + name};
    }
  }
  size_t k = end;
  const auto skip = [&](std::string_view w) {
    if (k < text.size() && text[k] == ' ' && folded(text.substr(k + 1, w.size())) == w &&
        (k + 1 + w.size() >= text.size() || !ascii_alnum(text[k + 1 + w.size()]))) {
      k += 1 + w.size();
      return true;
    }
    return false;
  };
  skip("atoms") || skip("diffusing") || skip("diffuses");
  if (!(skip("in") || skip("into") || skip("through"))) return std::nullopt;
  skip("the");
  if (k >= text.size() || text[k] != ' ') return std::nullopt;
  const std::optional<Host> host = host_at(text, k + 1, solute);
  if (!host) return std::nullopt;
  const Value* solute_element = element(solute);
  const std::string solute_name = solute == "C" ? "carbon" : text_of(solute_element->find("name"));
  const std::string host_name = text_of(host->element->find("name"));
  return MaterialMention{at, host->end, solute_name + " in " + (host->phase.empty() ? "" : host->phase + "-") + host_name};
}

// "self-diffusion in copper", "the self diffusion coefficient of aluminium", "self-diffusion
// of Fe in γ-Fe": the couple of a metal in itself, in the phase the text names.
std::optional<MaterialMention> BuiltinMaterials::self_diffusion_at(std::string_view text, size_t at) const {
  size_t k = at + 4;
  if (k >= text.size() || (text[k] != '-' && text[k] != ' ')) return std::nullopt;
  ++k;
  if (folded(text.substr(k, 9)) != "diffusion") return std::nullopt;
  k += 9;
  // At most a few words to the link: "self-diffusion coefficient (D) of copper".
  for (int words = 0; words < 4 && k < text.size(); ++words) {
    while (k < text.size() && !ascii_alnum(text[k])) ++k;
    const size_t e = word_end(text, k);
    if (e == k) return std::nullopt;
    const std::string w = folded(text.substr(k, e - k));
    k = e;
    if (w != "in" && w != "of" && w != "for") continue;
    if (k < text.size() && text[k] == ' ' && folded(text.substr(k + 1, 4)) == "the ") k += 4;
    if (k >= text.size() || text[k] != ' ') return std::nullopt;
    std::optional<Host> host = host_at(text, k + 1, "");
    if (!host) return std::nullopt;
    // "of Fe in γ-Fe", "of iron in austenite": the metal, then the phase it diffuses in;
    // another metal there is no self-diffusion.
    if (folded(text.substr(host->end, 4)) == " in ") {
      size_t h = host->end + 4;
      if (folded(text.substr(h, 4)) == "the ") h += 4;
      const std::string symbol = host->element->find("symbol")->text();
      if (const std::optional<Host> in = host_at(text, h, symbol)) {
        if (in->element != host->element) return std::nullopt;
        host = in;
      } else {
        // Another metal, of no couple the data holds ("copper in gold"): no self-diffusion.
        phase_at(text, h);
        for (std::string_view s : {"bcc ", "fcc ", "hcp "})
          if (folded(text.substr(h, s.size())) == s) h += s.size();
        const std::string_view word = text.substr(h, word_end(text, h) - h);
        const PhaseName* p = phase_name(word);
        const Value* other = p ? element(p->symbol) : element(word);
        if (other && other != host->element) return std::nullopt;
      }
    }
    const std::string name = text_of(host->element->find("name"));
    return MaterialMention{at, host->end, name + " in " + (host->phase.empty() ? "" : host->phase + "-") + name};
  }
  return std::nullopt;
}

std::optional<MaterialMention> BuiltinMaterials::ion_at(std::string_view text, size_t at) const {
  for (size_t len : {size_t{2}, size_t{1}}) {
    if (at + len > text.size()) continue;
    const std::string symbol(text.substr(at, len));
    if (symbol[0] < 'A' || symbol[0] > 'Z' || (len == 2 && (symbol[1] < 'a' || symbol[1] > 'z'))) continue;
    const auto charge = read_charge(text.substr(at + len));
    if (!charge) continue;
    const std::string key = symbol + std::to_string(charge->first);
    if (!ions_.contains(key)) continue;
    const int q = charge->first;
    const std::string name = symbol + (std::abs(q) == 1 ? "" : std::to_string(std::abs(q))) + (q > 0 ? "+" : "-");
    return MaterialMention{at, at + len + charge->second, name};
  }
  return std::nullopt;
}

// A formula the data holds written in brackets right after `at` ("iron oxide (FeO)").
bool BuiltinMaterials::formula_in_brackets(std::string_view text, size_t at) const {
  if (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] != '(') return false;
  const size_t close = text.find(')', at);
  if (close == std::string_view::npos) return false;
  const std::string_view inner = text.substr(at + 1, close - at - 1);
  if (inner.empty() || !std::all_of(inner.begin(), inner.end(), [](char c) { return ascii_alnum(c); })) return false;
  const auto held = exact_.find(std::string(inner));
  return held != exact_.end() && held->second.size() == 1 && held->second[0].kind == Kind::Ceramic;
}

std::vector<MaterialMention> BuiltinMaterials::mentions(std::string_view text) const {
  std::vector<MaterialMention> found;
  bool blocked = names_a_mixture(text);
  const bool bond_text = speaks_of_a_bond(text);
  std::vector<MaterialMention> plain;  // elements, compounds and polymers by name
  std::vector<MaterialMention> alloys;  // alloys the data names
  size_t previous_word = std::string_view::npos;
  for (size_t at = 0; at < text.size();) {
    // "ΔHf", "γSV": letters glued to a Greek letter write a symbol, not an element.
    const bool after_greek = at >= 2 && (text[at - 2] == '\xCE' || text[at - 2] == '\xCF') &&
                             (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80;
    if (!ascii_alnum(text[at]) || (at > 0 && ascii_alnum(text[at - 1])) || after_greek) {
      ++at;
      continue;
    }
    if (auto m = radiation_at(text, at)) {
      at = m->end;
      found.push_back(std::move(*m));
      continue;
    }
    if (auto m = couple_at(text, at)) {
      at = m->end;
      found.push_back(std::move(*m));
      continue;
    }
    if (auto m = ion_at(text, at)) {
      at = m->end;
      found.push_back(std::move(*m));
      continue;
    }
    const size_t end = word_end(text, at);
    if (const PhaseName* p = phase_name(text.substr(at, end - at))) {
      // "nickel ferrite", a ceramic, names a second metal too, and two metals fill nothing.
      const Value* fe = element(p->symbol);
      MaterialMention m{at, end, std::string(p->phase) + "-" + text_of(fe->find("name"))};
      // "δ-ferrite" is the high-temperature phase, whose lattice is not α-iron's.
      if (auto written = phase_before(text, at)) m = {written->second, end, written->first + "-" + text_of(fe->find("name"))};
      plain.push_back(std::move(m));
      previous_word = at;
      at = end;
      continue;
    }
    // "the atomic radius of Sc": a symbol that also spells another word is the element only
    // where the text asks about it as a material; where it names a structure's cell, it is
    // named aside, as the structure it spells.
    if (const std::string_view word = text.substr(at, end - at); end - at == 2 && ambiguous_symbol(word)) {
      if (const auto it = element_by_symbol_.find(std::string(word)); it != element_by_symbol_.end()) {
        if (written_as_element(text, at, end)) {
          plain.push_back(MaterialMention{at, end, text_of(it->second->find("name")), true, false});
          previous_word = at;
          at = end;
          continue;
        }
        if (spells_a_structure(word)) found.push_back(MaterialMention{at, end, text_of(it->second->find("name")), true, true});
      }
    }
    bool matched = false;
    if (auto it = first_words_.find(folded(text.substr(at, end - at))); it != first_words_.end()) {
      for (const Spelling& s : it->second) {
        const std::string_view written = text.substr(at, s.text.size());
        if (s.exact ? written != s.text : folded(written) != s.text) continue;
        const size_t stop = at + s.text.size();
        if (stop < text.size() && ascii_alnum(text[stop])) continue;
        // "Mg+4294967298", "Cu²⁺" where no such ion is held: a symbol written with a charge
        // names an ion, whose data the element's is not.
        if (s.exact && charge_follows(text.substr(stop))) continue;
        // "nylon 6/6" is not "nylon 6": a grade written on past the name is another name.
        if (stop + 1 < text.size() && (text[stop] == '/' || text[stop] == ',') && ascii_digit(text[stop + 1])) continue;
        // An alloy the data names ("1040 steel", "6061-T6", "brass") is one material, whatever
        // the words of mixtures beside it; a generic name after a word of another grade
        // ("stainless steel", "a 4340 steel") is that other alloy, which the data does not hold.
        if (const auto held = (s.exact ? exact_ : folded_).find(s.text);
            held != (s.exact ? exact_ : folded_).end() && held->second[0].kind == Kind::Alloy) {
          const bool generic = std::none_of(s.text.begin(), s.text.end(), ascii_digit);
          const std::string_view prev = previous_word == std::string_view::npos
                                            ? std::string_view()
                                            : text.substr(previous_word, word_end(text, previous_word) - previous_word);
          // A rejected name is passed over whole: its last word ("steel" of "high-carbon
          // steel") is no generic name either.
          if (!generic || !(names_another_grade(prev) || (previous_word != std::string_view::npos && text[at - 1] == '-')))
            alloys.push_back(MaterialMention{at, stop, std::string(written)});
          previous_word = at;
          at = stop;
          matched = true;
          break;
        }
        // A composition glued to a symbol ("Cu-30Zn", "Al-4Cu") is an alloy.
        if (stop + 1 < text.size() && text[stop] == '-' && ascii_digit(text[stop + 1])) blocked = true;
        if (!s.exact && not_one_material().contains(s.text)) {
          // "iron oxide (FeO)": the formula in brackets says which of the oxides is meant,
          // and names the material itself.
          if (!formula_in_brackets(text, stop)) blocked = true;
        } else {
          const size_t next_at = stop < text.size() && (text[stop] == ' ' || text[stop] == '-') ? stop + 1 : stop;
          const std::string_view next = text.substr(next_at, word_end(text, next_at) - next_at);
          if (names_a_compound(next)) blocked = true;
          if (previous_word != std::string_view::npos) {
            const std::string_view prev = text.substr(previous_word, word_end(text, previous_word) - previous_word);
            if (names_a_kind_of(prev)) blocked = true;
            // An alloy's designation before the name: "6061 aluminium", "1040 iron".
            if (prev.size() >= 4 && std::all_of(prev.begin(), prev.end(), ascii_digit)) blocked = true;
          }
          MaterialMention m{at, stop, std::string(written)};
          // "GaP": a formula whose letters spell a word of the field ("gap") is read as the
          // material's name, which its case says it is.
          if (s.exact && formula_spells_a_word(written))
            if (const std::vector<Entry> entries = lookup(written); !entries.empty()) {
              m.name = entries[0].row->find("names")->items()[0].text();
              m.by_symbol = true;
            }
          if (auto phase = phase_before(text, at)) {
            m.begin = phase->second;
            m.name = phase->first + "-" + m.name;
          }
          plain.push_back(std::move(m));
        }
        previous_word = at;
        at = stop;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // "the bonds in TiO2", "ZnTe": a formula of elements whose electronegativities the data
    // holds names the bond between them, where the text speaks of one.
    if (bond_text)
      if (const size_t stop = formula_end(text, at); !bond_rows(text.substr(at, stop - at)).empty()) {
        plain.push_back(MaterialMention{at, stop, std::string(text.substr(at, stop - at))});
        previous_word = at;
        at = stop;
        continue;
      }
    previous_word = at;
    at = end;
  }
  if (bond_text)
    for (MaterialMention& m : bond_elements(text)) {
      const auto overlaps = [&](const MaterialMention& o) { return o.begin < m.end && m.begin < o.end; };
      if (std::none_of(plain.begin(), plain.end(), overlaps) && std::none_of(found.begin(), found.end(), overlaps))
        plain.push_back(std::move(m));
    }
  // "NaCl with scattering factors f_Na and f_Cl": an element of a compound the text names is
  // one of its ions, not a material of its own; its data would answer for the compound.
  std::vector<std::string> constituents;
  for (const MaterialMention& m : plain)
    for (const Entry& e : lookup(m.name))
      if (e.kind == Kind::Ceramic)
        for (const char* ion : {"cation", "anion"})
          if (const Value* held = e.row->find(ion)) constituents.push_back(held->find("symbol")->text());
  // "the Si–O bond in SiO2", "MgO, the electronegativities of Mg and O": the elements of a
  // bond's compound are its two ends, not two bonds.
  if (bond_text)
    for (const MaterialMention& m : plain)
      for (const Value* row : bond_rows(m.name)) constituents.push_back(row->find("symbol")->text());
  std::erase_if(plain, [&](const MaterialMention& m) {
    if (bond_text)
      if (const Value* row = electronegativity_row(m.name); row && bond_rows(m.name).empty())
        return std::find(constituents.begin(), constituents.end(), row->find("symbol")->text()) != constituents.end();
    const std::vector<Entry> entries = lookup(m.name);
    if (entries.empty() || !std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.kind == Kind::Element; }))
      return false;
    const std::string symbol = entries[0].row->find("symbol")->text();
    return std::find(constituents.begin(), constituents.end(), symbol) != constituents.end();
  });
  // "proeutectoid ferrite in a 1040 steel", "cooled from the austenite region": the phases of
  // iron named beside a steel are the steel's own, no second material.
  const bool steel = std::any_of(alloys.begin(), alloys.end(), [&](const MaterialMention& a) {
    const std::vector<Entry> entries = lookup(a.name);
    return !entries.empty() && text_of(entries[0].row->find("family")).find("steel") != std::string::npos;
  });
  if (steel)
    std::erase_if(plain, [&](const MaterialMention& m) { return phase_name(text.substr(m.begin, m.end - m.begin)) != nullptr; });
  // "a steel bolt in an aluminium plate": an alloy beside another material is one of two,
  // and which one a value is asked of the text leaves to its words; neither is given.
  if (!alloys.empty() && !plain.empty()) {
    plain.clear();
    alloys.clear();
  }
  found.insert(found.end(), alloys.begin(), alloys.end());
  // "a composite of E-glass fibres in an epoxy", "60 wt% aramid fibres": a fibre the table
  // holds names a composite's reinforcement, and the words of a mixture are then that
  // composite's, whose fibre and matrix (a polymer) each keep their own data.
  const auto of_kind = [&](const MaterialMention& m, Kind kind) {
    const std::vector<Entry> entries = lookup(m.name);
    return !entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.kind == kind; });
  };
  if (blocked && std::any_of(plain.begin(), plain.end(), [&](const MaterialMention& m) { return of_kind(m, Kind::Fibre); }))
    for (const MaterialMention& m : plain)
      if (of_kind(m, Kind::Fibre) || of_kind(m, Kind::Polymer)) found.push_back(m);
  if (!blocked) found.insert(found.end(), plain.begin(), plain.end());
  std::sort(found.begin(), found.end(), [](const MaterialMention& a, const MaterialMention& b) { return a.begin < b.begin; });
  return found;
}

// ---- the inputs each capability takes from a material ----

// An input of a rule: the capability's symbol, and after a colon the data's field that
// fills it where the two differ ("rho:density", "rho:rho_e", "sy:sy").
std::string_view symbol_of(std::string_view input) { return input.substr(0, input.find(':')); }
std::string_view field_of(std::string_view input) {
  const size_t colon = input.find(':');
  return colon == std::string_view::npos ? input : input.substr(colon + 1);
}

enum Structures : unsigned { kSC = 1, kBCC = 2, kFCC = 4, kHCP = 8, kDiamond = 16, kCubic = kSC | kBCC | kFCC | kDiamond };

struct Takes {
  Kind kind;
  std::vector<std::string_view> inputs;  // "E", or "rho:density": the symbol, then the data's field
  std::vector<std::string_view> when_asked = {};  // symbols filled only for a result computed from them
};

struct Rule {
  std::string_view key;
  std::vector<Takes> takes;
  unsigned structures = 0;  // the structures whose data the capability's inputs fit
  bool ideal_hcp = false;   // an HCP metal must have the ideal c/a
  bool exclusive = false;   // a material of another kind means another capability
  bool over_a_change = false;  // the values serve over a stated change of temperature (kChangeLow..kChangeHigh)
  bool any_temperature = false;  // the values are a composition, the same at every temperature
};

// The structures whose ions a lattice-parameter density formula counts per cell; none for
// any other capability.
const std::vector<std::string_view>* lattice_formula_structures(std::string_view capability) {
  static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> table = {
      {"fluorite_lattice_density_relation", {"fluorite"}},
      {"ax_four_lattice_density_relation", {"rocksalt", "zincblende"}},
      {"cscl_lattice_density_relation", {"CsCl"}},
  };
  for (const auto& [key, structures] : table)
    if (key == capability) return &structures;
  return nullptr;
}

const std::vector<Rule>& rules() {
  using enum Kind;
  static const std::vector<Rule> table = {
      {"theoretical_density", {{Element, {"structure", "A", "R"}}}, kCubic | kHCP, true, true},
      {"atomic_packing_factor", {{Element, {"structure"}}}, kCubic | kHCP, true},
      {"cubic_lattice_parameter", {{Element, {"structure", "R"}}}, kCubic, false, true},
      {"lattice_parameter_from_density", {{Element, {"structure", "A", "rho:density"}}}, kCubic | kHCP, true, true},
      {"hcp_cell_density", {{Element, {"a", "c", "A"}}}, kHCP, false, true},
      {"linear_density", {{Element, {"structure", "a"}}}, kSC | kBCC | kFCC},
      {"planar_density", {{Element, {"structure", "a"}}}, kSC | kBCC | kFCC},
      {"burgers_vector", {{Element, {"structure", "a"}}}, kSC | kBCC | kFCC},
      {"interstitial_site_size", {{Element, {"structure", "R"}}}, kBCC | kFCC},
      {"allowed_reflections_cubic", {{Element, {"structure"}}}, kCubic},
      {"structure_factor_cubic", {{Element, {"structure"}}}, kCubic},
      {"d_spacing_cubic", {{Element, {"a"}}}, kCubic},
      {"d_spacing_hexagonal", {{Element, {"a", "c"}}}, kHCP},
      {"cubic_reflection_angle", {{Element, {"a"}}, {Radiation, {"lam"}}}, kCubic},
      {"bragg_angle", {{Radiation, {"lam"}}}},
      {"bragg_spacing", {{Radiation, {"lam"}}}},
      {"ceramic_density", {{Ceramic, {"prototype", "rc", "ra", "Ac", "Aa"}}}, 0, false, true},
      // A cubic ionic crystal's density from its lattice parameter: the cation's and the
      // anion's atomic weights of the named ceramic, only where its structure is the one
      // the formula counts the ions of (lattice_formula_structures).
      {"fluorite_lattice_density_relation", {{Ceramic, {"A_C:cation_weight", "A_A:anion_weight"}}}},
      {"ax_four_lattice_density_relation", {{Ceramic, {"A_1:cation_weight", "A_2:anion_weight"}}}},
      {"cscl_lattice_density_relation", {{Ceramic, {"A_1:cation_weight", "A_2:anion_weight"}}}},
      {"radius_ratio_coordination", {{Ceramic, {"rc", "ra"}}, {Ion, {"rc", "ra"}}}},
      {"degree_of_polymerization", {{Polymer, {"formula"}}}, 0, false, true},
      // A fibre composite named by its fibre and its matrix: the fibre's modulus, strength
      // and density from the course's table of fibres, the matrix's from its polymer row.
      // Two materials of one kind (two polymers, two metals) say nothing of which is which,
      // and fill nothing.
      {"composite_rule_of_mixtures", {{Fibre, {"Ef:E"}}, {Polymer, {"Em:E"}}}},
      {"longitudinal_modulus_relation", {{Fibre, {"Ef:E"}}, {Polymer, {"Em:E"}}}},
      {"transverse_modulus_relation", {{Fibre, {"Ef:E"}}, {Polymer, {"Em:E"}}}},
      {"fibre_matrix_load_ratio_relation", {{Fibre, {"Ef:E"}}, {Polymer, {"Em:E"}}}},
      {"composite_density_relation", {{Fibre, {"rho_f:density"}}, {Polymer, {"rho_m:density"}}}},
      {"fibre_volume_fraction_relation", {{Fibre, {"rho_f:density"}}, {Polymer, {"rho_m:density"}}}},
      {"critical_fiber_length", {{Fibre, {"sigma_f:ts"}}}},
      {"critical_fiber_length_relation", {{Fibre, {"sigma_f:ts"}}}},
      {"longitudinal_strength_relation", {{Fibre, {"sigma_f:ts"}}}},
      // The repeat unit's molar mass, summed from its formula as the procedure above sums it.
      {"degree_of_polymerization_relation", {{Polymer, {"m:repeat_unit_mass"}}}, 0, false, true},
      {"intrinsic_carrier_concentration", {{Semiconductor, {"Eg", "me", "mh"}}}},
      {"arrhenius_diffusivity", {{Couple, {"D0", "Q"}}}},
      {"fermi_energy_free_electron", {{Element, {"rho:density", "A"}}}},
      {"isotropic_elastic_constants", {{Element, {"E", "nu"}}, {Alloy, {"E", "nu"}}, {Ceramic, {"E", "nu"}}, {Polymer, {"E", "nu"}}}},
      {"linear_thermal_expansion", {{Element, {"alpha"}}, {Alloy, {"alpha"}}, {Ceramic, {"alpha"}}, {Polymer, {"alpha"}}}, 0, false, false, true},
      {"volumetric_thermal_expansion", {{Element, {"alpha"}}, {Alloy, {"alpha"}}, {Ceramic, {"alpha"}}, {Polymer, {"alpha"}}}, 0, false, false, true},
      {"thermal_stress", {{Element, {"E", "alpha"}}, {Alloy, {"E", "alpha"}}, {Ceramic, {"E", "alpha"}}, {Polymer, {"E", "alpha"}}}, 0, false, false, true},
      // An alloy's ν only for a result computed from it (the lateral strain, the change of
      // diameter): a rod question asked backwards ("the smallest diameter of a steel rod
      // (E = 200 GPa) that stretches no more than 3 mm") is read with the elongation as the
      // diameter, and a ν filled for any result would complete that reading.
      {"elastic_deformation_of_a_rod", {{Element, {"E", "nu"}}, {Alloy, {"E", "nu"}, {"nu"}}, {Ceramic, {"E"}}, {Polymer, {"E"}}}},
      {"homogeneous_nucleation", {{Element, {"Tm"}}}},
      // A plain-carbon steel named by its designation ("a 1040 steel") has the carbon the
      // designation says, whose microconstituents the iron-carbon diagram gives: only for a
      // result the question asks ("the diffusivity of carbon in a 1020 steel" asks none).
      {"iron_carbon_microconstituents", {{Alloy, {"C0:carbon"}, {"C0"}}}, 0, false, false, false, true},
      {"vacancy_concentration", {{Element, {"A", "rho:density"}}}},
      {"wiedemann_franz", {{Element, {"rho:rho_e"}}, {Alloy, {"rho:rho_e"}}}},
      {"modulus_of_resilience", {{Element, {"sy", "E"}}, {Alloy, {"sy", "E"}}}},
      {"griffith_critical_stress", {{Ceramic, {"E"}}}},
      // The plane-strain fracture toughness the course tabulates for a named alloy and temper.
      {"fracture_critical_stress", {{Alloy, {"K_IC:kic"}}}},
      {"critical_crack_length", {{Alloy, {"K_IC:kic"}}}},
      // The course formulas a named material's data completes: each row names the
      // formula's own symbols, filled from the room-temperature values of the data.
      {"hookes_law_relation", {{Element, {"E"}}, {Alloy, {"E"}}, {Ceramic, {"E"}}, {Polymer, {"E"}}}},
      {"elastic_elongation_from_stress_relation", {{Element, {"E"}}, {Alloy, {"E"}}, {Ceramic, {"E"}}, {Polymer, {"E"}}}},
      {"rod_elongation", {{Element, {"E"}}, {Alloy, {"E"}}, {Ceramic, {"E"}}, {Polymer, {"E"}}}},
      {"diameter_change_round_relation", {{Element, {"E", "nu"}}, {Alloy, {"E", "nu"}}, {Ceramic, {"E", "nu"}}, {Polymer, {"E", "nu"}}}},
      {"shear_hookes_law_relation", {{Element, {"G"}}, {Alloy, {"G"}}}},
      {"lateral_strain_relation", {{Element, {"nu"}}, {Alloy, {"nu"}}, {Ceramic, {"nu"}}, {Polymer, {"nu"}}}},
      {"thermal_stress_relation", {{Element, {"E", "alpha"}}, {Alloy, {"E", "alpha"}}, {Ceramic, {"E", "alpha"}}, {Polymer, {"E", "alpha"}}}, 0, false, false, true},
      {"linear_expansion_relation", {{Element, {"alpha"}}, {Alloy, {"alpha"}}, {Ceramic, {"alpha"}}, {Polymer, {"alpha"}}}, 0, false, false, true},
      {"linear_expansion_temperatures_relation", {{Element, {"alpha"}}, {Alloy, {"alpha"}}, {Ceramic, {"alpha"}}, {Polymer, {"alpha"}}}, 0, false, false, true},
      {"volume_expansion_relation", {{Element, {"alpha"}}, {Alloy, {"alpha"}}, {Ceramic, {"alpha"}}, {Polymer, {"alpha"}}}, 0, false, false, true},
      {"heat_required_relation", {{Element, {"cp"}}, {Alloy, {"cp"}}, {Ceramic, {"cp"}}, {Polymer, {"cp"}}}, 0, false, false, true},
      {"fourier_law_relation", {{Element, {"k"}}, {Alloy, {"k"}}, {Ceramic, {"k"}}, {Polymer, {"k"}}}, 0, false, false, true},
      // Thermal shock is a ceramic's and a glass's failure: its conductivity, modulus and
      // expansion from the tables, the fracture strength always stated.
      {"thermal_shock_resistance_relation", {{Ceramic, {"k", "E", "alpha"}}}, 0, false, false, true},
      {"molar_heat_capacity_relation", {{Element, {"cp", "A"}}}},
      {"conductivity_resistivity_relation", {{Element, {"rho:rho_e"}}, {Alloy, {"rho:rho_e"}}}},
      {"resistance_relation", {{Element, {"rho:rho_e"}}, {Alloy, {"rho:rho_e"}}}},
      {"wire_resistance_round_relation", {{Element, {"rho:rho_e"}}, {Alloy, {"rho:rho_e"}}}},
      {"modulus_of_resilience_relation", {{Element, {"sy", "E"}}, {Alloy, {"sy", "E"}}}},
      {"griffith_relation", {{Ceramic, {"E"}}}},
      {"fracture_toughness_relation", {{Alloy, {"K:kic"}}}},
      // A ceramic's tabulated modulus is that of the dense material.
      {"porosity_modulus_relation", {{Ceramic, {"E0:E"}}}},
      {"critical_nucleus_relation", {{Element, {"Tm"}}}},
      {"nucleation_barrier_relation", {{Element, {"Tm"}}}},
      {"absorption_edge_relation", {{Semiconductor, {"Eg"}}}},
      // A transparent ceramic's, glass's or polymer's index of refraction for visible light.
      {"refractive_index_relation", {{Ceramic, {"n"}}, {Polymer, {"n"}}}},
      {"reflectivity_relation", {{Ceramic, {"n"}}, {Polymer, {"n"}}}},
      {"intrinsic_conductivity_relation", {{Semiconductor, {"mu_e", "mu_h"}}}},
      {"semiconductor_conductivity_relation", {{Semiconductor, {"mu_e", "mu_h"}}}},
      // Each carrier's own mobility: a question about holes never takes the electrons'.
      {"donor_doped_conductivity_relation", {{Semiconductor, {"mu_e"}}}},
      {"acceptor_doped_conductivity_relation", {{Semiconductor, {"mu_h"}}}},
      {"drift_velocity_relation", {{Semiconductor, {"mu_e"}}}},
      {"hole_drift_velocity_relation", {{Semiconductor, {"mu_h"}}}},
      // The net moment per atom is not filled from the data: stated, it says the question is of
      // the saturated metal, while "the flux density within an iron bar" is of no saturation.
      {"saturation_magnetization_density_relation", {{Element, {"rho:density", "A"}}}},
      {"saturation_induction_relation", {{Element, {"rho:density", "A"}}}},
      {"atomic_density_relation", {{Element, {"rho:density", "A"}}}},
      // A named alloy's density as well: "a 1020 steel panel" corrodes at its 7.85 g/cm³.
      {"corrosion_penetration_rate_relation", {{Element, {"rho:density"}}, {Alloy, {"rho:density"}}}},
      {"material_cost_from_volume_relation", {{Element, {"rho:density"}}, {Alloy, {"rho:density"}}}},
      // A metal dissolved or plated by a current: its atomic weight, and the electrons of the
      // half-reaction of its standard emf series row (Zn → Zn²⁺: 2). An ion written with its
      // charge ("Fe³⁺") says the electrons itself, whatever the series' own row.
      {"faraday_mass_relation", {{Element, {"M:A", "n:electrode_n"}}, {Ion, {"M:A", "n:ion_electrons"}}}},
      {"faraday_current_density_relation", {{Element, {"M:A", "n:electrode_n"}}, {Ion, {"M:A", "n:ion_electrons"}}}},
      {"corrosion_current_density_relation",
       {{Element, {"M:A", "n:electrode_n", "rho:density"}}, {Ion, {"M:A", "n:ion_electrons"}}}},
      // Two ions written with their charges ("a K+ and an O2- ion") give the valences.
      {"coulomb_force_relation", {{Ion, {"Z1:cation_charge", "Z2:anion_charge"}}}},
      {"attractive_energy_relation", {{Ion, {"Z1:cation_charge", "Z2:anion_charge"}}}},
      {"coulomb_force_contact_relation", {{Ion, {"Z1:cation_charge", "Z2:anion_charge", "rc", "ra"}}}},
      {"attractive_energy_contact_relation", {{Ion, {"Z1:cation_charge", "Z2:anion_charge", "rc", "ra"}}}},
      // One metal in a solution of its own ions: its half-reaction's standard potential and
      // electrons.
      {"electrode_potential_relation", {{Element, {"E0:E0", "n:electrode_n"}}, {Ion, {"E0:E0", "n:ion_electrons"}}}},
      // Two electrodes of one metal in solutions of its ions: the half-reaction's electrons.
      {"concentration_cell_relation", {{Element, {"n:electrode_n"}}, {Ion, {"n:ion_electrons"}}}},
      {"concentration_cell_temperature_relation", {{Element, {"n:electrode_n"}}, {Ion, {"n:ion_electrons"}}}},
      // A metal alone fills neither electrode: only a pair says which one is reduced
      // (pair_inputs).
      // An ion written with its series' charge ("Cu2+") stands for its metal's electrode.
      {"cell_potential_relation", {{Element, {}}, {Ion, {kElectrodeOfIon}}}},
      {"nernst_relation", {{Element, {}}, {Ion, {kElectrodeOfIon}}}},
      {"nernst_charges_relation", {{Element, {}}, {Ion, {kElectrodeOfIon}}}},
      {"nernst_temperature_relation", {{Element, {}}, {Ion, {kElectrodeOfIon}}}},
  };
  return table;
}

const Rule* rule_for(std::string_view capability) {
  for (const Rule& r : rules())
    if (r.key == capability) return &r;
  return nullptr;
}

unsigned structure_bit(std::string_view s) {
  if (s == "SC") return kSC;
  if (s == "BCC") return kBCC;
  if (s == "FCC") return kFCC;
  if (s == "HCP") return kHCP;
  if (s == "diamond") return kDiamond;
  return 0;
}

bool at_room(std::span<const double> temperatures) {
  return std::all_of(temperatures.begin(), temperatures.end(), [](double t) { return t >= kRoomLow && t <= kRoomHigh; });
}

// Whether the room-temperature values hold at the stated temperatures: at room temperature,
// or for a rule whose values serve over a change, within its band and below `melting` (K;
// 0 when the data holds none).
bool values_hold(const Rule& rule, std::span<const double> temperatures, double melting = 0.0) {
  if (rule.any_temperature) return true;
  if (!rule.over_a_change) return at_room(temperatures);
  return std::all_of(temperatures.begin(), temperatures.end(), [&](double t) {
    return t >= kChangeLow && t <= kChangeHigh && (melting <= 0.0 || t < melting);
  });
}

std::string unit_text(std::string_view unit) {
  if (unit == "angstrom") return "Å";
  // A composition is the plain number of weight percent a capability takes ("0.4").
  if (unit == "1" || unit.empty() || unit == "wt%") return "";
  return std::string(unit);
}

std::string with_unit(const std::string& number, std::string_view unit) {
  const std::string u = unit_text(unit);
  return u.empty() ? number : number + " " + u;
}

// A value the data records as {value, unit, source}; none when absent or disputed.
std::optional<MaterialValue> recorded(std::string_view input, const Value* entry, std::string_view fallback_source = {}) {
  if (!entry || entry->find("disputed")) return std::nullopt;
  const Value* v = entry->find("value");
  if (!v || !v->is_number()) return std::nullopt;
  std::string source = text_of(entry->find("source"));
  if (source.empty()) source = fallback_source;
  return MaterialValue{std::string(input), with_unit(v->text(), text_of(entry->find("unit"))), source};
}

// The phase of an element at the stated temperatures (room temperature when none is
// stated), or the phase a name writes when every stated temperature lies in its range.
const Value* element_phase(const Value& element, std::string_view phase, std::span<const double> temperatures) {
  const double tm = element.find("Tm") ? element.find("Tm")->find("value")->as_double() : INFINITY;
  std::vector<double> ts(temperatures.begin(), temperatures.end());
  if (ts.empty() && phase.empty()) ts.push_back(kRoom);
  const Value* chosen = nullptr;
  for (const Value& p : element.find("phases")->items()) {
    if (!phase.empty() && text_of(p.find("phase")) != phase) continue;
    const Value* lo = p.find("T_min");
    const Value* hi = p.find("T_max");
    const bool holds = std::all_of(ts.begin(), ts.end(), [&](double t) {
      return lo && hi ? t >= lo->as_double() && t < hi->as_double() : t < tm;
    });
    if (!holds) continue;
    if (chosen) return nullptr;  // two phases hold: the text has to say which
    chosen = &p;
  }
  return chosen;
}

// A temperature in kelvin as a reader of degrees Celsius writes it: "912".
std::string celsius_text(double kelvin) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", std::round((kelvin - 273.15) * 10.0) / 10.0);
  return buffer;
}

// The temperature where an element's solid first changes its crystal structure on heating
// (iron's α to γ at 912 °C), for a range of temperatures a property is taken as constant
// over: none where the data holds one phase.
std::optional<MaterialValue> first_phase_change(const Value& element) {
  const Value* phases = element.find("phases");
  if (!phases || phases->size() < 2) return std::nullopt;
  const Value& first = phases->items()[0];
  const Value& next = phases->items()[1];
  const Value* hi = first.find("T_max");
  if (!hi || !hi->is_number()) return std::nullopt;
  const std::string change = text_of(first.find("phase")) + " (" + text_of(first.find("structure")) + ") to " +
                             text_of(next.find("phase")) + " (" + text_of(next.find("structure")) + ") at " +
                             celsius_text(hi->as_double()) + " \u00b0C";
  return MaterialValue{"phase_change", hi->text() + " K", change + ", " + text_of(first.find("range_source"))};
}

// Why the data of a phase the text names is not given: the range the phase holds in.
std::string phase_out_of_range(const Value& element, std::string_view phase) {
  const std::string name = std::string(phase) + "-" + text_of(element.find("name"));
  for (const Value& p : element.find("phases")->items()) {
    if (text_of(p.find("phase")) != phase) continue;
    const Value* lo = p.find("T_min");
    const Value* hi = p.find("T_max");
    if (!lo || !hi) break;
    const std::string range = lo->as_double() <= 0.0 ? "below " + celsius_text(hi->as_double()) + " °C"
                                                     : "from " + celsius_text(lo->as_double()) + " to " +
                                                           celsius_text(hi->as_double()) + " °C";
    return "the built-in data for " + name + " holds " + range + ", not at the temperature stated";
  }
  return "the built-in data holds no " + name;
}

// A value of a disagreement between sources as a reader compares them: "130", "139.1".
std::string four_figures(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", x);
  return buffer;
}

// A sum of atomic weights to ten significant figures, without the last bits of its
// additions ("226.31528", not "226.31527999999997").
std::string significant(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", x);
  return buffer;
}

// The molar mass of a repeat unit written as a formula ("C2H3Cl"), from the atomic
// weights; none where an element is not in the table.
std::optional<double> formula_mass(std::string_view formula) {
  double total = 0.0;
  size_t i = 0;
  while (i < formula.size()) {
    if (formula[i] < 'A' || formula[i] > 'Z') return std::nullopt;
    size_t j = i + 1;
    while (j < formula.size() && formula[j] >= 'a' && formula[j] <= 'z') ++j;
    const std::string_view symbol = formula.substr(i, j - i);
    int count = 0;
    while (j < formula.size() && ascii_digit(formula[j])) count = count * 10 + (formula[j++] - '0');
    const MassEntry* entry = atomic_mass_entry(symbol);
    if (!entry) return std::nullopt;
    total += (count == 0 ? 1 : count) * entry->second.float_value();
    i = j;
  }
  return total > 0.0 ? std::optional(total) : std::nullopt;
}

std::string atomic_weight_source() {
  return "atomic weight, pymatgen 2022.11.7 element data";
}

std::optional<MaterialValue> atomic_weight(std::string_view input, std::string_view symbol) {
  const MassEntry* entry = atomic_mass_entry(symbol);
  if (!entry) return std::nullopt;
  return MaterialValue{std::string(input), repr(entry->second.float_value()) + " g/mol", atomic_weight_source()};
}

// A Shannon radius of one ion at one coordination; none where the data holds no radius
// there, or two (high and low spin).
std::optional<MaterialValue> ion_radius(std::string_view input, const Value& ion, int cn) {
  const Value* found = nullptr;
  for (const Value& r : ion.find("radii")->items()) {
    if (r.find("CN")->as_i64() != cn) continue;
    if (found) return std::nullopt;
    found = &r;
  }
  if (!found) return std::nullopt;
  const std::string charge = text_of(ion.find("charge"));
  return MaterialValue{std::string(input), found->find("r")->text() + " Å",
                       text_of(ion.find("source")) + ", " + text_of(ion.find("symbol")) + " (" + charge + "), coordination " +
                           std::to_string(cn)};
}

}  // namespace

bool BuiltinMaterials::takes_material(std::string_view capability) const { return rule_for(capability) != nullptr; }

std::optional<MaterialValue> BuiltinMaterials::property(std::string_view name, std::string_view field) const {
  if (const Value* e = element(name); e && field == "phase_change") return first_phase_change(*e);
  if (const Value* e = element(name)) return recorded(field, e->find(field));
  // A diffusion couple ("copper in copper", "carbon in γ-iron") diffuses in its solid host:
  // the host's melting point is where the couple's solid ends.
  if (const size_t in = name.find(" in "); in != std::string_view::npos && field == "Tm")
    if (const Value* host = element(split_phase(name.substr(in + 4)).second)) return recorded(field, host->find(field));
  // An alloy, a ceramic or a polymer keeps its room-temperature properties in its row, and a
  // named condition of an alloy its strengths.
  const std::vector<Entry> found = lookup(name);
  if (found.size() != 1 || (found[0].kind != Kind::Alloy && found[0].kind != Kind::Ceramic && found[0].kind != Kind::Polymer))
    return std::nullopt;
  const Value* held = found[0].row->find(field);
  if (!held && found[0].condition) held = found[0].condition->find(field);
  return recorded(field, held);
}

MaterialInputs BuiltinMaterials::inputs(std::string_view capability, std::string_view name,
                                        std::span<const double> temperatures,
                                        zy::eng::StatedCoordination coordination) const {
  if (capability == kIonicCharacter) return bond_inputs(name);
  MaterialInputs out = held_inputs(capability, name, temperatures, coordination);
  if (out.fit != MaterialInputs::Fit::Fits) return out;
  for (const Takes& t : rule_for(capability)->takes)
    if (kind_word(t.kind) == out.kind)
      for (MaterialValue& v : out.values)
        v.when_asked = v.when_asked || std::find(t.when_asked.begin(), t.when_asked.end(), v.input) != t.when_asked.end();
  // What a material of this kind gives the capability and this one does not, here. A value
  // the data holds but marks disputed is among them, never filled: a reading left short by it
  // says which value and why, so that the question states it. The row is looked up only for
  // an input lacking.
  const Value* row = nullptr;
  bool looked_up = false;
  for (const Takes& t : rule_for(capability)->takes) {
    if (kind_word(t.kind) != out.kind) continue;
    for (std::string_view spec : t.inputs) {
      const std::string_view input = symbol_of(spec);
      if (std::any_of(out.values.begin(), out.values.end(), [&](const MaterialValue& v) { return v.input == input; }))
        continue;
      if (std::find(out.lacking.begin(), out.lacking.end(), input) == out.lacking.end()) out.lacking.emplace_back(input);
      if (!looked_up) {
        looked_up = true;
        const std::string_view bare = split_phase(name).second;
        row = element(bare);
        if (!row)
          if (const std::vector<Entry> found = lookup(bare); found.size() == 1 && found[0].kind == Kind::Alloy) row = found[0].row;
      }
      const Value* held = row ? row->find(field_of(spec)) : nullptr;
      if (!held || !held->find("disputed") || !held->find("second") || !held->find("value")) continue;
      const std::string unit = text_of(held->find("unit"));
      std::string why = "the built-in " + std::string(input) + " of " + out.material +
                        " is disputed between its sources (" + with_unit(four_figures(held->find("value")->as_double()), unit) +
                        ", " + text_of(held->find("source")) + "; " +
                        with_unit(four_figures(held->find("second")->as_double()), unit) + ", " +
                        text_of(held->find("second_source")) + "), so it is not filled in: state the value to use";
      out.disputed.push_back({std::string(input), std::move(why)});
    }
  }
  return out;
}

MaterialInputs BuiltinMaterials::held_inputs(std::string_view capability, std::string_view name,
                                             std::span<const double> temperatures,
                                             zy::eng::StatedCoordination coordination) const {
  MaterialInputs out;
  const Rule* rule = rule_for(capability);
  if (!rule) return out;
  const auto wanted = [&](Kind k) -> const Takes* {
    for (const Takes& t : rule->takes)
      if (t.kind == k) return &t;
    return nullptr;
  };
  const auto add = [&](std::optional<MaterialValue> v) {
    if (v) out.values.push_back(std::move(*v));
  };
  const auto fits = [&](Kind k, std::string shown) {
    out.fit = MaterialInputs::Fit::Fits;
    out.kind = kind_word(k);
    out.material = std::move(shown);
  };

  // An X-ray line: "Cu Kα", "copper K-alpha", "Mo Kβ".
  if (const auto mention = radiation_at(name, 0); mention && mention->end == name.size()) {
    const Takes* t = wanted(Kind::Radiation);
    if (!t) return out;
    const Value* row = radiation_.at(mention->name.substr(0, mention->name.find(' ')));
    const std::string line_shown = mention->name.substr(mention->name.find(' ') + 1);
    const std::string line = line_shown == "Kα" ? "Ka" : line_shown == "Kα1" ? "Ka1" : line_shown == "Kα2" ? "Ka2" : "Kb";
    fits(Kind::Radiation, mention->name);
    const Value* entry = row->find(line);
    if (entry) add(MaterialValue{"lam", with_unit(entry->find("value")->text(), text_of(row->find("unit"))), text_of(entry->find("source"))});
    return out;
  }

  // A diffusion couple: the host's phase as written, or the one holding every stated temperature.
  if (const auto mention = couple_at(name, 0); mention && mention->end == name.size()) {
    const Takes* t = wanted(Kind::Couple);
    if (!t) return out;
    const std::string& canonical = mention->name;
    const size_t in = canonical.find(" in ");
    const std::string solute_name = canonical.substr(0, in);
    const auto [phase, host_name] = split_phase(std::string_view(canonical).substr(in + 4));
    const Value* host = element(host_name);
    const std::string solute = solute_name == "carbon" ? "C" : element(solute_name)->find("symbol")->text();
    const std::string host_symbol = host->find("symbol")->text();
    const std::vector<const Value*> held = couples_of(solute, host_symbol);
    if (phase.empty() && temperatures.empty() && held.size() > 1) return out;  // α or γ: a temperature decides
    const Value* p = element_phase(*host, phase, temperatures);
    if (!p && !(phase.empty() && temperatures.empty())) {  // no phase holds: nothing is filled
      if (!phase.empty()) out.withheld = phase_out_of_range(*host, phase);
      return out;
    }
    const std::string held_phase = p ? text_of(p->find("phase")) : "";
    const Value* couple = nullptr;
    for (const Value* c : held) {
      const std::string cp = text_of(c->find("host_phase"));
      if (!cp.empty() && cp != held_phase) continue;
      couple = c;
    }
    if (!couple) return out;
    const std::string cp = text_of(couple->find("host_phase"));
    fits(Kind::Couple, solute_name + " in " + (cp.empty() ? "" : cp + "-") + text_of(host->find("name")));
    for (std::string_view input : t->inputs) add(recorded(input, couple->find(input), text_of(couple->find("source"))));
    return out;
  }

  // An ion: "Mg2+", "O²⁻"; a cation gives the cation's radius, an anion the anion's.
  if (const auto mention = ion_at(name, 0); mention && mention->end == name.size()) {
    const Takes* t = wanted(Kind::Ion);
    if (!t) {
      // "the coordination number of silicon in silica (Si4+ ...)": the element named beside
      // its ion is in an ionic crystal, and its own crystal's data does not answer for it.
      if (wanted(Kind::Element) && rule->structures != 0)
        out.fit = MaterialInputs::Fit::OtherKind, out.kind = kind_word(Kind::Ion), out.material = mention->name;
      return out;
    }
    // The ion of a metal's own half-reaction names that metal's electrode where two electrodes
    // play the parts of a cell ("[Zn2+] = 0.5 M" beside "[Cu2+] = 0.05 M"): it fits as the
    // metal, so that "zinc" and "Zn2+" of one question are one electrode, not two materials.
    if (std::find(t->inputs.begin(), t->inputs.end(), kElectrodeOfIon) != t->inputs.end()) {
      if (const Value* electrode = electrode_named(name)) fits(Kind::Element, text_of(electrode->find("name")));
      return out;
    }
    const size_t len = name.size() > 1 && name[1] >= 'a' && name[1] <= 'z' ? 2 : 1;
    const int charge = read_charge(name.substr(len))->first;
    const Value& ion = *ions_.at(std::string(name.substr(0, len)) + std::to_string(charge));
    fits(Kind::Ion, mention->name);
    for (std::string_view spec : t->inputs) {
      const std::string_view field = field_of(spec);
      if (field == (charge > 0 ? "rc" : "ra")) {
        const int stated = charge > 0 ? coordination.cation : coordination.anion;
        if (stated >= 0) add(ion_radius(field, ion, stated == 0 ? 6 : stated));
      } else if (field == "A" && charge > 0) {
        // The metal an ion is of weighs the same per mole.
        if (const auto el = element_by_symbol_.find(std::string(name.substr(0, len))); el != element_by_symbol_.end())
          add(recorded(symbol_of(spec), el->second->find("A")));
      } else if (field == "ion_electrons" && charge > 0) {
        add(MaterialValue{std::string(symbol_of(spec)), std::to_string(charge), "the charge of " + mention->name + " as written"});
      } else if (field == "E0" && charge > 0 && at_room(temperatures)) {
        // The standard potential of the series' half-reaction for this very ion: Fe³⁺ is not
        // the Fe²⁺ + 2e⁻ → Fe row, and takes no potential from it.
        if (const Value* electrode = electrode_named(name)) add(recorded(symbol_of(spec), electrode->find("E0")));
        else
          out.disputed.push_back({std::string(symbol_of(spec)),
                                  "the emf series holds no half-reaction of " + mention->name + " as written"});
      } else if (field == (charge > 0 ? "cation_charge" : "anion_charge")) {
        // A valence is the size of the charge the ion is written with.
        add(MaterialValue{std::string(symbol_of(spec)), std::to_string(std::abs(charge)),
                          "the charge of " + mention->name + " as written"});
      }
    }
    return out;
  }

  const auto [phase, bare] = split_phase(name);
  const std::vector<Entry> entries = lookup(bare);
  if (entries.empty()) return out;
  const Entry* entry = nullptr;
  for (const Entry& e : entries)
    if (wanted(e.kind) && (phase.empty() || e.kind == Kind::Element)) entry = &e;
  if (!entry) {
    // An alloy is a metal too: a crystal's capability asked of one ("the lattice parameter of
    // brass") is the right one, short of the alloy's cell, which the data does not hold.
    if (rule->exclusive && entries[0].kind != Kind::Alloy) out.fit = MaterialInputs::Fit::OtherKind, out.kind = kind_word(entries[0].kind), out.material = std::string(name);
    return out;
  }
  const Takes& takes = *wanted(entry->kind);
  const Value& row = *entry->row;

  switch (entry->kind) {
    case Kind::Element: {
      const std::string element_name = text_of(row.find("name"));
      const Value* p = element_phase(row, phase, temperatures);
      const Value* condition = entry->condition;  // "annealed copper": its strengths too
      fits(Kind::Element, (phase.empty() ? element_name : phase + "-" + element_name) +
                              (condition ? " (" + text_of(condition->find("condition")) + ")" : ""));
      if (!p && !phase.empty() && !temperatures.empty()) out.withheld = phase_out_of_range(row, phase);
      if (!p) {
        // Without a phase only what does not depend on it is known.
        for (std::string_view spec : takes.inputs)
          if (field_of(spec) == "A" || field_of(spec) == "Tm") add(recorded(symbol_of(spec), row.find(field_of(spec))));
        return out;
      }
      const std::string structure = text_of(p->find("structure"));
      bool structure_fits = (rule->structures & structure_bit(structure)) != 0;
      if (structure == "HCP" && rule->ideal_hcp) {
        const Value* a = p->find("a");
        const Value* c = p->find("c");
        structure_fits = a && c &&
                         std::abs(c->find("value")->as_double() / a->find("value")->as_double() / std::sqrt(8.0 / 3.0) - 1.0) <=
                             (coordination.hard_spheres ? kHardSphereHcpShare : kIdealHcpShare);
      }
      const Value* melting = row.find("Tm");
      const bool room = values_hold(*rule, temperatures, melting ? melting->find("value")->as_double() : 0.0);
      // A semiconductor's resistivity is its doping's, many decades apart: the one value an
      // element's row holds for silicon or germanium is no sample's a question names.
      const bool semiconductor = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.kind == Kind::Semiconductor; });
      for (std::string_view spec : takes.inputs) {
        const std::string_view input = symbol_of(spec);
        const std::string_view field = field_of(spec);
        if (field == "rho_e" && semiconductor) continue;
        if (field == "A") {
          add(recorded(input, row.find("A")));
        } else if (field == "structure") {
          if (structure_fits) add(MaterialValue{"structure", structure, text_of(p->find("source")).empty() ? text_of(p->find("range_source")) : text_of(p->find("source"))});
        } else if (field == "a" || field == "c" || field == "R") {
          if (!structure_fits || !room) continue;
          auto v = recorded(input, p->find(field));
          if (v && field == "R") v->source += "; a: " + text_of(p->find("a")->find("source"));
          add(std::move(v));
        } else if (field == "density") {
          auto v = room ? recorded(input, row.find("density")) : std::nullopt;
          // A lattice parameter from the density only where the question asks for that way.
          if (v) v->when_named = capability == "lattice_parameter_from_density";
          add(std::move(v));
        } else if (field == "electrode_n") {
          // The valence of the ion the metal forms in its half-reaction, whatever the temperature.
          const auto e = electrode_by_symbol_.find(text_of(row.find("symbol")));
          if (e != electrode_by_symbol_.end())
            add(MaterialValue{std::string(input), e->second->find("n")->text(),
                              text_of(e->second->find("E0")->find("source"))});
        } else if (field == "E0") {
          // A standard electrode potential is the 25 °C one of the half-reaction's table.
          const auto e = electrode_by_symbol_.find(text_of(row.find("symbol")));
          if (room && e != electrode_by_symbol_.end()) add(recorded(input, e->second->find("E0")));
        } else if (room || field == "Tm") {
          // The melting point is one temperature, whatever the question's own.
          const Value* held = row.find(field);
          if (!held && condition) held = condition->find(field);
          add(recorded(input, held));
        }
      }
      return out;
    }
    case Kind::Ceramic: {
      fits(Kind::Ceramic, text_of(row.find("formula")));
      if (!row.find("cation")) {
        // A glass or a covalent ceramic: its room-temperature properties only.
        if (values_hold(*rule, temperatures))
          for (std::string_view spec : takes.inputs) add(recorded(symbol_of(spec), row.find(field_of(spec))));
        return out;
      }
      const Value& cation = *row.find("cation");
      const Value& anion = *row.find("anion");
      const Value* cation_ion = ions_.contains(cation.find("symbol")->text() + cation.find("charge")->text())
                                    ? ions_.at(cation.find("symbol")->text() + cation.find("charge")->text())
                                    : nullptr;
      const Value* anion_ion = ions_.contains(anion.find("symbol")->text() + anion.find("charge")->text())
                                   ? ions_.at(anion.find("symbol")->text() + anion.find("charge")->text())
                                   : nullptr;
      const bool room = values_hold(*rule, temperatures);
      // A structure's density needs the radii at its own coordination; the coordination
      // a radius ratio predicts is read from the six-coordinated radii a textbook uses.
      const bool own = capability == "ceramic_density";
      // A coordination the question states wins; against the structure's own it leaves
      // the radius out, and an unclear one (-1) leaves it out too.
      const auto cn_for = [&](const Value& ion, int stated) {
        const int structure_cn = own ? static_cast<int>(ion.find("CN")->as_i64().value_or(0)) : 6;
        if (stated == 0) return structure_cn;
        return own && stated != structure_cn ? -1 : stated;
      };
      const int cation_cn = cn_for(cation, coordination.cation);
      const int anion_cn = cn_for(anion, coordination.anion);
      // A density from touching ions holds only for the structures the calculation knows.
      const std::string structure = text_of(row.find("structure"));
      const bool known = !own || structure == "rocksalt" || structure == "CsCl" || structure == "zincblende" ||
                         structure == "fluorite";
      for (std::string_view input : takes.inputs) {
        if (input == "prototype") {
          if (room && known) add(MaterialValue{"prototype", structure, text_of(row.find("source"))});
        } else if (input == "rc") {
          if (room && known && cation_ion && cation_cn > 0) add(ion_radius(input, *cation_ion, cation_cn));
        } else if (input == "ra") {
          if (room && known && anion_ion && anion_cn > 0) add(ion_radius(input, *anion_ion, anion_cn));
        } else if (input == "Ac") {
          add(atomic_weight(input, cation.find("symbol")->text()));
        } else if (input == "Aa") {
          add(atomic_weight(input, anion.find("symbol")->text()));
        } else if (field_of(input) == "cation_weight" || field_of(input) == "anion_weight") {
          // A formula of ions counted per cell holds only for its own structures: rock salt
          // and zinc blende four pairs, cesium chloride one, fluorite four AX2 units.
          const std::vector<std::string_view>* counted = lattice_formula_structures(capability);
          if (!counted || std::find(counted->begin(), counted->end(), structure) == counted->end()) continue;
          const Value& ion = field_of(input) == "cation_weight" ? cation : anion;
          add(atomic_weight(symbol_of(input), ion.find("symbol")->text()));
        } else if (room) {
          add(recorded(symbol_of(input), row.find(field_of(input))));
        }
      }
      return out;
    }
    case Kind::Polymer: {
      fits(Kind::Polymer, text_of(row.find("name")));
      const bool room = at_room(temperatures);
      for (std::string_view spec : takes.inputs) {
        // A thermoset (epoxy) has no repeat unit the data could give.
        if ((field_of(spec) == "formula" || field_of(spec) == "repeat_unit_mass") && !row.find("formula")) continue;
        if (field_of(spec) == "formula")
          add(MaterialValue{std::string(symbol_of(spec)), text_of(row.find("formula")), text_of(row.find("source")) + ", repeat unit"});
        else if (field_of(spec) == "repeat_unit_mass") {
          if (const std::optional<double> m = formula_mass(text_of(row.find("formula"))))
            add(MaterialValue{std::string(symbol_of(spec)), significant(*m) + " g/mol",
                              "repeat unit " + text_of(row.find("formula")) + " (" + text_of(row.find("source")) + "), " +
                                  atomic_weight_source()});
        }
        else if (room)
          add(recorded(symbol_of(spec), row.find(field_of(spec))));
      }
      return out;
    }
    case Kind::Fibre: {
      fits(Kind::Fibre, text_of(row.find("name")));
      if (!at_room(temperatures)) return out;
      for (std::string_view spec : takes.inputs) add(recorded(symbol_of(spec), row.find(field_of(spec))));
      return out;
    }
    case Kind::Alloy: {
      // The alloy's properties, and a strength only where the name states its condition.
      const Value* condition = entry->condition;
      fits(Kind::Alloy, text_of(row.find("name")) + (condition ? " (" + text_of(condition->find("condition")) + ")" : ""));
      if (!values_hold(*rule, temperatures)) return out;
      for (std::string_view spec : takes.inputs) {
        const Value* held = row.find(field_of(spec));
        if (!held && condition) held = condition->find(field_of(spec));
        add(recorded(symbol_of(spec), held));
      }
      return out;
    }
    case Kind::Semiconductor: {
      fits(Kind::Semiconductor, text_of(row.find("formula")));
      const double t = row.find("T") ? row.find("T")->as_double() : kRoom;
      const bool held = std::all_of(temperatures.begin(), temperatures.end(),
                                    [&](double x) { return x >= kRoomLow && x <= kRoomHigh && std::abs(x - t) <= 10.0; });
      if (!held) return out;
      for (std::string_view spec : takes.inputs) add(recorded(symbol_of(spec), row.find(field_of(spec))));
      return out;
    }
    default:
      return out;
  }
}

const Value* BuiltinMaterials::electrode_named(std::string_view name) const {
  if (const auto ion = ion_at(name, 0); ion && ion->end == name.size()) {
    const size_t len = name.size() > 1 && name[1] >= 'a' && name[1] <= 'z' ? 2 : 1;
    const auto found = electrode_by_symbol_.find(std::string(name.substr(0, len)));
    if (found == electrode_by_symbol_.end()) return nullptr;
    const int charge = read_charge(name.substr(len))->first;
    return found->second->find("n")->as_i64().value_or(0) == charge ? found->second : nullptr;
  }
  const std::vector<Entry> entries = lookup(name);
  const auto e = std::find_if(entries.begin(), entries.end(), [](const Entry& x) { return x.kind == Kind::Element && !x.condition; });
  if (e == entries.end()) return nullptr;
  const auto found = electrode_by_symbol_.find(text_of(e->row->find("symbol")));
  return found == electrode_by_symbol_.end() ? nullptr : found->second;
}

std::vector<std::string> BuiltinMaterials::parts_played(std::span<const std::string> names) const {
  // Two metals of a galvanic cell, each named by itself or by its ion: the one higher in the
  // emf series is reduced, the other oxidized, and a value said of either (its ions'
  // concentration) is of that part. Anything else named, or a third metal, is no such pair.
  std::vector<const Value*> electrodes;
  std::vector<const Value*> distinct;
  for (const std::string& name : names) {
    const Value* e = electrode_named(name);
    if (!e) return {};
    electrodes.push_back(e);
    if (std::find(distinct.begin(), distinct.end(), e) == distinct.end()) distinct.push_back(e);
  }
  if (distinct.size() != 2) return {};
  const double first = distinct[0]->find("E0")->find("value")->as_double();
  const double second = distinct[1]->find("E0")->find("value")->as_double();
  if (first == second) return {};
  const Value* reduced = first > second ? distinct[0] : distinct[1];
  std::vector<std::string> parts;
  for (const Value* e : electrodes) parts.emplace_back(e == reduced ? "reduced" : "oxidized");
  return parts;
}

MaterialInputs BuiltinMaterials::pair_inputs(std::string_view capability, std::string_view first, std::string_view second,
                                             std::span<const double> temperatures) const {
  if (capability == kIonicCharacter) {
    const Value* a = electronegativity_row(first);
    const Value* b = electronegativity_row(second);
    if (!a || !b || a == b || !bond_rows(first).empty() || !bond_rows(second).empty()) return {};
    MaterialInputs out = bond_inputs_of(a, b);
    out.kind = kind_word(Kind::Element);
    out.material = "the bond between " + text_of(&a->find("names")->items()[0]) + " and " + text_of(&b->find("names")->items()[0]);
    return out;
  }
  MaterialInputs out;
  // A concentration cell has two electrodes of one metal: two different metals (or their
  // ions) make a galvanic cell, whose potential their standard potentials set.
  if (capability == "concentration_cell_relation" || capability == "concentration_cell_temperature_relation") {
    const Value* a = electrode_named(first);
    const Value* b = electrode_named(second);
    if (!a || !b || a == b) return out;
    out.fit = MaterialInputs::Fit::OtherKind;
    out.kind = kind_word(Kind::Element);
    out.material = text_of(a->find("name")) + " and " + text_of(b->find("name"));
    out.withheld = out.material + " are two different metals, a galvanic cell rather than a concentration cell of one metal";
    return out;
  }
  // The cell potential of two metals: the one higher in the emf series is reduced (V2), the
  // other oxidized (V1), each at its 25 °C standard potential. The Nernst equation at
  // another temperature takes the same standard potentials, as the course does, and the
  // electrons of the two half-reactions where they are the same number.
  const bool charges = capability == "nernst_charges_relation";
  const bool standard = capability == "cell_potential_relation" || capability == "nernst_relation" || charges;
  if (!standard && capability != "nernst_temperature_relation") return out;
  if (standard && !at_room(temperatures)) return out;
  const Value* a = electrode_named(first);
  const Value* b = electrode_named(second);
  if (!a || !b || a == b) return out;
  std::optional<MaterialValue> va = recorded("", a->find("E0"));
  std::optional<MaterialValue> vb = recorded("", b->find("E0"));
  if (!va || !vb) return out;
  const double ea = a->find("E0")->find("value")->as_double();
  const double eb = b->find("E0")->find("value")->as_double();
  if (ea == eb) return out;
  const bool a_reduced = ea > eb;
  va->input = a_reduced ? "V2" : "V1";
  vb->input = a_reduced ? "V1" : "V2";
  out.fit = MaterialInputs::Fit::Fits;
  out.kind = kind_word(Kind::Element);
  const std::string reduced = text_of((a_reduced ? a : b)->find("name"));
  const std::string oxidized = text_of((a_reduced ? b : a)->find("name"));
  out.material = reduced + " (reduced) and " + oxidized + " (oxidized)";
  out.values = {a_reduced ? *va : *vb, a_reduced ? *vb : *va};
  // Ions of different charges (Zn²⁺ beside Ag⁺) balance over both half-reactions' electrons:
  // each metal's own charge goes with its own concentration, and only there, as ions of one
  // charge are the plain Nernst equation's.
  if (charges) {
    const std::string reduced_n = (a_reduced ? a : b)->find("n")->text();
    const std::string oxidized_n = (a_reduced ? b : a)->find("n")->text();
    if (reduced_n == oxidized_n) return {};
    const std::string sources = text_of(a->find("E0")->find("source")) + "; " + text_of(b->find("E0")->find("source"));
    out.values.push_back(MaterialValue{"n2", reduced_n, sources});
    out.values.push_back(MaterialValue{"n1", oxidized_n, sources});
    return out;
  }
  if (capability != "cell_potential_relation") {
    const std::string n = a->find("n")->text();
    if (n != b->find("n")->text()) return {};
    out.values.push_back(MaterialValue{"n", n, text_of(a->find("E0")->find("source")) + "; " + text_of(b->find("E0")->find("source"))});
  }
  return out;
}

std::vector<const Value*> BuiltinMaterials::bond_rows(std::string_view name) const {
  std::string formula(name);
  for (const Entry& e : lookup(name))
    if (const Value* f = e.row->find("formula"); f && (e.kind == Kind::Ceramic || e.kind == Kind::Semiconductor))
      formula = f->text();
  std::vector<const Value*> rows;
  for (const std::string& symbol : formula_symbols(formula)) {
    const auto it = electronegativity_.find(symbol);
    if (it == electronegativity_.end()) return {};
    rows.push_back(it->second);
  }
  return rows.size() == 2 ? rows : std::vector<const Value*>{};
}

std::vector<MaterialMention> BuiltinMaterials::bond_elements(std::string_view text) const {
  // The words of the text with where each starts and ends.
  struct Word {
    size_t begin, end;
  };
  std::vector<Word> words;
  for (size_t at = 0; at < text.size();) {
    if (!ascii_alnum(text[at])) {
      ++at;
      continue;
    }
    const size_t end = word_end(text, at);
    words.push_back({at, end});
    at = end;
  }
  const auto word = [&](size_t i) { return text.substr(words[i].begin, words[i].end - words[i].begin); };
  // An element by its symbol as written ("O", "Si") or by its name in any case.
  const auto element_at = [&](size_t i) -> const Value* {
    const std::string_view w = word(i);
    if (const auto it = electronegativity_.find(std::string(w)); it != electronegativity_.end()) return it->second;
    if (const auto it = electronegativity_by_name_.find(folded(w)); it != electronegativity_by_name_.end()) return it->second;
    return nullptr;
  };
  const auto mention = [&](size_t i, const Value* row) {
    const std::string_view w = word(i);
    const std::string name = text_of(&row->find("names")->items()[0]);
    // A symbol that spells a unit or a word ("O", "C", "In") is read as the element's name.
    const bool symbol = w == text_of(row->find("symbol"));
    return MaterialMention{words[i].begin, words[i].end, name, symbol && ambiguous_symbol(w), false};
  };
  const auto is = [&](size_t i, std::string_view w) { return i < words.size() && folded(word(i)) == w; };
  std::vector<MaterialMention> out;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const Value* a = element_at(i);
    if (!a) continue;
    // "Al–O bond", "Si-C bonds": two elements joined by a dash, the word after them a bond.
    const std::string_view gap = text.substr(words[i].end, words[i + 1].begin - words[i].end);
    const bool dash = gap == "-" || gap == "\u2013" || gap == "\u2014" || gap == "\u2011";
    if (dash && i + 2 < words.size() && folded(word(i + 2)).starts_with("bond"))
      if (const Value* b = element_at(i + 1); b && b != a) {
        out.push_back(mention(i, a));
        out.push_back(mention(i + 1, b));
        i += 2;
        continue;
      }
    // "between Si and C", "between the Al and the O atoms".
    size_t before = i;
    if (before > 0 && is(before - 1, "the")) --before;
    if (before == 0 || !is(before - 1, "between")) continue;
    size_t next = i + 1;
    if (!is(next, "and")) continue;
    ++next;
    if (is(next, "the")) ++next;
    if (next >= words.size()) continue;
    if (const Value* b = element_at(next); b && b != a) {
      out.push_back(mention(i, a));
      out.push_back(mention(next, b));
      i = next;
    }
  }
  return out;
}

MaterialInputs BuiltinMaterials::bond_inputs(std::string_view name) const {
  // An element alone is one end of a bond: it fills nothing but is paired with the other
  // (pair_inputs).
  if (const std::vector<const Value*> rows = bond_rows(name); rows.size() == 2) {
    MaterialInputs out = bond_inputs_of(rows[0], rows[1]);
    out.kind = "compound";
    out.material = std::string(name);
    return out;
  }
  MaterialInputs out;
  if (const Value* row = electronegativity_row(name)) {
    out.fit = MaterialInputs::Fit::Fits;
    out.kind = kind_word(Kind::Element);
    out.material = text_of(&row->find("names")->items()[0]);
  }
  return out;
}

const zy::eng::MaterialSource& builtin_materials() {
  static const BuiltinMaterials* const source = new BuiltinMaterials;  // never destroyed: read by detached workers
  return *source;
}

MaterialInputs material_inputs(std::string_view capability, std::string_view name, std::span<const double> temperatures_k,
                               zy::eng::StatedCoordination coordination) {
  return builtin_materials().inputs(capability, name, temperatures_k, coordination);
}

}  // namespace ms
