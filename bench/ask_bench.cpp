// Reading questions with the built-in model: every documented question of the package,
// as a user would type it into the ask box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "ask/words/tokens.h"
#include "lib/model.h"
#include "lib/testing/student_rows.h"

namespace {

using namespace zy;

std::vector<std::string> documented_questions(const eng::Model& model) {
  std::vector<std::string> out;
  for (const json::Value& form : model.data.forms) {
    if (const json::Value* q = form.find("q"); q && q->is_string()) out.push_back(q->text());
    if (const json::Value* checks = form.find("checks"); checks && checks->is_array())
      for (const json::Value& check : checks->items())
        if (const json::Value* q = check.find("q"); q && q->is_string()) out.push_back(q->text());
  }
  return out;
}

// One question per iteration, round robin; the counter reports the median over every
// question asked, so a few slow ones do not hide behind a fast mean. `slowest_ms` is the
// slowest question by its best time over the rounds, which a pause of the machine in one
// round does not move; `max_ms` is the slowest single reading, pauses and all.
void ask_round_robin(benchmark::State& state, const eng::Model& model, const std::vector<std::string>& questions) {
  benchmark::DoNotOptimize(ask::ask_question(model, questions.front()));  // builds the shared index
  std::vector<double> ms;
  std::vector<double> best(questions.size(), -1.0);
  size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    json::Value reply = ask::ask_question(model, questions[i]);
    const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ms.push_back(took);
    best[i] = best[i] < 0 ? took : std::min(best[i], took);
    benchmark::DoNotOptimize(reply);
    i = (i + 1) % questions.size();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["slowest_ms"] = *std::max_element(best.begin(), best.end());
  state.counters["questions"] = static_cast<double>(questions.size());
}

// Every question of the student-question files, as students write them: full sentences,
// calculator-box lines, decoys and traps. Three rounds, so each question's time is the best
// of three.
std::vector<std::string> student_questions() {
  return ms::testing::student_question_texts(std::filesystem::path(QUORLEN_BENCH_DIR) / ".." /
                                             "materials-science/src/lib/testdata/student_questions");
}

const std::vector<std::string>& all_student_questions() {
  static const std::vector<std::string> questions = student_questions();
  return questions;
}

void BM_AskStudentQuestions(benchmark::State& state) {
  ask_round_robin(state, ms::builtin_model(), all_student_questions());
}
BENCHMARK(BM_AskStudentQuestions)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(static_cast<benchmark::IterationCount>(3 * all_student_questions().size()));

// The questions asked backwards or in steps among the course problems: a capability's
// input from a stated result, or a plan of two or three calls. Each row's question is its
// last column. Three rounds, as for the student questions.
std::vector<std::string> backwards_questions() {
  const std::filesystem::path folder =
      std::filesystem::path(QUORLEN_BENCH_DIR) / ".." / "materials-science/src/lib/testdata/course_problems";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".tsv" && entry.path().filename().string().starts_with("backwards"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != '#')
        if (const size_t tab = line.rfind('\t'); tab != std::string::npos) out.push_back(line.substr(tab + 1));
  }
  return out;
}

const std::vector<std::string>& all_backwards_questions() {
  static const std::vector<std::string> questions = backwards_questions();
  return questions;
}

void BM_AskBackwardsQuestions(benchmark::State& state) {
  ask_round_robin(state, ms::builtin_model(), all_backwards_questions());
}
BENCHMARK(BM_AskBackwardsQuestions)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(static_cast<benchmark::IterationCount>(3 * all_backwards_questions().size()));

void BM_AskDocumentedQuestions(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  ask_round_robin(state, model, documented_questions(model));
}
BENCHMARK(BM_AskDocumentedQuestions)->Unit(benchmark::kMicrosecond);

// A question no documented form matches, so the readings of the best-ranked capabilities
// decide.
void BM_AskFreeQuestion(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    json::Value reply = ask::ask_question(
        model, "What is the theoretical density of copper, an FCC metal with atomic radius 0.128 nm and molar mass "
               "63.55 g/mol?");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_AskFreeQuestion)->Unit(benchmark::kMicrosecond);

// A question no one capability answers, read as a plan of three calls: the Bragg angle
// gives the spacing, the spacing the lattice parameter, and that the density.
void BM_AskThreeStepPlan(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    json::Value reply = ask::ask_question(
        model, "X-rays of wavelength 0.1542 nm give a peak of a cubic metal at a Bragg angle of 21.65° from planes whose "
               "sum of the squared Miller indices is 3. The metal has 4 atoms per unit cell and an atomic weight of "
               "63.55 g/mol. What is its density?");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_AskThreeStepPlan)->Unit(benchmark::kMicrosecond);

// A question in two steps: the diffusion coefficient at the temperature, then the time.
void BM_AskTwoStepPlan(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    json::Value reply = ask::ask_question(
        model, "Carbon diffuses into a steel with D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol at 1000 °C. The initial "
               "concentration is 0.2 wt% C and the surface concentration is 1.0 wt% C. How long until the concentration "
               "at a depth of 0.5 mm reaches 0.6 wt% C?");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_AskTwoStepPlan)->Unit(benchmark::kMicrosecond);

// A question of 2,000 bytes with one word of 975 letters: each word of a question is
// compared with every symbol of the model, and is spelled once for all of them.
void BM_AskLongWord(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  std::string question = "Arrhenius diffusivity: D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 773 K, ";
  question += std::string(975, 'q');
  const size_t end_of_word = question.size();
  question += " = 5";
  while (question.size() + 4 <= 1990) question += " and";
  // A new word every time: a word read before is remembered.
  size_t n = 0;
  for (auto _ : state) {
    for (size_t k = 0, v = n++; k < 6; ++k, v /= 26) question[end_of_word - 1 - k] = static_cast<char>('a' + v % 26);
    json::Value reply = ask::ask_question(model, question);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_AskLongWord)->Unit(benchmark::kMicrosecond);

// Questions written as students and engineers write them, with units of negative powers
// and marks, index notation, symbols that differ in case and degree signs: the readings of
// the best-ranked capabilities decide each one. Median and slowest time per question.
void BM_AskWrittenQuestions(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = {
      "What is the interplanar spacing of the (111) planes in a cubic crystal with a = 0.3615 nm?",
      "spacing of the (11-20) planes of a hexagonal crystal, a = 0.32 nm, c = 0.52 nm",
      "angle between the directions [100] and <111> in a cubic crystal",
      "maximum Schmid factor of an FCC crystal loaded along [001]",
      "Schmid factor for load = (001), plane = (111), direction = [1-10], sigma = 52 MPa",
      "Find the electron concentration with Nd = 1e22 cm^-3, Na = 2e21 cm^-3 and ni = 1e16 cm^-3",
      "How much does a 0.5 m rod with alpha = 17e-6 K^-1 grow when heated by dT = 100 K?",
      "What is the critical crack length for K_IC = 55 MPa*m^0.5 and sigma = 1000 MPa?",
      "What is the theoretical density of FCC copper with R = 0.128 nm and A = 63.55 g/mol?",
      "HCP cell density with a = 0.3209 nm, c = 0.5211 nm and A = 24.31 g/mol",
      "What is the unit cell volume for a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, alpha = 90°, beta = 100°, gamma = 90°?",
      "Bragg spacing for theta = 22.5° and a wavelength of 154 pm, first order",
      "convert the Miller-Bravais direction [2-1-10] to three indices",
      "planar density of the {110} planes in BCC iron with a = 0.2866 nm",
  };
  ask_round_robin(state, model, questions);
}
BENCHMARK(BM_AskWrittenQuestions)->Unit(benchmark::kMicrosecond);

// Lists with units and indices in brackets, as lab reports write them: each list's unit
// is read, checked against its input and converted, and the brackets' kind is kept.
void BM_AskListQuestions(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = {
      "Hall-Petch: grain sizes of 10, 20, 50 mm, yield strengths 300, 250, 200 MPa. What is the yield strength at "
      "d_target_um = 5?",
      "Arrhenius fit: D = 1e-14, 1e-13, 1e-12 m^2/s at 500, 600, 700 °C. Find the activation energy.",
      "The conductivity is 0.5, 5 and 40 S/m at 300, 350 and 400 K. What is the band gap?",
      "Avrami: transformed fractions 0.1, 0.5 and 0.9 after 10, 20 and 40 min. Find the Avrami exponent n.",
      "Creep stress exponent and activation energy: stresses 50, 100, 50 MPa at 800, 800, 880 K with creep rates "
      "3.6e-5, 5.76e-4, 7.2e-3 1/h",
      "Molecular weight averages: mean weights 10, 20, 30 kg/mol with number fractions 0.2, 0.5, 0.3",
      "Diffusivities of [2e-11, 1.1e-10, 5e-10] cm^2/s at [1000, 1100, 1200] K. Find Q.",
      "Schmid factor: slip direction [1 0 -1] on slip plane (1 1 1), load along [0 0 1]",
      "Schmid factor for slip on (111)[-110] when the tensile axis is [123]",
      "Linear density along <1, 1, 0> in FCC copper with a = 0.3615 nm?",
      "find d: lambda = 0.154 nm, theta = 22.4 degrees",
      "Toughness from engineering strains [0, 0.2, 5, 10] % and engineering stresses [0, 0.4, 0.48, 0.45] GPa?",
  };
  ask_round_robin(state, model, questions);
}
BENCHMARK(BM_AskListQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Numbers as people write them: digit groups, powers of ten, a unit in a header or in
// words, spaced unit factors, compound times and angles, an uncertainty, and names with
// digits around the values. Each is read whole before any value is placed.
void BM_AskNumberForms(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = {
      "Arrhenius fit. Temperature (°C): 400, 500, 600; diffusivity (m^2/s): 2e-15, 3e-14, 2.5e-13",
      "Stress [GPa]: 0.05, 0.1, 0.15 at strains 0.00025, 0.0005, 0.00075; Young's modulus?",
      "creep rates of 0.002, 0.03 and 0.5 per hour at 60, 90 and 130 MPa at 900 K",
      "molecular weights of 15,000, 30,000 and 60,000 g/mol with weight fractions 0.2, 0.5 and 0.3",
      "Weibull: what design stress gives a failure probability of 2 × 10^-3 with m = 10 and sigma0 = 300 MPa?",
      "vacancy fraction at 1000 K for a vacancy formation energy of 150 kJ mol-1",
      "engineering stress 480 ± 6 MPa at a strain of 0.15: true stress?",
      "a first-order peak at 2θ = 38.2° with λ = 0.1542 nm; interplanar spacing?",
      "Larson-Miller parameter for rupture after 2 h 15 min at 900 K",
      "monoclinic cell a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, β = 101°30′: volume?",
      "a 60/40 brass with k = 0.1 MPa m^0.5: yield strength at a grain diameter of 8 µm (Eq. 7.7)?",
      "Fraction transformed 0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min; find n and k.",
  };
  ask_round_robin(state, model, questions);
}
BENCHMARK(BM_AskNumberForms)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The reader's worst texts near its limits: up to 1000 bytes and the most tokens a question
// may have, of nested powers and roots, numbers past the range of a double, compound times
// and headers. Each exact computation is bounded before it is done, so the slowest stays
// far under the reader's budget.
void BM_AskExtremeNumberForms(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  auto repeated = [](const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() + piece.size() <= bytes && ask::tokenize(out + piece).size() <= ask::kMostQuestionTokens)
      out += piece;
    return out;
  };
  const std::vector<std::string> questions = {
      repeated("t = sqrt(1e99999^400) ", 1000),
      repeated("t = sqrt(((9^400)^400)^400) ", 1000),
      repeated("x = sqrt((((1.0000001^400)^400)^400)^400) s ", 1000),
      repeated("2 ks^120/s^119 1 s, ", 1000),
      repeated("-2 h 15 min 30 s, ", 1000),
      repeated("D (cm2/s): 1e-10, 1e-9; T (\u00B0F): 900 ", 1000),
      repeated("[2.3 \u00D7 10^-400, 1e308] m^2/ms ", 1000),
  };
  ask_round_robin(state, model, questions);
}
BENCHMARK(BM_AskExtremeNumberForms)->Unit(benchmark::kMicrosecond);

}  // namespace
