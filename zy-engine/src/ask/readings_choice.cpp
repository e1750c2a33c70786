// Choosing among the readings of a question: their order, the decision between complete
// and incomplete, rival and could-be readings, and the debug lines that show them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ask/evidence/asked_elsewhere.h"
#include "ask/reader.h"
#include "ask/replies/replies.h"
#include "ask/search/ranking.h"
#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"
#include "engine/request.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr size_t kInsertionSortBound = 20;
constexpr float kRivalFactor = 1.2f;
constexpr float kSameQuantityRivalFactor = 2.0f;
constexpr float kCouldBeFactor = 1.5f;
constexpr size_t kMostDebugLines = 8;

void set_member(json::Value& reply, std::string key, json::Value value) { reply.set(std::move(key), std::move(value)); }

std::string joined(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

void remove_member(json::Value& reply, std::string_view key) {
  json::Object& members = reply.members_mut();
  members.erase(std::remove_if(members.begin(), members.end(), [key](const json::Member& m) { return m.first == key; }),
                members.end());
}

void order_readings_impl(std::vector<CandidateReading>& readings) {
  auto before = [](const CandidateReading& a, const CandidateReading& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.key < b.key;
  };
  if (readings.size() <= kInsertionSortBound) {
    for (size_t i = 1; i < readings.size(); ++i)
      for (size_t j = i; j > 0 && before(readings[j], readings[j - 1]); --j) std::swap(readings[j], readings[j - 1]);
  } else {
    std::stable_sort(readings.begin(), readings.end(), before);
  }
}

// The normalised head words of the asked output's meaning, or nothing.
std::optional<std::vector<std::string>> target_head_words(const eng::ModelData& data, const CandidateReading& r) {
  if (!r.target) return std::nullopt;
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(data.procedures, r.key);
  if (!spec) return std::nullopt;
  for (const eng::OutputSpec& o : spec->outputs) {
    if (o.symbol != *r.target) continue;
    const std::vector<Token> tokens = tokenize(o.meaning);
    std::vector<std::string> words;
    for (const std::string& h : read_noun_phrase(tokens, 0, tokens.size()).head) {
      std::string n = normalize_word(h);
      if (!n.empty()) words.push_back(std::move(n));
    }
    if (words.empty()) return std::nullopt;
    return words;
  }
  return std::nullopt;
}

std::string debug_quoted_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += '"';
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "]";
}

}  // namespace

void print_debug_lines(const std::vector<CandidateReading>& readings) {
  const char* flag = std::getenv("ZY_ASK_DEBUG");
  if (!flag || std::string_view(flag) != "1") return;
  const size_t count = std::min(readings.size(), kMostDebugLines);
  for (size_t i = 0; i < count; ++i) {
    std::string line = format_debug_line(readings[i]);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void order_readings(std::vector<CandidateReading>& readings) { order_readings_impl(readings); }

std::string format_debug_line(const CandidateReading& r) {
  std::string key = r.key;
  const size_t chars = uni::char_count(key);
  if (chars < 40) key.append(40 - chars, ' ');
  char score[64];
  std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(r.score));
  std::string target = "None";
  if (r.target) {
    const std::string quoted = debug_quoted_list({*r.target});
    target = "Some(" + quoted.substr(1, quoted.size() - 2) + ")";
  }
  return key + " score " + score + " complete " + (r.complete() ? "true" : "false") + " needs " +
         debug_quoted_list(r.needs) + " unread " + std::to_string(r.unplaced) + " doubt " +
         debug_quoted_list(r.doubts) + " target " + target + "\n";
}

json::Value decide(const eng::Model& model, const std::vector<CandidateReading>& readings,
                   const std::vector<std::string>& ranked, const std::vector<std::string>& notes) {
  const eng::ModelData& data = model.data;
  if (readings.empty()) {
    std::string detail = notes.empty() ? "" : " (" + joined(notes, "; ") + ")";
    json::Value reply = outcome_reply(
        eng::kOutOfScope,
        "No capability of this model reads this question" + detail + ". Search the capabilities, or use a documented example.");
    std::vector<std::string> keys;
    for (size_t i = 0; i < ranked.size() && i < kMostAlternatives; ++i) keys.push_back(ranked[i]);
    set_member(reply, "alternatives", alternatives_list(data, keys));
    return reply;
  }

  std::vector<const CandidateReading*> complete;
  for (const CandidateReading& r : readings)
    if (r.complete()) complete.push_back(&r);
  if (complete.empty()) {
    // As between complete readings, one ranked higher by its words that cannot place what the
    // question states, or finds no asked result, gives way to one that places every stated
    // value and answers the asked result: its doubt is the one worth telling. So it does to
    // one that places every stated value and needs less than it ("how many vacancies per
    // m^3 ... at 600 K", where only the density is not given, before the fit of a list of
    // fractions that takes none of them), or that states every input its asked result is
    // computed from ("what fraction of the sites are vacant at 800 K", where the density and
    // the atomic weight only count the sites per volume).
    size_t shown = 0;
    // So does one whose doubt says the asked phrase is, word for word, a result of another
    // capability that reads the question without a doubt and leaves no more unplaced or
    // needed than it ("by how much does its volume increase" of a linear expansion
    // coefficient).
    for (size_t i = 1; i < readings.size() && shown == 0; ++i) {
      const CandidateReading& r = readings[i];
      const eng::ProcedureSpec* spec = eng::find_procedure_spec(data.procedures, r.key);
      if (spec && r.target && r.doubts.empty() && r.unplaced <= readings[0].unplaced &&
          r.needs.size() <= readings[0].needs.size() && asked_result_of(readings[0].doubts, spec->name))
        shown = i;
    }
    if (shown == 0 && (readings[0].unplaced > 0 || !readings[0].target))
      for (size_t i = 1; i < readings.size(); ++i)
        if (readings[i].unplaced == 0 && readings[i].target &&
            (readings[i].needs.empty() || (readings[0].unplaced > 0 && readings[i].needs.size() < readings[0].needs.size()) ||
             answers_from_stated_inputs(data, readings[i]))) {
          shown = i;
          break;
        }
    std::vector<std::string> keys;
    for (size_t i = 0; i < readings.size() && keys.size() < kMostAlternatives; ++i)
      if (i != shown && readings[i].key != readings[shown].key) keys.push_back(readings[i].key);
    return reply_from_reading(model, readings[shown], "reader", alternatives_list(data, keys));
  }

  const CandidateReading& c0 = *complete[0];
  const auto c0_heads = target_head_words(data, c0);
  std::vector<std::string> rivals{c0.key};
  for (size_t i = 1; i < complete.size(); ++i) {
    const CandidateReading& r = *complete[i];
    bool same = c0.target && r.target && *c0.target == *r.target;
    if (!same && c0_heads) {
      const auto heads = target_head_words(data, r);
      same = heads && *heads == *c0_heads;
    }
    if (c0.score <= kRivalFactor * r.score || (same && c0.score <= kSameQuantityRivalFactor * r.score))
      rivals.push_back(r.key);
  }
  if (rivals.size() > 1) {
    json::Value reply =
        reply_from_reading(model, c0, "reader", alternatives_list(data, std::span(rivals).subspan(1)));
    // Rivals that all answer, with one value in one unit, from the same stated values read as
    // the same quantities (the one's inputs among the other's), leave no choice to make: a
    // standard cell potential of 1 M solutions is the one the Nernst equation gives of them.
    // Not where they read the values as other quantities: a carrier concentration taken for
    // donors by the one and acceptors by the other says what the question does not.
    const auto inputs_within = [](const json::Value& some, const json::Value& all) {
      const json::Value* a = some.find("inputs");
      const json::Value* b = all.find("inputs");
      if (!a || !b || !a->is_object() || !b->is_object()) return false;
      for (const auto& [name, value] : a->members()) {
        const json::Value* other = b->find(name);
        if (!other || json::write_compact(*other) != json::write_compact(value)) return false;
      }
      return true;
    };
    const auto solved_value = [](const json::Value& r) -> std::optional<std::pair<double, std::string>> {
      const json::Value* outcome = r.find("outcome");
      const json::Value* answer = r.find("answer");
      if (!outcome || !outcome->is_string() || outcome->text() != eng::kSolved || !answer || !answer->is_object())
        return std::nullopt;
      const json::Value* value = answer->find("value");
      const json::Value* unit = answer->find("unit");
      if (!value || !value->is_number() || !unit || !unit->is_string()) return std::nullopt;
      return std::pair{value->as_double(), unit->text()};
    };
    if (const auto first = solved_value(reply); first && first->first != 0.0) {
      bool agree = true;
      for (size_t i = 1; i < rivals.size() && agree; ++i) {
        const auto rival = std::find_if(complete.begin(), complete.end(),
                                        [&](const CandidateReading* r) { return r->key == rivals[i]; });
        if (rival == complete.end()) {
          agree = false;
          break;
        }
        const json::Value rival_reply = reply_from_reading(model, **rival, "reader", json::Value::array());
        const auto other = solved_value(rival_reply);
        agree = other && other->second == first->second &&
                std::abs(other->first - first->first) <= 1e-9 * std::abs(first->first) &&
                (inputs_within(reply, rival_reply) || inputs_within(rival_reply, reply));
      }
      if (agree) return reply;
    }
    set_member(reply, "outcome", json::Value::string(std::string(eng::kAmbiguous)));
    remove_member(reply, "answer");
    set_member(reply, "message", json::Value::string("This question can be read by several capabilities (" +
                                                     joined(rivals, ", ") + "): choose one."));
    return reply;
  }

  // A reading ranked higher by its words that cannot place what the question states, or
  // finds no result the question asks for, gives way to the reading that places every
  // stated value and answers the asked result; so does a close neighbour that needs what
  // the question does not give. Any other better reading still makes the question
  // ambiguous.
  const CandidateReading& best = readings[0];
  if (best.key == c0.key) return reply_from_reading(model, c0, "reader", json::Value::array());
  const eng::ProcedureSpec* best_spec = eng::find_procedure_spec(data.procedures, best.key);
  const eng::ProcedureSpec* c0_spec = eng::find_procedure_spec(data.procedures, c0.key);
  // So does one whose asked phrase is word for word a result of the complete reading ("the
  // mean yield strength" of listed yield strengths, not the offset yield strength), and one
  // that needs more and doubts its reading where the complete one doubts nothing ("how many
  // atoms are in the unit cell" of a count per cubic metre).
  const bool gives_way = best.unplaced > 0 || !best.target ||
                         (!best.needs.empty() && !best.doubts.empty() && c0.doubts.empty()) ||
                         (!best.needs.empty() && best_spec && c0_spec && close_neighbours(*best_spec, *c0_spec)) ||
                         (c0_spec && asked_result_of(best.doubts, c0_spec->name));
  if (best.score >= kCouldBeFactor * c0.score && !gives_way) {
    json::Value reply = reply_from_reading(model, best, "reader", alternatives_list(data, std::vector{c0.key}));
    set_member(reply, "outcome", json::Value::string(std::string(eng::kAmbiguous)));
    remove_member(reply, "answer");
    set_member(reply, "message", json::Value::string("This could be " + capability_title(data, best.key).name + " or " +
                                                     capability_title(data, c0.key).name + ": choose one."));
    return reply;
  }
  return reply_from_reading(model, c0, "reader", json::Value::array());
}

}  // namespace zy::ask
