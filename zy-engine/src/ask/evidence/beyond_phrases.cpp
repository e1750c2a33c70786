#include "ask/evidence/beyond_phrases.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ask/forms/form_tokens.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/placement/material_fill.h"
#include "ask/question_memo.h"
#include "ask/evidence/qualified_values.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/replies.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::beyond {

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
        // A determiner says which thing, never what it is: "at its maximum load" is "at the
        // maximum load", "before any steady state" is "before a steady state".
        if (!w.empty() && w != "the" && w != "a" && w != "an" && w != "its" && w != "any")
          out.push_back({std::move(w), i});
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

}  // namespace

std::string_view word_stem(std::string_view w) {
  static constexpr std::string_view kEndings[] = {"ation", "ing", "ion", "ed", "es", "ly", "s"};
  for (std::string_view e : kEndings)
    if (w.size() >= e.size() + 4 && w.ends_with(e)) return w.substr(0, w.size() - e.size());
  return w;
}

namespace {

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

std::vector<Occurrence> read_occurrences(const BeyondRecords& records, std::span<const Token> tokens) {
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

}  // namespace

std::vector<Occurrence> occurrences(const BeyondRecords& records, std::span<const Token> tokens) {
  // Asked once for the readings' doubts and once more for the reply of a question no
  // reading answers, of the same tokens: the records cannot change while a question is read.
  struct Last {
    uint64_t question = 0;
    const BeyondRecords* records = nullptr;
    std::vector<Token> tokens;
    std::vector<Occurrence> found;
  };
  thread_local Last last;
  const uint64_t question = question_in_reading();
  if (question != 0 && question == last.question && &records == last.records && same_tokens(last.tokens, tokens))
    return last.found;
  std::vector<Occurrence> found = read_occurrences(records, tokens);
  if (question != 0) {
    last.question = 0;  // a copy that throws leaves no half entry behind
    last.tokens.assign(tokens.begin(), tokens.end());
    last.found = found;
    last.records = &records;
    last.question = question;
  }
  return found;
}

bool word_at(std::span<const Token> tokens, size_t i, std::initializer_list<std::string_view> words) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
  return std::find(words.begin(), words.end(), tokens[i].text) != words.end();
}

namespace {

// "the fatigue life is 1e6 cycles", "an endurance limit of 310 MPa", "Tg = 100 °C": the phrase
// names a value the question states, not what it asks. The link words between are English.
bool states_a_value(std::span<const Token> tokens, const Occurrence& o) {
  size_t i = o.last + 1;
  for (size_t steps = 0; i < tokens.size() && steps < 4; ++i, ++steps) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number) return true;
    if (t.kind == TokenKind::Group) continue;
    // A word or two in brackets that qualify the phrase ("the tensile strength (ultimate) is
    // 550 MPa") stand as one step.
    if (t.kind == TokenKind::Mark && t.raw == "(" && i + 2 < tokens.size() && tokens[i + 1].kind == TokenKind::Word) {
      size_t close = i + 1;
      while (close < tokens.size() && close - i <= 2 && tokens[close].kind == TokenKind::Word) ++close;
      if (close < tokens.size() && tokens[close].kind == TokenKind::Mark && tokens[close].raw == ")") {
        i = close;
        continue;
      }
    }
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

bool asked_in_clause(std::span<const Token> tokens, const Occurrence& o);

}  // namespace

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

namespace {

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

}  // namespace

bool counts_a_number(std::span<const Token> tokens, const Occurrence& o) {
  return o.first > 0 && tokens[o.first - 1].kind == TokenKind::Number;
}

namespace {

// "How many X does one Y contain?", "how many X are there in each Y?", "the number of X in
// a Y": an amount of Y written before it is what the asked count is counted in, no value
// the question states.
bool count_asked_in(std::span<const Token> tokens, const Occurrence& o) {
  if (o.first == 0 || !word_at(tokens, o.first - 1, {"one", "each", "every", "a", "an", "single"})) return false;
  const auto [start, end] = find_asking_clause(tokens);
  if (o.first <= start || o.first >= std::max(end, start + 1)) return false;
  for (size_t i = start; i + 1 < o.first; ++i)
    if ((word_at(tokens, i, {"how"}) && word_at(tokens, i + 1, {"many"})) ||
        (word_at(tokens, i, {"number"}) && word_at(tokens, i + 1, {"of"})))
      return true;
  return false;
}

}  // namespace

bool qualifier_asked_at(std::span<const Token> tokens, const Occurrence& o) {
  if (count_asked_in(tokens, o)) return !states_a_value(tokens, o);
  // A number that ends the sentence before ("n = 0.2. Engineering stress?"), or a statement
  // a colon closes ("x = 6: X per mm²?", "y = 1.1 eV: the shortest Y?"), counts nothing of
  // what follows.
  for (size_t back = 1; back <= 3 && back <= o.first; ++back) {
    const Token& t = tokens[o.first - back];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == ";" || t.raw == "!" || t.raw == ":")) break;
    if (t.kind == TokenKind::Number || word_at(tokens, o.first - back, {"one", "single", "each"})) return false;
  }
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

bool wanted_as(std::span<const Token> tokens, const Occurrence& o) {
  const auto [start, end] = find_asking_clause(tokens);
  if (o.first <= start || o.first >= std::max(end, start + 1) || states_a_value(tokens, o)) return false;
  size_t before = o.first - 1;
  // "in the X", "in a X", "in one X": the article or the one stands between.
  if (word_at(tokens, before, {"the", "a", "an", "one"}) && before > start) --before;
  if (!word_at(tokens, before, {"in", "on", "as"})) return false;
  for (size_t i = o.last + 1; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Mark && (tokens[i].raw == "?" || tokens[i].raw == "." || tokens[i].raw == ";"))
      return true;
    if (tokens[i].kind != TokenKind::Word || i > o.last + 2 || word_at(tokens, i, {"of", "for", "at", "if", "when", "with"}))
      return false;
  }
  return true;
}

bool bounded(const BeyondRecords& records, const std::vector<Occurrence>& found, size_t record) {
  return std::any_of(found.begin(), found.end(), [&](const Occurrence& f) {
    const BeyondRecords::Phrase& p = records.phrases[f.phrase];
    return p.kind == BeyondRecords::Kind::AskedBound && p.record == record;
  });
}

bool denied(std::span<const Token> tokens, size_t first) {
  // "not free to expand", "cannot expand freely", "is prevented from expanding freely"; the
  // words that only say whether it may stand between ("is not allowed to expand freely").
  size_t reach = 2;
  for (size_t back = 1; back <= reach && back <= first; ++back) {
    if (word_at(tokens, first - back,
                {"not", "no", "without", "never", "nor", "neither", "instead", "cannot", "cant", "can't", "unable",
                 "prevented"}))
      return true;
    if (reach < 5 && word_at(tokens, first - back, {"allowed", "permitted", "able", "to", "be"})) ++reach;
  }
  return false;
}

namespace {

std::vector<std::string> noun_words(std::span<const std::string> words, bool drop_materials) {
  std::vector<std::string> out;
  for (const std::string& w : words)
    for (std::string& c : content_words(without_apostrophes(uni::to_lower(w))))
      if (!(drop_materials && is_subject_word(c)) && std::find(out.begin(), out.end(), c) == out.end())
        out.push_back(std::move(c));
  return out;
}

}  // namespace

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

std::string words_of(std::span<const Token> tokens, const Occurrence& o) {
  std::string out;
  for (size_t i = o.first; i <= o.last && i < tokens.size(); ++i) {
    if (!out.empty() && tokens[i].kind == TokenKind::Word && tokens[i - 1].raw != "-") out += ' ';
    out += tokens[i].raw;
  }
  return out;
}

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

std::vector<double> qualified_numbers(std::span<const Token> tokens, const Occurrence& o) {
  std::vector<double> out;
  // The token's own value: "57 × 10^-6" and "350,000" are one number each.
  auto read = [&](size_t i) {
    if (std::isfinite(tokens[i].value)) out.push_back(tokens[i].value);
    else if (const std::optional<double> v = first_number(tokens[i].text)) out.push_back(*v);
  };
  size_t before = o.first;
  // "α = 17e-6 /K is the coefficient of area expansion": a link and its article stand between
  // the value and the words that say what it is. The link is read as the one word a value's
  // unit may have after it; a bare number is read right before the link.
  {
    size_t link = before;
    if (link > 0 && word_at(tokens, link - 1, {"the", "a", "an", "its"})) --link;
    if (link > 1 && word_at(tokens, link - 1, {"is", "are", "was", "were", "being"}))
      before = tokens[link - 2].kind == TokenKind::Number ? link - 1 : link;
  }
  // "0.25 in. wide": the inch's period ends nothing; the value is the one before it.
  if (before > 0 && forms::unit_abbreviation_period(tokens, before - 1)) --before;
  // A percent sign between them is the number's own unit ("a 0.2 % offset").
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

bool after_any(std::span<const Token> tokens, size_t first, const std::vector<PhrasePieces>& before) {
  if (before.empty()) return false;
  const PhrasePieces said = phrase_pieces(tokens.subspan(0, std::min(first, tokens.size())));
  return std::any_of(before.begin(), before.end(), [&](const PhrasePieces& b) {
    return !b.empty() && said.size() >= b.size() && std::equal(b.rbegin(), b.rend(), said.rbegin());
  });
}

}  // namespace zy::ask::beyond

namespace zy::ask {

PhrasePieces phrase_pieces(std::span<const Token> tokens) {
  PhrasePieces out;
  for (beyond::Piece& p : beyond::pieces_of(tokens)) out.push_back(std::move(p.word));
  return out;
}

}  // namespace zy::ask
