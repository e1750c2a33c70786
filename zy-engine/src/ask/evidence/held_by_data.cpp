#include "ask/evidence/held_by_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ask/replies/replies.h"
#include "engine/answer.h"
#include "units/display.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

std::string text_at(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  return v && v->is_string() ? v->text() : std::string();
}

std::vector<std::string> words_of(std::string_view phrase) {
  std::vector<std::string> out;
  std::string word;
  for (const char c : phrase) {
    if (c == ' ' || c == '-') {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// Whether the question's words hold one of `phrases` ("theoretical", "hard spheres"), word
// for word; a hyphen between two words is no word of its own.
bool says_any(std::span<const Token> tokens, const json::Value& phrases) {
  std::vector<std::string_view> words;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word) words.push_back(t.text);
  for (const json::Value& p : phrases.items()) {
    if (!p.is_string()) continue;
    const std::vector<std::string> wanted = words_of(p.text());
    if (!wanted.empty() && std::search(words.begin(), words.end(), wanted.begin(), wanted.end()) != words.end())
      return true;
  }
  return false;
}

// The place of the last digit a number's text writes, trailing zeros of its fraction aside:
// "83.0" and "83" are 1, "8.96" is 0.01, "2.36e-05" is 1e-07.
double last_place(std::string_view number) {
  const size_t e = number.find_first_of("eE");
  const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(number.substr(e + 1)).c_str());
  std::string_view mantissa = number.substr(0, e);
  int decimals = 0;
  if (const size_t dot = mantissa.find('.'); dot != std::string_view::npos) {
    while (mantissa.size() > dot + 1 && mantissa.back() == '0') mantissa.remove_suffix(1);
    decimals = static_cast<int>(mantissa.size() - dot - 1);
  }
  return std::pow(10.0, exponent - decimals);
}

struct Datum {
  double si = 0.0;
  double half_place_si = 0.0;  // half a unit of the last digit the data writes, in SI
};

// "83.0 GPa" in SI, with the rounding it is written to ("0.3", a ratio, as it is); none for a
// value with a unit the reader does not know.
std::optional<Datum> datum_in_si(const std::string& text) {
  const size_t space = text.find(' ');
  const std::string number = text.substr(0, space);
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || *end != '\0') return std::nullopt;
  if (space == std::string::npos) return Datum{v, 0.5 * last_place(number)};
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(text.substr(space + 1));
  if (!unit.ok()) return std::nullopt;
  return Datum{eng::to_si(v, unit.value(), false), eng::to_si(0.5 * last_place(number), unit.value(), true)};
}

// The answer's value of `target` in SI, from its values ([symbol, value, unit]).
std::optional<double> answered_si(const json::Value& answer, const std::string& target) {
  const json::Value* values = answer.find("values");
  if (!values || !values->is_array()) return std::nullopt;
  for (const json::Value& v : values->items()) {
    if (!v.is_array() || v.size() != 3 || !v.items()[0].is_string() || v.items()[0].text() != target ||
        !v.items()[1].is_number() || !v.items()[2].is_string())
      continue;
    const std::string& unit = v.items()[2].text();
    if (unit.empty()) return v.items()[1].as_double();
    const eng::MessageOr<eng::Unit> u = eng::parse_unit(unit);
    if (!u.ok()) return std::nullopt;
    return eng::to_si(v.items()[1].as_double(), u.value(), false);
  }
  return std::nullopt;
}

// The data's name of the quantity a capability's result is, where a record lists it.
const json::Value* record_for(const json::Value& records, const std::string& key, const std::string& target) {
  const json::Value* quantities = records.find("quantities");
  if (!quantities || !quantities->is_array()) return nullptr;
  for (const json::Value& q : quantities->items()) {
    const json::Value* results = q.find("results");
    if (!results || !results->is_array()) continue;
    for (const json::Value& r : results->items())
      if (r.is_array() && r.size() == 2 && r.items()[0].is_string() && r.items()[1].is_string() &&
          r.items()[0].text() == key && r.items()[1].text() == target)
        return &q;
  }
  return nullptr;
}

}  // namespace

std::optional<json::Value> held_datum_reply(const eng::ModelData& data, const NamedMaterials& named,
                                            std::span<const Token> tokens, const json::Value& reply) {
  if (!named.source || text_at(reply, "outcome") != eng::kSolved) return std::nullopt;
  const json::Value* beyond = data.terms.is_object() ? data.terms.find("beyond") : nullptr;
  const json::Value* records = beyond && beyond->is_object() ? beyond->find("held_by_data") : nullptr;
  if (!records || !records->is_object()) return std::nullopt;
  const std::string key = text_at(reply, "capability");
  const std::string target = text_at(reply, "target");
  const json::Value* record = record_for(*records, key, target);
  if (!record) return std::nullopt;
  // Every value the calculation takes is one the data filled, all of one material.
  const json::Value* inputs = reply.find("inputs");
  const json::Value* filled = reply.find("from_data");
  if (!inputs || !inputs->is_object() || !filled || !filled->is_array() || filled->size() == 0) return std::nullopt;
  std::string material;
  std::vector<std::string> used;
  for (const json::Member& member : inputs->members()) {
    const std::string& input = member.first;
    const json::Value& value = member.second;
    const auto from_data = std::find_if(filled->items().begin(), filled->items().end(), [&](const json::Value& f) {
      return text_at(f, "input") == input && value.is_string() && text_at(f, "value") == value.text();
    });
    if (from_data == filled->items().end()) return std::nullopt;
    if (!material.empty() && text_at(*from_data, "material") != material) return std::nullopt;
    material = text_at(*from_data, "material");
    used.push_back(input);
  }
  // "from its E and ν", "the theoretical density": the calculation itself is asked.
  if (!named.named_inputs.empty()) return std::nullopt;
  if (const json::Value* words = records->find("asks_the_calculation"); words && words->is_array() && says_any(tokens, *words))
    return std::nullopt;
  const eng::MaterialMention* only = nullptr;
  for (const eng::MaterialMention& m : named.mentions) {
    if (m.aside) continue;
    if (only && only->name != m.name) return std::nullopt;
    only = &m;
  }
  if (!only) return std::nullopt;
  const std::optional<eng::MaterialValue> held = named.source->property(only->name, text_at(*record, "property"));
  if (!held) return std::nullopt;
  const std::optional<Datum> datum = datum_in_si(held->value);
  const json::Value* answer = reply.find("answer");
  const std::optional<double> computed = answer && answer->is_object() ? answered_si(*answer, target) : std::nullopt;
  if (!datum || !computed) return std::nullopt;
  // Agreeing within the datum's rounding is not enough where that rounding is coarse: a
  // course checks its answers to 1 %, and 17.44 GPa is not the 17 GPa of magnesium's table.
  const double agrees = std::min(datum->half_place_si, 0.01 * std::fabs(datum->si));
  if (std::fabs(*computed - datum->si) <= agrees + 1e-9 * std::fabs(datum->si)) return std::nullopt;
  std::string values;
  for (size_t i = 0; i < used.size(); ++i) values += (i == 0 ? "" : i + 1 == used.size() ? " and " : ", ") + used[i];
  const std::string title = capability_title(data, key).name;
  json::Value out = outcome_reply(
      eng::kOutOfScope,
      "The built-in data gives the " + text_at(*record, "named") + " of " + material + " as " +
          eng::data_number_text(held->value) + " (" + held->source + "). " + title + " would compute it from " +
          material + "'s other data (" + values + ") and give another value, so no calculated value is shown; state " +
          values + " to have it calculated.");
  out.set("alternatives", alternatives_list(data, std::vector<std::string>{key}));
  out.set("reading", json::Value::string("reader"));
  return out;
}

}  // namespace zy::ask
