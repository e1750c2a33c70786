#include "ask/replies/asked_unit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <iterator>
#include <string_view>
#include <vector>

#include "ask/forms/unit_words.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/content_words.h"
#include "ask/question/asked_output.h"
#include "ask/question/procedure_steps.h"
#include "ask/replies/replies.h"
#include "engine/answer.h"
#include "num/number_text.h"
#include "units/symbol_unit.h"
#include "units/unit.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

// The dimensions of every quantity the capability or formula gives or takes, by its kinds.
std::vector<eng::Dimensions> quantity_dimensions(const eng::ModelData& data, const std::string& key) {
  std::vector<std::string> kinds;
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) {
      for (const eng::InputSpec& in : p.inputs) kinds.push_back(in.kind);
      for (const eng::OutputSpec& out : p.outputs) kinds.push_back(out.kind);
    }
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const eng::RelationSymbol& s : r.symbols) kinds.push_back(s.kind);
  std::vector<eng::Dimensions> dims;
  for (const std::string& kind : kinds)
    if (auto it = data.kinds.find(kind); it != data.kinds.end()) dims.push_back(it->second.dims);
  return dims;
}

bool ends_clause(const std::vector<Token>& all, size_t after) {
  static constexpr std::string_view kEnds[] = {".", "?", "!", ",", ";", ":"};
  return after >= all.size() || (all[after].kind == TokenKind::Mark &&
                                 std::find(std::begin(kEnds), std::end(kEnds), all[after].raw) != std::end(kEnds));
}

// "how many X per mm^3?": a count asked per a unit, which ends the clause, is a
// number in that unit's inverse dimensions (a count per volume is no count per area). The
// unit as written and those dimensions; nothing where the things counted are themselves
// measured in a unit ("how many grams per litre") or the words are no such count.
struct CountPer {
  std::string written;
  eng::Dimensions dims;
  double factor = 1.0;  // of the unit counted per, in SI
};
std::optional<CountPer> count_per_unit(const std::vector<Token>& all, size_t start, size_t at) {
  if (all[at].kind != TokenKind::Word || all[at].text != "per") return std::nullopt;
  // "how many X", "the number of X": things counted, not measured in a unit.
  const auto word_at = [&](size_t k, std::string_view w) { return all[k].kind == TokenKind::Word && all[k].text == w; };
  bool counted = false;
  for (size_t h = start; h + 2 < at && !counted; ++h)
    counted = ((word_at(h, "how") && word_at(h + 1, "many")) || (word_at(h, "number") && word_at(h + 1, "of"))) &&
              all[h + 2].kind == TokenKind::Word && !unit_after_number(all, h + 1);
  if (!counted) return std::nullopt;
  int64_t power = 1;
  size_t from = at;
  if (at + 1 < all.size() && all[at + 1].kind == TokenKind::Word && forms::is_unit_power_word(all[at + 1].text)) {
    power = all[at + 1].text == "square" ? 2 : 3;
    from = at + 1;
  }
  // The unit as a symbol ("mm3", "mm^3") or in words ("millimetre").
  std::optional<eng::Dimensions> unit_dims;
  double factor = 1.0;
  size_t after = from + 1;
  if (const std::optional<UnitReading> unit = unit_after_number(all, from)) {
    unit_dims = unit->unit.dims;
    factor = unit->unit.factor;
    after = from + unit->tokens_used + 1;
  } else if (const std::optional<forms::ReadUnit> words = forms::unit_in_words(all, from + 1, {}); words && !words->percent) {
    if (const eng::MessageOr<eng::Unit> parsed = eng::parse_unit(words->text); parsed.ok()) {
      unit_dims = parsed->dims;
      factor = parsed->factor;
      after = words->end;
    }
  }
  // The unit ends the clause or a word follows it ("per cm^3 are there in"); a
  // mark glued after it would make it part of a longer unit.
  const bool ends = ends_clause(all, after) || (all[after].kind == TokenKind::Word && all[after].spaced);
  if (!unit_dims || is_dimensionless(*unit_dims) || !ends) return std::nullopt;
  const std::optional<eng::Dimensions> dims = eng::scale_dimensions(*unit_dims, -power, 1);
  if (!dims) return std::nullopt;
  std::string written;
  for (size_t k = at + 1; k < after; ++k) written += (written.empty() || !all[k].spaced ? "" : " ") + all[k].raw;
  return CountPer{"per " + written, *dims, std::pow(factor, static_cast<double>(power))};
}

// The unit asked after "in" at `at`, as a symbol ("in mm") or in words ("in inches",
// "in micrometres"); none where the words after it are no unit.
std::optional<UnitReading> asked_unit_after(const std::vector<Token>& all, size_t at) {
  if (std::optional<UnitReading> unit = unit_after_number(all, at)) return unit;
  const std::optional<forms::ReadUnit> words = forms::unit_in_words(all, at + 1, {});
  if (!words || words->percent || words->end <= at + 1) return std::nullopt;
  const eng::MessageOr<eng::Unit> parsed = eng::parse_unit(words->text);
  if (!parsed.ok()) return std::nullopt;
  return UnitReading{words->text, words->end - at - 1, *parsed};
}

// The capability of a solved reply; none for any other reply.
const json::Value* solved_capability(const json::Value& reply) {
  const json::Value* outcome = reply.find("outcome");
  const json::Value* key = reply.find("capability");
  if (!outcome || !outcome->is_string() || outcome->text() != "SOLVED" || !key || !key->is_string()) return nullptr;
  return key;
}

// Whether a factor is a power of ten: a metric prefix, or the unit itself.
bool metric_factor(double factor) {
  if (!(factor > 0)) return false;
  const double exponent = std::log10(factor);
  return std::fabs(exponent - std::round(exponent)) < 1e-9;
}

std::optional<std::pair<double, eng::Dimensions>> si_of(const json::Value& value, const json::Value& unit) {
  if (!value.is_number() || !unit.is_string() || unit.text().empty()) return std::nullopt;
  const auto parsed = eng::parse_unit(unit.text());
  if (!parsed) return std::nullopt;
  return std::pair{eng::to_si(value.as_double(), *parsed, false), parsed->dims};
}

}  // namespace

std::optional<std::string> asked_unit_of_another_quantity(const eng::ModelData& data, std::span<const Token> tokens,
                                                          const json::Value& reply, forms::CountedWords counted) {
  const json::Value* key = solved_capability(reply);
  if (!key) return std::nullopt;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  const auto [start, end] = find_asking_clause(tokens);
  for (size_t at = start; at < end && at < all.size(); ++at) {
    if (all[at].kind != TokenKind::Word || all[at].text != "in") continue;
    std::optional<UnitReading> unit = unit_after_number(all, at);
    std::string written = unit ? unit->unit_text : std::string();
    // "in atoms per m² per second": things the field counts, over a unit, are a count in that
    // unit's inverse dimensions, which a result measured by mass is not.
    if (!unit)
      if (const std::optional<forms::ReadUnit> words = forms::unit_in_words(all, at + 1, counted);
          words && !words->percent && words->names_at == at + 1 && words->names_end > words->names_at)
        if (const eng::MessageOr<eng::Unit> parsed = eng::parse_unit(words->text); parsed.ok()) {
          unit = UnitReading{words->text, words->end - at - 1, *parsed};
          for (size_t k = at + 1; k < words->end; ++k) written += (written.empty() ? "" : " ") + all[k].raw;
        }
    if (!unit || is_dimensionless(unit->unit.dims)) continue;
    // Only a unit that ends the clause is the one the result is wanted in: "in mm at 20 °C"
    // may be the state of a value.
    const size_t after = at + unit->tokens_used + 1;
    // A unit read short ("mm" of "mm/y") is followed by more of itself, not by a clause's end.
    if (!ends_clause(all, after)) continue;
    const std::vector<eng::Dimensions> dims = quantity_dimensions(data, key->text());
    if (dims.empty()) return std::nullopt;
    if (std::find(dims.begin(), dims.end(), unit->unit.dims) != dims.end()) return std::nullopt;
    return written;
  }
  return std::nullopt;
}

std::optional<std::string> asked_count_per_unit_not_given(const eng::ModelData& data, std::span<const Token> tokens,
                                                          const json::Value& reply, std::span<const AreaCount> area_counts) {
  const json::Value* key = solved_capability(reply);
  if (!key) return std::nullopt;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  const auto clause = find_asking_clause(tokens);
  const size_t start = clause.first, end = clause.second;
  for (size_t at = start; at < end && at < all.size(); ++at)
    if (const auto per = count_per_unit(all, start, at)) {
      // Things counted in the very area asked per: the count is a number, which the answer's
      // own dimensions (none) say nothing against.
      const bool in_area = std::any_of(area_counts.begin(), area_counts.end(), [&](const AreaCount& c) {
        const eng::MessageOr<eng::Unit> area = eng::parse_unit(c.per);
        if (!area.ok() || !(area->dims == per->dims) || std::fabs(area->factor * per->factor - 1.0) > 1e-9) return false;
        for (size_t k = start; k < at; ++k)
          if (all[k].kind == TokenKind::Word && all[k].text == c.noun) return true;
        return false;
      });
      if (in_area) {
        const json::Value* unit = reply.find("answer") ? reply.find("answer")->find("unit") : nullptr;
        if (unit && unit->is_string() && (unit->text().empty() || unit->text() == "1")) return std::nullopt;
      }
      const std::vector<eng::Dimensions> dims = quantity_dimensions(data, key->text());
      if (dims.empty() || std::find(dims.begin(), dims.end(), per->dims) != dims.end()) return std::nullopt;
      return per->written;
    }
  return std::nullopt;
}

json::Value refuse_for_count_per_unit(const eng::ModelData& data, const json::Value& reply, const std::string& per) {
  const json::Value* name = reply.find("name");
  const json::Value* key = reply.find("capability");
  const std::string what = name && name->is_string() ? name->text() : std::string("this capability");
  std::string gives;
  if (const json::Value* answer = reply.find("answer"); answer && answer->is_object())
    if (const json::Value* phrase = answer->find("phrase"); phrase && phrase->is_string()) gives = phrase->text();
  json::Value refused = outcome_reply(eng::kOutOfScope, "This asks for a count " + per + ", which " + what +
                                                            " does not give" +
                                                            (gives.empty() ? std::string() : "; it gives the " + gives) +
                                                            ", a count in other dimensions.");
  if (key && key->is_string()) refused.set("alternatives", alternatives_list(data, std::vector<std::string>{key->text()}));
  refused.set("reading", json::Value::string("reader"));
  return refused;
}

// The answer, copied, gains its value in the unit the question asks it in.
static void set_asked_unit(json::Value& reply, json::Value answer, double value, const std::string& unit) {
  json::Value in_asked = json::Value::object();
  in_asked.set("value", json::Value::number_text(num::float_repr(value)));
  in_asked.set("unit", json::Value::string(unit));
  answer.set("in_asked_unit", std::move(in_asked));
  reply.set("answer", std::move(answer));
}

json::Value show_in_asked_unit(std::span<const Token> tokens, json::Value reply) {
  if (!solved_capability(reply)) return reply;
  const json::Value* answer = reply.find("answer");
  if (!answer || !answer->is_object()) return reply;
  const json::Value* value = answer->find("value");
  const json::Value* unit = answer->find("unit");
  if (!value || !value->is_number()) return reply;
  // A capability's result without a unit of its own is in the unit its name spells
  // (Ur_MJ_m3), beside the other results of the answer.
  std::string unit_text = unit && unit->is_string() ? unit->text() : "";
  if (unit_text.empty()) {
    const json::Value* solved_for = answer->find("solved_for");
    std::vector<std::string> names;
    if (const json::Value* values = answer->find("values"); values && values->is_array())
      for (const json::Value& v : values->items())
        if (v.is_array() && v.size() == 3 && v.items()[0].is_string()) names.push_back(v.items()[0].text());
    if (solved_for && solved_for->is_string()) unit_text = eng::symbol_unit(solved_for->text(), names).value_or("");
  }
  if (unit_text.empty()) return reply;
  const eng::MessageOr<eng::Unit> shown = eng::parse_unit(unit_text);
  if (!shown.ok() || shown->offset != 0.0) return reply;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  const auto [start, end] = find_asking_clause(tokens);
  for (size_t at = start; at < end && at < all.size(); ++at) {
    if (all[at].kind != TokenKind::Word || all[at].text != "in") continue;
    const std::optional<UnitReading> asked = asked_unit_after(all, at);
    if (!asked || asked->unit.offset != 0.0) continue;
    // "the energy in eV of a photon", "the energy, in eV, between two ions": the unit that
    // ends the clause, or one set between the asked quantity and what it is of.
    const size_t after = at + asked->tokens_used + 1;
    const bool before_of = after < all.size() && all[after].kind == TokenKind::Word && all[after].spaced &&
                           (all[after].text == "of" || all[after].text == "between") && at > start &&
                           all[at - 1].kind == TokenKind::Word;
    if (!ends_clause(all, after) && !before_of) continue;
    if (asked->unit.dims != shown->dims || asked->unit.factor == shown->factor) return reply;
    // The unit as the question writes it.
    std::string written;
    for (size_t k = at + 1; k <= at + asked->tokens_used; ++k)
      written += (all[k].spaced && k > at + 1 ? " " : "") + all[k].raw;
    set_asked_unit(reply, *answer, value->as_double() * shown->factor / asked->unit.factor, written);
    return reply;
  }
  // A count asked "per" a unit of the answer's own dimensions (a count per cubic
  // centimetre where the answer is per cubic metre) is shown per that unit.
  for (size_t at = start; at < end && at < all.size(); ++at) {
    const std::optional<CountPer> per = count_per_unit(all, start, at);
    if (!per) continue;
    if (per->dims != shown->dims || std::fabs(per->factor * shown->factor - 1.0) < 1e-12) return reply;
    set_asked_unit(reply, *answer, value->as_double() * shown->factor * per->factor, per->written);
    return reply;
  }
  return reply;
}

json::Value refuse_for_asked_unit(const json::Value& reply, const std::string& unit) {
  json::Object kept;
  for (const json::Member& m : reply.members())
    if (m.first != "answer" && m.first != "outcome" && m.first != "message" && m.first != "left_out") kept.push_back(m);
  const json::Value* name = reply.find("name");
  const std::string what = name && name->is_string() ? name->text() : std::string("this capability");
  json::Value refused = json::Value::object(std::move(kept));
  refused.set("outcome", json::Value::string("NEEDS_INPUT"));
  refused.set("needs", json::Value::array());
  refused.set("message", json::Value::string("This looks like " + what +
                                             ", but the question could not be read completely (the result is asked in " +
                                             unit + ", a unit of no quantity it gives or takes). Check the inputs and "
                                             "solve it from the form."));
  return refused;
}

void show_in_stated_unit(const eng::ModelData& data, const std::vector<Token>& tokens, json::Value& reply) {
  const json::Value* outcome = reply.find("outcome");
  const json::Value* answer = reply.find("answer");
  if (!outcome || outcome->text() != "SOLVED" || !answer || !answer->is_object()) return;
  // A unit the question asks outright ("the stress in MPa") is the answer's own
  // (in_asked_unit), not the one its values are stated in.
  if (answer->find("in_asked_unit")) return;
  const json::Value* solved_for = answer->find("solved_for");
  const json::Value* values = answer->find("values");
  if (!solved_for || !solved_for->is_string() || !values || !values->is_array()) return;
  // The result in SI: its own value where it has a unit, else that of its twin in a
  // dimension ("l_c in mm" shown as a plain number beside l_c in m).
  const auto value_of = [&](const std::string& symbol) -> std::optional<std::pair<double, eng::Dimensions>> {
    for (const json::Value& row : values->items())
      if (row.is_array() && row.size() == 3 && row.items()[0].is_string() && row.items()[0].text() == symbol)
        return si_of(row.items()[1], row.items()[2]);
    return std::nullopt;
  };
  std::string symbol = solved_for->text();
  std::string meaning;
  std::optional<std::pair<double, eng::Dimensions>> result = value_of(symbol);
  if (!result) {
    const json::Value* key = reply.find("capability");
    const eng::ProcedureSpec* spec = nullptr;
    for (const eng::ProcedureSpec& p : data.procedures)
      if (key && key->is_string() && p.key == key->text()) spec = &p;
    if (!spec) return;
    const eng::OutputSpec* shown = nullptr;
    for (const eng::OutputSpec& o : spec->outputs)
      if (o.symbol == symbol) shown = &o;
    if (!shown) return;
    for (const eng::OutputSpec& o : spec->outputs)
      if (&o != shown && one_quantity_twins(o, *shown))
        if ((result = value_of(o.symbol))) {
          symbol = o.symbol;
          meaning = o.meaning;
          break;
        }
    if (!result) return;
  }
  const eng::Dimensions dims = result->second;
  if (dims == eng::Dimensions{}) return;
  // Every value stated in those dimensions, and any unit asked ("in mm" after no number).
  std::optional<UnitReading> stated;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const bool number = tokens[i].kind == TokenKind::Number;
    const bool asking = tokens[i].kind == TokenKind::Word && tokens[i].text == "in" &&
                        (i == 0 || tokens[i - 1].kind != TokenKind::Number);
    if (!number && !asking) continue;
    std::optional<UnitReading> unit = asking ? asked_unit_after(tokens, i) : unit_after_number(tokens, i);
    // "in kilopascals": a unit asked in words this reading does not know is still asked;
    // the answer stays as it was rather than in the values' unit.
    if (!unit && asking && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
        !is_stop_word(tokens[i + 1].text))
      return;
    if (!unit || unit->unit.dims != dims) continue;
    if (stated && !(stated->unit == unit->unit)) return;
    if (!stated) stated = std::move(unit);
  }
  if (!stated || stated->unit.offset != 0 || metric_factor(stated->unit.factor)) return;
  const double shown = converted_number(result->first, eng::Unit{dims, 1.0, 0.0}, stated->unit);
  // Twelve figures: the SI value went through a display unit first, and its last digits are
  // that arithmetic's, no figure of the result.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, shown, std::chars_format::general, 12);
  if (end.ec != std::errc() || !std::isfinite(shown)) return;
  json::Value changed = *answer;
  changed.set("value", json::Value::number_text(std::string(text, end.ptr)));
  changed.set("unit", json::Value::string(stated->unit_text));
  changed.set("solved_for", json::Value::string(symbol));
  if (!meaning.empty() && changed.find("phrase")) changed.set("phrase", json::Value::string(meaning));
  reply.set("answer", std::move(changed));
}

}  // namespace zy::ask
