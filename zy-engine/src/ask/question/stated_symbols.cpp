// The symbols and names a question writes its stated values with: a value given to a
// symbol, a lone letter asked as one, a change told by its own words, names listed before
// as many values.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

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
#include "ask/words/charge_signs.h"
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

// A value of a kind a change shares its dimensions with (a temperature beside a
// temperature change) is a change only where its own words say so: "an undercooling of
// 319 K", "ΔT = 50 K", "cooled by 40 K", "319 K below the melting point". "At 900 K",
// "heated to 120 °C" and "melts at 1455 °C" state temperatures.
bool stated_as_change(const RelationTables& tables, const std::vector<Token>& tokens, const StatedQuantity& sq) {
  if (std::none_of(tables.change_dims.begin(), tables.change_dims.end(),
                   [&](const eng::Dimensions& d) { return d == sq.dims; }))
    return false;
  const std::string_view before =
      sq.at > 0 && tokens[sq.at - 1].kind == TokenKind::Word ? std::string_view(tokens[sq.at - 1].text) : "";
  const size_t after = sq.at + sq.unit_tokens + 1;
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word) {
    static const std::string_view kRelative[] = {"below", "above", "under", "undercooling", "supercooling"};
    // "at 850 K under the same load", "at 900 K under constant stress": a state held under an
    // unchanged condition, not a value below another ("at 50 K under the melting point").
    auto word_at = [&](size_t i) {
      return i < tokens.size() && tokens[i].kind == TokenKind::Word ? std::string_view(tokens[i].text) : std::string_view();
    };
    auto unchanged = [&](std::string_view w) { return w == "same" || w == "constant"; };
    const bool condition = before == "at" && tokens[after].text == "under" &&
                           (unchanged(word_at(after + 1)) ||
                            ((word_at(after + 1) == "the" || word_at(after + 1) == "a") && unchanged(word_at(after + 2))));
    if (!condition && std::find(std::begin(kRelative), std::end(kRelative), tokens[after].text) != std::end(kRelative))
      return true;
  }
  if (before == "by") return true;
  if (before == "at" || before == "to" || before == "from") return false;
  // "a 100 K temperature difference", "a 40 °C rise": the noun the value is written before
  // names it, however far the words around weigh. "60 °C across it": what holds across a
  // thing is a difference between its sides ("5 µm across" with no thing after is a size).
  for (size_t i = after; i < tokens.size() && i < after + 2 && tokens[i].kind == TokenKind::Word; ++i) {
    const std::string w = normalize_word(tokens[i].text);
    if (i == after && w == "across" && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word) return true;
    if (is_stop_word(w)) break;
    for (const std::string& stem : tables.change_stems)
      if (w.starts_with(stem)) return true;
  }
  for (const std::string& w : sq.own_words)
    for (const std::string& stem : tables.change_stems)
      if (w.starts_with(stem)) return true;
  return false;
}

// An ion's radius written as its symbol right before the number ("rNa+ = 0.102 nm", "r_Cl-
// 0.181 nm"): the value is that ion's, never a quantity of the whole crystal. Only "=" may
// stand between the sign and the number.
bool follows_ion_radius(const std::vector<Token>& tokens, size_t at) {
  for (size_t back = 1; back <= 2 && back < at; ++back) {
    const size_t i = at - back - 1;
    std::optional<WrittenIon> ion = written_ion(tokens, i);
    // "r_Cl-" is "rCl-" written with a subscript mark, which a list of values does not read
    // as an ion; here the number right after it is that ion's radius all the same.
    std::vector<Token> unmarked;
    if (!ion && tokens[i].raw.starts_with("r_") && i + 1 < tokens.size()) {
      unmarked = {tokens[i], tokens[i + 1]};
      unmarked[0].raw = "r" + unmarked[0].raw.substr(2);
      ion = written_ion(unmarked, 0);
      if (ion) ion->end = i + 2;
    }
    if (!ion || ion->sign_in_word || ion->sign_spaced || ion->end != i + 2) continue;
    if (!ion->radius || ion->symbol.empty()) return false;
    return back == 1 || tokens[at - 1].raw == "=";
  }
  return false;
}

// "T", "lc", "τc", "R_fcc", "r*", "LMP": with a capital, a digit, a subscript or a letter no
// English word has, or short; "temperature" of "At what temperature ...?" is a word.
bool looks_like_symbol(std::string_view text) {
  for (unsigned char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '*' || c >= 0x80) return true;
  // Lower-case letters alone: two at most ("lc", "dx"), or a Greek letter's name ("rho",
  // "eps"); "sum" and "age" are words.
  // "What is it?": a word of two letters may be no symbol at all.
  if (uni::char_count(text) <= 2) return !is_stop_word(std::string(text));
  static constexpr std::string_view kGreek[] = {"alpha", "beta", "gamma", "delta", "eps", "epsilon", "theta", "kappa",
                                                "lambda", "lam", "mu", "nu", "rho", "sigma", "tau", "phi"};
  for (std::string_view g : kGreek)
    if (text.starts_with(g) && text.size() <= g.size() + 2) return true;
  return false;
}

// "a? ρ = 8.9 g/cm3, ...", "a for d = 0.117 nm": a lone letter that is also an article asks as a
// symbol where a "?" or "for" follows it straight, which no sentence's article does.
bool letter_asked_straight(const std::vector<Token>& tokens, const std::string& symbol) {
  if (uni::char_count(symbol) != 1) return false;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].raw != symbol) continue;
    const Token& next = tokens[i + 1];
    return (next.kind == TokenKind::Mark && next.raw == "?") || (next.kind == TokenKind::Word && next.text == "for");
  }
  return false;
}

// The symbol a value is given to, as written: "El = 140 GPa", "r* = 1.5 nm", "K_IC: 26 MPa√m".
// A symbol is short or subscripted; a word ("strength = 300 MPa") is none.
std::string symbol_given(const std::vector<Token>& tokens, size_t at) {
  // "D0 6.2e-7 m^2/s, Q 80 kJ/mol", "Vf? Et 6 GPa, ...": typed tersely, a symbol that
  // opens the question or a part of it (after the asked symbol's "?" too) stands straight
  // before its value.
  // A lone letter that is also an article ("a 0.2665 nm") is a symbol there when the question
  // writes that letter in a ratio of symbols ("c/a = 1.856"), also after a heading's colon.
  if (at >= 2 && tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].raw.size() == 1 &&
      is_stop_word(tokens[at - 1].text) &&
      (tokens[at - 2].raw == "," || tokens[at - 2].raw == ";" || tokens[at - 2].raw == "?" || tokens[at - 2].raw == ":"))
    for (size_t k = 2; k < tokens.size(); ++k)
      if (tokens[k].raw == tokens[at - 1].raw && tokens[k - 1].raw == "/" && !tokens[k - 1].spaced &&
          !tokens[k].spaced && tokens[k - 2].kind == TokenKind::Word)
        return tokens[at - 1].raw;
  if (at >= 1 && tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].raw != "=" &&
      (at == 1 || tokens[at - 2].raw == "," || tokens[at - 2].raw == ";" || tokens[at - 2].raw == "?")) {
    const std::string& raw = tokens[at - 1].raw;
    if (!is_stop_word(tokens[at - 1].text) && looks_like_symbol(raw) &&
        (uni::char_count(raw) <= 4 || raw.find('_') != std::string::npos))
      return raw;
  }
  if (at < 2 || (tokens[at - 1].raw != "=" && tokens[at - 1].raw != ":")) return {};
  size_t k = at - 2;
  const bool star = tokens[k].raw == "*" && k > 0;
  if (star) --k;
  if (tokens[k].kind != TokenKind::Word) return {};
  // "c/a = 1.62": the letter after a glued slash is the whole of a ratio, not the symbol the
  // value is given to; the value is the ratio's, written whole.
  if (!star && k >= 2 && tokens[k - 1].raw == "/" && !tokens[k - 1].spaced && !tokens[k].spaced &&
      tokens[k - 2].kind == TokenKind::Word)
    return tokens[k - 2].raw + "/" + tokens[k].raw;
  const std::string& raw = tokens[k].raw;
  const bool short_or_subscripted = uni::char_count(raw) <= 4 || raw.find('_') != std::string::npos;
  return short_or_subscripted ? raw + (star ? "*" : "") : std::string();
}



// Values written one after another, apart by "," and "and", with as many names listed
// before them, joined alike: per such run, its first value and the token ranges of the
// names in order. "are", "were", "respectively" and commas may stand between the names and
// the values, and "of" where `after_of` ("resistivities of 1.6e-8, 1.1e-8 and 0.2e-8").
static std::vector<std::pair<size_t, std::vector<std::pair<size_t, size_t>>>> listed_runs(const std::vector<Token>& tokens,
                                                                                  const std::vector<StatedQuantity>& stated,
                                                                                  bool after_of) {
  std::vector<std::pair<size_t, std::vector<std::pair<size_t, size_t>>>> out;
  auto sentence_end = [](const Token& t) {
    return t.raw == "." || t.raw == ";" || t.raw == "?" || t.raw == "!" || t.raw == ":" || t.raw == "(" || t.raw == ")";
  };
  for (size_t first = 0; first < stated.size();) {
    size_t last = first;
    while (last + 1 < stated.size()) {
      size_t k = stated[last].at + stated[last].unit_tokens + 1;
      if (k < tokens.size() && tokens[k].raw == ",") ++k;
      if (k < tokens.size() && tokens[k].text == "and") ++k;
      if (k != stated[last + 1].at || k == stated[last].at + stated[last].unit_tokens + 1) break;
      ++last;
    }
    const size_t count = last - first + 1, begin = first;
    first = last + 1;
    if (count < 2) continue;
    size_t k = stated[begin].at;
    while (k > 0 && (tokens[k - 1].text == "are" || tokens[k - 1].text == "were" || tokens[k - 1].text == "respectively" ||
                     tokens[k - 1].raw == "," || (after_of && k == stated[begin].at && tokens[k - 1].text == "of")))
      --k;
    if (k == stated[begin].at) continue;
    // The names, last first: runs of at most eight words apart by "," or "and".
    std::vector<std::pair<size_t, size_t>> names;
    size_t end = k;
    for (size_t words = 0; k > 0 && names.size() < count; --k) {
      const Token& t = tokens[k - 1];
      const bool joint = t.raw == "," || t.text == "and";
      if (joint || t.kind == TokenKind::Number || sentence_end(t) || ++words > 8) {
        if (k < end) names.emplace_back(k, end);
        if (!joint) break;
        end = k - 1;
        words = 0;
      }
    }
    if (k == 0 && names.size() < count && end > 0) names.emplace_back(0, end);
    if (names.size() != count) continue;
    std::reverse(names.begin(), names.end());
    out.emplace_back(begin, std::move(names));
  }
  return out;
}

// "The densities of the glass and the polyester are 2.58 and 1.38 g/cm^3": names listed
// before as many values, joined by "," and "and", go with the values in order. Each value of
// such a run takes the phase of a composite its name names first (the glass of glass fibres
// is the fibre), and the one name of two that names none takes the other phase unless it
// names the whole; a run where some name says no phase surely marks its values "?".
void listed_phases(const std::vector<Token>& tokens, std::vector<StatedQuantity>& stated) {
  const PartWords& parts = part_words();
  for (const auto& [begin, names] : listed_runs(tokens, stated, false)) {
    const size_t count = names.size();
    std::vector<std::string> phases(count);
    size_t known = 0, wholes = 0;
    for (size_t n = 0; n < count; ++n) {
      for (size_t t = names[n].first; t < names[n].second && phases[n].empty(); ++t) {
        phases[n] = values::phase_named(tokens, tokens[t]);
        wholes += tokens[t].kind == TokenKind::Word && parts.names_whole(normalize_word(tokens[t].text)) ? 1 : 0;
      }
      known += phases[n].empty() ? 0 : 1;
    }
    if (known == 0) continue;
    if (count == 2 && known == 1 && wholes == 0) {
      const size_t unknown = phases[0].empty() ? 0 : 1;
      phases[unknown] = phases[1 - unknown] == parts.reinforcing_role() ? parts.holding_role() : parts.reinforcing_role();
    }
    std::vector<std::string> sorted = phases;
    std::sort(sorted.begin(), sorted.end());
    const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() &&
                          std::none_of(phases.begin(), phases.end(), [](const std::string& p) { return p.empty(); });
    for (size_t n = 0; n < count; ++n) stated[begin + n].listed_phase = distinct ? phases[n] : "?";
  }
}

// "has thermal, impurity and deformation resistivities of 1.6e-8, 1.1e-8 and 0.2e-8 ohm m":
// each value of a run listed with as many names keeps the words of its own name.
// Names of the phases of a composite are read by listed_phases alone, which takes no list
// after "of" ("fibre and matrix moduli of 230 GPa and 3.5 GPa" names no one value).
void listed_names(const std::vector<Token>& tokens, std::vector<StatedQuantity>& stated) {
  for (const auto& [begin, names] : listed_runs(tokens, stated, true)) {
    bool phases = false;
    for (const auto& [from, to] : names)
      for (size_t t = from; t < to && !phases; ++t) phases = !values::phase_named(tokens, tokens[t]).empty();
    if (phases) continue;
    for (size_t n = 0; n < names.size(); ++n)
      for (size_t t = names[n].first; t < names[n].second; ++t)
        if (tokens[t].kind == TokenKind::Word && !is_stop_word(tokens[t].text))
          stated[begin + n].listed_words.push_back(normalize_word(tokens[t].text));
  }
}


}  // namespace zy::ask::relations
