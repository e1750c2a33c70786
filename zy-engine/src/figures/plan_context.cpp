#include <algorithm>
#include <cmath>

#include "figures/plan.h"
#include "figures/symbol_display.h"
#include "figures/text.h"
#include "platform/unicode.h"
#include "units/display.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::fig {

namespace {

bool is_numeric_output(const FigureOutput& o) { return finite_number(o.value).has_value(); }

std::string kind_unit(const eng::ModelData& model, std::string_view kind) {
  if (kind == "number") return {};
  auto it = model.kinds.find(std::string(kind));
  return it == model.kinds.end() ? std::string() : it->second.unit;
}

// A formula's symbol that counts (the order of a reflection, the atoms of a cell, a sum of
// squared Miller indices) takes whole values only: a sweep runs over its whole numbers.
bool counts(std::string_view role) {
  return role == "order" || role == "atoms_per_cell" || role == "index_sum";
}

// A value in at most `n` characters: a list cut after its last whole element that fits
// and closed, "[0, 0.002, 0.004, ...]", so it still reads as a list.
std::string shortened_value(const std::string& text, size_t n) {
  if (uni::char_count(text) <= n || text.size() < 2 || text.front() != '[' || text.back() != ']')
    return shorten_text(text, n);
  std::string_view body(text);
  size_t cut = std::string_view::npos;
  for (size_t at = body.find(", "); at != std::string_view::npos; at = body.find(", ", at + 1)) {
    if (uni::char_count(body.substr(0, at)) + 6 > n) break;
    cut = at;
  }
  if (cut == std::string_view::npos || body.substr(1, cut - 1).find('[') != std::string_view::npos)
    return shorten_text(text, n);
  return std::string(body.substr(0, cut)) + ", ...]";
}

// The unit an input written as a bare number or list is in, where the capability says it:
// a percent in brackets ("overall composition (wt%)"), a unit its name spells (d_um), a
// unit the meaning ends with in brackets ("(g/mol)") or writes after "in" ("stresses in
// MPa"). Empty where it says none, or names one only in words ("in kelvin").
std::string stated_unit(const PlanInput& p) {
  const std::string meaning = p.spec ? p.spec->meaning : p.meaning;
  if (std::string percent = bracketed_percent(meaning); !percent.empty()) return percent;
  if (std::optional<std::string> named = eng::symbol_unit(p.symbol, {})) return *named;
  auto unit_text = [](std::string_view t) {
    size_t run = 0;
    for (char ch : t) {
      run = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? run + 1 : 0;
      if (run > 3) return false;
    }
    return !t.empty() && eng::parse_unit(t).ok();
  };
  std::string_view m(meaning);
  if (m.ends_with(")")) {
    if (const size_t open = m.rfind('('); open != std::string_view::npos) {
      const std::string_view inside = m.substr(open + 1, m.size() - open - 2);
      if (unit_text(inside)) return std::string(inside);
    }
  }
  // The unit ends the meaning or its first part ("in m^2/s at those temperatures"): a word
  // after "in" in the middle of a phrase ("atoms in a cell") is no unit.
  for (size_t at = m.find(" in "); at != std::string_view::npos; at = m.find(" in ", at + 1)) {
    std::string_view rest = m.substr(at + 4);
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view after = rest.substr(end);
    if (!after.empty() && !after.starts_with(" at ")) continue;
    if (unit_text(rest.substr(0, end))) return std::string(rest.substr(0, end));
  }
  return {};
}

}  // namespace

std::vector<PlanInput> plan_inputs(const eng::ModelData& model, std::string_view key) {
  std::vector<PlanInput> out;
  for (const auto& proc : model.procedures) {
    if (proc.key != key) continue;
    for (const auto& in : proc.inputs) {
      PlanInput p;
      p.symbol = in.symbol;
      p.shown = display_symbol(in.symbol, in.display);
      p.meaning = with_shown_symbols(in.meaning, proc);
      p.type = in.type.empty() ? "number" : in.type;
      p.unit = kind_unit(model, in.kind);
      p.choices = p.type == "boolean" ? std::vector<std::string>{"true", "false"} : in.choices;
      if (in.min) p.min = std::make_pair(in.min->value, in.min->text);
      if (in.max) p.max = std::make_pair(in.max->value, in.max->text);
      p.min_length = in.min_length;
      p.max_length = in.max_length;
      p.required = in.required;
      p.spec = in;
      out.push_back(std::move(p));
    }
    return out;
  }
  for (const auto& rel : model.relations) {
    if (rel.key != key) continue;
    for (const auto& sym : rel.symbols) {
      PlanInput p;
      p.symbol = sym.name;
      p.shown = display_symbol(sym.name);
      p.meaning = sym.desc;
      p.type = counts(sym.role) ? "integer" : "number";
      p.unit = kind_unit(model, sym.kind);
      if (sym.sign == "nonnegative" || sym.sign == "positive") p.min = std::make_pair(0.0, std::string("0"));
      out.push_back(std::move(p));
    }
    return out;
  }
  return out;
}

std::optional<PlanSetup> build_figure_context(const eng::ModelData& model, std::string_view key,
                                              const eng::Answer& answer, const NamedInputs& inputs,
                                              const eng::ListUnits& list_units) {
  PlanSetup s;
  FigureContext& c = s.context;
  c.outputs = answer_outputs(model, key, answer);
  if (c.outputs.empty()) return std::nullopt;
  c.inputs = &inputs;

  bool found = false;
  for (const auto& proc : model.procedures)
    if (proc.key == key) {
      c.primary = proc.primary;
      if (!proc.figure.is_null()) c.fit = &proc.figure;
      found = true;
      break;
    }
  if (!found) c.primary = answer.target.value_or("");

  const FigureOutput* main = nullptr;
  for (const auto& o : c.outputs)
    if (o.name == c.primary && is_numeric_output(o)) {
      main = &o;
      break;
    }
  if (!main)
    for (const auto& o : c.outputs)
      if (is_numeric_output(o)) {
        main = &o;
        break;
      }
  if (main) {
    c.plotted.push_back({main->name, std::nullopt});
    if (!main->unit.empty() && main->unit != "1" && !main->unit_from_name) {
      double a = std::fabs(*finite_number(main->value));
      for (const auto& o : c.outputs) {
        if (c.plotted.size() >= 3) break;
        if (&o == main || !is_numeric_output(o) || o.name == main->name || o.unit != main->unit ||
            o.unit_from_name)
          continue;
        double b = std::fabs(*finite_number(o.value));
        if (a > 0 && b > 0 && std::max(a / b, b / a) <= 30) c.plotted.push_back({o.name, std::nullopt});
      }
    }
  } else {
    std::vector<const FigureOutput*> order;
    for (const auto& o : c.outputs)
      if (o.name == c.primary) order.push_back(&o);
    for (const auto& o : c.outputs)
      if (o.name != c.primary) order.push_back(&o);
    for (const FigureOutput* o : order) {
      if (!o->value.is_array()) continue;
      const auto& items = o->value.items();
      if (items.empty() || items.size() > 400) continue;
      auto nums = numbers_from_json(items);
      if (!nums || nums->size() > 6) continue;
      for (size_t k = 0; k < std::min<size_t>(nums->size(), 4); ++k) c.plotted.push_back({o->name, k});
      break;
    }
  }

  for (const auto& o : c.outputs) {
    if (!short_value_text(o.value)) continue;
    if (o.name.ends_with("_exact") || o.name.find("form") != std::string::npos) continue;
    c.label_output = o.name;
    break;
  }

  const FigureOutput* answer_output = nullptr;
  for (const auto& o : c.outputs)
    if (o.name == c.primary && output_value_text(o)) {
      answer_output = &o;
      break;
    }
  if (!answer_output && !c.plotted.empty() && !c.plotted[0].entry)
    for (const auto& o : c.outputs)
      if (o.name == c.plotted[0].name) {
        answer_output = &o;
        break;
      }
  if (!answer_output) answer_output = &c.outputs.front();
  std::string text = output_value_text(*answer_output).value_or("");
  if (!finite_number(answer_output->value)) {
    for (const auto& o : c.outputs) {
      if (o.name == answer_output->name || !finite_number(o.value)) continue;
      auto other = output_value_text(o);
      if (!other) continue;
      if (uni::char_count(text) + uni::char_count(*other) > 60) text = *other + ";  " + text;
      else text = text + ";  " + *other;
      break;
    }
  } else if (uni::char_count(text) <= 34) {
    for (const auto& o : c.outputs) {
      if (o.name == answer_output->name) continue;
      auto other = output_value_text(o);
      if (!other) continue;
      if (uni::char_count(text) + uni::char_count(*other) <= 55) text = text + ";  " + *other;
      break;
    }
  }
  c.answer_text = shorten_text(text, 64);
  c.inputs_info = plan_inputs(model, key);
  for (PlanInput& p : c.inputs_info)
    for (const auto& [input, unit] : list_units)
      if (p.symbol == input && p.unit.empty()) {
        p.unit = unit;
        // What the bracket said of the unit ("any one unit, e.g. MPa") the typed unit now says.
        p.meaning = strip_parenthetical(p.meaning);
      }

  s.slug_key = std::string(key);
  for (char& ch : s.slug_key)
    if (ch == '_') ch = '-';
  if (!inputs.empty()) {
    std::string items;
    // A value filled from built-in data is listed as the reader shows it.
    for (size_t i = 0; i < inputs.size() && i < 8; ++i) {
      if (i) items += ", ";
      auto v = input_value_text(inputs[i].second);
      const PlanInput* p = find_plan_input(c, inputs[i].first);
      std::string shown = shortened_value(v ? eng::data_number_text(*v) : std::string("(list)"), 28);
      // A bare number or list is in the unit the capability states for it: "C₀ = 35 wt%".
      const bool bare = v && (v->starts_with('[') || (number_with_unit(*v) && number_with_unit(*v)->second.empty()));
      const auto typed = std::find_if(list_units.begin(), list_units.end(),
                                      [&](const auto& u) { return u.first == inputs[i].first; });
      if (bare && p != nullptr)
        if (const std::string unit = typed != list_units.end() ? typed->second : stated_unit(*p); !unit.empty())
          shown += unit_suffix(unit);
      items += (p != nullptr ? p->shown : inputs[i].first) + " = " + shown;
    }
    s.caption_suffix = " Your inputs: " + items + ".";
  }
  return s;
}

}  // namespace zy::fig
