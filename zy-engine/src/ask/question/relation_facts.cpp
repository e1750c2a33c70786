// What a question says before any formula is tried: the asked run of words, the stated
// quantities with their words and dimensions, the tags of its situation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ask/evidence/beyond_records.h"
#include "ask/forms/unit_words.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_facts_parts.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/numbers/second_values.h"
#include "ask/question/relation_states.h"
#include "ask/question/relation_symbols.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/part_words.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask::relations {

namespace {

bool phrase_at(const std::vector<std::string>& phrase, const std::vector<std::string>& words, size_t s) {
  if (s + phrase.size() > words.size()) return false;
  for (size_t k = 0; k < phrase.size(); ++k)
    if (words[s + k] != phrase[k]) return false;
  return true;
}

// The labels whose phrase starts with one of `words`, in the order of `labels`: only they
// can stand among the words.
std::vector<uint32_t> labels_starting_in(const RelationTables& tables, const std::vector<std::string>& words) {
  std::vector<uint32_t> found;
  for (const std::string& w : words)
    if (const auto it = tables.labels_by_first_word.find(w); it != tables.labels_by_first_word.end())
      found.insert(found.end(), it->second.begin(), it->second.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// A label's phrase names its kind where it stands outside every longer label's phrase that
// labels another kind: the last word of a two-word name ("fracture toughness") is no name
// of the quantity the word labels alone.
// Only a label that starts among the words can cover one there: `starting` holds those.
bool occurs_outside_longer(const LabelEntry& entry, const std::vector<LabelEntry>& labels,
                           std::span<const uint32_t> starting, const std::vector<std::string>& words) {
  const size_t n = entry.words.size();
  if (n == 0 || n > words.size()) return false;
  for (size_t s = 0; s + n <= words.size(); ++s) {
    if (!phrase_at(entry.words, words, s)) continue;
    const bool covered = std::any_of(starting.begin(), starting.end(), [&](const uint32_t at) {
      const LabelEntry& longer = labels[at];
      const size_t m = longer.words.size();
      if (m <= n || longer.label->kind == entry.label->kind) return false;
      for (size_t t = s + n >= m ? s + n - m : 0; t <= s; ++t)
        if (phrase_at(longer.words, words, t)) return true;
      return false;
    });
    if (!covered) return true;
  }
  return false;
}

}  // namespace

QuestionFacts read_question_facts(const eng::ModelData& data, const RelationTables& tables,
                                  const std::vector<Token>& tokens,
                                  std::span<const std::string> material_words) {
  QuestionFacts q;
  const json::Value& terms = data.terms;
  q.words = question_word_pieces(tokens);

  // A phrase whose first word the question does not write is not in it: most are not.
  const std::unordered_set<std::string_view> question_words(q.words.begin(), q.words.end());
  const auto may_occur = [&](const std::vector<std::string>& phrase) {
    return !phrase.empty() && question_words.contains(phrase.front());
  };
  for (const RelationTables::NotePhrase& note : tables.note_phrases)
    if (note.prefix ? occurs_or_prefixes(note.words, q.words) : may_occur(note.words) && occurs(note.words, q.words))
      q.notes.push_back("the wording '" + note.text + "' is not read by this reader");

  for (const auto& [phrase, tag] : tables.context_phrases)
    if (may_occur(phrase) && occurs(phrase, q.words)) q.tags.insert(tag);
  if (!tables.context_marked_phrases.empty()) {
    const PhrasePieces marked = phrase_pieces(tokens);
    for (const auto& [phrase, tag] : tables.context_marked_phrases)
      if (!phrase.empty() && std::search(marked.begin(), marked.end(), phrase.begin(), phrase.end()) != marked.end())
        q.tags.insert(tag);
  }

  const std::vector<std::pair<size_t, size_t>> seconds = second_values(tokens);
  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    // "(111)" is a plane, a list of indices, and never the quantity 111; the sum of its
    // squared indices is what a formula of a cubic spacing takes of it.
    if (t.kind == TokenKind::Mark)
      if (const std::optional<IndexNotation> notation = index_notation_at(tokens, i)) {
        if (const std::optional<int64_t> sum = cubic_plane_square_sum(tokens, i))
          q.plane_sums.push_back(*sum);
        else
          q.notes.push_back("a list of values");
        i += notation->tokens_used;
        continue;
      }
    // An exponent is no value, signed or not: "in s^-1" asks a unit, it states no 1.
    const bool exponent = (i > 0 && tokens[i - 1].raw == "^") ||
                          (i > 1 && tokens[i - 2].raw == "^" && (tokens[i - 1].raw == "-" || tokens[i - 1].raw == "−"));
    if (t.kind == TokenKind::Number && !exponent) {
      StatedQuantity sq;
      size_t u = 0;
      if (const std::optional<UnitReading> unit = unit_after_value(tokens, i)) {
        sq.text = t.raw + " " + unit->unit_text;
        sq.dims = unit->unit.dims;
        u = unit->tokens_used;
      } else if (const std::optional<values::WrittenPercent> share = values::percent_after(tokens, i);
                 share && share->kind == values::ShareKind::Volume) {
        // "40 vol% fibres": a share of the volume, the percent a volume fraction is read in.
        sq.text = t.raw + " %";
        sq.dims = eng::Dimensions{};
        u = share->tokens;
      } else if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
                 (tokens[i + 1].text == "degrees" || tokens[i + 1].text == "degree")) {
        // "25 degrees" is an angle as surely as "25°" is.
        sq.text = t.raw + " deg";
        sq.dims = eng::Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1);
        u = 1;
      } else {
        sq.text = t.raw;
        // "30 wt%", "0.5 at%": a composition in percent, read as its bare number as the lever
        // rule takes it; a fraction of one only as a phase's weight fraction, in hundredths
        // ("0.5 wt%" is not half of it).
        const std::optional<values::WrittenPercent> percent = values::percent_after(tokens, i);
        sq.in_percent = percent.has_value();
        sq.by_weight = percent && percent->kind == values::ShareKind::Weight;
        if (percent) sq.percent_kind = percent->kind;
        if (percent) {
          static constexpr std::pair<values::ShareKind, std::string_view> kPercentUnits[] = {
              {values::ShareKind::Weight, "wt%"}, {values::ShareKind::Atomic, "at%"}, {values::ShareKind::Mole, "mol%"}};
          sq.percent_unit = "%";
          for (const auto& [kind, written] : kPercentUnits)
            if (percent->kind == kind) sq.percent_unit = written;
        }
      }
      sq.near_words = number_context(tokens, i, u);
      sq.at = i;
      sq.symbol = symbol_given(tokens, i);
      // The bracket may hold other values of that part first ("(density 2.5 g/cm³, E = 72.5 GPa)").
      if (!sq.symbol.empty() && i >= 4 && tokens[i - 1].raw == "=" && tokens[i - 2].raw == sq.symbol)
        for (size_t j = i - 3; j > 0 && j + 12 > i; --j) {
          const std::string& raw = tokens[j].raw;
          if (raw == ")" || raw == "." || raw == ";" || raw == "?" || raw == ":") break;
          if (raw != "(") continue;
          std::string part = values::phase_named(tokens, tokens[j - 1]);
          if (part_words().names_part(part)) sq.symbol_part = std::move(part);
          break;
        }
      sq.of_ion = follows_ion_radius(tokens, i);
      sq.unit_tokens = u;
      for (const auto& [first, second] : seconds)
        if (second == i) sq.second_of = first;
      q.stated.push_back(std::move(sq));
      i += u + 1;
      continue;
    }
    if (t.kind == TokenKind::Group) q.notes.push_back("a list of values");
    ++i;
  }

  share_written_units(q.stated, tokens);

  // "0.144 or 0.145 nm", "either 2 or 4 atoms": values offered as alternatives name one
  // quantity twice and say neither is it, so no formula reads them.
  for (size_t k = 0; k + 1 < q.stated.size(); ++k) {
    const size_t after = q.stated[k].at + q.stated[k].unit_tokens + 1;
    if (after + 1 == q.stated[k + 1].at && tokens[after].kind == TokenKind::Word && tokens[after].text == "or") {
      q.notes.push_back("the values '" + q.stated[k].text + "' and '" + q.stated[k + 1].text +
                        "' are alternatives: state the one meant");
      break;
    }
  }

  // "from 5 MPa to 2 MPa", "falls from 10 MPa to 3.7 MPa": the first of two values of one
  // kind is the initial one, whatever words stand before it.
  // "drawn from a diameter of 15.2 mm to 11.4 mm": a few words naming the quantity may
  // stand between "from" and the first value. The token of that "from", where there is one.
  auto from_before = [&](size_t at) -> std::optional<size_t> {
    for (size_t i = at, seen = 0; i-- > 0 && seen < 5; ++seen) {
      if (tokens[i].kind == TokenKind::Mark && tokens[i].raw == "-") continue;  // "cross-sectional"
      if (tokens[i].kind != TokenKind::Word) return std::nullopt;
      if (tokens[i].text == "from") return i;
    }
    return std::nullopt;
  };
  // "... to a diameter of 11.4 mm": so too between "to" and the value it reaches. The token
  // of that "to", where there is one.
  auto to_before = [&](size_t at) -> std::optional<size_t> {
    for (size_t i = at, seen = 0; i-- > 0 && seen < 5; ++seen) {
      if (tokens[i].kind == TokenKind::Mark && tokens[i].raw == "-") continue;
      if (tokens[i].kind != TokenKind::Word || tokens[i].text == "from") return std::nullopt;
      if (tokens[i].text == "to") return i;
    }
    return std::nullopt;
  };
  std::vector<char> initial(q.stated.size(), 0);
  std::vector<size_t> from_at(q.stated.size(), 0);
  for (size_t k = 0; k + 1 < q.stated.size(); ++k)
    if (const std::optional<size_t> from = from_before(q.stated[k].at);
        from && q.stated[k].dims == q.stated[k + 1].dims && to_before(q.stated[k + 1].at)) {
      q.stated[k].near_words.insert(q.stated[k].near_words.begin(), ContextWord{"initial", 1.0f});
      initial[k] = 1;
      from_at[k] = *from;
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

  // "D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K → ?": a symbol written straight before a value
  // names that value, as "D0 =" would; it asks for nothing.
  auto names_a_value = [&](const std::string& written) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Word && (tokens[i].text == written || tokens[i].raw == written) &&
          (tokens[i + 1].kind == TokenKind::Number || tokens[i + 1].kind == TokenKind::Group))
        return true;
    return false;
  };
  // "Mass of Zn corroded = ?": a word that opens a sentence is written with a capital, and
  // where it is the first word of a label of the model, followed by "of", the one thing the
  // quantity is of and a participle saying what became of it, it opens the asked noun
  // phrase, not a symbol. An irregular participle ("Mass of tin lost") is known as the
  // word that follows the opening word in a label ("mass lost").
  auto participle_at = [&](size_t k, const std::string& opening) {
    if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
    const std::string& w = tokens[k].text;
    if (uni::char_count(w) >= 5 && w.ends_with("ed") && !w.ends_with("eed")) return true;
    return std::any_of(tables.labels.begin(), tables.labels.end(), [&](const LabelEntry& entry) {
      return entry.words.size() == 2 && entry.words[0] == opening && entry.words[1] == w;
    });
  };
  auto capitalised_label_word = [&](const std::string& written) {
    if (uni::char_count(written) < 4 || written[0] < 'A' || written[0] > 'Z') return false;
    if (!std::all_of(written.begin() + 1, written.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
    const std::string lower = uni::to_lower(written);
    // "Heat to raise 120 g of gold by 90 °C?", "Heat needed to warm ...": a word that is a
    // whole label of the model, opening the question before an infinitive or a participle,
    // is that quantity named, as no symbol is followed so. So is one opening a later sentence
    // before "for" or "to" ("n = 2, t0.5 = 30 min. Time for y = 0.75?").
    const bool whole_label = std::any_of(tables.labels.begin(), tables.labels.end(),
                                         [&](const LabelEntry& entry) { return entry.words.size() == 1 && entry.words.front() == lower; });
    if (!tokens.empty() && tokens[0].kind == TokenKind::Word && tokens[0].raw == written && tokens.size() > 2 &&
        tokens[1].kind == TokenKind::Word && tokens[2].kind == TokenKind::Word &&
        (tokens[1].text == "to" || participle_at(1, lower)) && whole_label)
      return true;
    for (size_t i = 0; whole_label && i + 2 < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Word || tokens[i].raw != written) continue;
      const bool opens = i == 0 || (tokens[i - 1].kind == TokenKind::Mark && (tokens[i - 1].raw == "." || tokens[i - 1].raw == "?" ||
                                                                             tokens[i - 1].raw == "!" || tokens[i - 1].raw == ";"));
      if (opens && tokens[i + 1].kind == TokenKind::Word && (tokens[i + 1].text == "for" || tokens[i + 1].text == "to"))
        return true;
    }
    bool of_follows = false;
    for (size_t i = 0; i + 3 < tokens.size() && !of_follows; ++i)
      of_follows = tokens[i].kind == TokenKind::Word && tokens[i].raw == written &&
                   tokens[i + 1].kind == TokenKind::Word && tokens[i + 1].text == "of" &&
                   tokens[i + 2].kind == TokenKind::Word && !is_stop_word(tokens[i + 2].text) &&
                   participle_at(i + 3, lower);
    if (!of_follows) return false;
    return std::any_of(tables.labels.begin(), tables.labels.end(),
                       [&](const LabelEntry& entry) { return entry.words.size() > 1 && entry.words.front() == lower; });
  };
  if (const std::vector<std::string> symbols = asked_symbols(tokens);
      !symbols.empty() && (looks_like_symbol(symbols[0]) || letter_asked_straight(tokens, symbols[0])) &&
      !names_a_value(symbols[0]) && !capitalised_label_word(symbols[0]))
    // "|RH|": a size asked by its bars is asked of the quantity between them.
    q.asked_symbol = symbols[0].size() > 2 && symbols[0].front() == '|' && symbols[0].back() == '|'
                         ? symbols[0].substr(1, symbols[0].size() - 2)
                         : symbols[0];
  std::vector<char> run_tokens;
  const std::vector<std::string> asked_words = asked_run(tables, tokens, run_tokens);
  // The words that name a stated value itself stop at the asked phrase: in "What rod
  // diameter gives an elongation of 0.1 mm", 0.1 mm is an elongation, not a diameter.
  // A value's unit and the word right after it are its own: in "72 GPa fibres in a 3 GPa
  // matrix", "fibres" names 72 GPa and says nothing of 3 GPa.
  // "10 mm in diameter and 150 mm long": "in diameter" is the 10 mm's, as "at fracture" is
  // the 60 mm^2's in "has 60 mm^2 at fracture" and "after fracture" the 62.5 mm's.
  std::vector<std::pair<size_t, std::string>> by_verbs;  // (value, the verb its "by" states the change of)
  std::vector<char> owned(tokens.size(), 0);
  for (StatedQuantity& sq : q.stated) {
    for (size_t i = sq.at; i <= sq.at + sq.unit_tokens + 1 && i < tokens.size(); ++i)
      owned[i] = tokens[i].kind == TokenKind::Word || i <= sq.at + sq.unit_tokens ? 1 : 0;
    if (const size_t after = sq.at + sq.unit_tokens + 1;
        after + 1 < tokens.size() && tokens[after].kind == TokenKind::Word &&
        (tokens[after].text == "in" || tokens[after].text == "at" || tokens[after].text == "after") &&
        tokens[after + 1].kind == TokenKind::Word) {
      owned[after + 1] = 1;
      for (std::string& w : content_words(tokens[after + 1].text)) sq.own_words.insert(std::move(w));
    } else if (after + 1 < tokens.size() && tokens[after].kind == TokenKind::Word && tokens[after].text == "when" &&
               tokens[after + 1].kind == TokenKind::Word) {
      // "380 GPa when nonporous", "when fully dense": the state said right after the value,
      // with its adverb, is the value's as a word before it would be.
      size_t state = after + 1;
      if (tokens[state].text.ends_with("ly") && state + 1 < tokens.size() && tokens[state + 1].kind == TokenKind::Word)
        ++state;
      for (size_t i = after + 1; i <= state; ++i) {
        owned[i] = 1;
        for (std::string& w : content_words(tokens[i].text)) sq.own_words.insert(std::move(w));
      }
    }
  }
  // The asked phrase and every stated value's unit end the words that name a value: a unit
  // written as a word ("at <T> is <value>") names no value after it, and the condition it
  // closes ("the X at <T> is") stands between that value and its name.
  std::vector<char> context_ends(run_tokens);
  context_ends.resize(tokens.size(), 0);
  for (const StatedQuantity& other : q.stated)
    for (size_t i = other.at + 1; i <= other.at + other.unit_tokens && i < tokens.size(); ++i) context_ends[i] = 1;
  for (size_t k = 0; k < q.stated.size(); ++k) {
    StatedQuantity& sq = q.stated[k];
    const size_t u = sq.unit_tokens;
    for (const ContextWord& w : number_context(tokens, sq.at, u, context_ends))
      if (w.weight > 0.5f) sq.own_words.insert(w.word);  // not the words of the next value
    if (initial[k]) sq.own_words.insert("initial");
    const std::optional<UnitReading> size_unit = unit_after_value(tokens, sq.at);
    const double metres = size_unit ? tokens[sq.at].value * size_unit->unit.factor : 0.0;
    if (sizes_a_fibre(tokens, sq.at + u + 1, sq.dims, metres, tables)) {
      sq.sizes_fibre = true;
      sq.own_words.insert("diameter");
      sq.near_words.push_back(ContextWord{"diameter", 1.0f});
    }
    // "... stretch an aluminium rod 400 mm long ... by 0.2 mm": the amount after "by" is
    // the change the sentence's verb names, past the sizes stated between them ("Stretch a
    // 4 m wire 3 mm in diameter by 2 mm").
    if (sq.at > 0 && tokens[sq.at - 1].kind == TokenKind::Word && tokens[sq.at - 1].text == "by")
      for (size_t i = sq.at - 1; i-- > 0;) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == ":"))
          break;
        // "grows by 1.2 mm when heated by 100 °C": a verb before another value's "by" is
        // that value's.
        if (t.kind == TokenKind::Number && i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].text == "by")
          break;
        if (t.kind != TokenKind::Word) continue;
        if (const std::string n = normalize_word(t.text); tables.change_verbs.contains(n)) {
          sq.own_words.insert(n);
          sq.near_words.push_back(ContextWord{n, 1.0f});
          by_verbs.emplace_back(k, n);
          break;
        }
      }
    // "rolled to 300 mm^2", "drawn to 11.4 mm": the verb before "to" names the state the
    // value is of, as a word before it would ("the rolled section of 300 mm^2"). A verb of
    // a change is dropped again below: its value is no change.
    // So too with the quantity named between ("drawn to a diameter of 11.4 mm").
    if (const std::optional<size_t> to = to_before(sq.at); to && *to > 0 && tokens[*to - 1].kind == TokenKind::Word)
      if (const std::string verb = normalize_word(tokens[*to - 1].text); !is_stop_word(verb)) {
        sq.own_words.insert(verb);
        sq.near_words.push_back(ContextWord{verb, 1.0f});
      }
    sq.change = stated_as_change(tables, tokens, sq);
    {
      const size_t after = sq.at + sq.unit_tokens + 1;
      sq.amount_of_change = (sq.at > 0 && tokens[sq.at - 1].kind == TokenKind::Word && tokens[sq.at - 1].text == "by") ||
                            (after < tokens.size() && tokens[after].kind == TokenKind::Word &&
                             tables.change_verbs.contains(normalize_word(tokens[after].text)));
    }
    auto add_words = [&](const Token& t) {
      if (t.kind == TokenKind::Word)
        for (std::string& w : content_words(t.text)) sq.span_words.insert(std::move(w));
    };
    size_t counted = 0;
    for (size_t i = sq.at; i-- > 0 && counted < 6;) {
      const Token& t = tokens[i];
      if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || run_tokens[i] || owned[i] ||
          (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")))
        break;
      counted += t.kind == TokenKind::Word ? 1 : 0;
      add_words(t);
    }
    if (sq.at + u + 1 < tokens.size()) add_words(tokens[sq.at + u + 1]);
    size_t from = sq.at;
    while (from > 0) {
      const Token& t = tokens[from - 1];
      if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || run_tokens[from - 1] ||
          (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == ",")))
        break;
      --from;
    }
    sq.clause_after_value = from > 0 && tokens[from - 1].kind != TokenKind::Mark;
    // "After it breaks, the gauge marks are 61 mm apart": a phrase that opens
    // the sentence, holds no value and ends in a comma says when or of what the clause after
    // it speaks.
    sq.clause_pieces = question_word_pieces(std::span<const Token>(tokens.data() + from, sq.at - from));
    if (from > 0 && tokens[from - 1].kind == TokenKind::Mark && tokens[from - 1].raw == ",") {
      size_t start = from - 1;
      bool bare = true;
      while (start > 0 && bare) {
        const Token& t = tokens[start - 1];
        if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == ":")) break;
        bare = t.kind != TokenKind::Number && t.kind != TokenKind::Group && !run_tokens[start - 1] &&
               !(t.kind == TokenKind::Mark && t.raw == ",");
        --start;
      }
      if (bare && start + 1 < from) {
        std::vector<std::string> pieces = question_word_pieces(std::span<const Token>(tokens.data() + start, from - 1 - start));
        pieces.insert(pieces.end(), sq.clause_pieces.begin(), sq.clause_pieces.end());
        sq.clause_pieces = std::move(pieces);
      }
    }
  }
  read_change_ends(data, tables, tokens, initial, from_at, q.stated);
  // The verb is the amount's, not a name of the values between it and "by": in "stretch a
  // rod 400 mm long by 0.2 mm" the 400 mm is no elongation.
  for (const auto& [owner, verb] : by_verbs)
    for (size_t k = 0; k < q.stated.size(); ++k) {
      if (k == owner) continue;
      q.stated[k].own_words.erase(verb);
      q.stated[k].span_words.erase(verb);
      std::erase_if(q.stated[k].near_words, [&, verb = verb](const ContextWord& w) { return w.word == verb; });
    }
  for (StatedQuantity& sq : q.stated) {
    if (all_zero(sq.dims)) continue;
    for (const LabelEntry& entry : tables.labels) {
      if (!entry.dims || !(*entry.dims == sq.dims) || entry.forms.empty()) continue;
      bool all = true;
      for (size_t k = 0; k < entry.forms.size() && all; ++k)
        all = is_stop_word(entry.forms[k]) || sq.own_words.contains(entry.forms[k]) || sq.own_words.contains(entry.words[k]);
      if (all && std::find_if(sq.named_kinds.begin(), sq.named_kinds.end(),
                              [&](const std::string* k) { return *k == entry.label->kind; }) == sq.named_kinds.end())
        sq.named_kinds.push_back(&entry.label->kind);
    }
  }
  // The words outside the asked phrase, the phrase a gap no label spans.
  std::vector<std::string> stated_words;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (run_tokens[i]) {
      stated_words.emplace_back();
      continue;
    }
    for (std::string& piece : question_word_pieces(std::span(tokens).subspan(i, 1))) stated_words.push_back(std::move(piece));
  }
  // The kinds named are kept in the order of `labels`.
  const std::vector<uint32_t> starting = labels_starting_in(tables, q.words);
  for (const uint32_t at : starting) {
    const LabelEntry& entry = tables.labels[at];
    if (!entry.dims || entry.words.empty() || !occurs_outside_longer(entry, tables.labels, starting, q.words)) continue;
    if (std::none_of(q.kinds_named.begin(), q.kinds_named.end(), [&](const auto& k) { return *k.first == entry.label->kind; }))
      q.kinds_named.emplace_back(&entry.label->kind, entry.dims);
    if (occurs(entry.words, stated_words) &&
        std::none_of(q.kinds_named_stated.begin(), q.kinds_named_stated.end(), [&](const std::string* k) { return *k == entry.label->kind; }))
      q.kinds_named_stated.push_back(&entry.label->kind);
  }
  // The asked words proper are the head words of the asked noun phrase that stand in its
  // run ("Poisson's ratio of a metal" asks for a ratio, not a metal), and the asking "how".
  if (!asked_words.empty() && asked_words[0] == "how") q.asked.insert("how");
  for (const std::string& head : asked_phrase_words(tokens))
    for (const std::string& w : phrase_words(head)) {
      if (std::find(asked_words.begin(), asked_words.end(), w) == asked_words.end()) continue;
      std::string n = normalize_word(w);
      if (!is_stop_word(n)) q.asked.insert(std::move(n));
    }

  // Labels in byte order of their phrases: only the longest phrases found count, and two
  // of them naming different quantities leave the asked quantity unnamed.
  size_t best = 0;
  bool conflict = false;
  const std::vector<std::string>* label_words = nullptr;
  const auto find_label = [&](const std::vector<std::string>& words) {
    for (const uint32_t at : labels_starting_in(tables, words)) {
      const LabelEntry& entry = tables.labels[at];
      if (entry.words.size() < best || !occurs(entry.words, words)) continue;
      if (entry.words.size() > best) {
        q.label = *entry.label;
        label_words = &entry.words;
        best = entry.words.size();
        conflict = false;
      } else if (entry.label->kind != q.label->kind || entry.label->role != q.label->role) {
        conflict = true;
      }
    }
  };
  find_label(asked_words);
  // "the mass of zinc lost": the element a quantity is of stands inside the label's words
  // ("mass lost"); read without it where the words as written name no label.
  // "the mass of Zn corroded": an element written by its symbol stands there as its name would.
  if (best == 0) {
    WordSet written_symbols;
    for (size_t k = 0; k < tokens.size(); ++k)
      if (run_tokens[k] && tokens[k].kind == TokenKind::Word && is_element_symbol(tokens[k].raw))
        written_symbols.insert(tokens[k].text);
    auto names_element = [&](const std::string& w) {
      return !element_symbol_named(w).empty() || written_symbols.contains(w);
    };
    // "the mass of one polystyrene molecule": a named material's name stands inside the
    // label's words ("mass of one molecule") as an element's does.
    auto names_material = [&](const std::string& w) {
      return std::find(material_words.begin(), material_words.end(), w) != material_words.end();
    };
    std::vector<std::string> without_element;
    for (size_t k = 0; k < asked_words.size(); ++k) {
      if (asked_words[k] == "of" && k + 1 < asked_words.size() && names_element(asked_words[k + 1])) {
        ++k;
        continue;
      }
      if (names_material(asked_words[k])) continue;
      without_element.push_back(asked_words[k]);
    }
    if (without_element.size() < asked_words.size()) {
      find_label(without_element);
      if (best > 0 && !conflict && label_words && std::any_of(asked_words.begin(), asked_words.end(), names_material))
        for (const std::string& w : *label_words) q.label_inside_material += (q.label_inside_material.empty() ? "" : " ") + w;
    }
  }
  // "What Ni2+ concentration makes ...", "the concentration of Pb2+ ions": an ion written
  // with its charge in the asked phrase is asked of by the terms' signed_name, whichever
  // side of its quantity it stands.
  if (best == 0)
    if (const std::vector<std::string> ion_phrase = asked_with_ions_named(tokens, text_member(data.terms, "signed_name"));
        !ion_phrase.empty())
      find_label(ion_phrase);
  // "Calculate the force of attraction between a Na+ and a Cl− ion which just touch": the last
  // asking word is a "which" after a noun, and its clause names no quantity; the question
  // read up to it names the asked one.
  if (best == 0) {
    const auto [s, e] = find_asking_clause(tokens);
    const size_t w = std::min(s, e);
    if (w > 0 && w < tokens.size() && tokens[w].kind == TokenKind::Word && tokens[w].text == "which" &&
        tokens[w - 1].kind == TokenKind::Word && !is_clause_word(tokens[w - 1].text)) {
      const std::vector<Token> before(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(w));
      std::vector<char> before_run;
      const std::vector<std::string> before_words = asked_run(tables, before, before_run);
      find_label(before_words);
      // The words asked are then that phrase's, not the relative clause's ("touch").
      if (best > 0) {
        q.asked.clear();
        for (const std::string& head : asked_phrase_words(before))
          for (const std::string& h : phrase_words(head)) {
            if (std::find(before_words.begin(), before_words.end(), h) == before_words.end()) continue;
            std::string n = normalize_word(h);
            if (!is_stop_word(n)) q.asked.insert(std::move(n));
          }
      }
    }
  }
  // "What X must be applied ... to give a Y of <value>?": the clause after the purpose verb
  // says what the asked quantity does; the words before the modal name it. Whether that name is told apart from the stated values is weighed where the
  // formulas are read.
  if (asked_by_a_purpose_verb(tokens)) {
    const size_t s = find_asking_clause(tokens).first;
    const std::vector<Token> before(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(s - 1));
    std::vector<char> before_run;
    const std::vector<std::string> before_words = asked_run(tables, before, before_run);
    q.label.reset();
    label_words = nullptr;
    best = 0;
    conflict = false;
    find_label(before_words);
    q.asked.clear();
    if (best > 0)
      for (const std::string& head : asked_phrase_words(before))
        for (const std::string& h : phrase_words(head)) {
          if (std::find(before_words.begin(), before_words.end(), h) == before_words.end()) continue;
          std::string n = normalize_word(h);
          if (!is_stop_word(n)) q.asked.insert(std::move(n));
        }
  }
  if (conflict) q.label.reset();
  // "h²+k²+l²?", "What is h² + k² + l²?": the sum of the squared indices written as its
  // formula, with no value after it, is asked as its name would ask it; "h² + k² + l² = 8"
  // states it.
  if (!q.label)
    for (size_t at = 0; at < tokens.size(); ++at) {
      const size_t sum = index_square_sum_at(tokens, at);
      if (sum == 0) continue;
      size_t next = at + sum;
      if (next < tokens.size() && (tokens[next].raw == "=" || tokens[next].raw == ":")) ++next;
      if (next < tokens.size() && tokens[next].kind == TokenKind::Number) break;
      // The label it is asked by is the terms' "index_square_sum_label".
      if (const auto named = data.labels.find(text_member(data.terms, "index_square_sum_label"));
          named != data.labels.end()) {
        q.label = named->second;
        q.asked_symbol.clear();
        // Its letters are the label's own words, no other quantity asked beside it.
        for (size_t k = at; k < at + sum; ++k)
          if (tokens[k].kind == TokenKind::Word)
            for (const std::string& w : phrase_words(tokens[k].text)) q.asked.erase(normalize_word(w));
      }
      break;
    }
  // "How long can the wire be if ...", "how long may a crack be": the size of the thing
  // named is asked, not a time; a length the model labels by that thing ("crack") is it.
  // Not "how long does it take ... to ...": what it takes is a time.
  const auto takes_time = [&] {
    static constexpr std::string_view kTake[] = {"take", "takes", "took", "taken"};
    const auto [s, e] = find_asking_clause(tokens);
    for (size_t k = std::min(s, e); k < e && k < tokens.size(); ++k)
      if (tokens[k].kind == TokenKind::Word && std::find(std::begin(kTake), std::end(kTake), tokens[k].text) != std::end(kTake))
        return true;
    return false;
  };
  if (const NounPhrase asked = asked_phrase(tokens);
      q.label && q.label->kind == "time" && asked.size == "long" && !takes_time()) {
    auto found = data.labels.find("length");
    // "How long must a wire of 0.5 mm diameter be", "a wire of diameter 0.5 mm": a length
    // word beside a stated number names what that value measures, not the length asked.
    const auto measures_a_value = [&](const std::string& w) {
      for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Word || tokens[k].text != w) continue;
        // Back over the value's unit ("0.5 mm diameter") and an "in" ("0.5 mm in diameter").
        for (size_t j = k, seen = 0; j-- > 0 && seen < 3; ++seen) {
          if (tokens[j].kind == TokenKind::Number) return true;
          const bool unit = j > 0 && tokens[j - 1].kind == TokenKind::Number;
          if (tokens[j].kind != TokenKind::Word || (tokens[j].text != "in" && !unit)) break;
        }
        for (size_t j = k + 1; j < tokens.size() && j <= k + 2; ++j) {
          if (tokens[j].kind == TokenKind::Number) return true;
          if (!(tokens[j].raw == "=" || tokens[j].raw == ":" || tokens[j].text == "of")) break;
        }
      }
      return false;
    };
    // Only where the question states no other length: "How long can a 5 mm diameter wire be if
    // it may stretch 2 mm" bounds a length by another, and is read as before.
    const eng::Dimensions* length = kind_dims(data, "length");
    const auto lengths_stated = std::count_if(q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) {
      return length && sq.dims == *length && !sq.change;
    });
    for (const std::string& w : asked.of_words)
      if (const auto named = data.labels.find(normalize_word(w));
          named != data.labels.end() && named->second.kind == "length" && !(lengths_stated <= 1 && measures_a_value(w)))
        found = named;
    if (found != data.labels.end()) q.label = found->second;
  }
  // "How much must the bar be heated", "by how much must the temperature rise": the asked
  // quantity is the one the model's label "temperature change" names, named here by the
  // verb rather than by a noun.
  if (!q.label && asked_words.size() == 2 && asked_words[0] == "how" && asked_words[1] == "much") {
    static const std::string_view kWarming[] = {"heated", "cooled", "warmed", "rise",   "rises",
                                                "raised", "fall",   "lowered", "drop"};
    const auto change = data.labels.find("temperature change");
    const auto [s, e] = find_asking_clause(tokens);
    const size_t from = std::min(s, e);
    for (const std::string& w : question_word_pieces(std::span(tokens).subspan(from, e - from)))
      if (change != data.labels.end() && std::find(std::begin(kWarming), std::end(kWarming), w) != std::end(kWarming)) {
        q.label = change->second;
        break;
      }
  }
  // "How much iron corrodes?", "how much zinc is lost?": with no noun but the element's
  // name after "how much", a verb of the asking clause that ends the model's label of one
  // quantity ("mass corrodes", "mass lost") names it; a verb ending labels of different
  // quantities names none.
  std::vector<std::string> said_after_how_much;
  if (asked_words.size() >= 2 && asked_words[0] == "how" && asked_words[1] == "much")
    for (size_t k = 2; k < asked_words.size(); ++k)
      if (element_symbol_named(asked_words[k]).empty()) said_after_how_much.push_back(asked_words[k]);
  if (!q.label && asked_words.size() >= 2 && asked_words[0] == "how" && asked_words[1] == "much" &&
      said_after_how_much.size() <= 1) {
    const auto [s, e] = find_asking_clause(tokens);
    std::vector<std::string> verbs = said_after_how_much;
    if (verbs.empty()) verbs = question_word_pieces(std::span(tokens).subspan(std::min(s, e), e - std::min(s, e)));
    for (const std::string& w : verbs) {
      const eng::LabelReading* one = nullptr;
      bool several = false;
      for (const auto& [phrase, reading] : data.labels) {
        const size_t space = phrase.rfind(' ');
        if (space == std::string::npos || std::string_view(phrase).substr(space + 1) != w) continue;
        // "mass lost" (corroded) and "mass is lost" (a weight loss, which takes a mass
        // corroded too): of two roles where one takes the other, the one both take names it.
        if (one && one->kind == reading.kind && one->role != reading.role) {
          if (role_includes(data.terms, reading.role, one->role)) continue;
          if (role_includes(data.terms, one->role, reading.role)) {
            one = &reading;
            continue;
          }
        }
        if (one && (one->kind != reading.kind || one->role != reading.role)) several = true;
        one = &reading;
      }
      if (one && !several) {
        q.label = *one;
        break;
      }
    }
  }

  // "What minimum K_IC must the alloy have ...": a symbol alone in the asked phrase, beside
  // words that bound it, asks as a short question's symbol does.
  if (!q.label && q.asked_symbol.empty()) {
    std::vector<std::string> rest;
    for (const std::string& w : asked_phrase_words(tokens))
      if (!bounds_the_asked(normalize_word(w)) && !is_phrase_filler(w)) rest.push_back(w);
    if (rest.size() == 1 && looks_like_symbol(rest[0]) && uni::char_count(rest[0]) >= 2 && !names_a_value(rest[0]))
      for (const Token& t : tokens)
        if (t.kind == TokenKind::Word && t.text == rest[0]) {
          q.asked_symbol = t.raw;  // as written, case kept
          break;
        }
  }

  // "the room-temperature conductivity": the temperature a value is taken at qualifies the
  // asked quantity and is no word of it, unless a temperature is what is asked.
  if (!(q.label && q.label->kind == "temperature") && q.asked.contains(normalize_word("room"))) {
    bool room_temperature = false;
    for (size_t k = 0; k < tokens.size() && !room_temperature; ++k) {
      if (tokens[k].kind != TokenKind::Word) continue;
      if (tokens[k].text == "room-temperature") room_temperature = true;
      if (tokens[k].text != "room") continue;
      size_t next = k + 1;
      if (next + 1 < tokens.size() && tokens[next].kind == TokenKind::Mark && tokens[next].raw == "-") ++next;
      room_temperature = next < tokens.size() && tokens[next].kind == TokenKind::Word && tokens[next].text == "temperature";
    }
    if (room_temperature) {
      q.asked.erase(normalize_word("room"));
      q.asked.erase(normalize_word("temperature"));
    }
  }
  WordSet label_forms;
  if (q.label && label_words)
    for (const std::string& w : *label_words) label_forms.insert(normalize_word(w));
  for (const std::string& w : q.asked)
    if (w != "how" && !label_forms.contains(w)) q.leftover.push_back(w);
  std::sort(q.leftover.begin(), q.leftover.end());
  // Which symbol each written one names, per relation, worked out once for every relation
  // that reads the question.
  auto named_in = [&](const std::string& written) {
    std::vector<std::optional<size_t>> out(data.relations.size());
    if (written.empty()) return out;
    const WrittenSymbol symbol = written_symbol(written);
    // Only a relation with a spelling the symbol is, or a letter it starts with, can name it.
    std::vector<char> may_name(data.relations.size(), 0);
    auto spelled = [&](const std::string& text) {
      if (const auto it = tables.spelled_in.find(text); it != tables.spelled_in.end())
        for (const size_t r : it->second) may_name[r] = 1;
    };
    spelled(symbol.bare);
    spelled(symbol.lower);
    for (size_t n = 0; n < symbol.bare.size(); ++n) spelled(symbol.bare.substr(0, n));
    for (size_t r = 0; r < data.relations.size(); ++r)
      if (may_name[r])
        out[r] = relation_symbol_written_as(data.relations[r], tables.spellings[r], tables.prepared_spellings[r], symbol);
    return out;
  };
  for (StatedQuantity& sq : q.stated)
    if (sq.dims == eng::Dimensions{}) {
      const std::optional<values::WrittenPercent> percent = values::percent_after(tokens, sq.at);
      sq.share_of = values::share_owner(tokens, sq.at, percent ? percent->tokens : sq.unit_tokens);
    }
  listed_phases(tokens, q.stated);
  listed_names(tokens, q.stated);
  q.asked_in = named_in(q.asked_symbol);
  for (StatedQuantity& sq : q.stated) sq.symbol_in = named_in(sq.symbol);
  // "A (E = 230 GPa)" where a formula has the modulus "Ef" of the part A names and no "E": the one
  // symbol written with the plain one that its description gives to that part.
  for (StatedQuantity& sq : q.stated) {
    if (sq.symbol_part.empty()) continue;
    for (size_t r = 0; r < data.relations.size(); ++r) {
      if (sq.symbol_in[r]) continue;
      const std::vector<eng::RelationSymbol>& symbols = data.relations[r].symbols;
      std::optional<size_t> only;
      size_t found = 0;
      const std::string plain = written_symbol(sq.symbol).bare;
      for (size_t k = 0; k < symbols.size() && k < tables.spellings[r].size(); ++k) {
        // "ρ" of "ρf" as of "rho_f": any spelling of the symbol that writes more after it.
        if (std::none_of(tables.spellings[r][k].begin(), tables.spellings[r][k].end(), [&](const std::string& spelt) {
              return spelt.size() > plain.size() && spelt.starts_with(plain);
            }))
          continue;
        std::string part;
        for (const Token& t : tokenize(symbols[k].desc))
          if (part.empty() && t.kind == TokenKind::Word) part = part_words().part_named(normalize_word(t.text));
        if (part == sq.symbol_part) only = k, ++found;
      }
      if (found == 1) sq.symbol_in[r] = only;
    }
  }
  share_units_along_symbols(q.stated, tokens, tables);
  q.clause_breaks = clause_breaks(tokens);
  q.sentence_breaks = sentence_breaks(tokens);
  {
    const auto [s, e] = find_asking_clause(tokens);
    for (size_t k = s; k < e && k < tokens.size(); ++k)
      if (tokens[k].kind == TokenKind::Word) q.asking_clause_words.push_back(tokens[k].text);
  }
  return q;
}

}  // namespace zy::ask::relations
