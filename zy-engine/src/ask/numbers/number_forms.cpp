#include "ask/numbers/number_forms.h"

#include "ask/forms/passes.h"
#include "ask/words/word_records.h"
#include "platform/unicode.h"

#include <optional>

namespace zy::ask {

// The passes in the order they run: each reads what the ones before it left. Numbers past
// the range of a double go first, names before numbers are joined or computed, arithmetic
// before units, units after a number before the header units that fill in the rest, runs
// paired once each is in one unit, values relative to another quantity once every unit is
// read, and the glue check last.
StatedForms read_stated_forms(const std::vector<Token>& tokens, std::string_view written, const FormWords& words) {
  using namespace forms;
  StatedForms forms;
  Tokens t = read_glued_symbols(ordinals_as_words(drop_abbreviation_periods(drop_reaction_electrons(fold_superscripts(tokens)))),
                                words.glued_symbols);
  t = read_at_signs(join_spaced_deltas(read_share_names(read_glued_shares(read_hyphenated_measures(read_glued_exponents(t))))));
  t = refuse_out_of_range(t, forms.refused);
  t = read_glued_indices(name_index_notations(t), words.bare_indices);
  t = read_two_theta(t, forms.unread);
  t = drop_name_digits(t, forms.unread, words.designations);
  t = drop_bracket_uncertainty(t);
  t = join_thousands(read_thousand_suffixes(read_slash_lists(t)), forms.unread);
  t = read_none_shares(read_word_numbers(t));
  t = read_glued_multiples(t, words.multiples);
  t = read_phase_symbols(t);
  t = read_arithmetic(t, forms.unread, forms.refused, words.counted);
  t = read_exponent_units(t, words.exponent_units);
  t = read_currency_signs(t, forms.unread);
  t = drop_electron_mass_symbols(t);
  t = pair_versus_lists(t, forms.unread);
  t = read_bracket_items(t, forms.refused, words.counted);
  t = read_whole_lengths(t, forms.unread, forms.refused, words.whole_lengths);
  t = read_units_after_numbers(share_range_units(t), forms.unread, forms.refused, words.counted, words.area_counts);
  t = read_rectangle_areas(drop_restated_values(t));
  t = read_values_at_points(t);
  t = read_header_units(t, forms.unread, forms.refused);
  t = split_point_pairs(t, forms.unread);
  t = split_measured_pairs(t, forms.unread);
  t = read_element_units(t, forms.unread, forms.refused);
  t = pair_runs(t, forms.unread);
  t = read_halfway_shares(t, words.halfway.done, words.halfway.reached, words.halfway.half);
  t = read_other_element_shares(t);
  t = mark_relative_values(read_complement_chances(drop_counted_populations(t, words.share_properties), words.complements),
                           forms.relative, written, words.relative_positions, words.share_properties);
  forms.tokens = check_glue(t, forms.unread, written);
  return forms;
}

// The terms' "relative_positions" (phrases), and the records of "conventions" by their kind:
// "glued_symbol" (its "written" symbols), "complement" (its "pairs": "word", "other",
// "verb"), "glued_multiple" (its "marks" and "names"), "whole_length" (its words,
// "symbol" and "times"), "bare_indices" (its "context" words), "designation"
// (its "after" and "before" words), "share_of" (its "words") and "halfway" (its "done" and
// "reached" words and its "half") and "exponent_unit" (its "value", "exponent", "units"
// and "factors" symbols, its "base" unit and its "stated_in" phrases). The rest of a record (what
// it means, the questions it must read its way and the ones it must not) is for its
// readers and its tests.
FormWords form_words_of(const json::Value& terms) {
  FormWords words;
  if (!terms.is_object()) return words;
  for (const std::string& phrase : texts_of(terms.find("relative_positions"))) {
    std::vector<std::string> texts;
    for (const Token& t : tokenize(phrase)) texts.push_back(t.text);
    if (!texts.empty()) words.relative_positions.push_back(std::move(texts));
  }
  // "counted_things": the nouns of its "counted" records' "words".
  if (const json::Value* counted = terms.find("counted_things"); counted && counted->is_object())
    if (const json::Value* records = counted->find("records"); records && records->is_array())
      for (const json::Value& r : records->items())
        if (const json::Value* kind = r.is_object() ? r.find("kind") : nullptr;
            kind && kind->is_string() && kind->text() == "counted")
          for (const std::string& w : texts_of(r.find("words"))) words.counted.push_back(uni::to_lower(w));
  // Its "counted_in_area" records: the nouns counted in the fixed area their "per" unit writes.
  if (const json::Value* counted = terms.find("counted_things"); counted && counted->is_object())
    if (const json::Value* records = counted->find("records"); records && records->is_array())
      for (const json::Value& r : records->items()) {
        const json::Value* kind = r.is_object() ? r.find("kind") : nullptr;
        const json::Value* per = kind && kind->is_string() && kind->text() == "counted_in_area" ? r.find("per") : nullptr;
        if (!per || !per->is_string()) continue;
        for (const std::string& w : texts_of(r.find("words")))
          words.area_counts.push_back({uni::to_lower(w), per->text()});
      }
  const json::Value* conventions = terms.find("conventions");
  const json::Value* records = conventions && conventions->is_object() ? conventions->find("records") : nullptr;
  if (!records || !records->is_array()) return words;
  for (const json::Value& r : records->items()) {
    const json::Value* kind = r.is_object() ? r.find("kind") : nullptr;
    if (!kind || !kind->is_string()) continue;
    if (kind->text() == "glued_symbol") {
      for (std::string& s : texts_of(r.find("written"))) words.glued_symbols.push_back(std::move(s));
    } else if (kind->text() == "complement") {
      if (const json::Value* pairs = r.find("pairs"); pairs && pairs->is_array())
        for (const json::Value& pair : pairs->items()) {
          const json::Value* word = pair.is_object() ? pair.find("word") : nullptr;
          const json::Value* other = pair.is_object() ? pair.find("other") : nullptr;
          const json::Value* verb = pair.is_object() ? pair.find("verb") : nullptr;
          if (word && word->is_string() && other && other->is_string())
            words.complements.push_back({word->text(), other->text(), verb && verb->is_bool() && verb->as_bool()});
        }
    } else if (kind->text() == "glued_multiple") {
      // A mark as the tokenizer reads it ("×" is the "*" it folds it to).
      FormWords::Multiple m{{}, texts_of(r.find("names"))};
      for (const std::string& mark : texts_of(r.find("marks")))
        if (const std::vector<Token> t = tokenize(mark); t.size() == 1)
          m.marks.push_back(t[0].kind == TokenKind::Word ? t[0].text : t[0].raw);
      if (!m.marks.empty() && !m.names.empty()) words.multiples.push_back(std::move(m));
    } else if (kind->text() == "bare_indices") {
      for (std::string& w : texts_of(r.find("context"))) words.bare_indices.context.push_back(std::move(w));
    } else if (kind->text() == "designation") {
      for (std::string& w : texts_of(r.find("after"))) words.designations.after.push_back(std::move(w));
      for (std::string& w : texts_of(r.find("before"))) words.designations.before.push_back(std::move(w));
      for (std::string& w : texts_of(r.find("counted"))) words.designations.counted.push_back(std::move(w));
    } else if (kind->text() == "halfway") {
      words.halfway.done = texts_of(r.find("done"));
      words.halfway.reached = texts_of(r.find("reached"));
      if (const json::Value* half = r.find("half"); half && half->is_string()) words.halfway.half = half->text();
    } else if (kind->text() == "exponent_unit") {
      FormWords::ExponentUnit e{texts_of(r.find("value")), texts_of(r.find("exponent")), texts_of(r.find("units")),
                                texts_of(r.find("factors")), {}, {}};
      if (const json::Value* base = r.find("base"); base && base->is_string()) e.base = base->text();
      else if (!e.units.empty()) e.base = e.units.front();
      for (const std::string& phrase : texts_of(r.find("stated_in"))) {
        std::vector<std::string> texts;
        for (const Token& t : tokenize(phrase)) texts.push_back(t.text);
        if (!texts.empty()) e.stated_in.push_back(std::move(texts));
      }
      if (!e.value.empty() && !e.exponent.empty() && !e.units.empty()) words.exponent_units.push_back(std::move(e));
    } else if (kind->text() == "share_of") {
      for (std::string& w : texts_of(r.find("words"))) words.share_properties.push_back(std::move(w));
    } else if (kind->text() == "whole_length") {
      FormWords::WholeLength w;
      w.where = texts_of(r.find("where"));
      w.things = texts_of(r.find("things"));
      w.through = texts_of(r.find("through"));
      // A word of the thing's shape stands where "through" does ("an internal <shape> <thing>").
      for (std::string& shape : texts_of(r.find("shape"))) w.through.push_back(std::move(shape));
      w.half = texts_of(r.find("half"));
      w.asks = texts_of(r.find("asks"));
      if (const json::Value* symbol = r.find("symbol"); symbol && symbol->is_string()) w.symbol = symbol->text();
      if (const json::Value* times = r.find("times"); times && times->is_number())
        if (const std::optional<int64_t> n = times->as_i64()) w.times = static_cast<int>(*n);
      if (!w.where.empty() && !w.things.empty() && !w.symbol.empty() && w.times > 1)
        words.whole_lengths.push_back(std::move(w));
    }
  }
  return words;
}

}  // namespace zy::ask
