// What the question's words say of a plan before it is read: a formula solved for another
// symbol than its own takes part only where the question names what it takes and gives.
#include <algorithm>

#include "ask/question/relation_symbols.h"
#include "ask/question/step_calls.h"
#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask::steps {

// Whether the question writes a phrase's content words in their order, with at most two
// other small words between two of them ("coefficient of thermal expansion").
bool writes_phrase(const std::vector<std::string>& question, std::string_view phrase) {
  std::vector<std::string> words;
  for (const std::string& w : content_words(phrase))
    if (w.find('-') == std::string::npos) words.push_back(normalize_word(w));
  if (words.empty()) return false;
  for (size_t from = 0; from < question.size(); ++from) {
    if (question[from] != words[0]) continue;
    size_t at = from + 1, k = 1;
    while (k < words.size()) {
      size_t skipped = 0;
      while (at < question.size() && question[at] != words[k] && is_stop_word(question[at]) && skipped < 2) ++at, ++skipped;
      if (at == question.size() || question[at] != words[k]) break;
      ++at, ++k;
    }
    if (k == words.size()) return true;
  }
  return false;
}

// A formula solved for a symbol other than the one it is written for turns a result back
// into an input: read by the kinds of the values alone, "E 110 GPa, stress 276 MPa" fills
// the true stress and the engineering stress of σ_T = σ (1 + ε) and gives a strain of 397;
// and one that takes no stated value reads what was stated as what the plan needs ("doped
// with 1e16 cm^-3" as the free electrons of a conductivity turned into a resistivity). So
// each such call takes a value the question states, and every value it takes is named in
// the question by its quantity's phrase (its meaning or a phrase of it, the words in their
// order); and what it gives is no quantity the plan takes as stated: an engineering strain
// stated is never the end of a way round through the true strain. Held to that, several
// may be chained: a resistance from Ohm's law and a resistivity from a conductivity, both
// turned, give a wire's diameter turned from its resistance.
bool turned_calls_hold(const CallIndex& calls, const std::vector<Node>& plan, const std::vector<std::string>& question,
                       std::string_view written_role, std::span<const eng::Dimensions> stated_dims,
                       std::span<const std::string> symbols_given, std::span<const std::string> symbols_asked) {
  auto stated = [&](size_t n, size_t i) {
    for (size_t m = 1; m < plan.size(); ++m)
      if (plan[m].into_node == n && plan[m].into_input == i) return false;
    return true;
  };
  // What a call gives is no quantity the plan takes as stated: a value stated is never the
  // end of a way round through another.
  auto gives_stated = [&](size_t n) {
    const std::vector<std::string>& gives = calls.calls[plan[n].call].output_words[plan[n].output];
    for (size_t m = 0; m < plan.size(); ++m) {
      const Call& other = calls.calls[plan[m].call];
      for (size_t i = 0; i < other.spec.inputs.size(); ++i)
        if (stated(m, i) && same_quantity(other.input_words[i], gives)) return true;
    }
    return false;
  };
  // Whether the question names a value a formula's call takes as stated by a phrase of
  // another role of its kind, and none of its own: where the model has phrases of the
  // input's own role, a phrase of another role names that other quantity; a role without
  // phrases of its own, which a phrase of a neighbouring role states, is told by no
  // phrase.
  auto names_another_role = [&](size_t m) {
    const Call& c = calls.calls[plan[m].call];
    if (!c.formula) return false;
    for (size_t i = 0; i < c.spec.inputs.size() && i < c.input_other_role_phrases.size(); ++i) {
      if (!stated(m, i) || !is_number_input(c.spec.inputs[i]) || c.spec.inputs[i].words.empty()) continue;
      const bool own = std::any_of(c.spec.inputs[i].words.begin(), c.spec.inputs[i].words.end(),
                                   [&](const std::string& phrase) { return writes_phrase(question, phrase); });
      if (own) continue;
      if (std::any_of(c.input_other_role_phrases[i].begin(), c.input_other_role_phrases[i].end(),
                      [&](const std::string& phrase) { return writes_phrase(question, phrase); }))
        return true;
    }
    return false;
  };
  for (size_t n = 0; n < plan.size(); ++n) {
    const Call& c = calls.calls[plan[n].call];
    // A procedure run backwards finds the input its result says; the question's words named
    // that result as they name any (the last call's) or it comes from an earlier call.
    if (c.backwards && gives_stated(n)) return false;
    if (!c.turned) continue;
    // A phrase that another quantity of the formula's meaning holds whole ("temperature"
    // of the initial and the final temperature) tells neither apart.
    auto tells_apart = [&](size_t i, std::string_view phrase) {
      const std::vector<std::string> words = quantity_words(phrase);
      auto within = [&](const std::vector<std::string>& other) {
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& w) { return std::find(other.begin(), other.end(), w) != other.end(); });
      };
      for (size_t k = 0; k < c.spec.inputs.size(); ++k)
        if (k != i && within(c.input_words[k])) return false;
      return !within(c.output_words[plan[n].output]);
    };
    bool takes_stated = false;
    for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
      // A plane written by its indices states the sum the formula takes of them.
      if (!written_role.empty() && stated(n, i) && i < c.input_roles.size() && c.input_roles[i] == written_role)
        takes_stated = true;
      if (!stated(n, i) || !is_number_input(c.spec.inputs[i])) continue;
      bool named = false;
      for (const std::string& phrase : c.spec.inputs[i].words)
        named = named || (tells_apart(i, phrase) && writes_phrase(question, phrase));
      named = named || (tells_apart(i, c.spec.inputs[i].meaning) && writes_phrase(question, c.spec.inputs[i].meaning));
      // A pure number need not be named ("n = 1" of an order the words imply), but one the
      // question names by its phrase ("the sum of the squared Miller indices is 3") is a
      // stated value the formula takes as much as a length is.
      if (c.input_dimensionless[i]) {
        takes_stated = takes_stated || named;
        continue;
      }
      // "2 m long" names the length of a wire as the formula read alone takes it: by the
      // word of its role, which no other symbol of the formula has.
      if (i < c.input_role_words.size())
        for (const std::string& word : c.input_role_words[i])
          named = named || (tells_apart(i, word) && std::find(question.begin(), question.end(), word) != question.end());
      // "a conductivity of 6.0e7 (Ω·m)^-1": the head noun of its meaning, where a value of
      // its own dimensions is stated, names it as its unit tells it from another of the
      // same noun (a thermal conductivity).
      if (!named && c.input_dims[i] &&
          std::find(stated_dims.begin(), stated_dims.end(), *c.input_dims[i]) != stated_dims.end()) {
        const std::vector<std::string> meaning = quantity_words(c.spec.inputs[i].meaning);
        const std::vector<std::string> head = content_words(c.spec.inputs[i].meaning);
        const std::string noun = head.empty() ? std::string() : normalize_word(head.back());
        named = !noun.empty() && std::find(meaning.begin(), meaning.end(), noun) != meaning.end() &&
                tells_apart(i, noun) && std::find(question.begin(), question.end(), noun) != question.end();
      }
      if (!named && !symbols_given.empty())
        for (const std::string& spelling : symbol_spellings(c.spec.inputs[i].symbol))
          named = named || std::find(symbols_given.begin(), symbols_given.end(), uni::to_lower(spelling)) != symbols_given.end();
      if (!named) return false;
      takes_stated = true;
    }
    // A formula of two quantities alone (a quantity and its reciprocal), turned from the
    // result an earlier call gives, takes nothing stated to read wrongly: it gives the same
    // quantity in the other measure, on to a call that takes it so.
    // The call it converts from reads its stated values as any call of a plan does, by
    // their kinds: where the question names one as another role's quantity of that kind
    // ("the electron mobility" read as a hole mobility), the plan reads what was not said.
    const bool converts = c.spec.inputs.size() == 1 && !stated(n, 0) &&
                          std::none_of(plan.begin() + 1, plan.end(), [&](const Node& from) {
                            return from.into_node == n && names_another_role(static_cast<size_t>(&from - plan.data()));
                          });
    if (!takes_stated && !converts) return false;
    // The answer it gives is the quantity the question writes, phrase and all: "the
    // engineering strain" asked beside a true stress is no engineering stress for sharing
    // a word with it.
    if (n == 0) {
      // A phrase an input of the formula also holds whole ("stress" of the true stress)
      // tells nothing.
      const eng::OutputSpec& out = c.spec.outputs[plan[n].output];
      auto names_it = [&](std::string_view phrase) {
        const std::vector<std::string> words = quantity_words(phrase);
        for (const std::vector<std::string>& input : c.input_words)
          if (std::all_of(words.begin(), words.end(),
                          [&](const std::string& w) { return std::find(input.begin(), input.end(), w) != input.end(); }))
            return false;
        return writes_phrase(question, phrase);
      };
      bool written = names_it(out.meaning);
      for (const std::string& phrase : out.words) written = written || names_it(phrase);
      for (const std::string& spelling : symbol_spellings(out.symbol))
        written = written || std::find(symbols_asked.begin(), symbols_asked.end(), uni::to_lower(spelling)) != symbols_asked.end();
      if (!written) return false;
    }
    if (gives_stated(n)) return false;
  }
  return true;
}

}  // namespace zy::ask::steps
