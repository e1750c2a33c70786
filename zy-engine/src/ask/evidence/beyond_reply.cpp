#include "ask/evidence/beyond_records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ask/evidence/beyond_phrases.h"
#include "ask/evidence/beyond_situations.h"
#include "ask/question/asked_output.h"
#include "ask/question/relation_symbols.h"
#include "ask/words/charge_signs.h"
#include "ask/words/content_words.h"
#include "ask/placement/material_fill.h"
#include "ask/evidence/qualified_values.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/replies.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

using namespace beyond;

namespace {

// Whether the answered result is written by a phrase that `phrase` names: then the question
// asks what the capability gives, whatever the records say.
bool answer_named_by(const eng::ModelData& data, const json::Value& reply, std::string_view phrase) {
  const json::Value* key = reply.find("capability");
  const json::Value* target = reply.find("target");
  if (!key || !key->is_string() || !target || !target->is_string()) return false;
  bool named = false;
  each_result_phrase(data, [&](const std::string& k, const std::string& symbol, const std::string& text) {
    if (!named && k == key->text() && symbol == target->text()) named = names_result(phrase, text);
  }, true, false, &key->text());
  return named;
}

// Whether the reply answers the question by one of `keys`.
bool is_solved_by(const json::Value& reply, std::span<const std::string> keys) {
  const json::Value* key = reply.find("capability");
  const json::Value* outcome = reply.find("outcome");
  return key && key->is_string() && outcome && outcome->is_string() && outcome->text() == "SOLVED" &&
         std::find(keys.begin(), keys.end(), key->text()) != keys.end();
}

// Whether a phrase a result of the answering capability is written as holds one of `words`
// ("initial stress" holds "initial"): then a question asking with that word asks for that
// result, which the reply holds beside its first.
bool answer_written_with(const eng::ModelData& data, const json::Value& reply, std::span<const std::string> words,
                         bool own_labels = false) {
  const json::Value* key = reply.find("capability");
  if (words.empty() || !key || !key->is_string()) return false;
  std::vector<PhrasePieces> wanted;
  for (const std::string& w : words) wanted.push_back(phrase_pieces(tokenize(w)));
  bool written = false;
  each_result_phrase(data, [&](const std::string& k, const std::string&, const std::string& text) {
    if (written || k != key->text()) return;
    const PhrasePieces result = phrase_pieces(tokenize(text));
    for (const PhrasePieces& w : wanted)
      if (!w.empty() && std::search(result.begin(), result.end(), w.begin(), w.end()) != result.end()) written = true;
  }, true, own_labels, &key->text());
  return written;
}

std::string joined_titles(const eng::ModelData& data, std::span<const std::string> keys) {
  std::string out;
  for (const std::string& k : keys) {
    const CapabilityTitle title = capability_title(data, k);
    if (title.name.empty()) continue;
    if (!out.empty()) out += "; ";
    out += title.name;
  }
  return out;
}

// The refusal. A reading the reader already held keeps its own account after it: what it
// found missing or doubtful is still true of the question. Where the question asks a
// quantity no capability gives, only a reading of one of the capabilities nearest to it does:
// another one ("This looks like ...") is unrelated to what was asked.
json::Value out_of_scope(const eng::ModelData& data, const json::Value& held, std::string message,
                         std::span<const std::string> keys, bool held_only_if_near = false) {
  const json::Value* outcome = held.find("outcome");
  const json::Value* capability = held.find("capability");
  const json::Value* said = held.find("message");
  if (outcome && outcome->is_string() && outcome->text() != "SOLVED" && capability && capability->is_string() &&
      said && said->is_string() && !said->text().empty() &&
      (!held_only_if_near || std::find(keys.begin(), keys.end(), capability->text()) != keys.end()))
    message += " " + said->text();
  json::Value reply = outcome_reply(eng::kOutOfScope, message);
  std::vector<std::string> known;
  for (const std::string& k : keys)
    if (!capability_title(data, k).name.empty()) known.push_back(k);
  if (!known.empty()) reply.set("alternatives", alternatives_list(data, known));
  reply.set("reading", json::Value::string("reader"));
  return reply;
}

// "the " before a record's words that may open with their own article ("an elastic
// modulus"): the reply says "the elastic modulus", never "the an elastic modulus".
std::string with_the(std::string_view words) {
  for (std::string_view article : {"the ", "a ", "an "})
    if (words.starts_with(article)) return "the " + std::string(words.substr(article.size()));
  return "the " + std::string(words);
}

// Whether the answer's unit is per one of `units`: "mol" is below the bar of "J/(mol*K)".
// A unit written with a power is matched with that power only, so that a value per volume
// ("m^3") is not taken for one per area ("kg/m^2/s") or per length.
bool answer_per_unit(const json::Value& reply, std::span<const std::string> units) {
  const json::Value* unit = answer_member(reply, "unit");
  if (units.empty() || !unit || !unit->is_string()) return false;
  const std::string& text = unit->text();
  const size_t bar = text.find('/');
  if (bar == std::string::npos) return false;
  const auto listed = [&](std::string_view u) { return std::find(units.begin(), units.end(), u) != units.end(); };
  for (size_t i = bar + 1; i < text.size();) {
    size_t end = i;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const bool powered = end + 1 < text.size() && text[end] == '^';
    if (end > i && !powered && listed(std::string_view(text).substr(i, end - i))) return true;
    if (end > i && powered) {
      size_t power = end + 1;
      if (text[power] == '-') ++power;
      while (power < text.size() && std::isdigit(static_cast<unsigned char>(text[power]))) ++power;
      if (listed(std::string_view(text).substr(i, power - i))) return true;
      end = power;
    }
    i = end + 1;
  }
  return false;
}

std::string number_text(double v, int digits = 3) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// Whether a call of `key` in the reply, the answer itself or one of its steps, holds `test`.
template <class Test>
bool any_call_of(const json::Value& reply, const std::string& key, Test&& test) {
  auto holds = [&](const json::Value& call) {
    const json::Value* k = call.find("capability");
    return k && k->is_string() && k->text() == key && test(call);
  };
  if (holds(reply)) return true;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items())
      if (step.is_object() && holds(step)) return true;
  return false;
}

// Whether the call of `key` in the reply (the answer itself or one of its steps) was given
// one of `inputs`; true where none are named.
bool given_any(const json::Value& reply, const std::string& key, std::span<const std::string> inputs) {
  if (inputs.empty()) return true;
  return any_call_of(reply, key, [&](const json::Value& call) {
    const json::Value* given = call.find("inputs");
    return given && given->is_object() &&
           std::any_of(inputs.begin(), inputs.end(), [&](const std::string& name) { return given->find(name) != nullptr; });
  });
}

// Whether the reply, or one of its steps, computes `key` for one of `results`; any call of
// `key` where none are listed.
bool asked_any(const json::Value& reply, const std::string& key, std::span<const std::string> results) {
  if (results.empty()) return true;
  return any_call_of(reply, key, [&](const json::Value& call) {
    const json::Value* target = call.find("target");
    return target && target->is_string() && std::find(results.begin(), results.end(), target->text()) != results.end();
  });
}

// An ion with its charge written in the clause of the value at `at`, before it or after it
// up to the next value: "R(Fe2+) = 0.077 nm", "the radius of the Fe2+ ion is 0.077 nm",
// "0.077 nm for Fe2+". The clause ends at a mark that ends or splits a sentence; the
// brackets of a symbol's label ("R(Fe2+)") stand inside it.
std::optional<size_t> ion_in_clause(std::span<const Token> tokens, size_t at) {
  const auto splits = [&](size_t k) {
    const Token& t = tokens[k];
    return t.kind == TokenKind::Mark && (t.raw == "," || t.raw == "." || t.raw == ";" || t.raw == ":" || t.raw == "?" ||
                                         t.raw == "!");
  };
  for (size_t k = at; k-- > 0 && !splits(k);) {
    if (tokens[k].kind == TokenKind::Number) break;
    if (const std::optional<WrittenIon> ion = written_ion(tokens, k); ion && !ion->symbol.empty()) return k;
  }
  for (size_t k = at + 1; k < tokens.size() && !splits(k) && tokens[k].kind != TokenKind::Number; ++k)
    if (const std::optional<WrittenIon> ion = written_ion(tokens, k); ion && !ion->symbol.empty()) return k;
  return std::nullopt;
}

// The words that quote a value with its ion: the symbol the ion is the label of ("R(Fe2+)")
// through the value.
Occurrence ion_and_value(std::span<const Token> tokens, size_t ion, size_t value) {
  size_t first = std::min(ion, value), last = std::max(ion, value);
  if (first == ion && first >= 2 && tokens[first - 1].raw == "(" && tokens[first - 2].kind == TokenKind::Word) first -= 2;
  return Occurrence{0, first, last};
}

}  // namespace

std::optional<json::Value> beyond_model_reply(const eng::ModelData& data, const BeyondRecords& records,
                                              std::span<const Token> tokens, const json::Value& reply,
                                              const NamedMaterials* named, std::span<const Token> read_tokens) {
  if (records.phrases.empty() && records.quantities.empty()) return std::nullopt;
  const json::Value* key_value = reply.find("capability");
  const std::string key = key_value && key_value->is_string() ? key_value->text() : std::string();
  const std::vector<Occurrence> found = occurrences(records, tokens);

  // A quantity no capability gives, asked: what the question wants is not what any reading
  // answers, however its words overlap.
  for (const Occurrence& o : found) {
    const BeyondRecords::Phrase& p = records.phrases[o.phrase];
    if (p.kind != BeyondRecords::Kind::Quantity || !asked_at(tokens, o)) continue;
    const BeyondQuantity& q = records.quantities[p.record];
    if (answer_named_by(data, reply, q.words[p.word])) continue;
    if (is_solved_by(reply, q.given_by)) continue;
    std::string message = "This asks for the " + q.quantity + ": " + q.why + ", so no capability answers it.";
    if (const std::string nearest = joined_titles(data, q.nearest); !nearest.empty())
      message += " The nearest the model computes: " + nearest + ".";
    return out_of_scope(data, reply, message, q.nearest, true);
  }
  // "Ms?": a symbol of such a quantity asked alone, which the reading's capability does not write.
  if (const std::vector<std::string> asked = asked_symbols(tokens); !asked.empty()) {
    const eng::ProcedureSpec* spec = nullptr;
    for (const eng::ProcedureSpec& s : data.procedures)
      if (s.key == key) spec = &s;
    // "Ms? 2.2 μB per atom, N 8.5e28 atoms/m³": a formula solved for a result it writes so
    // (the saturation magnetization M_s) answers that symbol; the quantity no capability
    // gives is another one written alike.
    std::vector<std::string> solved_spellings;
    if (const json::Value* outcome = reply.find("outcome"); outcome && outcome->is_string() && outcome->text() == "SOLVED")
      if (const json::Value* target = reply.find("target"); target && target->is_string())
        for (const eng::RelationSpec& r : data.relations)
          if (r.key == key)
            solved_spellings = symbol_spellings(target->text());
    for (const BeyondQuantity& q : records.quantities)
      for (const std::string& symbol : q.symbols)
        if (std::find(asked.begin(), asked.end(), symbol) != asked.end() && !(spec && output_written_as(*spec, symbol)) &&
            std::find(solved_spellings.begin(), solved_spellings.end(), symbol) == solved_spellings.end()) {
          std::string message = "This asks for " + symbol + ", the " + q.quantity + ": " + q.why +
                                ", so no capability answers it.";
          if (const std::string nearest = joined_titles(data, q.nearest); !nearest.empty())
            message += " The nearest the model computes: " + nearest + ".";
          return out_of_scope(data, reply, message, q.nearest, true);
        }
  }
  // The conditions and qualifiers are those of the capability that answered: a reading held
  // already says why, and may not be the question's capability at all.
  const json::Value* outcome = reply.find("outcome");
  if (key.empty() || !outcome || !outcome->is_string() || outcome->text() != "SOLVED") return std::nullopt;
  const std::string title = capability_title(data, key).name;

  // A condition the capability assumes, which the question's words contradict. A plan's
  // calls are held to theirs too: a half time from a k for the time in minutes is no less
  // wrong for the rate a later call makes of it.
  auto contradicted = [&](const std::string& at_key) -> std::optional<json::Value> {
    for (const Occurrence& o : found) {
      const BeyondRecords::Phrase& p = records.phrases[o.phrase];
      if (p.kind != BeyondRecords::Kind::Condition || denied(tokens, o.first)) continue;
      const BeyondCondition& c = records.conditions[p.record];
      if (c.capability != at_key || !asked_any(reply, at_key, c.when_asked)) continue;
      if (!c.unless.empty() && given_any(reply, at_key, c.unless_given)) {
        const PhrasePieces said = phrase_pieces(tokens);
        if (std::any_of(c.unless.begin(), c.unless.end(), [&](const PhrasePieces& u) {
              return !u.empty() && std::search(said.begin(), said.end(), u.begin(), u.end()) != said.end();
            }))
          continue;
      }
      return out_of_scope(data, reply,
                          capability_title(data, at_key).name + " does not hold here: " + c.assumption +
                              ". The question says \"" + words_of(tokens, o) + "\".",
                          std::vector<std::string>{at_key});
    }
    return std::nullopt;
  };
  // A condition on an input's value, which the stated value is outside. A plan's calls are
  // held to theirs too: the value one call was given is as stated for it as for the last.
  std::vector<std::string> question_words;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word) question_words.push_back(uni::to_lower(t.text));
  auto bound_broken = [&](const std::string& at_key, const json::Value& answered) -> std::optional<json::Value> {
    const json::Value* si = answer_member(answered, "si");
    if (!si || !si->is_array()) return std::nullopt;
    for (const BeyondCondition& c : records.conditions) {
      if (c.capability != at_key) continue;
      for (const InputBound& b : c.bounds) {
        const auto says = [&](const std::vector<std::string>& phrase) {
          return std::search(question_words.begin(), question_words.end(), phrase.begin(), phrase.end()) !=
                 question_words.end();
        };
        if (!b.said.empty() && std::none_of(b.said.begin(), b.said.end(), says)) continue;
        if (std::any_of(b.not_said.begin(), b.not_said.end(), says)) continue;
        if (!b.with_data.empty()) {
          const json::Value* filled = reply.find("from_data");
          const bool any = filled && filled->is_array() &&
                           std::any_of(filled->items().begin(), filled->items().end(), [&](const json::Value& f) {
                             const json::Value* input = f.is_object() ? f.find("input") : nullptr;
                             return input && input->is_string() &&
                                    std::find(b.with_data.begin(), b.with_data.end(), input->text()) != b.with_data.end();
                           });
          if (!any) continue;
        }
        const std::optional<double> v = si_input(*si, b.input);
        if (!v) continue;
        double scale = 1.0;
        if (!b.of.empty()) {
          const std::optional<double> other = si_input(*si, b.of);
          if (!other || !(*other > 0)) continue;
          scale = *other;
        }
        if ((b.above && *v > *b.above * scale) || (b.below && *v < *b.below * scale))
          return out_of_scope(data, reply,
                              capability_title(data, at_key).name + " does not hold here: " + c.assumption +
                                  ". The stated " + b.input + " is " + number_text(*v) + " " + b.unit +
                                  (b.of.empty() ? std::string() : ", " + number_text(*v / scale) + " times " + b.of) + ".",
                              std::vector<std::string>{at_key});
      }
    }
    return std::nullopt;
  };
  if (std::optional<json::Value> broken = bound_broken(key, reply)) return broken;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items()) {
      const json::Value* step_key = step.is_object() ? step.find("capability") : nullptr;
      if (!step_key || !step_key->is_string() || step_key->text() == key) continue;
      if (std::optional<json::Value> broken = bound_broken(step_key->text(), step)) return broken;
    }
  // The words that contradict an assumption come after a stated value outside its range,
  // which says more precisely why the capability does not hold.
  if (std::optional<json::Value> held = contradicted(key)) return held;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items()) {
      const json::Value* step_key = step.is_object() ? step.find("capability") : nullptr;
      if (!step_key || !step_key->is_string() || step_key->text() == key) continue;
      if (std::optional<json::Value> held = contradicted(step_key->text())) return held;
    }
  // A stated input at or beyond a property of the material the question names. Only where it
  // names one: of zinc diffusing in copper, the solid is the host, which the names leave open.
  if (const std::optional<MaterialLimitBreach> breach = material_limit_breach(records, named, key, reply, tokens))
    return out_of_scope(data, reply,
                        title + " does not hold here: " + breach->limit->assumption + ". The stated " +
                            breach->limit->input + " is " + number_text(breach->stated, 6) + " " + breach->limit->unit +
                            ", and the " + breach->limit->named + " of " + breach->material + " is " +
                            breach->recorded.value + " (built-in data, " + breach->recorded.source + ").",
                        std::vector<std::string>{key});
  // A value stated at one temperature, a result asked at another.
  if (const auto changed = temperature_changed(data, records, tokens, found, reply, key))
    return out_of_scope(data, reply,
                        title + " does not hold here: " + records.stated_temperature.assumption + ". The question asks \"" +
                            changed->first + "\" of a value stated \"" + changed->second + "\".",
                        std::vector<std::string>{key});
  // A quantity the capability does not give, asked by a noun no phrase of its results holds.
  if (const std::optional<std::string> asked = asked_noun_not_given(data, records, tokens, reply, key)) {
    std::string result;
    if (const json::Value* phrase = answer_member(reply, "phrase"); phrase && phrase->is_string()) result = phrase->text();
    const std::vector<std::string> giving = capabilities_giving(data, *asked, 3);
    std::string message = "This asks for the " + *asked + ", which " + title + " does not give" +
                          (result.empty() ? std::string() : "; it gives the " + result) + ".";
    if (const std::string nearest = joined_titles(data, giving); !nearest.empty())
      message += " Results of that name: " + nearest + ".";
    return out_of_scope(data, reply, message, giving);
  }
  // A qualifier asked with the quantity that the answered result is not written with: the
  // capability answers the plain quantity, not the maximum, the initial or the per-atom one.
  for (const Occurrence& o : found) {
    const BeyondRecords::Phrase& p = records.phrases[o.phrase];
    if (p.kind != BeyondRecords::Kind::AskedQualifier || !(qualifier_asked_at(tokens, o) || wanted_as(tokens, o))) continue;
    const AskedQualifier& q = records.asked_qualifiers[p.record];
    if (bounded(records, found, p.record)) continue;
    const auto has = [&](const std::vector<std::string>& keys) {
      return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if ((!q.capabilities.empty() && !has(q.capabilities)) || has(q.except)) continue;
    if (answer_written_with(data, reply, q.words, true) || answer_written_with(data, reply, q.kin, true) ||
        answer_per_unit(reply, q.units))
      continue;
    std::string result;
    if (const json::Value* phrase = answer_member(reply, "phrase"); phrase && phrase->is_string()) result = phrase->text();
    return out_of_scope(data, reply,
                        "This asks for " + q.means + " (\"" + words_of(tokens, o) + "\"), which " + title +
                            " does not give" + (result.empty() ? std::string() : "; it gives the " + result) + ".",
                        std::vector<std::string>{key});
  }
  // Qualifiers are held to a plan's calls as to the answer: a static dielectric constant is no
  // optical one for the index a later call takes the reflectivity of.
  auto misqualified = [&](const std::string& at_key, const json::Value* inputs) -> std::optional<json::Value> {
    const std::string at_title = capability_title(data, at_key).name;
    // A stated value whose qualifier names another quantity than the input it filled.
    if (inputs && inputs->is_object())
      for (const Occurrence& o : found) {
        const BeyondRecords::Phrase& p = records.phrases[o.phrase];
        if (p.kind != BeyondRecords::Kind::Qualifier || (asked_at(tokens, o) && !counts_a_number(tokens, o))) continue;
        const BeyondQualifier& q = records.qualifiers[p.record];
        if (after_any(tokens, o.first, q.not_after)) continue;
        // "X the Q Y is 0.14": a longer qualifier's phrase from the same word says which
        // quantity it qualifies, and that quantity's own value is the one written with it.
        if (std::any_of(found.begin(), found.end(), [&](const Occurrence& other) {
              return other.first == o.first && other.last > o.last &&
                     records.phrases[other.phrase].kind == BeyondRecords::Kind::Qualifier;
            }))
          continue;
        const std::vector<double> numbers = qualified_numbers(tokens, o);
        // "shear modulus E 207 GPa": the input's own symbol after the qualifier states the value
        // as that input; the qualifier names what the question asks about, not that value.
        const bool symbol_after = o.last + 1 < tokens.size() && tokens[o.last + 1].kind == TokenKind::Word;
        for (const QualifierUse& use : q.against) {
          if (use.capability != at_key || (symbol_after && tokens[o.last + 1].raw == use.input)) continue;
          const json::Value* value = inputs->find(use.input);
          if (value && value->is_array() && value->size() > 0) value = &value->items()[0];
          if (!value || !(value->is_string() || value->is_number())) continue;
          const std::optional<double> placed =
              value->is_number() ? std::optional<double>(value->as_double()) : first_number(value->text());
          if (!placed || std::none_of(numbers.begin(), numbers.end(), [&](double n) { return same_number(n, *placed); }))
            continue;
          return out_of_scope(data, reply,
                              "The stated value (\"" + words_of(tokens, o) + "\") is of " + with_the(q.means) + ", and " + at_title +
                                  " takes the " + use.takes + " as " + use.input + ", which it is not. State the " +
                                  use.takes + " to have it answered.",
                              std::vector<std::string>{at_key});
        }
      }
    // The same qualifier written anywhere among the words that describe the value the input
    // took, not only beside it: "the stress, measured as nominal (engineering) stress, is 300 MPa".
    // Looked for among the tokens with their numbers read whole, then as written (where the
    // reading set an aside apart).
    for (const std::span<const Token> stated : {read_tokens, tokens})
    if (inputs && inputs->is_object() && !stated.empty())
      for (size_t r = 0; r < records.qualifiers.size(); ++r) {
        const BeyondQualifier& q = records.qualifiers[r];
        for (const QualifierUse& use : q.against) {
          if (use.capability != at_key) continue;
          const json::Value* value = inputs->find(use.input);
          if (value && value->is_array() && value->size() > 0) value = &value->items()[0];
          if (!value || !(value->is_string() || value->is_number())) continue;
          const std::optional<double> placed =
              value->is_number() ? std::optional<double>(value->as_double()) : first_number(value->text());
          if (!placed) continue;
          static const std::vector<size_t> kNone;
          const std::vector<size_t>& own_phrases = r < records.qualifier_phrases.size() ? records.qualifier_phrases[r] : kNone;
          std::vector<std::string> apposed;
          for (const size_t ph : own_phrases)
            apposed.insert(apposed.end(), records.phrases[ph].pieces.begin(), records.phrases[ph].pieces.end());
          for (size_t i = 0; i < stated.size(); ++i) {
            // A percentage is placed as its fraction ("45 wt%" as 0.45); a list ("= [315, 340]")
            // by its first value.
            const std::optional<double> listed =
                stated[i].kind == TokenKind::Group ? first_number(stated[i].raw) : std::nullopt;
            const bool number_here = stated[i].kind == TokenKind::Number &&
                                     (same_number(stated[i].value, *placed) || same_number(stated[i].value / 100.0, *placed));
            if (!number_here && !(listed && same_number(*listed, *placed))) continue;
            if (q.of_an_ion)
              if (const std::optional<size_t> ion = ion_in_clause(stated, i))
                return out_of_scope(data, reply,
                                    "The stated value (\"" + words_of(stated, ion_and_value(stated, *ion, i)) + "\") is of " +
                                        with_the(q.means) + ", and " + at_title + " takes the " + use.takes + " as " +
                                        use.input + ", which it is not. State the " + use.takes + " to have it answered.",
                                    std::vector<std::string>{at_key});
            // The words describing this value, read once for every phrase looked for.
            std::optional<DescribingPieces> described;
            for (const size_t ph : own_phrases) {
              const BeyondRecords::Phrase& p = records.phrases[ph];
              if (!described) described = describing_pieces(stated, i);
              std::optional<std::pair<size_t, size_t>> at = phrase_in(*described, p.pieces, apposed);
              if (!at) at = bracket_naming(stated, i, p.pieces);
              // Its symbol, by its letter or an abbreviation in its subscript: "α_vol = 36e-6 /K".
              // A symbol assigned the value is never an asked phrase, wherever it stands.
              bool assigned = false;
              if (!at)
                if (const std::optional<size_t> symbol = symbol_naming(stated, i, p.pieces, q.symbols);
                    symbol && stated[*symbol].raw != use.input) {
                  at = std::pair{*symbol, *symbol};
                  assigned = true;
                }
              if (!at || denied(stated, at->first) || after_any(stated, at->first, q.not_after)) continue;
              // Written after the number, with no asking word between ("the specimen is 15 mm
              // wide. Hall voltage?"), the words are the value's own, though a question that asks
              // nothing with a word leaves them in its one clause.
              bool own_words = at->first > i;
              for (size_t k = i + 1; own_words && k <= at->first; ++k) own_words = !asks_at(stated, k);
              if (!own_words && !assigned && asked_at(stated, Occurrence{ph, at->first, at->second}) &&
                  !counts_a_number(stated, Occurrence{ph, at->first, at->second}))
                continue;
              // The value also named as the input takes it ("the critical resolved shear stress is 1 MPa").
              if (phrase_in(*described, phrase_pieces(tokenize(use.takes)), {})) continue;
              // "shear modulus E = 80 GPa": the input's own symbol between them states the value as it.
              bool own_symbol = false;
              for (size_t k = at->second + 1; k < i; ++k) own_symbol = own_symbol || stated[k].raw == use.input;
              if (own_symbol) continue;
              const Occurrence o{ph, at->first, at->second};
              return out_of_scope(data, reply,
                                  "The stated value (\"" + words_of(stated, o) + "\") is of " + with_the(q.means) + ", and " +
                                      at_title + " takes the " + use.takes + " as " + use.input + ", which it is not. State the " +
                                      use.takes + " to have it answered.",
                                  std::vector<std::string>{at_key});
            }
          }
        }
      }
    return std::nullopt;
  };
  if (std::optional<json::Value> held = misqualified(key, reply.find("inputs"))) return held;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items()) {
      const json::Value* step_key = step.is_object() ? step.find("capability") : nullptr;
      if (!step_key || !step_key->is_string() || step_key->text() == key) continue;
      if (std::optional<json::Value> held = misqualified(step_key->text(), step.find("inputs"))) return held;
    }
  return std::nullopt;
}

}  // namespace zy::ask
