/*
 * Turns an Answer into the JSON object sent back, reads a request's inputs, and keeps the last
 * solved answer of each thread. remember_answer and recall_answer derive the same text key from
 * the request, so a later request gets the kept answer only when its key, inputs and target match.
 * The slot holds one answer, and each store replaces or empties it.
 */
#include "engine/request.h"

#include <cmath>

#include "platform/unicode.h"
#include "py/json_border.h"

namespace zy::eng {

namespace {

// Shortest round-trip text in the JSON writer's layout; the sign of zero is kept so the
// text reads back to the same double.
json::Value number_or_null(double x) {
  // JSON has no spelling for NaN or infinity, so both become null.
  if (!std::isfinite(x)) return json::Value::null();
  if (x == 0.0 && std::signbit(x)) return json::Value::number_text("-0.0");
  return json::Value::number_text(py::json_float_text(x));
}

json::Value optional_text(const std::optional<std::string>& s) {
  return s ? json::Value::string(*s) : json::Value::null();
}

// Member names are checked as well as values, at every depth, since both end up in the cache key.
bool texts_are_utf8(const json::Value& v) {
  switch (v.type()) {
    case json::Type::String:
      return uni::is_valid_utf8(v.text());
    case json::Type::Array:
      for (const json::Value& item : v.items())
        if (!texts_are_utf8(item)) return false;
      return true;
    case json::Type::Object:
      for (const json::Member& m : v.members())
        if (!uni::is_valid_utf8(m.first) || !texts_are_utf8(m.second)) return false;
      return true;
    default:
      return true;
  }
}

}  // namespace

// outcome, message, value and unit are written in every answer, the last two as null when unset;
// the other members are left out when empty, so a reader must expect them to be missing.
json::Value answer_to_json(const Answer& a) {
  json::Object o;
  // Room for all twelve members that can be written below.
  o.reserve(12);
  o.emplace_back("outcome", json::Value::string(a.outcome));
  o.emplace_back("message", json::Value::string(a.message));
  o.emplace_back("value", a.value ? number_or_null(*a.value) : json::Value::null());
  o.emplace_back("unit", optional_text(a.unit));
  if (a.solved_for) o.emplace_back("solved_for", json::Value::string(*a.solved_for));
  if (!a.si.empty()) {
    json::Array si;
    si.reserve(a.si.size());
    for (const auto& [name, v] : a.si)
      si.push_back(json::Value::array({json::Value::string(name), number_or_null(v)}));
    o.emplace_back("si", json::Value::array(std::move(si)));
  }
  if (!a.values.empty()) {
    json::Array values;
    values.reserve(a.values.size());
    // v.value is already JSON and goes in as it stands, so it need not be a number.
    for (const OutputValue& v : a.values)
      values.push_back(json::Value::array({json::Value::string(v.name), v.value, json::Value::string(v.unit)}));
    o.emplace_back("values", json::Value::array(std::move(values)));
  }
  if (a.target) o.emplace_back("target", json::Value::string(*a.target));
  if (!a.phrase.empty()) o.emplace_back("phrase", json::Value::string(a.phrase));
  if (!a.assumptions.empty()) {
    json::Array list;
    for (const std::string& s : a.assumptions) list.push_back(json::Value::string(s));
    o.emplace_back("assumptions", json::Value::array(std::move(list)));
  }
  if (!a.name.empty()) o.emplace_back("name", json::Value::string(a.name));
  if (!a.equation.empty()) o.emplace_back("equation", json::Value::string(a.equation));
  return json::Value::object(std::move(o));
}

std::string answer_json_text(const Answer& a) { return json::write_compact(answer_to_json(a)); }

// The order of the three parts is fixed: {"target":"x","key":"k"} gives ["k",null,"x"]. A missing
// member and an explicit null give the same key.
std::optional<std::string> figure_cache_key(const json::Value& request) {
  json::Array parts;
  parts.reserve(3);
  for (const char* member : {"key", "inputs", "target"}) {
    const json::Value* v = request.find(member);
    parts.push_back(v ? *v : json::Value::null());
  }
  json::Value key = json::Value::array(std::move(parts));
  if (!texts_are_utf8(key)) return std::nullopt;
  return json::write_compact(key);
}

void LastAnswerCache::store(const Answer& answer, const std::optional<std::string>& key, uint64_t steps) {
  // Emptied before the test, so an unsolved answer or a request without a key also drops the
  // earlier answer instead of leaving it to be recalled.
  content_.reset();
  if (answer.outcome == kSolved && key) content_ = Content{clone_answer(answer), *key, steps};
}

// An absent key matches nothing. The answer is cloned, so the slot stays filled and can serve the
// same request again.
std::optional<CachedAnswer> LastAnswerCache::lookup(const std::optional<std::string>& key) const {
  if (!content_ || !key || *key != content_->key) return std::nullopt;
  return CachedAnswer{clone_answer(content_->answer), content_->steps};
}

LastAnswerCache& last_answer_cache() {
  // An answer remembered on one thread cannot be recalled on another: that thread finds its own
  // slot.
  thread_local LastAnswerCache cache;
  return cache;
}

void remember_answer(const json::Value& request, const Answer& answer, uint64_t steps) {
  last_answer_cache().store(answer, figure_cache_key(request), steps);
}

std::optional<CachedAnswer> recall_answer(const json::Value& request) {
  return last_answer_cache().lookup(figure_cache_key(request));
}

std::vector<GivenInput> request_inputs(const json::Value& request) {
  std::vector<GivenInput> out;
  const json::Value* inputs = request.find("inputs");
  if (!inputs || !inputs->is_object()) return out;
  out.reserve(inputs->size());
  for (const json::Member& m : inputs->members()) out.emplace_back(m.first, input_value_from_json(m.second));
  return out;
}

// The pointer leads into the caller's specs and is good only as long as they are.
const ProcedureSpec* find_procedure_spec(std::span<const ProcedureSpec> specs, std::string_view key) {
  for (const ProcedureSpec& s : specs)
    if (s.key == key) return &s;
  return nullptr;
}

}  // namespace zy::eng
