/*
 * Checks the planning and drawing of figures around an engine answer, from the solve budget and
 * the choice of inputs to sweep down to the finished titles, captions and drawing text. Drawing
 * tests either fill a FigureContext by hand or run eng::solve and pass the answer to
 * build_figure_context. The logs solved_values and solved_texts belong to the fixture and outlive
 * a single call, so a test clears them after its own setup solve and just before the call it
 * measures. Budgets mostly come with first_steps already set, which makes their allowances
 * predictable without running a solve. Many expectations compare exact wording or coordinates, so
 * a change of phrasing or layout shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/solve.h"
#include "figures/plan.h"
#include "figures/testing/plan_fixture.h"
#include "platform/json.h"
#include "py/error.h"

namespace zy::fig {
namespace {

using testing::plan_model;
using testing::solved_values;

// The returned clock captures this and reads now at each call, so a test moves time by changing
// the field. The FakeClock must therefore outlive every budget that holds its clock, and must stay
// at the same address.
struct FakeClock {
  uint64_t now = 1000;
  Clock clock() {
    return [this] { return now; };
  }
};

// Presets first_steps, which a budget otherwise learns from its first solve, so step_allowance and
// solve_limit can be checked at once. The remaining arguments go straight to make_figure_budget.
FigureBudget known_budget(std::string key, std::optional<uint64_t> count, uint64_t first_steps,
                          std::optional<double> ms = std::nullopt, Clock clock = steady_micros) {
  FigureBudget b = make_figure_budget(plan_model(), std::move(key), std::nullopt, count, ms, std::move(clock));
  b.first_steps = first_steps;
  return b;
}

TEST(FigureBudget, CountsAllowancesAndCaps) {
  const eng::Model& m = plan_model();
  // The requested count is held between 1 and 400: no count gives 400, 0 is raised to 1 and 1000
  // is cut to 400.
  EXPECT_EQ(make_figure_budget(m, "wave", std::nullopt, std::nullopt, std::nullopt).budget, 400u);
  EXPECT_EQ(make_figure_budget(m, "wave", std::nullopt, 0, std::nullopt).budget, 1u);
  EXPECT_EQ(make_figure_budget(m, "wave", std::nullopt, 1000, std::nullopt).budget, 400u);

  // For the positive times the expected allowance is 900000 / ms: 1.5 gives 600000 and 900 gives
  // 1000, which is even less than one first solve of 2000. A time of zero gives 800000, equal to
  // 400 solves of 2000 steps, and a negative time leaves nothing.
  EXPECT_EQ(known_budget("wave", 400, 2000, 0.0).step_allowance(), 800000u);
  EXPECT_EQ(known_budget("wave", 400, 2000, 1.5).step_allowance(), 600000u);
  EXPECT_EQ(known_budget("wave", 400, 2000, 900.0).step_allowance(), 1000u);
  EXPECT_EQ(known_budget("wave", 400, 2000, -1.0).step_allowance(), 0u);
  EXPECT_EQ(known_budget("wave", 400, 2000).step_allowance(), 1200000u);
  // A huge first solve must not wrap around when the allowance is worked out; the result here is
  // first_steps itself.
  EXPECT_EQ(known_budget("wave", 400, UINT64_MAX / 2).step_allowance(), UINT64_MAX / 2);

  // These three cases pin a boundary. With a time given, a first solve of 20000 steps lifts a
  // count of 1 to 400, while 19999 steps leaves it at 1. Without a time the same 20000 steps do
  // not lift it.
  EXPECT_EQ(known_budget("wave", 1, 20000, 5.0).solve_limit(), 400u);
  EXPECT_EQ(known_budget("wave", 1, 19999, 5.0).solve_limit(), 1u);
  EXPECT_EQ(known_budget("wave", 1, 20000).solve_limit(), 1u);
}

TEST(FigureBudget, FirstSolveAndMeteredResolves) {
  NamedInputs light = {{"steps", eng::input_str("150")}};
  FigureBudget b = make_figure_budget(plan_model(), "slow", std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(solve_within_budget(b, light));
  // The first solve becomes the yardstick: its steps are stored in first_steps and also charged to
  // steps_used, but it does not count as a measured solve.
  EXPECT_EQ(b.first_steps, 2000u);
  EXPECT_EQ(b.steps_used, 2000u);
  EXPECT_EQ(b.measured_solves, 0u);

  // Allowance 10000, 9000 used, first solve 2000: the cap is the 1000 left.
  FigureBudget capped = known_budget("slow", 400, 2000, 450.0 / 5.0);
  ASSERT_EQ(capped.step_allowance(), 10000u);
  capped.steps_used = 9000;
  // 999 fits in the 1000 steps left, and the 1001 tried below does not. steps_used is set back to
  // 9000 between the two because the successful solve has been charged to it.
  EXPECT_TRUE(solve_within_budget(capped, {{"steps", eng::input_str("999")}}));
  EXPECT_FALSE(capped.interrupted);
  capped.steps_used = 9000;
  EXPECT_FALSE(solve_within_budget(capped, {{"steps", eng::input_str("1001")}}));
  EXPECT_TRUE(capped.interrupted);
  // The interrupted solve counts as measured and its steps are charged too, so a solve that fails
  // still uses up the allowance.
  EXPECT_EQ(capped.measured_solves, 2u);
  EXPECT_GE(capped.steps_used, 10000u);
  EXPECT_EQ(py::work_limit(), py::kNoWorkLimit);  // unlimited again afterwards

  // With nothing left the call is refused before a solve starts, so solves stays the same.
  // interrupted goes back to false: it describes the latest call and does not stick after an
  // earlier cut-off.
  uint64_t solves = capped.solves;
  EXPECT_FALSE(solve_within_budget(capped, light));  // the allowance is spent
  EXPECT_EQ(capped.solves, solves);
  EXPECT_FALSE(capped.interrupted);
}

TEST(FigureBudget, RemainingSolvesAndTheClock) {
  FakeClock fake;
  FigureBudget b = known_budget("wave", 400, 2000, std::nullopt, fake.clock());
  // Starting the budget at the fake clock's present value makes the elapsed time exactly what the
  // test adds later.
  b.started = fake.now;
  EXPECT_EQ(remaining_solves(b), 400u);  // no solve here yet: no time term, steps mean = first solve
  NamedInputs in = {{"x", eng::input_str("1 m")}};
  ASSERT_TRUE(solve_within_budget(b, in));
  fake.now += 1000;
  // Two limits compete. One solve of the 400 is used, leaving 399; by time, 1000 of the 250000
  // clock units have passed for one solve, so (250000 - 1000) / 1000 = 249 more fit. The smaller
  // one wins.
  EXPECT_EQ(remaining_solves(b), std::min<uint64_t>(249, 399u));
  // Reaching the end of the 250000 window exactly already leaves no solves, although 399 remain by
  // count. The refused call does not raise solves.
  fake.now = b.started + 250000;
  EXPECT_EQ(remaining_solves(b), 0u);
  EXPECT_FALSE(solve_within_budget(b, in));
  EXPECT_EQ(b.solves, 1u);
}

TEST(FigurePlanner, PointCounts) {
  // The middle cases are two fifths of the solves left: 150 gives 60 and 30 gives 12. For 400 that
  // would be 160, but the count stops at 81. For 5 it would be only 2, so all 5 are used instead.
  EXPECT_EQ(main_sweep_points(400), 81u);
  EXPECT_EQ(main_sweep_points(150), 60u);
  EXPECT_EQ(main_sweep_points(30), 12u);
  EXPECT_EQ(main_sweep_points(5), 5u);
  EXPECT_EQ(main_sweep_points(0), 0u);
  EXPECT_EQ(std::min<uint64_t>(further_sweep_points(10), kFurtherSweepPoints), 9u);
  EXPECT_EQ(further_sweep_points(7), 7u);
  EXPECT_EQ(further_sweep_points(4), 4u);
}

// The context keeps a pointer to inputs, so the caller's list must live as long as the context.
// Taking a non-const reference stops a temporary from being passed by mistake.
FigureContext text_context(NamedInputs& inputs, std::vector<PlanInput> info) {
  FigureContext c;
  c.inputs = &inputs;
  c.inputs_info = std::move(info);
  return c;
}

TEST(SweepDiscovery, NumbersInTextsIntegersVectorsAndMatrices) {
  auto values_of = [](const std::vector<SweepInput>& s) {
    std::vector<double> v;
    for (const auto& x : s) v.push_back(x.value);
    return v;
  };
  // The hyphen in Fe-12Cr is read as a separator, so the value is 12 and not -12, and the decimal
  // 3.5 is not offered. 333 and 1234567 are left out, and a text of truth values such as "y = 0"
  // offers nothing even though it holds a digit.
  for (auto [text, want] : std::vector<std::pair<const char*, std::vector<double>>>{
           {"Fe-12Cr-3.5Mo", {12}}, {"N1x22y333", {1, 22}}, {"1234567 and 8", {8}},
           {"x = true, y = 0", {}}, {"a and not b", {}}}) {
    NamedInputs in = {{"alloy", eng::input_str(text)}};
    auto c = text_context(in, {PlanInput{.symbol = "alloy", .type = "text"}});
    EXPECT_EQ(values_of(discover_sweep_inputs(c)), want) << text;
  }
  NamedInputs alloy = {{"alloy", eng::input_str("Fe-12Cr-3.5Mo")}};
  auto ac = text_context(alloy, {PlanInput{.symbol = "alloy", .type = "text"}});
  auto found = discover_sweep_inputs(ac);
  ASSERT_EQ(found.size(), 1u);
  // The span is half open and counts characters from zero: F, e and the hyphen take 0 to 2, the
  // digits 3 and 4, so [3, 5) covers "12".
  EXPECT_EQ(found[0].span, (std::pair<size_t, size_t>{3, 5}));
  EXPECT_EQ(found[0].label, "the number 12 in alloy (Fe-12Cr-3.5Mo)");
  EXPECT_TRUE(found[0].integer);

  // An integer input is judged by its value and not its spelling: 3.0 is accepted as 3, 2.5 is not
  // whole, and a number with a unit is refused.
  for (auto [text, want] : std::vector<std::pair<const char*, std::vector<double>>>{
           {"12 mm", {}}, {"3.0", {3}}, {"2.5", {}}}) {
    NamedInputs in = {{"n", eng::input_str(text)}};
    auto c = text_context(in, {PlanInput{.symbol = "n", .type = "integer"}});
    EXPECT_EQ(values_of(discover_sweep_inputs(c)), want) << text;
  }

  eng::InputSpec vec{.symbol = "v", .kind = "number", .type = "vector"};
  NamedInputs vin = {{"v", eng::input_str("1, 2, 3, 4, 5, 6, 7, 8, 9, 10")}};
  auto vc = text_context(vin, {PlanInput{.symbol = "v", .meaning = "loads", .type = "vector", .spec = vec}});
  auto entries = discover_sweep_inputs(vc);
  // Only the first six of the ten entries are offered, which bounds how many candidates one long
  // vector can add.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].label, "the first entry of the loads");
  EXPECT_EQ(entries[5].label, "the sixth entry of the loads");

  eng::InputSpec mat{.symbol = "A", .kind = "number", .type = "matrix"};
  NamedInputs min = {{"A", eng::input_str("1 2 3; 4 5 6; 7 8 9")}};
  auto mc = text_context(min, {PlanInput{.symbol = "A", .meaning = "stiffness", .type = "matrix", .spec = mat}});
  auto cells = discover_sweep_inputs(mc);
  // Four of the nine cells are offered, taken row by row: the three cells of row 1 and then row 2
  // column 1. Each cell carries the column count of its matrix.
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3].label, "stiffness, row 2 column 1");
  EXPECT_EQ(cells[2].columns, 3u);
}

TEST(SweepScoring, SmallBudgetsUseExplicitValues) {
  NamedInputs in = {{"n", eng::input_str("40")}};
  FigureContext c = text_context(in, {});
  FigureBudget two = known_budget("count", 2, 2000);
  ASSERT_EQ(remaining_solves(two), 2u);
  SweepInput s;
  s.input = "n";
  s.value = 40;
  s.integer = true;
  s.lower = 5;
  auto ranked = rank_sweep_inputs({s}, c, two);
  ASSERT_EQ(ranked.size(), 1u);
  // With two solves left the planner lists values in order of preference instead of an even grid:
  // half of 40, then 10 and 30 from the quarters, then 5, 15 and 35 from the eighths. The lower
  // bound 5 is itself allowed. The order is part of the check.
  EXPECT_EQ(ranked[0].explicit_values, (std::vector<double>{20, 10, 30, 5, 15, 35}));
  EXPECT_TRUE(ranked[0].log);

  SweepInput x;
  x.input = "x";
  x.value = 2.0;
  FigureBudget four = known_budget("wave", 4, 2000);
  // A real input gets one value 30 percent below and one 30 percent above, here 1.4 and 2.6. Four
  // solves still use this short list and seven no longer do, so the switch lies between them.
  EXPECT_EQ(rank_sweep_inputs({x}, c, four)[0].explicit_values, (std::vector<double>{0.7 * 2.0, 1.3 * 2.0}));
  FigureBudget seven = known_budget("wave", 7, 2000);
  EXPECT_FALSE(rank_sweep_inputs({x}, c, seven)[0].explicit_values);
}

TEST(SweepScoring, ProbeGroupsInOrder) {
  // Ranks one input of a capability whose answer is constant. Since no probe ever changes the
  // answer, the ranking goes through all its probe groups, and the log shows their full order.
  auto probes_for = [](double v, bool integer, std::optional<double> lower) {
    NamedInputs in = {{"v", eng::input_str("0.5")}};
    if (integer) in.emplace_back("n", eng::input_str("3"));
    auto answer = eng::solve(plan_model(), "flat", in, std::nullopt);
    auto setup = build_figure_context(plan_model().data, "flat", answer, in);
    FigureBudget b = known_budget("flat", 400, 2000);
    SweepInput s;
    s.input = integer ? "n" : "v";
    s.value = v;
    s.integer = integer;
    s.lower = lower;
    // The eng::solve call above may have left values in the log, so it is emptied to leave just
    // the probes.
    solved_values().clear();
    EXPECT_TRUE(rank_sweep_inputs({s}, setup->context, b).empty());  // a constant answer never moves
    // The lambda's deduced return type drops the reference, so each caller gets its own copy and
    // the next clear does not affect it.
    return solved_values();
  };
  // After the first pair 2 and 4, the walk goes outward by 1, 2, 3 and 4. The last step would give
  // -1 and 7, and -1 is below the lower bound 0, so 7 stands alone. The values 2 and 4 appear
  // twice because later groups do not skip what an earlier group tried.
  EXPECT_EQ(probes_for(3, true, 0.0), (std::vector<double>{2, 4, 2, 4, 1, 5, 0, 6, 7}));
  EXPECT_EQ(probes_for(12, true, std::nullopt),
            (std::vector<double>{7, 17, 11, 13, 10, 14, 9, 15, 8, 16, 6, 18, 11, 13, 10, 14, 9, 15, 8, 16}));
  double v = 0.5;
  // Without a lower bound the probes may go through zero and below: v - 0.5 is 0 and v - 1 is
  // -0.5. The vectors are compared exactly, so the order of the groups matters as well as their
  // values.
  EXPECT_EQ(probes_for(v, false, std::nullopt),
            (std::vector<double>{0.6 * v, 1.4 * v, 0.9 * v, 1.1 * v, 0.99 * v, 1.01 * v, v - 0.5, v + 0.5, v - 1, v + 1,
                                 v - 1, v + 1, v / 10, 10 * v, v / 3, 3 * v}));
}

TEST(RangeSweep, StepwiseWalkFromTwelve) {
  NamedInputs in = {{"n", eng::input_str("12")}};
  auto answer = eng::solve(plan_model(), "count", in, std::nullopt);
  auto setup = build_figure_context(plan_model().data, "count", answer, in);
  ASSERT_TRUE(setup);
  FigureBudget b = known_budget("count", 400, 2000);
  SweepInput s;
  s.input = "n";
  s.label = "number of things";
  s.value = 12;
  s.integer = true;
  s.integer_span = true;
  s.plotted = setup->context.plotted;
  solved_values().clear();
  auto d = figure_range_sweep(b, setup->context, s, 41);
  ASSERT_TRUE(d);
  std::vector<double> first(solved_values().begin(), solved_values().begin() + 4);
  // The walk steps outward from 12, trying the lower neighbour first. Fifteen solves fit the
  // caption's range: seven pairs reach 5 and 19, and one more step down reaches 4. The user's own
  // point at 12 is not solved again.
  EXPECT_EQ(first, (std::vector<double>{11, 13, 10, 14}));
  EXPECT_EQ(solved_values().size(), 15u);  // 16 answered points with the user's own
  EXPECT_EQ(d->title, "Twice the number against number of things");
  // The caption tells a student what the curve shows, not how many times it was solved.
  EXPECT_NE(d->caption.find("Twice the number as n runs from 4 to 19, every other input as you entered it. Marked"),
            std::string::npos)
      << d->caption;
  EXPECT_EQ(d->caption.find("solution"), std::string::npos) << d->caption;
  EXPECT_NE(d->caption.find("Marked: your n = 12 gives m = 24."), std::string::npos) << d->caption;
}

// A count with only two valid whole values draws no line joining two points; a third
// value makes it a figure.
TEST(RangeSweep, ACountNeedsThreeWholeValues) {
  NamedInputs in = {{"n", eng::input_str("1")}};
  auto answer = eng::solve(plan_model(), "count", in, std::nullopt);
  auto setup = build_figure_context(plan_model().data, "count", answer, in);
  ASSERT_TRUE(setup);
  // The bounds leave the whole values 1 and 2 in the first round and 1, 2 and 3 in the second.
  // Each round makes a new budget, so the first sweep cannot use up solves of the second.
  for (double upper : {2.0, 3.0}) {
    FigureBudget b = known_budget("count", 400, 2000);
    SweepInput s;
    s.input = "n";
    s.label = "number of things";
    s.value = 1;
    s.integer = true;
    s.integer_span = true;
    s.lower = 1;
    s.upper = upper;
    s.plotted = setup->context.plotted;
    EXPECT_EQ(figure_range_sweep(b, setup->context, s, 41).has_value(), upper == 3.0) << upper;
  }
}

TEST(FigurePlanner, PlansAtMostFourFiguresForTheFixtureCapabilities) {
  NamedInputs in = {{"x", eng::input_str("2 m")}, {"k", eng::input_str("1")}, {"mode", eng::input_str("double")}};
  auto figures = plan_figures(plan_model(), "wave", in, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_GE(figures.size(), 2u);
  EXPECT_LE(figures.size(), 4u);
  EXPECT_EQ(figures[0].slug, "wave-live-1");
  EXPECT_EQ(figures[0].title, "Height of the wave against position");
  bool choice = false;
  // Only the first figure's place is fixed; the choice figure may come anywhere after it, so the
  // whole list is searched.
  for (const auto& f : figures) choice = choice || f.title == "Height of the wave for each choice of mode of the wave";
  EXPECT_TRUE(choice);
  EXPECT_NE(figures[0].caption.find(" Your inputs: x = 2 m, k = 1, mode = double."), std::string::npos);

  // A prior answer that is not solved is released and the capability solved once.
  eng::Answer refused;
  refused.outcome = "INVALID_INPUT";
  // The text "two" is no number, so the fresh solve fails as well and no figure can be planned.
  NamedInputs bad = {{"x", eng::input_str("two")}};
  EXPECT_TRUE(plan_figures(plan_model(), "wave", bad, std::nullopt, std::nullopt, std::nullopt, PriorAnswer{refused, 10})
                  .empty());
}

}  // namespace
}  // namespace zy::fig

namespace zy::fig {
namespace {

// Expects valid JSON, since the parsed value is dereferenced directly. Use it for literals written
// in the tests.
json::Value J(std::string_view text) { return *json::parse(text).value; }

TEST(ListPlot, EntryAndPairedPlots) {
  FigureContext c;
  c.outputs = {{"N_values", "1", "allowed values of h^2 + k^2 + l^2", J("[2, 4, 6, 8, 10, 12]")}};
  auto entry = figure_list_plot(c);
  ASSERT_TRUE(entry);
  // The meaning's "h^2" is shown with a raised digit in the title, while the caption uses the
  // symbol N_values unchanged.
  EXPECT_EQ(entry->title, "The computed allowed values of h² + k² + l²");
  EXPECT_EQ(entry->caption, "Every entry of N_values as computed for your inputs (6 entries: 2, 4, 6, 8, 10, 12).");
  EXPECT_NE(entry->body.find(">Entry</text>"), std::string::npos);

  c.outputs = {{"x", "m", "", J("[1, 2, 3, 4]")}, {"y", "m", "", J("[0.5, 1.5, 2.5, 3.5]")}};
  auto paired = figure_list_plot(c);
  ASSERT_TRUE(paired);
  EXPECT_EQ(paired->title, "y against x");  // one-letter symbols keep their case
  EXPECT_EQ(paired->caption, "The computed y plotted against x (4 points, from your inputs).");
  size_t stems = 0;
  // Searches for the class together with x1= so that other elements using the same class name do
  // not match. At least one such line per point is required, and more are tolerated.
  for (size_t at = paired->body.find(R"(<line class="zyp-g" x1=)"); at != std::string::npos;
       at = paired->body.find(R"(<line class="zyp-g" x1=)", at + 1))
    ++stems;
  EXPECT_GE(stems, 4u);
  EXPECT_EQ(paired->body.find("zyp-lt"), std::string::npos);  // one series: no legend

  // These lists are equally long too, but unlike x and y above they are drawn as two series over
  // the entry number. The caption writes out eight values of the first series and shortens the
  // rest to dots.
  c.outputs = {{"a", "m", "", J("[1, 2, 3, 4, 5, 6, 7, 8, 9]")}, {"ab", "m", "", J("[1, 1, 1, 1, 1, 1, 1, 1, 1]")}};
  auto nine = figure_list_plot(c);
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->caption,
            "Every entry of a, ab as computed for your inputs (9 entries, a first: 1, 2, 3, 4, 5, 6, 7, 8, ...).");
  EXPECT_EQ(nine->title, "The computed a, ab");

  // A list of one entry and a list with a text in it are both unusable, and with no other output
  // there is nothing to plot.
  c.outputs = {{"one", "", "", J("[1]")}, {"text", "", "", J("[1, \"a\"]")}};
  EXPECT_FALSE(figure_list_plot(c));
}

}  // namespace
}  // namespace zy::fig

namespace zy::fig {
namespace {

// Moves on by one character after each hit, so overlapping matches are counted as well.
size_t count_in(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

PlanInput declared(std::string symbol, std::string type) {
  // The spec must be built before the strings are moved into the PlanInput below; the other order
  // would read moved-from strings.
  eng::InputSpec spec{.symbol = symbol, .kind = "number", .type = type};
  return PlanInput{.symbol = std::move(symbol), .type = std::move(type), .spec = spec};
}

TEST(NetworkFigure, TriangleOnACircle) {
  NamedInputs in = {{"g", eng::input_str("A-B 2, B-C 3, C-A 1")}};
  FigureContext c;
  c.inputs = &in;
  c.inputs_info = {declared("g", "edges")};
  c.outputs = {{"nearest_node", "", "", J("\"C\"")}};
  auto d = figure_network(c);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The network of g (3 nodes, 3 edges)");
  // The nodes sit at the top, lower right and lower left, the last two 118 either side of x = 300.
  // The top node and the lower left one have different classes, which is how the node named by the
  // answer stands out.
  EXPECT_NE(d->body.find(R"(<circle class="zyp-d4" cx="300.0" cy="56.0" r="13"/>)"), std::string::npos);
  EXPECT_NE(d->body.find(R"(cx="418.0" cy="219.5")"), std::string::npos);
  EXPECT_NE(d->body.find(R"(<circle class="zyp-d" cx="182.0" cy="219.5" r="13"/>)"), std::string::npos);
  EXPECT_EQ(count_in(d->body, "zyp-vt"), 3u);
  EXPECT_EQ(d->caption,
            "The 3 edges as given (weights written on them), drawn with the nodes on a circle. Filled: nodes named by "
            "the answer (C).");

  // 31 weighted edges: no weight is written, and the caption does not claim it.
  std::string many;
  // Builds edges such as "n0-m0 1". The pair (i % 20, i % 9) first repeats at 180, so all 31 edges
  // differ, and the n and m prefixes keep a node from being joined to itself.
  for (int i = 0; i < 31; ++i) many += (i ? ", " : "") + std::string("n") + std::to_string(i % 20) + "-m" + std::to_string(i % 9) + " 1";
  NamedInputs big = {{"g", eng::input_str(many)}};
  c.inputs = &big;
  auto dense = figure_network(c);
  ASSERT_TRUE(dense);
  EXPECT_EQ(count_in(dense->body, "zyp-vt"), 0u);
  EXPECT_EQ(dense->caption.find("weights"), std::string::npos);
}

TEST(NetworkFigure, EdgesFromOutputs) {
  FigureContext c;
  NamedInputs none;
  c.inputs = &none;
  c.outputs = {{"edges", "", "", J("[[1, 2], [2, 3]]")}};
  auto d = figure_network(c);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed edges as a graph");
  // One item that is not a pair rejects the whole list; the valid edge [1, 2] is not drawn alone.
  c.outputs = {{"edge_list", "", "", J("[[1, 2], 5]")}};
  EXPECT_FALSE(figure_network(c));
}

TEST(PointsFigure, PointsLabelsAndTheLine) {
  NamedInputs in = {{"X", eng::input_str("0 0; 1 0; 0 1; 1 1")}, {"w", eng::input_str("0, 0")}, {"b", eng::input_str("0.5")}};
  FigureContext c;
  c.inputs = &in;
  c.inputs_info = {declared("X", "matrix"), declared("w", "vector"), declared("b", "number")};
  c.outputs = {{"class", "", "", J(R"(["a", "b", "a", "c"])")}};
  auto d = figure_points(c);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The points of X in the plane");
  // The closing quote in the pattern matters: without it, zyp-d would also match zyp-d3. Class "a"
  // covers two points and "b" and "c" one each, which gives three legend texts.
  EXPECT_EQ(count_in(d->body, R"(<circle class="zyp-d" )"), 2u);
  EXPECT_EQ(count_in(d->body, R"(<circle class="zyp-d3" )"), 1u);
  EXPECT_EQ(count_in(d->body, "zyp-lt"), 3u);
  // w = (0, 0) draws no line, and the caption does not mention one.
  EXPECT_EQ(d->body.find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(d->caption, "The 4 rows of X as points (first column across, second up), coloured by class.");

  // The context points at this list, so changing w here is enough for the next call. With w = (1,
  // -1) and b = 0.5 the line is y = x + 0.5, which crosses the square spanned by the four points.
  in[1].second = eng::input_str("1, -1");
  auto line = figure_points(c);
  ASSERT_TRUE(line);
  EXPECT_NE(line->body.find("stroke-dasharray=\"6 4\""), std::string::npos);
  EXPECT_TRUE(line->caption.ends_with(" Line: where w.x + b = 0."));
}

TEST(PointsFigure, Vectors) {
  NamedInputs in = {{"u", eng::input_str("1, 0")}, {"v", eng::input_str("0, 0")}};
  FigureContext c;
  c.inputs = &in;
  c.inputs_info = {declared("u", "vector"), declared("v", "vector")};
  // The two inputs get the same unit as the force output, so all three vectors can share one pair
  // of axes.
  c.inputs_info[0].unit = c.inputs_info[1].unit = "N";
  c.outputs = {{"force", "N", "", J("[0, 2]")}};
  auto d = figure_points(c);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption, "Each vector drawn from the origin: u = (1, 0), force = (0, 2) (answers drawn bold). Zero (not drawn): v.");
  EXPECT_NE(d->body.find(R"(<line class="zyp-c4")"), std::string::npos);
  EXPECT_NE(d->body.find(R"(<line class="zyp-c2")"), std::string::npos);
}

TEST(ComplexRootsFigure, MarkersAndTheUnitCircle) {
  FigureContext c;
  NamedInputs none;
  c.inputs = &none;
  c.outputs = {{"z", "", "", J(R"({"re": 1, "im": 0})")}};
  FigureBudget b = known_budget("wave", 400, 2000);
  auto d = figure_complex_roots(b, c, nullptr);
  ASSERT_TRUE(d);
  // The origin is at (300, 161) and one unit is 100.9 long, so z = 1 lands at x = 400.9. The label
  // is shifted 9 right and 8 up from the marker.
  EXPECT_NE(d->body.find(R"(<circle class="zyp-m" cx="400.9" cy="161.0" r="6"/><text class="zyp-mt" x="409.9" y="153.0">z = 1</text>)"),
            std::string::npos);
  EXPECT_EQ(d->title, "The roots in the complex plane");
  EXPECT_EQ(d->caption, "Your inputs give z = 1.");

  c.outputs.push_back({"R", "", "radius of the circle", J("1")});
  auto circle = figure_complex_roots(b, c, nullptr);
  ASSERT_TRUE(circle);
  // A radius of 1 gives a circle of 100.9 around the origin, the same scale as the marker, so it
  // passes exactly through z = 1.
  EXPECT_NE(circle->body.find(R"(<circle class="zyp-c4" stroke-dasharray="5 4" cx="300.0" cy="161.0" r="100.9"/>)"),
            std::string::npos);
  EXPECT_TRUE(circle->caption.ends_with(" Dashed: the unit circle."));

  // A plain real number is not taken as a complex root, so no figure is drawn.
  c.outputs = {{"x", "", "", J("1")}};
  EXPECT_FALSE(figure_complex_roots(b, c, nullptr));
}

}  // namespace
}  // namespace zy::fig

namespace zy::fig {
namespace {

// Solves the inputs and returns the finished setup by value. The checks use EXPECT because the
// ASSERT macros work only in functions returning void. The solve can write to the fixture logs, so
// callers clear them afterwards.
PlanSetup setup_for(std::string_view key, const NamedInputs& in) {
  auto answer = eng::solve(plan_model(), key, in, std::nullopt);
  EXPECT_EQ(answer.outcome, "SOLVED") << answer.message;
  auto setup = build_figure_context(plan_model().data, key, answer, in);
  EXPECT_TRUE(setup);
  return std::move(*setup);
}

TEST(TruthTableFigure, AssignmentMode) {
  NamedInputs in = {{"s", eng::input_str("a=1, b=0")}};
  PlanSetup s = setup_for("gate", in);
  FigureBudget b = known_budget("gate", 400, 2000);
  testing::solved_texts().clear();
  auto d = figure_truth_table(b, s.context);
  ASSERT_TRUE(d);
  // The rows count upward in binary with a as the leading digit. The user's own row a=1, b=0 is
  // absent because its answer is already known, so a table of four rows costs three solves.
  EXPECT_EQ(testing::solved_texts(), (std::vector<std::string>{"a=0, b=0", "a=0, b=1", "a=1, b=1"}));
  EXPECT_EQ(d->title, "Truth table: out for every value of a, b");
  EXPECT_EQ(d->caption,
            "Number of true values for each of the 4 assignments of 0 and 1 to a, b, each computed with that assignment "
            "as s and your other inputs as entered; 3 of 4 give a nonzero value. Ringed row: your s (a=1, b=0) gives out = 1.");
  EXPECT_NE(d->body.find("zyp-k"), std::string::npos);

  NamedInputs styled = {{"s", eng::input_str("A = True; B = FALSE, c: t")}};
  PlanSetup s2 = setup_for("gate", styled);
  testing::solved_texts().clear();
  FigureBudget b2 = known_budget("gate", 400, 2000);
  ASSERT_TRUE(figure_truth_table(b2, s2.context));
  // The first row sets every variable to false but keeps the user's separators and spelling: True
  // becomes False, t becomes f, and FALSE stays as it was.
  EXPECT_EQ(testing::solved_texts().front(), "A = False; B = FALSE, c: f");

  NamedInputs three = {{"s", eng::input_str("a=1 b=0 c=1")}};
  PlanSetup s3 = setup_for("gate", three);
  FigureBudget six = known_budget("gate", 6, 2000);
  EXPECT_FALSE(figure_truth_table(six, s3.context));  // 6 + 1 < 8
  // Three variables make eight rows and the user's own is already answered, so seven solves are
  // exactly enough.
  FigureBudget seven = known_budget("gate", 7, 2000);
  EXPECT_TRUE(figure_truth_table(seven, s3.context));
}

TEST(TruthTableFigure, FormulaMode) {
  NamedInputs in = {{"f", eng::input_str("a and not b")}};
  PlanSetup s = setup_for("logic", in);
  FigureBudget b = known_budget("logic", 400, 2000);
  auto d = figure_truth_table(b, s.context);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "Truth table of f over a, b");
  // Only the opening of the caption is compared, so what follows it can change without breaking
  // this check.
  EXPECT_TRUE(d->caption.starts_with("Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the "
                                     "variables of f replaced by those values. "))
      << d->caption;
}

TEST(GenotypeFigures, BarsAndGrid) {
  NamedInputs in = {{"p1", eng::input_str("AaBb")}, {"p2", eng::input_str("aabb")}};
  PlanSetup s = setup_for("cross", in);
  FigureBudget b = known_budget("cross", 400, 2000);
  testing::solved_texts().clear();
  auto drafts = figure_genotypes(b, s.context);
  ASSERT_EQ(drafts.size(), 2u);
  const auto& solved = testing::solved_texts();
  // The log joins both parents with a bar. Each gene of p2 is varied in turn and its present
  // genotype is skipped: AAbb and Aabb for the first gene, then aaBB and aaBb for the second,
  // which puts aaBb at index 3.
  EXPECT_EQ(solved[0], "AaBb|AAbb");
  EXPECT_EQ(solved[3], "AaBb|aaBb");
  EXPECT_EQ(drafts[0].title, "Dominant letters for each genotype of each gene of p2");
  // The marked value is the user's own cross: AaBb has two capital letters and aabb has none, so
  // dom = 2.
  EXPECT_EQ(drafts[0].caption,
            "Each bar: dominant letters with one gene of p2 changed to the genotype under it, every other gene and input "
            "as you entered them. Highlighted: your p2 = aabb, which gives dom = 2.");
  EXPECT_EQ(drafts[1].title, "Dominant letters for every genotype of the first gene of p1 and p2");

  // p1 has two genes and p2 only one. The capability still solves this input, since setup_for
  // expects SOLVED, so it is the figure step that turns it down.
  NamedInputs single = {{"p1", eng::input_str("AaBb")}, {"p2", eng::input_str("Aa")}};
  PlanSetup s2 = setup_for("cross", single);
  EXPECT_TRUE(figure_genotypes(b, s2.context).empty());  // the genes differ
}

}  // namespace
}  // namespace zy::fig
