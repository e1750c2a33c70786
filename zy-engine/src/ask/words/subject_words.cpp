// The words that name what a question is about (a material, an element, a formula, what a
// material is made into), the processes its verbs name, and the measures its adjectives name.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "ask/words/content_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"
#include "ask/words/vocabulary_shared.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Normalised. Element names (both spellings where two are in use), alloys, compounds,
// ceramics, polymers, and what a material is made into.
constexpr std::string_view kSubjectWords[] = {
    // elements
    "hydrogen", "helium", "lithium", "beryllium", "boron", "carbon", "nitrogen", "oxygen", "fluorine", "neon",
    "sodium", "magnesium", "aluminium", "aluminum", "silicon", "phosphorus", "sulphur", "sulfur", "chlorine",
    "argon", "potassium", "calcium", "scandium", "titanium", "vanadium", "chromium", "manganese", "iron", "cobalt",
    "nickel", "copper", "zinc", "gallium", "germanium", "arsenic", "selenium", "bromine", "krypton", "rubidium",
    "strontium", "yttrium", "zirconium", "niobium", "molybdenum", "technetium", "ruthenium", "rhodium",
    "palladium", "silver", "cadmium", "indium", "tin", "antimony", "tellurium", "iodine", "xenon", "caesium",
    "cesium", "barium", "lanthanum", "cerium", "praseodymium", "neodymium", "samarium", "europium", "gadolinium",
    "terbium", "dysprosium", "holmium", "erbium", "thulium", "ytterbium", "lutetium", "hafnium", "tantalum",
    "tungsten", "rhenium", "osmium", "iridium", "platinum", "gold", "mercury", "thallium", "lead", "bismuth",
    "polonium", "radium", "thorium", "uranium", "plutonium",
    // alloys and metals
    "steel", "stainless", "brass", "bronze", "alloy", "metal", "superalloy", "solder", "invar", "nichrome",
    "inconel", "duralumin", "aluminide", "cast",
    // compounds and ceramics
    "alumina", "silica", "zirconia", "magnesia", "titania", "ceria", "oxide", "carbide", "nitride", "glass",
    "ceramic", "porcelain", "concrete", "cement", "quartz", "graphite", "sapphire", "spinel", "perovskite",
    "halite", "salt", "chloride", "fluoride", "bromide", "iodide", "sulfide", "sulphide", "boride", "silicide",
    "hydride", "arsenide", "phosphide", "selenide", "telluride", "antimonide", "titanate", "silicate",
    "carbonate", "sulfate", "sulphate", "nitrate", "ion",
    // compounds written as formulas without a count, lower-cased
    "mgo", "feo", "nio", "coo", "mno", "zno", "cuo", "cao", "bao", "sro", "nacl", "kcl", "cscl", "lif", "naf",
    "zns", "gaas", "inp", "gan", "sic", "tic", "wc",
    // polymers
    "polymer", "polyethylene", "polypropylene", "polystyrene", "polycarbonate", "polyester", "nylon", "rubber",
    "epoxy", "pvc", "pmma", "ptfe", "teflon", "kevlar", "aramid", "elastomer", "thermoplastic", "plastic",
    "latex", "polyisoprene", "neoprene", "hdpe", "ldpe", "resin", "poly",
    // what a material is made into
    "crystal", "semiconductor", "sample", "specimen", "rod", "bar", "wire", "plate", "sheet", "fibre", "fiber",
    "beam", "cylinder", "tube", "pipe", "shaft", "bolt", "cable", "strip", "film", "foil", "slab", "block",
    "cube", "sphere", "disc", "disk", "component", "part", "piece", "ring", "panel", "coating", "layer", "wafer",
    "ingot", "billet", "casting", "weld", "material", "solid", "workpiece", "test", "experiment", "unit", "cell",
    // materials named by their form or their treatment ("diamond", "a crosslinked rubber")
    "diamond", "water", "ice", "crosslinked", "vulcanised", "vulcanized", "annealed", "quenched", "tempered",
    "sintered", "polycrystalline",
};

constexpr std::string_view kMeasureWords[] = {
    "thick", "thickness", "wide", "width", "deep", "depth", "high", "height", "tall", "diameter",
    "radius", "across", "apart", "gap", "spacing", "distance", "away", "size", "diagonal",
};

}  // namespace

// Element symbols, lower-cased, for reading a formula the question wrote.
constexpr std::string_view kElementSymbols[] = {
    "h",  "he", "li", "be", "b",  "c",  "n",  "o",  "f",  "ne", "na", "mg", "al", "si", "p",  "s",  "cl", "ar",
    "k",  "ca", "sc", "ti", "v",  "cr", "mn", "fe", "co", "ni", "cu", "zn", "ga", "ge", "as", "se", "br", "kr",
    "rb", "sr", "y",  "zr", "nb", "mo", "tc", "ru", "rh", "pd", "ag", "cd", "in", "sn", "sb", "te", "i",  "xe",
    "cs", "ba", "la", "ce", "nd", "sm", "gd", "hf", "ta", "w",  "re", "os", "ir", "pt", "au", "hg", "tl", "pb",
    "bi", "th", "u"};

// Elements by the names an alloy's question uses, with their symbols.
constexpr std::pair<std::string_view, std::string_view> kElementNames[] = {
    {"hydrogen", "H"},    {"lithium", "Li"},    {"beryllium", "Be"}, {"boron", "B"},      {"carbon", "C"},
    {"nitrogen", "N"},    {"oxygen", "O"},      {"sodium", "Na"},    {"magnesium", "Mg"}, {"aluminium", "Al"},
    {"aluminum", "Al"},   {"silicon", "Si"},    {"phosphorus", "P"}, {"sulphur", "S"},    {"sulfur", "S"},
    {"potassium", "K"},   {"calcium", "Ca"},    {"titanium", "Ti"},  {"vanadium", "V"},   {"chromium", "Cr"},
    {"manganese", "Mn"},  {"iron", "Fe"},       {"cobalt", "Co"},    {"nickel", "Ni"},    {"copper", "Cu"},
    {"zinc", "Zn"},       {"gallium", "Ga"},    {"germanium", "Ge"}, {"arsenic", "As"},   {"zirconium", "Zr"},
    {"niobium", "Nb"},    {"molybdenum", "Mo"}, {"palladium", "Pd"}, {"silver", "Ag"},    {"cadmium", "Cd"},
    {"indium", "In"},     {"tin", "Sn"},        {"antimony", "Sb"},  {"hafnium", "Hf"},   {"tantalum", "Ta"},
    {"tungsten", "W"},    {"platinum", "Pt"},   {"gold", "Au"},      {"lead", "Pb"},      {"bismuth", "Bi"},
    {"uranium", "U"}};

std::string_view element_symbol_named(std::string_view name) {
  for (const auto& [n, symbol] : kElementNames)
    if (n == name) return symbol;
  return {};
}

bool is_element_symbol(std::string_view written) {
  if (written.empty() || written.size() > 2 || written[0] < 'A' || written[0] > 'Z') return false;
  if (written.size() == 2 && (written[1] < 'a' || written[1] > 'z')) return false;
  std::string lower(written);
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  static const std::unordered_set<std::string_view> set = set_of(kElementSymbols);
  return set.contains(lower);
}

// "c8h8", "al2o3", "sio2": a chemical formula with a count in it, at least two element
// symbols long. A count is asked for, so that symbols such as "c1" or "u2" and words
// that happen to spell symbols ("tan", "bin") stay what they are.
bool is_counted_formula(std::string_view w) {
  if (w.size() < 3 || w.find_first_of("0123456789") == std::string_view::npos) return false;
  // Longest-first splitting is not enough ("co" against "c", "o"), so every split is tried.
  std::vector<int> symbols_to(w.size() + 1, -1);  // the most symbols a split of w[0, i) holds
  symbols_to[0] = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (symbols_to[i] < 0) continue;
    if (w[i] >= '0' && w[i] <= '9') {
      if (i > 0 && symbols_to[i] > 0) symbols_to[i + 1] = std::max(symbols_to[i + 1], symbols_to[i]);
      continue;
    }
    for (size_t len = 1; len <= 2 && i + len <= w.size(); ++len)
      if (in_list_of(kElementSymbols, w.substr(i, len)))
        symbols_to[i + len] = std::max(symbols_to[i + len], symbols_to[i] + 1);
  }
  return symbols_to[w.size()] >= 2;
}

bool is_subject_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set(std::begin(kSubjectWords), std::end(kSubjectWords));
  return set.contains(w) || is_counted_formula(w);
}

std::string_view process_noun(std::string_view w) {
  static constexpr std::pair<std::string_view, std::string_view> kProcesses[] = {
      {"diffuse", "diffusion"},     {"diffuses", "diffusion"},     {"diffused", "diffusion"},
      {"diffusing", "diffusion"},   {"relaxes", "relaxation"},     {"relaxing", "relaxation"},
      {"relaxed", "relaxation"},    {"solidifies", "solidification"}, {"solidifying", "solidification"},
      {"solidified", "solidification"},
      // Carburizing and nitriding are diffusion from a surface: "how long must the steel be
      // carburized" asks a diffusion capability however much it says about the steel.
      {"carburize", "diffusion"},   {"carburizes", "diffusion"},   {"carburized", "diffusion"},
      {"carburizing", "diffusion"}, {"carburise", "diffusion"},    {"carburises", "diffusion"},
      {"carburised", "diffusion"},  {"carburising", "diffusion"},  {"nitrided", "diffusion"},
      {"nitriding", "diffusion"},
      // A part heated or warmed by so many kelvin changes with temperature: "a rod warmed by
      // 30 K" asks the thermal capabilities, not the rod pulled in tension.
      {"heated", "thermal"},        {"warmed", "thermal"},         {"heating", "thermal"},
      {"warming", "thermal"}};
  for (const auto& [verb, noun] : kProcesses)
    if (w == verb) return noun;
  return {};
}

bool is_measure_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kMeasureWords);
  return set.contains(w);
}

bool is_cubic_structure(std::string_view w) { return w == "sc" || w == "bcc" || w == "fcc"; }

}  // namespace zy::ask
