/*
 * Turns an edge-list input into coerced::Edges. A typed text is split into pieces and each is
 * matched by regular expressions, while any other value is taken apart by input_cells; both routes
 * give rows of InputValue that share one loop for names, weights and counts. Failures come in two
 * kinds: one with a message built by fail, and an empty CoercionFailure when the regex layer fails
 * or the value is no list of rows.
 */
#include <array>

#include "coerce/lists.h"
#include "coerce/text_util.h"
#include "py/repr.h"
#include "py/text_trim.h"
#include "pyre/pyre.h"

namespace zy::eng {

using coerce_detail::failure_text;
using coerce_detail::is_blank;
using py::trim_white_space;

namespace {

// "A-B 4" (hyphen or en dash, optional weight) and "A B 4"; the weight's sign may be a
// hyphen, a plus or a minus sign.
constexpr const char* kSeparator = R"([;,]\s*)";
// Node names exclude white space and both dashes, so "A-B-C" cannot match as a whole. The weight's
// [\d.]+ is deliberately loose: "1.2.3" matches here and is then refused by coerce_number with a
// message naming the number.
constexpr const char* kDashForm =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
constexpr const char* kSpaceForm = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

CoercionFailure fail(std::string_view symbol, std::string_view rest) {
  return CoercionFailure{failure_text(symbol, rest)};
}

// The values of one edge read from a typed piece, or nothing when neither form fits it.
// A failure of the regular-expression module is reported as `broken`.
std::optional<std::vector<InputValue>> match_edge(const std::array<py::PatternRef, 2>& forms,
                                                  const std::string& piece, bool& broken) {
  const py::PyValue subject = py::make_str(piece);
  // Order matters: "A-B 4" also fits the space form, as nodes "A-B" and "4", so the dash form has
  // to be tried first.
  for (const py::PatternRef& form : forms) {
    py::PyResult m = py::re_search(*form, "fullmatch", subject, 0);
    if (!m.ok()) {
      broken = true;
      return std::nullopt;
    }
    if (m->is_none()) continue;
    py::PyResult groups = py::call_match_method(*m, "groups", {});
    if (!groups.ok() || !groups->is_tuple()) {
      broken = true;
      return std::nullopt;
    }
    // The weight group is None when absent; keeping only strings makes the row two values long
    // without a weight and three with one.
    std::vector<InputValue> values;
    for (const py::PyValue& g : groups->tuple().items)
      if (g.is_str()) values.push_back(given::Str{g.str()});
    return values;
  }
  // Leaving `broken` untouched here is what tells an unreadable piece from a regex failure.
  return std::nullopt;
}

// Edge items of a typed text; nothing (with an empty failure) when the regex layer fails.
CoerceResult<std::vector<std::vector<InputValue>>> edge_items_from_text(const InputSpec& spec,
                                                                         std::string_view text) {
  py::Result<py::PatternRef> separator = py::compile_pattern(kSeparator);
  py::Result<py::PatternRef> dash = py::compile_pattern(kDashForm);
  py::Result<py::PatternRef> space = py::compile_pattern(kSpaceForm);
  if (!separator.ok() || !dash.ok() || !space.ok()) return CoercionFailure{};
  const std::array<py::PatternRef, 2> forms{*dash, *space};

  py::PyResult pieces = py::re_split(**separator, py::make_str(trim_white_space(text)), 0);
  if (!pieces.ok() || !pieces->is_list()) return CoercionFailure{};
  std::vector<std::vector<InputValue>> items;
  const py::ValueVec parts = pieces->list().items;  // our own fresh list; a copy keeps it simple
  for (const py::PyValue& part : parts) {
    // A trailing separator leaves an empty last piece, as in "Cu Zn 1e-3,", and an empty text
    // gives just one blank piece. Skipping blanks makes these one edge and no edges instead of
    // errors.
    if (!part.is_str() || is_blank(part.str())) continue;
    bool broken = false;
    std::optional<std::vector<InputValue>> edge = match_edge(forms, part.str(), broken);
    // Must come before the test of `edge`, which is also empty when the module failed; otherwise
    // the user would be told the edge is unreadable.
    if (broken) return CoercionFailure{};
    if (!edge)
      return fail(spec.symbol, "cannot read the edge " + py::repr_str(trim_white_space(part.str())) +
                                   "; write 'A-B 4' or 'A B 4'");
    items.push_back(std::move(*edge));
  }
  return items;
}

}  // namespace

CoerceResult<CoercedValue> coerce_edges(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<InputValue>> items;
  if (const auto* s = std::get_if<given::Str>(&value)) {
    auto read = edge_items_from_text(spec, s->text);
    if (auto* f = std::get_if<CoercionFailure>(&read)) return std::move(*f);
    items = std::move(std::get<0>(read));
  } else {
    auto rows = input_cells(value);
    if (!rows) return CoercionFailure{};
    items = std::move(*rows);
  }

  std::vector<Edge> edges;
  edges.reserve(items.size());
  size_t weighted = 0;
  for (const std::vector<InputValue>& values : items) {
    // Rows from typed text already have two or three values, so this catches JSON rows, for
    // instance ['A', 'B', 1, 2].
    if (values.size() != 2 && values.size() != 3)
      return fail(spec.symbol, "each edge is (u, v) or (u, v, weight); got " + input_list_text(values));
    Edge e;
    e.u = std::string(trim_white_space(input_text(values[0])));
    e.v = std::string(trim_white_space(input_text(values[1])));
    if (e.u.empty() || e.v.empty())
      return fail(spec.symbol, "an edge needs two node names; got " + input_list_text(values));
    if (values.size() == 3) {
      CoerceResult<double> w = coerce_number(values[2], spec.symbol);
      if (auto* f = std::get_if<CoercionFailure>(&w)) return std::move(*f);
      e.weight = std::get<double>(w);
      ++weighted;
    }
    edges.push_back(std::move(e));
  }
  // Either zero or all edges may be weighted: "A-B 4, B-C" has one weight for two edges and fails.
  // An empty list passes, since `weighted` is 0.
  if (weighted != 0 && weighted != edges.size())
    return fail(spec.symbol, "give a weight for every edge or for none");
  // Counted last, so a malformed edge is reported ahead of a wrong number of edges.
  if (std::optional<CoercionFailure> f = coerce_detail::check_count(spec, edges.size())) return std::move(*f);
  return coerced::Edges{std::move(edges)};
}

}  // namespace zy::eng
