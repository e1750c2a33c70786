// Every list input and every set of crystal indices of the built-in model, read from
// questions generated for it: a list written in any unit is placed converted exactly into
// the named input's own unit or not at all (or, where its unit contradicts the words,
// into the one list input of its unit's kind), and indices in each kind of bracket fill only the
// indices of a plane or a direction as their brackets say. Nothing else is ever placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_reading.h"
#include "ask/reader.h"
#include "ask/search/search_index.h"
#include "lib/model.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;

ask::CandidateReading read_as(const eng::ProcedureSpec& spec, std::string_view question) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  return ask::read_procedure_capability(model.data, *index, spec, ask::tokenize(question));
}

bool is_list(const eng::InputSpec& input) {
  return input.type == "vector" || input.type == "matrix" || input.type == "edges";
}

// The words that name the input in its meaning, before its unit or a remark:
// "grain diameters" of "grain diameters in micrometres".
std::string naming_words(const std::string& meaning) {
  size_t end = meaning.size();
  for (std::string_view cut : {" in ", " (", " at ", ","}) end = std::min(end, meaning.find(cut));
  return meaning.substr(0, end);
}

// Units of every kind the list inputs have, and some of none of them.
const char* const kUnits[] = {"K",      "\u00B0C", "degC",    "um",  "\u00B5m", "mm",  "nm",  "m",    "cm",
                              "MPa",    "GPa",     "kPa",     "Pa",  "1/s",     "1/h", "s^-1", "1/min", "m^2/s",
                              "cm^2/s", "mm^2/s",  "g/mol",   "kg/mol", "S/m",  "S/cm", "s",   "min",  "h",
                              "ms",     "%",       "kg",      "J",   "eV",      "mol"};

TEST(StatedListInputs, AListInAnyUnitIsPlacedConvertedOrNotAtAll) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<double> written = {2, 3, 5};
  size_t placed = 0, refused = 0;
  for (const eng::ProcedureSpec& spec : model.data.procedures) {
    for (const eng::InputSpec& input : spec.inputs) {
      if (!is_list(input) || input.meaning.find("[u v w]") != std::string::npos ||
          input.meaning.find("(h k l)") != std::string::npos)
        continue;
      const eng::MessageOr<eng::Unit> own = eng::parse_unit(input.unit);
      ASSERT_TRUE(own.ok()) << spec.key << "." << input.symbol << " unit " << input.unit;
      for (const char* unit_text : kUnits) {
        const eng::MessageOr<eng::Unit> unit = eng::parse_unit(unit_text);
        ASSERT_TRUE(unit.ok()) << unit_text;
        const std::string question =
            spec.name + ": " + naming_words(input.meaning) + " 2, 3 and 5 " + unit_text + ".";
        const ask::CandidateReading r = read_as(spec, question);
        SCOPED_TRACE(spec.key + ": " + question);
        const bool fits = unit->dims == own->dims;
        bool list_placed = false;
        for (const auto& [name, value] : r.inputs) {
          const json::Value v = ask::input_value_to_json(value);
          // The input the words name whenever its unit fits; another list input only where
          // the unit contradicts the words and fits that one.
          const eng::InputSpec* taker = nullptr;
          for (const eng::InputSpec& in : spec.inputs)
            if (in.symbol == name) taker = &in;
          ASSERT_TRUE(taker) << name;
          if (!is_list(*taker)) continue;  // a number the capability's name states ("0.2 % offset")
          ASSERT_TRUE(taker == &input || !fits) << "the list filled " << name << ", not " << input.symbol;
          const eng::MessageOr<eng::Unit> taker_unit = eng::parse_unit(taker->unit);
          // Readings of any one quantity, kept as written, go where the input takes pure
          // numbers in any unit (the statistics of measurements).
          const bool as_written = taker->any_unit && taker->unit == "1";
          ASSERT_TRUE(taker_unit.ok() && (as_written || taker_unit->dims == unit->dims))
              << "a list in " << unit_text << " went into " << name << " in " << taker->unit;
          ASSERT_TRUE(v.is_array() && v.size() == written.size()) << json::write_compact(v);
          for (size_t k = 0; k < written.size(); ++k) {
            const double meant = taker->any_unit
                                     ? written[k]
                                     : (eng::to_si(written[k], *unit, false) - taker_unit->offset) / taker_unit->factor;
            const double read = v.items()[k].as_double();
            EXPECT_LE(std::fabs(read - meant), 1e-14 * std::fabs(meant)) << read << " for " << meant;
          }
          ++placed;
          list_placed = true;
        }
        refused += list_placed ? 0 : 1;
      }
    }
  }
  // Both outcomes occur: the check is no vacuous pass.
  EXPECT_GT(placed, 50u);
  EXPECT_GT(refused, 50u);
}

enum class Kind { Plane, Direction };

struct IndexSet {
  Kind kind;
  std::vector<std::string> symbols;  // in written order: h k l, h k i l, u v w, u v t w
};

// The capability's sets of indices: integer inputs named by one index letter (numbered
// alike), and vectors that hold a plane normal "(h k l)" or a direction "[u v w]".
std::vector<IndexSet> index_sets(const eng::ProcedureSpec& spec) {
  std::vector<IndexSet> sets;
  for (std::string_view order : {"hkil", "hkl", "uvtw", "uvw"}) {
    for (const std::string suffix : {"", "1", "2"}) {
      IndexSet set{order.front() == 'h' ? Kind::Plane : Kind::Direction, {}};
      for (char letter : order) {
        for (const eng::InputSpec& input : spec.inputs) {
          const std::string& s = input.symbol;
          if (input.type == "integer" && s.size() == 1 + suffix.size() && (s[0] | 0x20) == letter &&
              s.substr(1) == suffix)
            set.symbols.push_back(s);
        }
      }
      if (set.symbols.size() == order.size()) sets.push_back(std::move(set));
    }
  }
  for (const eng::InputSpec& input : spec.inputs) {
    if (input.meaning.find("(h k l)") != std::string::npos) sets.push_back({Kind::Plane, {input.symbol}});
    if (input.meaning.find("[u v w]") != std::string::npos) sets.push_back({Kind::Direction, {input.symbol}});
  }
  return sets;
}

TEST(StatedListInputs, IndicesFillOnlyTheKindTheirBracketsSay) {
  const eng::Model& model = ms::builtin_model();
  struct Form {
    std::string text;
    Kind kind;
    std::vector<int64_t> indices;
  };
  std::vector<Form> forms;
  for (const auto& [open, close, kind] : {std::tuple{"(", ")", Kind::Plane}, std::tuple{"{", "}", Kind::Plane},
                                          std::tuple{"[", "]", Kind::Direction}, std::tuple{"<", ">", Kind::Direction}}) {
    const std::string o = open, c = close;
    forms.push_back({o + "1-23" + c, kind, {1, -2, 3}});
    forms.push_back({o + "1 2 -3" + c, kind, {1, 2, -3}});
    forms.push_back({o + "1, 2, 3" + c, kind, {1, 2, 3}});
    forms.push_back({o + "1 1 -2 0" + c, kind, {1, 1, -2, 0}});
    forms.push_back({o + "2-1-13" + c, kind, {2, -1, -1, 3}});
  }
  size_t filled = 0, refused = 0;
  for (const eng::ProcedureSpec& spec : model.data.procedures) {
    const std::vector<IndexSet> sets = index_sets(spec);
    if (sets.empty()) continue;
    for (const Form& form : forms) {
      const std::string question = spec.name + " for " + form.text;
      SCOPED_TRACE(spec.key + ": " + question);
      const ask::CandidateReading r = read_as(spec, question);
      for (const auto& [name, value] : r.inputs) {
        const json::Value v = ask::input_value_to_json(value);
        // The set the input belongs to as these indices fill it: a vector, or as many
        // integers as there are indices (h k l of h k i l takes three).
        const IndexSet* set = nullptr;
        size_t at = 0;
        for (const IndexSet& s : sets) {
          const auto found = std::find(s.symbols.begin(), s.symbols.end(), name);
          if (found != s.symbols.end() && (s.symbols.size() == 1 || s.symbols.size() == form.indices.size())) {
            set = &s;
            at = static_cast<size_t>(found - s.symbols.begin());
          }
        }
        ASSERT_TRUE(set) << "the indices went into " << name << " = " << json::write_compact(v);
        ASSERT_TRUE(set->kind == form.kind) << name << " is of the other kind";
        if (set->symbols.size() == 1) {
          ASSERT_TRUE(v.is_array() && v.size() == form.indices.size()) << json::write_compact(v);
          for (size_t i = 0; i < form.indices.size(); ++i) EXPECT_EQ(v.items()[i].as_double(), form.indices[i]);
        } else {
          EXPECT_EQ(v.as_double(), form.indices[at]) << name;
        }
      }
      const bool any = !r.inputs.empty();
      (any ? filled : refused) += 1;
    }
  }
  EXPECT_GT(filled, 30u);
  EXPECT_GT(refused, 30u);
}

}  // namespace

namespace {

// The capability's lists of measured values: vectors that hold no plane or direction.
std::vector<const eng::InputSpec*> data_lists(const eng::ProcedureSpec& spec) {
  std::vector<const eng::InputSpec*> out;
  for (const eng::InputSpec& input : spec.inputs)
    if (input.type == "vector" && input.meaning.find("[u v w]") == std::string::npos &&
        input.meaning.find("(h k l)") == std::string::npos)
      out.push_back(&input);
  return out;
}

// The input's naming words up to a symbol written in them ("vacancy fractions" of "vacancy
// fractions N_v/N at those temperatures").
std::string plain_naming_words(const eng::InputSpec& input) {
  const std::string words = naming_words(input.meaning);
  const size_t symbol = words.find_first_of("_/");
  if (symbol == std::string::npos) return words;
  const size_t space = words.rfind(' ', symbol);
  return space == std::string::npos ? words : words.substr(0, space);
}

std::string unit_after(const eng::InputSpec& input) {
  return input.unit.empty() || input.unit == "1" ? std::string() : " " + input.unit;
}

}  // namespace

// Points written as pairs of two quantities, in every way people write them, for every
// capability with paired data lists: each list input takes its own values in order or
// stays empty; never the other quantity's values.
TEST(StatedListInputs, PairedPointsNeverPutOneQuantityInTheOthersList) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<double> first = {0.25, 0.5, 0.75};
  const std::vector<double> second = {310, 380, 420};
  size_t questions = 0, placed = 0;
  for (const eng::ProcedureSpec& spec : model.data.procedures) {
    const std::vector<const eng::InputSpec*> lists = data_lists(spec);
    if (lists.size() < 2) continue;
    for (const eng::InputSpec* a : lists)
      for (const eng::InputSpec* b : lists) {
        if (a == b) continue;
        const std::string ua = unit_after(*a), ub = unit_after(*b);
        const std::string names = plain_naming_words(*a) + " and " + plain_naming_words(*b);
        const std::vector<std::string> first_text = {"0.25", "0.5", "0.75"}, second_text = {"310", "380", "420"};
        auto pairs = [&](const std::string& open, const std::string& inside, const std::string& close) {
          std::string out;
          for (size_t k = 0; k < first_text.size(); ++k)
            out += (k ? ", " : "") + open + first_text[k] + inside + second_text[k] + close;
          return out;
        };
        auto run = [](const std::vector<std::string>& values, const std::string& unit) {
          return values[0] + ", " + values[1] + " and " + values[2] + unit;
        };
        const std::string written[] = {
            spec.name + ": " + names + " " + pairs("", ua + " and ", ub) + ".",
            spec.name + " from the points " + pairs("[", ", ", "]") + " (" + names + ").",
            spec.name + " from the points " + pairs("(", ", ", ")") + " (" + names + ").",
            spec.name + ": " + plain_naming_words(*b) + " vs " + plain_naming_words(*a) + ": " + run(second_text, ub) +
                " vs " + run(first_text, ua) + ".",
            spec.name + " from the points " + pairs("(", ua + ", ", ub + ")") + ".",
            spec.name + " from the points " + pairs("[", ua + ", ", ub + "]") + ".",
            spec.name + " from (" + a->symbol + ", " + b->symbol + ") = " + pairs("(", ", ", ")") + ".",
            spec.name + " from " + a->symbol + "-" + b->symbol + " pairs " + pairs("(", ", ", ")") + ".",
            spec.name + " from (" + plain_naming_words(*a) + ", " + plain_naming_words(*b) + "): " +
                pairs("(", ", ", ")") + ".",
        };
        for (const std::string& question : written) {
          SCOPED_TRACE(spec.key + ": " + question);
          ++questions;
          const json::Value reply = ask::ask_question(model, question);
          const json::Value* inputs = reply.find("inputs");
          const json::Value* capability = reply.find("capability");
          if (!inputs || !inputs->is_object() || !capability || capability->text() != spec.key) continue;
          for (const json::Member& m : inputs->members()) {
            const std::vector<double>* own = m.first == a->symbol ? &first : m.first == b->symbol ? &second : nullptr;
            std::vector<double> got;
            if (m.second.is_array())
              for (const json::Value& item : m.second.items()) got.push_back(item.is_number() ? item.as_double() : -1);
            if (!own) {
              EXPECT_TRUE(got != first && got != second) << m.first << " took " << json::write_compact(m.second);
              continue;
            }
            EXPECT_EQ(got, *own) << m.first << " took " << json::write_compact(m.second);
            ++placed;
          }
        }
      }
  }
  EXPECT_GT(questions, 50u);
  EXPECT_GT(placed, 20u);  // both outcomes occur
}

// Written as textbooks write a curve's points: read in order where each side is clear, or
// left unplaced.
TEST(StatedListInputs, PointsOfACurveAsWritten) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* key;
    const char* question;
    const char* strain;  // the list read, or nullptr where it stays unplaced
    const char* stress;
  } cases[] = {
      {"tensile_toughness", "Toughness from the curve: 0.001 and 200 MPa, 0.002 and 380 MPa, 0.01 and 420 MPa",
       "[0.001,0.002,0.01]", "[200,380,420]"},
      {"youngs_modulus_from_data",
       "Young's modulus from strain and stress points 0.001 and 200 MPa, 0.002 and 400 MPa, 0.003 and 600 MPa",
       "[0.001,0.002,0.003]", "[200,400,600]"},
      {"tensile_toughness", "Strain-stress points [0.005, 310], [0.05, 380], [0.1, 400], [0.2, 410] MPa: toughness?",
       nullptr, nullptr},
      {"youngs_modulus_from_data", "Young's modulus: points (0.001, 200), (0.002, 400), (0.003, 600) MPa", nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    const eng::ProcedureSpec* spec = nullptr;
    for (const eng::ProcedureSpec& p : model.data.procedures)
      if (p.key == c.key) spec = &p;
    ASSERT_TRUE(spec) << c.key;
    const json::Value reply = ask::ask_question(model, c.question);
    ASSERT_EQ(json::write_compact(*reply.find("capability")), std::string("\"") + c.key + "\"") << c.question;
    std::optional<std::string> strain, stress;
    if (const json::Value* inputs = reply.find("inputs"); inputs && inputs->is_object())
      for (const json::Member& m : inputs->members()) {
        if (m.first == "strain") strain = json::write_compact(m.second);
        if (m.first == "stress") stress = json::write_compact(m.second);
      }
    EXPECT_EQ(strain.value_or("unplaced"), c.strain ? c.strain : "unplaced") << c.question;
    EXPECT_EQ(stress.value_or("unplaced"), c.stress ? c.stress : "unplaced") << c.question;
  }
}

// Two points each written with the names of both values ("a true stress of 345 MPa at a
// true strain of 0.12 and a true stress of 410 MPa at a true strain of 0.25") are the two
// lists of a fit, whatever words before the first point say of its subject; a later point
// that names another quantity ("an engineering stress", "a tensile strength") is no point
// of those lists, and the question stays unanswered.
TEST(StatedListInputs, TwoPointsEachWithItsNamesAreTheTwoLists) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* question;
    const char* inputs;  // the inputs read, or nullptr where it is not solved
    double value;
  } cases[] = {
      {"A metal has a true stress of 345 MPa at a true strain of 0.12 and a true stress of 410 MPa at a true strain of "
       "0.25. Compute the strain-hardening exponent n.",
       R"({"true_strain":[0.12,0.25],"true_stress":[345,410]})", 0.23517710079327564},
      {"An alloy shows a true stress of 300 MPa when the true strain is 0.05 and a true stress of 420 MPa when the true "
       "strain is 0.2. Find the strain hardening exponent.",
       R"({"true_strain":[0.05,0.2],"true_stress":[300,420]})", 0.24271341358512086},
      {"A steel has a yield strength of 180 MPa at a grain diameter of 40 μm and a yield strength of 260 MPa at a grain "
       "diameter of 10 μm. Compute σ0 in the Hall-Petch equation.",
       R"({"d_um":[40,10],"yield_MPa":[180,260]})", 100.0},
      {"A metal has a true stress of 345 MPa at a true strain of 0.12 and an engineering stress of 410 MPa at a true "
       "strain of 0.25. Compute the strain-hardening exponent n.",
       nullptr, 0.0},
      {"Brass has a yield strength of 180 MPa at a grain diameter of 40 um and a tensile strength of 260 MPa at a grain "
       "diameter of 10 um. Compute the Hall-Petch constant.",
       nullptr, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const json::Value reply = ask::ask_question(model, c.question);
    const std::string text = json::write_compact(reply);
    const json::Value* outcome = reply.find("outcome");
    ASSERT_NE(outcome, nullptr) << text;
    if (!c.inputs) {
      EXPECT_NE(outcome->text(), "SOLVED") << text;
      continue;
    }
    ASSERT_EQ(outcome->text(), "SOLVED") << text;
    EXPECT_EQ(json::write_compact(*reply.find("inputs")), c.inputs) << text;
    EXPECT_NEAR(reply.find("answer")->find("value")->as_double(), c.value, 1e-9 * c.value) << text;
  }
}

// A ratio written as a symbol ("Nv/N", "N_v/N") names the list whose meaning writes it; its
// denominator is never a unit (N is no newton there), and a ratio written apart or with one
// value where a list is needed stays unplaced.
TEST(StatedListInputs, ARatioSymbolNamesItsList) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* question;
    const char* fraction;  // nullptr: stays unplaced
  } cases[] = {
      {"Vacancy formation energy from vacancy fractions N_v/N: 1.2e-6, 3.4e-5, 1e-4 at T = 800, 1000, 1100 K",
       "[1.2e-6,0.000034,0.0001]"},
      {"Vacancy formation energy from T = 800, 1000, 1100 K and Nv/N = 1.2e-6, 3.4e-5, 1e-4",
       "[1.2e-6,0.000034,0.0001]"},
      {"Vacancy formation energy from T = 800, 1000, 1100 K and Nv/N = [1.2e-6, 3.4e-5, 1e-4]",
       "[1.2e-6,3.4e-5,1e-4]"},
      {"Vacancy formation energy: T = 800, 1000, 1100 K, nv/n: 1.2e-6, 3.4e-5, 1e-4", "[1.2e-6,0.000034,0.0001]"},
      {"Vacancy formation energy from T = 800, 1000, 1100 K and N_v / N: 1.2e-6, 3.4e-5, 1e-4", nullptr},
      {"Vacancy formation energy from T = 800, 1000, 1100 K and Nv/N = 1.2e-6", nullptr},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(model, c.question);
    ASSERT_EQ(json::write_compact(*reply.find("capability")), "\"vacancy_formation_energy_fit\"") << c.question;
    std::optional<std::string> fraction, temperatures;
    if (const json::Value* inputs = reply.find("inputs"); inputs && inputs->is_object())
      for (const json::Member& m : inputs->members()) {
        if (m.first == "fraction") fraction = json::write_compact(m.second);
        if (m.first == "T") temperatures = json::write_compact(m.second);
      }
    EXPECT_EQ(fraction.value_or("unplaced"), c.fraction ? c.fraction : "unplaced") << c.question;
    EXPECT_EQ(temperatures.value_or("unplaced"), "[800.0,1000.0,1100.0]") << c.question;
    if (!c.fraction) {
      EXPECT_NE(json::write_compact(*reply.find("outcome")), "\"SOLVED\"") << c.question;
    }
  }
}

// "D vs T: list vs list" gives each named quantity its list in the order written; names
// that contradict the lists' units, or name no input, leave both lists unplaced.
TEST(StatedListInputs, ListsWrittenAgainstEachOtherFollowTheNamesInOrder) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* question;
    bool placed;
  } cases[] = {
      {"Activation energy from D vs T: 2e-11, 1.1e-10, 5e-10 m^2/s vs 1000, 1100, 1200 K", true},
      {"Activation energy from T vs D: 1000, 1100, 1200 K vs 2e-11, 1.1e-10, 5e-10 m^2/s", true},
      {"Activation energy of diffusion, D vs. T: 2e-11, 1.1e-10, 5e-10 m^2/s vs. 1000, 1100, 1200 K", true},
      {"Activation energy of diffusion, D versus T = 2e-11, 1.1e-10 and 5e-10 m^2/s versus 1000, 1100 and 1200 K",
       true},
      {"Activation energy from T vs D: 2e-11, 1.1e-10, 5e-10 m^2/s vs 1000, 1100, 1200 K", false},
      {"Activation energy from x vs y: 2e-11, 1.1e-10, 5e-10 m^2/s vs 1000, 1100, 1200 K", false},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(model, c.question);
    ASSERT_EQ(json::write_compact(*reply.find("capability")), "\"diffusion_arrhenius_fit\"") << c.question;
    std::optional<std::string> d, t;
    if (const json::Value* inputs = reply.find("inputs"); inputs && inputs->is_object())
      for (const json::Member& m : inputs->members()) {
        if (m.first == "D") d = json::write_compact(m.second);
        if (m.first == "T") t = json::write_compact(m.second);
      }
    EXPECT_EQ(d.value_or("unplaced"), c.placed ? "[2e-11,1.1e-10,5e-10]" : "unplaced") << c.question;
    EXPECT_EQ(t.value_or("unplaced"), c.placed ? "[1000.0,1100.0,1200.0]" : "unplaced") << c.question;
  }
}

// A curve's points written as pairs: the units of each side, or the names written with the
// points, tell which list each side is; where neither does, both stay unplaced. Names that
// the units contradict yield to the units.
TEST(StatedListInputs, PointsWrittenAsPairsFollowTheirUnitsOrNames) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* key;
    const char* question;
    const char* first_symbol;
    const char* first;  // the list read, or nullptr where it stays unplaced
    const char* second_symbol;
    const char* second;
  } cases[] = {
      {"youngs_modulus_from_data",
       "Young's modulus from stress-strain data: (0.001, 70 MPa), (0.002, 140 MPa), (0.004, 230 MPa)", "strain",
       "[0.001,0.002,0.004]", "stress", "[70,140,230]"},
      {"youngs_modulus_from_data", "Young's modulus: (70 MPa, 0.001), (140 MPa, 0.002), (230 MPa, 0.004)", "strain",
       "[0.001,0.002,0.004]", "stress", "[70,140,230]"},
      {"youngs_modulus_from_data", "Young's modulus from [0.001, 0.07 GPa], [0.002, 0.14 GPa], [0.004, 0.23 GPa]",
       "strain", "[0.001,0.002,0.004]", "stress", "[70.0,140.0,230.0]"},
      {"diffusion_arrhenius_fit", "Diffusion activation energy from (773 K, 5.8e-13 m^2/s), (873 K, 5.3e-12 m^2/s)",
       "T", "[773,873]", "D", "[5.8e-13,5.3e-12]"},
      {"diffusion_arrhenius_fit", "Diffusion activation energy from (T, D) = (773, 5.8e-13), (873, 5.3e-12)", "T",
       "[773,873]", "D", "[5.8e-13,5.3e-12]"},
      {"tensile_toughness", "Toughness of the curve (strain, stress in MPa): [0.005, 310], [0.05, 380], [0.1, 420]",
       "strain", "[0.005,0.05,0.1]", "stress", "[310,380,420]"},
      {"youngs_modulus_from_data", "ε-σ pairs (0.001, 70), (0.002, 140), (0.004, 230): Young's modulus?", "strain",
       "[0.001,0.002,0.004]", "stress", "[70,140,230]"},
      {"creep_parameters_fit", "Creep stress exponent from (σ, T): (40, 810), (80, 810), (160, 810)", "stress_MPa",
       "[40,80,160]", "T", "[810,810,810]"},
      {"youngs_modulus_from_data", "(ε, σ): (70 MPa, 0.001), (140 MPa, 0.002), (230 MPa, 0.004); Young's modulus?",
       "strain", "[0.001,0.002,0.004]", "stress", "[70,140,230]"},
      {"hall_petch", "Hall-Petch constants from (d, σy): (10 µm, 210 MPa), (50 µm, 150 MPa), (100 µm, 130 MPa)",
       "d_um", "[10,50,100]", "yield_MPa", "[210,150,130]"},
      {"avrami_kinetics", "Avrami exponent from (t, y) pairs: (30 s, 0.1), (60 s, 0.4), (120 s, 0.9)", "t",
       "[30,60,120]", "y", "[0.1,0.4,0.9]"},
      // Neither units nor names: as written, either side could be either list.
      {"youngs_modulus_from_data", "Young's modulus from (0.001, 70), (0.002, 140), (0.004, 230)", "strain", nullptr,
       "stress", nullptr},
      // "σ-ε" names the curve, not the order of its points; names in words are no symbols.
      {"youngs_modulus_from_data", "σ-ε pairs (0.001, 70), (0.002, 140), (0.004, 230): Young's modulus?", "strain",
       nullptr, "stress", nullptr},
      {"youngs_modulus_from_data", "stress-strain pairs (0.001, 70), (0.002, 140), (0.004, 230): Young's modulus?",
       "strain", nullptr, "stress", nullptr},
      {"creep_parameters_fit", "Creep stress exponent from (temperatures, stresses): (810, 40), (810, 80), (810, 160)",
       "stress_MPa", nullptr, "T", nullptr},
      // Both sides of one kind: the units do not tell them apart.
      {"diffusion_arrhenius_fit", "Diffusion activation energy from (773 K, 873 K), (973 K, 1073 K)", "T", nullptr,
       "D", nullptr},
      // A side in two units is no one list.
      {"youngs_modulus_from_data", "Young's modulus from (0.001, 70 MPa), (0.002, 0.14 GPa), (0.004, 230 MPa)",
       "strain", nullptr, "stress", nullptr},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(model, c.question);
    ASSERT_EQ(json::write_compact(*reply.find("capability")), std::string("\"") + c.key + "\"") << c.question;
    std::optional<std::string> first, second;
    if (const json::Value* inputs = reply.find("inputs"); inputs && inputs->is_object())
      for (const json::Member& m : inputs->members()) {
        if (m.first == c.first_symbol) first = json::write_compact(m.second);
        if (m.first == c.second_symbol) second = json::write_compact(m.second);
      }
    EXPECT_EQ(first.value_or("unplaced"), c.first ? c.first : "unplaced") << c.question;
    EXPECT_EQ(second.value_or("unplaced"), c.second ? c.second : "unplaced") << c.question;
    if (!c.first || !c.second) {
      EXPECT_NE(json::write_compact(*reply.find("outcome")), "\"SOLVED\"") << c.question;
    }
  }
}
