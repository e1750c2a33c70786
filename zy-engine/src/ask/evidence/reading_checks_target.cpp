// Which result of the capability a question asks for, and the doubts where the question
// asks none of them plainly.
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
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Whether no input and no other output of the capability is headed by `noun`, the asked
// output's display-unit twin apart ("density in g/cm^3" beside "theoretical density").
bool names_one_quantity(const eng::ProcedureSpec& spec, const eng::OutputSpec& output, const std::string& noun) {
  auto headed = [&](const std::vector<std::string>& head) { return !head.empty() && normalize_word(head.back()) == noun; };
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &output && !one_quantity_twins(output, o) && headed(output_head_words(o))) return false;
  for (const eng::InputSpec& in : spec.inputs) {
    const std::vector<Token> meaning = tokenize(in.meaning);
    if (headed(read_noun_phrase(meaning, 0, meaning.size()).head)) return false;
  }
  return true;
}

// "What interplanar spacing produced it?", "Where is the (110) reflection?": a word of the
// capability's name says what is asked as plainly as a result's name would; "a fcc Au
// R=1.44A ->?" says nothing but its values.
bool says_own_name(const ReadingState& st) {
  for (const std::string& w : distinctive_words(st.spec.name))
    if (st.question_words.contains(w)) return true;
  return false;
}

// "lc = ?": a symbol assigned the question mark asks for that quantity.
bool asks_by_assignment(const ReadingState& st) {
  for (size_t i = 0; i + 2 < st.size(); ++i)
    if (st.tokens[i].kind == TokenKind::Word && st.tokens[i + 1].raw == "=" && st.tokens[i + 2].raw == "?") return true;
  return false;
}

// "first allowed reflection of bcc?" of "First allowed reflections of a cubic crystal": the
// head noun of a title in the plural, written in the singular, asks for one of them, not
// for what the capability is named.
bool one_of_titled_plural(const ReadingState& st) {
  const std::vector<Token> name = tokenize(st.spec.name);
  const NounPhrase phrase = read_noun_phrase(name, 0, name.size());
  if (phrase.head.empty()) return false;
  const std::string plural = uni::to_lower(phrase.head.back());
  const std::string singular = normalize_word(plural);
  if (singular == plural) return false;
  bool one = false;
  for (const Token& t : st.tokens) {
    if (t.kind != TokenKind::Word) continue;
    if (t.text == plural) return false;
    one = one || t.text == singular;
  }
  return one;
}

// "Bragg angle? d = ..., λ = ..." of "Bragg angle of a reflection": the title's words that
// are, whole, a textbook phrase of several words of the found result name that result,
// not only the capability.
bool said_by_own_phrase(const ReadingState& st, const eng::OutputSpec& found) {
  std::vector<std::string> opening;
  for (size_t i = 0; i < st.size() && st.tokens[i].kind == TokenKind::Word; ++i)
    for (const std::string& piece : phrase_words(without_apostrophes(st.tokens[i].text))) opening.push_back(piece);
  for (const std::string& phrase : found.words) {
    const std::vector<std::string> words = phrase_words(phrase);
    if (words.size() < 2 || words.size() > opening.size()) continue;
    for (size_t from = 0; from + words.size() <= opening.size(); ++from)
      if (std::equal(words.begin(), words.end(), opening.begin() + static_cast<std::ptrdiff_t>(from))) return true;
  }
  return false;
}

// A result that is a bare number (a fraction, a ratio): of the plain kind, or of a kind
// without dimension.
bool plain_number(const ReadingState& st, const eng::OutputSpec& output) {
  if (output.kind == "number") return true;
  auto own = st.data.kinds.find(output.kind);
  return own != st.data.kinds.end() && is_dimensionless(own->second.dims);
}

// The optional input that alone carries the kind of `output` (the alloy's mass for a phase's
// mass), where the question leaves it unread.
const std::string* unread_scale_input(const ReadingState& st, const eng::OutputSpec& output) {
  if (output.kind == "number" || output.kind == "text" || output.kind.empty()) return nullptr;
  const eng::InputSpec* scale = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.kind != output.kind) continue;
    if (input.required || scale) return nullptr;
    scale = &input;
  }
  if (!scale) return nullptr;
  const bool read = !st.withheld.contains(scale->symbol) && st.filled.contains(scale->symbol);
  return read ? nullptr : &scale->symbol;
}

// "How much of it forms in 2.0 kg of the mixture?": asked how much, with the optional
// input stated that scales a fraction into an amount of its kind (the whole's mass), the
// question wants the amount; a fraction found by the words is no answer to it. The input,
// or nothing.
const std::string* scale_read_for_amount(const ReadingState& st, const eng::OutputSpec& output) {
  if (!plain_number(st, output)) return nullptr;
  bool how_much = false;
  for (size_t k = 0; k + 1 < st.size() && !how_much; ++k)
    how_much = st.tokens[k].kind == TokenKind::Word && st.tokens[k].text == "how" &&
               st.tokens[k + 1].kind == TokenKind::Word && st.tokens[k + 1].text == "much";
  if (!how_much) return nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.required || input.kind == "number" || input.kind == "text" || input.kind.empty()) continue;
    if (st.withheld.contains(input.symbol) || !st.filled.contains(input.symbol)) continue;
    for (const eng::OutputSpec& o : st.spec.outputs)
      if (o.kind == input.kind) return &input.symbol;
  }
  return nullptr;
}

// The words a result's meaning names it by, past the words of its kind: "fraction of
// the solid" and "mass of the solid" both name the solid; numbers stay ("part 1").
std::vector<std::string> named_words(const eng::ModelData& data, const eng::OutputSpec& output, const std::string& kind) {
  std::vector<std::string> kind_words;
  if (auto k = data.kinds.find(kind); k != data.kinds.end())
    for (const Token& t : tokenize(k->second.name)) kind_words.push_back(normalize_word(t.text));
  std::vector<std::string> out;
  for (const Token& t : tokenize(output.meaning)) {
    if (t.kind == TokenKind::Number) {
      out.push_back(t.raw);
      continue;
    }
    if (t.kind != TokenKind::Word || is_stop_word(t.text)) continue;
    std::string w = normalize_word(t.text);
    if (w == normalize_word("fraction") || std::find(kind_words.begin(), kind_words.end(), w) != kind_words.end()) continue;
    out.push_back(std::move(w));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The one result of the kind of the stated `scale` input named by the same words as the
// fraction `output`, or nothing.
const eng::OutputSpec* amount_twin(const ReadingState& st, const eng::OutputSpec& output, const std::string& scale) {
  const eng::InputSpec* input = nullptr;
  for (const eng::InputSpec& in : st.spec.inputs)
    if (in.symbol == scale) input = &in;
  if (!input) return nullptr;
  const std::vector<std::string> named = named_words(st.data, output, input->kind);
  if (named.empty()) return nullptr;
  const eng::OutputSpec* found = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (o.kind != input->kind || named_words(st.data, o, input->kind) != named) continue;
    if (found) return nullptr;
    found = &o;
  }
  return found;
}

// "the lattice parameters a and c", "n and K": a symbol joined by "and" or a comma to the
// asked result's own asks for one more result. Where it writes no result of this capability
// but a quantity of the model, the question asks what this capability does not give: that
// symbol, or nothing.
std::optional<std::string> other_symbol_asked(const ReadingState& st, const std::vector<Token>& asking) {
  const auto [s, e] = find_asking_clause(asking);
  const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  if (!target) return std::nullopt;
  auto writes_target = [&](const Token& t) {
    const std::optional<std::string> written = t.kind == TokenKind::Word ? output_written_as(st.spec, t.raw) : std::nullopt;
    const eng::OutputSpec* o = written ? find_output(st.spec, *written) : nullptr;
    return o && (o == target || one_quantity_twins(*o, *target));
  };
  for (size_t i = s; i + 2 < e && i + 2 < asking.size(); ++i) {
    const Token& join = asking[i + 1];
    const Token& second = asking[i + 2];
    if (!((join.kind == TokenKind::Mark && join.raw == ",") || (join.kind == TokenKind::Word && join.text == "and")) ||
        second.kind != TokenKind::Word)
      continue;
    if (!writes_target(asking[i]) || output_written_as(st.spec, second.raw) || !values::names_model_symbol(st, second.raw))
      continue;
    // It ends what is asked: the clause ends, or what the results are of follows. A value
    // after it ("σ, E=380GPa") is a value it names.
    const size_t next = i + 3;
    if (next < e && next < asking.size()) {
      const Token& t = asking[next];
      const bool ends = t.kind == TokenKind::Word ? is_clause_word(t.text)
                                                  : t.kind == TokenKind::Mark && (t.raw == "?" || t.raw == "." || t.raw == ";");
      if (!ends) continue;
    }
    return second.raw;
  }
  return std::nullopt;
}

// The display unit written at the end ("in kg"), where the result found has no dimension
// and no result of the capability that is the same quantity has that unit's; else empty.
std::string display_unit_unmet(const ReadingState& st, const eng::OutputSpec& output) {
  if (!plain_number(st, output)) return {};
  for (size_t i = 0; i < st.size(); ++i) {
    const size_t used = display_unit_at(st, i);
    if (used == 0) continue;
    const std::optional<UnitReading> unit = unit_after_number(st.tokens, i);
    if (!unit) continue;
    for (const eng::OutputSpec& o : st.spec.outputs) {
      auto kind = st.data.kinds.find(o.kind);
      if (kind != st.data.kinds.end() && kind->second.dims == unit->unit.dims && one_quantity_twins(o, output)) return {};
    }
    std::string written;
    for (size_t k = i + 1; k <= i + used; ++k) written += (k > i + 1 && st.tokens[k].spaced ? " " : "") + st.tokens[k].raw;
    return written;
  }
  return {};
}

}  // namespace

void check_target(ReadingState& st) {
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  st.reading.target = find_asked_output(st.spec, asking);
  // A result named and then refused ("the weight percent of copper" of an alloy without
  // copper, "the α phase" of a capability that gives no phase's total) is no result left
  // unnamed: the main one is no answer to it.
  const bool named = st.reading.target.has_value();
  const bool by_element = asked_element_output(st, st.reading.target);
  // The doubts name a phase by the model's noun of one, singular then plural
  // ("nouns_a_composition_is_of").
  const auto phase_noun = [](bool plural) {
    const std::span<const std::string> nouns = field_word_list("nouns_a_composition_is_of");
    return nouns.empty() ? std::string() : plural ? nouns.back() : nouns.front();
  };
  if (const std::string phase = asked_phase_output(st, st.reading.target); !phase.empty()) {
    st.doubt("the question asks for a result of the " + phase + ", which it does not tie to one of the " +
             phase_noun(true));
    return;
  }
  if (const std::string phase = primary_phase_contradicted(st); !phase.empty()) {
    const std::string parts[] = {phase, phase_noun(false)};
    st.doubt(field_sentence("primary_not_formed", parts,
                            "the question asks for primary {}, but this composition forms the other {} first"));
    return;
  }
  // Values alone and a "?", or the capability's own title and its values: its main
  // result, where it reads them all.
  // "arrhenius fit T = [...]", "wiedemann franz T 77 K ...": words of the title name the
  // capability, not the result whose meaning happens to hold one of them ("r^2 of the fit").
  // The primary's twin in another unit, found by them, is the same result.
  const eng::OutputSpec* primary = find_output(st.spec, st.spec.primary);
  const eng::OutputSpec* found = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  const bool other_result = found && primary && found != primary && !one_quantity_twins(*found, *primary);
  const bool titled = other_result && !by_element && opens_with_own_title_words(st) && !asked_by_symbol(st, asking) &&
                      !one_of_titled_plural(st) && !said_by_own_phrase(st, *found);
  // "γ 0.132 J/m^2, ΔHf 1.07e9 J/m^3, Tm 660 °C, T 560 °C → ?": every word names a value, so
  // a result found among them ("T" of the undercooling) is found in an input's name; only
  // "X = ?" asks one by its symbol.
  const bool named_by_values = other_result && !by_element && states_values_only(st) && !asks_by_assignment(st);
  if ((!st.reading.target || titled || named_by_values) &&
      (states_values_only(st) || opens_with_own_title(st) || titled || opens_with_own_title_words(st)) && primary) {
    st.reading.target = st.spec.primary;
    st.main_result_unnamed = true;
    st.reading.main_result_unnamed = !says_own_name(st);
    check_counted(st, asking);
    return;  // no words ask for one result rather than another
  }
  // "The sample is cooled. Is it of the first kind or the second?": where no asked
  // phrase was read, a question that asks which of named alternatives asks the one result
  // that is a name or a yes or no and whose own words it writes.
  if (!st.reading.target && (asked_choice(st.tokens) || st.question_words.contains("which"))) {
    const eng::OutputSpec* named_result = nullptr;
    size_t count = 0;
    for (const eng::OutputSpec& o : st.spec.outputs)
      if ((o.kind == "text" || o.kind == "boolean") && says_output_words(st.tokens, o)) {
        named_result = &o;
        ++count;
      }
    if (count == 1) st.reading.target = named_result->symbol;
  }
  // "How many electrons per cubic metre are free?": where no word found a result, a count
  // asks the one result that counts what it counts.
  if (!st.reading.target) {
    const Counted counted = counted_things(st.index, asking);
    if (!counted.words.empty())
      if (const eng::OutputSpec* o = only_count_answering(st.data, st.spec, counted)) st.reading.target = o->symbol;
  }
  // "What do you get?", "σf 2.8 GPa, d 15 µm → ?", "compute it for W": a question that
  // names no result asks for the main one, unless a word it asks with means something this
  // capability does not give. A word the reader does not know is no sign of that.
  if (!st.reading.target && !named && primary) {
    if (const std::optional<std::string> why = unnamed_result_evidence(st, asking)) {
      st.doubt("the question does not name a result this capability gives (" + *why + ")");
      return;
    }
    st.reading.target = st.spec.primary;
    st.main_result_unnamed = true;
    st.reading.main_result_unnamed = !says_own_name(st);
    check_counted(st, asking);
    return;
  }
  if (!st.reading.target) {
    st.doubt("the question does not name a result this capability gives");
    return;
  }
  const eng::OutputSpec* output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  // "What mass of liquid is present?" with no mass of the alloy: a result of a kind only an
  // optional input carries (the phase's mass scales the alloy's) has nothing to scale, and
  // a fraction in its place is no answer to it.
  if (const std::string* needed = unread_scale_input(st, *output)) {
    st.doubt("the question asks for " + output->symbol + ", which needs the " + *needed + " it does not state");
    return;
  }
  if (const std::string* scale = scale_read_for_amount(st, *output)) {
    // "How much of it forms in a 2 kg sample?": the amount the fraction scales to, where one
    // result of the scale's kind is named as the fraction is ("mass of the solid" beside
    // "fraction of the solid"), is the answer.
    if (const eng::OutputSpec* twin = amount_twin(st, *output, *scale)) {
      st.reading.target = twin->symbol;
      return;
    }
    st.doubt("the question asks how much with the " + *scale + " stated, and " + output->symbol +
             " is a fraction, not an amount");
    return;
  }
  // "What share of it forms, in kg?": the unit the result is wanted in
  // names a quantity of its kind; a result without dimension found by the words (the
  // fraction) is no answer to it, where no twin of it carries that unit.
  if (const std::string wanted = display_unit_unmet(st, *output); !wanted.empty()) {
    st.doubt("the result is wanted in " + wanted + ", which " + output->symbol + " is not given in");
    return;
  }
  // "How many phases are present": a count is asked, and a result that names a phase or a
  // structure says which one, never how many.
  if (output->kind == "text" && asks_how_many(st.tokens)) {
    st.doubt("the question asks how many, and " + output->symbol + " names which one, not a count");
    return;
  }
  const size_t doubts = st.reading.doubts.size();
  check_counted(st, asking);
  if (st.reading.doubts.size() > doubts) return;
  output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  if (const std::optional<std::string> other = other_symbol_asked(st, asking)) {
    st.doubt("the question also asks for '" + *other + "', which this capability does not give");
    return;
  }
  // "ρ, a?", "n & p": asked by symbols, each must be a result of this capability; the
  // first one's symbol has said which result it is.
  if (asked_by_symbol(st, asking)) {
    const std::vector<std::string> symbols = asked_symbols(st.spec, asking);
    for (size_t k = 1; k < symbols.size(); ++k)
      if (!output_written_as(st.spec, symbols[k])) {
        st.doubt("the question also asks for '" + symbols[k] + "', which this capability does not give");
        break;
      }
    return;
  }
  // "dL alpha 9e-6/K ...": a head word that writes the result's symbol has said which it is.
  for (const std::string& w : asked_phrase_words(asking))
    if (uni::char_count(w) >= 2 && uni::char_count(w) <= 7 && (output_written_as(st.spec, w) == st.reading.target ||
                                    normalize_word(w) == normalize_word(uni::to_lower(*st.reading.target))))
      return;
  // A question that writes one of the result's own phrases ("plane spacing"), or one of its
  // display twin's ("time" of the time in hours), has said which of the similar results it
  // wants.
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (&o != output && !one_quantity_twins(*output, o)) continue;
    for (const std::string& phrase : o.words) {
      bool said = false;
      for (const std::string& w : package_phrase_words(phrase)) {
        if (w.find('-') != std::string::npos) continue;  // its pieces follow it
        said = st.question_words.contains(w);
        if (!said) break;
      }
      if (said) return;
    }
  }
  const std::vector<std::string> head = output_head_words(*output);
  if (head.size() < 2) return;
  // A qualifier the capability's name carries, on a quantity nothing else of the
  // capability is ("Theoretical density of a metal": its density is the theoretical one),
  // tells no result of it from another.
  const WordSet name = distinctive_words(st.spec.name);
  // A result the question names by a word textbooks use for it ("how much does it
  // expand") is that result, whatever qualifiers its meaning carries.
  WordSet meaning;
  add_content_words(meaning, output->meaning);
  WordSet textbook;
  for (const std::string& phrase : output->words) add_content_words(textbook, phrase);
  for (const std::string& term : asked_terms(asked_phrase_words(asked_tokens(st, storage))))
    if (textbook.contains(term) && !meaning.contains(term)) return;
  for (size_t h = 0; h + 1 < head.size(); ++h) {
    for (const std::string& piece : normalized_pieces(head[h])) {
      if (uni::char_count(piece) < 3 || is_stop_word(piece) || is_data_noun(piece) || st.question_words.contains(piece))
        continue;
      // "Is there a (110) reflection?": a yes-or-no question asks the result that says whether.
      if (piece == "whether" && asks_yes_or_no(st)) continue;
      if (name.contains(piece) && names_one_quantity(st.spec, *output, normalize_word(head.back()))) continue;
      st.doubt("the result is the '" + piece + "' one, which the question does not say");
      return;
    }
  }
}

}  // namespace zy::ask
