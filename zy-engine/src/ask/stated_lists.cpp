// Lists stated in a question, as bracket groups or as runs of numbers ("10, 20, 30 and
// 40 s"), placed into the procedure's vector, matrix and edge-list inputs.
#include "ask/input_json.h"
#include "ask/procedure_steps.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"

namespace zy::ask {

namespace {

constexpr size_t kLongestRun = 2000;

struct StatedList {
  size_t at;
  json::Value value;
};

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

bool shape_fits(const eng::InputSpec& input, const json::Value& value) {
  const size_t depth = list_depth(value);
  if (input.type == "vector") return depth == 1;
  return depth == 2;  // matrix, edges
}

std::vector<StatedList> collect_stated_lists(ReadingState& st) {
  const size_t n = st.size();
  bool has_list_inputs = false;
  for (const eng::InputSpec& input : st.spec.inputs) has_list_inputs = has_list_inputs || is_list_type(input.type);
  size_t paren_groups = 0;
  for (const Token& t : st.tokens)
    if (t.kind == TokenKind::Group && t.raw.starts_with("(")) ++paren_groups;

  std::vector<StatedList> lists;
  size_t p = 0;
  while (p < n) {
    const Token& t = st.tokens[p];
    if (t.kind == TokenKind::Group && !st.used[p]) {
      if (t.raw.starts_with("(") && paren_groups > 1) st.doubt("points written as pairs are read only by a documented form");
      if (std::optional<json::Value> list = read_list_value(t.raw))
        lists.push_back({p, std::move(*list)});
      else
        st.doubt("a list that is not a list of numbers");
      st.used[p] = 1;
      ++p;
      continue;
    }
    if (t.kind != TokenKind::Number || st.used[p] || !has_list_inputs) {
      ++p;
      continue;
    }
    std::vector<size_t> run{p};
    while (true) {
      const size_t c = run.back();
      const bool comma = c + 1 < n && st.tokens[c + 1].raw == ",";
      size_t next = comma ? c + 2 : c + 1;
      bool after_and = false;
      if (next < n && st.tokens[next].text == "and") {
        after_and = true;
        ++next;
        if (next + 1 < n && st.tokens[next + 1].raw == ",") break;
      }
      if (!comma && !after_and) break;
      if (next >= n) break;
      if (st.tokens[next].kind != TokenKind::Number || st.used[next]) break;
      if (run.size() == kLongestRun) break;
      run.push_back(next);
      if (after_and) break;
    }
    if (run.size() < 3) {
      ++p;
      continue;
    }
    json::Array items;
    items.reserve(run.size());
    for (size_t k : run) {
      items.push_back(float_json(st.tokens[k].value));  // null when not finite
      st.used[k] = 1;
    }
    lists.push_back({p, json::Value::array(std::move(items))});
    p = run.back() + 1;
  }
  return lists;
}

}  // namespace

void collect_and_place_lists(ReadingState& st) {
  std::vector<StatedList> lists = collect_stated_lists(st);
  std::vector<const eng::InputSpec*> inputs;
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::List);
  while (const eng::InputSpec* input = walk.next(st.filled)) inputs.push_back(input);

  if (lists.size() >= 2 && inputs.size() >= 2) {
    ScoreTable table(lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any_positive = false;
    for (size_t c = 0; c < inputs.size(); ++c) {
      const WordSet words = input_words(*inputs[c]);
      for (size_t r = 0; r < lists.size(); ++r) {
        if (!shape_fits(*inputs[c], lists[r].value)) continue;
        table[r][c] = context_score(number_context(st.tokens, lists[r].at, 0), words, st.index.idf);
        any_positive = any_positive || table[r][c] > 0.0f;
      }
    }
    const Assignment a = assign_by_margin(table, 1.25f);
    if (a.rows_left.empty()) {
      for (const auto& [r, c] : a.pairs) st.filled.insert_or_assign(inputs[c]->symbol, eng::input_json(lists[r].value));
      return;
    }
    if (any_positive) st.doubt("which list is which is not clear from the words before them");
  }

  size_t cursor = 0;
  for (const StatedList& list : lists) {
    bool placed = false;
    size_t k = cursor;
    while (k < inputs.size()) {
      if (shape_fits(*inputs[k], list.value)) {
        st.filled.insert_or_assign(inputs[k]->symbol, eng::input_json(list.value));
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
    }
  }
}

}  // namespace zy::ask
