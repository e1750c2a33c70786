/*
 * Picks the one output of a procedure that a question asks for, by comparing normalised question
 * words with the words of each output's meaning and symbol. With a key term, by_key_term ranks the
 * outputs by how many asked terms they hold; without one, by_clause ranks them by the words of the
 * asking clause. The chosen route is final: an empty answer from by_key_term is not retried by
 * clause. On both routes a two-way tie is settled only when the pair is one quantity in two units,
 * and a wider tie gives nothing.
 */
#include "ask/asked_output.h"

#include <algorithm>

#include "ask/vocabulary.h"
#include "ask/content_words.h"
#include "ask/meaning_words.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Lower-cased parts between underscores: "G_GPa" gives "g" and "gpa". Leading, trailing or doubled
// underscores add no empty piece.
std::vector<std::string> symbol_pieces(const std::string& symbol) {
  std::vector<std::string> out;
  const std::string lower = uni::to_lower(symbol);
  size_t start = 0;
  while (start <= lower.size()) {
    size_t cut = lower.find('_', start);
    if (cut == std::string::npos) cut = lower.size();
    if (cut > start) out.push_back(lower.substr(start, cut - start));
    start = cut + 1;
  }
  return out;
}

// The symbol goes in both by pieces and whole, so rho_gcc can be met by "rho" or "gcc" as well as
// by its full name.
WordSet output_word_set(const eng::OutputSpec& output) {
  WordSet set;
  for (std::string& w : meaning_words(output)) set.insert(std::move(w));
  for (const std::string& piece : symbol_pieces(output.symbol)) set.insert(normalize_word(piece));
  set.insert(normalize_word(uni::to_lower(output.symbol)));
  return set;
}

// "density in g/cm^3": a meaning that ends by naming its unit.
bool meaning_names_unit(std::string_view meaning) {
  const size_t in = meaning.rfind(" in ");
  return in != std::string_view::npos && eng::parse_unit(meaning.substr(in + 4)).ok();
}

// The same quantity in a display unit: d and d_nm, E and E_GPa, toughness and
// toughness_MJ_m3. The display value is a plain number beside a quantity of a kind.
bool one_quantity(const eng::OutputSpec& a, const eng::OutputSpec& b) {
  // The size test demands an underscore and at least one character after a's symbol, which also
  // keeps the index into b.symbol in range. The order of the arguments matters: b is the display
  // value.
  if (a.kind == "number" || b.kind != "number" || b.symbol.size() <= a.symbol.size() + 1 ||
      !b.symbol.starts_with(a.symbol) || b.symbol[a.symbol.size()] != '_')
    return false;
  return eng::suffix_unit(std::string_view(b.symbol).substr(a.symbol.size() + 1)).has_value() ||
         meaning_names_unit(b.meaning);
}

// Two outputs named equally that are one quantity: the quantity is asked for, so the first.
std::optional<std::string> first_of_one_quantity(const eng::OutputSpec& first, const eng::OutputSpec& second) {
  if (one_quantity(first, second) || one_quantity(second, first)) return first.symbol;
  return std::nullopt;
}

bool named_by(const eng::OutputSpec& output, const std::string& key) {
  if (head_noun(output.meaning) == key) return true;
  for (const std::string& piece : symbol_pieces(output.symbol))
    if (normalize_word(piece) == key) return true;
  return false;
}

// Outputs named by the key, through the head noun of the meaning or a symbol piece, are preferred;
// if there are none, all outputs compete, but one counts only if its words hold the key.
std::optional<std::string> by_key_term(const eng::ProcedureSpec& procedure, const std::vector<std::string>& terms,
                                       const std::string& key) {
  std::vector<const eng::OutputSpec*> candidates;
  for (const eng::OutputSpec& o : procedure.outputs)
    if (named_by(o, key)) candidates.push_back(&o);
  if (candidates.empty())
    for (const eng::OutputSpec& o : procedure.outputs) candidates.push_back(&o);

  bool any = false;
  size_t best = 0, best_count = 0;
  const eng::OutputSpec* best_output = nullptr;
  const eng::OutputSpec* tied = nullptr;  // the second output with the best overlap
  for (const eng::OutputSpec* o : candidates) {
    const WordSet set = output_word_set(*o);
    if (!set.contains(key)) continue;
    size_t overlap = 0;
    for (const std::string& t : terms) overlap += set.contains(t) ? 1 : 0;
    if (!any || overlap > best) {
      best = overlap;
      best_count = 1;
      best_output = o;
    } else if (overlap == best) {
      // A better overlap resets the count to 1, so an older `tied` is stale until the count
      // reaches 2 again; read it only when best_count is 2.
      if (++best_count == 2) tied = o;
    }
    any = true;
  }
  if (any) {
    if (best_count == 1) return best_output->symbol;
    return best_count == 2 ? first_of_one_quantity(*best_output, *tied) : std::nullopt;
  }

  // Reached only when no output holds the key. The procedure's own name may still carry it, and
  // then the primary answers if it names a real output, or else a sole output does.
  if (head_noun(procedure.name) != key || procedure.outputs.empty()) return std::nullopt;
  for (const eng::OutputSpec& o : procedure.outputs)
    if (o.symbol == procedure.primary) return procedure.primary;
  if (procedure.outputs.size() == 1) return procedure.outputs[0].symbol;
  return std::nullopt;
}

std::optional<std::string> by_clause(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  auto [s, e] = find_asking_clause(tokens);
  WordSet clause;
  for (size_t i = s; i < e; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string n = normalize_word(without_apostrophes(tokens[i].text));
    if (!is_stop_word(n) && !is_data_noun(n)) clause.insert(std::move(n));
  }
  const auto& outputs = procedure.outputs;
  if (outputs.empty()) return std::nullopt;
  std::vector<std::pair<size_t, size_t>> scored;  // (score, output position)
  for (size_t i = 0; i < outputs.size(); ++i) {
    WordSet set;
    for (std::string& w : meaning_words(outputs[i])) set.insert(std::move(w));
    // Only the whole symbol counts here, not its pieces, unlike in output_word_set.
    set.insert(normalize_word(uni::to_lower(outputs[i].symbol)));
    scored.emplace_back(count_common_words(set, clause), i);
  }
  // Even a sole output must share a word with the clause; being the only choice is not enough.
  if (outputs.size() == 1) return scored[0].first > 0 ? std::optional<std::string>(outputs[0].symbol) : std::nullopt;
  // Stability keeps tied outputs in the procedure's order, which first_of_one_quantity relies on
  // to return the earlier one.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (scored[0].first == 0) return std::nullopt;
  if (scored[1].first == scored[0].first) {
    if (scored.size() > 2 && scored[2].first == scored[0].first) return std::nullopt;
    return first_of_one_quantity(outputs[scored[0].second], outputs[scored[1].second]);
  }
  return outputs[scored[0].second].symbol;
}

}  // namespace

bool one_quantity_twins(const eng::OutputSpec& a, const eng::OutputSpec& b) {
  return one_quantity(a, b) || one_quantity(b, a);
}

std::optional<std::string> head_noun(std::string_view text) {
  const std::vector<Token> tokens = tokenize(text);
  NounPhrase np = read_noun_phrase(tokens, 0, tokens.size());
  if (np.head.empty()) return std::nullopt;
  return normalize_word(np.head.back());
}

std::optional<std::string> find_asked_output(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  const std::vector<std::string> terms = asked_terms(asked_phrase_words(tokens));
  std::optional<std::string> key;
  if (terms.size() == 1) {
    key = terms[0];
  } else {
    // With several terms, the last one longer than one character is the key. If all are single
    // characters, or there are no terms, the clause decides.
    for (size_t i = terms.size(); i-- > 0;)
      if (uni::char_count(terms[i]) > 1) {
        key = terms[i];
        break;
      }
  }
  if (key) return by_key_term(procedure, terms, *key);
  return by_clause(procedure, tokens);
}

}  // namespace zy::ask
