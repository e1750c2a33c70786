#include "ask/relation_reading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ask/content_words.h"
#include "ask/index_notation.h"
#include "ask/number_forms.h"
#include "ask/placement.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"
#include "ask/unread_doubts.h"
#include "ask/vocabulary.h"
#include "num/number_text.h"

namespace zy::ask {

namespace {

constexpr size_t kMostRanked = 40;

const std::string kEmpty;

// A member of the terms object when it has the expected JSON type, else nothing.
const json::Value* member(const json::Value& terms, std::string_view name, json::Type type) {
  const json::Value* v = terms.is_object() ? terms.find(name) : nullptr;
  return v && v->type() == type ? v : nullptr;
}

const std::string& text_member(const json::Value& object, std::string_view name) {
  const json::Value* v = object.is_object() ? object.find(name) : nullptr;
  return v && v->is_string() ? v->text() : kEmpty;
}

bool occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  for (size_t s = 0; s + phrase.size() <= words.size(); ++s) {
    bool all = true;
    for (size_t k = 0; k < phrase.size() && all; ++k) all = words[s + k] == phrase[k];
    if (all) return true;
  }
  return false;
}

bool occurs_or_prefixes(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (occurs(phrase, words)) return true;
  if (phrase.size() != 1 || phrase[0].size() < 6) return false;
  for (const std::string& w : words)
    if (w.size() >= phrase[0].size() && w.starts_with(phrase[0])) return true;
  return false;
}

struct StatedQuantity {
  std::string text;
  std::vector<ContextWord> near_words;
  eng::Dimensions dims;
};

const eng::Dimensions* kind_dims(const eng::ModelData& data, const std::string& kind) {
  auto it = data.kinds.find(kind);
  return it == data.kinds.end() ? nullptr : &it->second.dims;
}

bool all_zero(const eng::Dimensions& d) {
  for (const eng::Ratio& r : d.exps)
    if (r.num != 0) return false;
  return true;
}

WordSet content_set(std::string_view text) {
  WordSet set;
  for (std::string& w : content_words(text)) set.insert(std::move(w));
  return set;
}

std::vector<std::string> underscore_pieces(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t cut = text.find('_', start);
    if (cut == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

std::string spaced(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// What the question says as a whole, read once for every relation.
struct QuestionFacts {
  std::vector<std::string> words;
  std::vector<std::string> notes;
  WordSet tags;
  std::vector<StatedQuantity> stated;
  WordSet asked;
  std::optional<eng::LabelReading> label;
  std::vector<std::string> leftover;
};

QuestionFacts read_question_facts(const eng::ModelData& data, const std::vector<Token>& tokens) {
  QuestionFacts q;
  const json::Value& terms = data.terms;
  q.words = question_word_pieces(tokens);

  const char* const note_lists[] = {"unsupported", "sign", "refine"};
  for (const char* name : note_lists) {
    const json::Value* list = member(terms, name, json::Type::Array);
    if (!list) continue;
    const bool prefix = std::string_view(name) != "unsupported";
    for (const json::Value& entry : list->items()) {
      if (!entry.is_string()) continue;
      const std::vector<std::string>& phrase = model_phrase_words(entry.text());
      if (prefix ? occurs_or_prefixes(phrase, q.words) : occurs(phrase, q.words))
        q.notes.push_back("the wording '" + entry.text() + "' is not read by this reader");
    }
  }

  if (const json::Value* context = member(terms, "context", json::Type::Array))
    for (const json::Value& entry : context->items())
      if (entry.is_object() && occurs(model_phrase_words(text_member(entry, "phrase")), q.words))
        q.tags.insert(text_member(entry, "tag"));

  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    // "(111)" is a plane, a list of indices, and never the quantity 111.
    if (t.kind == TokenKind::Mark)
      if (const std::optional<IndexNotation> notation = index_notation_at(tokens, i)) {
        q.notes.push_back("a list of values");
        i += notation->tokens_used;
        continue;
      }
    if (t.kind == TokenKind::Number && (i == 0 || tokens[i - 1].raw != "^")) {
      StatedQuantity sq;
      size_t u = 0;
      if (const std::optional<UnitReading> unit = unit_after_number(tokens, i)) {
        sq.text = t.raw + " " + unit->unit_text;
        sq.dims = unit->unit.dims;
        u = unit->tokens_used;
      } else if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
                 (tokens[i + 1].text == "degrees" || tokens[i + 1].text == "degree")) {
        // "25 degrees" is an angle as surely as "25°" is.
        sq.text = t.raw + " deg";
        sq.dims = eng::Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1);
        u = 1;
      } else {
        sq.text = t.raw;
      }
      sq.near_words = number_context(tokens, i, u);
      q.stated.push_back(std::move(sq));
      i += u + 1;
      continue;
    }
    if (t.kind == TokenKind::Group) q.notes.push_back("a list of values");
    ++i;
  }

  if (!q.stated.empty())
    if (const json::Value* kind_tags = member(terms, "kind_tags", json::Type::Object))
      for (const json::Member& m : kind_tags->members()) {
        const eng::Dimensions* dims = kind_dims(data, m.first);
        if (!dims || all_zero(*dims)) continue;
        for (const StatedQuantity& sq : q.stated)
          if (sq.dims == *dims) {
            q.tags.insert(m.second.is_string() ? m.second.text() : kEmpty);
            break;
          }
      }

  if (const json::Value* defaults = member(terms, "role_default_tags", json::Type::Array))
    for (const json::Value& entry : defaults->items())
      if (q.tags.contains(entry.is_string() ? entry.text() : kEmpty))
        q.notes.push_back("the wording sets which state a stated quantity belongs to");

  std::vector<std::string> asked_words;
  const size_t s = find_asking_clause(tokens).first;
  if (s < tokens.size() && tokens[s].text == "how") asked_words.push_back("how");
  for (const std::string& w : asked_phrase_words(tokens)) {
    size_t start = 0;
    while (start <= w.size()) {
      size_t cut = w.find('-', start);
      if (cut == std::string::npos) cut = w.size();
      if (cut > start) asked_words.push_back(w.substr(start, cut - start));
      start = cut + 1;
    }
  }
  for (const std::string& w : asked_words) {
    std::string n = normalize_word(w);
    if (!is_stop_word(n)) q.asked.insert(std::move(n));
  }

  // Labels in byte order of their phrases: only the longest phrases found count, and two
  // of them naming different quantities leave the asked quantity unnamed.
  std::vector<const std::pair<const std::string, eng::LabelReading>*> labels;
  labels.reserve(data.labels.size());
  for (const auto& entry : data.labels) labels.push_back(&entry);
  std::sort(labels.begin(), labels.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  size_t best = 0;
  bool conflict = false;
  std::vector<std::string> label_words;
  for (const auto* entry : labels) {
    const std::vector<std::string>& phrase = model_phrase_words(entry->first);
    if (phrase.size() < best || !occurs(phrase, asked_words)) continue;
    if (phrase.size() > best) {
      q.label = entry->second;
      label_words = phrase;
      best = label_words.size();
      conflict = false;
    } else if (entry->second.kind != q.label->kind || entry->second.role != q.label->role) {
      conflict = true;
    }
  }
  if (conflict) q.label.reset();

  WordSet label_forms;
  if (q.label)
    for (const std::string& w : label_words) label_forms.insert(normalize_word(w));
  for (const std::string& w : q.asked)
    if (w != "how" && !label_forms.contains(w)) q.leftover.push_back(w);
  std::sort(q.leftover.begin(), q.leftover.end());
  return q;
}

std::optional<CandidateReading> read_relation(const eng::ModelData& data, const SearchIndex& index,
                                              const eng::RelationSpec& relation, const QuestionFacts& q, float score) {
  if (!q.label) return std::nullopt;
  const auto& symbols = relation.symbols;

  std::vector<size_t> candidates;
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].kind == q.label->kind && (q.label->role == "plain" || symbols[k].role == q.label->role))
      candidates.push_back(k);
  if (candidates.empty()) return std::nullopt;
  size_t target = candidates[0];
  if (candidates.size() > 1) {
    std::vector<std::pair<size_t, size_t>> scored;  // (score, symbol)
    for (size_t k : candidates) scored.emplace_back(count_common_words(q.asked, content_set(symbols[k].desc)), k);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (scored[0].first == 0 || scored[1].first == scored[0].first) return std::nullopt;
    target = scored[0].second;
  }

  CandidateReading reading;
  for (const std::string& tag : relation.requires_)
    if (!q.tags.contains(tag)) reading.doubts.push_back("the situation '" + spaced(tag) + "' is not stated");
  for (const std::string& tag : relation.excludes)
    if (q.tags.contains(tag)) return std::nullopt;

  std::vector<size_t> others;
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].name != symbols[target].name) others.push_back(k);
  std::vector<WordSet> other_words;
  for (size_t k : others) {
    WordSet set = content_set(symbols[k].desc);
    for (const auto& [phrase, label] : data.labels)
      if (label.kind == symbols[k].kind && label.role == symbols[k].role)
        for (std::string& w : content_words(phrase)) set.insert(std::move(w));
    other_words.push_back(std::move(set));
  }

  ScoreTable table(q.stated.size(), std::vector<float>(others.size(), 0.0f));
  if (!q.stated.empty() && !others.empty() && !data.kinds.empty()) {
    for (size_t r = 0; r < q.stated.size(); ++r) {
      size_t same = 0;
      for (size_t k : others) {
        const eng::Dimensions* d = kind_dims(data, symbols[k].kind);
        same += d && *d == q.stated[r].dims ? 1 : 0;
      }
      for (size_t c = 0; c < others.size(); ++c) {
        const eng::Dimensions* d = kind_dims(data, symbols[others[c]].kind);
        if (!d || !(*d == q.stated[r].dims)) continue;
        table[r][c] = context_score(q.stated[r].near_words, other_words[c], index.idf) + (same == 1 ? 1.0f : 0.0f);
      }
    }
  }
  const Assignment a = assign_by_margin(table, 1.25f);
  if (!a.rows_left.empty()) return std::nullopt;

  // The quantity asked is none the question states: a value of its dimensions whose words
  // name it at least as well as the symbol the value went to is its own ("D0 = 2.3e-5 m²/s
  // ...: diffusion coefficient?" asks for D, not for D0), and the relation is not read.
  if (const eng::Dimensions* target_dims = kind_dims(data, symbols[target].kind)) {
    WordSet target_words = content_set(symbols[target].desc);
    for (const auto& [phrase, label] : data.labels)
      if (label.kind == symbols[target].kind && label.role == symbols[target].role)
        for (std::string& w : content_words(phrase)) target_words.insert(std::move(w));
    for (const auto& [r, c] : a.pairs) {
      if (!(q.stated[r].dims == *target_dims)) continue;
      const float own = context_score(q.stated[r].near_words, target_words, index.idf);
      if (own > 0.0f && own >= context_score(q.stated[r].near_words, other_words[c], index.idf)) return std::nullopt;
    }
  }

  std::vector<std::optional<std::string>> values(symbols.size());
  for (const auto& [r, c] : a.pairs) values[others[c]] = q.stated[r].text;

  if (const json::Value* implied = member(data.terms, "implied", json::Type::Array)) {
    for (const json::Value& entry : implied->items()) {
      if (!entry.is_object() || !occurs(model_phrase_words(text_member(entry, "phrase")), q.words)) continue;
      const std::string& kind = text_member(entry, "kind");
      const json::Value* role_v = entry.find("role");
      const std::string role = role_v && role_v->is_string() ? role_v->text() : "plain";
      const json::Value* value_v = entry.find("value");
      const double value = value_v && value_v->is_number() ? value_v->as_double() : std::nan("");
      for (size_t k : others) {
        if (symbols[k].kind != kind || symbols[k].role != role || values[k]) continue;
        values[k] = num::float_repr(value) + " " + text_member(entry, "unit");
        break;
      }
    }
  }

  for (size_t k : others) {
    if (values[k]) continue;
    const auto& def = symbols[k].default_value;
    bool needed = !def;
    if (def)
      for (const std::string& tag : def->unless) needed = needed || q.tags.contains(tag);
    if (needed) reading.needs.push_back(symbols[k].name);
  }
  for (size_t k = 0; k < symbols.size(); ++k)
    if (values[k]) reading.inputs.emplace_back(symbols[k].name, eng::input_str(*values[k]));

  reading.doubts.insert(reading.doubts.end(), q.notes.begin(), q.notes.end());
  const eng::RelationSymbol& t = symbols[target];
  WordSet target_words = content_set(t.desc);
  for (const std::string& p : underscore_pieces(t.kind)) target_words.insert(normalize_word(p));
  for (const std::string& p : underscore_pieces(t.role)) target_words.insert(normalize_word(p));
  for (const std::string& w : q.leftover) {
    if (target_words.contains(w) || is_data_noun(w)) continue;
    reading.doubts.push_back("the asked '" + w + "' is not part of " + t.desc);
    break;
  }

  reading.key = relation.key;
  reading.target = t.name;
  reading.score = score;
  return reading;
}

}  // namespace

void settle_formula_readings(std::vector<CandidateReading>& readings, const eng::ModelData& data) {
  auto is_formula = [&data](const CandidateReading& r) {
    return std::any_of(data.relations.begin(), data.relations.end(),
                       [&r](const eng::RelationSpec& rel) { return rel.key == r.key; });
  };
  if (std::all_of(readings.begin(), readings.end(), is_formula)) return;
  std::erase_if(readings, is_formula);
}

RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const std::vector<Token>& tokens,
                                          std::span<const std::pair<size_t, float>> ranked) {
  // Numbers are read whole first, as for the procedures: "5 × 10^-11 m²/s" is one value,
  // and what could not be read around a number keeps every reading from being complete.
  const StatedForms forms = read_stated_forms(tokens);
  QuestionFacts q = read_question_facts(data, forms.tokens);
  std::vector<std::string> unread;
  for (const std::string& text : forms.unread) unread.push_back(unread_doubt(text));
  for (const std::string& text : forms.relative) unread.push_back(relative_doubt(text));
  unread.insert(unread.end(), forms.refused.begin(), forms.refused.end());
  RelationReadings out;
  const size_t count = std::min(ranked.size(), kMostRanked);
  for (size_t i = 0; i < count; ++i) {
    const std::string& key = index.docs[ranked[i].first].key;
    const eng::RelationSpec* relation = nullptr;
    for (const eng::RelationSpec& r : data.relations)
      if (r.key == key) {
        relation = &r;
        break;
      }
    if (!relation) continue;
    if (std::optional<CandidateReading> r = read_relation(data, index, *relation, q, ranked[i].second)) {
      r->doubts.insert(r->doubts.end(), unread.begin(), unread.end());
      out.readings.push_back(std::move(*r));
    }
  }
  if (!q.label) q.notes.push_back("the asked quantity is not named");
  out.notes = std::move(q.notes);
  return out;
}

}  // namespace zy::ask
