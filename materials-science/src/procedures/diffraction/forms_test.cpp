// The documented question forms of the diffraction capabilities: the answered ones and
// their variants solve with the inputs they document, and each refusal, solved with the
// inputs its question states, is refused for the documented reason.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using zy::eng::Answer;
using zy::eng::GivenInput;
using zy::json::Value;

// Capability keys that count as diffraction here. The solved-forms test skips a form whose key is
// not in this set, so a new capability has to be added here, to the prefixes below and to the
// expected counts before its forms are tested.
const std::set<std::string> kDiffractionKeys = {
    "allowed_reflections_cubic", "bragg_angle",         "bragg_spacing",         "bragg_wavelength",
    "cubic_reflection_angle",    "d_spacing_cubic",     "d_spacing_hexagonal",   "d_spacing_orthorhombic",
    "d_spacing_tetragonal",      "d_spacing_triclinic", "structure_factor_cubic"};

// The questions of these capabilities begin with one of these words.
const std::vector<std::string> kPrefixes = {"Allowed reflections:",
                                            "Bragg angle:",
                                            "Bragg spacing:",
                                            "Bragg wavelength:",
                                            "Cubic reflection angle:",
                                            "Cubic interplanar spacing:",
                                            "Tetragonal interplanar spacing:",
                                            "Orthorhombic interplanar spacing:",
                                            "Hexagonal interplanar spacing:",
                                            "Triclinic interplanar spacing:",
                                            "Structure factor:"};

// Recognises a question by its opening words, the only way to tell which capability a refused form
// belongs to, since such a form carries no key.
bool is_diffraction_question(const std::string& q) {
  // Searching backwards from position 0 can match only at the very start, so a prefix that appears
  // later in the text does not count.
  for (const std::string& p : kPrefixes)
    if (q.rfind(p, 0) == 0) return true;
  return false;
}

// Solves a documented reading from its key and its JSON inputs. The question text is never parsed
// here, so these tests cover the solving of a form and not the reading of its wording.
Answer solve_reading(const std::string& key, const Value& inputs) {
  std::vector<GivenInput> given;
  // Each JSON member becomes one named input, kept in the order in which members() yields them.
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

// Joins the outputs into one line in the answer's own order, such as "d=3.084e-10, d_nm=0.3084",
// so that a single string comparison covers names, order and printed digits.
std::string values_of(const Answer& a) {
  std::string text;
  for (const auto& out : a.values) text += (text.empty() ? "" : ", ") + out.name + "=" + out.value.text();
  return text;
}

// Walks all the model's forms, solves those with a diffraction key together with their variants,
// then compares the number of forms per key and a few printed results.
TEST(DiffractionForms, SolvedFormsAndTheirVariantsSolve) {
  std::map<std::string, int> solved_forms;
  std::map<std::string, std::string> first_values;
  for (const Value& form : builtin_model().data.forms) {
    const Value* key = form.find("key");
    // A form without a key is a refusal and is left to the other test. The null test has to come
    // first, because the key's text is read right after it.
    if (key == nullptr || !kDiffractionKeys.count(key->text())) continue;
    const std::string q = form.find("q")->text();
    // Ties the two lists together: a solved form whose question lacks a known prefix fails here,
    // as the same wording on a refusal would go unnoticed by the prefix filter.
    EXPECT_TRUE(is_diffraction_question(q)) << q;
    ++solved_forms[key->text()];
    const Answer answer = solve_reading(key->text(), *form.find("inputs"));
    EXPECT_EQ(answer.outcome, "SOLVED") << q << ": " << answer.message;
    // emplace keeps the first answer if the same question text occurs twice.
    first_values.emplace(q, values_of(answer));
    // Variants are solved under the key of their parent form. A solved form must have a "checks"
    // member, even if it holds no items, because the pointer is dereferenced without a test.
    for (const Value& variant : form.find("checks")->items()) {
      const Answer varied = solve_reading(key->text(), *variant.find("inputs"));
      EXPECT_EQ(varied.outcome, "SOLVED") << variant.find("q")->text() << ": " << varied.message;
    }
  }
  // The exact comparison fails on an added, removed or rekeyed form, and it also keeps the loop
  // above from passing when it matched nothing.
  EXPECT_EQ(solved_forms, (std::map<std::string, int>{{"allowed_reflections_cubic", 3},
                                                      {"bragg_angle", 2},
                                                      {"bragg_spacing", 2},
                                                      {"bragg_wavelength", 2},
                                                      {"cubic_reflection_angle", 2},
                                                      {"d_spacing_cubic", 1},
                                                      {"d_spacing_hexagonal", 2},
                                                      {"d_spacing_orthorhombic", 1},
                                                      {"d_spacing_tetragonal", 1},
                                                      {"d_spacing_triclinic", 2},
                                                      {"structure_factor_cubic", 3}}));
  // Forms stated in angstrom carry their lengths converted to metres.
  EXPECT_EQ(first_values["Bragg angle: d = 0.2087 nm, lambda = 1.542 angstrom, n = 2"],
            "theta_deg=47.6343619912, two_theta_deg=95.2687239823");
  // By Bragg's law d = n lambda / (2 sin theta) = 2 x 1.542e-10 / (2 x 0.5) = 3.084e-10 m. A
  // question missing from the map would read as an empty string and fail.
  EXPECT_EQ(first_values["Bragg spacing: lambda = 1.542 angstrom, theta = 30, n = 2"], "d=3.084e-10, d_nm=0.3084");
  EXPECT_EQ(first_values["Bragg wavelength: d = 0.2 nm, theta = 40, n = 2"],
            "lam=1.28557521937e-10, lam_nm=0.128557521937");
  // The four-index form is accepted because i = -(h + k) = -(1 + 0) = -1.
  EXPECT_EQ(first_values["Hexagonal interplanar spacing: a = 0.3209 nm, c = 0.5211 nm, h = 1, k = 0, i = -1, l = 1"],
            "d=2.45214978145e-10, d_nm=0.245214978145");
}

// Checks the table of refusals against the model in both directions, then solves each row and
// compares the outcome and, for invalid input, the exact message.
TEST(DiffractionForms, RefusedQuestionsAreRefusedForTheirReasons) {
  struct Refusal {
    std::string q;
    std::string outcome;
    const char* key;
    std::vector<GivenInput> inputs;
    std::string message;  // the answer's, for INVALID_INPUT
  };
  // Inputs are written out by hand from each question, so the two must be changed together. Some
  // limits behind the rows: for the cubic angle, d = 300 / sqrt(27), about 57.7 pm, so 2d is about
  // 115 pm, below the 200 pm wavelength; three angles of 120 degrees add up to 360, which flattens
  // the cell to zero volume; the Bragg angles 0 and 90 show that both ends of the range are
  // excluded.
  const std::vector<Refusal> refusals = {
      {"Allowed reflections: structure = FCC, count = 40",
       "INVALID_INPUT",
       "allowed_reflections_cubic",
       {in("structure", "FCC"), in("count", 40)},
       "count: must be at most 15, got 40."},
      {"Allowed reflections: count = 6", "NEEDS_INPUT", "allowed_reflections_cubic", {in("count", 6)}, ""},
      {"Bragg angle: d = 100 pm, lambda = 300 pm",
       "INVALID_INPUT",
       "bragg_angle",
       {in("d", "100 pm"), in("lam", "300 pm")},
       "Bragg angle of a reflection: n lambda must be smaller than 2d (no reflection otherwise)."},
      {"Bragg angle: d = 0.2087 nm", "NEEDS_INPUT", "bragg_angle", {in("d", "0.2087 nm")}, ""},
      {"Bragg spacing: lambda = 154.2 pm, theta = 90",
       "INVALID_INPUT",
       "bragg_spacing",
       {in("lam", "154.2 pm"), in("theta", 90)},
       "Interplanar spacing from Bragg's law: the Bragg angle theta must lie between 0 and 90 degrees."},
      {"Bragg wavelength: d = 200 pm, theta = 0",
       "INVALID_INPUT",
       "bragg_wavelength",
       {in("d", "200 pm"), in("theta", 0)},
       "X-ray wavelength from Bragg's law: the Bragg angle theta must lie between 0 and 90 degrees."},
      {"Cubic reflection angle: a = 300 pm, h = 3, k = 3, l = 3, lambda = 200 pm",
       "INVALID_INPUT",
       "cubic_reflection_angle",
       {in("a", "300 pm"), in("h", 3), in("k", 3), in("l", 3), in("lam", "200 pm")},
       "Reflection angles of a cubic (hkl) plane: this reflection does not occur at this wavelength (lambda >= 2d)."},
      {"Cubic reflection angle: a = 0.3615 nm, h = 1, k = 1, l = 1",
       "NEEDS_INPUT",
       "cubic_reflection_angle",
       {in("a", "0.3615 nm"), in("h", 1), in("k", 1), in("l", 1)},
       ""},
      {"Cubic interplanar spacing: a = 0.3615 nm, h = 0, k = 0, l = 0",
       "INVALID_INPUT",
       "d_spacing_cubic",
       {in("a", "0.3615 nm"), in("h", 0), in("k", 0), in("l", 0)},
       "Interplanar spacing of a cubic crystal: the Miller indices must not all be zero."},
      {"Tetragonal interplanar spacing: a = 300 pm, c = 0 pm, h = 1, k = 0, l = 1",
       "INVALID_INPUT",
       "d_spacing_tetragonal",
       {in("a", "300 pm"), in("c", "0 pm"), in("h", 1), in("k", 0), in("l", 1)},
       "Interplanar spacing of a tetragonal crystal: the lattice parameters must be a positive number."},
      {"Orthorhombic interplanar spacing: a = 0.4 nm, b = 0.5 nm, c = 0.6 nm, h = 0, k = 0, l = 0",
       "INVALID_INPUT",
       "d_spacing_orthorhombic",
       {in("a", "0.4 nm"), in("b", "0.5 nm"), in("c", "0.6 nm"), in("h", 0), in("k", 0), in("l", 0)},
       "Interplanar spacing of an orthorhombic crystal: the Miller indices must not all be zero."},
      {"Hexagonal interplanar spacing: a = 0.3209 nm, c = 0.5211 nm, h = 1, k = 0, i = 1, l = 1",
       "INVALID_INPUT",
       "d_spacing_hexagonal",
       {in("a", "0.3209 nm"), in("c", "0.5211 nm"), in("h", 1), in("k", 0), in("i", 1), in("l", 1)},
       "Interplanar spacing of a hexagonal crystal: in (h k i l) the index i must equal -(h + k)."},
      {"Triclinic interplanar spacing: a = 500 pm, b = 600 pm, c = 700 pm, alpha = 120, beta = 120, gamma = 120, "
       "h = 1, k = 1, l = 0",
       "INVALID_INPUT",
       "d_spacing_triclinic",
       {in("a", "500 pm"), in("b", "600 pm"), in("c", "700 pm"), in("alpha", 120), in("beta", 120), in("gamma", 120),
        in("h", 1), in("k", 1), in("l", 0)},
       "Interplanar spacing of a general (triclinic) cell: the cell angles are incompatible (no cell has them)."},
      {"Triclinic interplanar spacing: a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, h = 1, k = 1, l = 0",
       "NEEDS_INPUT",
       "d_spacing_triclinic",
       {in("a", "0.5 nm"), in("b", "0.6 nm"), in("c", "0.7 nm"), in("h", 1), in("k", 1), in("l", 0)},
       ""},
      {"Structure factor: structure = FCC, h = 0, k = 0, l = 0",
       "INVALID_INPUT",
       "structure_factor_cubic",
       {in("structure", "FCC"), in("h", 0), in("k", 0), in("l", 0)},
       "Structure factor and extinction of a cubic reflection: the Miller indices must not all be zero."},
  };
  std::map<std::string, std::string> documented;
  for (const Value& form : builtin_model().data.forms) {
    const std::string q = form.find("q")->text();
    // Refused forms are those with no key, picked out by prefix. Repeated questions collapse into
    // one entry, the last outcome winning.
    if (form.find("key") == nullptr && is_diffraction_question(q)) documented[q] = form.find("outcome")->text();
  }
  // Must run before the loop, whose operator[] inserts an entry for any question it does not find.
  // As the rows have distinct questions, equal sizes plus a match for each row mean that no
  // documented refusal is left out of the table.
  EXPECT_EQ(documented.size(), refusals.size());
  for (const Refusal& r : refusals) {
    // A row whose question is not documented gets an empty outcome here and fails.
    EXPECT_EQ(documented[r.q], r.outcome) << r.q;
    const Answer answer = testing::ask(r.key, r.inputs);
    EXPECT_EQ(answer.outcome, r.outcome) << r.q;
    // The message of a NEEDS_INPUT answer is not compared, so those rows leave theirs empty.
    if (r.outcome == "INVALID_INPUT") {
      EXPECT_EQ(answer.message, r.message) << r.q;
    }
  }
}

}  // namespace
}  // namespace ms
