/*
 * Checks find_asked_output from question text to chosen symbol, on small procedures built in
 * memory. The first test runs a table of questions over shared procedures, covering a clear
 * winner, ties, the clause route and questions that match nothing. The second varies the number of
 * outputs when only the procedure's name holds the asked word and its primary names no listed
 * output.
 */
#include "ask/asked_output.h"

#include <gtest/gtest.h>

namespace zy::ask {
namespace {

// Sets only what the cases need. The kind is left at its default, so the outputs of a procedure
// all share one kind, while one_quantity wants a "number" beside something that is not. Ties such
// as d and d_nm therefore stay unresolved here, and the expected values of nothing depend on that.
eng::ProcedureSpec procedure(std::string name, std::string primary,
                             std::vector<std::pair<std::string, std::string>> outputs) {
  eng::ProcedureSpec p;
  p.key = "k";
  p.name = std::move(name);
  p.primary = std::move(primary);
  for (auto& [symbol, meaning] : outputs) {
    eng::OutputSpec o;
    o.symbol = std::move(symbol);
    o.meaning = std::move(meaning);
    p.outputs.push_back(std::move(o));
  }
  return p;
}

// The primary is rho_gcc, yet the density question expects rho: the meaning of rho holds both
// "theoretical" and "density", that of rho_gcc only "density", so the overlap is 2 against 1 and
// the primary is not consulted.
const eng::ProcedureSpec& theoretical_density() {
  static const eng::ProcedureSpec p = procedure(
      "Theoretical density of a metal", "rho_gcc",
      {{"rho", "theoretical density"}, {"rho_gcc", "density in g/cm^3"}, {"a_nm", "lattice parameter a in nm"}});
  return p;
}

// The name and the meaning of lame_GPa both carry "constant". The expected lame_GPa, not the
// primary G, shows that a matching output goes before the name fallback.
const eng::ProcedureSpec& elastic_constants() {
  static const eng::ProcedureSpec p =
      procedure("Isotropic elastic constants", "G",
                {{"G", "shear modulus"},
                 {"G_GPa", "shear modulus in GPa"},
                 {"K", "bulk modulus"},
                 {"K_GPa", "bulk modulus in GPa"},
                 {"lame_GPa", "Lame's first constant in GPa"}});
  return p;
}

// Function-local statics outlive the test body, so the case table can hold plain pointers to them.
const eng::ProcedureSpec& d_spacing() {
  static const eng::ProcedureSpec p = procedure("Interplanar spacing of a cubic crystal", "d",
                                                {{"d", "interplanar spacing"}, {"d_nm", "interplanar spacing in nm"}});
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
      // Both bulk moduli reach the same overlap: no choice.
      {&elastic_constants(), "What is the bulk modulus?", std::nullopt},
      {&elastic_constants(), "Elastic constants: E = 200 GPa, nu = 0.3", "lame_GPa"},
      // A single one-character term is still the key term; both outputs are named by it.
      {&d_spacing(), "What is d?", std::nullopt},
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

TEST(AskedOutput, NameFallbackTakesTheOnlyOutputOrNothing) {
  // "missing" matches no output symbol, so the primary cannot answer and the single output W does;
  // with two outputs the same fallback has no ground to choose.
  const eng::ProcedureSpec single = procedure("Lever rule fraction", "missing", {{"W", "liquid share"}});
  EXPECT_EQ(find_asked_output(single, tokenize("What is the fraction?")), "W");
  const eng::ProcedureSpec two = procedure("Lever rule fraction", "missing", {{"W", "liquid share"}, {"V", "solid share"}});
  EXPECT_EQ(find_asked_output(two, tokenize("What is the fraction?")), std::nullopt);
  // Here the primary is "W" but the output list is empty, so the name match must not return a
  // symbol that no output has.
  const eng::ProcedureSpec none = procedure("Lever rule fraction", "W", {});
  EXPECT_EQ(find_asked_output(none, tokenize("What is the fraction?")), std::nullopt);
}

}  // namespace
}  // namespace zy::ask
