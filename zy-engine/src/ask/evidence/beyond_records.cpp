#include "ask/evidence/beyond_records.h"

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

namespace zy::ask {

namespace {

// Marks that end or split a sentence: no phrase of the model holds one, and a phrase never
// runs across one.
constexpr std::string_view kBreakMarks[] = {",", ".", ";", ":", "?", "!", "(", ")"};
// A hyphenated prefix that turns the rest of its word into its opposite.
constexpr std::string_view kOppositePrefixes[] = {"non", "un"};
// The piece a number or a group leaves: a break no phrase matches.
constexpr std::string_view kBreak = "\x01";

template <size_t N>
bool listed(const std::string_view (&list)[N], std::string_view w) {
  return std::find(std::begin(list), std::end(list), w) != std::end(list);
}

bool all_digits_text(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Piece {
  std::string word;
  size_t token;
};

std::vector<Piece> pieces_of(std::span<const Token> tokens) {
  std::vector<Piece> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Word) {
      size_t from = 0;
      const std::string text = without_apostrophes(uni::to_lower(t.text));
      while (from <= text.size()) {
        size_t to = text.find('-', from);
        if (to == std::string::npos) to = text.size();
        std::string w = normalize_word(std::string_view(text).substr(from, to - from));
        if (!w.empty() && w != "the" && w != "a" && w != "an") out.push_back({std::move(w), i});
        from = to + 1;
      }
    } else if (t.kind == TokenKind::Mark) {
      if (t.raw == "-") continue;
      out.push_back({listed(kBreakMarks, t.raw) ? std::string(kBreak) : t.raw, i});
    } else if (t.kind == TokenKind::Number && all_digits_text(t.raw) && i + 2 < tokens.size() &&
               tokens[i + 1].kind == TokenKind::Mark && tokens[i + 1].raw == "-" && !tokens[i + 1].spaced &&
               tokens[i + 2].kind == TokenKind::Word && !tokens[i + 2].spaced) {
      // "4-point" is a name with its count, which "3-point" is not: the digits are its word.
      out.push_back({t.raw, i});
    } else {
      out.push_back({std::string(kBreak), i});
    }
  }
  return out;
}

std::vector<std::string> texts(const json::Value* list) {
  std::vector<std::string> out;
  if (list && list->is_array())
    for (const json::Value& v : list->items())
      if (v.is_string()) out.push_back(v.text());
  return out;
}

std::string text_of(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->is_string() ? v->text() : std::string();
}

std::optional<double> number_of(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->is_number() ? std::optional<double>(v->as_double()) : std::nullopt;
}

// An occurrence of a record's phrase in the question: its first and last token.
struct Occurrence {
  size_t phrase;  // index into BeyondRecords::phrases
  size_t first, last;
};

// A word and its inflections ("yield", "yielding", "yielded"; "transforms", "transformation"):
// past a phrase's first word, a record's words stand for their family, so that a condition
// written "past the yield" is also stated "past yielding". The first word is matched as
// written: alone, "melts" is a condition where "melting point" is none.
std::string_view word_stem(std::string_view w) {
  static constexpr std::string_view kEndings[] = {"ation", "ing", "ion", "ed", "es", "ly", "s"};
  for (std::string_view e : kEndings)
    if (w.size() >= e.size() + 4 && w.ends_with(e)) return w.substr(0, w.size() - e.size());
  return w;
}

// The question's pieces with their stems, found once for every record they are compared with.
struct QuestionPieces {
  std::vector<Piece> pieces;
  std::vector<std::string_view> stems;  // into `pieces`' words

  explicit QuestionPieces(std::span<const Token> tokens) : pieces(pieces_of(tokens)) {
    stems.reserve(pieces.size());
    for (const Piece& p : pieces) stems.push_back(word_stem(p.word));
  }
  QuestionPieces(const QuestionPieces&) = delete;
  QuestionPieces& operator=(const QuestionPieces&) = delete;
};

// Whether the question's piece `at` is of the family of the phrase's piece `k`.
bool same_word_family(const QuestionPieces& question, size_t at, const BeyondRecords::Phrase& phrase, size_t k) {
  const std::string& word = question.pieces[at].word;
  const std::string& record = phrase.pieces[k];
  return word == record || (record != kBreak && word != kBreak && question.stems[at] == phrase.stems[k]);
}

// A condition of two words or more stated with a word of degree between its words ("cooled
// very rapidly" of "cooled rapidly"): one such word of the question may stand inside it.
std::optional<size_t> condition_at(const QuestionPieces& pieces, size_t at, const BeyondRecords::Phrase& phrase) {
  const std::vector<Piece>& question = pieces.pieces;
  const PhrasePieces& want = phrase.pieces;
  size_t q = at + 1, skipped = 0;
  for (size_t k = 1; k < want.size(); ++k) {
    if (q < question.size() && same_word_family(pieces, q, phrase, k)) {
      ++q;
      continue;
    }
    // Only a word that says how much ("very", "extremely") stands inside: "incident light at"
    // is no "incident at".
    if (skipped > 0 || q + 1 >= question.size()) return std::nullopt;
    const std::string& between = question[q].word;
    const bool degree = between.ends_with("ly") || between == "very" || between == "so" || between == "too" ||
                        between == "quite" || between == "rather" || between == "much";
    if (!degree || !same_word_family(pieces, q + 1, phrase, k)) return std::nullopt;
    ++skipped;
    q += 2;
  }
  return q - 1;
}

std::vector<Occurrence> occurrences(const BeyondRecords& records, std::span<const Token> tokens) {
  std::vector<Occurrence> out;
  const QuestionPieces pieces(tokens);
  const std::vector<Piece>& question = pieces.pieces;
  for (size_t at = 0; at < question.size(); ++at) {
    // "non-degenerate", "non-steady": the word's own prefix says the opposite of the phrase.
    if (at > 0 && question[at - 1].token == question[at].token && listed(kOppositePrefixes, question[at - 1].word))
      continue;
    if (const auto it = records.by_first.find(question[at].word); it != records.by_first.end())
      for (const size_t p : it->second) {
        const BeyondRecords::Phrase& phrase = records.phrases[p];
        const size_t length = phrase.pieces.size();
        if (at + length > question.size()) continue;
        bool same = true;
        for (size_t k = 1; k < length && same; ++k) same = same_word_family(pieces, at + k, phrase, k);
        if (same) out.push_back({p, question[at].token, question[at + length - 1].token});
      }
    if (question[at].word == kBreak) continue;
    const auto stem = records.conditions_by_stem.find(pieces.stems[at]);
    if (stem == records.conditions_by_stem.end()) continue;
    for (const size_t p : stem->second) {
      const bool found = std::any_of(out.begin(), out.end(), [&](const Occurrence& o) {
        return o.phrase == p && o.first == question[at].token;
      });
      if (found) continue;
      if (const std::optional<size_t> last = condition_at(pieces, at, records.phrases[p]))
        out.push_back({p, question[at].token, question[*last].token});
    }
  }
  // An adverb and its verb the other way round, one word between them at most: "cooled
  // rapidly", "cooled very rapidly" of "rapidly cooled".
  for (size_t at = 0; at + 1 < question.size(); ++at) {
    if (question[at].word == kBreak) continue;
    const auto reversible = records.reversible_by_second_stem.find(pieces.stems[at]);
    if (reversible == records.reversible_by_second_stem.end()) continue;
    for (const size_t p : reversible->second) {
      const PhrasePieces& stems = records.phrases[p].stems;
      for (size_t k = at + 1; k < question.size() && k <= at + 2; ++k) {
        if (question[k].word == kBreak) break;
        if (pieces.stems[k] != stems[0]) continue;
        const bool found = std::any_of(out.begin(), out.end(), [&](const Occurrence& o) { return o.phrase == p; });
        if (!found) out.push_back({p, question[at].token, question[k].token});
        break;
      }
    }
  }
  return out;
}

bool word_at(std::span<const Token> tokens, size_t i, std::initializer_list<std::string_view> words) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
  return std::find(words.begin(), words.end(), tokens[i].text) != words.end();
}

// "the fatigue life is 1e6 cycles", "an endurance limit of 310 MPa", "Tg = 100 °C": the phrase
// names a value the question states, not what it asks. The link words between are English.
bool states_a_value(std::span<const Token> tokens, const Occurrence& o) {
  size_t i = o.last + 1;
  for (size_t steps = 0; i < tokens.size() && steps < 4; ++i, ++steps) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number) return true;
    if (t.kind == TokenKind::Group) continue;
    if (t.kind == TokenKind::Mark && (t.raw == "=" || t.raw == ":" || t.raw == "≈" || t.raw == "~" || t.raw == "(" ||
                                      t.raw == ")" || t.raw == "-" || t.raw == "−"))
      continue;
    if (word_at(tokens, i, {"is", "are", "was", "were", "of", "equal", "equals", "to", "about", "approximately",
                            "be", "being", "measured"}))
      continue;
    // A short symbol written after the phrase ("the endurance limit σe = ...").
    if (t.kind == TokenKind::Word && steps == 0 && uni::char_count(t.raw) <= 4 &&
        std::any_of(t.raw.begin(), t.raw.end(), [](char c) { return !(c >= 'a' && c <= 'z'); }))
      continue;
    return false;
  }
  return false;
}

// Whether the phrase stands where the question asks: with or right after an asking word, in
// the asking clause before any preposition, or, outside it, as the words that end a question
// after its values ("…: fatigue life?"); never naming a value the question states.
bool asked_in_clause(std::span<const Token> tokens, const Occurrence& o);

bool asked_at(std::span<const Token> tokens, const Occurrence& o) {
  if (states_a_value(tokens, o)) return false;
  if (asked_in_clause(tokens, o)) return true;
  const auto [start, end] = find_asking_clause(tokens);
  if (o.first >= start && o.first < std::max(end, start + 1)) return false;
  size_t next = o.last + 1;
  while (next < tokens.size() && (tokens[next].kind == TokenKind::Group ||
                                  (tokens[next].kind == TokenKind::Mark && (tokens[next].raw == "(" || tokens[next].raw == ")"))))
    ++next;
  return next == tokens.size() || (tokens[next].kind == TokenKind::Mark && tokens[next].raw == "?");
}

// The asking word's own phrase or the asking clause before any preposition.
bool asked_in_clause(std::span<const Token> tokens, const Occurrence& o) {
  // "…, which phases are present?": a phrase that holds its own asking word, or follows one.
  if (word_at(tokens, o.first, {"which", "what"}) || opens_asked_phrase(tokens, o.first) ||
      (o.first > 0 && opens_asked_phrase(tokens, o.first - 1)))
    return true;
  const auto [start, end] = find_asking_clause(tokens);
  if (o.first >= start && o.first < std::max(end, start + 1)) {
    // "… at the boiling point of nitrogen", "… in the resulting microstructure": a phrase after
    // a preposition in the asking clause says where or when, not what is asked.
    bool after_preposition = false;
    for (size_t i = start + 1; i < o.first && !after_preposition; ++i)
      after_preposition = word_at(tokens, i, {"at", "in", "from", "using", "with", "by", "under", "below", "above",
                                              "near", "to", "given", "for", "into", "during", "after", "before",
                                              "between", "within", "on", "when", "if", "terms", "where"});
    return !after_preposition;
  }
  return false;
}

// "a life of 1e6 reversals": a phrase written straight after a number counts or measures
// that stated number, however near the asking words it stands; it is never what is asked.
bool counts_a_number(std::span<const Token> tokens, const Occurrence& o) {
  return o.first > 0 && tokens[o.first - 1].kind == TokenKind::Number;
}

// Whether an asked qualifier qualifies what the question asks: in the asking clause, not a
// count's ("one electron per atom") nor a stated value's ("the true stress is 460 MPa", the
// qualifier read with the two words after it).
bool qualifier_asked_at(std::span<const Token> tokens, const Occurrence& o) {
  for (size_t back = 1; back <= 3 && back <= o.first; ++back)
    if (tokens[o.first - back].kind == TokenKind::Number || word_at(tokens, o.first - back, {"one", "single", "each"}))
      return false;
  // Read with the two words after it, but not past a preposition: "per kilogram at 50 K" says
  // where the asked value is, not that 50 K is it.
  Occurrence phrase = o;
  for (size_t k = o.last + 1, words = 0; k < tokens.size() && words < 2 && tokens[k].kind == TokenKind::Word &&
                                         !word_at(tokens, k, {"at", "with", "under", "for", "in", "from", "after", "during", "on"});
       ++k, ++words)
    phrase.last = k;
  if (states_a_value(tokens, o) || states_a_value(tokens, phrase)) return false;
  return asked_in_clause(tokens, o);
}

// "What is its hardness in HRC?", "... on the Rockwell scale?": a qualifier after "in" or
// "on" that ends the asking clause says what the asked result is wanted as, like a unit.
bool wanted_as(std::span<const Token> tokens, const Occurrence& o) {
  const auto [start, end] = find_asking_clause(tokens);
  if (o.first <= start || o.first >= std::max(end, start + 1) || states_a_value(tokens, o)) return false;
  size_t before = o.first - 1;
  if (word_at(tokens, before, {"the"}) && before > start) --before;
  if (!word_at(tokens, before, {"in", "on", "as"})) return false;
  for (size_t i = o.last + 1; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Mark && (tokens[i].raw == "?" || tokens[i].raw == "." || tokens[i].raw == ";"))
      return true;
    if (tokens[i].kind != TokenKind::Word || i > o.last + 2 || word_at(tokens, i, {"of", "for", "at", "if", "when", "with"}))
      return false;
  }
  return true;
}

// Whether the question sets a bound that an extreme is asked at ("the largest load ... if it
// must stretch no more than 1 mm"): then the extreme is the value at the bound.
bool bounded(const BeyondRecords& records, const std::vector<Occurrence>& found, size_t record) {
  return std::any_of(found.begin(), found.end(), [&](const Occurrence& f) {
    const BeyondRecords::Phrase& p = records.phrases[f.phrase];
    return p.kind == BeyondRecords::Kind::AskedBound && p.record == record;
  });
}

// "not quenched", "without a limited source": a condition the question denies.
bool denied(std::span<const Token> tokens, size_t first) {
  for (size_t back = 1; back <= 2 && back <= first; ++back)
    if (word_at(tokens, first - back, {"not", "no", "without", "never", "nor", "neither", "instead"})) return true;
  return false;
}

std::vector<std::string> noun_words(std::span<const std::string> words, bool drop_materials) {
  std::vector<std::string> out;
  for (const std::string& w : words)
    for (std::string& c : content_words(without_apostrophes(uni::to_lower(w))))
      if (!(drop_materials && is_subject_word(c)) && std::find(out.begin(), out.end(), c) == out.end())
        out.push_back(std::move(c));
  return out;
}

// Whether `phrase` names the result written `result`: every word of its head is the
// result's, ending in the same noun, and the rest of its words, materials set aside, are the
// result's rest ("the thermal conductivity of glass" names a thermal conductivity; "the
// density of states at the Fermi level" names no density).
bool names_result(std::string_view phrase, std::string_view result) {
  const std::vector<Token> pt = tokenize(phrase);
  const std::vector<Token> rt = tokenize(result);
  const std::vector<std::string> ph = noun_words(read_noun_phrase(pt, 0, pt.size()).head, false);
  const std::vector<std::string> rh = noun_words(read_noun_phrase(rt, 0, rt.size()).head, false);
  if (ph.empty() || rh.empty() || ph.back() != rh.back()) return false;
  for (const std::string& w : ph)
    if (std::find(rh.begin(), rh.end(), w) == rh.end()) return false;
  auto rest = [](std::string_view text, const std::vector<std::string>& head) {
    std::vector<std::string> out;
    for (std::string& w : content_words(without_apostrophes(uni::to_lower(text))))
      if (!is_subject_word(w) && std::find(head.begin(), head.end(), w) == head.end() &&
          std::find(out.begin(), out.end(), w) == out.end())
        out.push_back(std::move(w));
    std::sort(out.begin(), out.end());
    return out;
  };
  return rest(phrase, ph) == rest(result, rh);
}

// The phrases a procedure's output or a formula's symbol is written as.
// `own_labels`: of a formula's symbol, only the labels of its own role, not the kind's
// general ones ("engineering stress" is a plain label of every stress, so it says nothing of
// which stress a formula gives).
// `only`, where given: the phrases of that capability alone, which spares a reply's check
// every other formula's symbols against every label.
template <typename F>
void each_result_phrase(const eng::ModelData& data, F&& f, bool formulas = true, bool own_labels = false,
                        const std::string* only = nullptr) {
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (only && p.key != *only) continue;
    for (const eng::OutputSpec& o : p.outputs) {
      f(p.key, o.symbol, o.meaning);
      for (const std::string& w : o.words) f(p.key, o.symbol, w);
    }
  }
  if (!formulas) return;
  for (const eng::RelationSpec& r : data.relations) {
    if (only && r.key != *only) continue;
    for (const eng::RelationSymbol& s : r.symbols) {
      if (!s.desc.empty()) f(r.key, s.name, s.desc);
      for (const auto& [label, reading] : data.labels)
        if (reading.kind == s.kind && (own_labels ? reading.role == s.role && s.role != "plain"
                                                  : reading.role == "plain" || reading.role == s.role))
          f(r.key, s.name, label);
    }
  }
}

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

std::string words_of(std::span<const Token> tokens, const Occurrence& o) {
  std::string out;
  for (size_t i = o.first; i <= o.last && i < tokens.size(); ++i) {
    if (!out.empty() && tokens[i].kind == TokenKind::Word && tokens[i - 1].raw != "-") out += ' ';
    out += tokens[i].raw;
  }
  return out;
}

const json::Value* answer_member(const json::Value& reply, std::string_view key) {
  const json::Value* answer = reply.find("answer");
  return answer && answer->is_object() ? answer->find(key) : nullptr;
}

// Whether the answer's unit is per one of `units`: "mol" is below the bar of "J/(mol*K)".
bool answer_per_unit(const json::Value& reply, std::span<const std::string> units) {
  const json::Value* unit = answer_member(reply, "unit");
  if (units.empty() || !unit || !unit->is_string()) return false;
  const std::string& text = unit->text();
  const size_t bar = text.find('/');
  if (bar == std::string::npos) return false;
  for (size_t i = bar + 1; i < text.size();) {
    size_t end = i;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    if (end > i && std::find(units.begin(), units.end(), text.substr(i, end - i)) != units.end()) return true;
    i = end + 1;
  }
  return false;
}

// The first number written in an input's text as the reply gives it ("20 MPa", "[300, 350] MPa").
std::optional<double> first_number(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || ((c == '-' || c == '.') && i + 1 < text.size())) {
      const std::string rest(text.substr(i));
      char* end = nullptr;
      const double v = std::strtod(rest.c_str(), &end);
      if (end != rest.c_str()) return v;
    }
  }
  return std::nullopt;
}

bool same_number(double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// The numbers the qualifier is written with: the one just before it ("40 at%") and the first
// after it in its clause ("an engineering stress of 300 MPa").
std::vector<double> qualified_numbers(std::span<const Token> tokens, const Occurrence& o) {
  std::vector<double> out;
  // The token's own value: "57 × 10^-6" and "350,000" are one number each.
  auto read = [&](size_t i) {
    if (std::isfinite(tokens[i].value)) out.push_back(tokens[i].value);
    else if (const std::optional<double> v = first_number(tokens[i].text)) out.push_back(*v);
  };
  // A percent sign between them is the number's own unit ("a 0.2 % offset").
  size_t before = o.first;
  if (before > 0 && tokens[before - 1].kind == TokenKind::Mark && tokens[before - 1].raw == "%") --before;
  if (before > 0 && tokens[before - 1].kind == TokenKind::Number) read(before - 1);
  // Or with its unit between them: "80 mm2 at maximum load", "grains 8 µm in radius",
  // "Mv = 200 kg/mol (viscosity average)": the unit whole and at most one word or bracket after it.
  else
    for (size_t j = before; j-- > 0 && before - j <= 9;) {
      if (tokens[j].kind == TokenKind::Mark && (tokens[j].raw == ";" || tokens[j].raw == "?" || tokens[j].raw == "."))
        break;
      if (tokens[j].kind != TokenKind::Number) continue;
      const std::vector<Token> stated(tokens.begin() + static_cast<std::ptrdiff_t>(j), tokens.begin() + static_cast<std::ptrdiff_t>(before));
      const std::optional<UnitReading> u = unit_after_number(stated, 0);
      // A conjunction there closes that value: "height 3.8 mm and width 9 mm" names the 9 mm.
      const bool joined = stated.back().kind == TokenKind::Word && (stated.back().text == "and" || stated.back().text == "or");
      if (u && (u->tokens_used + 1 == stated.size() || (u->tokens_used + 2 == stated.size() && !joined &&
                (stated.back().kind == TokenKind::Word || stated.back().raw == "("))))
        read(j);
      break;
    }
  // Written after a number and its unit ("10 mm wide and 4 mm thick"), the qualifier is that
  // number's; the next one is another value's.
  for (size_t i = o.last + 1; out.empty() && i < tokens.size() && i <= o.last + 8; ++i) {
    if (tokens[i].kind == TokenKind::Number) {
      read(i);
      break;
    }
    if (tokens[i].kind == TokenKind::Mark && (tokens[i].raw == ";" || tokens[i].raw == "?" || tokens[i].raw == "."))
      break;
  }
  return out;
}

std::string number_text(double v, int digits = 3) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

struct MaterialLimitBreach {
  const MaterialLimit* limit;
  std::string material;
  double stated;
  eng::MaterialValue recorded;
};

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
  const std::optional<double> bound = first_number(text);
  if (!bound) return std::nullopt;
  if (limit.stated)
    for (const double v : stated_in_dimensions(tokens, limit.unit))
      if (v >= *bound) return MaterialLimitBreach{&limit, material, v, recorded};
  for (const json::Value& pair : si.items()) {
    if (!pair.is_array() || pair.size() != 2 || !pair.items()[0].is_string() ||
        pair.items()[0].text() != limit.input || !pair.items()[1].is_number())
      continue;
    const double v = pair.items()[1].as_double();
    if (v >= *bound) return MaterialLimitBreach{&limit, material, v, recorded};
  }
  return std::nullopt;
}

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
      for (const MaterialLimit::Own& m : limit.materials)
        for (const PhrasePieces& w : m.words)
          if (!w.empty() && std::search(said.begin(), said.end(), w.begin(), w.end()) != said.end())
            if (auto breach = breach_of(limit, m.name, m.value, *si, tokens)) return breach;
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
    const std::optional<eng::MaterialValue> recorded = named->source->property(only->name, limit.property);
    if (!recorded) continue;
    if (auto breach = breach_of(limit, only->name, *recorded, *si, tokens)) return breach;
  }
  return std::nullopt;
}

// The noun phrase a question asks for, where its head noun heads a quantity the model names
// and is no word of the answering capability's results nor of its name: "the molar volume"
// of a density, "the surface energy" of a planar density. Only a phrase opened by an asking
// word, an arrow or the mark before a terse question's tail is read; a result asked by its
// symbol, or a noun the model knows as no quantity, says nothing.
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

// A result asked at one temperature ("the resistance at 250 °C") from a value stated at
// another ("1.7e-8 ohm m at 20 °C", "a room-temperature modulus of 207 GPa"), by a
// capability that takes no temperature: the value the input took is not the one at the
// asked temperature. The asked temperature and the stated one, as written.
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

// The capabilities whose results are headed by the asked noun, those sharing most of the
// asked words first: the refusal's suggestions, for what was asked.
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

}  // namespace

PhrasePieces phrase_pieces(std::span<const Token> tokens) {
  PhrasePieces out;
  for (Piece& p : pieces_of(tokens)) out.push_back(std::move(p.word));
  return out;
}

namespace {

bool after_any(std::span<const Token> tokens, size_t first, const std::vector<PhrasePieces>& before) {
  if (before.empty()) return false;
  const PhrasePieces said = phrase_pieces(tokens.subspan(0, std::min(first, tokens.size())));
  return std::any_of(before.begin(), before.end(), [&](const PhrasePieces& b) {
    return !b.empty() && said.size() >= b.size() && std::equal(b.rbegin(), b.rend(), said.rbegin());
  });
}

}  // namespace

BeyondRecords read_beyond_records(const eng::ModelData& data) {
  BeyondRecords out;
  const json::Value* beyond = data.terms.is_object() ? data.terms.find("beyond") : nullptr;
  if (!beyond || !beyond->is_object()) return out;
  auto add_phrases = [&](BeyondRecords::Kind kind, size_t record, const std::vector<std::string>& words) {
    for (size_t w = 0; w < words.size(); ++w) {
      PhrasePieces pieces = phrase_pieces(tokenize(words[w]));
      if (pieces.empty()) continue;
      PhrasePieces stems;
      for (const std::string& piece : pieces) stems.emplace_back(word_stem(piece));
      out.by_first[pieces.front()].push_back(out.phrases.size());
      if (kind == BeyondRecords::Kind::Condition && pieces.size() >= 2) {
        out.conditions_by_stem[stems.front()].push_back(out.phrases.size());
        if (pieces.size() == 2 && (pieces[0].ends_with("ly") || pieces[1].ends_with("ly")))
          out.reversible_by_second_stem[stems[1]].push_back(out.phrases.size());
      }
      out.phrases.push_back({kind, record, w, std::move(pieces), std::move(stems)});
    }
  };
  if (const json::Value* list = beyond->find("quantities"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondQuantity q{text_of(r, "quantity"), text_of(r, "why"), texts(r.find("words")), texts(r.find("symbols")),
                       texts(r.find("nearest"))};
      add_phrases(BeyondRecords::Kind::Quantity, out.quantities.size(), q.words);
      for (std::string& e : texts(r.find("evidence"))) out.evidence.push_back(std::move(e));
      out.quantities.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("conditions"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondCondition c{text_of(r, "capability"), text_of(r, "assumption"), texts(r.find("words")), {}};
      if (const json::Value* inputs = r.find("inputs"); inputs && inputs->is_array())
        for (const json::Value& b : inputs->items())
          if (b.is_object()) {
            InputBound bound{text_of(b, "input"), number_of(b, "above"), number_of(b, "below"), text_of(b, "unit"), {}};
            for (const std::string& phrase : texts(b.find("said"))) {
              std::vector<std::string> words;
              for (const Token& t : tokenize(uni::to_lower(phrase)))
                if (t.kind == TokenKind::Word) words.push_back(t.text);
              if (!words.empty()) bound.said.push_back(std::move(words));
            }
            c.bounds.push_back(std::move(bound));
          }
      for (const std::string& u : texts(r.find("unless"))) c.unless.push_back(phrase_pieces(tokenize(u)));
      c.unless_given = texts(r.find("unless_given"));
      add_phrases(BeyondRecords::Kind::Condition, out.conditions.size(), c.words);
      out.conditions.push_back(std::move(c));
    }
  // A condition written once for every capability whose own assumptions hold its words
  // ("slowly cooled", "linear elastic"), the assumption then said as the capability writes
  // it, and for the capabilities it lists whose data does not write it.
  if (const json::Value* list = beyond->find("assumed_conditions"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      std::vector<PhrasePieces> assumed;
      for (const std::string& a : texts(r.find("assumed"))) assumed.push_back(phrase_pieces(tokenize(a)));
      const std::vector<std::string> words = texts(r.find("words"));
      auto add = [&](const std::string& key, std::string assumption) {
        for (const BeyondCondition& c : out.conditions)
          if (c.capability == key && c.assumption == assumption) return;
        add_phrases(BeyondRecords::Kind::Condition, out.conditions.size(), words);
        out.conditions.push_back({key, std::move(assumption), words, {}});
      };
      auto holds = [&](const std::string& text) {
        const PhrasePieces pieces = phrase_pieces(tokenize(text));
        return std::any_of(assumed.begin(), assumed.end(), [&](const PhrasePieces& a) {
          return !a.empty() && std::search(pieces.begin(), pieces.end(), a.begin(), a.end()) != pieces.end();
        });
      };
      for (const eng::ProcedureSpec& spec : data.procedures)
        for (const std::string& a : spec.assumptions)
          if (holds(a)) add(spec.key, "it assumes " + a);
      for (const eng::RelationSpec& rel : data.relations)
        for (const std::string& a : rel.assumptions)
          if (holds(a)) add(rel.key, "it assumes " + a);
      for (const std::string& key : texts(r.find("capabilities"))) add(key, text_of(r, "assumption"));
    }
  if (const json::Value* list = beyond->find("qualifiers"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondQualifier q{text_of(r, "means"), texts(r.find("words")), {}};
      if (const json::Value* against = r.find("against"); against && against->is_array())
        for (const json::Value& a : against->items())
          if (a.is_object()) q.against.push_back({text_of(a, "capability"), text_of(a, "input"), text_of(a, "takes")});
      for (const std::string& w : texts(r.find("not_after"))) q.not_after.push_back(phrase_pieces(tokenize(w)));
      // Every input the model writes as the quantity the qualified value is not ("true
      // stress"), whichever capability takes it; not one whose meaning holds the record's own
      // words ("matrix shear yield strength" takes a shear strength).
      const std::vector<PhrasePieces> taking = [&] {
        std::vector<PhrasePieces> out_pieces;
        for (const std::string& m : texts(r.find("against_inputs"))) out_pieces.push_back(phrase_pieces(tokenize(m)));
        return out_pieces;
      }();
      std::vector<PhrasePieces> own;
      for (const std::string& w : q.words) own.push_back(phrase_pieces(tokenize(w)));
      const auto holds = [](const PhrasePieces& text, const std::vector<PhrasePieces>& phrases) {
        return std::any_of(phrases.begin(), phrases.end(), [&](const PhrasePieces& ph) {
          return !ph.empty() && std::search(text.begin(), text.end(), ph.begin(), ph.end()) != text.end();
        });
      };
      const auto against_input = [&](const std::string& key, const std::string& input, const std::string& meaning) {
        const PhrasePieces text = phrase_pieces(tokenize(meaning));
        if (!holds(text, taking) || holds(text, own)) return;
        for (const QualifierUse& u : q.against)
          if (u.capability == key && u.input == input) return;
        q.against.push_back({key, input, meaning});
      };
      if (!taking.empty()) {
        for (const eng::ProcedureSpec& spec : data.procedures)
          for (const eng::InputSpec& in : spec.inputs) against_input(spec.key, in.symbol, in.meaning);
        for (const eng::RelationSpec& rel : data.relations)
          for (const eng::RelationSymbol& sym : rel.symbols) against_input(rel.key, sym.name, sym.desc);
      }
      add_phrases(BeyondRecords::Kind::Qualifier, out.qualifiers.size(), q.words);
      out.qualifiers.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("asked_qualifiers"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      AskedQualifier q{text_of(r, "means"), texts(r.find("words")), texts(r.find("kin")), texts(r.find("capabilities")),
                       texts(r.find("except")), texts(r.find("units"))};
      add_phrases(BeyondRecords::Kind::AskedQualifier, out.asked_qualifiers.size(), q.words);
      add_phrases(BeyondRecords::Kind::AskedBound, out.asked_qualifiers.size(), texts(r.find("bounded_by")));
      out.asked_qualifiers.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("material_limits"); list && list->is_array())
    for (const json::Value& r : list->items())
      if (r.is_object()) {
        out.material_limits.push_back({text_of(r, "input"), text_of(r, "property"), text_of(r, "unit"),
                                       text_of(r, "named"), text_of(r, "assumption"), texts(r.find("capabilities")),
                                       r.find("stated") && r.find("stated")->is_bool() && r.find("stated")->as_bool()});
        if (const json::Value* own = r.find("materials"); own && own->is_array())
          for (const json::Value& m : own->items()) {
            MaterialLimit::Own o{text_of(m, "name"), {}, {text_of(r, "input"), text_of(m, "value"), text_of(m, "source")}};
            for (const std::string& w : texts(m.find("words"))) o.words.push_back(phrase_pieces(tokenize(w)));
            out.material_limits.back().materials.push_back(std::move(o));
          }
      }
  if (const json::Value* t = beyond->find("stated_temperature"); t && t->is_object()) {
    out.stated_temperature = {texts(t->find("room")), number_of(*t, "room_low_K").value_or(0),
                              number_of(*t, "room_high_K").value_or(0), text_of(*t, "assumption")};
    add_phrases(BeyondRecords::Kind::RoomTemperature, 0, out.stated_temperature.room);
  }
  const auto add_words = [](std::unordered_set<std::string>& set, std::string_view text) {
    for (std::string& w : content_words(without_apostrophes(uni::to_lower(text)))) {
      for (std::string& piece : normalized_pieces(w))
        if (!piece.empty()) set.insert(std::move(piece));
      set.insert(std::move(w));
    }
  };
  const auto add_head = [&](std::string_view text) {
    if (const std::optional<std::string> head = head_noun(text)) out.quantity_heads.insert(*head);
  };
  each_result_phrase(data, [&](const std::string& key, const std::string&, const std::string& text) {
    add_words(out.result_words[key], text);
    add_head(text);
  });
  for (const eng::ProcedureSpec& p : data.procedures) {
    add_words(out.result_words[p.key], p.name);
    for (const eng::InputSpec& in : p.inputs) {
      add_head(in.meaning);
      for (const std::string& w : in.words) add_head(w);
    }
  }
  for (const eng::RelationSpec& r : data.relations) add_words(out.result_words[r.key], r.name);
  for (const BeyondQuantity& q : out.quantities)
    for (const std::string& w : q.words) add_head(w);
  return out;
}

std::vector<std::string> results_named_by(const eng::ModelData& data, std::string_view phrase, bool formulas) {
  std::vector<std::string> out;
  each_result_phrase(
      data,
      [&](const std::string& key, const std::string&, const std::string& text) {
        if (names_result(phrase, text)) out.push_back(key + ": " + text);
      },
      formulas);
  return out;
}

void doubt_contradicted_readings(const BeyondRecords& records, std::span<const Token> tokens,
                                 std::vector<CandidateReading>& readings) {
  if (records.conditions.empty()) return;
  const std::vector<Occurrence> found = occurrences(records, tokens);
  // The first phrase of a condition of the reading's capability that the question states.
  const auto contradicting = [&](const CandidateReading& r) -> const Occurrence* {
    for (const Occurrence& o : found) {
      const BeyondRecords::Phrase& p = records.phrases[o.phrase];
      if (p.kind == BeyondRecords::Kind::Condition && !denied(tokens, o.first) && records.conditions[p.record].capability == r.key)
        return &o;
    }
    return nullptr;
  };
  const bool one_stands = std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) {
    return r.complete() && !contradicting(r);
  });
  if (!one_stands) return;
  for (CandidateReading& r : readings)
    if (r.complete())
      if (const Occurrence* o = contradicting(r))
        r.doubts.push_back("the question says \"" + words_of(tokens, *o) + "\", against the assumption '" +
                           records.conditions[records.phrases[o->phrase].record].assumption + "' of this capability");
}

namespace {

// Whether the call of `key` in the reply (the answer itself or one of its steps) was given
// one of `inputs`; true where none are named.
bool given_any(const json::Value& reply, const std::string& key, std::span<const std::string> inputs) {
  if (inputs.empty()) return true;
  auto has = [&](const json::Value& call) {
    const json::Value* k = call.find("capability");
    const json::Value* given = call.find("inputs");
    if (!k || !k->is_string() || k->text() != key || !given || !given->is_object()) return false;
    return std::any_of(inputs.begin(), inputs.end(), [&](const std::string& name) { return given->find(name) != nullptr; });
  };
  if (has(reply)) return true;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items())
      if (step.is_object() && has(step)) return true;
  return false;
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
    for (const BeyondQuantity& q : records.quantities)
      for (const std::string& symbol : q.symbols)
        if (std::find(asked.begin(), asked.end(), symbol) != asked.end() && !(spec && output_written_as(*spec, symbol))) {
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
      if (c.capability != at_key) continue;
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
  if (std::optional<json::Value> held = contradicted(key)) return held;
  if (const json::Value* steps = reply.find("steps"); steps && steps->is_array())
    for (const json::Value& step : steps->items()) {
      const json::Value* step_key = step.is_object() ? step.find("capability") : nullptr;
      if (!step_key || !step_key->is_string() || step_key->text() == key) continue;
      if (std::optional<json::Value> held = contradicted(step_key->text())) return held;
    }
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
        if (!b.said.empty() && std::none_of(b.said.begin(), b.said.end(), [&](const std::vector<std::string>& phrase) {
              return std::search(question_words.begin(), question_words.end(), phrase.begin(), phrase.end()) !=
                     question_words.end();
            }))
          continue;
        for (const json::Value& pair : si->items()) {
          if (!pair.is_array() || pair.size() != 2 || !pair.items()[0].is_string() || pair.items()[0].text() != b.input ||
              !pair.items()[1].is_number())
            continue;
          const double v = pair.items()[1].as_double();
          if ((b.above && v > *b.above) || (b.below && v < *b.below))
            return out_of_scope(data, reply,
                                capability_title(data, at_key).name + " does not hold here: " + c.assumption +
                                    ". The stated " + b.input + " is " + number_text(v) + " " + b.unit + ".",
                                std::vector<std::string>{at_key});
        }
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
  // A stated value whose qualifier names another quantity than the input it filled.
  const json::Value* inputs = reply.find("inputs");
  if (inputs && inputs->is_object())
    for (const Occurrence& o : found) {
      const BeyondRecords::Phrase& p = records.phrases[o.phrase];
      if (p.kind != BeyondRecords::Kind::Qualifier || (asked_at(tokens, o) && !counts_a_number(tokens, o))) continue;
      const BeyondQualifier& q = records.qualifiers[p.record];
      if (after_any(tokens, o.first, q.not_after)) continue;
      const std::vector<double> numbers = qualified_numbers(tokens, o);
      // "shear modulus E 207 GPa": the input's own symbol after the qualifier states the value
      // as that input; the qualifier names what the question asks about, not that value.
      const bool symbol_after = o.last + 1 < tokens.size() && tokens[o.last + 1].kind == TokenKind::Word;
      for (const QualifierUse& use : q.against) {
        if (use.capability != key || (symbol_after && tokens[o.last + 1].raw == use.input)) continue;
        const json::Value* value = inputs->find(use.input);
        if (value && value->is_array() && value->size() > 0) value = &value->items()[0];
        if (!value || !(value->is_string() || value->is_number())) continue;
        const std::optional<double> placed =
            value->is_number() ? std::optional<double>(value->as_double()) : first_number(value->text());
        if (!placed || std::none_of(numbers.begin(), numbers.end(), [&](double n) { return same_number(n, *placed); }))
          continue;
        return out_of_scope(data, reply,
                            "The stated value (\"" + words_of(tokens, o) + "\") is of " + with_the(q.means) + ", and " + title +
                                " takes the " + use.takes + " as " + use.input + ", which it is not. State the " +
                                use.takes + " to have it answered.",
                            std::vector<std::string>{key});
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
        if (use.capability != key) continue;
        const json::Value* value = inputs->find(use.input);
        if (value && value->is_array() && value->size() > 0) value = &value->items()[0];
        if (!value || !(value->is_string() || value->is_number())) continue;
        const std::optional<double> placed =
            value->is_number() ? std::optional<double>(value->as_double()) : first_number(value->text());
        if (!placed) continue;
        std::vector<std::string> apposed;
        for (const BeyondRecords::Phrase& p : records.phrases)
          if (p.kind == BeyondRecords::Kind::Qualifier && p.record == r) apposed.insert(apposed.end(), p.pieces.begin(), p.pieces.end());
        for (size_t i = 0; i < stated.size(); ++i) {
          // A percentage is placed as its fraction ("45 wt%" as 0.45).
          if (stated[i].kind != TokenKind::Number ||
              !(same_number(stated[i].value, *placed) || same_number(stated[i].value / 100.0, *placed)))
            continue;
          for (size_t ph = 0; ph < records.phrases.size(); ++ph) {
            const BeyondRecords::Phrase& p = records.phrases[ph];
            if (p.kind != BeyondRecords::Kind::Qualifier || p.record != r) continue;
            std::optional<std::pair<size_t, size_t>> at = phrase_describing(stated, i, p.pieces, apposed);
            if (!at) at = bracket_naming(stated, i, p.pieces);
            if (!at || denied(stated, at->first) || after_any(stated, at->first, q.not_after)) continue;
            // Written after the number, with no asking word between ("the specimen is 15 mm
            // wide. Hall voltage?"), the words are the value's own, though a question that asks
            // nothing with a word leaves them in its one clause.
            bool own_words = at->first > i;
            for (size_t k = i + 1; own_words && k <= at->first; ++k) own_words = !asks_at(stated, k);
            if (!own_words && asked_at(stated, Occurrence{ph, at->first, at->second}) &&
                !counts_a_number(stated, Occurrence{ph, at->first, at->second}))
              continue;
            // The value also named as the input takes it ("the critical resolved shear stress is 1 MPa").
            if (phrase_describing(stated, i, phrase_pieces(tokenize(use.takes)), {})) continue;
            // "shear modulus E = 80 GPa": the input's own symbol between them states the value as it.
            bool own_symbol = false;
            for (size_t k = at->second + 1; k < i; ++k) own_symbol = own_symbol || stated[k].raw == use.input;
            if (own_symbol) continue;
            const Occurrence o{ph, at->first, at->second};
            return out_of_scope(data, reply,
                                "The stated value (\"" + words_of(stated, o) + "\") is of " + with_the(q.means) + ", and " +
                                    title + " takes the " + use.takes + " as " + use.input + ", which it is not. State the " +
                                    use.takes + " to have it answered.",
                                std::vector<std::string>{key});
          }
        }
      }
    }
  return std::nullopt;
}

}  // namespace zy::ask
