#include "ask/evidence/beyond_situations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/placement/material_fill.h"
#include "ask/evidence/qualified_values.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/replies.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::beyond {

namespace {

// The values the question states in the dimensions of `unit`, in SI: "700 °C" as 973.15 K.
std::vector<double> stated_in_dimensions(std::span<const Token> tokens, std::string_view unit) {
  std::vector<double> out;
  const eng::MessageOr<eng::Unit> want = eng::parse_unit(unit);
  if (!want.ok()) return out;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].kind != TokenKind::Number || !std::isfinite(all[i].value)) continue;
    const std::optional<UnitReading> u = unit_after_number(all, i);
    if (u && u->unit.dims == want.value().dims) out.push_back(eng::to_si(all[i].value, u->unit, false));
  }
  return out;
}

// The first value of the limit's input, or stated in its unit, at or beyond the recorded one.
std::optional<MaterialLimitBreach> breach_of(const MaterialLimit& limit, const std::string& material,
                                             const eng::MaterialValue& recorded, const json::Value& si,
                                             std::span<const Token> tokens) {
  // The data writes the value with its unit ("1357.77 K"): only one in the limit's unit compares.
  const std::string& text = recorded.value;
  if (text.size() <= limit.unit.size() || !text.ends_with(" " + limit.unit)) return std::nullopt;
  const std::optional<double> property = first_number(text);
  if (!property) return std::nullopt;
  const std::optional<double> bound = *property * limit.fraction;
  const auto beyond = [&](double v) { return limit.below ? v < *bound : v >= *bound; };
  if (limit.spans) {
    const std::vector<double> stated = stated_in_dimensions(tokens, limit.unit);
    const auto under = std::find_if(stated.begin(), stated.end(), [&](double v) { return v < *bound; });
    const auto over = std::find_if(stated.begin(), stated.end(), [&](double v) { return v >= *bound; });
    if (under == stated.end() || over == stated.end()) return std::nullopt;
    return MaterialLimitBreach{&limit, material, *over, recorded};
  }
  if (limit.stated)
    for (const double v : stated_in_dimensions(tokens, limit.unit))
      if (beyond(v)) return MaterialLimitBreach{&limit, material, v, recorded};
  if (const std::optional<double> v = si_input(si, limit.input); v && beyond(*v))
    return MaterialLimitBreach{&limit, material, *v, recorded};
  return std::nullopt;
}

}  // namespace

std::optional<MaterialLimitBreach> material_limit_breach(const BeyondRecords& records, const NamedMaterials* named,
                                                         const std::string& key, const json::Value& reply,
                                                         std::span<const Token> tokens) {
  if (records.material_limits.empty()) return std::nullopt;
  // A material the data does not hold, named by the words its limit records, where the
  // question names none the data holds ("a steel part quenched in ice water" is of the steel).
  const bool names_held = named && std::any_of(named->mentions.begin(), named->mentions.end(),
                                               [](const eng::MaterialMention& m) { return !m.aside; });
  if (const json::Value* si = answer_member(reply, "si"); !names_held && si && si->is_array())
    for (const MaterialLimit& limit : records.material_limits) {
      if (limit.materials.empty() ||
          std::find(limit.capabilities.begin(), limit.capabilities.end(), key) == limit.capabilities.end())
        continue;
      const PhrasePieces said = phrase_pieces(tokens);
      // Where one material's name holds another's ("polyethylene terephthalate" holds
      // "polyethylene"), the longer names the material and the shorter inside it none.
      struct Mention {
        size_t first, last;
        const MaterialLimit::Own* own;
      };
      std::vector<Mention> mentions;
      for (const MaterialLimit::Own& m : limit.materials)
        for (const PhrasePieces& w : m.words)
          if (!w.empty())
            for (auto it = said.begin(); (it = std::search(it, said.end(), w.begin(), w.end())) != said.end(); ++it) {
              const size_t first = static_cast<size_t>(it - said.begin());
              mentions.push_back({first, first + w.size(), &m});
            }
      for (const Mention& n : mentions) {
        const bool inside = std::any_of(mentions.begin(), mentions.end(), [&](const Mention& o) {
          return o.own != n.own && o.first <= n.first && n.last <= o.last && o.last - o.first > n.last - n.first;
        });
        if (inside) continue;
        if (auto breach = breach_of(limit, n.own->name, n.own->value, *si, tokens)) return breach;
      }
    }
  if (!named || !named->source) return std::nullopt;
  const eng::MaterialMention* only = nullptr;
  for (const eng::MaterialMention& m : named->mentions) {
    if (m.aside) continue;
    if (only && only->name != m.name) return std::nullopt;
    only = &m;
  }
  if (!only) return std::nullopt;
  const json::Value* si = answer_member(reply, "si");
  if (!si || !si->is_array()) return std::nullopt;
  for (const MaterialLimit& limit : records.material_limits) {
    if (std::find(limit.capabilities.begin(), limit.capabilities.end(), key) == limit.capabilities.end()) continue;
    std::optional<eng::MaterialValue> recorded = named->source->property(only->name, limit.property);
    // A property the materials data lacks may be the limit's own record of the material.
    if (!recorded)
      for (const MaterialLimit::Own& m : limit.materials)
        if (std::find(m.written.begin(), m.written.end(), uni::to_lower(only->name)) != m.written.end()) recorded = m.value;
    if (!recorded) continue;
    if (auto breach = breach_of(limit, only->name, *recorded, *si, tokens)) return breach;
  }
  return std::nullopt;
}

std::optional<std::string> asked_noun_not_given(const eng::ModelData& data, const BeyondRecords& records,
                                                std::span<const Token> tokens, const json::Value& reply,
                                                const std::string& key) {
  const json::Value* reading = reply.find("reading");
  const std::string how = reading && reading->is_string() ? reading->text() : std::string();
  if (how == "steps" || !asked_symbols(tokens).empty()) return std::nullopt;
  const auto [start, end] = find_asking_clause(tokens);
  if (start >= tokens.size() || !opens_asked_phrase(tokens, start)) return std::nullopt;
  const NounPhrase phrase = asked_phrase(tokens);
  if (phrase.head.empty() || !phrase.size.empty()) return std::nullopt;
  // "By how much must a steel rail held between supports be heated": a phrase opened by a
  // verb is the subject of that verb, which asks the measure; it names no quantity asked.
  // Nor is one opened by the pronoun a verb follows ("By how much was it heated?").
  static constexpr std::string_view kModals[] = {"must", "should", "would", "will", "can", "could", "may", "might",
                                                 "was", "were", "is", "are", "it", "they"};
  if (std::find(std::begin(kModals), std::end(kModals), uni::to_lower(phrase.head.front())) != std::end(kModals))
    return std::nullopt;
  const std::string head = normalize_word(without_apostrophes(uni::to_lower(phrase.head.back())));
  // A word that counts, shares or reckons ("number", "percentage", "ratio") is no quantity
  // of its own, nor is a symbol.
  if (uni::char_count(head) <= 2 || is_stop_word(head) || is_data_noun(head) || is_share_word(head) ||
      is_arithmetic_word(head) || !records.quantity_heads.contains(head))
    return std::nullopt;
  // Any word of the asked phrase the capability's results are written with says the phrase
  // may be read as one of them ("the largest grain diameter allowed", "what crack half-length
  // makes it fail"): only a phrase none of whose words they hold asks another quantity.
  const auto own = records.result_words.find(key);
  if (own == records.result_words.end()) return std::nullopt;
  for (const std::string& w : phrase.head)
    for (const std::string& c : content_words(without_apostrophes(uni::to_lower(w)))) {
      if (own->second.contains(c)) return std::nullopt;
      for (const std::string& piece : normalized_pieces(c))
        if (own->second.contains(piece)) return std::nullopt;
    }
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    if (output_written_as(p, phrase.head.back())) return std::nullopt;
    // Asked backwards, the result is one of the inputs.
    if (how == "backwards")
      for (const eng::InputSpec& in : p.inputs) {
        std::vector<std::string> texts_of_input = in.words;
        texts_of_input.push_back(in.meaning);
        for (const std::string& t : texts_of_input)
          for (const std::string& w : content_words(without_apostrophes(uni::to_lower(t))))
            if (w == head) return std::nullopt;
      }
  }
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key) {
      if (how == "backwards") return std::nullopt;
      for (const eng::RelationSymbol& sym : r.symbols)
        if (uni::to_lower(sym.name) == uni::to_lower(phrase.head.back())) return std::nullopt;
    }
  std::string words;
  for (const std::string& w : phrase.head) words += (words.empty() ? "" : " ") + w;
  return words;
}

namespace {

// A temperature the question states a value or asks a result at: a number of a temperature
// after "at" ("1.7e-8 ohm m at 20 °C"), or room temperature in words ("a room-temperature
// modulus"), a range. [low, high] in K.
struct TemperatureAt {
  size_t first, last;
  double low, high;
};

std::vector<TemperatureAt> temperatures_at(const BeyondRecords& records, std::span<const Token> tokens,
                                           const std::vector<Occurrence>& found) {
  std::vector<TemperatureAt> out;
  const eng::MessageOr<eng::Unit> kelvin = eng::parse_unit("K");
  if (!kelvin.ok()) return out;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  for (size_t i = 1; i < all.size(); ++i) {
    if (all[i].kind != TokenKind::Number || !std::isfinite(all[i].value) || !word_at(tokens, i - 1, {"at"})) continue;
    const std::optional<UnitReading> u = unit_after_number(all, i);
    if (!u || !(u->unit.dims == kelvin.value().dims)) continue;
    const double k = eng::to_si(all[i].value, u->unit, false);
    out.push_back({i - 1, i + u->tokens_used, k, k});
  }
  for (const Occurrence& o : found)
    if (records.phrases[o.phrase].kind == BeyondRecords::Kind::RoomTemperature)
      out.push_back({o.first, o.last, records.stated_temperature.room_low, records.stated_temperature.room_high});
  return out;
}

bool has_temperature_input(const eng::ModelData& data, const std::string& key) {
  const auto temperature = [](const std::string& kind) { return kind == "temperature" || kind == "temperature_difference"; };
  // A list of temperatures is written in its one unit ("K").
  const auto in_kelvin = [](const std::string& unit) {
    const eng::MessageOr<eng::Unit> u = eng::parse_unit(unit.empty() ? "1" : unit);
    const eng::MessageOr<eng::Unit> k = eng::parse_unit("K");
    return !unit.empty() && u.ok() && k.ok() && u.value().dims == k.value().dims;
  };
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key)
      return std::any_of(p.inputs.begin(), p.inputs.end(),
                         [&](const eng::InputSpec& in) { return temperature(in.kind) || in_kelvin(in.unit); });
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key)
      return std::any_of(r.symbols.begin(), r.symbols.end(), [&](const eng::RelationSymbol& s) { return temperature(s.kind); });
  return true;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> temperature_changed(const eng::ModelData& data,
                                                                       const BeyondRecords& records,
                                                                       std::span<const Token> tokens,
                                                                       const std::vector<Occurrence>& found,
                                                                       const json::Value& reply, const std::string& key) {
  if (records.stated_temperature.assumption.empty() || has_temperature_input(data, key)) return std::nullopt;
  const std::vector<TemperatureAt> at = temperatures_at(records, tokens, found);
  if (at.size() < 2) return std::nullopt;
  const auto [start, end] = find_asking_clause(tokens);
  const TemperatureAt* asked = nullptr;
  for (const TemperatureAt& t : at)
    if (t.low == t.high && t.first >= start && t.first < end && (!asked || t.first < asked->first)) asked = &t;
  if (!asked) return std::nullopt;
  // The numbers the inputs took, each where the question writes it.
  const json::Value* inputs = reply.find("inputs");
  if (!inputs || !inputs->is_object()) return std::nullopt;
  std::vector<size_t> placed;
  for (const auto& [name, value] : inputs->members()) {
    const json::Value* v = &value;
    if (v->is_array() && v->size() > 0) v = &v->items()[0];
    const std::optional<double> n = v->is_number() ? std::optional<double>(v->as_double())
                                    : v->is_string() ? first_number(v->text()) : std::nullopt;
    if (!n) continue;
    for (size_t i = 0; i < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Number && same_number(tokens[i].value, *n)) placed.push_back(i);
  }
  const auto words = [&](const TemperatureAt& t) {
    std::string out;
    for (size_t i = t.first; i <= t.last && i < tokens.size(); ++i)
      out += (i > t.first && tokens[i].spaced ? " " : "") + tokens[i].raw;
    return out;
  };
  // Nothing that ends a clause between two tokens: they are of one value.
  const auto one_clause = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (tokens[i].kind == TokenKind::Mark &&
          (tokens[i].raw == "," || tokens[i].raw == "." || tokens[i].raw == ";" || tokens[i].raw == ":" || tokens[i].raw == "?"))
        return false;
    return true;
  };
  for (const TemperatureAt& t : at) {
    if (&t == asked || (asked->low >= t.low - 1 && asked->high <= t.high + 1)) continue;
    // Written of a stated value: right after it and its unit ("... at 20 °C"), or, room
    // temperature, just before its name ("a room-temperature modulus of").
    const bool room = t.low != t.high;
    const bool of_value = std::any_of(placed.begin(), placed.end(), [&](size_t v) {
      return (t.first > v && t.first <= v + 6 && one_clause(v, t.first)) ||
             (room && t.last < v && t.last + 6 >= v && one_clause(t.last, v));
    });
    if (of_value) return std::make_pair(words(*asked), words(t));
  }
  return std::nullopt;
}

std::vector<std::string> capabilities_giving(const eng::ModelData& data, std::string_view asked, size_t most) {
  const std::vector<std::string> asked_words = content_words(without_apostrophes(uni::to_lower(asked)));
  const std::optional<std::string> head = head_noun(asked);
  if (!head) return {};
  std::vector<std::pair<size_t, std::string>> scored;
  each_result_phrase(data, [&](const std::string& key, const std::string&, const std::string& text) {
    if (head_noun(text) != head) return;
    const std::vector<std::string> words = content_words(without_apostrophes(uni::to_lower(text)));
    size_t shared = 0;
    for (const std::string& w : asked_words) shared += std::find(words.begin(), words.end(), w) != words.end();
    for (auto& [score, k] : scored)
      if (k == key) {
        score = std::max(score, shared);
        return;
      }
    scored.push_back({shared, key});
  }, true, true);
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (const auto& [score, key] : scored)
    if (out.size() < most && score >= std::min<size_t>(2, asked_words.size())) out.push_back(key);
  return out;
}

}  // namespace zy::ask::beyond
