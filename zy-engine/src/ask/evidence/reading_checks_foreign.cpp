// Signs that a question is about another capability: words this one does not know, and a
// sibling capability whose own words the question says.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/forms/unit_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/placement/stated_compositions_shared.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

constexpr size_t kMostSiblings = 64;

// Whether the "/" at tokens[slash] divides the units of a display unit, not results.
bool in_display_unit(const ReadingState& st, size_t slash) {
  // A unit has at most seven tokens: its "in" stands at most six before its "/".
  for (size_t k = slash; k-- > 0 && slash - k < 7;)
    if ((st.tokens[k].kind == TokenKind::Word && st.tokens[k].text == "in") ||
        (st.tokens[k].kind == TokenKind::Mark && st.tokens[k].raw == "("))
      return k + display_unit_at(st, k) >= slash;
  return false;
}

// "angle (110)/(011)": a slash between two planes or two directions pairs them; it asks
// for no quotient.
bool separates_notations(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 1 >= st.size() || !index_notation_at(st.tokens, slash + 1)) return false;
  for (size_t k = slash; k-- > 0 && slash - k <= 9;) {
    if (const std::optional<IndexNotation> n = index_notation_at(st.tokens, k)) return k + n->tokens_used == slash;
    if (st.tokens[k].kind != TokenKind::Mark && st.tokens[k].kind != TokenKind::Number) return false;
  }
  return false;
}

// "in atoms/nm²", "atoms/nm": atoms counted per length or per area, the unit of a linear or
// planar density however the unit reader writes it.
bool counts_per_unit(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 1 >= st.size() || st.tokens[slash + 1].kind != TokenKind::Word) return false;
  const std::string& before = st.tokens[slash - 1].text;
  for (const std::string& w : st.index.form_words.counted)
    if (w == before) return true;
  return false;
}

// "h² + k² + l²", "h^2+k^2+l^2": the sum of the squared Miller indices is one quantity, N,
// named by its formula; its plus signs ask for no arithmetic on results.
bool in_index_square_sum(const ReadingState& st, size_t plus) {
  auto index_letter = [&](size_t k) {
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return false;
    std::string r = uni::to_lower(st.tokens[k].raw);
    if (r.ends_with("\u00B2")) r.resize(r.size() - 2);
    return r == "h" || r == "k" || r == "l";
  };
  if (plus == 0 || plus + 1 >= st.size()) return false;
  size_t before = plus - 1;
  if (st.tokens[before].kind == TokenKind::Number && st.tokens[before].raw == "2" && before >= 2 &&
      st.tokens[before - 1].raw == "^")
    before -= 2;
  return index_letter(before) && index_letter(plus + 1);
}

// "a volume ratio V/V0 of 5": a quotient written as one item that is the way an input of
// this capability is written names that input; it asks for no arithmetic.
bool names_input_quotient(const ReadingState& st, size_t slash) {
  if (st.tokens[slash].spaced || slash + 1 >= st.size() || st.tokens[slash + 1].spaced) return false;
  size_t first = slash;
  while (first > 0 && !st.tokens[first].spaced) --first;
  size_t last = slash + 1;
  while (last + 1 < st.size() && !st.tokens[last + 1].spaced && st.tokens[last + 1].kind != TokenKind::Mark)
    ++last;
  std::string item;
  for (size_t k = first; k <= last; ++k) item += st.tokens[k].raw;
  // "r/R?", "c/a": the quotient a result of this capability is written as asks for it.
  if (output_written_as(st.spec, item)) return true;
  item = uni::to_lower(item);
  for (const eng::InputSpec& in : st.spec.inputs)
    for (const std::string& phrase : in.words)
      if (uni::to_lower(phrase) == item) return true;
  return false;
}

// "C8H8/C4H6", "ethylene (C2H4) / propylene (C3H6)": a "/" between two things the question
// is about (formulas, materials) names the parts of one of them; it divides no results.
bool joins_two_things(const ReadingState& st, size_t slash) {
  auto thing = [&](size_t k) {
    const Token& t = st.tokens[k];
    return t.kind == TokenKind::Word && (is_counted_formula(t.text) || is_subject_word(normalize_word(t.text)));
  };
  size_t before = slash;
  if (before > 0 && st.tokens[before - 1].raw == ")") --before;
  if (before == 0 || !thing(before - 1)) return false;
  size_t after = slash + 1;
  if (after < st.size() && st.tokens[after].raw == "(") ++after;
  return after < st.size() && thing(after);
}

// "σf=2.9 GPa / d=11 µm / τc=15 MPa": a slash spaced apart between a stated value and the
// symbol of the next parts the values as a comma would; it divides nothing.
// So does one after a structure or a plane the question states ("PD (110) bcc / a = 0.2866
// nm"), never after a symbol ("c / a = 1.633" is the ratio).
bool separates_stated_values(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 2 >= st.size() || !st.tokens[slash].spaced || !st.tokens[slash + 1].spaced) return false;
  const Token& before = st.tokens[slash - 1];
  // "1 component / 3 phases": between a count with its noun and the next count with its own.
  if (before.kind == TokenKind::Word && !st.in_unit[slash - 1] && slash >= 2 &&
      st.tokens[slash - 2].kind == TokenKind::Number && st.tokens[slash + 1].kind == TokenKind::Number &&
      st.tokens[slash + 2].kind == TokenKind::Word && !st.in_unit[slash + 2])
    return true;
  const bool stated = before.kind == TokenKind::Number || st.in_unit[slash - 1] || before.raw == ")" ||
                      before.raw == "]" || (before.kind == TokenKind::Word && (is_cubic_structure(before.text) || field_lexicon().hexagonal_structures.contains(before.text)));
  if (!stated) return false;
  const Token& name = st.tokens[slash + 1];
  const Token& next = st.tokens[slash + 2];
  return name.kind == TokenKind::Word && !st.in_unit[slash + 1] &&
         (next.kind == TokenKind::Number || next.raw == "=" || next.raw == ":");
}

// Whether the question's index notation says `word`: "[100]" and "<111>" are directions,
// "(101)" and "{110}" planes.
bool notation_says(const ReadingState& st, const std::string& word) {
  // "HCP cobalt", "hex d(110)", "(10-12)": the close-packed structure, the short name and
  // Miller-Bravais indices all say the cell is hexagonal.
  const FieldLexicon& lexicon = field_lexicon();
  if (!lexicon.hexagonal_system.empty() && word == lexicon.hexagonal_system) {
    for (const std::string& name : lexicon.hexagonal_said_by)
      if (st.question_words.contains(name)) return true;
    for (size_t i = 0; i < st.size(); ++i)
      if (const std::optional<IndexNotation> notation = index_notation_at(st.tokens, i);
          notation && notation->indices.size() == 4)
        return true;
    return false;
  }
  if (word.empty() || (word != lexicon.direction_word && word != lexicon.plane_word)) return false;
  for (size_t i = 0; i < st.size(); ++i) {
    if (!index_notation_at(st.tokens, i)) continue;
    const char open = st.tokens[i].raw.empty() ? '\0' : st.tokens[i].raw.front();
    if ((open == '[' || open == '<') == (word == lexicon.direction_word)) return true;
  }
  return false;
}

// The normalised words of the clauses that state values and ask nothing: "fraction
// transformed 0.10 after 30 s; find n and k" names its values by "transformed", while
// "...; true stress?" only asks.
WordSet stating_clause_words(const ReadingState& st) {
  WordSet words;
  for (size_t begin = 0; begin < st.size();) {
    size_t end = begin;
    bool values = false;
    while (end < st.size() && !(st.tokens[end].kind == TokenKind::Mark &&
                                (st.tokens[end].raw == "." || st.tokens[end].raw == ";" || st.tokens[end].raw == "?" ||
                                 st.tokens[end].raw == "!"))) {
      values = values || st.tokens[end].kind == TokenKind::Number || st.tokens[end].kind == TokenKind::Group;
      ++end;
    }
    const bool asks = end < st.size() && st.tokens[end].raw == "?";
    if (values && !asks)
      for (size_t k = begin; k < end; ++k)
        if (st.tokens[k].kind == TokenKind::Word)
          for (const std::string& piece : split_at(without_apostrophes(st.tokens[k].text), '-'))
            if (!piece.empty()) words.insert(normalize_word(piece));
    begin = end + 1;
  }
  return words;
}

// Only a word few capabilities write ("transformed", not "stress"), said where the
// question states its values, tells them apart.
bool filled_input_words_said(const ReadingState& st, const eng::ProcedureSpec& other) {
  const float threshold = st.word_threshold();
  const WordSet stating = stating_clause_words(st);
  // The input's and result's words already hold those of their textbook phrases.
  std::optional<WordSet> other_name;  // built only for a word that gets this far
  auto theirs = [&](const std::string& w) {
    if (!other_name) other_name = distinctive_words(other.name);
    if (other_name->contains(w)) return true;
    for (const eng::InputSpec& input : other.inputs)
      if (input_words(input).contains(w)) return true;
    for (const eng::OutputSpec& output : other.outputs)
      if (meaning_word_set(output).contains(w)) return true;
    return false;
  };
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!st.filled.contains(input.symbol)) continue;
    for (const std::string& w : input_words(input))
      if (w.size() >= 4 && !is_stop_word(w) && !is_data_noun(w) && stating.contains(w) && !theirs(w) &&
          idf_at_least(st, w, threshold))
        return true;
  }
  return false;
}

}  // namespace

void check_foreign_words(ReadingState& st) {
  const std::optional<size_t> doc = own_document(st);
  if (!doc) return;
  const float threshold = st.word_threshold();
  // The capability's own words are those of its document and the words textbooks use for
  // its inputs and results ("modulus of elasticity", "volume ratio").
  auto lacks = [&](const std::string& w) {
    return !doc_has_word(st.index.docs, *doc, w) && !word_has_key(st.index.quantity_names.own_words, w, st.spec.key);
  };
  // A doubt names the word and what the word means instead.
  auto finding = [&](const std::string& what, const std::string& means) {
    st.doubt("the question asks about '" + what + "', which this capability does not mention" +
             (means.empty() ? "" : " (" + means + ")"));
  };
  // A unit's words and marks ("g/mol", "MPa*m^0.5", "pm") are part of a stated quantity,
  // never a question about something else nor arithmetic on results; what the question is
  // about ("PVC", "a 1040 steel") is no result it asks for.
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (st.in_unit[i] || t.kind != TokenKind::Word || !all_caps(t.raw, true)) continue;
    const std::string w = normalize_word(t.text);
    if (!st.index.idf.contains(w) || !lacks(w)) continue;
    if (const std::optional<std::string> why = other_meaning(st, w, i, WordPlace::Capitals)) return finding(w, *why);
  }
  // The crystal system of the cell counts wherever it is named: a cell given as monoclinic
  // is no orthorhombic one, however common the word.
  for (size_t i = 0; i < st.size(); ++i) {
    if (st.in_unit[i] || st.tokens[i].kind != TokenKind::Word) continue;
    const std::string w = normalize_word(st.tokens[i].text);
    if (const std::optional<std::string> why = crystal_system_against(st.spec, w)) return finding(w, *why);
    if (const std::optional<std::string> why = crystal_system_of_neighbour(st, w)) return finding(w, *why);
  }
  // A rare word counts only where it names the asked quantity: a head word, or an of-word
  // that is no subject and no symbol given its value. The rest of the clause states inputs.
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  WordSet asked;
  {
    const NounPhrase phrase = asked_phrase(asking);
    for (const std::string& w : phrase.head)
      for (const std::string& p : normalized_pieces(w)) asked.insert(p);
    for (const std::string& w : phrase.of_words)
      for (const std::string& p : normalized_pieces(w)) asked.insert(p);
  }
  // The marks of a symbol asked for ("|b|", "r*") are part of its name.
  size_t symbol_marks_end = 0;
  if (!asked_symbols(asking).empty()) {
    const auto [as, ae] = find_asking_clause(asking);
    for (size_t k = as; k < ae && k < st.size(); ++k)
      if (asking[k].kind == TokenKind::Mark && (asking[k].raw == "|" || asking[k].raw == "*")) symbol_marks_end = k + 1;
  }
  const auto [s, e] = find_asking_clause(st.tokens);
  size_t per_words = 0;  // words left of a unit written "per cubic metre"
  for (size_t i = s; i < e; ++i) {
    const Token& t = st.tokens[i];
    if (st.in_unit[i]) continue;
    const bool per_phrase = per_words > 0;
    if (per_words > 0) --per_words;
    if (t.kind == TokenKind::Word && t.text == "per") per_words = 2;
    if (t.kind == TokenKind::Word) {
      if (is_asking_measure(st.tokens, i)) continue;  // "how many", "how long"
      const bool caps = all_caps(t.raw, false);
      const std::vector<std::string> pieces = split_at(t.text, '-');
      for (size_t k = 0; k < pieces.size(); ++k) {
        const std::string piece = normalize_word(without_apostrophes(pieces[k]));
        if (is_stop_word(piece) || uni::char_count(piece) < 2 || !lacks(piece)) continue;
        // "the mass fraction of ferrite" where the ferrite's composition went to an input: a
        // phase the question tied to this capability's inputs is what they are of.
        if (const auto tied = st.phase_inputs.find(phase_named(st.index.phase_names, pieces[k]));
            tied != st.phase_inputs.end() && !tied->second.empty())
          continue;
        const std::string_view next = k + 1 < pieces.size()                                    ? pieces[k + 1]
                                      : i + 1 < e && st.tokens[i + 1].kind == TokenKind::Word ? st.tokens[i + 1].text
                                                                                              : std::string_view();
        if (is_arithmetic_word(piece) && names_a_thing(piece, next)) continue;  // "the triple point"
        // "a potential difference of 0.05 V": with the word before it, the model's own phrase
        // for a quantity, no arithmetic on results.
        const std::string_view before = k > 0                                                      ? pieces[k - 1]
                                        : i > s && st.tokens[i - 1].kind == TokenKind::Word ? st.tokens[i - 1].text
                                                                                              : std::string_view();
        if (is_arithmetic_word(piece) && !before.empty() &&
            st.data.labels.contains(std::string(before) + " " + std::string(pieces[k])))
          continue;
        if (piece == "work" && next == "out") continue;  // "work out its density" asks, names nothing
        // "0.067 and 0.48 times the free electron mass": a stated value's multiple of its
        // reference, no product of results.
        if (piece == "times" && i > 0 && st.tokens[i - 1].kind == TokenKind::Number) continue;
        const bool in_asked = asked.contains(piece);
        const bool rare = idf_at_least(st, piece, threshold);
        std::optional<std::string> why;
        if (caps) why = other_meaning(st, piece, i, WordPlace::Capitals);
        if (!why && (in_asked ? rare || is_arithmetic_word(piece) : false))
          why = other_meaning(st, piece, i, WordPlace::Asked);
        // Elsewhere in the clause a word counts where it asks for arithmetic or names a close
        // neighbour ("in a hexagonal crystal" read as the cubic spacing).
        // A correction factor no capability applies is evidence however rare its words are
        // ("including the Lorentz-polarization factor").
        if (!why && !in_asked && (is_arithmetic_word(piece) || (rare && !per_phrase) || absent_factor(st, piece)))
          why = other_meaning(st, piece, i, WordPlace::Clause);
        if (why) return finding(piece, *why);
      }
    } else if (t.kind == TokenKind::Mark && (t.raw == "/" || t.raw == "+" || t.raw == "*" || t.raw == "|")) {
      // The "/" of a ratio a value was read from ("70/30 C8H8/C4H6") parts two shares.
      if (t.raw == "/" && (st.used[i] || in_display_unit(st, i) || names_input_quotient(st, i) || joins_two_things(st, i) ||
                           separates_notations(st, i) || separates_stated_values(st, i) || counts_per_unit(st, i)))
        continue;
      if (t.raw == "+" && in_index_square_sum(st, i)) continue;
      if ((t.raw == "|" || t.raw == "*") && i < symbol_marks_end) continue;
      // "r*", "ΔG*": a star glued to a symbol is its superscript, no product.
      if (t.raw == "*" && i > 0 && !t.spaced && st.tokens[i - 1].kind == TokenKind::Word &&
          (i + 1 >= st.size() || st.tokens[i + 1].spaced || st.tokens[i + 1].kind == TokenKind::Mark))
        continue;
      return finding(t.raw, "");
    }
  }
}

void check_siblings(ReadingState& st) {
  std::vector<std::string> keys;
  auto collect = [&keys](const std::vector<std::string>* group) {
    if (!group) return;
    for (const std::string& k : *group)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  InputSignature all = input_signature(st.spec.inputs, false);
  all.emplace_back("*", "all");
  collect(signature_group(st.index, all));
  collect(signature_group(st.index, input_signature(st.spec.inputs, true)));
  if (keys.size() <= 1) return;
  const WordSet own = distinctive_words(st.spec.name);
  // "LD [110] FCC": a symbol that writes a result of this capability tells it from a
  // sibling whose results it does not write.
  const std::vector<std::string> symbols = asked_symbols(st.spec, st.tokens);
  const bool by_symbol = !symbols.empty() && output_written_as(st.spec, symbols[0]).has_value();
  std::optional<std::vector<std::string>> result_symbols;  // the words writing a result of this one
  // What the question counts, where this reading's result answers it.
  std::optional<Counted> counted;
  bool counted_target = false;
  if (const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr) {
    counted = counted_things(st.index, st.tokens);
    counted_target = !counted->words.empty() && answers_count(st.data, st.spec, *target, *counted);
  }
  std::optional<std::vector<size_t>> filled_symbols;       // the words naming an input filled here
  size_t examined = 0;
  for (const std::string& key : keys) {
    if (key == st.spec.key) continue;
    if (examined++ == kMostSiblings) break;
    const eng::ProcedureSpec* other = nullptr;
    for (const eng::ProcedureSpec& p : st.data.procedures)
      if (p.key == key) {
        other = &p;
        break;
      }
    if (!other || (by_symbol && !output_written_as(*other, symbols[0]))) continue;
    // "what fraction of the cell volume is occupied by atoms": a share asked of this
    // capability's share result tells it from a sibling that gives no share.
    if (asks_share(st) && std::none_of(other->outputs.begin(), other->outputs.end(), [](const eng::OutputSpec& o) { return gives_share(o); })) continue;
    const WordSet theirs = distinctive_words(other->name);
    std::vector<std::string> d;
    for (const std::string& w : own)
      if (!theirs.contains(w)) d.push_back(w);
    if (d.empty()) continue;
    std::sort(d.begin(), d.end());
    bool said = false;
    for (const std::string& w : d) said = said || st.question_words.contains(w);
    // "arrhenius fit T = [...] D = [...]": a word of this capability's own titles that the
    // other's name and titles lack tells them apart as well as a word of the name would.
    const KeysByWord& titles = st.index.quantity_names.title_words;
    for (const std::string& w : st.question_words)
      said = said || (w.size() >= 3 && !is_stop_word(w) && !is_data_noun(w) && !theirs.contains(w) &&
                      word_has_key(titles, w, st.spec.key) && !word_has_key(titles, w, other->key));
    // "[100] and [111]": brackets say directions, "(101)" planes, as plainly as the words.
    for (const std::string& w : d) said = said || notation_says(st, w);
    // "How many atoms are in the unit cell?": a count this capability answers and the other
    // does not.
    if (!said && counted_target)
      said = std::none_of(other->outputs.begin(), other->outputs.end(),
                          [&](const eng::OutputSpec& o) { return answers_count(st.data, *other, o, *counted); });
    // "fraction transformed 0.10 after 30 s": the words of an input this reading filled,
    // which no input, result or name of the other says.
    if (!said) said = filled_input_words_said(st, *other);
    // "θD = 343 K": a value named by the symbol of an input that the other lacks.
    if (!said && !filled_symbols) {
      filled_symbols.emplace();
      for (size_t i = 0; i < st.size(); ++i) {
        if (st.tokens[i].kind != TokenKind::Word) continue;
        const eng::InputSpec* input = values::input_by_word(st.spec, st.tokens[i]);
        if (input && st.filled.contains(input->symbol)) filled_symbols->push_back(i);
      }
    }
    for (size_t k = 0; !said && filled_symbols && k < filled_symbols->size(); ++k)
      said = !values::input_by_word(*other, st.tokens[(*filled_symbols)[k]]);
    // "Mn Mw PDI: ...": a result's own symbol of two letters or more that the other gives
    // no result for.
    if (!said && !result_symbols) {
      result_symbols.emplace();
      for (const Token& t : st.tokens)
        if (t.kind == TokenKind::Word && uni::char_count(t.raw) >= 2 && !is_stop_word(t.text) &&
            output_written_as(st.spec, t.raw))
          result_symbols->push_back(t.raw);
    }
    for (size_t i = 0; !said && result_symbols && i < result_symbols->size(); ++i)
      said = !output_written_as(*other, (*result_symbols)[i]);
    if (!said) {
      st.doubt("the question does not say '" + d[0] + "', which tells this capability from " + other->name);
      return;
    }
  }
}

}  // namespace zy::ask
