// Lists stated in a question, as bracket groups or as runs of numbers ("10, 20, 30 and
// 40 s"), placed into the procedure's vector, matrix and edge-list inputs.
#include <algorithm>
#include <span>
#include <string_view>

#include "ask/index_notation.h"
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
  bool indices = false;  // written in index notation: "(111)", "[1 -1 0]"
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

bool shape_fits(const eng::InputSpec& input, const StatedList& list) {
  if (list.indices) {
    // A plane or a direction goes only into a vector whose length it has.
    const uint64_t n = list.value.size();
    return input.type == "vector" && input.min_length && input.max_length && *input.min_length <= n &&
           n <= *input.max_length;
  }
  const size_t depth = list_depth(list.value);
  if (input.type == "vector") return depth == 1;
  return depth == 2;  // matrix, edges
}

// Letters of the index sets in the order they are written: (h k l), [u v w], and the
// four Miller-Bravais indices (h k i l), [u v t w].
constexpr std::string_view kIndexOrders[] = {"hkl", "uvw", "hkil", "uvtw"};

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

// Index notation into consecutive integer inputs that the capability names as indices,
// the first such run still unfilled; in the written order of the index set, whatever the
// order of the inputs.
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
      if (order.size() != n || !std::is_permutation(order.begin(), order.end(), letters->begin())) continue;
      for (size_t k = 0; k < n; ++k) {
        const eng::InputSpec& input = run[letters->find(order[k])];
        st.filled.insert_or_assign(input.symbol, eng::input_int(list.value.items()[k].as_i64().value_or(0)));
      }
      return true;
    }
  }
  return false;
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
    if (!st.used[p]) {
      if (std::optional<IndexNotation> notation = index_notation_at(st.tokens, p)) {
        lists.push_back({p, index_list_json(*notation), true});
        for (size_t k = p; k < p + notation->tokens_used; ++k) st.used[k] = 1;
        p += notation->tokens_used;
        continue;
      }
    }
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
  std::erase_if(lists, [&st](const StatedList& list) { return list.indices && place_indices(st, list); });
  std::vector<const eng::InputSpec*> inputs;
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::List);
  while (const eng::InputSpec* input = walk.next(st.filled)) inputs.push_back(input);

  if (lists.size() >= 2 && inputs.size() >= 2) {
    ScoreTable table(lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any_positive = false;
    for (size_t c = 0; c < inputs.size(); ++c) {
      const WordSet words = input_words(*inputs[c]);
      for (size_t r = 0; r < lists.size(); ++r) {
        if (!shape_fits(*inputs[c], lists[r])) continue;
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
      if (shape_fits(*inputs[k], list)) {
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
