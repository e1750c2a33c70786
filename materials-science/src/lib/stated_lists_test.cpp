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

#include "ask/index_cache.h"
#include "ask/input_json.h"
#include "ask/procedure_reading.h"
#include "ask/search_index.h"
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
          ASSERT_TRUE(taker_unit.ok() && taker_unit->dims == unit->dims)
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
