// The asked phrase against the found result: a phrase that is word for word another
// capability's result, or that names a quantity the found result is not.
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
#include "ask/forms/unit_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/evidence/asked_elsewhere.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Whether `word` (lower case) writes one of the capability's input symbols.
bool own_input_symbol(const eng::ProcedureSpec& spec, std::string_view word) {
  for (const eng::InputSpec& in : spec.inputs)
    if (uni::to_lower(in.symbol) == word) return true;
  return false;
}

// Whether `word` writes one of the capability's input symbols, or the symbol's name before
// its unit ("d" of "d_um").
bool names_own_input(const eng::ProcedureSpec& spec, std::string_view word) {
  const std::string lower = uni::to_lower(word);
  for (const eng::InputSpec& in : spec.inputs) {
    const std::string symbol = uni::to_lower(in.symbol);
    if (symbol == lower || (symbol.starts_with(lower) && symbol.size() > lower.size() && symbol[lower.size()] == '_' &&
                            eng::suffix_unit(std::string_view(in.symbol).substr(lower.size() + 1)).has_value()))
      return true;
  }
  return false;
}

// An element's symbol as the question writes it ("Ni", not "ni"), where the capability
// takes elements by their symbols.
bool writes_element_taken(const ReadingState& st, std::string_view word) {
  const bool takes = std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), [](const eng::InputSpec& input) {
    return input.type == "text" && input.meaning.find("element") != std::string::npos;
  });
  if (!takes) return false;
  return std::any_of(st.tokens.begin(), st.tokens.end(), [&](const Token& t) {
    return t.kind == TokenKind::Word && t.text == word && t.raw != t.text && is_element_symbol(t.raw);
  });
}

// "the atomic density" of a mass density: the asked words are, word for word, a textbook
// phrase of another capability's result, and no result of this capability has them all.
// That capability's name, or nothing.
std::optional<std::string> phrase_of_another_result(const ReadingState& st, const std::vector<std::string>& head,
                                                    const eng::OutputSpec& target) {
  std::vector<std::string> words;
  for (const std::string& h : head)
    for (std::string& p : normalized_pieces(without_apostrophes(uni::to_lower(h))))
      if (!p.empty() && !is_stop_word(p)) words.push_back(std::move(p));
  if (words.size() < 2) return std::nullopt;
  const QuantityNames& names = st.index.quantity_names;
  const auto it = names.phrases_by_first_word.find(words.front());
  if (it == names.phrases_by_first_word.end()) return std::nullopt;
  if (std::none_of(it->second.begin(), it->second.end(), [&](uint32_t k) { return names.phrases[k].words == words; }))
    return std::nullopt;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    const WordSet& own = meaning_word_set(o);
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); }))
      return std::nullopt;
  }
  // A quantity of the asked result's own dimensions ("tensile stress" of a fracture stress)
  // only qualifies it; one of others ("atomic density" of a mass density) is another.
  const std::optional<eng::Dimensions> asked_dims = measured_dimensions(st.data, st.spec, target);
  // The phrase as the index splits it: content words, hyphened ones in their pieces.
  auto split = [](const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& w : package_phrase_words(text))
      for (std::string& p : normalized_pieces(w))
        if (!p.empty()) out.push_back(std::move(p));
    return out;
  };
  for (uint32_t k : it->second) {
    const QuantityPhrase& phrase = names.phrases[k];
    if (phrase.words != words) continue;
    for (const eng::ProcedureSpec& p : st.data.procedures) {
      if (p.key == st.spec.key) continue;
      for (const eng::OutputSpec& o : p.outputs)
        if (o.symbol == phrase.symbol && o.kind == phrase.kind &&
            std::any_of(o.words.begin(), o.words.end(), [&](const std::string& t) { return split(t) == words; }) &&
            measured_dimensions(st.data, p, o) != asked_dims)
          return p.name;
    }
  }
  return std::nullopt;
}

}  // namespace

void check_asked_phrase(ReadingState& st) {
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  const std::optional<size_t> after_values = asked_after_values(st.spec, asking);
  NounPhrase phrase = asked_phrase(std::span(asking).subspan(after_values.value_or(0)));
  if (phrase.head.empty()) phrase.of_words.clear();
  // "lc?", "→ ρ", "2θ for ...": the symbol says which result is asked; it is no word to
  // look for. Nor is the capability's own title before its values.
  const bool by_symbol = asked_by_symbol(st, asking);
  if (phrase.head.empty() && !by_symbol && !states_values_only(st) && !asks_yes_or_no(st) && !st.main_result_unnamed)
    st.doubt("the question does not say which quantity it asks for");
  const bool by_title = !by_symbol && (opens_with_own_title(st) || opens_with_own_title_words(st));

  WordSet asked;
  for (const std::string& w : phrase.head) insert_distinctive_word(asked, w);
  for (const std::string& w : phrase.of_words) insert_distinctive_word(asked, w);

  const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  WordSet capability;
  add_content_words(capability, st.spec.name);
  add_content_words(capability, st.spec.topic);
  for (const std::string& k : st.spec.keywords) add_content_words(capability, k);
  if (target) {
    WordSet target_words;
    extend_word_set(target_words, meaning_words(*target));
    target_words.insert(normalize_word(uni::to_lower(target->symbol)));
    const size_t common = by_symbol ? 1 : count_common_words(asked, target_words);
    st.reading.adjustment = static_cast<float>(common) + (target->symbol == st.spec.primary ? 1.5f : 0.0f);
    // "How long can the wire be if it may stretch 2 mm?" asks the length itself, which an
    // input says with that very adjective; a change of length ("lengthen") is not it.
    const std::string size = normalize_word(phrase.size);
    const bool size_is_input = !size.empty() && !target_words.contains(size);
    for (const eng::InputSpec& input : st.spec.inputs) {
      if (by_symbol || by_title) break;
      if (count_common_words(asked, input_words(input)) > common ||
          (size_is_input && input_words(input).contains(size))) {
        st.doubt("the asked quantity is the input " + input.symbol);
        break;
      }
    }
    extend_word_set(capability, meaning_words(*target));
    add_symbol_pieces(capability, target->symbol);
    capability.insert(normalize_word(uni::to_lower(target->symbol)));
  }
  // A word of the capability's own titles is never foreign ("Diffusion arrhenius fit").
  auto own = [&](const std::string& w) {
    return capability.contains(w) || is_own_title_word(st, w) || st.chosen_name_pieces.contains(w);
  };
  if (target && !by_symbol && !by_title)
    if (const std::optional<std::string> other = phrase_of_another_result(st, phrase.head, *target)) {
      std::string asked_text;
      for (const std::string& h : phrase.head) asked_text += (asked_text.empty() ? "" : " ") + uni::to_lower(h);
      st.doubt(asked_elsewhere_doubt(asked_text, *other));
      return;
    }

  for (const std::string& h : phrase.head) {
    const std::string n = normalize_word(h);
    if (is_stop_word(h) || is_stop_word(n) || is_data_noun(n) || is_subject_word(n) || st.choice_pieces.contains(n))
      continue;
    if (by_symbol && &h == &phrase.head.front()) continue;
    // "the strain-hardening exponent n", "the Bragg angle θ": the result's own symbol after
    // the words that name it adds nothing to them.
    // "the strength coefficient K": a symbol the result is written as, whatever its case.
    if (target && &h == &phrase.head.back() && phrase.head.size() > 1 &&
        (n == normalize_word(uni::to_lower(target->symbol)) || uni::to_lower(h) + "_star" == uni::to_lower(target->symbol) ||
         std::any_of(target->symbols.begin(), target->symbols.end(),
                     [&](const std::string& s) { return uni::to_lower(s) == uni::to_lower(h); })))
      continue;
    // "debye Cv", "the Hall-Petch constant k": the result's own symbol or abbreviation.
    // "spacing d220" asks for d and is answered with d in nm, the same quantity.
    // "sy 140,190,290 MPa d 50,12,4 um k?": after the values a lone letter is the result's symbol
    // where the capability writes its result so.
    if (target && (phrase.head.size() > 1 || uni::char_count(h) >= 2 || after_values)) {
      const std::optional<std::string> written = output_written_as(st.spec, h);
      const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
      if (named && (named == target || one_quantity_twins(*named, *target))) continue;
    }
    // "true σ", "true ε": the word before a symbol is its subscript (σT, εT).
    if (target && &h != &phrase.head.front()) {
      const std::string subscripted = with_subscript_of(st.spec, h, *(&h - 1));
      const std::optional<std::string> written =
          subscripted.empty() ? std::nullopt : output_written_as(st.spec, subscripted);
      const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
      if (named && (named == target || one_quantity_twins(*named, *target))) continue;
    }
    // "arrhenius fit T (K): 900 1000 ...", "hall petch d (um): 50, 12, 4": after the
    // capability's own title, an input's symbol names the values that follow it.
    if (by_title && names_own_input(st.spec, h)) continue;
    if (uni::char_count(n) < 3) {
      // "Mn Mw", "kappa WF", "Vbi pn": beside the result already named, another result's
      // symbol asks for it too, and a short word that is no input's symbol, here or in
      // another capability, is no evidence of another quantity.
      if (target && uni::char_count(h) >= 2 &&
          (output_written_as(st.spec, h) || !(values::names_model_symbol(st, h) || own_input_symbol(st.spec, h))))
        continue;
      // "W pearlite?", "E long & trans?": the target's symbol written with a space for its
      // "_" ("W_pearlite", "E_long").
      if (target && &h != &phrase.head.back()) {
        if (uni::to_lower(target->symbol) == uni::to_lower(h) + "_" + uni::to_lower(*(&h + 1))) continue;
        const std::optional<std::string> written = output_written_as(st.spec, h + "_" + *(&h + 1));
        const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
        if (named && (named == target || one_quantity_twins(*named, *target))) continue;
        // "E transverse?": the symbol and the next word written as one of the result's own
        // phrases.
        const std::string pair = uni::to_lower(h + " " + *(&h + 1));
        if (std::any_of(target->words.begin(), target->words.end(),
                        [&](const std::string& w) { return uni::to_lower(w) == pair; }))
          continue;
      }
      // "... n k", "n and k": a lone letter beside the target's own symbol is another result's.
      if (target && output_written_as(st.spec, h) &&
          std::any_of(phrase.head.begin(), phrase.head.end(), [&](const std::string& other) {
            return &other != &h && output_written_as(st.spec, other) == target->symbol;
          }))
        continue;
      // "what is that in wt% Ni?": of a capability that takes its elements by their
      // symbols, an element's symbol names what the result is of.
      if (target && writes_element_taken(st, h)) continue;
      st.doubt("the asked quantity is written as the symbol '" + n + "'");
      break;
    }
    if (own(n)) continue;
    // A word the capability does not know is doubted only on evidence that it means
    // something else; for a hyphenated word, any of its pieces that is not the capability's.
    std::optional<std::string> why;
    if (h.find('-') != std::string::npos) {
      bool covered = true;
      for (const std::string& raw_piece : split_at(h, '-')) {
        const std::string p = normalize_word(raw_piece);
        if (uni::char_count(p) < 3 || is_stop_word(p) || is_data_noun(p) || own(p)) continue;
        covered = false;
        if (!why) why = other_meaning(st, p, std::string::npos, WordPlace::Asked);
      }
      if (covered) continue;
    }
    if (!why) why = other_meaning(st, n, std::string::npos, WordPlace::Asked);
    if (!why) continue;
    st.doubt("the asked '" + n + "' is not a word of this capability (" + *why + ")");
    break;
  }

  if (phrase.of_words.empty()) return;
  // "the fraction of the cell volume occupied by atoms": what a share is of is its whole,
  // no result asked for.
  if (!phrase.head.empty()) {
    const std::string share = normalize_word(phrase.head.back());
    if (is_share_word(share) && asks_share(st, share)) return;
  }
  WordSet owner;
  add_content_words(owner, st.spec.name);
  for (const eng::OutputSpec& o : st.spec.outputs) {
    extend_word_set(owner, meaning_words(o));
    owner.insert(normalize_word(uni::to_lower(o.symbol)));
  }
  for (const eng::InputSpec& i : st.spec.inputs) extend_word_set(owner, meaning_words(i));
  for (const std::string& k : st.spec.keywords) add_content_words(owner, k);
  for (size_t k = 0; k < phrase.of_words.size(); ++k) {
    // "of a spring steel", "of a tool steel": a word before the material names its kind.
    if (k + 1 < phrase.of_words.size() &&
        names_material_kind(normalize_word(phrase.of_words[k]), normalize_word(phrase.of_words[k + 1])))
      continue;
    for (const std::string& p : normalized_pieces(phrase.of_words[k])) {
      // "the mass fractions of the two phases": a count of what is asked names no result.
      const bool count = p == "two" || p == "three" || p == "both" || p == "each";
      if (count || is_stop_word(p) || is_data_noun(p) || owner.contains(p) || is_own_title_word(st, p)) continue;
      if (const std::optional<std::string> why = other_meaning(st, p, std::string::npos, WordPlace::Asked)) {
        st.doubt("the question asks about a result of '" + p + "', which this capability does not name (" + *why + ")");
        return;
      }
    }
  }
}

}  // namespace zy::ask
