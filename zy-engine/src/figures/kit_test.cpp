/*
 * Checks the figure helpers against literal results: sweep ranges and sample points, labels and
 * unit spelling, value texts, genotype scans, truth drawings and the wrapping of drafts into SVG
 * documents. Most tests walk a table of cases or build a small FigureContext by hand. Doubles are
 * compared exactly, so some expected values are written as the arithmetic that yields the same
 * rounding. Drawings are checked by searching for whole SVG fragments, so a change to a layout
 * constant shows up here as a missing fragment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figures/context.h"
#include "figures/kit.h"
#include "figures/outputs.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "platform/json.h"

namespace zy::fig {
namespace {

// Dereferences the parsed value without a check, so the text has to be valid JSON.
json::Value J(std::string_view text) { return *json::parse(text).value; }

// The search resumes one character after each hit, so overlapping matches are counted too.
size_t count_of(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(SweepRange, Table) {
  struct Case {
    const char* what;
    SweepInput in;
    double lo, hi;
  };
  // Sets the value alone and leaves the other fields at their defaults, so a case differs from a
  // plain input just in what it sets afterwards.
  auto in = [](double v) {
    SweepInput s;
    s.value = v;
    return s;
  };
  auto integer = [&](double v) {
    SweepInput s = in(v);
    s.integer = true;
    return s;
  };
  SweepInput lower100 = in(300);
  // The plain range of 300 starts at 75, a quarter of the value; this limit lifts the start to
  // 100.
  lower100.lower = 100;
  SweepInput int_lower0 = integer(12);
  int_lower0.lower = 0;
  SweepInput log = in(0.5);
  // A logarithmic range goes a factor of ten each way: 0.5 gives 0.05 to 5.
  log.log = true;
  SweepInput sign = in(-2);
  sign.is_signed = true;
  SweepInput closed = in(5);
  // This upper limit lies below the start of the range. The result must still have a width: 1.25
  // to 2.25 here, and 1 to 5 in the integer case.
  closed.upper = 1;
  SweepInput closed_int = integer(5);
  closed_int.upper = -3;
  SweepInput step = in(1);
  // With a step the range reaches eight steps to each side, written below as 1 - 8 * 0.1 because
  // 0.1 has no exact binary form.
  step.step = 0.1;
  const Case cases[] = {
      {"300", in(300), 75, 525},           {"-4", in(-4), -7, -1},
      {"0", in(0), -1, 1},                 {"lower 100", lower100, 100, 525},
      {"int 3", integer(3), 0, 7},         {"int 7", integer(7), 1, 13},
      {"int -3", integer(-3), -7, 1},      {"int 12", integer(12), -8, 32},
      {"int 12 lower 0", int_lower0, 0, 32}, {"log 0.5", log, 0.05, 5},
      {"signed -2", sign, -6, 2},          {"closed", closed, 1.25, 2.25},
      {"closed int", closed_int, 1, 5},    {"step", step, 1 - 8 * 0.1, 1 + 8 * 0.1},
  };
  for (const auto& c : cases) {
    auto [lo, hi] = sweep_range(c.in);
    EXPECT_EQ(lo, c.lo) << c.what;
    EXPECT_EQ(hi, c.hi) << c.what;
  }
}

TEST(SweepValues, Table) {
  SweepInput i3;
  i3.value = 3;
  i3.integer = true;
  // An integer input is sampled at whole numbers, and its own value 3 is among them.
  EXPECT_EQ(sweep_values(i3, 3), (std::vector<double>{0, 3, 6}));

  SweepInput step;
  step.value = 1;
  step.step = 0.1;
  // Five points are the value and two steps to each side.
  EXPECT_EQ(sweep_values(step, 5), (std::vector<double>{1 + -2 * 0.1, 1 + -1 * 0.1, 1.0, 1 + 0.1, 1 + 2 * 0.1}));

  SweepInput v300;
  v300.value = 300;
  // Four points were asked for and five come back: 75, 225, 375 and 525 are evenly spaced, and the
  // input's own 300 is put in between.
  EXPECT_EQ(sweep_values(v300, 4), (std::vector<double>{75, 225, 300, 375, 525}));

  SweepInput list;
  list.value = 16;
  list.explicit_values = std::vector<double>{8, 4, 2};
  // The value 16 is missing from the explicit list, so it is added and the result is sorted. When
  // the list already holds the value, as with 4 below, the given order stays.
  EXPECT_EQ(sweep_values(list, 5), (std::vector<double>{2, 4, 8, 16}));
  list.value = 4;
  EXPECT_EQ(sweep_values(list, 5), (std::vector<double>{8, 4, 2}));

  SweepInput log;
  log.value = 1;
  log.log = true;
  auto values = sweep_values(log, 3);
  // An assertion, because the lines below index into the vector.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], 0.1);
  // Points are spaced by equal factors, 0.1 * 100^(i/2), which is about 0.1, 1 and 10.
  EXPECT_EQ(values[1], 0.1 * std::pow(100.0, 0.5));
  EXPECT_EQ(values[2], 0.1 * std::pow(100.0, 1.0));
}

TEST(SweepOrder, BisectionThinningAndSorts) {
  // Both ends come first, then the middle, then the quarters, so a sweep stopped early still
  // covers the whole range.
  EXPECT_EQ(bisection_order(9), (std::vector<size_t>{0, 8, 4, 2, 6, 1, 3, 5, 7}));
  EXPECT_EQ(bisection_order(5), (std::vector<size_t>{0, 4, 2, 1, 3}));
  EXPECT_EQ(bisection_order(2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(bisection_order(1), (std::vector<size_t>{0}));
  EXPECT_TRUE(bisection_order(0).empty());
  // Sizes such as 41 and 400 do not halve evenly all the way down, where an index could be lost or
  // repeated.
  for (size_t n : {3u, 41u, 400u}) {
    auto order = bisection_order(n);  // every index exactly once, and the walk ends
    std::vector<int> seen(n, 0);
    for (size_t i : order) ++seen[i];
    EXPECT_EQ(order.size(), n);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(n));
  }

  EXPECT_EQ(thin_values({1, 2, 3}, 5), (std::vector<double>{1, 2, 3}));
  // Both ends survive the thinning. The kept indexes are i * 9 / 4 rounded down: 0, 2, 4, 6, 9.
  EXPECT_EQ(thin_values({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5), (std::vector<double>{0, 2, 4, 6, 9}));

  // solved records the original position, which makes the order of the two points at 5 visible.
  struct Point {
    double value;
    int solved;
  };
  std::vector<Point> points = {{0, 0}, {10, 1}, {5, 2}, {2.5, 3}, {7.5, 4}, {5, 5}};
  sort_sweep_points(points);
  std::vector<int> order;
  for (const auto& p : points) order.push_back(p.solved);
  // Sorted by value; the equal points 2 and 5 keep their original order.
  EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 5, 4, 1}));

  std::vector<std::pair<double, SweepInput>> scored(4);
  const char* names[] = {"p", "q", "r", "s"};
  double scores[] = {0.5, 2, 0.5, 3};
  for (int i = 0; i < 4; ++i) {
    scored[i].first = scores[i];
    scored[i].second.input = names[i];
  }
  sort_sweep_inputs_by_score(scored);
  std::string got;
  for (const auto& s : scored) got += s.second.input;
  // Highest score first, with p before r because their scores are equal and the sort is stable.
  EXPECT_EQ(got, "sqpr");

  // NaN compares false with everything, so a plain less-than is no valid ordering here. The test
  // asks just that the sort returns with five numbers, not where they end up.
  std::vector<double> with_nan = {3, NAN, 1, NAN, 2};
  sort_numbers(with_nan);
  EXPECT_EQ(with_nan.size(), 5u);
}

TEST(SweepNames, TitlesAndQuantities) {
  SweepInput s;
  s.input = "A";
  s.label = "applied stress";
  s.unit = "Pa";
  EXPECT_EQ(sweep_axis_title(s), "Applied stress (Pa)");
  s.unit = "1";
  EXPECT_EQ(sweep_axis_title(s), "Applied stress");
  EXPECT_EQ(swept_quantity_name(s), "A");
  s.entry = true;
  s.index = 5;
  // Index 5 in rows of 3 is row 5 / 3 = 1 and column 5 % 3 = 2, shown from one as [2,3].
  s.columns = 3;
  EXPECT_EQ(swept_quantity_name(s), "A[2,3]");
  s.columns.reset();
  // Without columns the entry is named by an ordinal up to the sixth; index 7 falls back to A[8].
  EXPECT_EQ(swept_quantity_name(s), "the sixth entry of A");
  s.index = 7;
  EXPECT_EQ(swept_quantity_name(s), "A[8]");
  s.columns.reset();
  s.index = 1;
  EXPECT_EQ(swept_quantity_name(s), "the second entry of A");
  // A number inside a text takes precedence, although entry and index are still set.
  s.text = "3 kg";
  EXPECT_EQ(swept_quantity_name(s), "the number in A");

  // E has no meaning and Z does not exist, so both fall back to the name.
  std::vector<FigureOutput> outs = {{"E", "J", "", J("1")}, {"K", "J", "kinetic energy", J("\"fast\"")}};
  EXPECT_EQ(output_meaning(outs, "E"), "E");
  EXPECT_EQ(output_meaning(outs, "K"), "kinetic energy");
  EXPECT_EQ(output_meaning(outs, "Z"), "Z");
  EXPECT_EQ(output_short_text(outs, std::string("K")), "fast");
  EXPECT_FALSE(output_short_text(outs, std::nullopt));
}

// An axis in a unit whose zero is elsewhere names no absolute temperature; units are
// spelled as textbooks spell them, and a one-letter symbol keeps its case.
TEST(SweepNames, AxisTitlesAsATextbookWritesThem) {
  struct Case {
    const char* label;
    const char* unit;
    const char* title;
  } cases[] = {
      {"absolute temperature", "°F", "Temperature (°F)"},
      {"absolute temperature", "degC", "Temperature (°C)"},
      {"absolute temperature", "K", "Absolute temperature (K)"},
      {"grain diameter in um", "um", "Grain diameter in µm (µm)"},
      {"k in MPa um^0.5", "", "k in MPa·√µm"},
      {"density", "g/cm^3", "Density (g/cm³)"},
      {"diffusivity", "m^2/s", "Diffusivity (m²/s)"},
  };
  for (const Case& c : cases) {
    SweepInput s;
    s.label = c.label;
    s.unit = c.unit;
    EXPECT_EQ(sweep_axis_title(s), c.title) << c.label << " " << c.unit;
  }
}

TEST(FigureTexts, NumbersAndUnitsAsATextbookPrintsThem) {
  // A mantissa of 1 is dropped, so 1e4 is "10⁴". 1234 and 0.002 stay plain while 0.0005 does not,
  // and negative numbers carry the true minus sign, not a hyphen.
  struct Case {
    double v;
    const char* text;
  } numbers[] = {
      {4.8e8, "4.8 × 10⁸"}, {1e4, "10⁴"},      {-2.5e-12, "−2.5 × 10⁻¹²"}, {-1e-5, "−10⁻⁵"},
      {0.5, "0.5"},         {-3, "−3"},        {1234, "1234"},             {1.5e100, "1.5 × 10¹⁰⁰"},
      {0.0001418, "1.418 × 10⁻⁴"}, {0.002, "0.002"}, {-0.0005, "−5 × 10⁻⁴"},
  };
  for (const Case& c : numbers) EXPECT_EQ(textbook_number(c.v), c.text) << c.v;

  // Several rows guard against replacing too much: "sum" contains "um" but is no unit, "2*3" keeps
  // its star, and "1/(ohm*m)" stays a fraction because its denominator is a product.
  struct Spelling {
    const char* in;
    const char* out;
  } units[] = {
      {"um", "µm"},           {"g/cm^3", "g/cm³"},          {"MPa*um^0.5", "MPa·√µm"},
      {"MPa m^(1/2)", "MPa √m"}, {"degC", "°C"},            {"1/degF", "°F⁻¹"},
      {"m^2/s", "m²/s"},      {"1/s", "s⁻¹"},               {"m^-3", "m⁻³"},
      {"1/m^3", "m⁻³"},       {"1/m**2", "m⁻²"},            {"1/(ohm*m)", "1/(Ω·m)"},
      {"x^25", "x²⁵"},        {"maximum um", "maximum µm"}, {"Ohm*m", "Ω·m"},
      {"um^-0.5", "µm⁻¹ᐟ²"},  {"m**2", "m²"},
      {"sum", "sum"},         {"2*3", "2*3"},
      {"kg/(m^2*s)", "kg/(m²·s)"}, {"kg/(m²*s)", "kg/(m²·s)"},
  };
  for (const Spelling& u : units) EXPECT_EQ(display_units(u.in), u.out) << u.in;
  // An angle's degree sign stands against its number; other units a space apart.
  EXPECT_EQ(unit_suffix("deg"), "°");
  EXPECT_EQ(unit_suffix("degC"), " °C");
  EXPECT_EQ(unit_suffix("nm"), " nm");
  EXPECT_EQ(unit_suffix("1"), "");
  EXPECT_EQ(unit_suffix(""), "");

  // A single leading letter is a symbol and keeps its case, except "a" as an article. Names such
  // as "d_um" and "σ0" are left alone too.
  EXPECT_EQ(capitalize_label("k in MPa"), "k in MPa");
  EXPECT_EQ(capitalize_label("n of the fit"), "n of the fit");
  EXPECT_EQ(capitalize_label("a lattice parameter"), "A lattice parameter");
  EXPECT_EQ(capitalize_label("friction stress"), "Friction stress");
  EXPECT_EQ(capitalize_label("σ0 of the fit"), "σ0 of the fit");
  EXPECT_EQ(capitalize_label("d_um values"), "d_um values");
  EXPECT_EQ(capitalize_label("x"), "x");
}

TEST(SweepNames, ListPartners) {
  // Against "lengths" in m with three values, the second-to-last kinds of mismatch are a different
  // unit and a different count. x_errors, b and lengths2 must be passed over even though unit and
  // count agree.
  std::vector<ListCandidate> candidates = {
      {"x_errors", "m", {1, 2, 3}}, {"widths", "m", {1, 2, 3}}, {"b", "m", {1, 2, 3}},
      {"lengths", "s", {1, 2, 3}},  {"lengths2", "m", {1.5, 2, 3}}, {"lengths", "m", {1, 2}},
  };
  ListCandidate ref{"lengths", "m", {4, 5, 6}};
  // The walk holds pointers, so the candidates and the reference have to outlive it.
  ListPartners walk{&candidates, &ref, 10};
  std::vector<std::string> got;
  while (const ListCandidate* c = next_list_partner(walk)) got.push_back(c->name);
  EXPECT_EQ(got, std::vector<std::string>{"widths"});

  ListCandidate x{"x_values", "m", {1, 2, 3}}, a{"a", "m", {1, 2, 3}};
  std::vector<ListCandidate> one = {candidates[0]};
  ListPartners xs{&one, &x, 10};
  EXPECT_EQ(next_list_partner(xs), nullptr);
  // The same one-letter name that "lengths" passed over is accepted for "a". It is listed twice so
  // that a match is still left when the limit of 1 stops the walk.
  std::vector<ListCandidate> short_names = {candidates[2], candidates[2]};
  ListPartners ab{&short_names, &a, 1};
  EXPECT_NE(next_list_partner(ab), nullptr);
  EXPECT_EQ(next_list_partner(ab), nullptr);  // the limit
}

TEST(SweptInputs, WrittenBackAsText) {
  NamedInputs inputs = {{"n", eng::input_int(2)}, {"d", eng::input_str("0.5 nm")}, {"v", eng::input_str("1, 2, 3")},
                        {"t", eng::input_str("3 kg of iron")}};
  // Returns "missing" for an unknown name, so a lost input fails with a readable text. The
  // dereference needs an input that has a text form.
  auto text_of = [](const NamedInputs& in, std::string_view name) {
    for (const auto& [n, v] : in)
      if (n == name) return *input_value_text(v);
    return std::string("missing");
  };
  SweepInput n;
  n.input = "n";
  n.integer = true;
  // Halves round away from zero, NaN becomes 0, and a value beyond 64 bits stops at the largest
  // integer.
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, n, 2.5), "n"), "3");
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, n, -2.5), "n"), "-3");
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, n, NAN), "n"), "0");
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, n, 1e300), "n"), "9223372036854775807");

  SweepInput d;
  d.input = "d";
  // The unit the user wrote is put back after the number; an empty one must leave no trailing
  // space.
  d.written_unit = "nm";
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, d, 0.25), "d"), "0.25 nm");
  d.written_unit = "";
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, d, 0.25), "d"), "0.25");

  SweepInput v;
  v.input = "v";
  v.entry = true;
  v.index = 1;
  v.values = {1, 2, 3};
  // Entry 1 is replaced and the whole list is written out again as decimals.
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, v, 2.5), "v"), "1.0, 2.5, 3.0");
  v.columns = 2;
  // With two columns, semicolons separate the rows and spaces the entries; five values leave a
  // short last row.
  v.values = {1, 2, 3, 4, 5};
  EXPECT_EQ(text_of(inputs_with_swept_value(inputs, v, 9), "v"), "1.0 9.0; 3.0 4.0; 5.0");

  SweepInput t;
  t.input = "t";
  t.text = "3 kg of iron";
  // The span covers the "3". The words after it stay, and 4.4 is written as the whole number 4.
  t.span = {0, 1};
  NamedInputs changed = inputs_with_swept_value(inputs, t, 4.4);
  EXPECT_EQ(text_of(changed, "t"), "4 kg of iron");
  EXPECT_EQ(text_of(changed, "n"), "2");
  EXPECT_EQ(text_of(inputs, "t"), "3 kg of iron");  // the user's list is untouched
}

TEST(FigureOutputs, ValueTexts) {
  auto text = [](std::string name, std::string unit, std::string_view value) {
    return output_value_text(FigureOutput{std::move(name), std::move(unit), "", J(value)});
  };
  EXPECT_EQ(text("T", "K", "300.12345"), "T = 300.1 K");
  EXPECT_EQ(text("T", "1", "2"), "T = 2");
  // Lists are cut after four entries, so five get an ellipsis and four do not.
  EXPECT_EQ(text("x", "m", "[1, 2, 3, 4, 5]"), "x = [1, 2, 3, 4, ...] m");
  EXPECT_EQ(text("x", "m", "[1, 2, 3, 4]"), "x = [1, 2, 3, 4] m");
  EXPECT_FALSE(text("x", "m", "[\"a\"]"));
  // A complex value is printed without its unit.
  EXPECT_EQ(text("z", "V", R"({"re": 1, "im": -2})"), "z = 1 - 2i");
  EXPECT_EQ(text("ok", "", "true"), "ok = yes");
  // 48 characters are the longest text accepted; 49, an empty text and a plain number give
  // nothing.
  EXPECT_EQ(short_value_text(J('"' + std::string(48, 'a') + '"')), std::string(48, 'a'));
  EXPECT_FALSE(short_value_text(J('"' + std::string(49, 'a') + '"')));
  EXPECT_FALSE(short_value_text(J("\"\"")));
  EXPECT_FALSE(short_value_text(J("3.5")));

  // A plain number counts as complex with a zero imaginary part, whereas an object needs both
  // parts as numbers.
  EXPECT_EQ(complex_from_json(J("2.5")), std::make_pair(2.5, 0.0));
  EXPECT_FALSE(complex_from_json(J(R"({"re": 1})")));
  EXPECT_FALSE(complex_from_json(J(R"({"re": 1, "im": "2"})")));
  EXPECT_FALSE(complex_from_json(J("\"3\"")));
  // Negative zero must not produce an imaginary part.
  EXPECT_EQ(complex_text(3, -0.0), "3");
  EXPECT_EQ(complex_text(1, 2), "1 + 2i");

  std::vector<FigureOutput> outs = {{"z", "m", "", J("[1, 2]")}, {"w", "", "", J("true")}};
  // Entries count from zero here, so index 1 reads the 2 and index 2 is past the end. A boolean is
  // not taken as a number.
  EXPECT_EQ(output_number(outs, {"z", 1}), 2.0);
  EXPECT_FALSE(output_number(outs, {"z", 2}));
  EXPECT_FALSE(output_number(outs, {"w", std::nullopt}));
  // 1e400 is too large for a double, and one such entry rejects the whole list. An empty list is
  // still a valid result.
  EXPECT_FALSE(numbers_from_json({J("1"), J("1e400")}));
  EXPECT_EQ(numbers_from_json({}), std::vector<double>{});
}

TEST(FigureOutputs, NumberWithUnitAndInputTexts) {
  struct Case {
    const char* text;
    std::optional<std::pair<double, std::string>> want;
  };
  // The first text starts with the UTF-8 bytes of the minus sign U+2212. Its literal is split
  // because a hex escape would otherwise swallow the digit 2 that follows.
  const Case cases[] = {
      {"\xE2\x88\x92" "2.5e3 K", std::make_pair(-2500.0, std::string("K"))},
      {"5", std::make_pair(5.0, std::string())},
      {".5 s", std::make_pair(0.5, std::string("s"))},
      {"1e", std::make_pair(1.0, std::string("e"))},
      {"  3.5 mm ", std::make_pair(3.5, std::string("mm"))},
      {"2*x", std::nullopt},
      {"2 (m)", std::nullopt},
      {"e5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e999", std::nullopt},
  };
  // In "1e" the e has no digits after it and becomes the unit. A product, a bracketed unit, a
  // second decimal point or an overflow gives no result.
  for (const auto& c : cases) EXPECT_EQ(number_with_unit(c.text), c.want) << c.text;

  EXPECT_EQ(input_value_text(eng::input_int(-7)), "-7");
  EXPECT_EQ(input_value_text(eng::input_float(2.0)), "2.0");
  EXPECT_EQ(input_value_text(eng::input_json(J("false"))), "false");
  EXPECT_FALSE(input_value_text(eng::input_json(J("[1]"))));
  EXPECT_FALSE(input_value_text(eng::input_json(J("null"))));
}

TEST(FigureKit, LabelsTokensUnitsAndChoices) {
  std::vector<FigureOutput> outs = {{"E", "J", "", J("1")}, {"n", "1", "count of things", J("[1]")},
                                    {"k", "1/m", "", J("1")}};
  EXPECT_EQ(output_label(outs, {"E", std::nullopt}), "E (J)");
  // Entry 0 is shown as 1, and the unit "1" adds no brackets.
  EXPECT_EQ(output_label(outs, {"n", 0}), "Count of things, entry 1");
  // A one-letter name is a symbol: k is not K.
  EXPECT_EQ(output_label(outs, {"k", std::nullopt}), "k (m⁻¹)");
  EXPECT_EQ(output_label(outs, {"q", std::nullopt}), "q");
  EXPECT_EQ(entry_name({"z", 0}), "z[1]");
  EXPECT_EQ(entry_name({"z", std::nullopt}), "z");
  EXPECT_EQ(number_texts({1.23456, 2}), (std::vector<std::string>{"1.235", "2"}));
  EXPECT_EQ(choice_result_texts({"FCC", "BCC"}, {0.74048, std::nullopt}),
            (std::vector<std::string>{"FCC: 0.7405", "BCC: no answer"}));

  FigureContext ctx;
  ctx.outputs = outs;
  ctx.inputs_info.push_back(PlanInput{.symbol = "a", .unit = "m"});
  EXPECT_TRUE(same_unit(ctx, "J", {"E", true}));
  EXPECT_TRUE(same_unit(ctx, "m", {"a", false}));
  // An unknown name counts as having an empty unit, so it equals "" and nothing else.
  EXPECT_TRUE(same_unit(ctx, "", {"nowhere", true}));
  EXPECT_FALSE(same_unit(ctx, "m", {"nowhere", false}));

  // Tabs and newlines do not separate tokens, so "d\n\te" stays in one piece.
  TokenScan scan{"a, b;c  d\n\te,x\ny"};
  std::vector<std::string> tokens;
  while (auto t = next_token(scan)) tokens.push_back(*t);
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c", "d\n\te", "x\ny"}));
  TokenScan none{" ,; "};
  EXPECT_FALSE(next_token(none));
}

TEST(FigureKit, Genotypes) {
  // " Aa " is accepted after trimming. "AB" pairs two different letters, "A1" has a digit, "Aa Bb"
  // has a space inside, and n is described as a number rather than a text.
  NamedInputs inputs = {{"g1", eng::input_str(" Aa ")}, {"g2", eng::input_str("AB")}, {"g3", eng::input_str("aaBB")},
                        {"g4", eng::input_str("A1")},   {"n", eng::input_str("AaBb")}, {"g5", eng::input_str("Aa Bb")}};
  FigureContext ctx;
  // The context keeps a pointer, so inputs must live as long as the scan.
  ctx.inputs = &inputs;
  for (const char* s : {"g1", "g2", "g3", "g4", "g5"}) ctx.inputs_info.push_back(PlanInput{.symbol = s, .type = "text"});
  ctx.inputs_info.push_back(PlanInput{.symbol = "n", .type = "number"});
  GenotypeScan scan{&ctx};
  std::vector<std::string> found;
  while (auto g = genes_of_genotype(scan)) found.push_back(g->input + "=" + g->genotype);
  EXPECT_EQ(found, (std::vector<std::string>{"g1=Aa", "g3=aaBB"}));

  EXPECT_EQ(genotype_text('A', 'a'), (std::vector<std::string>{"AA", "Aa", "aa"}));
  EXPECT_EQ(genotype_text('a', 'A'), (std::vector<std::string>{"AA", "aA", "aa"}));
  EXPECT_EQ(genotype_text('B', 'B'), (std::vector<std::string>{"BB", "Bb", "bb"}));
  std::vector<std::pair<char, char>> genes = {{'A', 'a'}, {'B', 'b'}};
  EXPECT_EQ(gene_genotype_text(genes, 1, "bb"), "Aabb");
  EXPECT_EQ(gene_genotype_text(genes, 0, "AA"), "AABb");
  EXPECT_EQ(gene_genotype_text(genes, 5, "AA"), "AaBb");
  EXPECT_EQ(lowercase_letters(genes), "ab");
}

TEST(TruthDrawing, TableGeometry) {
  // The missing third cell has to appear as a dash, and row 3 is the marked one.
  std::string body = draw_truth_table({"a", "b"}, {{"output_value_long", {0.0, 1.0, std::nullopt, 2.5}}}, true, 3, "");
  // h 24, w 72, top 124, left 152, font 14, headers cut to 10 characters.
  EXPECT_TRUE(body.starts_with(R"(<text class="zyp-bt" x="188.0" y="141.3" text-anchor="middle" font-size="14">a</text>)"));
  EXPECT_NE(body.find(">output_...</text>"), std::string::npos);
  EXPECT_NE(body.find(R"(<line class="zyp-g" x1="296.0" y1="124.0" x2="296.0" y2="244.0"/><line class="zyp-g" x1="152.0" y1="148.0" x2="368.0" y2="148.0"/>)"),
            std::string::npos);
  // Row 0 starts at y = 124 + 24 = 148 and the output column at x = 152 + 2 * 72 = 296; the box is
  // inset by 3 and 1.
  EXPECT_NE(body.find(R"(<rect class="zyp-b4" x="299.0" y="149.0" width="66.0" height="22.0"/>)"), std::string::npos);
  EXPECT_NE(body.find(R"(font-size="14">-</text>)"), std::string::npos);
  // Row 3 starts at 124 + 4 * 24 = 220, and the frame extends 2 beyond the table on either side.
  EXPECT_NE(body.find(R"(<rect class="zyp-k" x="150.0" y="220.0" width="220.0" height="24.0"/>)"), std::string::npos);

  // 64 rows leave a height of 300 / 65, about 4.6, so the font size falls to its lower bound of 8.
  std::vector<TruthColumn> six = {{"out", std::vector<std::optional<double>>(64, 1.0)}};
  std::string big = draw_truth_table({"a", "b", "c", "d", "e", "f"}, six, false, 0, "");
  EXPECT_NE(big.find(R"(font-size="8">out</text>)"), std::string::npos);
  // Row 0 exists, but mark is false, so no frame may be drawn.
  EXPECT_EQ(count_of(big, "zyp-k"), 0u);
}

TEST(TruthDrawing, KarnaughGeometry) {
  // One variable goes to the columns, which leaves a single row with no bits to label.
  std::string one = draw_karnaugh_map({"a"}, {0.0, 1.0}, false, 0, "");
  EXPECT_NE(one.find(R"(text-anchor="middle">0</text>)"), std::string::npos);
  EXPECT_NE(one.find(R"(text-anchor="end"></text>)"), std::string::npos);  // the single row's empty label

  // One filled cell out of 16 leaves the 15 blank ones counted below.
  std::vector<std::optional<double>> cells(16);
  cells[7] = 7.0;
  std::string four = draw_karnaugh_map({"a", "b", "c", "d"}, cells, true, 7, "");
  EXPECT_NE(four.find(R"(<text class="zyp-l" x="310.0" y="48" text-anchor="middle">c d</text><text class="zyp-l" x="174.0" y="68.0" text-anchor="end">a b</text>)"),
            std::string::npos);
  // Two occurrences are one column label and one row label.
  for (const char* label : {">00<", ">01<", ">11<", ">10<"}) EXPECT_EQ(count_of(four, label), 2u) << label;
  // Assignment 7 = row label 01 (row 1), column label 11 (column 2): x = 214 + 96, y = 74 + 48.
  EXPECT_NE(four.find(R"(<rect class="zyp-b" x="310.0" y="122.0" width="46.0" height="46.0"/>)"), std::string::npos);
  EXPECT_NE(four.find(R"(<rect class="zyp-k" x="308.0" y="120.0" width="50.0" height="50.0"/>)"), std::string::npos);
  EXPECT_EQ(count_of(four, R"(<rect class="zyp-f")"), 15u);
  EXPECT_EQ(bits_text(3, 3), "011");
  EXPECT_EQ(bits_text(0, 0), "");
}

TEST(FigureDocument, WrapsDraftsIntoAtMostFourFigures) {
  // Pins the length of the style text, so an edit to the styles has to update this number.
  EXPECT_EQ(figure_style_text().size(), 1278u);
  std::vector<Figure> figures;
  // Without a draft nothing is appended.
  wrap_svg("", "angle-between-planes", figures, std::nullopt);
  EXPECT_TRUE(figures.empty());
  // The raw string uses the svg delimiter because its content holds a bracket followed by a quote,
  // which would end a plain one.
  wrap_svg(" Your inputs: a = 1.", "angle-between-planes", figures,
           FigureDraft{"a < b & c's", R"svg(<clipPath id="CLIPID"/><g clip-path="url(#CLIPID)"/>)svg", "Cap \"x\"."});
  ASSERT_EQ(figures.size(), 1u);
  const Figure& f = figures[0];
  EXPECT_EQ(f.slug, "angle-between-planes-live-1");
  // Title and caption stay unescaped in the struct; the escaping shows up just inside the SVG.
  // CLIPID is replaced by an id with the figure's slug and number, in the definition and in the
  // reference alike.
  EXPECT_EQ(f.title, "a < b & c's");
  EXPECT_EQ(f.caption, "Cap \"x\". Your inputs: a = 1.");
  EXPECT_EQ(f.svg, R"(<svg class="zyp" viewBox="0 0 520 340" role="img" aria-labelledby="zyr-angle-between-planes-1-t" aria-describedby="zyr-angle-between-planes-1-d" xmlns="http://www.w3.org/2000/svg" font-family="system-ui, sans-serif" font-size="12" width="520" height="340"><style>)" +
                       figure_style_text() +
                       R"svg(</style><title id="zyr-angle-between-planes-1-t">a &lt; b &amp; c's</title><desc id="zyr-angle-between-planes-1-d">Cap &quot;x&quot;. Your inputs: a = 1.</desc><clipPath id="zyr-angle-between-planes-1-k"/><g clip-path="url(#zyr-angle-between-planes-1-k)"/></svg>)svg");
  // One figure is already there, so the last of these four calls must add nothing.
  for (int i = 0; i < 4; ++i) wrap_svg("", "k", figures, FigureDraft{"t", "", "c"});
  EXPECT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures[3].slug, "k-live-4");
}

TEST(FigureDocument, EntryBarsAndTitles) {
  // A title that already begins with "the", in either case, gets a suffix, which avoids "The
  // computed the mean grain size".
  EXPECT_EQ(computed_title("the mean grain size"), "The mean grain size, as computed");
  EXPECT_EQ(computed_title("THE size"), "THE size, as computed");
  EXPECT_EQ(computed_title("Grain size"), "The computed grain size");

  FigureContext ctx;
  // z is skipped as a complex number. mix has one finite number among two members, so a minimum of
  // 2 fails and 1 succeeds.
  ctx.outputs = {{"z", "", "", J(R"({"re": 1, "im": 2})")}, {"mix", "1", "phase amounts", J(R"({"a": 1, "b": "x"})")}};
  EXPECT_FALSE(figure_entry_bars(ctx, 2));
  auto d = figure_entry_bars(ctx, 1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed phase amounts");
  EXPECT_EQ(d->caption, "Phase amounts for your inputs: a 1.");

  // Builds an object of 31 numbers, one more than the 30 that figure_entry_bars accepts.
  std::string many = "{";
  for (int i = 0; i < 31; ++i) many += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\": 1";
  ctx.outputs = {{"big", "", "", J(many + "}")}};
  EXPECT_FALSE(figure_entry_bars(ctx, 1));
}

}  // namespace
}  // namespace zy::fig
