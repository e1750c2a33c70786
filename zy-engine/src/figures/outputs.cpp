#include "figures/outputs.h"

#include <algorithm>
#include <cmath>

#include "figures/symbol_display.h"
#include "figures/text.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/text_trim.h"
#include "units/symbol_unit.h"

namespace zy::fig {

std::optional<double> finite_number(const json::Value& value) {
  if (!value.is_number()) return std::nullopt;
  double x = value.as_double();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

namespace {

// A number, or a list of numbers (nested or not).
bool numbers_only(const json::Value& v) {
  if (v.is_number()) return true;
  if (!v.is_array() || v.size() == 0) return false;
  return std::all_of(v.items().begin(), v.items().end(), numbers_only);
}

}  // namespace

std::vector<FigureOutput> answer_outputs(const eng::ModelData& model, std::string_view key, const eng::Answer& answer) {
  std::vector<FigureOutput> out;
  for (const auto& proc : model.procedures) {
    if (proc.key != key) continue;
    out.reserve(answer.values.size());
    std::vector<std::string> names;
    for (const auto& v : answer.values) names.push_back(v.name);
    std::vector<std::string> declared;
    for (const auto& spec : proc.outputs) declared.push_back(spec.symbol);
    for (const auto& v : answer.values) {
      FigureOutput o{v.name, v.unit, {}, v.value};
      o.shown = display_symbol(v.name, {}, declared);
      for (const auto& spec : proc.outputs) {
        if (spec.symbol == v.name) {
          o.meaning = with_shown_symbols(spec.meaning, proc);
          o.kind = spec.kind;
          o.shown = display_symbol(spec.symbol, output_display(spec), declared);
          break;
        }
      }
      // A number whose unit only its name spells is labelled with that unit, as the
      // answer view shows it.
      if ((o.unit.empty() || o.unit == "1") && numbers_only(o.value)) {
        if (std::optional<std::string> unit = eng::symbol_unit(o.name, names)) {
          o.unit = std::move(*unit);
          o.unit_from_name = true;
        }
      }
      out.push_back(std::move(o));
    }
    return out;
  }
  if (!answer.value) return out;
  FigureOutput o;
  o.name = answer.solved_for.value_or("");
  o.shown = display_symbol(o.name);
  o.unit = answer.unit.value_or("");
  for (const auto& rel : model.relations) {
    if (rel.key != key) continue;
    for (const auto& sym : rel.symbols) {
      if (sym.name == o.name) {
        o.meaning = sym.desc;
        break;
      }
    }
    break;
  }
  o.value = std::isfinite(*answer.value) ? json::Value::number_text(num::float_repr(*answer.value)) : json::Value::null();
  out.push_back(std::move(o));
  return out;
}

std::optional<std::string> short_value_text(const json::Value& value) {
  if (value.is_bool()) return std::string(value.as_bool() ? "yes" : "no");
  if (value.is_string()) {
    size_t n = uni::char_count(value.text());
    if (n >= 1 && n <= 48) return value.text();
  }
  return std::nullopt;
}

std::optional<std::vector<double>> numbers_from_json(const std::vector<json::Value>& values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const auto& v : values) {
    auto x = finite_number(v);
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

std::optional<std::string> output_value_text(const FigureOutput& output) {
  const std::string& shown = shown_name(output);
  const std::string unit_part = unit_suffix(output.unit);
  if (auto x = finite_number(output.value)) return shown + " = " + textbook_number(*x, 4) + unit_part;
  if (auto c = complex_from_json(output.value)) return shown + " = " + complex_text(c->first, c->second);
  if (output.value.is_array()) {
    const auto& items = output.value.items();
    if (!items.empty() && items.size() <= 400) {
      if (auto nums = numbers_from_json(items)) {
        std::string s = shown + " = [";
        for (size_t i = 0; i < nums->size() && i < 4; ++i) {
          if (i) s += ", ";
          s += num::format_sig((*nums)[i], 4);
        }
        if (nums->size() >= 5) s += ", ...";
        return s + "]" + unit_part;
      }
    }
  }
  if (auto t = short_value_text(output.value)) return shown + " = " + *t;
  return std::nullopt;
}

std::optional<double> output_number(const std::vector<FigureOutput>& outputs, const OutputRef& ref) {
  for (const auto& o : outputs) {
    if (o.name != ref.name) continue;
    if (!ref.entry) return finite_number(o.value);
    if (!o.value.is_array() || o.value.items().size() <= *ref.entry) return std::nullopt;
    return finite_number(o.value.items()[*ref.entry]);
  }
  return std::nullopt;
}

std::optional<std::string> input_value_text(const eng::InputValue& value) {
  if (auto* s = std::get_if<eng::given::Str>(&value)) return s->text;
  if (auto* i = std::get_if<eng::given::Int>(&value)) return std::to_string(i->value);
  if (auto* f = std::get_if<eng::given::Float>(&value)) return num::float_repr(f->value);
  const auto& j = std::get<eng::given::Json>(value).value;
  if (j.is_bool()) return std::string(j.as_bool() ? "true" : "false");
  if (j.is_string()) return j.text();
  return std::nullopt;
}


std::optional<std::pair<double, std::string>> number_with_unit(std::string_view raw) {
  std::string text;
  std::string_view trimmed = py::trim_white_space(raw);
  text.reserve(trimmed.size());
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (trimmed.compare(i, 3, "\xE2\x88\x92") == 0) {
      text += '-';
      i += 2;
    } else {
      text += trimmed[i];
    }
  }
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t run = i;
  bool digit = false;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
    digit = digit || text[i] != '.';
    ++i;
  }
  if (i == run || !digit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > digits) i = j;
  }
  auto value = num::parse_float_literal(std::string_view(text).substr(0, i));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  std::string_view rest = py::trim_white_space(std::string_view(text).substr(i));
  if (!rest.empty() && std::string_view("(*+-/^").find(rest.front()) != std::string_view::npos) return std::nullopt;
  return std::make_pair(*value, std::string(rest));
}

std::optional<std::pair<double, double>> complex_from_json(const json::Value& value) {
  if (value.is_number()) {
    auto x = finite_number(value);
    if (!x) return std::nullopt;
    return std::make_pair(*x, 0.0);
  }
  if (!value.is_object()) return std::nullopt;
  const json::Value* re = value.find("re");
  if (!re) return std::nullopt;
  auto r = finite_number(*re);
  if (!r) return std::nullopt;
  const json::Value* im = value.find("im");
  if (!im) return std::nullopt;
  auto m = finite_number(*im);
  if (!m) return std::nullopt;
  return std::make_pair(*r, *m);
}

std::string complex_text(double re, double im) {
  if (im == 0.0) return num::format_sig(re, 4);
  return num::format_sig(re, 4) + (im < 0 ? " - " : " + ") + num::format_sig(std::fabs(im), 4) + "i";
}

}  // namespace zy::fig
