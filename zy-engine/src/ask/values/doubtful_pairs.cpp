// The pairs of a value and an input that the words leave in doubt, dropped before any value
// is given: a value whose words describe a result, or one of two values that fit an input alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "ask/values/free_numbers.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// Whether a word of `context` is a verb made of a word of `words` by its ending: "designed"
// of "design", "loaded" of "load", "applied" of "apply", "working" of "work".
bool names_by_verb(const std::vector<ContextWord>& context, const WordSet& words) {
  for (const ContextWord& cw : context) {
    const std::string_view w = cw.word;
    if (w.size() < 6) continue;
    if (w.ends_with("ied") && words.contains(std::string(w.substr(0, w.size() - 3)) + "y")) return true;
    if (w.ends_with("ed") && (words.contains(std::string(w.substr(0, w.size() - 2))) ||
                              words.contains(std::string(w.substr(0, w.size() - 1)))))
      return true;
    if (w.ends_with("ing") && words.contains(std::string(w.substr(0, w.size() - 3)))) return true;
  }
  return false;
}

}  // namespace

// Whether one of the input's own phrases of two words or more ends right before the value
// ("fibre volume fraction 0.4", "volume fraction of fibres: 0.4"), one that no result of the
// capability has as well: the whole phrase names the value, whatever the words about it ask.
bool input_phrase_right_before(const ReadingState& st, const Row& row, const eng::InputSpec& input) {
  size_t k = row.at;
  while (k > 0 && (st.tokens[k - 1].raw == "=" || st.tokens[k - 1].raw == ":" || st.tokens[k - 1].text == "is" ||
                   st.tokens[k - 1].text == "was"))
    --k;
  auto ends_at = [&](const std::string& phrase) {
    const std::vector<std::string>& words = model_phrase_words(phrase);
    if (words.size() < 2 || words.size() > k) return false;
    for (size_t i = 0; i < words.size(); ++i) {
      const Token& tok = st.tokens[k - words.size() + i];
      if (tok.kind != TokenKind::Word || normalize_word(tok.text) != normalize_word(words[i])) return false;
    }
    return true;
  };
  auto result_has = [&](const std::string& phrase) {
    for (const eng::OutputSpec& o : st.spec.outputs)
      if (std::find(o.words.begin(), o.words.end(), phrase) != o.words.end()) return true;
    return false;
  };
  return std::any_of(input.words.begin(), input.words.end(),
                     [&](const std::string& phrase) { return ends_at(phrase) && !result_has(phrase); });
}

// A value whose words describe a result ("a relaxation time of 1.5 h" beside the time
// held t) is not the input's; nor is one where the question states another value that
// fits the input as well and goes nowhere ("240 K and 320 K", "0.35 wt% ... 0.6 wt%"):
// which of them the input takes, the words do not say.
void drop_doubtful_pairs(FreeNumbers& f) {
  ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  Assignment& a = f.a;
  // The result the question asks for, found once and only where a target column needs it.
  std::optional<std::optional<std::string>> asked_output;
  auto asked = [&]() -> const std::optional<std::string>& {
    if (!asked_output) asked_output = find_asked_output(st.spec, st.tokens);
    return *asked_output;
  };
  // The value a row gives a column, in SI where the column has a kind.
  auto column_value = [&](const Row& row, const Column& col) -> std::optional<double> {
    const double x = st.tokens[row.at].value;
    if (row.percent) return percent_value(col.share, x, row.percent->kind);
    if (col.own_unit && FreeNumbers::has_dims(row)) return converted_number(x, row.unit->unit, *col.own_unit);
    if (col.dims && row.unit) return eng::to_si(x, row.unit->unit, is_temperature(row.unit) && row.change != 0);
    return x;
  };
  auto fits_empty_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || !columns[other].input->required) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && f.fits(rows[r], columns[other])) return true;
    }
    return false;
  };
  // Whether the row fits an input other than `c` that no value has taken.
  auto fits_free_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || columns[other].target) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && f.fits(rows[r], columns[other]) && (!columns[other].difference || rows[r].change != 0)) return true;
    }
    return false;
  };
  // The words right after a value and its unit name what the value is, whatever the words
  // before it describe: "the 0.2 % offset yield strength" states the offset. The word is one
  // of the input's that heads no result ("offset", not "strength").
  std::vector<std::string> result_heads;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (const std::vector<std::string> head = output_head_words(o); !head.empty())
      result_heads.push_back(normalize_word(head.back()));
  auto named_right_after = [&](const Row& row, const Column& col) {
    const size_t k = row.at + 1 + f.tokens_after(row);
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return false;
    const std::string word = normalize_word(without_apostrophes(st.tokens[k].text));
    return col.words.contains(word) && !is_data_noun(word) && !is_subject_word(word) &&
           std::find(result_heads.begin(), result_heads.end(), word) == result_heads.end();
  };
  // The word right before a value ("do planes of spacing 0.2 nm diffract", "a modulus of")
  // names it, whatever result the words further before ask for: a word of the input's own
  // that no result and no other input of its kind has.
  auto named_right_before = [&](const Row& row, size_t c) {
    const std::string word = word_before_value(st, row);
    if (word.empty() || !columns[c].words.contains(word) || is_data_noun(word) || is_subject_word(word)) return false;
    for (const WordSet& o : f.outputs)
      if (o.contains(word)) return false;
    for (size_t other = 0; other < columns.size(); ++other)
      if (other != c && f.fits(row, columns[other]) && columns[other].words.contains(word)) return false;
    return true;
  };
  // The kind of each result: its own, or, for a plain number whose meaning ends by naming
  // its unit ("repeat-unit molecular weight in g/mol"), that unit's.
  std::vector<std::optional<eng::Dimensions>> output_dims;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    const auto kind = st.data.kinds.find(o.kind);
    if (kind != st.data.kinds.end() && !is_dimensionless(kind->second.dims)) {
      output_dims.emplace_back(kind->second.dims);
      continue;
    }
    const size_t in = o.meaning.rfind(" in ");
    const eng::MessageOr<eng::Unit> unit =
        in == std::string::npos ? eng::parse_unit("") : eng::parse_unit(std::string_view(o.meaning).substr(in + 4));
    if (unit.ok() && !is_dimensionless(unit->dims)) output_dims.emplace_back(unit->dims);
    else output_dims.emplace_back(std::nullopt);
  }
  std::vector<Pair> kept;
  for (const auto& [r, c] : a.pairs) {
    bool keep = true;
    if (!columns[c].filled) {
      const float own = context_score(rows[r].context, columns[c].words, st.index.idf);
      const float named = context_score(rows[r].naming, columns[c].words, st.index.idf);
      // The words before it (those after may name the result asked) name a result of the
      // input's own kind, or the value fits a required input still empty: it is that
      // result's, or that input's, not this one's. After an article ("the new volume of a
      // 1 cm³ cube") the number qualifies the noun after it, not the phrase before.
      const size_t at = rows[r].at;
      const bool article = at > 0 && (st.tokens[at - 1].text == "a" || st.tokens[at - 1].text == "an");
      // "the volume change of a 100 cm³ aluminium block": between an article and a noun that
      // names no result, a value with a unit is the size of the thing, whatever result the
      // words before ask about it ("a 0.5 mm elongation" is a result's value still).
      const bool sizes_thing = [&, r = r, c = c] {
        if (!article || !FreeNumbers::has_dims(rows[r]) || !columns[c].dims) return false;
        const size_t next = at + 1 + f.tokens_after(rows[r]);
        if (next >= st.size() || st.tokens[next].kind != TokenKind::Word) return false;
        const std::string noun = normalize_word(without_apostrophes(st.tokens[next].text));
        if (noun.empty() || is_stop_word(noun)) return false;
        for (const WordSet& o : f.outputs)
          if (o.contains(noun)) return false;
        return true;
      }();
      const bool named_after = named_right_after(rows[r], columns[c]) || named_right_before(rows[r], c) ||
                               input_phrase_right_before(st, rows[r], *columns[c].input);
      // "dL alpha 9e-6/K", "KIC 35 MPa√m", "E = 70 GPa": the input's own symbol right before
      // the value names it, whatever result the words before that describe.
      size_t before = at;
      if (before > 0 && st.tokens[before - 1].kind == TokenKind::Mark &&
          (st.tokens[before - 1].raw == "=" || st.tokens[before - 1].raw == ":"))
        --before;
      const bool named_before = before > 0 && st.tokens[before - 1].kind == TokenKind::Word &&
                                input_by_word(st.spec, st.tokens[before - 1]) == columns[c].input;
      // "the critical radius for homogeneous nucleation at 850 °C": a value after "at" is
      // the condition the result is asked at, never the result's own value, whatever the
      // words before describe; which input it is stays open where another still empty
      // takes it as well.
      const bool condition = at > 0 && (st.tokens[at - 1].text == "at" || st.tokens[at - 1].raw == "@") &&
                             columns[c].dims && rows[r].change == 0 && !fits_empty_input(r, c);
      // "Fermi energy of copper: density 8.96 g/cm3": the word right before the value is the
      // input's and not the result's that the words further before ask for, so it names the
      // value; a result that has the word too ("a relaxation time of 1.5 h") still doubts it.
      const std::string word_before = word_before_value(st, rows[r]);
      const bool own_word_before = !word_before.empty() && columns[c].words.contains(word_before) &&
                                   !is_data_noun(word_before) && !is_subject_word(word_before);
      // "a chain of 5000 C–C bonds": the things the value counts are the ones the input is
      // the number of, whatever result the words before describe.
      const bool counts_own = !columns[c].counts.empty() && !rows[r].percent &&
                              counted_noun(st, rows[r].at) == columns[c].counts;
      // "contains 25 mol% styrene": the kind of the percent names the share it is.
      const bool kind_named = rows[r].percent && rows[r].percent->kind == ShareKind::Mole &&
                              std::find(columns[c].share.kinds.begin(), columns[c].share.kinds.end(),
                                        rows[r].percent->kind) != columns[c].share.kinds.end();
      // A value with a unit is no pure-number result ("the carbon concentration at a depth
      // of 0.5 mm"; a kind the model does not list is a pure number), and a change stated by
      // its verb is no result of another kind ("lengthens when warmed by 40 K" describes a
      // length change, of which 40 K can be none).
      auto other_kind = [&, r = r](size_t k) {
        if (!FreeNumbers::has_dims(rows[r])) return false;
        const std::optional<eng::Dimensions>& dims = output_dims[k];
        if (!dims) return true;
        // "mer weight 62.5 g/mol" beside a result written as a plain number of g/mol.
        const auto kind = st.data.kinds.find(st.spec.outputs[k].kind);
        if (kind == st.data.kinds.end() || is_dimensionless(kind->second.dims)) return !(*dims == rows[r].unit->unit.dims);
        return rows[r].change != 0 && !(*dims == rows[r].unit->unit.dims);
      };
      // "time for 95 % transformation", "t(99%)?": the words before a target name the result
      // asked at it, which the question asks for.
      const bool target_asked = columns[c].target && asked() &&
                                std::any_of(st.spec.outputs.begin(), st.spec.outputs.end(), [&, c = c](const eng::OutputSpec& o) {
                                  return o.symbol == *asked() && result_at(o, *columns[c].input);
                                });
      bool doubted = false;
      for (size_t k = 0; k < f.outputs.size() && !named_after && !named_before && !condition && !kind_named && !counts_own &&
                          !sizes_thing && !target_asked;
           ++k) {
        const WordSet& o = f.outputs[k];
        // "its density is 0.971 g/cm³" beside the electron density: a result of another kind
        // than the value's unit says shares the word, not the value.
        if (own_word_before &&
            (!o.contains(word_before) ||
             (FreeNumbers::has_dims(rows[r]) && st.spec.outputs[k].kind != columns[c].input->kind &&
              !(output_dims[k] && columns[c].dims && *output_dims[k] == *columns[c].dims))))
          continue;
        if (other_kind(k) || !(own < context_score(rows[r].context, o, st.index.idf))) continue;
        if (!doubted)
          st.doubt("the words before " + st.tokens[at].raw + " describe a result, not " + columns[c].input->symbol);
        doubted = true;
        const bool result_named = !article && named < context_score(rows[r].naming, o, st.index.idf);
        const bool same_kind = columns[c].dims && (st.spec.outputs[k].kind == columns[c].input->kind ||
                                                   (output_dims[k] && *output_dims[k] == *columns[c].dims));
        if (result_named && (same_kind || fits_empty_input(r, c))) keep = false;
      }
      for (size_t other : a.rows_left) {
        if (!keep || !f.fits(rows[other], columns[c])) continue;
        // Values stated side by side ("240 K and 320 K") are rivals whatever else they fit;
        // any other value that fits an input still empty is that input's rival, not this one's.
        const bool side_by_side = f.conjoined(rows[r], rows[other]) || f.conjoined(rows[other], rows[r]);
        // A proper name of the capability beside the other value ("Debye heat capacity of
        // copper at 100 K" after "θD is 343 K for copper and 428 K ...") still makes it a
        // rival, unless this value is named by the input's own symbol.
        // "designed for 200 MPa, in service it sees 150 MPa": a verb made of one of the input's
        // words names a value of it as well as the noun does, two values of one stress.
        const bool words_name = f.table[other][c] != 0.0f ||
                                (!named_before && (context_score(rows[other].context, columns[c].words, st.index.idf) > 0.0f ||
                                                   names_by_verb(rows[other].context, columns[c].words)));
        if (!side_by_side && (!words_name || fits_free_input(other, c))) continue;
        // The same value written twice ("0.1 % offset (offset 0.001)") is one value.
        const std::optional<double> x = column_value(rows[r], columns[c]), y = column_value(rows[other], columns[c]);
        if (x && y && numbers_agree(*x, *y, 1e-9)) continue;
        st.doubt("the question gives more than one value that may be " + columns[c].input->symbol + " (" +
                 st.tokens[rows[r].at].raw + " and " + st.tokens[rows[other].at].raw + ")");
        keep = false;
      }
    }
    if (keep) kept.emplace_back(r, c);
    else a.rows_left.push_back(r);
  }
  a.pairs = std::move(kept);
  a.pairs.insert(a.pairs.end(), f.decided.begin(), f.decided.end());
}

}  // namespace zy::ask::values
