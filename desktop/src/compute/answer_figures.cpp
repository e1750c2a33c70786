/*
 * Turns a JSON request about an answer into titled, captioned SVG pictures with their rasters. The
 * request is read into a FigurePlanRequest, the planner makes figures from it, and these are
 * written as compact JSON array text. That text is then parsed again, and the wording of each
 * figure is rewritten for display before its picture is rasterised. Figures for a backwards plot
 * skip the request but pass through the same array text, so both kinds get the same display
 * treatment.
 */
#include "compute/answer_figures.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "compute/figure_image.h"
#include "data/shown_text.h"
#include "data/svg_texts.h"
#include "engine/input_value.h"
#include "engine/request.h"
#include "num/number_text.h"
#include "platform/json.h"

namespace qd {

using zy::json::Value;

namespace {

// Takes the inputs either as an object or as an array of name and value pairs, keeping their order
// and stopping at kMaxFigureInputs. A pair whose first item is not a string still takes a place,
// under an empty name, and one with fewer than two items gets a default Value. Any other shape
// gives an empty list.
zy::fig::NamedInputs figure_inputs(const Value& request) {
  zy::fig::NamedInputs out;
  const Value* inputs = request.find("inputs");
  if (inputs == nullptr) return out;
  if (inputs->is_object()) {
    for (const zy::json::Member& m : inputs->members()) {
      if (out.size() == kMaxFigureInputs) break;
      out.emplace_back(m.first, zy::eng::input_value_from_json(m.second));
    }
  } else if (inputs->is_array()) {
    for (const Value& pair : inputs->items()) {
      if (out.size() == kMaxFigureInputs) break;
      const zy::json::Array& items = pair.items();
      std::string name = !items.empty() && items[0].is_string() ? items[0].text() : std::string();
      Value value = items.size() >= 2 ? items[1] : Value();
      out.emplace_back(std::move(name), zy::eng::input_value_from_json(value));
    }
  }
  return out;
}

// Only a whole number of digits that fits: 2.5, -1, 1e3 and "20" give no budget.
std::optional<std::uint64_t> figure_budget(const Value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  std::string_view text = v->text();
  // std::from_chars accepts no leading plus, so "+20" is cut to "20" first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t budget = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), budget);
  // Digits alone can still overflow: 18446744073709551616 is one past the 64-bit range, so it
  // gives no budget rather than a wrapped one.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return budget;
}

std::optional<double> first_solve_ms(const Value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  std::optional<double> ms = zy::num::parse_float_literal(v->text());
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // times.
  if (!ms || !(*ms > 0.0) || !std::isfinite(*ms)) return std::nullopt;
  return ms;
}

// A missing member, a member that is not a string and a value that is not an object all give an
// empty string, so callers cannot tell these from a text that is empty.
std::string text_of(const Value& v, std::string_view key) {
  const Value* m = v.is_object() ? v.find(key) : nullptr;
  return m != nullptr && m->is_string() ? m->text() : std::string();
}

// Each run of characters a text element draws, between its tags, written by the page's
// display rule (data/shown_text): the planner names an answer's words ("alpha"), a formula
// ("cos phi") and units ("1/m³") as the model spells them.
std::string svg_with_shown_texts(std::string_view svg, const SymbolForms& forms) {
  return with_rewritten_texts(svg, [&](std::string_view inner) {
    std::string out;
    for (size_t at = 0; at < inner.size();) {
      // A tspan's tags are kept; only the characters between tags are written anew.
      if (inner[at] == '<') {
        // When no ">" follows, find returns npos and the minimum falls on the last character, so
        // an unclosed tag is copied through to the end and the loop still moves on.
        const size_t tag_end = std::min(inner.find('>', at), inner.size() - 1);
        out.append(inner.substr(at, tag_end + 1 - at));
        at = tag_end + 1;
        continue;
      }
      const size_t run_end = std::min(inner.find('<', at), inner.size());
      // The rule writes a subscript with no lowered letter after "_" ("N_c"), which the
      // page's prose lowers; in the picture SVG lowers it.
      std::string shown = shown_text(inner.substr(at, run_end - at), forms);
      // A reciprocal unit standing alone ("ε̇ in 1/s", "(1/m³)") as a negative power.
      for (size_t r = shown.find("1/"); r != std::string::npos; r = shown.find("1/", r + 1)) {
        // Only a "1/" after a blank or an opening bracket and before an ASCII letter counts. In
        // "(1/m³)" the token runs from the "1" up to the ")", while "1/2" and "11/s" stay as they
        // are.
        if (r == 0 || (shown[r - 1] != ' ' && shown[r - 1] != '(') || r + 2 >= shown.size() ||
            std::isalpha(static_cast<unsigned char>(shown[r + 2])) == 0)
          continue;
        const size_t token_end = std::min(shown.find_first_of(" ),;", r), shown.size());
        const std::string unit = shown_unit(shown.substr(r, token_end - r));
        // A unit that shown_unit leaves as a reciprocal is not replaced; the search goes on one
        // character further, so it cannot find the same place again.
        if (unit.starts_with("1/")) continue;
        shown.replace(r, token_end - r, unit);
      }
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        size_t sub_end = i + 1;
        while (sub_end < shown.size() && name_char(shown[sub_end])) ++sub_end;
        // The underscore needs a character other than a blank before it and a letter or digit
        // after it. For "N_c", i is 1 and sub_end is 3: "c" goes into the lowered span and the
        // underscore is dropped.
        if (shown[i] == '_' && i > 0 && shown[i - 1] != ' ' && sub_end > i + 1) {
          out += "<tspan baseline-shift=\"sub\" font-size=\"75%\">" + shown.substr(i + 1, sub_end - i - 1) + "</tspan>";
          // One short of the subscript's end, because the loop's own increment takes the last
          // step.
          i = sub_end - 1;
        } else {
          out += shown[i];
        }
      }
      at = run_end;
    }
    return out;
  });
}

}  // namespace

// Gives nothing only when the text is not valid JSON. Unusable fields do not fail the request: a
// budget or time that cannot be read is left unset.
std::optional<FigurePlanRequest> read_figure_request(std::string_view request_json) {
  zy::json::ParseResult parsed = zy::json::parse(request_json);
  if (!parsed.ok()) return std::nullopt;
  const Value& request = *parsed.value;
  FigurePlanRequest out;
  out.inputs = figure_inputs(request);
  out.budget = figure_budget(request.find("budget"));
  out.first_ms = first_solve_ms(request.find("ms"));
  if (std::optional<zy::eng::CachedAnswer> cached = zy::eng::recall_answer(request)) {
    out.prior = zy::fig::PriorAnswer{std::move(cached->answer), cached->steps};
  }
  out.key = text_of(request, "key");
  const Value* target = request.find("target");
  // Unlike the key and the unit, which become empty strings, a target that is absent or not a
  // string leaves the field untouched.
  if (target != nullptr && target->is_string()) out.target = target->text();
  out.answer_unit = text_of(request, "unit");
  if (const Value* units = request.find("list_units"); units != nullptr && units->is_object())
    for (const auto& [input, unit] : units->members())
      if (unit.is_string() && !unit.text().empty()) out.list_units.emplace_back(input, unit.text());
  return out;
}

// The four member names are the ones figure_items looks up, so a change here must be made there
// too.
std::string write_figure_array(const std::vector<zy::fig::Figure>& figures) {
  Value array = Value::array();
  for (const zy::fig::Figure& f : figures) {
    array.push(Value::object({{"slug", Value::string(f.slug)},
                              {"title", Value::string(f.title)},
                              {"svg", Value::string(f.svg)},
                              {"caption", Value::string(f.caption)}}));
  }
  return zy::json::write_compact(array);
}

// An unreadable request gives the text of an empty array, which figure_items turns into an empty
// list.
std::string figure_array_text(const zy::eng::Model& model, std::string_view request_json) {
  std::optional<FigurePlanRequest> request = read_figure_request(request_json);
  if (!request) return "[]";
  std::vector<zy::fig::Figure> figures =
      zy::fig::plan_figures(model, request->key, request->inputs, request->target, request->budget,
                            request->first_ms, std::move(request->prior), request->answer_unit, request->list_units);
  return write_figure_array(figures);
}

std::vector<FigureItem> figure_items(std::string_view array_json, bool dark, float scale,
                                     const std::vector<PhaseName>& phases, std::string_view key) {
  std::vector<FigureItem> items;
  zy::json::ParseResult parsed = zy::json::parse(array_json);
  if (!parsed.ok() || !parsed.value->is_array()) return items;
  // Holding the shared pointer for the whole loop keeps the forms alive while each figure uses
  // them.
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(key);
  for (const Value& element : parsed.value->items()) {
    FigureItem item;
    // Phase names go in last, after the display rule has run, so that rule does not rewrite them.
    item.svg = svg_with_phase_names(svg_with_shown_texts(text_of(element, "svg"), *forms), phases);
    item.slug = text_of(element, "slug");
    item.title = with_phase_words(text_of(element, "title"), phases);
    item.caption = with_phase_names(text_of(element, "caption"), phases);
    // Drawn from the finished SVG, so the raster shows the rewritten texts. A figure that cannot
    // be rasterised stays in the list with its texts.
    if (std::optional<RasterImage> image = rasterize_figure(item.svg, dark, scale)) {
      item.raster = std::make_shared<const RasterImage>(std::move(*image));
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<FigureItem> draw_answer_figures(const zy::eng::Model& (*model)(), std::string_view request_json,
                                            bool dark, float scale, const std::vector<PhaseName>& phases) {
  // The model is fetched before the request is looked at, so this call is made even for a request
  // that turns out unreadable.
  const zy::eng::Model& built = model();
  std::string key;
  // The array text does not carry the key, so it is read from the request again here to choose the
  // symbol forms.
  if (zy::json::ParseResult request = zy::json::parse(request_json); request.ok())
    key = text_of(*request.value, "key");
  return figure_items(figure_array_text(built, request_json), dark, scale, phases, key);
}

std::vector<FigureItem> draw_backwards_figures(const zy::eng::Model& (*model)(), const zy::fig::BackwardsPlot& plot,
                                               bool dark, float scale) {
  std::vector<zy::fig::Figure> figures;
  // When the plot yields no figure the list stays empty and so does the result.
  if (std::optional<zy::fig::Figure> figure = zy::fig::figure_backwards(model(), plot)) figures.push_back(std::move(*figure));
  return figure_items(write_figure_array(figures), dark, scale, {}, plot.key);
}

}  // namespace qd
