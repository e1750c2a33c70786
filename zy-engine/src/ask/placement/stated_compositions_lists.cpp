// Compositions listed apart from the names they are of: "the compositions of the liquid and
// α phases are 31.5 wt% Ni and 42.5 wt% Ni, respectively", "α 7.9, eutectic 71.9, β 91.2 wt% Ag".
#include <algorithm>
#include <cmath>
#include <functional>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search/search_index.h"
#include "ask/placement/stated_compositions_shared.h"
#include "ask/words/tokens.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

using values::percent_after;
using values::percent_value;
using values::ShareKind;
using values::WrittenPercent;
using values::input_share;

namespace {

// Values listed after the names they are of, in the order of the names: "the compositions
// of the liquid and α phases are 31.5 wt% Ni and 42.5 wt% Ni, respectively", "the α phase,
// the eutectic and the β phase are 8.0, 71.9 and 91.2 wt% Ag". The values stand side by
// side (one percent after the last serves them all), the names form one list in the same
// sentence before them, and there are as many names as values.
struct ListedValue {
  size_t at = 0;
  size_t end = 0;  // after its own percent and element, where written
  double number = 0.0;
};

// Words that may stand between the names of a list: "the α phase, the eutectic and the β";
// the noun of a phase is one of them (is_phase_noun).
constexpr std::array<std::string_view, 4> kListFiller = {"and", "the", "a", "an"};

// The run of values from `at` on, or nothing where fewer than two stand side by side or
// the last has no percent of a kind.
std::vector<ListedValue> listed_values(const ReadingState& st, size_t at, ShareKind& kind) {
  std::vector<ListedValue> run;
  for (size_t k = at;;) {
    if (!is_stated_number(st, k) || st.used[k]) break;
    ListedValue v{k, k + 1, st.tokens[k].value};
    if (const std::optional<WrittenPercent> percent = percent_after(st, k)) v.end = k + 1 + percent->tokens;
    if (v.end > k + 1 && word_at(st, v.end) && st.tokens[v.end].spaced && is_element_symbol(st.tokens[v.end].raw))
      ++v.end;
    run.push_back(v);
    size_t next = v.end;
    if (next < st.size() && st.tokens[next].raw == ",") ++next;
    if (next < st.size() && st.tokens[next].text == "and") ++next;
    if (next == v.end) break;
    k = next;
  }
  if (run.size() < 2) return {};
  const std::optional<WrittenPercent> last = percent_after(st, run.back().at);
  if (!last || last->kind == ShareKind::Any) return {};
  // Each value with a percent of its own has the same kind: "20 wt% B and 70 wt% B".
  for (const ListedValue& v : run)
    if (const std::optional<WrittenPercent> own = percent_after(st, v.at); own && own->kind != last->kind) return {};
  kind = last->kind;
  return run;
}

// The names listed before `at` in its sentence, as token positions, where they form one
// list of phases and composition roles joined by commas and "and"; nothing otherwise.
std::vector<size_t> names_listed(const ReadingState& st, size_t at, const std::vector<CompositionColumn>& columns) {
  auto is_name = [&](const Token& t) {
    if (t.kind != TokenKind::Word) return false;
    if (!phase_name(st.index.phase_names, t).empty()) return true;
    const std::string w = normalize_word(t.text);
    return std::any_of(columns.begin(), columns.end(), [&](const CompositionColumn& c) { return c.words.contains(w); });
  };
  std::vector<size_t> names;
  size_t start = at;
  while (start > 0 && !sentence_end(st.tokens[start - 1]) && st.tokens[start - 1].kind != TokenKind::Number &&
         st.tokens[start - 1].kind != TokenKind::Group)
    --start;
  for (size_t k = start; k < at; ++k)
    if (is_name(st.tokens[k])) names.push_back(k);
  // The list is the names nearest the values, each apart from the next by fillers only
  // ("a Cu–50 wt% Ag alloy: the α phase, the eutectic and the β phase are").
  auto filler_only = [&](size_t from, size_t to) {
    for (size_t k = from + 1; k < to; ++k) {
      const Token& t = st.tokens[k];
      if (t.raw == ",") continue;
      if (t.kind != TokenKind::Word) return false;
      const std::string w = normalize_word(t.text);
      if (!one_of(kListFiller, w) && !is_phase_noun(w)) return false;
    }
    return true;
  };
  size_t first = names.size();
  while (first > 1 && filler_only(names[first - 2], names[first - 1])) --first;
  if (first == names.size() || names.size() - first + 1 < 2) return {};
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(first - 1));
  return names;
}

// Values each written right after the name it is of, in one list, the percent after the
// last serving them all: "α 7.9, eutectic 71.9, β 91.2 wt% Ag", "α phase 8.0 and β phase
// 91.2 wt% Ag". True with the names and values where at least two such pairs stand there.
// `columns` gives the composition columns with their own words, worked out when first asked.
bool named_values(const ReadingState& st, size_t at,
                  const std::function<const std::vector<CompositionColumn>&()>& columns,
                  std::vector<size_t>& names, std::vector<ListedValue>& run, ShareKind& kind) {
  auto is_name = [&](size_t k) {
    if (!word_at(st, k)) return false;
    if (!phase_name(st.index.phase_names, st.tokens[k]).empty()) return true;
    const std::string w = normalize_word(st.tokens[k].text);
    return std::any_of(columns().begin(), columns().end(), [&](const CompositionColumn& c) { return c.words.contains(w); });
  };
  names.clear();
  run.clear();
  for (size_t k = at;;) {
    // The value after the name is looked for first: it is quicker to find, and most words
    // have none.
    size_t v = k + 1;
    if (word_at(st, v) && !phase_noun().empty() && st.tokens[v].text == phase_noun()) ++v;
    if (v >= st.size() || !is_stated_number(st, v) || st.used[v] || st.units[v]) break;
    if (!is_name(k)) break;
    ListedValue value{v, v + 1, st.tokens[v].value};
    const std::optional<WrittenPercent> percent = percent_after(st, v);
    if (percent) value.end = v + 1 + percent->tokens;
    if (percent && word_at(st, value.end) && st.tokens[value.end].spaced &&
        is_element_symbol(st.tokens[value.end].raw))
      ++value.end;
    names.push_back(k);
    run.push_back(value);
    if (percent) break;
    size_t next = value.end;
    if (next < st.size() && st.tokens[next].raw == ",") ++next;
    if (next < st.size() && st.tokens[next].text == "and") ++next;
    if (next == value.end) break;
    k = next;
  }
  if (run.size() < 2) return false;
  const std::optional<WrittenPercent> last = percent_after(st, run.back().at);
  if (!last || last->kind == ShareKind::Any) return false;
  kind = last->kind;
  return true;
}

}  // namespace

void place_listed_compositions(ReadingState& st) {
  std::vector<CompositionColumn> columns;
  for (const eng::InputSpec& input : st.spec.inputs)
    if (is_composition_input(st, input)) columns.push_back({&input, {}, st.filled.contains(input.symbol)});
  if (columns.size() < 2) return;
  // The columns' own words are worked out only where some values may be named: most
  // readings place no listed composition.
  bool worded = false;
  const std::function<const std::vector<CompositionColumn>&()> worded_columns = [&]() -> const std::vector<CompositionColumn>& {
    if (!worded) add_own_words(columns);
    worded = true;
    return columns;
  };
  // Values listed after their names go with the names in order: a name that is one
  // input's own word is that input's; two phases named so fill "phase 1" and "phase 2". A
  // list whose names do not say which input each value is places none of them here.
  auto place_run = [&](const std::vector<size_t>& names, const std::vector<ListedValue>& run, ShareKind kind) {
    if (names.size() != run.size()) return;
    worded_columns();
    // A name that is one input's own word points to that input.
    std::optional<std::vector<size_t>> meant = values::inputs_in_order(names.size(), [&](size_t i) -> std::optional<size_t> {
      const std::string w = normalize_word(st.tokens[names[i]].text);
      std::optional<size_t> only;
      size_t count = 0;
      for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].words.contains(w)) ++count, only = c;
      return count == 1 ? only : std::nullopt;
    });
    if (!meant) {
      std::vector<size_t> pair;
      for (size_t c = 0; c + 1 < columns.size(); ++c)
        if (!columns[c].filled && !columns[c + 1].filled && numbered_pair(*columns[c].input, *columns[c + 1].input))
          pair = {c, c + 1};
      bool phases = names.size() == 2 && !pair.empty() &&
                    phase_name(st.index.phase_names, st.tokens[names[0]]) != phase_name(st.index.phase_names, st.tokens[names[1]]);
      for (size_t name : names) phases = phases && !phase_name(st.index.phase_names, st.tokens[name]).empty();
      if (!phases) return;
      meant = pair;
    }
    bool open = true;
    for (size_t c : *meant) open = open && !columns[c].filled;
    std::vector<double> values;
    for (size_t i = 0; i < run.size() && open; ++i) {
      const std::optional<double> value = percent_value(input_share(*columns[(*meant)[i]].input), run[i].number, kind);
      if (value) values.push_back(*value);
      else open = false;
    }
    if (!open) return;
    for (size_t i = 0; i < run.size(); ++i) {
      give(st, *columns[(*meant)[i]].input, eng::input_float(values[i]));
      if (const std::string phase = phase_name(st.index.phase_names, st.tokens[names[i]]); !phase.empty())
        note_phase(st, phase, columns[(*meant)[i]].input->symbol);
      columns[(*meant)[i]].filled = true;
      for (size_t k = run[i].at; k < run[i].end; ++k) st.used[k] = 1;
    }
  };
  for (size_t at = 0; at < st.size(); ++at) {
    ShareKind kind = ShareKind::Any;
    if (const std::vector<ListedValue> run = listed_values(st, at, kind); !run.empty()) {
      const std::vector<size_t> names = names_listed(st, at, worded_columns());
      at = run.back().end;
      place_run(names, run, kind);
      continue;
    }
    // Each value right after its name: "(α 7.9, eutectic 71.9, β 91.2 wt% Ag)".
    std::vector<size_t> names;
    std::vector<ListedValue> run;
    if (named_values(st, at, worded_columns, names, run, kind)) {
      at = run.back().end;
      place_run(names, run, kind);
    }
  }
}

}  // namespace zy::ask
