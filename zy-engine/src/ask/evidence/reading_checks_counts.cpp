// What a question counts ("how many atoms", "the number of repeat units") and whether a
// result of the capability answers that count.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/forms/unit_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "ask/words/field_lexicon.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// "how many hours", "how many degrees", "how many kilograms": a measure asked by its unit
// at tokens[at], which counts nothing.
bool unit_word_at(const std::vector<Token>& tokens, size_t at, forms::CountedWords counted) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Word) return false;
  // Read alone, without "Celsius" after them, degrees are no unit of the number forms; the
  // mass units people count in are read by the asked mass.
  static constexpr std::string_view kAlone[] = {"degree", "pound", "lb", "ton", "tonne", "gramme", "kilogramme"};
  // "atoms per cubic metre" is read as a unit too, of a count: the atoms are counted.
  if (const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, at, counted))
    return unit->names_end <= unit->names_at;
  const std::string w = normalize_word(tokens[at].text);
  return std::find(std::begin(kAlone), std::end(kAlone), w) != std::end(kAlone);
}

// "coordination number": a word before "number" that with it writes a quantity's whole
// textbook phrase names that quantity, no count of what follows ("the coordination number
// of the cesium ions").
bool names_a_number(const QuantityNames& names, const Token& before) {
  if (before.kind != TokenKind::Word) return false;
  const std::string first = normalize_word(without_apostrophes(before.text));
  const auto it = names.phrases_by_first_word.find(first);
  if (it == names.phrases_by_first_word.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t k) {
    const std::vector<std::string>& words = names.phrases[k].words;
    return words.size() == 2 && words[1] == "number";
  });
}

// A count of things is a plain number, or a number per length, area, volume or time: no
// exponent of what it measures is positive. A radius, a molar mass, an energy counts nothing.
bool is_count(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output) {
  if (output.kind == "text") return false;
  const std::optional<eng::Dimensions> dims = measured_dimensions(data, spec, output);
  return !dims || std::none_of(dims->exps.begin(), dims->exps.end(), [](const eng::Ratio& r) { return r.num > 0; });
}

// A count per what the question counts per, or a count where it counts per nothing. Counted
// per one thing ("in the unit cell"), the count is a plain number.
bool counts_per(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output,
                const Counted& counted) {
  if (!is_count(data, spec, output)) return false;
  if (!counted.per) return true;
  const std::optional<eng::Dimensions> dims = measured_dimensions(data, spec, output);
  return dims == counted.per || (!dims && is_dimensionless(*counted.per));
}

// "atoms are in the unit cell", "mers per chain": the things are counted in one of a thing
// the model's words name as holding a count, so the count is a plain number, no count per
// a volume. The verb, the article and a word naming the thing's kind may stand between.
bool counted_in_one_thing(const std::vector<Token>& tokens, size_t from, size_t end) {
  static constexpr std::string_view kVerbs[] = {"are", "is", "lie", "sit", "there", "does", "do", "will", "be", "found"};
  static constexpr std::string_view kBeside[] = {"the", "a", "an", "each", "one", "every", "single"};
  auto any_of = [](std::span<const std::string_view> words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  };
  size_t k = from;
  while (k < end && k < tokens.size() && tokens[k].kind == TokenKind::Word && any_of(kVerbs, tokens[k].text)) ++k;
  if (k >= end || k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
  if (tokens[k].text != "in" && tokens[k].text != "per" && tokens[k].text != "within" && tokens[k].text != "inside")
    return false;
  ++k;
  if (k < end && k < tokens.size() && tokens[k].kind == TokenKind::Word && any_of(kBeside, tokens[k].text)) ++k;
  for (size_t n = k; n < k + 2 && n < end && n < tokens.size() && tokens[n].kind == TokenKind::Word; ++n) {
    if (is_clause_word(tokens[n].text)) return false;
    if (in_field_word_list("things_a_count_is_per", normalize_word(tokens[n].text))) return true;
  }
  return false;
}

}  // namespace

// "how many" opens the asking clause.
bool asks_how_many(std::span<const Token> tokens) {
  const size_t s = find_asking_clause(tokens).first;
  return s + 1 < tokens.size() && tokens[s].kind == TokenKind::Word && tokens[s].text == "how" &&
         tokens[s + 1].kind == TokenKind::Word && tokens[s + 1].text == "many";
}

// The one result of the capability that answers the count (of an output and its display
// twin, the first), or nothing where none or several do.
const eng::OutputSpec* only_count_answering(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                            const Counted& counted) {
  const eng::OutputSpec* found = nullptr;
  for (const eng::OutputSpec& o : spec.outputs) {
    if (!answers_count(data, spec, o, counted)) continue;
    if (found && !one_quantity_twins(*found, o)) return nullptr;
    if (!found) found = &o;
  }
  return found;
}

Counted counted_things(const SearchIndex& index, const std::vector<Token>& tokens) {
  const QuantityNames& names = index.quantity_names;
  const forms::CountedWords count_words = index.form_words.counted;
  const auto [s, e] = find_asking_clause(tokens);
  auto plural = [](std::string_view raw) {
    const std::string w = without_apostrophes(raw);
    return !is_stop_word(w) && normalize_word(w) != w;
  };
  // "the number of ..." counts where it is what is asked, not where it says what a time or
  // a temperature is asked for ("at what temperature does the number of vacancies double").
  std::optional<bool> number_asked;
  for (size_t i = s; i + 2 < e && i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const bool how_many = tokens[i].text == "how" && tokens[i + 1].text == "many";
    if (!how_many && !(tokens[i].text == "number" && tokens[i + 1].text == "of")) continue;
    if (!how_many && !number_asked) {
      const std::vector<std::string> head = asked_phrase(tokens).head;
      number_asked = !head.empty() && normalize_word(head.back()) == "number";
    }
    if (!how_many && (!*number_asked || (i > 0 && names_a_number(names, tokens[i - 1])))) continue;
    if (how_many && unit_word_at(tokens, i + 2, count_words)) return {};
    Counted out;
    for (size_t k = i + 2; k < e && k < i + 6 && tokens[k].kind == TokenKind::Word; ++k) {
      if (is_clause_word(tokens[k].text)) break;
      for (std::string& p : normalized_pieces(without_apostrophes(tokens[k].text)))
        if (!is_stop_word(p) && !is_data_noun(p)) out.words.push_back(std::move(p));
      if (!plural(tokens[k].text)) continue;
      out.written = (how_many ? "how many " : "the number of ") + tokens[k].text;
      if (const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, k, count_words);
          unit && unit->names_end > unit->names_at)
        if (const eng::MessageOr<eng::Unit> read = eng::parse_unit(unit->text); read.ok()) out.per = read->dims;
      if (!out.per && counted_in_one_thing(tokens, k + 1, e)) out.per = eng::Dimensions{};
      return out;
    }
    return {};
  }
  // "the atomic density (atoms per cubic metre)", "in atoms/m^3": the unit the result is
  // asked in counts things, where no stated number stands before it.
  for (size_t k = s; k < e && k < tokens.size(); ++k) {
    auto number_at = [&](size_t n) { return tokens[n].kind == TokenKind::Number || tokens[n].kind == TokenKind::Group; };
    // "1 free electron per atom" states a value: its count is no unit of what is asked.
    if (tokens[k].kind != TokenKind::Word || is_stop_word(tokens[k].text) || is_clause_word(tokens[k].text) ||
        (k > 0 && number_at(k - 1)) || (k > 1 && number_at(k - 2)))
      continue;
    const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, k, count_words);
    if (!unit || unit->names_at != k || unit->names_end <= unit->names_at) continue;
    // "atoms/m^3": the power glued after the unit's last factor is the unit's.
    std::string text = unit->text;
    const size_t end = unit->end;
    if (end + 1 < tokens.size() && tokens[end].kind == TokenKind::Mark && tokens[end].raw == "^" && !tokens[end].spaced &&
        tokens[end + 1].kind == TokenKind::Number && !tokens[end + 1].spaced)
      text += "^" + tokens[end + 1].raw;
    const eng::MessageOr<eng::Unit> read = eng::parse_unit(text);
    // Per a length, an area or a volume: what the count is per.
    if (!read.ok() || is_dimensionless(read->dims) ||
        std::any_of(read->dims.exps.begin(), read->dims.exps.end(), [](const eng::Ratio& r) { return r.num > 0; }))
      continue;
    Counted out;
    out.written = "a count of";
    for (size_t n = unit->names_at; n < unit->names_end; ++n) {
      out.written += " " + tokens[n].text;
      for (std::string& p : normalized_pieces(without_apostrophes(tokens[n].text)))
        if (!is_stop_word(p) && !is_data_noun(p)) out.words.push_back(std::move(p));
    }
    out.written += " in " + text;
    out.per = read->dims;
    return out;
  }
  return {};
}

// The exponents of what the result measures: its kind's, or for a plain number those of
// the unit its meaning ends with or its symbol spells (R_nm, repeat_unit_g_mol). Nothing for
// a plain number.
std::optional<eng::Dimensions> measured_dimensions(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                                   const eng::OutputSpec& output) {
  const auto kind = data.kinds.find(output.kind);
  if (kind != data.kinds.end() && !is_dimensionless(kind->second.dims)) return kind->second.dims;
  std::string unit;
  if (const size_t in = output.meaning.rfind(" in "); in != std::string::npos) unit = output.meaning.substr(in + 4);
  std::vector<std::string> others;
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &output) others.push_back(o.symbol);
  for (const std::optional<std::string>& text : {std::optional<std::string>(unit), eng::symbol_unit(output.symbol, others)}) {
    if (!text || text->empty()) continue;
    const eng::MessageOr<eng::Unit> read = eng::parse_unit(*text);
    if (read.ok() && !is_dimensionless(read->dims)) return read->dims;
  }
  return std::nullopt;
}

// The result that answers the count: a count per the same unit whose words name one of the
// things counted.
bool answers_count(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output,
                   const Counted& counted) {
  if (!counts_per(data, spec, output, counted)) return false;
  const WordSet& own = meaning_word_set(output);
  return std::any_of(counted.words.begin(), counted.words.end(), [&](const std::string& w) { return own.contains(w); });
}

// "How many mers does a chain hold?", "the number of atoms per cubic metre": a count of
// things asks a result that counts them: a count whose words name the thing, per the unit
// the question counts per. Of another result found for it, the one such count is asked
// instead; none leaves a doubt. A count per that unit the question has found stays, where
// another count names the thing.
void check_counted(ReadingState& st, const std::vector<Token>& asking) {
  if (!st.reading.target) return;
  const eng::OutputSpec* output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  const Counted counted = counted_things(st.index, asking);
  if (counted.words.empty() || answers_count(st.data, st.spec, *output, counted)) return;
  const bool any = std::any_of(st.spec.outputs.begin(), st.spec.outputs.end(),
                               [&](const eng::OutputSpec& o) { return answers_count(st.data, st.spec, o, counted); });
  if (any && counts_per(st.data, st.spec, *output, counted)) return;  // which of the counts, the asked words have said
  if (const eng::OutputSpec* found = only_count_answering(st.data, st.spec, counted)) {
    st.reading.target = found->symbol;
    st.main_result_unnamed = st.reading.main_result_unnamed = false;
    return;
  }
  st.doubt("the question asks " + counted.written + ", and " + output->symbol +
           (is_count(st.data, st.spec, *output) ? " counts something else" : " is no count"));
}

}  // namespace zy::ask
