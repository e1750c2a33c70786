// The context of a value: whether it is asked at, a condition a result is given at, or a
// condition no input takes ("Lever rule at 1250 °C").
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/part_words.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
}

}  // namespace

// An optional input at which a result is wanted ("y_target", "the grain diameter at which
// the yield strength is wanted"): never a measured value.
bool is_target_input(const eng::InputSpec& input) {
  return !input.required && (uni::to_lower(input.symbol).find("target") != std::string::npos ||
                             uni::to_lower(input.meaning).find("target") != std::string::npos);
}

// A pure-number input whose symbol ends in the unit it is measured in ("d_target_um", a
// grain diameter in micrometres): a value of that unit's kind, in that unit, is its value.
std::optional<eng::Unit> unit_in_symbol(const eng::InputSpec& input) {
  if (input.kind != "number" || !is_number_type(input.type)) return std::nullopt;
  const size_t cut = input.symbol.rfind('_');
  if (cut == std::string::npos || cut + 1 >= input.symbol.size()) return std::nullopt;
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(input.symbol.substr(cut + 1));
  if (!unit.ok() || is_dimensionless(unit->dims) || unit->offset != 0.0) return std::nullopt;
  return *unit;
}

// Whether the output is a result at the value of the (optional) input: its meaning names
// the input ("rupture time at T2", "Fermi level ... (when T is given)"), or both are the
// capability's target ("t_target", the time to the target fraction y_target).
bool result_at(const eng::OutputSpec& output, const eng::InputSpec& input) {
  auto has_target_piece = [](std::string_view symbol) {
    for (size_t start = 0; start <= symbol.size();) {
      size_t cut = symbol.find('_', start);
      if (cut == std::string_view::npos) cut = symbol.size();
      if (symbol.substr(start, cut - start) == "target") return true;
      start = cut + 1;
    }
    return false;
  };
  if (has_target_piece(input.symbol) && has_target_piece(output.symbol)) return true;
  const std::string& m = output.meaning;
  auto symbol_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (size_t k = 0; k < m.size();) {
    if (!symbol_char(m[k])) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < m.size() && symbol_char(m[end])) ++end;
    if (std::string_view(m).substr(k, end - k) == input.symbol) return true;
    k = end;
  }
  return false;
}

// Whether the token at `at` stands after the asking word of its sentence: "what is the
// diffusion coefficient at 550 °C?", "estimate the rupture time at 650 °C".
bool after_asking_word(const ReadingState& st, size_t at) {
  for (size_t k = at; k-- > 0;) {
    if (ends_sentence(st.tokens[k])) return false;
    if (asks_at(st.tokens, k)) return true;
  }
  return false;
}

// The normalised words of the question's sentences from their asking word on.
const WordSet& asked_words(const ReadingState& st) {
  // The same for every capability read: worked out once per question.
  thread_local TokenMemo<WordSet> memo;
  return memo.get(st.tokens, [&] {
    WordSet words;
    bool asking = false;
    for (size_t k = 0; k < st.size(); ++k) {
      const Token& t = st.tokens[k];
      if (ends_sentence(t)) asking = false;
      asking = asking || asks_at(st.tokens, k);
      if (!asking || t.kind != TokenKind::Word) continue;
      const std::string word = without_apostrophes(t.text);
      words.insert(normalize_word(word));
      for (const std::string& piece : normalized_pieces(word)) words.insert(piece);
    }
    return words;
  });
}

// Whether the asking sentences name the output by one of its textbook phrases, every
// content word of it: "the position of the Fermi level".
bool output_asked(const eng::OutputSpec& output, const WordSet& asked) {
  for (const std::string& phrase : output.words) {
    const std::vector<std::string> words = content_words(phrase);
    if (words.empty()) continue;
    bool all = true;
    for (const std::string& w : words) all = all && asked.contains(w);
    if (all) return true;
  }
  return false;
}

// Whether a value is a condition a question states its subject at ("at 1250 °C", "cooled
// to 726 °C", "measured at 25 °C", "cooled slowly from 1000 °C", "just below 780 °C", "the
// eutectic temperature of 183 °C", "room temperature (20 °C)") rather than data: a
// temperature or a pressure after a word that places the subject there, or named a
// temperature.
bool stated_condition(const ReadingState& st, size_t at, const UnitReading& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  static const eng::Dimensions kPressure = eng::parse_unit("Pa")->dims;
  if (!(unit.unit.dims == kTemperature) && !(unit.unit.dims == kPressure)) return false;
  if (at == 0) return false;
  const Token& before = st.tokens[at - 1];
  if (before.text == "at" || before.text == "to" || before.raw == "@" || before.text == "from" ||
      before.text == "below" || before.text == "above")
    return true;
  if (at < 2 || !(before.text == "of" || before.raw == "(" || before.raw == "," || before.text == "is")) return false;
  const std::string named = normalize_word(st.tokens[at - 2].text);
  return named == "temperature" || named == "pressure";
}

// Whether some input of the capability takes a value of these dimensions: a number input
// of its kind, or a list whose unit is of it.
bool takes_dimensions(const ReadingState& st, const eng::Dimensions& dims) {
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (const auto own = st.input_dimensions(input); own && *own == dims) return true;
    if (is_list_type(input.type) && !input.unit.empty()) {
      const eng::MessageOr<eng::Unit> unit = eng::parse_unit(input.unit);
      if (unit.ok() && unit->dims == dims) return true;
    }
    if (const std::optional<eng::Unit> own = unit_in_symbol(input); own && own->dims == dims) return true;
  }
  return false;
}

// A value that a question asks at ("what is the diffusion coefficient at 550 °C?", "the
// time to reach a recrystallized fraction of 0.95", "the rupture time at 650 °C") is the
// optional input that result is given at: the value stands after the asking word, the
// words before it name that result, and it fits that one optional input. It is no
// measured value, whatever words of the measured values it shares. One value per input.
void claim_asked_conditions(FreeNumbers& f) {
  const ReadingState& st = f.st;
  std::vector<std::vector<size_t>> claims(f.columns.size());
  for (size_t r = 0; r < f.rows.size(); ++r) {
    if (!after_asking_word(st, f.rows[r].at)) continue;
    size_t count = 0, only = 0;
    for (size_t c = 0; c < f.columns.size(); ++c) {
      if (f.columns[c].filled || f.columns[c].input->required || !f.fits(f.rows[r], f.columns[c])) continue;
      // Words that name another input the value fits as well ("an absolute temperature of
      // 1073 K" beside a second temperature) make it that input's.
      float rival = 0.0f;
      for (size_t other = 0; other < f.columns.size(); ++other)
        if (other != c && f.fits(f.rows[r], f.columns[other]))
          rival = std::max(rival, context_score(f.rows[r].naming, f.columns[other].words, st.index.idf));
      bool named = false;
      for (size_t k = 0; k < f.outputs.size() && !named; ++k)
        named = result_at(st.spec.outputs[k], *f.columns[c].input) &&
                context_score(f.rows[r].naming, f.outputs[k], st.index.idf) > rival;
      if (!named) continue;
      ++count;
      only = c;
    }
    if (count == 1) claims[only].push_back(r);
  }
  for (size_t c = 0; c < f.columns.size(); ++c)
    if (claims[c].size() == 1) f.decide(claims[c][0], c);
}

namespace {

// The highest temperature the capability's assumptions hold it to ("below 727 °C (the
// eutectoid)"), in kelvin; nothing where they name none.
std::optional<double> assumed_temperature_ceiling(const eng::ProcedureSpec& spec) {
  std::optional<double> ceiling;
  for (const std::string& a : spec.assumptions) {
    const size_t below = a.find("below ");
    if (below == std::string::npos) continue;
    const char* from = a.c_str() + below + 6;
    char* end = nullptr;
    const double x = std::strtod(from, &end);
    if (end == from) continue;
    std::string_view rest(end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::string_view unit = rest.substr(0, rest.find_first_of(" (,;"));
    const eng::MessageOr<eng::Unit> parsed = eng::parse_unit(unit);
    if (!parsed.ok() || !(parsed->dims == eng::parse_unit("K")->dims)) continue;
    const double kelvin = eng::to_si(x, *parsed, false);
    ceiling = ceiling ? std::min(*ceiling, kelvin) : kelvin;
  }
  return ceiling;
}

// A temperature the question puts its subject at ("at 800 °C", "heated to 900 °C", "just
// above 730 °C") past the one the capability's answer holds below describes another state:
// "which phases are present in a 0.4 wt% C steel at 800 °C" asks of austenite and ferrite,
// not of the pearlite that forms below the eutectoid. A cooling after it ("austenitized at
// 900 °C and cooled slowly", "held at 850 °C and furnace-cooled") brings the subject back
// below, where the answer holds.
std::optional<std::string> state_past_assumption(const ReadingState& st, size_t at, const UnitReading& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  if (!(unit.unit.dims == kTemperature) || at == 0) return std::nullopt;
  const Token& before = st.tokens[at - 1];
  if (before.text != "at" && before.text != "to" && before.raw != "@" && before.text != "above") return std::nullopt;
  const std::optional<double> ceiling = assumed_temperature_ceiling(st.spec);
  if (!ceiling) return std::nullopt;
  const double kelvin = eng::to_si(st.tokens[at].value, unit.unit, false);
  if (!(kelvin > *ceiling + 0.5)) return std::nullopt;
  // A cooling after it starts there: the field's stems of one ("quench") are the model's
  // ("stems_of_a_cooling").
  const std::span<const std::string> cooling = field_word_list("stems_of_a_cooling");
  for (size_t k = at + 1; k < st.tokens.size(); ++k)
    if (st.tokens[k].kind == TokenKind::Word &&
        (st.tokens[k].text.find("cool") != std::string::npos ||
         std::any_of(cooling.begin(), cooling.end(),
                     [&](const std::string& s) { return st.tokens[k].text.find(s) != std::string::npos; })))
      return std::nullopt;
  return "the question puts it at " + number_with_unit(st.tokens[at], unit) +
         ", above the temperature this capability's answer holds below";
}

}  // namespace

// A condition of a kind no input takes ("Lever rule at 1250 °C", "a density measured at
// 25 °C") is context: it is reported as not needed and holds nothing up, unless it puts the
// subject past a temperature the capability assumes it below. A value of a
// kind some input takes, left over, is a value the reading could not place.
void report_left_over(FreeNumbers& f) {
  ReadingState& st = f.st;
  // A value stated again in another place or unit ("E = 200 GPa (200,000 MPa)", "1.2 kg/m^3
  // at 5 mm ... (C1 = 1.2 kg/m^3 at x1 = 5 mm)") is the value an input already holds: one
  // value written twice, where no input still empty could take it.
  auto restated = [&](const Row& row) {
    if (!FreeNumbers::has_dims(row) || row.change != 0) return false;
    bool again = false;
    for (const Column& col : f.columns) {
      if (!col.dims || !f.fits(row, col)) continue;
      const auto filled = st.filled.find(col.input->symbol);
      if (filled == st.filled.end()) return false;
      const auto* text = std::get_if<eng::given::Str>(&filled->second);
      if (!text) continue;
      const size_t space = text->text.find(' ');
      if (space == std::string::npos) continue;
      const std::string number = text->text.substr(0, space);
      char* end = nullptr;
      const double x = std::strtod(number.c_str(), &end);
      const eng::MessageOr<eng::Unit> unit = eng::parse_unit(std::string_view(text->text).substr(space + 1));
      if (end != number.c_str() + number.size() || !unit.ok() || !(unit->dims == row.unit->unit.dims)) continue;
      const double held_si = eng::to_si(x, *unit, false);
      const double row_si = eng::to_si(st.tokens[row.at].value, row.unit->unit, false);
      again = again || numbers_agree(held_si, row_si, 1e-9);
    }
    return again;
  };
  // "40 vol% glass fibres and 60 vol% of a polyester resin": the matrix's share beside the
  // fibres' placed one is the rest of the whole, stated again, where the two add to one.
  const PartWords& parts = part_words();
  auto the_rest = [&](const Row& row) {
    if (row.share_of.empty() || !parts.names_part(row.share_of) || (row.unit && !row.percent && !is_dimensionless(row.unit->unit.dims)))
      return false;
    const std::string& other = row.share_of == parts.reinforcing_role() ? parts.holding_role() : parts.reinforcing_role();
    for (const Column& col : f.columns) {
      if (!col.words.contains(other) || (col.dims && !is_dimensionless(*col.dims))) continue;
      const auto filled = st.filled.find(col.input->symbol);
      if (filled == st.filled.end()) continue;
      const auto* held = std::get_if<eng::given::Float>(&filled->second);
      const std::optional<double> share =
          row.percent ? percent_value(col.share, st.tokens[row.at].value, row.percent->kind) : st.tokens[row.at].value;
      if (held && share && held->value > 0.0 && held->value < 1.0 && numbers_agree(held->value + *share, 1.0, 1e-9))
        return true;
    }
    return false;
  };
  // "loses 0.9 g over a year", "during a day": a span of one read from its article, made by
  // the reader rather than written as a number. Where the capability takes no time, it says
  // when, and no value the question states is left unread.
  const auto implied_span = [&](const Row& row) {
    const Token& t = st.tokens[row.at];
    if (t.from != 0 || t.to != 0 || t.value != 1.0 || !row.unit || row.percent) return false;
    static const eng::MessageOr<eng::Unit> second = eng::parse_unit("s");
    return second.ok() && row.unit->unit.dims == second->dims && !takes_dimensions(st, second->dims);
  };
  for (size_t r : f.a.rows_left) {
    const Row& row = f.rows[r];
    if (restated(row) || the_rest(row) || implied_span(row)) continue;
    if (row.unit && !row.percent && row.change == 0 && stated_condition(st, row.at, *row.unit) &&
        !takes_dimensions(st, row.unit->unit.dims)) {
      st.reading.not_needed.push_back(number_with_unit(st.tokens[row.at], *row.unit));
      if (std::optional<std::string> past = state_past_assumption(st, row.at, *row.unit)) st.doubt(std::move(*past));
    } else
      ++st.reading.unplaced;
  }
  st.reading.unplaced += static_cast<uint32_t>(f.held.size());
}

}  // namespace zy::ask::values
