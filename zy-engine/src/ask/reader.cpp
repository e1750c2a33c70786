#include "ask/reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ask/question/asked_in_order.h"
#include "ask/question/asked_output.h"
#include "ask/question/also_asked.h"
#include "ask/question/backwards_reading.h"
#include "ask/evidence/asked_elsewhere.h"
#include "ask/evidence/beyond_records.h"
#include "ask/evidence/held_by_data.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/search/form_matching.h"
#include "ask/search/index_cache.h"
#include "ask/question_memo.h"
#include "ask/placement/material_fill.h"
#include "ask/placement/material_parts.h"
#include "ask/numbers/number_forms.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_reading.h"
#include "ask/numbers/index_notation.h"
#include "ask/replies/asked_size.h"
#include "ask/replies/asked_unit.h"
#include "ask/forms/passes.h"
#include "ask/search/ranking.h"
#include "ask/reading_pool.h"
#include "ask/question/relation_reading.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_symbols.h"
#include "ask/replies/replies.h"
#include "ask/search/search_index.h"
#include "ask/question/step_plan.h"
#include "ask/question/step_states.h"
#include "ask/question/terse_asking.h"
#include "ask/question/written_laws.h"
#include "ask/replies/unread_doubts.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr size_t kMostFormMatches = 17;
constexpr size_t kMostQueryWords = 60;
constexpr float kRankingCut = 0.28f;
constexpr size_t kMostReadings = 14;
constexpr size_t kMostBroughtBySymbol = 4;
// Symbol texts whose capabilities are kept per model; past it the table starts again.
constexpr size_t kMostKnownSymbols = 4096;

constexpr std::string_view kTooManyCharacters = "The question is longer than {} characters.";
constexpr std::string_view kEarlierResultStated =
    "The question asks its results in an order, the last worked out from the ones before it; read for the last alone, "
    "a stated value takes the place of an earlier result, so the question is not answered. State what that earlier "
    "result needs.";
constexpr std::string_view kLastResultUnanswered =
    "The question asks its results in an order, the last worked out from the ones before it; only an earlier one "
    "could be answered, which is not the result asked last. Ask the last one with what it needs.";
constexpr std::string_view kTooManyTokens = "The question is too long to read.";
constexpr std::string_view kEmptyQuestion = "Type a question, e.g. one of the documented examples.";
constexpr std::string_view kKeylessForm =
    "This documented question is not answered by the package: see the capability's guide for what it computes.";
constexpr std::string_view kFormsDisagree =
    "This question matches documented questions of different capabilities, or reads its values differently: "
    "choose one.";
constexpr std::string_view kNothingRanked =
    "No capability of this model matches these words. Search the capabilities or use one of the documented "
    "examples.";

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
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
    case json::Type::Array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!json_equal(a.items()[i], b.items()[i])) return false;
      return true;
    }
    case json::Type::Object: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i) {
        const json::Member& x = a.members()[i];
        const json::Member& y = b.members()[i];
        if (x.first != y.first || !json_equal(x.second, y.second)) return false;
      }
      return true;
    }
  }
  return false;
}

bool matches_agree(const FormMatch& a, const FormMatch& b) {
  if (a.question->target != b.question->target) return false;
  if (a.inputs.size() != b.inputs.size()) return false;
  for (size_t i = 0; i < a.inputs.size(); ++i) {
    if (a.inputs[i].first != b.inputs[i].first) return false;
    if (!json_equal(input_value_to_json(a.inputs[i].second), input_value_to_json(b.inputs[i].second))) return false;
  }
  return true;
}

void set_member(json::Value& reply, std::string key, json::Value value) { reply.set(std::move(key), std::move(value)); }

const eng::ProcedureSpec* find_procedure(const eng::ModelData& data, std::string_view key) {
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) return &p;
  return nullptr;
}

const eng::RelationSpec* find_relation(const eng::ModelData& data, std::string_view key) {
  for (const eng::RelationSpec& relation : data.relations)
    if (relation.key == key) return &relation;
  return nullptr;
}

std::vector<std::string> ranked_keys(const SearchIndex& index, const std::vector<RankedHit>& ranked) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < ranked.size() && i < kMostAlternatives; ++i) keys.push_back(index.docs[ranked[i].doc].key);
  return keys;
}

// "stretches no more than 3 mm", "must not exceed 250 MPa": a bound on a stated value, whose
// answer is the one at the bound, and no negation of what is asked.
bool bounds_a_value(const std::vector<Token>& tokens, size_t at) {
  auto word = [&](size_t i) -> std::string_view {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word ? std::string_view(tokens[i].text) : std::string_view();
  };
  // "without exceeding 0.5 mm", "without the stress exceeding 200 MPa": a bound, as "not
  // exceed" is, where the words between name what it bounds.
  if (word(at) == "without") {
    for (size_t k = at + 1; k <= at + 4 && !word(k).empty(); ++k)
      if (word(k) == "exceeding") return true;
    return false;
  }
  if (word(at) != "no" && word(at) != "not") return false;
  static constexpr std::string_view kComparisons[] = {"more", "greater", "larger", "higher", "less", "fewer", "lower", "smaller"};
  if (std::find(std::begin(kComparisons), std::end(kComparisons), word(at + 1)) != std::end(kComparisons))
    return word(at + 2) == "than";
  // "must not stretch more than 0.2 mm", "should not expand by more than": a verb between.
  if (word(at) == "not" && !word(at + 1).empty()) {
    size_t k = at + 2;
    if (word(k) == "by") ++k;
    if (std::find(std::begin(kComparisons), std::end(kComparisons), word(k)) != std::end(kComparisons) &&
        word(k + 1) == "than")
      return true;
  }
  return word(at + 1) == "exceed" || word(at + 1) == "exceeding";
}

}  // namespace

namespace {

json::Value ask_question_as_written(const eng::Model& model, std::string_view question);
json::Value ask_question_unordered(const eng::Model& model, std::string_view question);

// "Strain? E 110 GPa, stress 276 MPa", "Fraction transformed: t 90 s, ...": a terse question
// opens with the words of what it asks, then a mark, then its values. Where that is read no
// better than as written, it is the question "What is the strain? ..." and is read so; the
// words are the question's own, only the asking is spelled out. A symbol ("Rg?", "Ms?") is
// no such opening: its asking needs no words, and "the Ms" would read it as another thing.
std::string asked_words_first(std::string_view question) {
  const std::vector<Token> tokens = tokenize(question);
  size_t k = 0;
  while (k < tokens.size() && k < 3 && tokens[k].kind == TokenKind::Word) {
    const std::string& raw = tokens[k].raw;
    // Letters only, and a capital at most to open the sentence: "ASTM?" is an abbreviation.
    if (raw.size() < 4 || !std::all_of(raw.begin(), raw.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }) ||
        !std::all_of(raw.begin() + 1, raw.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }))
      return {};
    ++k;
  }
  if (k == 0 || k + 1 >= tokens.size() || tokens[k].kind != TokenKind::Mark) return {};
  const size_t words_end = tokens[k - 1].to;
  // "Cost = ? m = 3 kg, ...": the equals sign before the mark asks as the mark alone does.
  if (tokens[k].raw == "=" && k + 2 < tokens.size() && tokens[k + 1].raw == "?") ++k;
  if (tokens[k].raw != "?" && tokens[k].raw != ":") return {};
  if (tokens[k + 1].kind != TokenKind::Word && tokens[k + 1].kind != TokenKind::Number) return {};
  // "Name: a = 2, b = 150 s → time to 90 %?": an arrow after the values asks what follows
  // it, and the opening words are a heading.
  for (size_t i = k + 1; i + 1 < tokens.size(); ++i)
    if (is_arrow(tokens, i)) return {};
  // Lowered as it stands after "the".
  std::string words(question.substr(tokens[0].from, words_end - tokens[0].from));
  words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return "What is the " + words + "? " + std::string(question.substr(tokens[k].to));
}

// The sign before a terse question's closing "?": "a = ?", or an estimate asked ("TS ≈ ?",
// "TS ~ ?"), which the course writes where its formula is an approximation.
bool asks_by_sign(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "=" || t.raw == "\u2248" || t.raw == "~");
}

// "BCC, R = 0.124 nm. a = ?", "…; a?": the asked symbol alone after the values, which the
// arrow says as plainly ("BCC, R = 0.124 nm → a") and the reader takes with less doubt.
std::string asked_symbol_last(std::string_view question) {
  const std::vector<Token> tokens = tokenize(question);
  size_t n = tokens.size();
  if (n < 4 || tokens[n - 1].kind != TokenKind::Mark || tokens[n - 1].raw != "?") return {};
  --n;
  if (asks_by_sign(tokens[n - 1])) --n;
  const Token& symbol = tokens[n - 1];
  const Token& sep = tokens[n - 2];
  if (symbol.kind != TokenKind::Word || sep.kind != TokenKind::Mark) return {};
  if (sep.raw != "." && sep.raw != "," && sep.raw != ";") return {};
  std::string asked(question.substr(symbol.from, symbol.to - symbol.from));
  // "Rate = ?": a word capitalized to open its sentence, no symbol, is asked as the word.
  if (asked.size() >= 4 && std::isupper(static_cast<unsigned char>(asked[0])) &&
      std::all_of(asked.begin() + 1, asked.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }))
    asked[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(asked[0])));
  return std::string(question.substr(0, sep.from)) + " \u2192 " + asked;
}

// "m = 3.2 kg, c = $1.50/kg. Cost = ?", "...; material cost?": the words of what is asked
// alone after the values, as asked_words_first takes them before. Where that is read no
// better than as written, it is "What is the cost? m = 3.2 kg, ..." and is read so.
std::string asked_words_last(std::string_view question) {
  const std::vector<Token> tokens = tokenize(question);
  size_t n = tokens.size();
  if (n < 4 || tokens[n - 1].kind != TokenKind::Mark || tokens[n - 1].raw != "?") return {};
  --n;
  if (asks_by_sign(tokens[n - 1])) --n;
  size_t first = n;
  while (first > 0 && n - first < 3 && tokens[first - 1].kind == TokenKind::Word) {
    const std::string& raw = tokens[first - 1].raw;
    if (raw.size() < 4 || !std::all_of(raw.begin(), raw.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }) ||
        !std::all_of(raw.begin() + 1, raw.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }))
      return {};
    --first;
  }
  if (first == n || first < 2) return {};
  const Token& sep = tokens[first - 1];
  if (sep.kind != TokenKind::Mark || (sep.raw != "." && sep.raw != "," && sep.raw != ";")) return {};
  std::string words(question.substr(tokens[first].from, tokens[n - 1].to - tokens[first].from));
  words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  // The values keep the period that closes them: a qualifier at their end ("grains 8 µm in
  // radius.") stays a word of what they state, not of what the question asks.
  return "What is the " + words + "? " + std::string(question.substr(0, sep.from)) + ".";
}

bool is_solved(const json::Value& reply) {
  const json::Value* outcome = reply.find("outcome");
  return outcome && outcome->is_string() && outcome->text() == "SOLVED";
}

}  // namespace

// A reply from a documented form says what that form gives, answered or not: no other
// wording of the question is tried after it.
bool from_documented_form(const json::Value& reply) {
  const json::Value* reading = reply.find("reading");
  return reading && reading->is_string() && reading->text() == "form";
}

json::Value ask_question(const eng::Model& model, std::string_view question) {
  const AskedInOrder in_order = asked_last_in_order(model.data, question);
  if (!in_order.last.empty()) {
    json::Value last_reply = ask_question(model, in_order.last);
    const bool earlier_answered = in_order.earlier_kept && is_solved(last_reply) &&
                                  answers_an_earlier_result(model.data, last_reply, in_order) &&
                                  !answers_the_last_result(model.data, last_reply, in_order);
    if (is_solved(last_reply) && !earlier_answered)
      return skips_an_earlier_result(model.data, last_reply, in_order.earlier, question)
                 ? outcome_reply(eng::kNeedsInput, kEarlierResultStated)
                 : last_reply;
    // The last result read alone may say too little ("what fraction of the cell do they
    // fill?" without the structure named before it); read as written, the question is
    // answered where the answer is not of the kind of a result asked on the way ("Find the
    // lattice parameter, then the interplanar spacing" answered with the lattice parameter
    // answers another question than the one set).
    json::Value written = ask_question_unordered(model, question);
    if (is_solved(written) && !answers_an_earlier_result(model.data, written, in_order)) return written;
    return earlier_answered ? outcome_reply(eng::kNeedsInput, kLastResultUnanswered) : last_reply;
  }
  return ask_question_unordered(model, question);
}

namespace {

json::Value ask_question_unordered(const eng::Model& model, std::string_view question) {
  json::Value reply = ask_question_as_written(model, question);
  if (is_solved(reply) || from_documented_form(reply)) return reply;
  if (const std::string spelled = asked_words_first(question); !spelled.empty())
    if (json::Value spelled_reply = ask_question_as_written(model, spelled); is_solved(spelled_reply))
      return spelled_reply;
  const std::string arrowed = asked_symbol_last(question);
  if (!arrowed.empty())
    if (json::Value arrowed_reply = ask_question_as_written(model, arrowed); is_solved(arrowed_reply))
      return arrowed_reply;
  if (const std::string spelled = asked_words_last(question); !spelled.empty())
    if (json::Value spelled_reply = ask_question_as_written(model, spelled); is_solved(spelled_reply))
      return spelled_reply;
  if (const std::string terse = asked_symbol_arrowed(question); !terse.empty() && terse != arrowed)
    if (json::Value terse_reply = ask_question_as_written(model, terse); is_solved(terse_reply)) return terse_reply;
  if (const std::string plain = without_stated_constants(question, model.data.terms); !plain.empty())
    if (json::Value plain_reply = ask_question(model, plain); is_solved(plain_reply)) return plain_reply;
  if (const std::string plain = without_written_laws(question, model.data.terms); !plain.empty())
    if (json::Value plain_reply = ask_question(model, plain); is_solved(plain_reply)) return plain_reply;
  return reply;
}

json::Value ask_question_as_written(const eng::Model& model, std::string_view question) {
  const eng::ModelData& data = model.data;
  if (uni::char_count(question) > kLongestQuestion)
    return outcome_reply(eng::kInvalidInput, fill(kTooManyCharacters, {std::to_string(kLongestQuestion)}));
  // The materials the question names are read first: an element written by a symbol that
  // spells another word is read as the element wherever the question asks about it so.
  NamedMaterials materials = read_named_materials(model, question);
  const std::vector<Token> tokens = [&] {
    std::vector<Token> read = tokenize(question);
    read_symbols_as_materials(materials, read);
    return read;
  }();
  if (tokens.size() > kMostQuestionTokens) return outcome_reply(eng::kInvalidInput, kTooManyTokens);
  if (tokens.empty()) return outcome_reply("UNRECOGNIZED_FORMAT", kEmptyQuestion);

  const FingerprintScope fingerprint(data);
  const QuestionScope question_scope;
  const std::shared_ptr<const SearchIndex> index = shared_search_index(data);
  const SteadyTokens steady_question(tokens);
  const TokenRange range = trim_question_tokens(tokens);
  const std::span<const Token> trimmed(tokens.data() + range.start, range.end - range.start);

  std::vector<FormMatch> matches;
  for (const DocumentedQuestion& dq : index->documented_questions) {
    if (std::optional<FormMatch> m = match_documented_question(dq, trimmed)) matches.push_back(std::move(*m));
    if (matches.size() == kMostFormMatches) break;
  }
  if (!matches.empty()) {
    std::vector<std::string> keys;
    for (const FormMatch& m : matches)
      keys.push_back(m.question->key.empty() ? "!" + m.question->outcome : m.question->key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    bool agree = keys.size() == 1;
    for (size_t i = 1; agree && i < matches.size(); ++i) agree = matches_agree(matches[0], matches[i]);
    if (agree) {
      const FormMatch& first = matches[0];
      if (!first.question->key.empty()) {
        CandidateReading reading;
        reading.key = first.question->key;
        reading.inputs = clone_named_inputs(first.inputs);
        reading.target = first.question->target;
        if (const eng::ProcedureSpec* spec = find_procedure(data, reading.key))
          reading.target = find_asked_output(*spec, tokens);
        return reply_from_reading(model, reading, "form", json::Value::array());
      }
      const std::string& outcome = first.question->outcome;
      json::Value reply = outcome_reply(outcome.empty() ? "UNRECOGNIZED_FORMAT" : outcome, kKeylessForm);
      set_member(reply, "reading", json::Value::string("form"));
      return reply;
    }
    std::vector<std::string> named;
    for (std::string& k : keys)
      if (!k.starts_with("!")) named.push_back(std::move(k));
    json::Value reply = outcome_reply(eng::kAmbiguous, kFormsDisagree);
    set_member(reply, "alternatives", alternatives_list(data, named));
    set_member(reply, "reading", json::Value::string("form"));
    return reply;
  }

  std::vector<std::vector<WeightedTerm>> query;
  {
    WordSet seen;
    for (size_t at = range.start; at < range.end; ++at) {
      const Token& t = tokens[at];
      if (query.size() == kMostQueryWords) break;
      // "-> [uvtw]": the letters of a notation asked for name the capability that writes it.
      if (t.kind == TokenKind::Group) {
        if (std::string letters = index_notation_letters(t.raw); !letters.empty() && !seen.contains(letters)) {
          seen.insert(letters);
          query.push_back({WeightedTerm{std::move(letters), 1.0f}});
        }
        continue;
      }
      // "h²+k²+l²?": the formula of the sum of the squared indices names it as its words do,
      // which are the model's ("index_square_sum_words").
      if (const size_t sum = index_square_sum_at(tokens, at); sum > 0) {
        for (std::string_view word : field_word_list("index_square_sum_words"))
          if (std::string w = normalize_word(word); !seen.contains(w) && query.size() < kMostQueryWords) {
            seen.insert(w);
            query.push_back({WeightedTerm{std::move(w), 1.0f}});
          }
        at += sum - 1;
        continue;
      }
      if (t.kind != TokenKind::Word) continue;
      // "d110", "LD110": the symbol is the word; its indices are values. "-> at%": the
      // share's abbreviation is its name.
      const size_t glued = glued_index_symbol(t.raw);
      const std::optional<forms::ShareNamed> share = forms::share_named(tokens, at);
      std::string w = share ? normalize_word(share->kind)
                            : normalize_word(without_apostrophes(glued > 0 ? t.text.substr(0, glued) : t.text));
      if (is_stop_word(w) || seen.contains(w)) continue;
      seen.insert(w);
      // "zinc diffusing in copper" asks about diffusion, a word the capabilities write.
      const std::string_view noun = process_noun(w);
      const std::string whole = w;
      query.push_back({WeightedTerm{std::move(w), 1.0f}});
      if (!noun.empty()) query.back().push_back(WeightedTerm{std::string(noun), 0.9f});
      // "d-spacing", "unit-cell": the last piece of a hyphened word names what its whole
      // does where the capabilities write it alone ("interplanar spacing").
      if (const size_t hyphen = whole.rfind('-'); hyphen != std::string::npos && whole.size() - hyphen > 3)
        if (std::string last = normalize_word(whole.substr(hyphen + 1)); !is_stop_word(last))
          query.back().push_back(WeightedTerm{std::move(last), 0.9f});
    }
  }
  // A formula ranked for the question brings the procedures it agrees with: "how much does
  // a copper pipe expand" names the formula's words, but only the procedure fills a named
  // material's coefficient. Each procedure is read once, at the best rank that brought it.
  std::vector<std::pair<const eng::ProcedureSpec*, float>> to_read;
  const auto read_at = [&](const eng::ProcedureSpec& spec, float score) {
    for (const auto& [read, _] : to_read)
      if (read->key == spec.key) return;
    to_read.emplace_back(&spec, score);
  };
  // A formula for a situation the question does not state ("a close-packed metal") is read
  // with that doubt and never answers; it takes none of the places the readings have, which
  // go to what the question may be asking.
  std::optional<std::vector<std::string>> pieces;
  std::shared_ptr<const relations::RelationTables> tables;
  const auto situation_unstated = [&](const eng::RelationSpec& relation) {
    if (relation.requires_.empty()) return false;
    if (!pieces) pieces = question_word_pieces(tokens);
    if (!tables) tables = relations::shared_tables(data);
    return std::any_of(relation.requires_.begin(), relation.requires_.end(),
                       [&](const std::string& tag) { return !relations::situation_stated(*tables, tag, *pieces); });
  };
  // The capabilities to read, chosen from the ranking.
  std::vector<RankedHit> ranked;
  const auto choose_readings = [&] {
    const float top = ranked[0].score;
    size_t places = 0;
    for (size_t i = 0; i < ranked.size() && places < kMostReadings; ++i) {
      if (ranked[i].score < kRankingCut * top) break;
      const std::string& key = index->docs[ranked[i].doc].key;
      if (const eng::ProcedureSpec* spec = find_procedure(data, key)) {
        read_at(*spec, ranked[i].score);
        ++places;
        continue;
      }
      for (const eng::RelationSpec& relation : data.relations)
        if (relation.key == key) {
          if (situation_unstated(relation)) break;
          ++places;
          for (const eng::ProcedureSpec& spec : data.procedures)
            if (procedure_computes_formula(spec, relation)) read_at(spec, ranked[i].score);
          break;
        }
    }
    // "What m do these give?": a result asked by its own symbol brings the capabilities that
    // write it so, however few of the question's other words they share; but not where a
    // ranked capability takes the symbol as an input, which the question may ask backwards.
    const auto ranked_take = [&](const std::string& symbol) {
      for (const auto& [spec, _] : to_read)
        for (const eng::InputSpec& in : spec->inputs)
          if (in.symbol == symbol) return true;
      return false;
    };
    if (const std::vector<std::string> symbols = asked_symbols(tokens); symbols.size() == 1 && !ranked_take(symbols[0])) {
      // Which capabilities write a symbol is the model's answer, asked again by each question
      // that asks by it: looked up once per model, with no lock held while it is.
      SymbolWriters& writers = *index->symbol_writers;
      std::optional<std::vector<uint32_t>> brought;
      {
        const std::lock_guard guard(writers.lock);
        if (const auto it = writers.known.find(symbols[0]); it != writers.known.end()) brought = it->second;
      }
      if (!brought) {
        brought.emplace();
        for (uint32_t at = 0; at < data.procedures.size() && brought->size() < kMostBroughtBySymbol; ++at)
          if (output_written_as(data.procedures[at], symbols[0])) brought->push_back(at);
        const std::lock_guard guard(writers.lock);
        if (writers.known.size() >= kMostKnownSymbols) writers.known.clear();
        writers.known.emplace(symbols[0], *brought);
      }
      for (const uint32_t at : *brought) read_at(data.procedures[at], kRankingCut * top);
    }
  };
  // The ranking and the choice it leads to need no stated values, and reading the stated
  // values needs no ranking: the two are read side by side, a helper thread inside scopes
  // of its own.
  const uint64_t model_print = model_fingerprint(data);
  std::optional<StatedForms> stated;
  std::exception_ptr stated_error;
  const auto stated_forms = [&]() -> StatedForms& {
    if (stated_error) std::rethrow_exception(stated_error);
    return *stated;
  };
  read_side_by_side(2, 1, [&](bool caller, const NextIndex& next) {
    std::optional<FingerprintScope> fingerprint_here;
    std::optional<QuestionScope> question_here;
    std::optional<SteadyTokens> question_tokens_here;
    if (!caller) {
      fingerprint_here.emplace(data, model_print);
      question_here.emplace();
      question_tokens_here.emplace(tokens);
    }
    for (size_t task = next(); task < 2; task = next()) {
      if (task == 1) {
        // Kept for where the values are read: a question no capability ranks for may never
        // read them, and then nothing found reading them stops it.
        try {
          stated = read_stated_forms(tokens, question, index->form_words);
        } catch (...) {
          stated_error = std::current_exception();
        }
        continue;
      }
      ranked = rank_capabilities(*index, query);
      if (!ranked.empty()) choose_readings();
    }
  });
  if (ranked.empty()) {
    // No capability's words: a quantity the model knows it does not compute is still named.
    json::Value reply = outcome_reply("UNRECOGNIZED_FORMAT", kNothingRanked);
    // "ν = 0.30, ε_z = 2.0e-3 → ε_x": symbols alone name no capability by words, but the
    // asked one names its formula, which answers where it reads every stated value.
    if (!data.relations.empty() && !asked_symbols(trimmed).empty()) {
      const StatedForms& forms = stated_forms();
      RelationReadings formulas = read_relation_capability(data, *index, forms, {});
      if (std::any_of(formulas.readings.begin(), formulas.readings.end(), [](const CandidateReading& r) { return r.complete(); })) {
        order_readings(formulas.readings);
        return decide(model, formulas.readings, {}, formulas.notes);
      }
    }
    if (index->beyond)
      if (std::optional<json::Value> beyond = beyond_model_reply(data, *index->beyond, tokens, reply)) return *beyond;
    return reply;
  }

  // Values are placed only from numbers read whole; what could not be read around a
  // number keeps every reading from being complete, and says why.
  const StatedForms forms = [&] {
    StatedForms read = std::move(stated_forms());
    read.parts = parts_of_values(materials, read.tokens);
    read.material_words = materials.words;
    return read;
  }();
  const SteadyTokens steady_forms(forms.tokens);

  std::vector<std::string> unread_doubts;
  for (const std::string& text : forms.unread) unread_doubts.push_back(unread_doubt(text));
  for (const std::string& text : forms.relative) unread_doubts.push_back(relative_doubt(text));
  unread_doubts.insert(unread_doubts.end(), forms.refused.begin(), forms.refused.end());
  // Each candidate is read from the question alone, so the readings are taken side by side
  // and kept in their ranked order; a helper thread reads inside scopes of its own.
  // The formulas are read as one more task, the first.
  std::vector<std::pair<size_t, float>> pairs;
  pairs.reserve(ranked.size());
  for (const RankedHit& h : ranked) pairs.emplace_back(h.doc, h.score);
  RelationReadings formulas;
  std::vector<CandidateReading> candidates(to_read.size());
  const size_t tasks = to_read.size() + 1;
  read_side_by_side(tasks, reading_helpers(), [&](bool caller, const NextIndex& next) {
    std::optional<FingerprintScope> fingerprint_here;
    std::optional<QuestionScope> question_here;
    std::optional<SteadyTokens> question_tokens_here, form_tokens_here;
    if (!caller) {
      fingerprint_here.emplace(data, model_print);
      question_here.emplace();
      question_tokens_here.emplace(tokens);
      form_tokens_here.emplace(forms.tokens);
    }
    for (size_t task = next(); task < tasks; task = next()) {
      if (task == 0) {
        if (!data.relations.empty()) formulas = read_relation_capability(data, *index, forms, pairs);
        continue;
      }
      candidates[task - 1] = read_procedure_capability(data, *index, *to_read[task - 1].first, forms.tokens);
    }
  });
  std::vector<CandidateReading> readings = std::move(formulas.readings);
  const std::vector<std::string> notes = std::move(formulas.notes);
  // "the mass of one polystyrene molecule" asks a quantity a label names once the material's
  // name is read out of it; a procedure none of whose results that phrase names gives some
  // other quantity of the material, never the asked one.
  const auto result_named_by = [&](const eng::ProcedureSpec& spec, const std::string& phrase) {
    const std::string spaced_phrase = " " + phrase + " ";
    for (const eng::OutputSpec& output : spec.outputs)
      for (const std::string& w : output.words)
        if (spaced_phrase.find(" " + folded_ascii(w) + " ") != std::string::npos) return true;
    return false;
  };
  if (!formulas.label_inside_material.empty())
    for (CandidateReading& r : candidates)
      if (const eng::ProcedureSpec* spec = find_procedure(data, r.key); spec && !result_named_by(*spec, formulas.label_inside_material))
        r.doubts.push_back("the question asks for the " + formulas.label_inside_material + ", which " + spec->name +
                           " does not give");
  for (size_t i = 0; i < candidates.size(); ++i) {
    CandidateReading& r = candidates[i];
    r.unplaced += static_cast<uint32_t>(forms.relative.size() + forms.refused.size());
    for (size_t u = 0; u < unread_doubts.size(); ++u) {
      if (u < forms.unread.size() &&
          std::find(r.read_items.begin(), r.read_items.end(), forms.unread[u]) != r.read_items.end())
        continue;
      if (u < forms.unread.size()) ++r.unplaced;
      r.doubts.push_back(unread_doubts[u]);
    }
    r.score = to_read[i].second + r.adjustment;
    for (const std::string& note : notes)
      if (note.starts_with("the wording")) r.doubts.push_back(note);
    readings.push_back(std::move(r));
  }
  if (materials.source) materials.temperatures_k = stated_temperatures(forms.tokens, question, materials.mentions);
  for (CandidateReading& r : readings) {
    if (const eng::ProcedureSpec* spec = find_procedure(data, r.key)) fill_from_materials(materials, r, spec);
    else fill_formula_from_materials(materials, r, data);
  }
  // "the volume fraction of β" from a formula whose result is the α phase's: a result of one
  // phase does not answer for the other phase the question asks of.
  {
    std::string asked_phase;
    for (const std::string& w : asked_of_words(forms.tokens))
      if (asked_phase.empty()) asked_phase = index->phase_names.phase_of(w);
    if (!asked_phase.empty())
      for (CandidateReading& r : readings) {
        const eng::RelationSpec* relation = find_procedure(data, r.key) ? nullptr : find_relation(data, r.key);
        if (!relation || !r.target) continue;
        for (const eng::RelationSymbol& symbol : relation->symbols) {
          if (symbol.name != *r.target) continue;
          std::string own;
          for (const Token& t : tokenize(symbol.desc))
            if (own.empty() && t.kind == TokenKind::Word) own = index->phase_names.phase_of(t.raw);
          if (!own.empty() && own != asked_phase)
            r.doubts.push_back("the question asks of the " + asked_phase + ", and " + symbol.name + " is of the " + own);
        }
      }
  }
  order_readings(readings);

  bool found = false;  // only the first direction word counts
  for (size_t at = 0; at < tokens.size() && !found; ++at) {
    if (tokens[at].kind != TokenKind::Word) continue;
    for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(at, 1))) {
      if (!is_direction_word(piece) || bounds_a_value(tokens, at)) continue;
      const std::string doubt = "the word '" + piece + "' changes the meaning in a way this reader does not read";
      // A negation that leaves the question as a capability reads it is no doubt of that reading.
      // Nor is one whose own words state the situation a formula is written for ("ignore X"
      // where the formula leaves X out): it says what the formula assumes. The phrase must
      // take the word itself: "not ignore X" states no such thing.
      const size_t span = std::min<size_t>(4, tokens.size() - at);
      const std::vector<std::string> from_word = question_word_pieces(std::span(tokens).subspan(at, span));
      const std::vector<std::string> after_word = question_word_pieces(std::span(tokens).subspan(at + 1, span - 1));
      const auto states_required = [&](const eng::RelationSpec& relation) {
        if (relation.requires_.empty()) return false;
        if (!tables) tables = relations::shared_tables(data);
        return std::any_of(relation.requires_.begin(), relation.requires_.end(), [&](const std::string& tag) {
          return relations::situation_stated(*tables, tag, from_word) &&
                 !relations::situation_stated(*tables, tag, after_word);
        });
      };
      bool doubted = false;
      for (CandidateReading& r : readings) {
        const eng::ProcedureSpec* spec = find_procedure(data, r.key);
        const eng::RelationSpec* relation = spec ? nullptr : find_relation(data, r.key);
        const bool aside = spec ? negation_aside(*spec, tokens, at)
                                : relation != nullptr && (negation_aside(data, *relation, tokens, at) ||
                                                          negation_named_by_formula(*relation, tokens, at) ||
                                                          states_required(*relation));
        if (!aside) {
          r.doubts.push_back(doubt);
          doubted = true;
        }
      }
      // "no acceptors (Na = 0)" restates a value: a direction word after it still counts.
      found = doubted || piece != "no";
      break;
    }
  }

  // The formulas' readings as read, before the procedures settle them: a formula the
  // settling drops shows here and nowhere else.
  if (const char* flag = std::getenv("ZY_ASK_DEBUG"); flag && std::string_view(flag) == "1")
    for (const CandidateReading& r : readings)
      if (!find_procedure(data, r.key)) {
        const std::string line = "formula as read: " + format_debug_line(r);
        std::fwrite(line.data(), 1, line.size(), stderr);
      }
  settle_formula_readings(readings, data);
  doubt_half_answers(data, tokens, readings);

  print_debug_lines(readings);

  // No reading answers the question forwards, and every number was read: it may state a
  // value of a result and ask one of the inputs.
  std::optional<json::Value> backwards;
  if (unread_doubts.empty() && std::none_of(readings.begin(), readings.end(),
                                            [](const CandidateReading& r) { return r.complete(); })) {
    std::vector<const eng::ProcedureSpec*> specs;
    for (const auto& [spec, _] : to_read) specs.push_back(spec);
    backwards = answer_backwards(model, *index, forms.tokens, specs);
    // Nor does one capability backwards: a plan of several calls may.
    if (!backwards) backwards = answer_in_steps(model, *index, forms.tokens);
    // Nor a plan of different calls: one formula may be called twice, at a third state.
    if (!backwards) backwards = answer_at_a_third_state(model, *index, forms.tokens);
  }

  // A backwards answer is held to where the model ends like any other.
  json::Value reply;
  if (backwards) {
    reply = std::move(*backwards);
  } else {
    if (index->beyond) doubt_contradicted_readings(*index->beyond, tokens, readings);
    reply = decide(model, readings, ranked_keys(*index, ranked), notes);
    note_filled_values(readings, reply);
  }
  if (std::optional<std::string> unit = asked_unit_of_another_quantity(data, tokens, reply, index->form_words.counted))
    reply = refuse_for_asked_unit(reply, *unit);
  reply = show_in_asked_unit(tokens, std::move(reply));
  if (index->beyond)
    if (std::optional<json::Value> beyond = beyond_model_reply(data, *index->beyond, tokens, reply, &materials, forms.tokens))
      return *beyond;
  // A count asked per a unit of other dimensions, where no record of the model said more.
  if (std::optional<std::string> per = asked_count_per_unit_not_given(data, tokens, reply, index->form_words.area_counts))
    return refuse_for_count_per_unit(data, reply, *per);
  if (std::optional<json::Value> held = held_datum_reply(data, materials, tokens, reply)) return *held;
  show_in_stated_unit(data, tokens, reply);
  show_asked_size(data, tokens, reply);
  return reply;
}

}  // namespace

}  // namespace zy::ask
