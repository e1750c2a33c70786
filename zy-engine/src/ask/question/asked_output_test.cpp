#include "ask/question/asked_output.h"

#include <gtest/gtest.h>

namespace zy::ask {
namespace {

struct Out {
  std::string symbol, meaning;
  std::string kind = "number";  // a value in a display unit is a plain number
};

eng::ProcedureSpec procedure(std::string name, std::string primary, std::vector<Out> outputs) {
  eng::ProcedureSpec p;
  p.key = "k";
  p.name = std::move(name);
  p.primary = std::move(primary);
  for (Out& out : outputs) {
    eng::OutputSpec o;
    o.symbol = std::move(out.symbol);
    o.meaning = std::move(out.meaning);
    o.kind = std::move(out.kind);
    p.outputs.push_back(std::move(o));
  }
  return p;
}

const eng::ProcedureSpec& theoretical_density() {
  static const eng::ProcedureSpec p = procedure(
      "Theoretical density of a metal", "rho_gcc",
      {{"rho", "theoretical density", "density"}, {"rho_gcc", "density in g/cm^3"}, {"a_nm", "lattice parameter a in nm"}});
  return p;
}

const eng::ProcedureSpec& elastic_constants() {
  static const eng::ProcedureSpec p =
      procedure("Isotropic elastic constants", "G",
                {{"G", "shear modulus", "elastic_modulus"},
                 {"G_GPa", "shear modulus in GPa"},
                 {"K", "bulk modulus", "elastic_modulus"},
                 {"K_GPa", "bulk modulus in GPa"},
                 {"lame_GPa", "Lame's first constant in GPa"}});
  return p;
}

const eng::ProcedureSpec& d_spacing() {
  static const eng::ProcedureSpec p = procedure("Interplanar spacing of a cubic crystal", "d",
                                                {{"d", "interplanar spacing", "length"}, {"d_nm", "interplanar spacing in nm"}});
  return p;
}

const eng::ProcedureSpec& heat_capacity() {
  static const eng::ProcedureSpec p =
      procedure("Debye heat capacity", "Cv",
                {{"Cv", "molar heat capacity at constant volume", "molar_heat_capacity"}, {"Cv_over_3R", "Cv / 3R"}});
  return p;
}

const eng::ProcedureSpec& toughness() {
  static const eng::ProcedureSpec p = procedure(
      "Tensile toughness", "toughness_MJ_m3",
      {{"toughness_MJ_m3", "toughness"}, {"toughness", "toughness", "energy_density"}, {"uts_MPa", "tensile strength"}});
  return p;
}

const eng::ProcedureSpec& one_output() {
  static const eng::ProcedureSpec p = procedure("Vacancy concentration", "n_v", {{"n_v", "vacancy concentration"}});
  return p;
}

const eng::ProcedureSpec& no_output_word() {
  // No output holds "fraction"; the name's head noun is it, and the primary names an output.
  static const eng::ProcedureSpec p =
      procedure("Lever rule fraction", "W_L", {{"W_alpha", "solid share"}, {"W_L", "liquid share"}});
  return p;
}

TEST(AskedOutput, ReadsTheOutputAQuestionAsksFor) {
  struct Case {
    const eng::ProcedureSpec* procedure;
    std::string question;
    std::optional<std::string> expected;
  } cases[] = {
      {&theoretical_density(), "Theoretical density: structure = FCC, A = 63.55 g/mol, R = 0.128 nm", "rho"},
      {&theoretical_density(), "Compute the lattice parameter.", "a_nm"},
      // Both bulk moduli reach the same overlap, and they are one quantity in two units:
      // the first of them. Four moduli of two quantities are no choice.
      {&elastic_constants(), "What is the bulk modulus?", "K"},
      {&elastic_constants(), "What is the modulus?", std::nullopt},
      {&toughness(), "What is the toughness?", "toughness_MJ_m3"},
      // The result's own symbol asks for it, not for its ratio to 3R.
      {&heat_capacity(), "What is Cv?", "Cv"},
      {&elastic_constants(), "Elastic constants: E = 200 GPa, nu = 0.3", "lame_GPa"},
      // A single one-character term is still the key term; both outputs are named by it,
      // and they are one quantity.
      {&d_spacing(), "What is d?", "d"},
      {&d_spacing(), "What is the answer?", std::nullopt},
      // A one-character key term that no output holds, and no name fallback.
      {&d_spacing(), "What is a b?", std::nullopt},
      {&one_output(), "Find the vacancy concentration at 1000 K", "n_v"},
      {&one_output(), "What is the answer?", std::nullopt},
      // No asked phrase: the clause words decide, and only one output shares any.
      {&one_output(), "Is the vacancy high?", "n_v"},
      {&no_output_word(), "What is the fraction?", "W_L"},
      {&no_output_word(), "What is the pressure?", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_asked_output(*c.procedure, tokenize(c.question)), c.expected) << c.question;
  }
}

const eng::ProcedureSpec& bragg_angle() {
  static const eng::ProcedureSpec p =
      procedure("Bragg angle of a reflection", "two_theta_deg",
                {{"theta_deg", "Bragg angle theta in degrees"}, {"two_theta_deg", "diffraction angle 2-theta in degrees"}});
  return p;
}

const eng::ProcedureSpec& composite_moduli() {
  static const eng::ProcedureSpec p = procedure(
      "Composite moduli", "E_long", {{"E_long", "longitudinal modulus", "elastic_modulus"}, {"E_trans", "transverse modulus", "elastic_modulus"}});
  return p;
}

// A meaning that ends its head words with the output's own symbol is headed by the word
// before it: "Bragg angle theta" is an angle, named by "Bragg angle" before the other angle.
TEST(AskedOutput, ASymbolAfterTheHeadNounIsNotTheHead) {
  EXPECT_EQ(output_head_words(bragg_angle().outputs[0]), (std::vector<std::string>{"bragg", "angle"}));
  EXPECT_EQ(output_head_words(theoretical_density().outputs[2]), (std::vector<std::string>{"lattice", "parameter"}));
  EXPECT_EQ(output_head_words(theoretical_density().outputs[0]), (std::vector<std::string>{"theoretical", "density"}));
  EXPECT_EQ(find_asked_output(bragg_angle(), tokenize("What is the Bragg angle for d = 0.2 nm?")), "theta_deg");
  EXPECT_EQ(find_asked_output(bragg_angle(), tokenize("What is the diffraction angle?")), "two_theta_deg");
  EXPECT_EQ(find_asked_output(bragg_angle(), tokenize("What is the angle?")), std::nullopt);
}

// Outputs tied on the asked words are told apart by what the quantity is of; a tie the
// of-words do not break gives nothing.
TEST(AskedOutput, OfWordsBreakATie) {
  EXPECT_EQ(find_asked_output(composite_moduli(), tokenize("What is the modulus in the longitudinal direction?")),
            "E_long");
  EXPECT_EQ(find_asked_output(composite_moduli(), tokenize("What is the modulus of the composite?")), std::nullopt);
  EXPECT_EQ(find_asked_output(elastic_constants(), tokenize("What is the modulus in shear?")), "G");
}

eng::OutputSpec output_with_words(std::string symbol, std::string meaning, std::string kind,
                                  std::vector<std::string> words) {
  eng::OutputSpec o;
  o.symbol = std::move(symbol);
  o.meaning = std::move(meaning);
  o.kind = std::move(kind);
  o.words = std::move(words);
  return o;
}

const eng::ProcedureSpec& volume_expansion() {
  static const eng::ProcedureSpec p = [] {
    eng::ProcedureSpec v = procedure("Volumetric thermal expansion", "dV_cm3", {});
    v.outputs = {
        output_with_words("dV", "linearised volume change beta V0 dT", "volume",
                          {"volume change", "change in volume", "volume increase"}),
        output_with_words("dV_cm3", "linearised volume change in cm^3", "number",
                          {"volume change", "change in volume", "volume increase"}),
        output_with_words("dV_exact", "exact volume change V0((1 + alpha dT)^3 - 1)", "volume",
                          {"exact volume change", "exact change in volume"}),
        output_with_words("dV_exact_cm3", "exact volume change in cm^3", "number",
                          {"exact volume change", "exact change in volume"}),
    };
    return v;
  }();
  return p;
}

// Results tied on the asked words are told apart by the textbook phrase the asking clause
// says with the most words; a tie of that, or a clause without an asking word, gives nothing.
TEST(AskedOutput, TheLongestPhraseSaidBreaksATie) {
  struct Case {
    std::string question;
    std::optional<std::string> expected;
  } cases[] = {
      {"What is its change in volume?", "dV_cm3"},
      {"What is the exact change in volume?", "dV_exact_cm3"},
      {"What is the volume change of the block?", "dV_cm3"},
      {"By how much does the volume increase?", "dV"},
      {"How large is the change?", std::nullopt},
      // A title names the capability; its words ask for no one result.
      {"Change in volume, exact or not: V0 = 1 m^3", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_asked_output(volume_expansion(), tokenize(c.question)), c.expected) << c.question;
}

// After "how much", a verb or comparative that alone is one result's textbook word says the
// result, however long the subject before it; a word two different results share, or none,
// says nothing.
TEST(AskedOutput, HowMuchAndAResultsVerbAskForThatResult) {
  static const eng::ProcedureSpec rod = [] {
    eng::ProcedureSpec p = procedure("Linear thermal expansion", "dL_mm", {});
    p.outputs = {
        output_with_words("dL", "length change", "length", {"expansion", "grow", "lengthen", "longer"}),
        output_with_words("dL_mm", "length change in mm", "number", {"expansion", "grow", "lengthen", "longer"}),
        output_with_words("L", "new length", "length", {"new length", "final length"}),
        output_with_words("strain", "thermal strain", "number", {"strain", "grow"}),
    };
    return p;
  }();
  struct Case {
    std::string question;
    std::optional<std::string> expected;
  } cases[] = {
      {"How much does a 4 m steel rail with α = 12e-6 /K lengthen when it warms by 35 K?", "dL"},
      {"A 6 m rail warms by 40 K. How much longer does it get?", "dL"},
      {"By how much will the 2 m aluminium bar, heated by 80 K, lengthen?", "dL"},
      // "grow" is said of the change and of the strain, which are not one quantity.
      {"How much does a 4 m rail grow when heated by 35 K?", std::nullopt},
      // Without "how much" no verb after the subject is read as the asked result.
      {"A 4 m rail with α = 12e-6 /K warms by 35 K and lengthens. Why?", std::nullopt},
      {"How much heat does the 4 m rail take up?", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(find_asked_output(rod, tokenize(c.question)), c.expected) << c.question;
}

// A result named only as the change of a quantity ("change in length", "diameter change")
// is not asked by the quantity alone: the length of a loaded rod is no elongation. Asked as
// a change, in words or by a verb of changing, it is.
TEST(AskedOutput, TheQuantityAloneDoesNotAskItsChange) {
  static const eng::ProcedureSpec rod = [] {
    eng::ProcedureSpec p = procedure("Elastic deformation of a rod", "elongation_mm", {});
    p.outputs = {
        output_with_words("elongation_mm", "elongation in mm", "number", {"elongation", "change in length"}),
        output_with_words("diameter_change_um", "change of diameter in micrometres", "number",
                          {"change in diameter", "diameter change", "decrease in diameter", "contraction of the diameter"}),
    };
    return p;
  }();
  struct Case {
    std::string question;
    std::optional<std::string> expected;
  } cases[] = {
      {"What is the length of the rod under load?", std::nullopt},
      {"What is the length of the rod?", std::nullopt},
      {"What is the diameter of the rod under load?", std::nullopt},
      {"What is the change in length?", "elongation_mm"},
      // The change asked by its own word is told by what it is a change of.
      {"What is the change in length of the rod?", "elongation_mm"},
      {"What is the change in diameter of the rod?", "diameter_change_um"},
      {"What is the elongation of the rod?", "elongation_mm"},
      {"What is the change in diameter?", "diameter_change_um"},
      {"What is the diameter change?", "diameter_change_um"},
      {"By how much does the diameter decrease?", "diameter_change_um"},
  };
  for (const Case& c : cases) EXPECT_EQ(find_asked_output(rod, tokenize(c.question)), c.expected) << c.question;
}

// "How many X" asks what "number of X" names, where that is, word for word, one result's
// phrase; the same words without "how many" still ask what they name themselves.
TEST(AskedOutput, HowManyAsksTheNumberOfWhatItCounts) {
  static const eng::ProcedureSpec chain = [] {
    eng::ProcedureSpec p = procedure("Degree of polymerization", "DP", {});
    p.outputs = {
        output_with_words("repeat_unit_g_mol", "repeat-unit molecular weight in g/mol", "number",
                          {"repeat unit molecular weight", "mer weight"}),
        output_with_words("DP", "degree of polymerization", "number", {"degree of polymerization", "number of repeat units"}),
    };
    return p;
  }();
  struct Case {
    std::string question;
    std::optional<std::string> expected;
  } cases[] = {
      {"How many repeat units are in an average PMMA chain with Mn = 150,000 g/mol?", "DP"},
      {"How many repeat units does a PDMS chain of Mn 74,000 g/mol hold?", "DP"},
      {"What is the repeat unit molecular weight?", "repeat_unit_g_mol"},
  };
  for (const Case& c : cases) EXPECT_EQ(find_asked_output(chain, tokenize(c.question)), c.expected) << c.question;
}

TEST(AskedOutput, ANumberedPairAskedWholeGivesItsFirst) {
  const eng::ProcedureSpec phases = procedure("Two-phase split", "m1",
                                              {{"m1", "mass of phase 1", "mass"}, {"m2", "mass of phase 2", "mass"}});
  for (const char* q : {"What mass of each phase is present?", "What is the mass of the two phases?",
                        "Find the mass of both phases."})
    EXPECT_EQ(find_asked_output(phases, tokenize(q)), "m1") << q;
  // One of them asked, with no word of which: not guessed.
  EXPECT_EQ(find_asked_output(phases, tokenize("What is the mass of the phase?")), std::nullopt);
  // Outputs apart by more than the number are no pair, asked whole or not.
  const eng::ProcedureSpec other = procedure("Two-phase split", "m1",
                                             {{"m1", "mass of phase 1", "mass"}, {"m2", "mass of phase 2 or less", "mass"}});
  EXPECT_EQ(find_asked_output(other, tokenize("What mass of each phase is present?")), std::nullopt);
}

TEST(AskedOutput, NameFallbackTakesTheOnlyOutputOrNothing) {
  const eng::ProcedureSpec single = procedure("Lever rule fraction", "missing", {{"W", "liquid share"}});
  EXPECT_EQ(find_asked_output(single, tokenize("What is the fraction?")), "W");
  const eng::ProcedureSpec two = procedure("Lever rule fraction", "missing", {{"W", "liquid share"}, {"V", "solid share"}});
  EXPECT_EQ(find_asked_output(two, tokenize("What is the fraction?")), std::nullopt);
  const eng::ProcedureSpec none = procedure("Lever rule fraction", "W", {});
  EXPECT_EQ(find_asked_output(none, tokenize("What is the fraction?")), std::nullopt);
}

TEST(AskedOutput, AShortQuestionAsksByTheSymbolsItWrites) {
  struct Case {
    const char* question;
    std::vector<std::string> symbols;
  } cases[] = {
      {"lc? σf = 3.5 GPa", {"lc"}},
      {"σf = 3.5 GPa → ρ", {"ρ"}},
      {"What is lc?", {"lc"}},
      {"2θ for d = 0.1431 nm", {"2θ"}},
      {"|b| for BCC Fe, a = 0.2866 nm", {"|b|"}},
      {"|b| fcc, a=0.3615nm", {"|b|"}},
      {"|b| bcc Fe, a = 0.2866nm", {"|b|"}},
      // The structure written out in words qualifies the symbol as its letters do.
      {"|b| simple cubic a = 0.335 nm", {"|b|"}},
      {"|b| body-centred cubic, a = 0.2866 nm", {"|b|"}},
      {"b face-centered cubic a=0.3615nm", {"b"}},
      // "simple" alone names no structure.
      {"|b| simple a = 0.335 nm", {}},
      {"LD bcc, 0.2866 nm, [111]", {"LD"}},
      // A comma with no structure or material before it lists symbols, or states nothing.
      {"ρ, a? FCC Cu", {"ρ", "a"}},
      {"|b|, a = 0.3615 nm", {}},
      {"r oct fcc R=0.1278nm", {"r"}},
      {"r tet, bcc, R=0.1432nm?", {"r"}},
      {"r*? γ = 0.177 J/m^2", {"r*"}},
      {"APF of BCC?", {"APF"}},
      {"ΔV for R_bcc = 0.1258 nm", {"ΔV"}},
      {"ρ, V? a = 0.2951 nm", {"ρ", "V"}},
      {"n & p? Nd = 1e22 m^-3", {"n", "p"}},
      {"Mn and Mw of the blend", {"Mn", "Mw"}},
      {"r/R? rc = 0.053 nm", {"r/R"}},
      {"κ via WF law? σ = 5.9e7 S/m", {"κ"}},
      {"a? FCC Ag, R = 0.1445 nm", {"a"}},
      {"a for bcc Fe, R = 0.124 nm", {"a"}},
      {"fcc Cu, A = 63.55 g/mol → a?", {"a"}},
      // The article "a" opening a sentence asks for nothing.
      {"a 2 mm crack at 300 MPa?", {}},
      {"a bar for a bridge", {}},
      // Words that name a quantity, a title before values, a sum: no symbols asked.
      {"What is the critical length?", {}},
      {"Linear thermal expansion: alpha = 17e-6 1/K", {}},
      {"n + p?", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_symbols(tokenize(c.question)), c.symbols) << c.question;
}

TEST(AskedOutput, AResultIsAskedByItsSymbol) {
  eng::ProcedureSpec bragg = bragg_angle();
  bragg.outputs[0].symbols = {"θ"};
  bragg.outputs[1].symbols = {"2θ"};
  const eng::ProcedureSpec profile =
      procedure("Concentration profile", "Cx", {{"Cx", "concentration at depth x"}, {"z", "erf argument"}});
  struct Case {
    const eng::ProcedureSpec* procedure;
    const char* question;
    std::optional<std::string> expected;
  } cases[] = {
      {&bragg, "θ? d = 0.2 nm, λ = 0.154 nm", "theta_deg"},
      {&bragg, "theta for d = 0.2 nm", "theta_deg"},
      {&bragg, "2θ for d = 0.2 nm, λ = 0.154 nm", "two_theta_deg"},
      {&bragg, "d = 0.2 nm, λ = 0.154 nm -> 2θ", "two_theta_deg"},
      // The result's own symbol, where it is no English word; of a display twin, the first.
      {&heat_capacity(), "Cv? θD = 343 K, T = 77 K", "Cv"},
      {&d_spacing(), "d of (220), a = 0.4049 nm", "d"},
      // A symbol of no result leaves the asked words to decide.
      {&d_spacing(), "x? a = 0.4 nm", std::nullopt},
      // A result written as a function of its variable: the variable is its subscript.
      {&profile, "C(x)? C0 = 0.1, Cs = 1, x = 0.4 mm", "Cx"},
      {&profile, "C(x): C0 = 0.1, Cs = 1", "Cx"},
      {&profile, "C(t)? C0 = 0.1, Cs = 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(find_asked_output(*c.procedure, tokenize(c.question)), c.expected) << c.question;
}

// A change typed without its Greek letter ("dL", "dd", "deltaV") is the result written with
// it, the letter after it in either case; "d" alone, or another letter after it, is not.
TEST(AskedOutput, AChangeIsAskedByItsSymbolTypedWithoutItsGreekLetter) {
  eng::ProcedureSpec rod = procedure("Elastic deformation of a rod", "elongation_mm",
                                     {{"elongation_mm", "elongation in mm"}, {"diameter_change_um", "diameter change in um"}});
  rod.outputs[0].symbols = {"\u0394L", "\u0394l", "\u03B4"};
  rod.outputs[1].symbols = {"\u0394d"};
  struct Case {
    const char* written;
    std::optional<std::string> expected;
  } cases[] = {
      {"\u0394L", "elongation_mm"}, {"dL", "elongation_mm"},      {"dl", "elongation_mm"},
      {"delta_L", "elongation_mm"},  {"deltaL", "elongation_mm"}, {"dd", "diameter_change_um"},
      {"Dd", "diameter_change_um"},  {"d", std::nullopt},         {"dx", std::nullopt},
      {"dLd", std::nullopt},         {"L", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(output_written_as(rod, c.written), c.expected) << c.written;
}

}  // namespace
}  // namespace zy::ask
