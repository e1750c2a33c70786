/*
 * Works out every text by which a question may write each symbol of a formula, and finds the one
 * symbol a written text names. Spellings come first from the symbol's own name and listed forms,
 * then from procedures that handle the same quantity. The lookup strips the written text the same
 * way and compares it with those lists, from the strictest kind of match to the loosest. All lists
 * run parallel to the relation's symbols, so spellings and their prepared forms must come from the
 * same relation, unchanged in order. An ambiguous match gives nothing rather than a guess.
 */
#include "ask/question/relation_symbols.h"

#include <algorithm>
#include <utility>

#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// True when every dimension exponent is zero. A kind absent from the model's table also counts as
// a pure number, so a misspelled kind would agree with any dimensionless one.
bool pure_number(const eng::ModelData& data, const std::string& kind) {
  const auto it = data.kinds.find(kind);
  if (it == data.kinds.end()) return true;  // "number"
  return std::all_of(it->second.dims.exps.begin(), it->second.dims.exps.end(), [](const eng::Ratio& r) { return r.num == 0; });
}

// The procedure's quantity is the symbol's: of its kind (a pure number of any pure number),
// named by the symbol's name, or with words holding every word of its description and a
// meaning that says nothing more ("plane-strain fracture toughness" for K_IC; not "initial
// stress" for an applied stress, nor "critical resolved shear stress" for a yield strength).
bool same_quantity(const eng::ModelData& data, const eng::RelationSymbol& symbol, const std::string& name,
                   const std::string& kind, const std::string& meaning, const std::vector<std::string>& phrases) {
  const bool kinds_agree = kind == symbol.kind || (pure_number(data, symbol.kind) && pure_number(data, kind));
  if (!kinds_agree) return false;
  // An equal name settles it once the kinds agree; the meaning and phrases are then not looked at.
  if (name == symbol.name) return true;
  const std::vector<std::string> desc = content_words(symbol.desc);
  const auto in_desc = [&](const std::string& w) { return std::find(desc.begin(), desc.end(), w) != desc.end(); };
  const std::vector<std::string> said = content_words(meaning);
  // The procedure's own symbol, found as a word of its meaning, rules the match out even if the
  // description holds that word too. Other words missing from the description rule it out only
  // from three bytes up.
  const std::string own = uni::to_lower(name);
  // "lattice parameter c" says it is one of several: c, not the relation's a.
  for (const std::string& w : said)
    if (w == own || (!in_desc(w) && w.size() > 2)) return false;
  // The phrases may supply description words that the meaning lacks, but unlike the meaning they
  // may say more without ruling the match out.
  std::vector<std::string> words = said;
  for (const std::string& phrase : phrases)
    for (std::string& w : content_words(phrase)) words.push_back(std::move(w));
  // A symbol without description words matches by name alone: all_of is true on an empty list, so
  // without the first test it would match any procedure quantity of its kind.
  return !desc.empty() && std::all_of(desc.begin(), desc.end(), [&](const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  });
}

// Keeps the order and drops repeats, so the entries already in the list stay at its front, which
// own_count below relies on.
void add_spellings(std::vector<std::string>& out, std::string_view name) {
  for (std::string& s : symbol_spellings(name))
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
}

// As a question writes a symbol: no "_", braces or a closing star ("r*", "σ_{f}").
std::string bare(std::string_view written) {
  // Stars are taken off after the braces are gone, so "σ_{f*}" also becomes "σf". A star inside
  // the text stays, and a text of such signs alone becomes empty.
  std::string out;
  for (char c : written)
    if (c != '_' && c != '{' && c != '}') out += c;
  while (!out.empty() && out.back() == '*') out.pop_back();
  return out;
}

// Only words that start with a lower-case ASCII letter give an initial; a number or a Greek letter
// gives none.
std::vector<char> initials(std::string_view text) {
  std::vector<char> out;
  for (const std::string& w : phrase_words(text))
    if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') out.push_back(w[0]);
  return out;
}

// "c" of "σc" is an initial of "critical stress for crack propagation"; "T" of "εT" the
// initial of eps_true's subscript "true". One or two letters, each an initial, in order.
bool subscript_fits(std::string_view sub, const eng::RelationSymbol& symbol) {
  // The size is in bytes: a Greek letter has two and passes here, but fails the letter test below,
  // as does a digit.
  if (sub.empty() || sub.size() > 2) return false;
  for (char c : sub)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  std::vector<char> letters = initials(symbol.desc);
  if (const size_t cut = symbol.name.find('_'); cut != std::string::npos)
    for (char c : initials(symbol.name.substr(cut + 1))) letters.push_back(c);
  // Each letter is searched for after the place of the one before. "critical stress for crack
  // propagation" has the initials c, s, f, c, p: "cp" takes places 0 and 4 and fits, while "pc"
  // takes 4 and finds no c after it.
  size_t from = 0;
  for (char c : sub) {
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto at = std::find(letters.begin() + static_cast<std::ptrdiff_t>(std::min(from, letters.size())), letters.end(), lower);
    if (at == letters.end()) return false;
    from = static_cast<size_t>(at - letters.begin()) + 1;
  }
  return true;
}

std::optional<size_t> only(const std::vector<size_t>& found) {
  return found.size() == 1 ? std::optional<size_t>(found[0]) : std::nullopt;
}

}  // namespace

std::vector<std::string> symbol_spellings(std::string_view name) {
  // The first prefix that fits wins, so a longer name must stand before its short form: with "eps"
  // ahead of "epsilon", "epsilon" would become "εilon".
  static const std::pair<std::string_view, std::string_view> kGreek[] = {
      {"alpha", "\u03B1"}, {"beta", "\u03B2"}, {"gamma", "\u03B3"}, {"delta", "\u03B4"}, {"epsilon", "\u03B5"},
      {"eps", "\u03B5"},   {"theta", "\u03B8"}, {"kappa", "\u03BA"}, {"lambda", "\u03BB"}, {"lam", "\u03BB"},
      {"mu", "\u03BC"},    {"nu", "\u03BD"},    {"rho", "\u03C1"},   {"sigma", "\u03C3"},  {"tau", "\u03C4"},
      {"phi", "\u03C6"}};
  std::string joined;
  for (char c : name)
    if (c != '_') joined += c;
  std::vector<std::string> out{joined};
  const std::string lower = uni::to_lower(joined);
  for (const auto& [spelled, letter] : kGreek)
    if (lower.starts_with(spelled)) {
      // The prefix is compared in lower case but the rest is cut from the text as written, so
      // "Sigma_UTS" gives "σUTS".
      const std::string rest = joined.substr(spelled.size());
      out.push_back(std::string(letter) + rest);
      if (spelled == "lam") out.push_back("lambda" + rest);
      break;
    }
  // A lone "d" is too short to be a change, and "d0" is left as it is.
  if (joined.size() >= 2 && joined[0] == 'd' && joined != "d0") out.push_back("\u0394" + joined.substr(1));
  return out;
}

std::vector<std::vector<std::string>> relation_symbol_spellings(const eng::ModelData& data,
                                                               const eng::RelationSpec& relation) {
  std::vector<std::vector<std::string>> out;
  std::vector<size_t> own_count;
  for (const eng::RelationSymbol& s : relation.symbols) {
    std::vector<std::string> spellings;
    add_spellings(spellings, s.name);
    for (const std::string& written : s.written) add_spellings(spellings, bare(written));
    // Marks where the symbol's own spellings end and those borrowed from procedures begin.
    own_count.push_back(spellings.size());
    for (const eng::ProcedureSpec& p : data.procedures) {
      for (const eng::InputSpec& in : p.inputs)
        if ((in.type == "number" || in.type == "integer") && same_quantity(data, s, in.symbol, in.kind, in.meaning, in.words)) {
          add_spellings(spellings, in.symbol);
          if (!in.display.empty()) add_spellings(spellings, bare(in.display));
        }
      for (const eng::OutputSpec& o : p.outputs)
        if (same_quantity(data, s, o.symbol, o.kind, o.meaning, o.words)) {
          add_spellings(spellings, o.symbol);
          if (!o.display.empty()) add_spellings(spellings, bare(o.display));
          for (const std::string& written : o.symbols) add_spellings(spellings, bare(written));
        }
    }
    out.push_back(std::move(spellings));
  }
  // A procedure's spelling that two symbols get, or that is another symbol's own name, says
  // neither: "σ0" is the characteristic strength's, never the applied stress's.
  for (size_t k = 0; k < out.size(); ++k) {
    const size_t own = own_count[k];
    // Own spellings are kept without a test, even where another symbol has the same one; the
    // lookup then finds two symbols and names neither.
    std::vector<std::string> kept(out[k].begin(), out[k].begin() + static_cast<std::ptrdiff_t>(own));
    for (size_t i = own; i < out[k].size(); ++i) {
      bool shared = false;
      for (size_t o = 0; o < out.size() && !shared; ++o)
        shared = o != k && std::find(out[o].begin(), out[o].end(), out[k][i]) != out[o].end();
      if (!shared) kept.push_back(out[k][i]);
    }
    out[k] = std::move(kept);
  }
  return out;
}

PreparedSpellings prepare_spellings(const eng::RelationSpec& relation,
                                    const std::vector<std::vector<std::string>>& spellings) {
  PreparedSpellings out;
  for (size_t k = 0; k < spellings.size() && k < relation.symbols.size(); ++k) {
    std::vector<std::string> lower;
    // Entry i here is the lower case of spelling i. The lookup reads both by the same index, so
    // neither list may be filtered or sorted alone.
    for (const std::string& s : spellings[k]) lower.push_back(uni::to_lower(s));
    out.lower.push_back(std::move(lower));
    const std::string& name = relation.symbols[k].name;
    // The name up to its first "_", or the whole name without one: "tau_c" gives "tau" and "τ", to
    // which a written subscript may be added.
    out.letters.push_back(symbol_spellings(name.substr(0, name.find('_'))));
  }
  return out;
}

std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 std::string_view written) {
  // Prepares the spellings anew on each call; a caller with many symbols to look up should keep
  // the prepared form and use the overloads below.
  return relation_symbol_written_as(relation, spellings, prepare_spellings(relation, spellings), written);
}

WrittenSymbol written_symbol(std::string_view written) {
  WrittenSymbol out{bare(written), {}};
  out.lower = uni::to_lower(out.bare);
  return out;
}

std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 const PreparedSpellings& prepared, std::string_view written) {
  return relation_symbol_written_as(relation, spellings, prepared, written_symbol(written));
}

std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 const PreparedSpellings& prepared, const WrittenSymbol& written) {
  const std::string& w = written.bare;
  // A text made only of dropped signs, such as "_" or "*", names nothing.
  if (w.empty()) return std::nullopt;
  // One list per strength of match, filled for all symbols before any is chosen, since whether a
  // match is the only one is known only at the end.
  std::vector<size_t> exact, any_case, subscripted;
  const std::string& lower = written.lower;
  for (size_t k = 0; k < spellings.size() && k < relation.symbols.size(); ++k) {
    bool is_exact = false, is_case = false;
    for (size_t i = 0; i < spellings[k].size(); ++i) {
      const std::string& s = spellings[k][i];
      is_exact = is_exact || s == w;
      // Lower-casing keeps a letter's bytes here (Latin, Greek), so only a spelling as long can match.
      is_case = is_case || (s.size() == w.size() && prepared.lower[k][i] == lower);
    }
    if (is_exact) exact.push_back(k);
    if (is_case) any_case.push_back(k);
    // The name's own letter, its subscript dropped, with the written subscript.
    for (const std::string& s : prepared.letters[k])
      if (w.size() > s.size() && w.starts_with(s) && subscript_fits(std::string_view(w).substr(s.size()), relation.symbols[k])) {
        // One fitting letter is enough: a second entry for the same symbol would make it look like
        // two and lose the answer.
        subscripted.push_back(k);
        break;
      }
  }
  // The strongest kind with any match decides, even when it is ambiguous. With symbols "t" and
  // "T", a written "t" is one exact match and the two matches in any case are ignored; two exact
  // matches give nothing and the weaker lists are not tried.
  if (!exact.empty()) return only(exact);
  if (!any_case.empty()) return only(any_case);
  return only(subscripted);
}

// Names and kinds must be equal to the letter here, without the allowance same_quantity makes
// between pure numbers. The check runs over the relation's symbols only, so further inputs or
// results of the procedure do not matter.
bool procedure_computes_formula(const eng::ProcedureSpec& spec, const eng::RelationSpec& relation) {
  for (const eng::RelationSymbol& s : relation.symbols) {
    bool found = false;
    if (s.name == relation.lhs) {
      for (const eng::OutputSpec& out : spec.outputs) found = found || (out.symbol == s.name && out.kind == s.kind);
    } else {
      for (const eng::InputSpec& in : spec.inputs) found = found || (in.symbol == s.name && in.kind == s.kind);
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace zy::ask
