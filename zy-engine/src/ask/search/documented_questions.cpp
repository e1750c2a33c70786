#include "ask/search/documented_questions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

#include "ask/search/form_matching.h"
#include "ask/numbers/input_json.h"
#include "ask/numbers/stated_numbers.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// Leading request phrases, tried in this order, again from the first after each match.
constexpr std::array<std::array<std::string_view, 2>, 19> kRequestPhrases = {{
    {"please", ""},  {"can", "you"},    {"could", "you"}, {"what", "is"},  {"what", "are"},
    {"what's", ""},  {"whats", ""},     {"find", ""},     {"compute", ""}, {"calculate", ""},
    {"determine", ""}, {"evaluate", ""}, {"give", ""},    {"get", ""},     {"obtain", ""},
    {"tell", "me"},  {"work", "out"},   {"me", ""},       {"the", ""},
}};

const json::Value* member(const json::Value& object, std::string_view name, json::Type type) {
  const json::Value* v = object.is_object() ? object.find(name) : nullptr;
  return v && v->type() == type ? v : nullptr;
}

bool equal_within(double x, double y) { return numbers_agree(x, y, 1e-9); }

// A number literal that reads as a signed or an unsigned 64-bit integer ("6", not "6.0").
bool is_whole_literal(const json::Value& v) {
  if (v.as_i64()) return true;
  const std::string& t = v.text();
  if (t.empty() || t.size() > 20 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  errno = 0;
  (void)std::strtoull(t.c_str(), nullptr, 10);
  return errno == 0;
}

std::optional<double> finite_number(const json::Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double x = v.as_double();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::string_view trim_white_space(std::string_view s) {
  while (!s.empty()) {
    size_t pos = 0;
    if (!uni::is_white_space(uni::decode(s, pos))) break;
    s.remove_prefix(pos);
  }
  while (!s.empty()) {
    size_t start = s.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    if (!uni::is_white_space(uni::decode(s, pos)) || pos != s.size()) break;
    s.remove_suffix(s.size() - start);
  }
  return s;
}

// A string as a list: unchanged when it reads as one, else wrapped in square brackets.
std::optional<json::Value> string_as_list(const std::string& s) {
  if (std::optional<json::Value> list = read_list_value(s)) return list;
  return read_list_value("[" + s + "]");
}

bool json_equal(const json::Value& a, const json::Value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::Type::Null:
      return true;
    case json::Type::Bool:
      return a.as_bool() == b.as_bool();
    case json::Type::Number:
    case json::Type::String:
      return a.text() == b.text();
    case json::Type::Array:
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!json_equal(a.items()[i], b.items()[i])) return false;
      return true;
    case json::Type::Object:
      if (a.size() != b.size()) return false;
      for (const json::Member& m : a.members()) {
        const json::Value* other = b.find(m.first);
        if (!other || !json_equal(m.second, *other)) return false;
      }
      return true;
  }
  return false;
}

std::optional<double> si_of(const json::Value& v) {
  const json::Value* si = member(v, "si", json::Type::Number);
  return si ? finite_number(*si) : std::nullopt;
}

struct Candidate {
  std::string name;
  Slot slot;
};

const eng::RelationSpec* find_relation(const eng::ModelData& model, std::string_view key) {
  for (const eng::RelationSpec& r : model.relations)
    if (r.key == key) return &r;
  return nullptr;
}

const eng::RelationSymbol* find_symbol(const eng::RelationSpec& relation, std::string_view name) {
  for (const eng::RelationSymbol& s : relation.symbols)
    if (s.name == name) return &s;
  return nullptr;
}

bool is_dimensionless(const eng::Dimensions& d) {
  for (const eng::Ratio& r : d.exps)
    if (r.num != 0) return false;
  return true;
}

// A relation's input: the number, converted to SI by the unit written after it, stands
// for the documented SI value with either sign.
std::optional<Slot> relation_candidate(const eng::ModelData& model, const eng::RelationSpec& relation,
                                       const std::vector<Token>& pattern, size_t p, const std::string& name,
                                       const json::Value& value) {
  const Token& t = pattern[p];
  if (t.kind != TokenKind::Number) return std::nullopt;
  const eng::RelationSymbol* symbol = find_symbol(relation, name);
  if (!symbol) return std::nullopt;
  const auto kind = model.kinds.find(symbol->kind);
  if (kind == model.kinds.end()) return std::nullopt;
  const std::optional<double> s = si_of(value);
  if (!s) return std::nullopt;
  const std::optional<UnitReading> unit = unit_after_number(pattern, p);
  double x = 0.0;
  std::string unit_text;
  if (unit && unit->unit.dims == kind->second.dims) {
    x = eng::to_si(t.value, unit->unit, kind->second.difference);
    unit_text = unit->unit_text;
  } else if (is_dimensionless(kind->second.dims)) {
    x = t.value;
  } else {
    return std::nullopt;
  }
  Slot slot;
  slot.position = p;
  slot.kind = SlotKind::WithUnit;
  slot.unit = unit_text;
  if (equal_within(x, *s)) return slot;
  if (equal_within(-x, *s)) {
    slot.negated = true;
    return slot;
  }
  return std::nullopt;
}

void procedure_candidates(const std::vector<Token>& pattern, size_t p, const std::string& name,
                          const json::Value& value, std::vector<Candidate>& out) {
  const Token& t = pattern[p];
  auto add = [&](Slot slot) {
    slot.position = p;
    out.push_back(Candidate{name, std::move(slot)});
  };
  if (t.kind == TokenKind::Number) {
    if (const std::optional<double> x = finite_number(value)) {
      if (equal_within(*x, t.value)) return add(Slot{.kind = SlotKind::Plain, .whole = is_whole_literal(value)});
      if (p + 1 < pattern.size() && pattern[p + 1].raw == "%" && equal_within(*x, t.value / 100.0))
        return add(Slot{.kind = SlotKind::Percent});
      if (const std::optional<UnitReading> unit = unit_after_number(pattern, p);
          unit && equal_within(*x, t.value * unit->unit.factor + unit->unit.offset))
        return add(Slot{.kind = SlotKind::Converted, .unit = unit->unit_text});
      return;
    }
    if (!value.is_string()) return;
    const std::vector<Token> stated = tokenize(value.text());
    if (stated.empty() || stated[0].kind != TokenKind::Number || !equal_within(stated[0].value, t.value)) return;
    const std::string_view trimmed = trim_white_space(value.text());
    const size_t cut = stated[0].raw.size();
    if (cut > trimmed.size() || (cut < trimmed.size() && (static_cast<unsigned char>(trimmed[cut]) & 0xC0) == 0x80))
      return;
    const std::string_view rest = trim_white_space(trimmed.substr(cut));
    if (rest.empty()) return;
    const std::optional<UnitReading> unit = unit_after_number(pattern, p);
    if (unit && unit->unit_text == rest) add(Slot{.kind = SlotKind::WithUnit, .unit = std::string(rest)});
    return;
  }
  if (t.kind != TokenKind::Group) return;
  const std::optional<json::Value> list = read_list_value(t.raw);
  if (value.is_string()) {
    const std::string_view trimmed = trim_white_space(value.text());
    const bool bracketed = !trimmed.empty() && trimmed.front() == '[';
    const std::optional<json::Value> stated =
        read_list_value(bracketed ? std::string(trimmed) : "[" + std::string(trimmed) + "]");
    if (list && stated && values_agree(*list, *stated))
      return add(Slot{.kind = SlotKind::ListText, .bracketed = bracketed});
  } else if (value.is_array()) {
    if (list && values_agree(*list, value)) return add(Slot{.kind = SlotKind::ListArray});
  }
  const std::optional<double> x = finite_number(value);
  if (!x || !list) return;
  for (size_t k = 0; k < list->size(); ++k) {
    const std::optional<double> item = finite_number(list->items()[k]);
    if (item && equal_within(*item, *x))
      add(Slot{.kind = SlotKind::ListItem, .whole = is_whole_literal(value), .index = k});
  }
}

// A value stated twice, or a number that stands elsewhere in the question too, is no
// slot: which of the two would vary cannot be told.
std::vector<Candidate> unambiguous(const std::vector<Candidate>& all, const std::vector<Token>& pattern) {
  std::vector<Candidate> kept;
  for (size_t i = 0; i < all.size(); ++i) {
    const Candidate& c = all[i];
    bool clear = true;
    for (size_t j = 0; j < all.size() && clear; ++j) {
      if (j == i) continue;
      const Candidate& o = all[j];
      if (o.slot.position == c.slot.position &&
          !(o.slot.kind == SlotKind::ListItem && c.slot.kind == SlotKind::ListItem && o.slot.index != c.slot.index))
        clear = false;
      if (o.name == c.name) clear = false;
    }
    const Token& t = pattern[c.slot.position];
    for (size_t k = 0; k < pattern.size() && clear; ++k) {
      if (k == c.slot.position) continue;
      if (k > 0 && pattern[k - 1].raw == "^") continue;
      if (pattern[k].kind == t.kind && pattern[k].text == t.text) clear = false;
    }
    if (clear) kept.push_back(c);
  }
  return kept;
}

// A check question read through one candidate slot agrees with the check's documented value.
bool candidate_passes(const eng::ModelData& model, const eng::RelationSpec* relation, const std::string& key,
                      const std::vector<Token>& check_tokens, const Candidate& c, const json::Value& check_inputs) {
  DocumentedQuestion probe;
  probe.pattern = check_tokens;
  probe.unit_marks.assign(check_tokens.size(), false);
  probe.outcome = "SOLVED";
  probe.key = key;
  probe.inputs.emplace_back(c.name, c.slot);
  const std::optional<FormMatch> match = match_documented_question(probe, probe.pattern);
  if (!match || match->inputs.empty()) return false;
  const json::Value* documented = check_inputs.find(c.name);
  if (!documented) return false;
  const eng::InputValue& read = match->inputs.front().second;
  if (!relation) return form_values_agree(input_value_to_json(read), *documented, false);

  const auto* text = std::get_if<eng::given::Str>(&read);
  const eng::RelationSymbol* symbol = find_symbol(*relation, c.name);
  if (!text || !symbol) return false;
  const auto kind = model.kinds.find(symbol->kind);
  if (kind == model.kinds.end()) return false;
  const std::vector<Token> tokens = tokenize(text->text);
  if (tokens.empty() || tokens[0].kind != TokenKind::Number) return false;
  double x = tokens[0].value;
  if (const std::optional<UnitReading> unit = unit_after_number(tokens, 0))
    x = eng::to_si(x, unit->unit, kind->second.difference);
  json::Value si = json::Value::object();
  si.set("si", float_json(x));
  return form_values_agree(si, *documented, true);
}

}  // namespace

TokenRange trim_question_tokens(std::span<const Token> tokens) {
  TokenRange r{0, tokens.size()};
  bool again = true;
  while (again) {
    again = false;
    for (const auto& phrase : kRequestPhrases) {
      const size_t words = phrase[1].empty() ? 1 : 2;
      if (words >= tokens.size() - r.start) continue;
      bool applies = true;
      for (size_t k = 0; k < words && applies; ++k) {
        const Token& t = tokens[r.start + k];
        applies = t.kind == TokenKind::Word && t.text == phrase[k];
      }
      if (applies) {
        r.start += words;
        again = true;
        break;
      }
    }
  }
  while (r.end > r.start) {
    const Token& t = tokens[r.end - 1];
    if (t.kind != TokenKind::Mark || (t.text != "." && t.text != "?" && t.text != "!")) break;
    --r.end;
  }
  return r;
}

bool tokens_agree(const Token& a, const Token& b) {
  if (a.kind == TokenKind::Number && b.kind == TokenKind::Number) return equal_within(a.value, b.value);
  return a.raw == b.raw;
}

bool form_values_agree(const json::Value& a, const json::Value& b, bool si_rule) {
  if (si_rule) {
    const std::optional<double> x = si_of(a);
    const std::optional<double> y = si_of(b);
    return x && y && numbers_agree(*x, *y, 1e-6);
  }
  if (a.is_number() && b.is_number()) return numbers_agree(a.as_double(), b.as_double(), 1e-6);
  if (a.is_string() && b.is_string()) {
    const std::optional<json::Value> la = string_as_list(a.text());
    const std::optional<json::Value> lb = string_as_list(b.text());
    if (la && lb) return form_values_agree(*la, *lb, false);
    const std::vector<Token> ta = tokenize(a.text());
    const std::vector<Token> tb = tokenize(b.text());
    if (ta.size() != tb.size()) return false;
    for (size_t i = 0; i < ta.size(); ++i)
      if (!tokens_agree(ta[i], tb[i])) return false;
    return true;
  }
  if (a.is_string() && b.is_array()) {
    const std::optional<json::Value> la = string_as_list(a.text());
    return la && form_values_agree(*la, b, false);
  }
  if (a.is_array() && b.is_string()) return form_values_agree(b, a, false);
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!form_values_agree(a.items()[i], b.items()[i], false)) return false;
    return true;
  }
  return json_equal(a, b);
}

std::optional<DocumentedQuestion> compile_documented_question(const eng::ModelData& model, const json::Value& form) {
  const json::Value* q = member(form, "q", json::Type::String);
  if (!q) return std::nullopt;
  DocumentedQuestion dq;
  {
    std::vector<Token> tokens = tokenize(q->text());
    const TokenRange r = trim_question_tokens(tokens);
    dq.pattern.assign(std::make_move_iterator(tokens.begin() + static_cast<ptrdiff_t>(r.start)),
                      std::make_move_iterator(tokens.begin() + static_cast<ptrdiff_t>(r.end)));
  }
  dq.unit_marks.assign(dq.pattern.size(), false);
  if (const json::Value* o = member(form, "outcome", json::Type::String)) dq.outcome = o->text();
  const json::Value* key = member(form, "key", json::Type::String);
  if (dq.outcome != "SOLVED") return dq;  // a documented refusal: its words alone

  const json::Value* inputs = member(form, "inputs", json::Type::Object);
  if (!key || key->text().empty() || !inputs) return std::nullopt;
  dq.key = key->text();
  const eng::RelationSpec* relation = find_relation(model, dq.key);

  std::vector<Candidate> candidates;
  for (size_t p = 0; p < dq.pattern.size(); ++p) {
    if (p > 0 && dq.pattern[p - 1].raw == "^") continue;  // an exponent, not a value
    const TokenKind kind = dq.pattern[p].kind;
    if (kind != TokenKind::Number && kind != TokenKind::Group) continue;
    for (const json::Member& m : inputs->members()) {
      if (relation) {
        if (std::optional<Slot> s = relation_candidate(model, *relation, dq.pattern, p, m.first, m.second))
          candidates.push_back(Candidate{m.first, std::move(*s)});
      } else {
        procedure_candidates(dq.pattern, p, m.first, m.second, candidates);
      }
    }
  }
  std::vector<Candidate> slots = unambiguous(candidates, dq.pattern);

  if (const json::Value* checks = member(form, "checks", json::Type::Array)) {
    std::set<std::string> confirmed;
    std::set<std::string> refuted;
    const size_t count = std::min<size_t>(checks->size(), 32);
    for (size_t ci = 0; ci < count; ++ci) {
      const json::Value& check = checks->items()[ci];
      const json::Value* check_q = member(check, "q", json::Type::String);
      const json::Value* check_inputs = member(check, "inputs", json::Type::Object);
      if (!check_q || !check_inputs) continue;
      std::vector<Token> tokens = tokenize(check_q->text());
      const TokenRange r = trim_question_tokens(tokens);
      std::vector<Token> check_tokens(std::make_move_iterator(tokens.begin() + static_cast<ptrdiff_t>(r.start)),
                                      std::make_move_iterator(tokens.begin() + static_cast<ptrdiff_t>(r.end)));
      if (check_tokens.size() != dq.pattern.size()) continue;
      size_t differing = 0;
      size_t d = 0;
      for (size_t i = 0; i < check_tokens.size(); ++i)
        if (check_tokens[i].raw != dq.pattern[i].raw) ++differing, d = i;
      if (differing != 1) continue;

      std::vector<const Candidate*> at_d;
      for (const Candidate& c : slots)
        if (c.slot.position == d) at_d.push_back(&c);
      if (at_d.empty()) continue;

      std::set<std::string> changed;
      for (const json::Member& m : inputs->members()) {
        const json::Value* other = check_inputs->find(m.first);
        if (!other || !form_values_agree(m.second, *other, relation != nullptr)) changed.insert(m.first);
      }
      for (const json::Member& m : check_inputs->members())
        if (!inputs->find(m.first)) changed.insert(m.first);

      bool passed = at_d.size() == changed.size();
      for (size_t k = 0; passed && k < at_d.size(); ++k) {
        const Candidate& c = *at_d[k];
        passed = changed.contains(c.name) &&
                 candidate_passes(model, relation, dq.key, check_tokens, c, *check_inputs);
      }
      for (const Candidate* c : at_d) (passed ? confirmed : refuted).insert(c->name);
    }
    std::erase_if(slots, [&](const Candidate& c) { return !confirmed.contains(c.name) || refuted.contains(c.name); });
  }

  for (const json::Member& m : inputs->members()) {
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const Candidate& c) { return c.name == m.first; });
    if (slot != slots.end()) {
      const Slot& s = slot->slot;
      dq.inputs.emplace_back(m.first, s);
      if ((s.kind == SlotKind::WithUnit || s.kind == SlotKind::Converted) && !s.unit.empty()) {
        if (const std::optional<UnitReading> unit = unit_after_number(dq.pattern, s.position))
          for (size_t k = s.position + 1; k <= s.position + unit->tokens_used && k < dq.pattern.size(); ++k)
            dq.unit_marks[k] = true;
      }
    } else if (!relation) {
      dq.inputs.emplace_back(m.first, m.second);
    } else {
      const json::Value* si = member(m.second, "si", json::Type::Number);
      if (!si || !finite_number(*si)) return std::nullopt;
      dq.inputs.emplace_back(m.first, *si);
    }
  }
  if (const json::Value* target = member(form, "target", json::Type::String)) dq.target = target->text();
  return dq;
}

}  // namespace zy::ask
