// Lists stated in a question that are indices of a plane or a direction written into the
// capability's integer inputs (h, k, l), values at the points it numbers (C1, C2), or the
// name of the planes whose spacing it works from.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "ask/placement/stated_lists_shared.h"
#include "ask/words/content_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Indices of planes and directions are small whole numbers; larger ones are values.
constexpr double kLargestIndex = 999.0;

// Letters of the index sets in the order they are written: (h k l), [u v w], and the
// four Miller-Bravais indices (h k i l), [u v t w].
constexpr std::string_view kIndexOrders[] = {"hkl", "uvw", "hkil", "uvtw"};

IndexKind order_kind(std::string_view order) { return order.front() == 'h' ? IndexKind::Plane : IndexKind::Direction; }

// One letter per input, and the same trailing number on all of them (h1, k1, l1).
std::optional<std::string> index_letters(std::span<const eng::InputSpec> inputs) {
  std::string letters, suffix;
  for (size_t k = 0; k < inputs.size(); ++k) {
    const std::string& symbol = inputs[k].symbol;
    size_t end = symbol.size();
    while (end > 1 && symbol[end - 1] >= '0' && symbol[end - 1] <= '9') --end;
    if (end != 1) return std::nullopt;
    const char c = static_cast<char>(symbol[0] | 0x20);  // ASCII lower case; others never match
    if (k > 0 && symbol.substr(1) != suffix) return std::nullopt;
    suffix = symbol.substr(1);
    letters += c;
  }
  return letters;
}

// The symbol without its trailing digits and the number they write: C2 is ("C", 2).
std::pair<std::string_view, int> numbered(std::string_view symbol) {
  size_t end = symbol.size();
  while (end > 1 && symbol[end - 1] >= '0' && symbol[end - 1] <= '9') --end;
  if (end == symbol.size() || symbol.size() - end > 2) return {symbol, 0};
  return {symbol.substr(0, end), std::stoi(std::string(symbol.substr(end)))};
}

}  // namespace

namespace stated_lists {

// Three or four small whole numbers with no unit: indices written "1, 1, 0".
bool index_like(const StatedList& list) {
  const size_t n = list.value.size();
  if (list.unit || n < 3 || n > 4) return false;
  for (const json::Value& item : list.value.items()) {
    if (!item.is_number()) return false;
    const double v = item.as_double();
    if (!(std::fabs(v) <= kLargestIndex) || v != std::trunc(v)) return false;
  }
  return true;
}

// The same in brackets of a kind: indices.
bool indexable(const StatedList& list) { return list.kind != IndexKind::None && index_like(list); }

// Indices into consecutive integer inputs that the capability names as indices of the
// list's kind, the first such run still unfilled; in the written order of the index set,
// whatever the order of the inputs.
bool place_indices(ReadingState& st, const StatedList& list) {
  const std::vector<eng::InputSpec>& inputs = st.spec.inputs;
  const size_t n = list.value.size();
  for (size_t s = 0; s + n <= inputs.size(); ++s) {
    const std::span<const eng::InputSpec> run(inputs.data() + s, n);
    bool free = true;
    for (const eng::InputSpec& input : run) free = free && input.type == "integer" && !st.filled.contains(input.symbol);
    if (!free) continue;
    const std::optional<std::string> letters = index_letters(run);
    if (!letters) continue;
    for (std::string_view order : kIndexOrders) {
      if (order.size() != n || order_kind(order) != list.kind ||
          !std::is_permutation(order.begin(), order.end(), letters->begin()))
        continue;
      for (size_t k = 0; k < n; ++k) {
        const eng::InputSpec& input = run[letters->find(order[k])];
        const auto index = static_cast<int64_t>(list.value.items()[k].as_double());
        give(st, input, eng::input_int(index));
      }
      return true;
    }
  }
  return false;
}

// Values of one quantity taken at the points the capability numbers ("1.2 and 0.8 kg/m³
// at 5 and 10 mm" for C1, C2 at x1, x2): a list in a unit of their kind, as long as the
// numbered inputs, fills them in order. Only where those inputs, all still empty, are the
// only ones of that kind and no list input takes the list.
bool place_numbered(ReadingState& st, const StatedList& list) {
  if (!list.unit || list.notation || list.cut || list_depth(list.value) != 1) return false;
  for (const json::Value& item : list.value.items())
    if (!item.is_number()) return false;
  const size_t count = list.value.size();
  std::vector<const eng::InputSpec*> family(count, nullptr);
  std::string_view stem;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (is_list_type(input.type) && shape_fits(input, list)) return false;
    if (!is_number_type(input.type)) continue;
    const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
    if (!dims || !(*dims == list.unit->unit.dims)) continue;
    const auto [name, k] = numbered(input.symbol);
    if (k < 1 || static_cast<size_t>(k) > count || family[k - 1] || st.filled.contains(input.symbol)) return false;
    if (!stem.empty() && name != stem) return false;
    stem = name;
    family[k - 1] = &input;
  }
  for (const eng::InputSpec* input : family)
    if (!input) return false;
  for (size_t k = 0; k < count; ++k)
    give(st, *family[k], eng::input_str(list.value.items()[k].text() + " " + list.unit->unit_text));
  return true;
}

// "Aluminium's (111) planes are 0.2338 nm apart": where the capability works from or gives
// the spacing of the planes itself and takes no indices, the plane written in notation says
// which planes that spacing is of. It is read as their name, no value left over.
bool names_spaced_planes(ReadingState& st, const StatedList& list) {
  if (!list.notation || list.kind != IndexKind::Plane) return false;
  const auto spacing = [](const std::string& meaning) { return meaning.find("interplanar spacing") != std::string::npos; };
  bool spaced = false;
  for (const eng::InputSpec& input : st.spec.inputs) {
    // Miller indices of its own (h, k, l, or a plane vector) would take the plane; the order
    // of a reflection, an integer too, does not.
    const bool index = input.type == "integer" && input.symbol.size() == 1 && std::string_view("hkl").find(input.symbol[0]) != std::string_view::npos;
    if (index || input_kind(input) != IndexKind::None) return false;
    spaced = spaced || spacing(input.meaning);
  }
  for (const eng::OutputSpec& output : st.spec.outputs) spaced = spaced || spacing(output.meaning);
  if (!spaced) return false;
  // "a = 0.3615 nm ... its (111) reflection": with a cell edge stated (by the model's words
  // of one), the plane and the edge give the spacing, and a length here may be that edge
  // rather than a spacing.
  const std::vector<std::string>& edges = st.index.word_records.cell_edges;
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind != TokenKind::Word) continue;
    if (std::find(edges.begin(), edges.end(), t.text) != edges.end()) return false;
    if (t.raw == "a" && i + 1 < st.size() && (st.tokens[i + 1].raw == "=" || st.tokens[i + 1].kind == TokenKind::Number))
      return false;
  }
  use_list(st, list);
  return true;
}

}  // namespace stated_lists

}  // namespace zy::ask
