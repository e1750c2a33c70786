/*
 * Finds a second quantity that a question asks for after "and", and adds a doubt to readings that
 * would leave it unanswered. The tokens of the asking clause are matched against the model's label
 * phrases, and the longest match is looked up again for its kind and role. Each reading's key then
 * leads to a procedure or relation, whose outputs or symbols are compared with that label. An
 * empty phrase ends the work with the readings untouched.
 */
#include "ask/question/also_asked.h"

#include <algorithm>

#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

std::vector<std::string> split_words(const std::string& phrase) {
  std::vector<std::string> words;
  // Without a further space, the end is clamped to the phrase's size, so the last word is still
  // taken and the next start ends the loop. Repeated spaces add no empty words.
  for (size_t from = 0; from <= phrase.size();) {
    const size_t space = std::min(phrase.find(' ', from), phrase.size());
    if (space > from) words.push_back(phrase.substr(from, space - from));
    from = space + 1;
  }
  return words;
}

// Whether every content word of the label is a word of the name (a meaning, a phrase).
bool names_label(const std::vector<std::string>& label_words, std::string_view name) {
  std::vector<std::string> words;
  for (const std::string& w : content_words(name)) words.push_back(normalize_word(w));
  // Stop words of the label pass unmatched, so a label made only of them would fit every name.
  return std::all_of(label_words.begin(), label_words.end(), [&](const std::string& w) {
    return is_stop_word(w) || std::find(words.begin(), words.end(), normalize_word(w)) != words.end();
  });
}

}  // namespace

std::string also_asked_label(const eng::ModelData& data, std::span<const Token> tokens) {
  const auto [s, e] = find_asking_clause(tokens);
  const size_t end = std::min(e, tokens.size());
  for (size_t at = s; at < end; ++at) {
    if (tokens[at].kind == TokenKind::Number) return std::string();
    // "… from its elastic modulus and Poisson's ratio": what follows joins the givens.
    if (tokens[at].kind == TokenKind::Word &&
        (tokens[at].text == "from" || tokens[at].text == "using" || tokens[at].text == "given" ||
         tokens[at].text == "assuming" || tokens[at].text == "knowing"))
      return std::string();
    // The first "and" settles the result: the code below returns even when no label matches, so a
    // later "and" is not tried.
    if (tokens[at].kind != TokenKind::Word || tokens[at].text != "and") continue;
    size_t from = at + 1;
    while (from < end && tokens[from].kind == TokenKind::Word &&
           (tokens[from].text == "the" || tokens[from].text == "its" || tokens[from].text == "then" || tokens[from].text == "also"))
      ++from;
    std::string best;
    size_t best_size = 0;
    if (from >= end || tokens[from].kind != TokenKind::Word) return std::string();
    const std::string& first = tokens[from].text;
    for (const auto& [phrase, label] : data.labels) {
      // Most labels differ in their first word; only the rest are split.
      if (!phrase.starts_with(first) || (phrase.size() > first.size() && phrase[first.size()] != ' ')) continue;
      const std::vector<std::string> words = split_words(phrase);
      // On a tie the earlier label stays. The bound keeps tokens[from + k] inside the clause: with
      // "atomic radius" left, "atomic" gives way to the two-word label, while a three-word one is
      // passed over.
      if (words.size() <= best_size || from + words.size() > end) continue;
      bool all = true;
      for (size_t k = 0; k < words.size() && all; ++k)
        all = tokens[from + k].kind == TokenKind::Word && tokens[from + k].text == words[k];
      if (!all) continue;
      best = phrase;
      best_size = words.size();
    }
    return best;
  }
  return std::string();
}

void doubt_half_answers(const eng::ModelData& data, std::span<const Token> tokens, std::vector<CandidateReading>& readings) {
  const std::string phrase = also_asked_label(data, tokens);
  if (phrase.empty()) return;
  const eng::LabelReading& label = data.labels.at(phrase);
  const std::vector<std::string> words = split_words(phrase);
  auto gives = [&](const CandidateReading& r) {
    for (const eng::ProcedureSpec& p : data.procedures) {
      if (p.key != r.key) continue;
      return std::any_of(p.outputs.begin(), p.outputs.end(), [&](const eng::OutputSpec& o) {
        // An output of kind "number" goes on to the name test whatever the label's kind.
        if (o.kind != label.kind && o.kind != "number") return false;
        return names_label(words, o.meaning) ||
               std::any_of(o.words.begin(), o.words.end(), [&](const std::string& w) { return names_label(words, w); });
      });
    }
    for (const eng::RelationSpec& rel : data.relations) {
      if (rel.key != r.key) continue;
      return std::any_of(rel.symbols.begin(), rel.symbols.end(), [&](const eng::RelationSymbol& sym) {
        // A shared role other than "plain" is enough without matching words; a plain label must be
        // found in the symbol's description.
        return sym.kind == label.kind && ((label.role != "plain" && sym.role == label.role) || names_label(words, sym.desc));
      });
    }
    return true;  // a reading of nothing the model holds is no business of this check
  };
  for (CandidateReading& r : readings)
    if (!gives(r)) r.doubts.push_back("the question also asks the " + phrase + ", which this capability does not give");
}

}  // namespace zy::ask
