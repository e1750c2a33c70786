// Shares and compositions: a percent written after a number ("0.45 wt%", "3 at.%") and how
// a pure-number input takes it, as written or as a fraction.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "ask/words/field_lexicon.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The field's words of a basis ("atomic", "molar") are the model's, each with the basis's
// abbreviation ("share_basis_words").
std::string_view basis_named(std::string_view word) {
  for (const auto& [name, basis] : field_word_pairs("share_basis_words"))
    if (word == name) return basis;
  return {};
}

std::optional<ShareKind> share_kind(std::string_view word) {
  if (word == "wt" || word == "weight" || word == "mass") return ShareKind::Weight;
  const std::string_view basis = basis_named(word);
  if (word == "at" || basis == "at") return ShareKind::Atomic;
  if (word == "vol" || word == "volume") return ShareKind::Volume;
  if (word == "mol" || word == "mole" || basis == "mol") return ShareKind::Mole;
  return std::nullopt;
}

}  // namespace

std::optional<WrittenPercent> percent_after(std::span<const Token> tokens, size_t at) {
  const size_t n = tokens.size();
  size_t k = at + 1;
  WrittenPercent percent;
  if (k < n && tokens[k].kind == TokenKind::Word) {
    const std::optional<ShareKind> kind = share_kind(tokens[k].text);
    if (!kind) return std::nullopt;
    percent.kind = *kind;
    ++k;
    if (k < n && tokens[k].raw == "." && !tokens[k].spaced) ++k;
  }
  if (k >= n || tokens[k].raw != "%") return std::nullopt;
  percent.tokens = k - at;
  return percent;
}

std::optional<WrittenPercent> percent_after(const ReadingState& st, size_t at) { return percent_after(st.tokens, at); }

namespace {

InputShare read_input_share(const eng::InputSpec& input) {
  InputShare share;
  // Most meanings say none of it: the text search spares them the split into words.
  const std::string meaning = uni::to_lower(input.meaning);
  share.length_ratio = meaning.find("l/l0") != std::string::npos;
  constexpr std::string_view kShareWords[] = {"%", "per", "fraction", "composition", "concentration", "content"};
  if (std::none_of(std::begin(kShareWords), std::end(kShareWords),
                   [&](std::string_view w) { return meaning.find(w) != std::string::npos; }))
    return share;
  const std::vector<Token> words = tokenize(meaning);
  bool fraction = false, composition = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const Token& t = words[i];
    size_t marker_at = i;  // where the words naming the share end
    if (t.raw == "%" || t.text == "percent" || t.text == "percentage") {
      share.percent = true;
    } else if (t.text == "cent" && i > 0 && words[i - 1].text == "per") {
      share.percent = true;
      marker_at = i - 1;
    } else if (t.text == "fraction" || t.text == "fractions") {
      fraction = true;
    } else {
      composition = composition || t.text == "composition" || t.text == "concentration" || t.text == "content";
      continue;
    }
    if (marker_at > 0 && words[marker_at - 1].raw == ".") --marker_at;  // "wt.%"
    if (marker_at == 0 || words[marker_at - 1].kind != TokenKind::Word) continue;
    const std::optional<ShareKind> kind = share_kind(words[marker_at - 1].text);
    if (kind && std::find(share.kinds.begin(), share.kinds.end(), *kind) == share.kinds.end())
      share.kinds.push_back(*kind);
  }
  share.percent = share.percent || (composition && !fraction);
  return share;
}

}  // namespace

InputShare input_share(const eng::InputSpec& input) {
  // Asked of every input for every value of every reading: worked out once per thread and
  // meaning. Model texts only, so the table stays small.
  thread_local ThreadMemo<InputShare, 8192, false, true> memo;
  return memo.get(input.meaning, [&] { return read_input_share(input); });
}

// The number written with a percent sign as the input takes it: as written where the input
// is measured in percent, a hundredth of it where it is a fraction; nothing where the
// percent is of another kind than the input's (wt% for an input in at%).
std::optional<double> percent_value(const InputShare& share, double number, ShareKind written) {
  if (share.length_ratio) return std::nullopt;
  if (written != ShareKind::Any && !share.kinds.empty() &&
      std::find(share.kinds.begin(), share.kinds.end(), written) == share.kinds.end())
    return std::nullopt;
  return share.percent ? number : number / 100.0;
}

// The composition the question gives its subject ("a steel with 0.2 wt% C", "a 0.25 wt% C
// steel", "1020 steel (0.20 wt% C)", "a steel that initially contains 0.002 wt% N") is what
// the subject contains before anything is done to it: the input whose words say what the
// subject contains ("containing") takes it, whatever other concentrations the question
// states around it. Only where one such value is written.
void place_subject_composition(FreeNumbers& f) {
  ReadingState& st = f.st;
  const std::string contains = normalize_word("containing");
  std::optional<size_t> column;
  for (size_t c = 0; c < f.columns.size(); ++c) {
    const Column& col = f.columns[c];
    if (col.filled || col.dims || f.column_decided(c) || !col.words.contains(contains)) continue;
    if (column) return;
    column = c;
  }
  if (!column) return;
  auto word = [&](size_t k) -> std::string_view {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word ? std::string_view(st.tokens[k].text) : "";
  };
  // The subject's noun: "steel", "alloy", "gear"; an element's name ("carbon") is what a
  // composition is of, never the subject that holds it.
  auto element_name = [&](size_t k) { return !word(k).empty() && !element_symbol_named(word(k)).empty(); };
  auto subject = [&](size_t k) {
    return !word(k).empty() && !element_name(k) &&
           is_subject_word(normalize_word(without_apostrophes(st.tokens[k].text)));
  };
  // The element a composition is of, written after its percent: "C", "carbon", "N".
  auto element = [&](size_t k) {
    return !word(k).empty() && (is_element_symbol(st.tokens[k].raw) || element_name(k));
  };
  std::optional<size_t> found;
  for (size_t r = 0; r < f.rows.size(); ++r) {
    const Row& row = f.rows[r];
    if (!row.percent || f.row_decided(r)) continue;
    const size_t at = row.at;
    // "a 0.25 wt% C steel": the composition before the subject's noun.
    size_t after = at + 1 + row.percent->tokens;
    if (element(after)) ++after;
    bool of_subject = subject(after);
    // "a steel with 0.2 wt% C", "a steel that initially contains 0.002 wt% N".
    if (!of_subject && at >= 2 &&
        (word(at - 1) == "with" || word(at - 1) == "containing" || word(at - 1) == "contains")) {
      for (size_t k = at - 1, seen = 0; k-- > 0 && seen < 3; ++seen) {
        if (subject(k)) {
          of_subject = true;
          break;
        }
        if (word(k) != "that" && word(k) != "which" && word(k) != "initially" && word(k) != "originally") break;
      }
    }
    // "1020 steel (0.20 wt% C)": the composition in brackets after the subject.
    if (!of_subject && at >= 2 && st.tokens[at - 1].raw == "(" && subject(at - 2)) of_subject = true;
    if (!of_subject) continue;
    if (found) return;
    found = r;
  }
  if (found) f.decide(*found, *column);
}

// "A steel with 0.2 wt% C is carburised with a surface concentration of 1.0 wt% C. At what
// depth is the carbon content 0.6 wt%?": once the words have placed every concentration of
// a capability but one, the one concentration left over in percent is that one's. Not
// where several are left, nor a change.
void place_last_composition(FreeNumbers& f) {
  std::optional<size_t> row;
  for (size_t r : f.a.rows_left) {
    if (!f.rows[r].percent || f.rows[r].change != 0) continue;
    if (row) return;
    row = r;
  }
  if (!row) return;
  const std::vector<char> taken = f.taken_columns();
  std::optional<size_t> column;
  size_t placed = 0;
  for (size_t c = 0; c < f.columns.size(); ++c) {
    const Column& col = f.columns[c];
    if (col.dims || !col.share.percent || col.target) continue;
    if (col.filled || taken[c] || f.column_decided(c)) {
      ++placed;
      continue;
    }
    if (column || !col.input->required) return;
    column = c;
  }
  if (!column || placed < 2 || !f.fits(f.rows[*row], f.columns[*column])) return;
  f.a.pairs.emplace_back(*row, *column);
  std::erase(f.a.rows_left, *row);
  std::erase(f.a.columns_left, *column);
}

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

std::optional<size_t> composition_percent_at(const ReadingState& st, size_t at) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent || percent->kind == ShareKind::Any) return std::nullopt;
  return percent->tokens;
}

bool is_composition_input(const ReadingState& st, const eng::InputSpec& input) {
  return is_number_type(input.type) && input.type != "integer" && !st.input_dimensions(input) &&
         input_share(input).percent;
}

std::optional<double> composition_value(const ReadingState& st, size_t at, const eng::InputSpec& input) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent) return std::nullopt;
  return percent_value(input_share(input), st.tokens[at].value, percent->kind);
}

}  // namespace zy::ask
