/*
 * Builds the fill-in form of one capability, named by its key, from the first model's data and
 * catalog, and switches that form between solving forwards and backwards. capability_form makes a
 * row per relation symbol or procedure input, prefills it from the worked example, then rewrites
 * unit, digits and exponent for reading. Each rewrite changes value and example_value, or unit and
 * example_unit, together, because row_origin compares them as text to tell an untouched example
 * from a typed entry. The units used across all documented questions are gathered into one table
 * on first need and kept for the life of the process. solve_backwards adds an output's row and
 * makes an input the target; solve_forwards undoes it.
 */
#include "data/capability_form.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "compute/form_values.h"
#include "data/catalog.h"
#include "data/shown_text.h"
#include "figures/symbol_display.h"
#include "math/text_formula.h"
#include "lib/version.h"
#include "num/number_text.h"
#include "units/display.h"
#include "units/unit.h"

namespace qd {

namespace {

// Strips spaces and tabs, not line breaks. The result is a view into the argument, so the text
// passed in has to outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// x in unit `from` written in unit `to`, as the shortest decimal within 1e-15 of the
// arithmetic's result: 1.28e-10 m is "0.128" nm, not "0.12800000000000003". A difference
// (of temperatures) carries no offset.
std::optional<std::string> converted_text(std::string_view value, const zy::eng::Unit& from, const zy::eng::Unit& to,
                                          bool difference) {
  // Text that is not a finite number gives nullopt, and in_documented_unit then leaves both value
  // and unit as they were.
  const std::optional<double> x = zy::num::parse_float_literal(trimmed(value));
  if (!x || !std::isfinite(*x)) return std::nullopt;
  // The conversion goes through SI: 1.28e-10 m divided by nm's factor 1e-9 gives about 0.128, with
  // whatever rounding error the division leaves.
  const double y = from_si(zy::eng::to_si(*x, from, difference), to, difference);
  if (!std::isfinite(y)) return std::nullopt;
  std::string text = zy::num::float_repr(y);
  // Tries 1, 2, 3 and more digits and stops at the first text close enough to y. For
  // 0.12800000000000003, "0.1" and "0.13" are too far off, while "0.128" differs by about 3e-17,
  // inside the allowed 1.28e-16. Zero skips the search, as it has no digits to shorten.
  for (int digits = 1; digits <= 17 && y != 0.0; ++digits) {
    const std::string shorter = zy::num::format_sig(y, digits);
    const std::optional<double> back = zy::num::parse_float_literal(shorter);
    if (back && std::fabs(*back - y) <= 1e-15 * std::fabs(y)) {
      text = zy::num::float_repr(*back);
      break;
    }
  }
  // A whole number is shown without its fraction: "97.0" becomes "97", and zero becomes "0".
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// The units the capability's documented question writes its inputs in ("R" -> "nm"),
// as the package's form of that question records them ("0.128 nm").
std::unordered_map<std::string, std::string> documented_units(const zy::eng::ModelData& data, std::string_view key,
                                                              const CapData* cap) {
  std::unordered_map<std::string, std::string> units;
  // Without a catalog entry or a question there is nothing to match, and the empty map makes
  // callers keep the units they already have.
  if (cap == nullptr || cap->question.empty()) return units;
  for (const zy::json::Value& form : data.forms) {
    const zy::json::Value* q = form.find("q");
    const zy::json::Value* k = form.find("key");
    const zy::json::Value* inputs = form.find("inputs");
    // Both the question text and the key have to match, since a form recorded for another
    // capability may name its inputs differently. The first form that matches and has an inputs
    // object is used; the rest are ignored.
    if (q == nullptr || !q->is_string() || q->text() != cap->question || k == nullptr || !k->is_string() ||
        k->text() != key || inputs == nullptr || !inputs->is_object())
      continue;
    for (const auto& [name, value] : inputs->members()) {
      if (!value.is_string()) continue;
      const std::string_view text = trimmed(value.text());
      // Splits at the first space, so "0.128 nm" gives "nm" and a unit that itself contains spaces
      // stays whole. A value without a space adds no entry, so a missing name means that no unit
      // was recorded.
      const size_t space = text.find(' ');
      if (space != std::string_view::npos) units[name] = std::string(trimmed(text.substr(space + 1)));
    }
    break;
  }
  return units;
}

// A prefilled number with an exponent ("2.3e-05") as a textbook writes it, "2.3 × 10⁻⁵",
// which the box reads back as the same number.
void with_power_of_ten(FormRow& row) {
  if (row.type != "number" || row.value.find_first_of("eE") == std::string::npos) return;
  const std::string shown = zy::eng::display_minus(zy::eng::display_number(row.value));
  // The rewritten text is read back with the same sent_number reading that a form value gets, and
  // is kept only if it gives exactly the same double. The row must also still hold its example
  // value, so that value and example_value can change together.
  const SentValue read = sent_number(shown, {});
  const std::optional<double> x = zy::num::parse_float_literal(trimmed(row.value));
  const std::optional<double> y = zy::num::parse_float_literal(read.value);
  if (read.number && x && y && *x == *y && row.value == row.example_value) row.value = row.example_value = shown;
}

// An empty kind_unit means the kind is not in the model's table, and "1" marks a pure number;
// neither has a unit to choose.
bool has_box(const FormRow& row) { return !row.kind_unit.empty() && row.kind_unit != "1"; }

// Sets the starting value and unit, then copies them to the example fields, which is what lets
// row_origin report WorkedExample. The kind's SI unit stands unless the example names its own. An
// input the example leaves out gets no value here.
void prefill(FormRow& row, const CapData* cap) {
  row.unit = row.kind_unit;
  if (cap != nullptr) {
    auto it = cap->example.find(row.name);
    if (it != cap->example.end()) {
      row.value = it->second.value;
      if (!it->second.unit.empty()) row.unit = it->second.unit;
    }
  }
  row.example_value = row.value;
  row.example_unit = row.unit;
}

// The unit box starts at the unit the documented question uses for the input, and the
// worked example's value is written in it: a radius of 1.28e-10 m shows as 0.128 nm.
void in_documented_unit(FormRow& row, const zy::eng::QuantityKind& kind, const std::string& documented) {
  if (row.type != "number" || row.kind_unit.empty() || row.kind_unit == "1" || documented == row.unit) return;
  const zy::eng::MessageOr<zy::eng::Unit> to = zy::eng::parse_unit(documented);
  // A unit that does not parse, or that measures something else, is ignored, so the row keeps a
  // unit in which its value is right.
  if (!to.ok() || !(to->dims == kind.dims)) return;
  // With no number to convert, just the starting unit changes.
  if (trimmed(row.value).empty()) {
    row.unit = row.example_unit = documented;
    return;
  }
  // The row's present unit may be the example's own rather than SI, so it is parsed too. Value and
  // unit are replaced only after the conversion succeeds; changing one alone would alter the
  // quantity.
  const zy::eng::MessageOr<zy::eng::Unit> from = zy::eng::parse_unit(row.unit);
  if (!from.ok() || !(from->dims == kind.dims)) return;
  const std::optional<std::string> value = converted_text(row.value, *from, *to, kind.difference);
  if (!value) return;
  row.value = row.example_value = *value;
  row.unit = row.example_unit = documented;
}

// How many significant digits a plain decimal or exponent text writes ("0.4795" 4,
// "1.4419589706e-19" 11); 0 for any other text.
int significant_digits(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  std::string digits;
  std::size_t i = 0;
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) {
    if (text[i] != '.') digits += text[i];
  }
  if (i < text.size() && text[i] != 'e' && text[i] != 'E') return 0;
  // Leading zeros do not count but trailing ones do: "0.4795" collects "04795", whose first
  // non-zero digit is at index 1, giving 5 - 1 = 4, while "100" gives 3. A text of zeros alone
  // gives 0.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

// The numbers the capability's worked example states, by input: "Cx=0.4795" and
// "x='0.001 m'" of "solve('key', Cx=0.4795, x='0.001 m')" give "0.4795" and "0.001".
std::unordered_map<std::string, std::string> worked_example_numbers(std::string_view call) {
  std::unordered_map<std::string, std::string> numbers;
  const std::size_t open = call.find('(');
  if (open == std::string_view::npos) return numbers;
  std::string_view rest = call.substr(open + 1);
  while (!rest.empty()) {
    const std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos) break;
    std::string_view name = rest.substr(0, eq);
    // The text before '=' still holds the tail of what came earlier, such as "'key', Cx", so the
    // name is what follows its last comma.
    if (const std::size_t comma = name.rfind(','); comma != std::string_view::npos) name = name.substr(comma + 1);
    name = trimmed(name);
    rest.remove_prefix(eq + 1);
    // The opening quote is skipped first, because the scan below stops at a quote and would
    // otherwise return an empty value.
    const bool quoted = !rest.empty() && (rest[0] == '\'' || rest[0] == '"');
    if (quoted) rest.remove_prefix(1);
    std::size_t end = 0;
    // Stopping at a space drops the unit inside a quoted value: "0.001 m" gives "0.001". The
    // leftover " m')" holds no '=', so the outer loop then ends.
    while (end < rest.size() && rest[end] != ' ' && rest[end] != ',' && rest[end] != ')' && rest[end] != '\'' &&
           rest[end] != '"')
      ++end;
    numbers[std::string(name)] = std::string(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return numbers;
}

// A worked example's value written with every digit of a computed float
// ("0.4795001221869535") is shown with the digits the capability documents for it
// ("0.4795"), or where it documents none, with six significant figures, as answers are.
void documented_digits(FormRow& row, const std::unordered_map<std::string, std::string>& documented) {
  constexpr int kComputedDigits = 10;  // no one types a value with this many digits
  // Shorter values are taken as written on purpose and stay untouched. Text that is not a plain
  // number counts as 0 digits and also returns here.
  if (row.type != "number" || significant_digits(trimmed(row.value)) < kComputedDigits) return;
  const std::optional<double> x = zy::num::parse_float_literal(trimmed(row.value));
  if (!x || !std::isfinite(*x) || *x == 0.0) return;
  std::string shown = zy::eng::plain_number(zy::num::format_sig(*x, 6));
  // The documented number comes without its unit, so it is compared with the value in the row's
  // present unit and used only if the two agree. 0.4795001221869535 and 0.4795 differ by about
  // 1.2e-7 and match; otherwise the six-figure text stays.
  if (auto it = documented.find(row.name); it != documented.end()) {
    const std::optional<double> d = zy::num::parse_float_literal(it->second);
    const int n = significant_digits(it->second);
    // Half a unit of the documented text's last digit apart at most: the same value, rounded.
    if (d && n > 0 && std::fabs(*d - *x) <= 0.5000001 * std::fabs(*d) * std::pow(10.0, 1 - n)) shown = it->second;
  }
  row.value = row.example_value = shown;
}

}  // namespace

// Takes the more readable spelling only when both spellings parse to equal units, so the box can't
// come to mean another unit. If either fails to parse, the original text is returned.
std::string readable_unit(const std::string& unit) {
  std::string shown = shown_unit(unit);
  if (shown == unit) return unit;
  const zy::eng::MessageOr<zy::eng::Unit> a = zy::eng::parse_unit(unit), b = zy::eng::parse_unit(shown);
  return a.ok() && b.ok() && *a == *b ? shown : unit;
}

namespace {

// The units the documented questions of every capability write their inputs in, by kind,
// each with how often: read once.
struct KindUnits {
  // Lists hold (unit, count) pairs, sorted by falling count once filled. std::less<> allows lookup
  // by string_view without building a string.
  std::map<std::string, std::vector<std::pair<std::string, int>>, std::less<>> by_kind;
};

const KindUnits& documented_units_by_kind(const zy::eng::ModelData& data) {
  // The static is initialised once, even when several threads arrive together. The data of the
  // first call fills the table, and later calls get that same table whatever they pass. It is
  // never freed, so code running during shutdown can still read it.
  static const KindUnits* const units = [&data] {
    auto* out = new KindUnits;
    const Catalog& catalog = catalog_for(0);
    for (const zy::eng::ProcedureSpec& p : data.procedures) {
      for (const auto& documented : documented_units(data, p.key, catalog.find_cap(p.key))) {
        const std::string& name = documented.first;
        const std::string& unit = documented.second;
        const auto in = std::find_if(p.inputs.begin(), p.inputs.end(),
                                     [&](const zy::eng::InputSpec& i) { return i.symbol == name; });
        // A recorded name that is no input of the procedure, or whose kind the model lacks, can't
        // be filed under a kind and is skipped.
        if (in == p.inputs.end() || !data.kinds.contains(in->kind)) continue;
        auto& list = out->by_kind[in->kind];
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.first == unit; });
        if (it == list.end()) {
          list.emplace_back(unit, 1);
        } else {
          ++it->second;
        }
      }
    }
    // Most used first; a tie keeps the order the model lists them in.
    for (auto& [kind, list] : out->by_kind)
      std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
  }();
  return *units;
}

}  // namespace

// The order of the tests decides overlaps: a question that states the same value and unit as the
// worked example counts as Question. Value and unit are compared as text, so retyping "0.128" as
// "0.1280" makes the row Typed.
RowOrigin row_origin(const FormRow& row) {
  if (trimmed(row.value).empty()) return RowOrigin::Empty;
  if (holds_data_value(row)) return RowOrigin::Data;
  if (!row.question_value.empty() && row.value == row.question_value && row.unit == row.question_unit)
    return RowOrigin::Question;
  if (row.value == row.example_value && row.unit == row.example_unit) return RowOrigin::WorkedExample;
  return RowOrigin::Typed;
}

// The reverse of to_si. With factor 1 and offset 273.15, 300 K becomes 26.85 °C, but a difference
// of 300 K stays 300.
double from_si(double si, const zy::eng::Unit& to, bool difference) {
  return difference ? si / to.factor : (si - to.offset) / to.factor;
}

// Chooses a unit for showing an SI value of this kind: the most used one that gives a number of
// easy size. An unknown kind gives an empty string.
std::string documented_kind_unit(const zy::eng::ModelData& data, std::string_view kind, double value) {
  const auto own = data.kinds.find(std::string(kind));
  if (own == data.kinds.end()) return {};
  const KindUnits& units = documented_units_by_kind(data);
  std::vector<std::string> candidates;
  // Appends in order of use and skips units already listed, so earlier candidates keep their
  // precedence when several kinds are added.
  auto add = [&](std::string_view k) {
    if (auto it = units.by_kind.find(k); it != units.by_kind.end())
      for (const auto& [unit, count] : it->second)
        if (std::find(candidates.begin(), candidates.end(), unit) == candidates.end()) candidates.push_back(unit);
  };
  add(kind);
  // A kind no question states (the Hall-Petch coefficient) takes the units of one of the
  // same dimensions (the fracture toughness's MPa·√m).
  if (candidates.empty())
    for (const auto& [name, other] : data.kinds)
      if (name != kind && other.dims == own->second.dims && other.difference == own->second.difference) add(name);
  // No documented question covers the kind or one like it, so its SI unit is used.
  if (candidates.empty()) return own->second.unit;
  for (const std::string& unit : candidates) {
    const zy::eng::MessageOr<zy::eng::Unit> to = zy::eng::parse_unit(unit);
    if (!to.ok() || !(to->dims == own->second.dims)) continue;
    const double y = std::fabs(from_si(value, *to, own->second.difference));
    // The first candidate that puts the size in [0.1, 1000) wins: 9.7e10 Pa is far too large in Pa
    // but reads 97 in GPa.
    if (y >= 0.1 && y < 1000.0) return unit;
  }
  // No candidate gives a number in range, as happens with a value of 0, so the first one listed is
  // used.
  return candidates.front();
}

std::string formula_symbol(std::string_view name) {
  // A formula's symbol follows the capabilities' rule: "Tm" is T_m, "dHf" ΔH_f, "sigma0" σ_0.
  return zy::fig::plain_symbol_text(zy::fig::symbol_formula_text(name), true);
}

// Inputs are searched before outputs, so a name that is both gets its input's symbol. For a
// relation the name is converted without checking that it is one of its symbols. An unknown key or
// name comes back unchanged.
std::string shown_symbol(std::string_view key, std::string_view name) {
  const zy::eng::ModelData& data = model_table()[0].model().data;
  for (const zy::eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    for (const zy::eng::InputSpec& in : p.inputs)
      if (in.symbol == name) return zy::fig::display_symbol(in.symbol, in.display, {}, true);
    std::vector<std::string> siblings;
    for (const zy::eng::OutputSpec& out : p.outputs) siblings.push_back(out.symbol);
    for (const zy::eng::OutputSpec& out : p.outputs)
      if (out.symbol == name) return zy::fig::display_symbol(out.symbol, zy::fig::output_display(out), siblings, true);
    return std::string(name);
  }
  for (const zy::eng::RelationSpec& r : data.relations)
    if (r.key == key) return formula_symbol(name);
  return std::string(name);
}

// Outputs are not searched, so an output's name gives an empty string, as does an unknown key. The
// meaning is returned as stored, while capability_form passes it through with_shown_symbols first.
std::string input_label(std::string_view key, std::string_view name) {
  const zy::eng::ModelData& data = model_table()[0].model().data;
  for (const zy::eng::ProcedureSpec& p : data.procedures)
    if (p.key == key)
      for (const zy::eng::InputSpec& in : p.inputs)
        if (in.symbol == name) return in.meaning;
  for (const zy::eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const zy::eng::RelationSymbol& s : r.symbols)
        if (s.name == name) return s.desc;
  return {};
}

// Only procedures have their symbols rewritten; the text of a relation or an unknown key is
// returned as it is.
std::string with_shown_symbols(std::string_view text, std::string_view key) {
  for (const zy::eng::ProcedureSpec& p : model_table()[0].model().data.procedures)
    if (p.key == key) return zy::fig::with_shown_symbols(text, p, true);
  return std::string(text);
}

std::string si_unit_of_kind(const zy::eng::ModelData& data, std::string_view kind) {
  auto it = data.kinds.find(std::string(kind));
  return it == data.kinds.end() ? std::string() : it->second.unit;
}

// Relations are looked up first, so a key found in both tables gives a relation's form. The result
// is nullopt when the key is in neither. The catalog entry may be null, in which case the rows
// have no example.
std::optional<CapabilityForm> capability_form(std::string_view key) {
  const ModelEntry& entry = model_table()[0];
  const zy::eng::ModelData& data = entry.model().data;
  const CapData* cap = catalog_for(0).find_cap(key);

  CapabilityForm form;
  auto relation = std::find_if(data.relations.begin(), data.relations.end(),
                               [&](const zy::eng::RelationSpec& r) { return r.key == key; });
  if (relation != data.relations.end()) {
    for (const zy::eng::RelationSymbol& symbol : relation->symbols) {
      FormRow row;
      row.name = symbol.name;
      row.symbol = formula_symbol(symbol.name);
      if (!symbol.desc.empty()) {
        row.label = symbol.desc;
      } else {
        // A symbol without a description is labelled by its kind, with underscores turned into
        // spaces.
        row.label = symbol.kind;
        std::replace(row.label.begin(), row.label.end(), '_', ' ');
      }
      row.kind_unit = si_unit_of_kind(data, symbol.kind);
      row.kind = symbol.kind;
      row.type = "number";
      row.required = !symbol.default_value.has_value();
      // The steps below depend on their order. Conversion needs the prefilled value as a plain
      // number, digits are cut after it because the documented ones belong to the final unit, and
      // the power of ten comes last because its text is meant for sent_number, not
      // parse_float_literal.
      prefill(row, cap);
      // The worked example is stored in SI; the box writes it in the unit a capability's
      // page writes its kind in ("97 GPa", "0.3615 nm"), unless the example names its own.
      if (const auto kind = data.kinds.find(symbol.kind); kind != data.kinds.end() && has_box(row) &&
                                                           row.unit == row.kind_unit) {
        // An empty or unreadable value is judged as 1.0, so the row still gets a documented unit
        // to start in.
        const std::optional<double> si = zy::num::parse_float_literal(trimmed(row.value));
        const std::string unit = documented_kind_unit(data, symbol.kind, si && std::isfinite(*si) ? *si : 1.0);
        in_documented_unit(row, kind->second, unit);
      }
      // No documented numbers are passed for a relation, so a value with ten or more digits is
      // shown with six figures.
      documented_digits(row, {});
      with_power_of_ten(row);
      row.unit = row.example_unit = readable_unit(row.unit);
      form.rows.push_back(std::move(row));
    }
    // The catalog's target is used only if it names a symbol of this relation; otherwise the
    // relation's left-hand side is solved for.
    bool catalog_target = cap != nullptr && cap->target &&
                          std::any_of(relation->symbols.begin(), relation->symbols.end(),
                                      [&](const zy::eng::RelationSymbol& s) { return s.name == *cap->target; });
    form.target = catalog_target ? *cap->target : relation->lhs;
    form.example_target = form.target;
    form.is_relation = true;
  } else {
    const zy::eng::ProcedureSpec* spec = nullptr;
    for (const zy::eng::ProcedureSpec& p : data.procedures) {
      if (p.key == key) {
        spec = &p;
        break;
      }
    }
    if (spec == nullptr) return std::nullopt;
    const std::unordered_map<std::string, std::string> documented = documented_units(data, key, cap);
    const std::unordered_map<std::string, std::string> example_numbers = worked_example_numbers(spec->structured_example);
    for (const zy::eng::InputSpec& input : spec->inputs) {
      FormRow row;
      row.name = input.symbol;
      row.symbol = zy::fig::display_symbol(input.symbol, input.display, {}, true);
      row.label = with_shown_symbols(input.meaning, key);
      // A list's numbers are in the one unit its capability records ("engineering stresses"
      // in MPa): the label says so, as a unit box would, unless the meaning names it.
      if (!input.unit.empty() && input.unit != "1" && !input.any_unit &&
          input.meaning.find(" in ") == std::string::npos && input.meaning.find(input.unit) == std::string::npos &&
          input.meaning.find(zy::eng::display_unit(input.unit)) == std::string::npos)
        row.label += " (" + zy::eng::display_unit(input.unit) + ")";
      row.kind_unit = si_unit_of_kind(data, input.kind);
      row.kind = input.kind;
      // An input without a type is a number. The unit, digit and exponent rewrites skip other
      // types, so lists, choices and integers keep the example's text.
      row.type = input.type.empty() ? "number" : input.type;
      row.choices = input.choices;
      row.required = input.required;
      prefill(row, cap);
      const auto kind = data.kinds.find(input.kind);
      const auto unit = documented.find(row.name);
      // Uses the unit this capability's own question gives the input, not the most common one for
      // its kind. An input the question states without a unit keeps the one from prefill.
      if (kind != data.kinds.end() && unit != documented.end()) in_documented_unit(row, kind->second, unit->second);
      documented_digits(row, example_numbers);
      with_power_of_ten(row);
      row.unit = row.example_unit = readable_unit(row.unit);
      form.rows.push_back(std::move(row));
    }
  }
  form.key = std::string(key);
  form.model_id = ms::kModelId;
  return form;
}

// Makes the given output a known value and the given input the unknown. Returns false for a
// relation, whose form stays untouched. The two names must not be views into the form's own rows
// or backwards strings, which change before the names are last read.
bool solve_backwards(CapabilityForm& form, std::string_view input, std::string_view output) {
  if (form.is_relation) return false;
  // Removes any earlier output row first, so that repeated calls don't pile them up. When a later
  // check fails, the form is therefore left solving forwards, not as it was before the call.
  solve_forwards(form);
  const zy::eng::ModelData& data = model_table()[0].model().data;
  const auto spec = std::find_if(data.procedures.begin(), data.procedures.end(),
                                 [&](const zy::eng::ProcedureSpec& p) { return p.key == form.key; });
  if (spec == data.procedures.end()) return false;
  const auto out = std::find_if(spec->outputs.begin(), spec->outputs.end(),
                                [&](const zy::eng::OutputSpec& o) { return o.symbol == output; });
  // Looked up after solve_forwards because erasing rows can invalidate iterators. It is not used
  // again after the push_back below, which can do the same.
  const auto in = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == input; });
  if (out == spec->outputs.end() || in == form.rows.end() || (in->type != "number" && in->type != "integer")) return false;
  // The new row has no value or example value, so row_origin reports it Empty until it is filled
  // in.
  FormRow row;
  row.name = out->symbol;
  std::vector<std::string> siblings;
  for (const zy::eng::OutputSpec& o : spec->outputs) siblings.push_back(o.symbol);
  row.symbol = zy::fig::display_symbol(out->symbol, zy::fig::output_display(*out), siblings, true);
  row.label = with_shown_symbols(out->meaning, form.key);
  row.kind_unit = si_unit_of_kind(data, out->kind);
  row.kind = out->kind;
  row.type = "number";
  row.required = true;
  // A dimensionless output gets an empty unit in place of the "1" its kind carries.
  row.unit = row.example_unit = readable_unit(row.kind_unit == "1" ? std::string() : row.kind_unit);
  form.rows.push_back(std::move(row));
  form.backwards = CapabilityForm::Backwards{std::string(input), std::string(output)};
  // The input's row stays in the form with its value, so going forwards again finds it as it was.
  form.target = std::string(input);
  return true;
}

// Does nothing to a form that is not solving backwards, so solve_backwards can call it
// unconditionally.
void solve_forwards(CapabilityForm& form) {
  if (!form.backwards) return;
  const std::string output = form.backwards->output;
  form.rows.erase(std::remove_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == output; }),
                  form.rows.end());
  form.backwards.reset();
  // Puts back the target the form was built with. Only the relation branch of capability_form
  // assigns example_target; a procedure's form leaves it at its default.
  form.target = form.example_target;
}

}  // namespace qd
