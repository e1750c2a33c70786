#include "search/question_bridge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ask/numbers/stated_numbers.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "data/shown_text.h"
#include "engine/request.h"
#include "figures/symbol_display.h"
#include "figures/text.h"
#include "ask/words/tokens.h"
#include "lib/version.h"
#include "platform/unicode.h"
#include "py/text_trim.h"
#include "search/engine_services.h"
#include "units/unit.h"

namespace qd {

using zy::json::Value;

namespace {

constexpr std::size_t kMostHits = 6;

std::string text_of(const Value& reply, std::string_view key) {
  const Value* v = reply.find(key);
  return v != nullptr && v->is_string() ? v->text() : std::string();
}

// The alternatives of a reply as Hits, in order. With `leave_out` given, that key and
// a key already listed are skipped.
std::vector<Hit> alternative_hits(const Value& reply, const std::string* leave_out) {
  std::vector<Hit> hits;
  const Value* alternatives = reply.find("alternatives");
  if (alternatives == nullptr || !alternatives->is_array()) return hits;
  for (const Value& alt : alternatives->items()) {
    const Value* cap = alt.find("capability");
    if (cap == nullptr || !cap->is_string()) continue;
    if (leave_out != nullptr) {
      if (cap->text() == *leave_out) continue;
      bool seen = false;
      for (const Hit& h : hits) seen = seen || h.key == cap->text();
      if (seen) continue;
    }
    hits.push_back(hit_from_engine(ms::kModelId, cap->text(), text_of(alt, "name"), "", 0.0f));
  }
  return hits;
}

float score_of(std::string_view reply_text, const std::string& key) {
  zy::json::ParseResult parsed = zy::json::parse(reply_text);
  if (!parsed.ok() || !parsed.value->is_array()) return 0.0f;
  for (const Value& item : parsed.value->items()) {
    const Value* k = item.find("key");
    if (k == nullptr || !k->is_string() || k->text() != key) continue;
    const Value* s = item.find("score");
    if (s == nullptr || !s->is_number()) return 0.0f;
    return static_cast<float>(s->as_double());
  }
  return 0.0f;
}

// A whole number as a person writes it: the reader gives an order or an index it read as
// "2.0", and the form and the "read from the question" line show 2.
std::string number_text(const Value& v) {
  std::string text = v.text();
  std::string_view digits = text;
  if (digits.starts_with("-")) digits.remove_prefix(1);
  if (digits.size() > 2 && digits.ends_with(".0") &&
      digits.substr(0, digits.size() - 2).find_first_not_of("0123456789") == std::string_view::npos)
    text.resize(text.size() - 2);
  return text;
}

ReadInput read_input(const std::string& name, const Value& v) {
  ReadInput in{name, "", ""};
  switch (v.type()) {
    case zy::json::Type::Null:
      break;
    case zy::json::Type::Bool:
      in.value = v.as_bool() ? "true" : "false";
      break;
    case zy::json::Type::Number:
      in.value = number_text(v);
      break;
    case zy::json::Type::String: {
      ValueUnit split = split_value_unit(v.text());
      in.value = std::move(split.value);
      in.unit = std::move(split.unit);
      break;
    }
    case zy::json::Type::Array: {
      bool flat = true;
      for (const Value& e : v.items()) flat = flat && !e.is_array() && !e.is_object();
      if (!flat) {
        in.value = zy::json::write_compact(v);
        break;
      }
      const zy::json::Array& items = v.items();
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) in.value += ", ";
        in.value += items[i].is_string()   ? items[i].text()
                    : items[i].is_number() ? number_text(items[i])
                                           : zy::json::write_compact(items[i]);
      }
      break;
    }
    case zy::json::Type::Object:
      in.value = zy::json::write_compact(v);
      break;
  }
  return in;
}

// What a step gave, as its page writes it: the symbol as the page does, the value to four
// digits in the unit the pages write its kind in.
std::string gives_text(const std::string& key, const std::string& symbol, const Value& value, const std::string& unit) {
  const std::string shown = shown_symbol(key, symbol);
  if (!value.is_number()) return shown + " = " + (value.is_string() ? value.text() : zy::json::write_compact(value));
  double v = value.as_double();
  std::string written = unit == "1" ? std::string() : unit;
  const zy::eng::ModelData& data = model_table()[0].model().data;
  std::string kind;
  for (const zy::eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) {
      for (const zy::eng::OutputSpec& o : p.outputs)
        if (o.symbol == symbol) kind = o.kind;
      // A step run backwards gives one of its capability's inputs.
      for (const zy::eng::InputSpec& in : p.inputs)
        if (kind.empty() && in.symbol == symbol) kind = in.kind;
    }
  for (const zy::eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const zy::eng::RelationSymbol& s : r.symbols)
        if (s.name == symbol) kind = s.kind;
  const auto k = data.kinds.find(kind);
  if (k != data.kinds.end() && !written.empty()) {
    const zy::eng::MessageOr<zy::eng::Unit> from = zy::eng::parse_unit(written);
    if (from.ok() && from->dims == k->second.dims) {
      const double si = zy::eng::to_si(v, *from, k->second.difference);
      const std::string page_unit = documented_kind_unit(data, kind, si);
      if (const zy::eng::MessageOr<zy::eng::Unit> to = zy::eng::parse_unit(page_unit); to.ok() && to->dims == from->dims) {
        v = from_si(si, *to, k->second.difference);
        written = page_unit;
      }
    }
  }
  // The symbol lowered as the step's page writes it ("l_i" as lᵢ).
  return shown_text(zy::fig::plain_subscripts(shown) + " = " + zy::fig::textbook_number(v, 4) + zy::fig::unit_suffix(written),
                    *symbol_forms(key));
}

// An earlier step's result carried into a later step's box, to ten significant digits: the
// reply writes every digit of a double, which no one reads in a box, and ten keep the step's
// answer the same to the digits the page shows.
std::string carried_number(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || !std::isfinite(v)) return text;
  size_t digits = 0;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') ++digits;
  }
  if (digits <= 10) return text;
  char shorter[32];
  std::snprintf(shorter, sizeof shorter, "%.10g", v);
  return shorter;
}

// A reply in steps read as its last step, with every step kept for the worked solution.
QuestionReading steps_reading(const Value& reply, const Value& steps, const EngineSearch& engine,
                              std::string_view question) {
  QuestionReading reading;
  for (const Value& step : steps.items()) {
    if (!step.is_object()) continue;
    ReadStep read;
    read.key = text_of(step, "capability");
    read.name = text_of(step, "name");
    read.formula = text_of(step, "kind") == "formula";
    if (const Value* inputs = step.find("inputs"); inputs != nullptr && inputs->is_object())
      for (const auto& [name, value] : inputs->members()) {
        read.inputs.push_back(read_input(name, value));
        read.inputs.back().value = carried_number(read.inputs.back().value);
        read.inputs.back().symbol = shown_symbol(read.key, name);
        read.inputs.back().label = input_label(read.key, name);
      }
    if (const Value* gives = step.find("gives"); gives != nullptr && gives->is_object()) {
      read.gives = text_of(*gives, "symbol");
      const Value* value = gives->find("value");
      read.gives_shown = gives_text(read.key, read.gives, value != nullptr ? *value : Value(), text_of(*gives, "unit"));
    }
    if (!read.key.empty()) reading.steps.push_back(std::move(read));
  }
  if (reading.steps.empty()) return reading;
  const ReadStep& last = reading.steps.back();
  reading.hit = hit_from_engine(ms::kModelId, last.key, last.name, "", score_of(engine(question, 20), last.key));
  reading.inputs = last.inputs;
  if (!last.gives.empty()) reading.target = last.gives;
  // A last step run backwards (the atomic radius from the lattice parameter an earlier step
  // gave) takes a value of one of its capability's results: its page is the backwards one.
  if (!last.formula)
    if (const zy::eng::ProcedureSpec* spec =
            zy::eng::find_procedure_spec(model_table()[0].model().data.procedures, last.key))
      for (const ReadInput& in : last.inputs) {
        const bool input = std::any_of(spec->inputs.begin(), spec->inputs.end(),
                                       [&](const zy::eng::InputSpec& i) { return i.symbol == in.name; });
        const bool output = std::any_of(spec->outputs.begin(), spec->outputs.end(),
                                        [&](const zy::eng::OutputSpec& o) { return o.symbol == in.name; });
        if (output && !input) reading.stated_output = in.name;
      }
  reading.outcome = text_of(reply, "outcome");
  const Value* answer = reply.find("answer");
  reading.answered = reading.outcome == "SOLVED" && answer != nullptr && answer->is_object();
  reading.message = text_of(reply, "message");
  return reading;
}

}  // namespace

// Marks alone ("?", "...") ask nothing, as an empty box does.
bool has_letter_or_digit(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const char32_t c = zy::uni::decode(text, at);
    if (zy::uni::is_alphanumeric(c)) return true;
  }
  return false;
}

std::optional<std::string> stated_unit(std::string_view question, std::string_view name) {
  using zy::ask::TokenKind;
  const std::vector<zy::ask::Token> t = zy::ask::tokenize(question);
  auto mark = [&](size_t k, std::string_view raw) { return k < t.size() && t[k].kind == TokenKind::Mark && t[k].raw == raw; };
  auto glued = [&](size_t k) { return k < t.size() && !t[k].spaced; };
  for (size_t i = 0; i + 2 < t.size(); ++i) {
    if (t[i].kind != TokenKind::Word || t[i].raw != name || !(mark(i + 1, "=") || mark(i + 1, ":"))) continue;
    size_t at = i + 2;
    if ((mark(at, "-") || mark(at, "+")) && glued(at + 1)) ++at;
    if (at >= t.size() || t[at].kind != TokenKind::Number) continue;
    // The digits in brackets of "0.1278(2)" are its uncertainty; the unit follows them.
    if (glued(at + 1) && t[at + 1].kind == TokenKind::Group) {
      ++at;
    } else if (mark(at + 1, "(") && glued(at + 1) && glued(at + 2) && at + 2 < t.size() &&
               t[at + 2].kind == TokenKind::Number && mark(at + 3, ")") && glued(at + 3)) {
      at += 3;
    }
    if (std::optional<zy::ask::UnitReading> unit = zy::ask::unit_after_value(t, at)) return unit->unit_text;
  }
  return std::nullopt;
}

QuestionAnswer read_question(std::string_view question) {
  return read_question_with(
      question, engine_ask_question, engine_search,
      [](std::string_view q, std::size_t limit) { return search_hits(q, limit); });
}

QuestionAnswer read_question_replied(std::string_view question, Value reply) {
  return read_question_with(
      question, [reply = std::move(reply)](std::string_view) { return reply; }, engine_search,
      [](std::string_view q, std::size_t limit) { return search_hits(q, limit); });
}

QuestionAnswer read_question_with(std::string_view question, const EngineAsk& ask, const EngineSearch& engine,
                                  const std::function<std::vector<Hit>(std::string_view, std::size_t)>& closest) {
  std::string_view trimmed = zy::py::trim_white_space(question);
  if (!has_letter_or_digit(trimmed)) return NotRead{kTypeAQuestion, {}};
  ensure_builtin_model();
  Value reply = ask(trimmed);
  if (const Value* steps = reply.find("steps");
      text_of(reply, "reading") == "steps" && steps != nullptr && steps->is_array() && steps->size() > 0) {
    QuestionReading reading = steps_reading(reply, *steps, engine, trimmed);
    if (!reading.steps.empty()) return reading;
  }

  const Value* capability = reply.find("capability");
  if (capability == nullptr || !capability->is_string()) {
    NotRead not_read;
    std::string message = text_of(reply, "message");
    const std::string outcome = text_of(reply, "outcome");
    not_read.closest = alternative_hits(reply, nullptr);
    // A refusal that says why names the capabilities near what was asked, or none: a search
    // for the whole question's words finds what its values and materials are about instead.
    const bool refused_with_reason = outcome == "OUT_OF_SCOPE" && !message.empty();
    if (not_read.closest.empty() && !refused_with_reason) not_read.closest = closest(trimmed, kMostHits);
    if (not_read.closest.size() > kMostHits) not_read.closest.resize(kMostHits);
    // An ambiguous reading and a question outside the model say why in their own sentence
    // ("This asks for the kinetic energy: ..."), which helps more than the general hint.
    not_read.message = (outcome == "AMBIGUOUS" || outcome == "OUT_OF_SCOPE") && !message.empty() ? message : kNoModelReads;
    return not_read;
  }

  const std::string key = capability->text();
  QuestionReading reading;
  float score = score_of(engine(trimmed, 20), key);

  const Value* request = reply.find("request");
  const Value* inputs = request != nullptr ? request->find("inputs") : nullptr;
  if (inputs == nullptr || !inputs->is_object()) inputs = reply.find("inputs");
  if (inputs != nullptr && inputs->is_object()) {
    for (const auto& [name, value] : inputs->members()) {
      reading.inputs.push_back(read_input(name, value));
      reading.inputs.back().symbol = shown_symbol(key, name);
      reading.inputs.back().label = input_label(key, name);
    }
  }
  // Backwards, the request holds the given inputs; the reply's inputs add the value stated
  // for an output, which the page reaches by its own row.
  if (const Value* all = reply.find("inputs");
      text_of(reply, "reading") == "backwards" && all != nullptr && all->is_object() && all != inputs) {
    for (const auto& [member, value] : all->members()) {
      const std::string& name = member;
      if (std::any_of(reading.inputs.begin(), reading.inputs.end(), [&](const ReadInput& in) { return in.name == name; }))
        continue;
      reading.stated_output = name;
      reading.inputs.push_back(read_input(name, value));
      reading.inputs.back().symbol = shown_symbol(key, name);
    }
  }
  // A list the question wrote with its unit ("412, 420 and 415 MPa") reaches the procedure as
  // bare numbers; the results the reply gives in the list's unit name it, and the box keeps it.
  if (const Value* answer = reply.find("answer"); answer != nullptr && answer->is_object())
    if (const Value* values = answer->find("values"); values != nullptr && values->is_array())
      if (const zy::eng::ProcedureSpec* spec =
              zy::eng::find_procedure_spec(model_table()[0].model().data.procedures, key))
        for (const zy::eng::OutputSpec& out : spec->outputs) {
          if (out.unit_of.empty()) continue;
          const auto input = std::find_if(reading.inputs.begin(), reading.inputs.end(),
                                          [&](const ReadInput& in) { return in.name == out.unit_of; });
          if (input == reading.inputs.end() || !input->unit.empty()) continue;
          for (const Value& triple : values->items())
            if (triple.is_array() && triple.size() > 2 && triple.items()[0].is_string() &&
                triple.items()[0].text() == out.symbol && triple.items()[2].is_string())
              input->unit = triple.items()[2].text();
        }
  if (const Value* filled = reply.find("from_data"); filled != nullptr && filled->is_array()) {
    for (const Value& f : filled->items())
      for (ReadInput& in : reading.inputs)
        if (f.find("input") != nullptr && in.name == f.find("input")->text())
          in.from_data = "from built-in data for " + text_of(f, "material") + " (" + text_of(f, "source") + ")";
  }
  if (const Value* target = request != nullptr ? request->find("target") : nullptr; target && target->is_string()) {
    reading.target = target->text();
  } else if (const Value* asked = reply.find("target"); asked != nullptr && asked->is_string()) {
    // A procedure's request names no target (it is solved for its primary output); the
    // reply names the output the question asked.
    reading.target = asked->text();
  }
  if (const Value* phases = reply.find("phases"); phases != nullptr && phases->is_object())
    for (const auto& [input, phase] : phases->members())
      if (phase.is_string()) reading.phases.emplace_back(input, phase.text());
  reading.alternatives = alternative_hits(reply, &key);
  if (reading.alternatives.size() > kMostHits) reading.alternatives.resize(kMostHits);
  reading.outcome = text_of(reply, "outcome");
  const Value* answer = reply.find("answer");
  reading.answered = reading.outcome != "AMBIGUOUS" && answer != nullptr && !answer->is_null();
  reading.hit = hit_from_engine(ms::kModelId, key, text_of(reply, "name"), "", score);
  reading.message = text_of(reply, "message");
  if (const Value* needs = reply.find("needs"); needs != nullptr && needs->is_array()) {
    for (const Value& n : needs->items()) {
      if (n.is_string()) reading.needs.push_back(n.text());
    }
  }
  return reading;
}

ValueUnit split_value_unit(std::string_view text) {
  std::string_view s = zy::py::trim_white_space(text);
  if (s.empty()) return {};
  size_t start = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  size_t end = start;
  bool digit = false;
  while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.')) {
    digit = digit || s[end] != '.';
    ++end;
  }
  if (end > start && end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t look = end + 1;
    if (look < s.size() && (s[look] == '+' || s[look] == '-')) ++look;
    if (look < s.size() && s[look] >= '0' && s[look] <= '9') {
      while (look < s.size() && s[look] >= '0' && s[look] <= '9') ++look;
      end = look;
      digit = true;
    }
  }
  ValueUnit whole{std::string(s), ""};
  if (!digit || end >= s.size()) return whole;
  size_t after = end;
  char32_t c = zy::uni::decode(s, after);
  if (!zy::uni::is_white_space(c)) return whole;
  std::string_view rest = zy::py::trim_white_space(s.substr(end));
  if (rest.empty()) return whole;
  return ValueUnit{std::string(s.substr(0, end)), std::string(rest)};
}

}  // namespace qd
