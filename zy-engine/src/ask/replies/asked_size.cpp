#include "ask/replies/asked_size.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"

namespace zy::ask {

namespace {

// The words of `text`, lower-cased, split at anything but a letter, a digit or an apostrophe.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || (c & 0x80)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(uni::to_lower(word));
      word.clear();
    }
  }
  return words;
}

// The run written among the words, as asked: not one of alternatives ("whether it is tensile
// or compressive" asks which way, not how much).
bool holds_run(const std::vector<std::string>& words, const std::vector<std::string>& run) {
  if (run.empty() || run.size() > words.size()) return false;
  for (size_t i = 0; i + run.size() <= words.size(); ++i) {
    if (!std::equal(run.begin(), run.end(), words.begin() + static_cast<std::ptrdiff_t>(i))) continue;
    const bool alternative = (i > 0 && (words[i - 1] == "or" || words[i - 1] == "whether")) ||
                             (i + run.size() < words.size() && words[i + run.size()] == "or");
    if (!alternative) return true;
  }
  return false;
}

// The description of the answered quantity where the model signs it by a direction (its
// words say so: "negative in compression", "length change"), and the answer is not a fall
// asked as itself: a description whose name before any note holds the asked words ("percent
// reduction in area") is already a size.
std::optional<std::string> signed_description(const eng::ModelData& data, const std::string& key,
                                              const std::string& symbol) {
  std::vector<std::string> descriptions;
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const eng::RelationSymbol& s : r.symbols)
        if (s.name == symbol && s.sign != "positive" && s.sign != "nonnegative") descriptions.push_back(s.desc);
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    const auto shown = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const eng::OutputSpec& o) { return o.symbol == symbol; });
    if (shown == p.outputs.end()) continue;
    descriptions.push_back(shown->meaning);
    // "stress_MPa" beside "stress": the twin in another unit says how the quantity is signed.
    for (const eng::OutputSpec& o : p.outputs)
      if (&o != &*shown && one_quantity_twins(o, *shown)) descriptions.push_back(o.meaning);
  }
  const std::span<const std::string> signed_words = field_word_list("words_of_a_signed_result");
  for (const std::string& d : descriptions) {
    const std::vector<std::string> words = words_of(d);
    if (std::any_of(signed_words.begin(), signed_words.end(), [&](const std::string& w) { return holds_run(words, words_of(w)); }))
      return d;
  }
  return std::nullopt;
}

// The words the question asks with, from the asking clause's start to its first number: what
// follows a stated value says what the asked quantity comes of, not what is asked of it.
std::vector<std::string> asked_words(std::span<const Token> tokens) {
  const auto [start, end] = find_asking_clause(tokens);
  std::vector<std::string> words;
  for (size_t i = start; i < end && i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Number) break;
    if (tokens[i].kind == TokenKind::Word)
      for (std::string& w : words_of(tokens[i].text)) words.push_back(std::move(w));
  }
  return words;
}

// "thermal stress (negative in compression)": the words after "negative", which say which
// way the quantity went; nothing where the description names no such way.
std::string direction_note(const std::string& description) {
  const std::vector<std::string> words = words_of(description);
  const auto negative = std::find(words.begin(), words.end(), "negative");
  std::string note;
  for (auto w = negative == words.end() ? words.end() : negative + 1; w != words.end(); ++w)
    note += (note.empty() ? "" : " ") + *w;
  return note;
}

// "compressive" and "compression": one stem of at least six letters.
bool shares_stem(const std::string& a, const std::string& b) {
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  return common >= 6;
}

// "→ |σ|?", "|ΔL| = ?": a quantity written between bars, its absolute value, with no value
// stated for it.
bool asks_between_bars(std::span<const Token> tokens) {
  auto bar = [&](size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Mark && tokens[k].raw == "|"; };
  for (size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (!bar(i)) continue;
    size_t j = i + 1;
    while (j < tokens.size() && tokens[j].kind == TokenKind::Word) ++j;
    if (j == i + 1 || !bar(j)) continue;
    const bool stated = j + 2 < tokens.size() && tokens[j + 1].raw == "=" && tokens[j + 2].kind == TokenKind::Number;
    if (!stated) return true;
    i = j;
  }
  return false;
}

}  // namespace

void show_asked_size(const eng::ModelData& data, std::span<const Token> tokens, json::Value& reply) {
  const json::Value* outcome = reply.find("outcome");
  const json::Value* key = reply.find("capability");
  const json::Value* answer = reply.find("answer");
  if (!outcome || !outcome->is_string() || outcome->text() != "SOLVED" || !key || !key->is_string() || !answer ||
      !answer->is_object())
    return;
  const json::Value* value = answer->find("value");
  const json::Value* solved_for = answer->find("solved_for");
  if (!value || !value->is_number() || !(value->as_double() != 0) || !solved_for || !solved_for->is_string()) return;
  const std::optional<std::string> description = signed_description(data, key->text(), solved_for->text());
  if (!description) return;
  const std::vector<std::string> asked = asked_words(tokens);
  const std::vector<std::string> named = words_of(description->substr(0, description->find_first_of("(,")));
  const std::string note = direction_note(*description);
  bool asks_size = false;
  std::string asked_direction;
  for (const std::string& phrase : field_word_list("words_asking_a_size")) {
    const std::vector<std::string> run = words_of(phrase);
    if (!holds_run(asked, run)) continue;
    // The quantity named by the very words asked is that fall itself, already a size; the
    // little words of a run (the "in" of "a fall in X") name nothing ("a change of X in
    // <unit>" is no fall).
    if (std::any_of(run.begin(), run.end(), [&](const std::string& w) {
          return !is_stop_word(w) && std::find(named.begin(), named.end(), w) != named.end();
        }))
      return;
    asks_size = true;
    for (const std::string& w : run)
      for (const std::string& n : words_of(note))
        if (shares_stem(w, n)) asked_direction = phrase;
  }
  if (!asks_size && !asks_between_bars(tokens)) return;
  // "What compressive stress develops?" of a bar that was cooled: the result is of the other
  // sign than the one the asked words name, and no size of it answers them.
  if (value->as_double() > 0) {
    if (asked_direction.empty()) return;
    const json::Value* name = reply.find("name");
    json::Object kept;
    for (const json::Member& m : reply.members())
      if (m.first != "answer" && m.first != "outcome" && m.first != "message") kept.push_back(m);
    json::Value refused = json::Value::object(std::move(kept));
    refused.set("outcome", json::Value::string("NEEDS_INPUT"));
    refused.set("needs", json::Value::array());
    refused.set("message", json::Value::string(
                               "This looks like " + (name && name->is_string() ? name->text() : key->text()) +
                               ", but the question asks '" + asked_direction + "' and the result comes out positive, "
                               "where it is negative " + note + ": the values stated do not give what is asked. "
                               "Check the inputs and solve it from the form."));
    reply = std::move(refused);
    return;
  }

  const double signed_value = value->as_double();
  std::string unit;
  if (const json::Value* u = answer->find("unit"); u && u->is_string()) unit = u->text();
  if (unit.empty() || unit == "1") {
    std::vector<std::string> names;
    if (const json::Value* values = answer->find("values"); values && values->is_array())
      for (const json::Value& v : values->items())
        if (v.is_array() && v.size() == 3 && v.items()[0].is_string()) names.push_back(v.items()[0].text());
    unit = eng::symbol_unit(solved_for->text(), names).value_or("");
  }
  json::Value changed = *answer;
  changed.set("value", json::Value::number_text(num::float_repr(-signed_value)));
  changed.set("signed_value", json::Value::number_text(num::float_repr(signed_value)));
  if (const json::Value* in_asked = answer->find("in_asked_unit"); in_asked && in_asked->is_object())
    if (const json::Value* v = in_asked->find("value"); v && v->is_number()) {
      json::Value sized = *in_asked;
      sized.set("value", json::Value::number_text(num::float_repr(-v->as_double())));
      changed.set("in_asked_unit", std::move(sized));
    }
  reply.set("answer", std::move(changed));
  const std::string shown_unit = unit.empty() ? std::string() : " " + unit;
  std::string message;
  if (const json::Value* m = reply.find("message"); m && m->is_string()) message = m->text();
  message += std::string(message.empty() ? "" : " ") + "The size is asked: " + num::format_sig(-signed_value, 6) +
             shown_unit + "; the signed result is " + num::format_sig(signed_value, 6) + shown_unit +
             (note.empty() ? std::string(", a decrease.") : ", negative " + note + ".");
  reply.set("message", json::Value::string(message));
}

}  // namespace zy::ask
