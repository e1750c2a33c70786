// Which composition a question asks for: the element's share of the kind asked ("in atomic
// percent", "the wt% of tin") and the phase it is of.
#include <algorithm>
#include <cmath>
#include <functional>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search/search_index.h"
#include "ask/placement/stated_compositions_shared.h"
#include "ask/words/tokens.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

using values::percent_after;
using values::percent_value;
using values::ShareKind;
using values::WrittenPercent;
using values::input_share;

namespace {

// The kind of a share a word names: "at" for an atomic share (and mole: of elements, the
// same share), "wt" for weight or mass, "vol" for volume; empty for any other word. The
// field's words of a basis are the model's, read as their abbreviations ("share_basis_words").
std::string_view share_kind(std::string_view w) {
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"at", "at"},  {"mole", "at"}, {"mol", "at"},   {"weight", "wt"}, {"wt", "wt"},
      {"mass", "wt"}, {"volume", "vol"}, {"vol", "vol"}};
  for (const auto& [word, kind] : kKinds)
    if (w == word) return kind;
  for (const auto& [word, basis] : field_word_pairs("share_basis_words"))
    if (w == word)
      for (const auto& [abbreviation, kind] : kKinds)
        if (basis == abbreviation) return kind;
  return {};
}

bool share_word(const Token& t) {
  if (t.kind == TokenKind::Mark) return t.raw == "%";
  return t.kind == TokenKind::Word && (t.text == "percent" || t.text == "pct" || t.text == "percentage" ||
                                       t.text == "fraction");
}

// The one kind of share the question asks for ("in atomic percent", "the wt% of tin", "what
// atom fraction"), not counting the kinds written after a stated value ("30 at% Zn");
// empty where it names none, or more than one.
std::string_view asked_share_kind(const std::vector<Token>& tokens) {
  std::string_view asked;
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    const std::string_view kind = share_kind(tokens[k].text);
    if (kind.empty()) continue;
    size_t next = k + 1;
    if (tokens[next].raw == "." && next + 1 < tokens.size()) ++next;  // "at. pct"
    if (!share_word(tokens[next])) continue;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Number) continue;
    if (!asked.empty() && asked != kind) return {};
    asked = kind;
  }
  return asked;
}

// The kind of share an output's meaning is of ("weight percent of element 1"), or empty.
// Worked out once per thread and meaning: every reading of a composition asks it again.
std::string_view output_share_kind(std::string_view meaning) {
  thread_local ThreadMemo<std::string_view, 4096, false, true> memo;
  return memo.get(meaning, [&]() -> std::string_view {
    const std::vector<Token> words = tokenize(meaning);
    for (size_t k = 0; k + 1 < words.size(); ++k)
      if (const std::string_view kind = share_kind(words[k].text); !kind.empty() && share_word(words[k + 1]))
        return kind;
    return {};
  });
}

void choose_element_output(const ReadingState& st, std::optional<std::string>& target);

std::optional<std::string> output_by_asked_share(const ReadingState& st, std::string_view asked, bool& element_written_after);

// The number of the element the asked words name ("its zinc content", "the weight percent
// of tin"), by the symbol the question gave it: 0 where they name none of the question's
// elements, -1 where they name both. `named` says whether they name an element at all.
int asked_element_number(const ReadingState& st, bool& named) {
  std::vector<std::string> asked = asked_phrase_words(st.tokens);
  const std::vector<std::string> of_words = asked_of_words(st.tokens);
  asked.insert(asked.end(), of_words.begin(), of_words.end());
  int number = 0;
  named = false;
  for (const std::string& word : asked) {
    const std::string_view symbol = element_symbol_named(uni::to_lower(word));
    if (symbol.empty()) continue;
    named = true;
    for (const eng::InputSpec& input : st.spec.inputs) {
      const int n = element_input_number(input);
      const auto it = st.filled.find(input.symbol);
      if (n == 0 || it == st.filled.end()) continue;
      const auto* text = std::get_if<eng::given::Str>(&it->second);
      if (!text || text->text != symbol) continue;
      if (number != 0 && number != n) number = -1;  // both elements asked about
      if (number == 0) number = n;
    }
  }
  return number;
}

// "what is that in wt% Ni?", "express it as atomic percent tin", "convert to weight
// percent", "the at% of the copper": a conversion asked by the share it gives, of the
// element written right after the share or, with none written there and none in the asked
// words, of the first element (the one whose share the question states). The words before
// the share may name the alloy ("express a lead solder as ..."), never the element asked
// about.
std::optional<std::string> output_by_asked_share(const ReadingState& st, std::string_view asked, bool& element_written_after) {
  // "what is its copper content in weight percent?": an element the asked words name,
  // with none after the share, leaves the result unnamed rather than give the first's.
  bool named = false;
  asked_element_number(st, named);
  int number = named ? 0 : 1;
  element_written_after = false;
  for (size_t k = 0; k + 1 < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind != TokenKind::Word || share_kind(t.text) != asked || (k > 0 && st.tokens[k - 1].kind == TokenKind::Number))
      continue;
    size_t next = k + 1;
    if (st.tokens[next].raw == "." && next + 1 < st.size()) ++next;
    if (!share_word(st.tokens[next])) continue;
    for (size_t j = next + 1; j < st.size() && j <= next + 3; ++j) {
      const Token& w = st.tokens[j];
      if (w.kind != TokenKind::Word) break;
      if (w.text == "of" || w.text == "the") continue;
      const std::string element = element_written(w);
      if (element.empty()) break;
      number = 0;
      element_written_after = true;
      for (const eng::InputSpec& input : st.spec.inputs) {
        const auto it = st.filled.find(input.symbol);
        const auto* text = it == st.filled.end() ? nullptr : std::get_if<eng::given::Str>(&it->second);
        if (element_input_number(input) != 0 && text && text->text == element) number = element_input_number(input);
      }
      break;
    }
    break;
  }
  if (number == 0) return std::nullopt;
  std::optional<std::string> found;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (element_number(o.meaning) != number || output_share_kind(o.meaning) != asked) continue;
    if (found) return std::nullopt;
    found = o.symbol;
  }
  return found;
}

void choose_element_output(const ReadingState& st, std::optional<std::string>& target) {
  bool named = false;
  const int number = asked_element_number(st, named);
  bool pair = false;  // results numbered by element
  for (const eng::OutputSpec& o : st.spec.outputs) pair = pair || element_number(o.meaning) != 0;
  if (!named || !pair) return;
  target.reset();
  if (number <= 0) return;
  // Of that element's results, the one whose words hold every asked head word.
  std::vector<std::string> head = asked_terms(asked_phrase_words(st.tokens));
  std::erase_if(head, [](const std::string& w) { return !element_symbol_named(w).empty(); });
  if (head.empty()) return;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (element_number(o.meaning) != number) continue;
    const WordSet& words = output_words(o);
    if (!std::all_of(head.begin(), head.end(), [&](const std::string& w) { return words.contains(w); })) continue;
    if (target) {
      target.reset();
      return;
    }
    target = o.symbol;
  }
}

// "what mass fraction of the alloy is liquid?", "what fraction is still liquid?": the phase
// said of the asked amount after its verb, in the asking clause.
std::string phase_after_copula(const PhaseNames& names, std::span<const Token> tokens) {
  constexpr std::string_view kCopulas[] = {"is", "are", "remains", "remain", "stays"};
  constexpr std::string_view kBetween[] = {"still", "the", "in", "present", "as", "now"};
  const auto [s, e] = find_asking_clause(tokens);
  for (size_t k = s; k < e; ++k) {
    if (tokens[k].kind != TokenKind::Word ||
        std::find(std::begin(kCopulas), std::end(kCopulas), tokens[k].text) == std::end(kCopulas))
      continue;
    for (size_t j = k + 1; j < e && j <= k + 3 && tokens[j].kind == TokenKind::Word; ++j) {
      if (std::string p = phase_named(names, tokens[j].raw); !p.empty()) return p;
      if (std::find(std::begin(kBetween), std::end(kBetween), tokens[j].text) == std::end(kBetween)) break;
    }
  }
  return {};
}

}  // namespace

// The asked kind of share decides the result: a question that asks the atomic percent is
// not answered with a weight percent, whatever else its words share with that result.
bool asked_element_output(const ReadingState& st, std::optional<std::string>& target) {
  choose_element_output(st, target);
  const std::string_view asked = asked_share_kind(st.tokens);
  if (asked.empty()) return false;
  // "wt% Fe? 40 at% Ni rest Fe": the element written after the asked share is the one
  // asked about, whatever the words before it matched.
  bool element_after = false;
  std::optional<std::string> by_share = output_by_asked_share(st, asked, element_after);
  if (!target || element_after) {
    target = std::move(by_share);
    return element_after && target.has_value();
  }
  const eng::OutputSpec* output = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (o.symbol == *target) output = &o;
  if (!output) return false;
  const std::string_view kind = output_share_kind(output->meaning);
  if (!kind.empty() && kind != asked) target.reset();
  return false;
}

// "C_L = 31.5 wt% Ni", "Cα: 42.5": a value assigned to a symbol written at a phase is that
// phase's, whichever step placed it; the composition input that holds it (the one input of
// the question holding that number) is tied to the phase.
void tie_phase_symbols(ReadingState& st) {
  for (size_t k = 0; k + 2 < st.size(); ++k) {
    if (!word_at(st, k)) continue;
    // A symbol the number forms renamed by its place on the tie line ("C_L" read as C1)
    // keeps the phase it was written at.
    const std::string& renamed = st.tokens[k].exact;
    const std::string phase = !renamed.empty() ? renamed : st.index.phase_names.subscripted(st.tokens[k].raw).second;
    if (phase.empty()) continue;
    const Token& link = st.tokens[k + 1];
    if (link.kind != TokenKind::Mark || (link.raw != "=" && link.raw != ":") || !is_stated_number(st, k + 2)) continue;
    const double value = st.tokens[k + 2].value;
    std::string holder;
    size_t holders = 0;
    for (const eng::InputSpec& input : st.spec.inputs) {
      if (!is_composition_input(st, input)) continue;
      const auto it = st.filled.find(input.symbol);
      const auto* number = it == st.filled.end() ? nullptr : std::get_if<eng::given::Float>(&it->second);
      if (number && number->value == value) holder = input.symbol, ++holders;
    }
    if (holders == 1) note_phase(st, phase, holder);
  }
}

// "the fraction of liquid", "what mass of β", "how many pounds of solid": the phase is the
// one the question tied to a number by the composition it stated for it; a phase it did not
// tie, or two phases tied to one number, leave the result unnamed rather than give the
// other phase's.
std::string asked_phase_output(const ReadingState& st, std::optional<std::string>& target) {
  bool numbered = false;  // results numbered by phase
  for (const eng::OutputSpec& o : st.spec.outputs) numbered = numbered || phase_number(o.meaning) != 0;
  if (!numbered) return {};
  const std::vector<std::string> head_words = asked_phrase_words(st.tokens);
  std::vector<std::string> asked = head_words;
  const std::vector<std::string> of_words = asked_of_words(st.tokens);
  asked.insert(asked.end(), of_words.begin(), of_words.end());
  std::string phase, letter;  // the letter of a result written at the phase ("W" of "W_L")
  for (const std::string& word : asked)
    if (std::string p = phase_named(st.index.phase_names, word); !p.empty() && phase.empty()) {
      phase = std::move(p);
      letter = st.index.phase_names.subscripted(word).first;
    }
  if (phase.empty()) phase = phase_after_copula(st.index.phase_names, st.tokens);
  if (phase.empty()) return {};
  target.reset();
  const auto tied = st.phase_inputs.find(phase);
  if (tied == st.phase_inputs.end() || tied->second.empty()) return phase;
  int number = 0;
  for (const eng::InputSpec& input : st.spec.inputs)
    if (input.symbol == tied->second) number = phase_number(input.meaning);
  if (number == 0) return phase;
  // "W_L", "m_α": the result whose symbol is that letter with the phase's number.
  if (!letter.empty()) {
    for (const eng::OutputSpec& o : st.spec.outputs)
      if (o.symbol == letter + std::to_string(number) && phase_number(o.meaning) == number) target = o.symbol;
    return target ? std::string() : phase;
  }
  // Of that phase's results, the one whose words hold every asked head word; a mass asked
  // by its unit ("how many kilograms") is the mass.
  static constexpr std::string_view kMassUnits[] = {"pound", "lb", "kilogram", "kg", "gram", "g", "tonne", "ton"};
  std::vector<std::string> head;
  for (const std::string& written : head_words) {
    std::string w = normalize_word(uni::to_lower(written));
    if (w.empty() || is_stop_word(w) || !phase_named(st.index.phase_names, written).empty() || is_phase_noun(w)) continue;
    const bool unit = std::find(std::begin(kMassUnits), std::end(kMassUnits), w) != std::end(kMassUnits);
    head.push_back(unit ? std::string("mass") : std::move(w));
  }
  if (head.empty()) return phase;
  // "what mass" is the mass, not the mass fraction: the result's own head word is asked.
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (phase_number(o.meaning) != number) continue;
    const WordSet& words = output_words(o);
    if (!std::all_of(head.begin(), head.end(), [&](const std::string& w) { return words.contains(w); })) continue;
    const std::vector<std::string> own_head = output_head_words(o);
    if (own_head.empty() || std::find(head.begin(), head.end(), normalize_word(own_head.back())) == head.end()) continue;
    if (target) {
      target.reset();
      return phase;
    }
    target = o.symbol;
  }
  return target ? std::string() : phase;
}

// "the fraction of primary β" in an alloy below the eutectic composition: the phase that
// forms first is α there, so the primary fraction the capability gives is not the one asked
// for. The asked phase must be the one the stated compositions make primary.
std::string primary_phase_contradicted(const ReadingState& st) {
  const eng::OutputSpec* target = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (st.reading.target && o.symbol == *st.reading.target) target = &o;
  if (!target || target->meaning.find("primary") == std::string::npos) return {};
  std::optional<double> alloy, eutectic;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const auto it = st.filled.find(input.symbol);
    const auto* value = it == st.filled.end() ? nullptr : std::get_if<eng::given::Float>(&it->second);
    if (!value) continue;
    // Which composition an input is, by how its meaning opens, is the model's
    // ("overall_composition_meanings", "invariant_composition_meanings").
    const auto opens_with = [&](std::string_view kind) {
      const std::span<const std::string> openings = field_word_list(kind);
      return std::any_of(openings.begin(), openings.end(),
                         [&](const std::string& o) { return input.meaning.starts_with(o); });
    };
    if (opens_with("overall_composition_meanings")) alloy = value->value;
    if (opens_with("invariant_composition_meanings")) eutectic = value->value;
  }
  if (!alloy || !eutectic || *alloy == *eutectic) return {};
  const std::string forms_first = *alloy < *eutectic ? "alpha" : "beta";
  for (size_t k = 0; k + 1 < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind != TokenKind::Word || (t.text != "primary" && t.text != "proeutectic")) continue;
    for (size_t j = k + 1; j < st.size() && j <= k + 2; ++j) {
      if (st.tokens[j].kind != TokenKind::Word) break;
      const std::string phase = phase_named(st.index.phase_names, st.tokens[j].raw);
      if (phase.empty()) continue;
      if (phase != forms_first) return phase;
      break;
    }
  }
  return {};
}

}  // namespace zy::ask
