// Lists stated in a question placed into the procedure's vector, matrix and edge-list
// inputs: by the words around them first, then by their unit, and only what neither decides
// by the order of the inputs.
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

namespace stated_lists {

size_t list_depth(const json::Value& v) {
  if (!v.is_array()) return 0;
  size_t depth = 1;
  const json::Value* cur = &v;
  while (cur->size() > 0 && cur->items()[0].is_array()) {
    ++depth;
    cur = &cur->items()[0];
  }
  return depth;
}

// A vector input that holds a plane normal "(h k l)" or a direction "[u v w]".
IndexKind input_kind(const eng::InputSpec& input) {
  if (input.type != "vector") return IndexKind::None;
  if (input.meaning.find("(h k l)") != std::string::npos) return IndexKind::Plane;
  if (input.meaning.find("[u v w]") != std::string::npos) return IndexKind::Direction;
  return IndexKind::None;
}

bool shape_fits(const eng::InputSpec& input, const StatedList& list) {
  const IndexKind kind = input_kind(input);
  if (list.kind != IndexKind::None && kind != IndexKind::None && list.kind != kind) return false;
  if (list.notation) {
    // A plane or a direction goes only into a vector whose length it has.
    const uint64_t n = list.value.size();
    return input.type == "vector" && input.min_length && input.max_length && *input.min_length <= n &&
           n <= *input.max_length;
  }
  const size_t depth = list_depth(list.value);
  if (input.type == "vector") return depth == 1;
  return depth == 2;  // matrix, edges
}

}  // namespace stated_lists

using namespace stated_lists;

namespace {

// The list in another unit, element by element; nothing when an element leaves the range
// of a number on the way (1e308 m^2/ms in m^2/s), with `beyond` set to that element.
std::optional<json::Value> converted(const json::Value& v, const eng::Unit& from, const eng::Unit& to,
                                     std::string* beyond = nullptr) {
  if (v.is_array()) {
    json::Array items;
    items.reserve(v.size());
    for (const json::Value& item : v.items()) {
      std::optional<json::Value> c = converted(item, from, to, beyond);
      if (!c) return std::nullopt;
      items.push_back(std::move(*c));
    }
    return json::Value::array(std::move(items));
  }
  if (!v.is_number()) return v;
  const double x = v.as_double();
  const double y = converted_number(x, from, to);
  if (!std::isfinite(y) || (y == 0.0 && x != 0.0)) {
    if (beyond) *beyond = v.text();
    return std::nullopt;
  }
  return float_json(y);
}

// As list_value_for, naming in `beyond` an element that leaves the range of a number once
// converted to the input's unit.
std::optional<json::Value> list_value_in_unit(const StatedList& list, const eng::InputSpec& input,
                                              std::string* beyond) {
  if (!shape_fits(input, list)) return std::nullopt;
  if (list.unknown_unit) return input.any_unit ? std::optional<json::Value>(list.value) : std::nullopt;
  if (!list.unit) return list.value;
  // An input of pure numbers in any unit ("1" with any_unit) takes the readings of whatever
  // was measured, kept as written.
  if (input.any_unit && input.unit == "1") return list.value;
  // A list in a unit goes only where that unit is known to fit.
  const eng::MessageOr<eng::Unit> own = eng::parse_unit(input.unit);
  if (input.unit.empty() || !own.ok()) return std::nullopt;
  const eng::Unit& written = list.unit->unit;
  if (!(written.dims == own->dims)) return std::nullopt;
  if (input.any_unit || (written.factor == own->factor && written.offset == own->offset)) return list.value;
  return converted(list.value, written, *own, beyond);
}

}  // namespace

std::optional<json::Value> list_value_for(const StatedList& list, const eng::InputSpec& input) {
  return list_value_in_unit(list, input, nullptr);
}

void collect_and_place_lists(ReadingState& st) {
  std::vector<StatedList> lists = collect_stated_lists(st);
  std::erase_if(lists, [&st](const StatedList& list) {
    return (indexable(list) && place_indices(st, list)) || place_numbered(st, list) || names_spaced_planes(st, list);
  });
  std::vector<const eng::InputSpec*> inputs;
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::List);
  while (const eng::InputSpec* input = walk.next(st.filled)) inputs.push_back(input);

  const size_t rows = lists.size(), columns = inputs.size();
  std::vector<std::vector<std::optional<json::Value>>> values(rows, std::vector<std::optional<json::Value>>(columns));
  // An element that no number holds once in an input's unit keeps its list from that input.
  std::vector<std::string> beyond(rows);
  std::vector<const eng::InputSpec*> beyond_input(rows, nullptr);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < columns; ++c) {
      std::string element;
      values[r][c] = list_value_in_unit(lists[r], *inputs[c], &element);
      if (!values[r][c] && !element.empty() && beyond[r].empty()) beyond[r] = element, beyond_input[r] = inputs[c];
    }
  // "0.001 and 200 MPa, 0.002 and 380 MPa": where a list in a unit fits an input of a
  // dimensioned kind (or an assignment refused one in that unit), a list written bare beside
  // it is not that input's, whatever words stand before it; it would put the other
  // quantity's values there.
  for (size_t c = 0; c < columns; ++c) {
    const eng::MessageOr<eng::Unit> own = eng::parse_unit(inputs[c]->unit);
    if (inputs[c]->unit.empty() || !own.ok() || own->dims == eng::Dimensions::of(0, 0, 0)) continue;
    bool in_unit = std::find(st.refused_list_units.begin(), st.refused_list_units.end(), own->dims) !=
                   st.refused_list_units.end();
    for (size_t r = 0; r < rows; ++r) in_unit = in_unit || (lists[r].unit && values[r][c]);
    if (!in_unit) continue;
    for (size_t r = 0; r < rows; ++r)
      if (!lists[r].unit && !lists[r].unknown_unit) values[r][c].reset();
  }
  std::vector<char> list_placed(rows, 0), list_taken(rows, 0), input_taken(columns, 0);
  auto place = [&](size_t r, size_t c) {
    if (inputs[c]->any_unit && lists[r].unit && !lists[r].unit->unit_text.empty())
      st.reading.list_units.emplace_back(inputs[c]->symbol, lists[r].unit->unit_text);
    give(st, *inputs[c], eng::input_json(std::move(*values[r][c])));
    list_placed[r] = list_taken[r] = input_taken[c] = 1;
  };
  auto free_fits = [&](size_t r, auto&& also) {
    std::vector<size_t> out;
    for (size_t c = 0; c < columns; ++c)
      if (!input_taken[c] && values[r][c] && also(c)) out.push_back(c);
    return out;
  };

  // The words around each list, where they point clearly. A list whose name, the word
  // right before it, names only inputs it cannot fill ("times 2, 3 and 5 %") contradicts
  // its unit: it is placed nowhere.
  ScoreTable table(rows, std::vector<float>(columns, 0.0f));
  std::vector<char> pointed(rows, 0);
  std::vector<WordSet> words;
  for (const eng::InputSpec* input : inputs) words.push_back(input_words(*input));
  for (size_t r = 0; r < rows && columns > 0; ++r) {
    const std::vector<ContextWord> context = list_context(st, lists, r);
    const std::vector<ContextWord> name = naming_word(st, lists, r);
    bool named_fitting = false, named_other = false;
    for (size_t c = 0; c < columns; ++c) {
      const bool named = context_score(name, words[c], st.index.idf) > 0.0f;
      (values[r][c] ? named_fitting : named_other) |= named;
      if (values[r][c]) table[r][c] = context_score(context, words[c], st.index.idf);
      pointed[r] = pointed[r] || table[r][c] > 0.0f;
    }
    // A list whose end is not clear holds perhaps not all its values: it fills nothing.
    if (lists[r].cut) {
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      list_placed[r] = 1;
      ++st.reading.unplaced;
      st.doubt("where the list that starts with " + st.tokens[lists[r].at].raw + " ends is not clear");
      continue;
    }
    if (named_other && !named_fitting) {
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      list_placed[r] = 1;  // decided: no input takes it
      ++st.reading.unplaced;
    }
  }
  if (rows > 0 && columns > 0)
    for (const auto& [r, c] : assign_by_margin(table, 1.25f).pairs) place(r, c);

  // Then a unit that fits one input only.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < rows; ++r) {
      if (list_placed[r] || !lists[r].unit) continue;
      const std::vector<size_t> fits = free_fits(r, [](size_t) { return true; });
      if (fits.size() != 1) continue;
      place(r, fits[0]);
      changed = true;
    }
  }

  // What neither decides goes in order, but a plane or a direction goes to the one input of
  // its kind still free. One with two inputs of its kind left (a load and a slip direction)
  // is not guessed, and once a list with a unit found no place, the order no longer says
  // which input a later list is.
  bool unclear = false, order_broken = false;
  size_t cursor = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (list_placed[r]) continue;
    if (order_broken) {
      ++st.reading.unplaced;
      continue;
    }
    if (lists[r].kind != IndexKind::None) {
      const std::vector<size_t> same_kind =
          free_fits(r, [&](size_t c) { return input_kind(*inputs[c]) == lists[r].kind; });
      if (same_kind.size() == 1) {
        place(r, same_kind[0]);
        continue;
      }
      if (same_kind.size() > 1) {
        ++st.reading.unplaced;
        unclear = unclear || pointed[r];
        continue;
      }
    }
    // The one input of its kind left takes it above; only the order decides from here.
    unclear = unclear || pointed[r];
    size_t k = cursor;
    bool placed = false;
    while (k < columns) {
      if (input_taken[k]) {
        ++k;
        continue;
      }
      if (values[r][k]) {
        place(r, k);
        cursor = k + 1;
        placed = true;
        break;
      }
      if (inputs[k]->required) break;
      ++k;
    }
    if (!placed) {
      cursor = k;
      ++st.reading.unplaced;
      order_broken = lists[r].unit || lists[r].unknown_unit;
    }
  }
  if (unclear) st.doubt("which list is which is not clear from the words before them");
  for (size_t r = 0; r < rows; ++r)
    if (!list_taken[r] && !beyond[r].empty())
      st.doubt("the value '" + beyond[r] + " " + lists[r].unit->unit_text + "' of a list is beyond the range of a "
               "number once in " + beyond_input[r]->unit + ", magnitudes from 5e-324 to 1.8e308, and its list is not placed");

  // A run of values that no list input took is several values of one quantity, of which
  // the capability takes one (where it takes lists, only when an input of its kind says so).
  bool takes_lists = false;
  for (const eng::InputSpec& input : st.spec.inputs) takes_lists = takes_lists || is_list_type(input.type);
  for (size_t r = 0; r < rows; ++r) {
    if (list_taken[r] || !is_comma_run(st, lists[r])) continue;
    const std::string quantity = single_input_of(st, lists[r], list_context(st, lists, r));
    if (!takes_lists || !quantity.empty()) st.doubt(one_value_doubt(st, lists[r], quantity));
  }
}

}  // namespace zy::ask
