#include "pages/material_box.h"

#include <algorithm>
#include <utility>

#include "ask/placement/material_fill.h"
#include "figures/text.h"
#include "lib/model.h"
#include "pages/layout.h"
#include "search/question_bridge.h"
#include "units/display.h"

namespace qd {

namespace {

const zy::eng::MaterialSource* materials() { return ms::builtin_model().materials; }

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// A value and its unit as a person reads them ("1.27633 Å").
std::string shown_value(const std::string& value, const std::string& unit) {
  const std::string shown = shown_unit(unit);
  const std::string number = zy::eng::display_minus(zy::eng::display_number(zy::eng::data_number_text(value)));
  return shown.empty() ? number : number + (shown == "\u00B0" ? "" : " ") + shown;
}

constexpr std::string_view kMarkLead = "from built-in data for ";

// The sources a mark names, each once and without the program paths and notes in
// brackets: "ase 3.22.1 reference states", "half the nearest-neighbour distance, a√2/4".
void add_sources(std::string_view sources, std::string_view what, std::vector<std::string>& out) {
  while (!sources.empty()) {
    const size_t end = sources.find("; ");
    std::string_view piece = sources.substr(0, end);
    sources = end == std::string_view::npos ? std::string_view() : sources.substr(end + 2);
    // A derived value names the source of what it is derived from as "a: source".
    std::string derived;
    if (const size_t colon = piece.find(": "); colon != std::string_view::npos && colon < 4) {
      derived = std::string(piece.substr(0, colon + 2));
      piece.remove_prefix(colon + 2);
    }
    piece = piece.substr(0, piece.find(" ("));
    const std::string shown = derived + shown_source(piece, derived.empty() ? what : "value");
    if (!shown.empty() && std::find(out.begin(), out.end(), shown) == out.end()) out.push_back(shown);
  }
}

// The program libraries the built-in data was written from, and what a student calls their
// data sets.
struct Library {
  std::string_view lead;  // "ase ", then the version
  std::string_view name;
};
constexpr Library kLibraries[] = {{"ase ", "ASE"}, {"pymatgen ", "pymatgen"}};

struct DataSet {
  std::string_view written;  // after the version
  std::string_view shown;
  bool measured;  // the set holds experimental values
};
constexpr DataSet kDataSets[] = {{"reference states", "ASE reference data", true},
                                 {"element data", "pymatgen element data", false}};

std::string joined(const std::vector<std::string>& items, std::string_view separator, std::string_view last) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? last : separator;
    out += items[i];
  }
  return out;
}

}  // namespace

std::string shown_source(std::string_view source, std::string_view what) {
  for (const Library& library : kLibraries) {
    if (!source.starts_with(library.lead)) continue;
    std::string_view rest = source.substr(library.lead.size());
    const size_t space = rest.find(' ');
    const std::string_view version = rest.substr(0, space);
    if (space == std::string_view::npos || version.empty() ||
        version.find_first_not_of("0123456789.") != std::string_view::npos)
      continue;
    rest = rest.substr(space + 1);
    const std::string label = zy::fig::strip_parenthetical(shown_output_label(what));
    std::string data = std::string(library.name) + " " + std::string(rest);
    bool measured = false;
    for (const DataSet& set : kDataSets) {
      if (!rest.starts_with(set.written)) continue;
      // "reference states: a·(c/a)": the derivation stays after the set's name.
      data = std::string(set.shown) + std::string(rest.substr(set.written.size()));
      measured = set.measured;
    }
    if (label.empty()) return data;
    return (measured ? "experimental " : "") + label + ", " + data;
  }
  return std::string(source);
}

std::string shown_mark(std::string_view mark, std::string_view what) {
  const size_t open = mark.find(" (");
  if (open == std::string_view::npos || !mark.ends_with(")")) return std::string(mark);
  std::string_view sources = mark.substr(open + 2, mark.size() - open - 3);
  std::string out = std::string(mark.substr(0, open)) + " (";
  bool first = true;
  while (!sources.empty()) {
    const size_t end = sources.find("; ");
    std::string_view piece = sources.substr(0, end);
    sources = end == std::string_view::npos ? std::string_view() : sources.substr(end + 2);
    // A derived value names the source of what it is derived from: "a: source".
    const size_t colon = piece.find(": ");
    const bool derived = colon != std::string_view::npos && colon < 4;
    out += (first ? "" : "; ") + (derived ? std::string(piece.substr(0, colon + 2)) + shown_source(piece.substr(colon + 2), "value")
                                          : shown_source(piece, what));
    first = false;
  }
  return out + ")";
}

std::string inputs_instruction(const CapabilityForm& form) {
  struct Material {
    std::string name;
    std::vector<std::string> inputs, sources;
  };
  std::vector<Material> materials;
  std::vector<std::string> from_question, from_example;
  bool typed = false;
  for (const FormRow& row : form.rows) {
    if (form.target && *form.target == row.name) continue;
    const std::string shown = row.symbol.empty() ? row.name : row.symbol;
    switch (row_origin(row)) {
      case RowOrigin::Empty: continue;
      case RowOrigin::Question: from_question.push_back(shown); continue;
      case RowOrigin::WorkedExample: from_example.push_back(shown); continue;
      case RowOrigin::Typed: typed = true; continue;
      case RowOrigin::Data: break;
    }
    if (!row.from_data.starts_with(kMarkLead)) {
      typed = true;
      continue;
    }
    const std::string_view mark = std::string_view(row.from_data).substr(kMarkLead.size());
    const size_t open = mark.find(" (");
    const std::string_view name = mark.substr(0, open);
    auto it = std::find_if(materials.begin(), materials.end(), [&](const Material& m) { return m.name == name; });
    if (it == materials.end()) it = materials.insert(materials.end(), Material{std::string(name), {}, {}});
    it->inputs.push_back(shown);
    if (open != std::string_view::npos && mark.ends_with(')'))
      add_sources(mark.substr(open + 2, mark.size() - open - 3), row.label, it->sources);
  }
  // Every value from one place (or none at all): said in the instruction itself.
  const bool one_source = materials.empty() && !typed && (from_question.empty() || from_example.empty());
  if (form.is_relation || one_source) {
    const FormSource source = !from_question.empty()  ? FormSource::Question
                              : !from_example.empty() ? FormSource::WorkedExample
                                                      : FormSource::EmptyQuestion;
    std::string text = inputs_instruction(form.is_relation, source);
    if (!form.is_relation) return text;
    for (const Material& m : materials)
      text += " Filled from built-in data for " + m.name + ": " + joined(m.inputs, ", ", " and ") +
              (m.sources.empty() ? "" : " (sources: " + joined(m.sources, "; ", "; ") + ")") + ".";
    return text;
  }
  // Said in sentences after the instruction: an input's symbol never starts a sentence.
  std::string text = "Fill in the inputs, then press Compute.";
  for (const Material& m : materials)
    text += " Filled from built-in data for " + m.name + ": " + joined(m.inputs, ", ", " and ") +
            (m.sources.empty() ? "" : " (sources: " + joined(m.sources, "; ", "; ") + ")") + ".";
  // "The others" only where every other value is from that one place; else each is named.
  const bool others = !materials.empty() && !typed;
  if (!from_question.empty())
    text += others && from_example.empty() ? " The others are filled from your question."
                                           : " Filled from your question: " + joined(from_question, ", ", " and ") + ".";
  if (!from_example.empty())
    text += others && from_question.empty()
                ? " The others are prefilled with a worked example."
                : " Prefilled with a worked example: " + joined(from_example, ", ", " and ") + ".";
  return text;
}

std::string material_line(const CapabilityPage& page) {
  // What a fill that filled nothing said holds while the box names that material.
  if (!page.material_message.empty() && page.material == page.material_message_for) return page.material_message;
  std::vector<std::pair<std::string, std::vector<std::string>>> filled;
  for (const FormRow& row : page.form.rows) {
    if (row_origin(row) != RowOrigin::Data || !row.from_data.starts_with(kMarkLead)) continue;
    const std::string_view mark = std::string_view(row.from_data).substr(kMarkLead.size());
    const std::string name(mark.substr(0, mark.find(" (")));
    auto it = std::find_if(filled.begin(), filled.end(), [&](const auto& f) { return f.first == name; });
    if (it == filled.end()) it = filled.insert(filled.end(), {name, {}});
    it->second.push_back(row.name);
  }
  std::string line;
  for (const auto& [name, inputs] : filled)
    line += (line.empty() ? "" : " ") + ("Filled from built-in data for " + name + ": " + joined(inputs, ", ", ", ") + ".");
  return line;
}

void mark_from_data(FormRow& row, std::string mark) {
  row.from_data = std::move(mark);
  if (row.from_data.empty()) {
    row.filled_value.clear();
    row.filled_unit.clear();
    row.data_value.clear();
    return;
  }
  // The box shows the data's number as the reader does; the data's own digits stay behind it.
  row.data_value = row.value;
  row.value = row.filled_value = zy::eng::data_number_text(row.value);
  row.filled_unit = row.unit;
}

bool shows_from_data(const FormRow& row) { return holds_data_value(row); }

std::vector<std::string> from_data_lines(const std::vector<ReadInput>& inputs) {
  std::vector<std::string> lines;
  for (const ReadInput& input : inputs)
    if (!input.from_data.empty())
      lines.push_back((input.symbol.empty() ? input.name : input.symbol) + " = " + shown_value(input.value, input.unit) +
                      " " + shown_mark(input.from_data, input.label));
  return lines;
}

std::string read_from_question_line(const std::vector<ReadInput>& inputs) {
  std::string joined;
  for (const ReadInput& input : inputs) {
    if (!input.from_data.empty()) continue;
    if (!joined.empty()) joined += ", ";
    // A composition is read in the percent its input is measured in: "C₀ = 35 wt%".
    const std::string unit = input.unit.empty() ? zy::fig::bracketed_percent(input.label) : input.unit;
    joined += (input.symbol.empty() ? input.name : input.symbol) + " = " + shown_value(input.value, unit);
  }
  return joined.empty() ? joined : "Read from the question: " + joined + ".";
}

std::string shown_reading_message(std::string_view message, const std::vector<std::string>& needs,
                                  const CapabilityForm& form) {
  if (needs.empty()) return std::string(message);
  std::string written = "it needs: ";
  std::string shown = written;
  for (size_t i = 0; i < needs.size(); ++i) {
    written += (i ? ", " : "") + needs[i];
    std::string named = needs[i];
    for (const FormRow& row : form.rows) {
      if (row.name != needs[i]) continue;
      const std::string symbol = row.symbol.empty() ? row.name : row.symbol;
      const std::string label = zy::fig::strip_parenthetical(shown_output_label(row.label));
      // A symbol that is a word ("structure"), or one the label already ends in, is said by
      // the label alone.
      if (label.empty()) {
        named = symbol;
      } else if (symbol_is_word(symbol)) {
        named = "the " + label;
      } else {
        named = label.ends_with(" " + symbol) ? label : label + " " + symbol;
      }
    }
    shown += (i ? ", " : "") + named;
  }
  const size_t at = message.find(written);
  if (at == std::string_view::npos) return std::string(message);
  return std::string(message.substr(0, at)) + shown + std::string(message.substr(at + written.size()));
}

bool takes_material(std::string_view key) {
  const zy::eng::MaterialSource* source = materials();
  return source != nullptr && source->takes_material(key);
}

MaterialFill fill_from_material(CapabilityForm& form, std::string_view material) {
  MaterialFill out;
  const std::string name = trimmed(material);
  const zy::eng::MaterialSource* source = materials();
  if (name.empty() || source == nullptr) return out;
  const zy::eng::MaterialInputs in = source->inputs(form.key, name, {});
  using Fit = zy::eng::MaterialInputs::Fit;
  if (in.fit == Fit::None) {
    out.message = "No built-in data for \u201c" + name + "\u201d here: enter its values.";
    return out;
  }
  if (in.fit == Fit::OtherKind) {
    out.message = in.material + " is " + zy::ask::material_kind_phrase(in.kind) + ", which this calculation is not for.";
    return out;
  }
  std::string names;
  for (const zy::eng::MaterialValue& v : in.values) {
    for (FormRow& row : form.rows) {
      if (row.name != v.input) continue;
      const ValueUnit split = split_value_unit(v.value);
      row.value = split.value;
      if (has_unit_box(row.kind_unit)) row.unit = readable_unit(split.unit);
      mark_from_data(row, "from built-in data for " + in.material + " (" + v.source + ")");
      names += (names.empty() ? "" : ", ") + (row.symbol.empty() ? row.name : row.symbol);
      ++out.filled;
    }
  }
  out.message = out.filled == 0 ? "The built-in data holds none of these inputs for " + in.material + "."
                                : "Filled from built-in data for " + in.material + ": " + names + ".";
  return out;
}

}  // namespace qd
