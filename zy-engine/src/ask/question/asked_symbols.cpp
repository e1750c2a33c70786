// A quantity asked by its symbol ("lc?", "→ ρ", "find d_hkl"): the symbols a question asks
// for, read from the asking words and the marks around them, and the result a written symbol is.
#include <cctype>
#include <algorithm>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/vocabulary.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question_memo.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

bool is_mark(const Token& t, std::string_view raw) { return t.kind == TokenKind::Mark && t.raw == raw; }

bool names_lattice(std::string_view word) {
  return is_cubic_structure(word) || field_lexicon().lattice_names.contains(word);
}

// The count glued before a symbol's letter, "2" of "2θ": a number, or the mark the reading
// of stated numbers leaves of it once it knows the 2 is no value.
// The word before "cubic" that names one of the cubic structures: "simple cubic",
// "body-centred cubic".
bool cubic_structure_adjective(std::string_view word) { return field_lexicon().cubic_adjectives.contains(word); }

bool names_interstitial_site(std::string_view word) { return field_lexicon().interstitial_sites.contains(word); }

bool is_count(const Token& t) {
  if (t.kind == TokenKind::Number) return true;
  return t.kind == TokenKind::Mark && !t.raw.empty() &&
         std::all_of(t.raw.begin(), t.raw.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where a short question's asked symbol list ends: the question's or the clause's end, a
// mark that ends it ("?", ":"), or the word that opens what follows ("lc for ...", "APF of
// BCC", "ρ at 20 °C", "d if a = 0.4 nm"), or "= ?".
bool ends_symbols(std::span<const Token> tokens, size_t i, size_t end) {
  if (i >= end) return true;
  const Token& t = tokens[i];
  if (t.kind == TokenKind::Mark)
    return t.raw == "?" || t.raw == ":" || t.raw == "." || t.raw == ";" || t.raw == "(" ||
           (t.raw == "=" && (i + 1 >= end || is_mark(tokens[i + 1], "?")));
  if (t.kind != TokenKind::Word) return false;
  // "d so that lc = 0.8 mm", "Vf needed for El = 140 GPa": the value's role follows the symbol.
  if ((t.text == "so" && i + 1 < end && tokens[i + 1].kind == TokenKind::Word && tokens[i + 1].text == "that") ||
      t.text == "needed" || t.text == "required")
    return true;
  // "κ via WF law?": the law it is found by follows.
  return (is_clause_word(t.text) && t.text != "and") || t.text == "via";
}

// An output's own symbol is written for it where it cannot be an English word: short, or
// with a capital or a digit ("d", "lc", "LMP", "log10_D"), never "ratio" or "stress".
bool symbol_not_a_word(std::string_view symbol) {
  if (uni::char_count(symbol) <= 3) return true;
  for (char c : symbol)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return true;
  return false;
}

// "a? FCC Ag, R = ...", "a for bcc Fe", "... → a?": a lone letter that is also an article
// ("a") asks as a symbol where a "?" or "for"/"of" follows it straight, which no sentence's
// article does.
bool letter_asked(std::span<const Token> tokens, size_t at = 0) {
  if (tokens.size() < at + 1 || tokens[at].kind != TokenKind::Word || uni::char_count(tokens[at].raw) != 1) return false;
  // "... -> a": a letter that ends the question after the arrow is the symbol it asks.
  if (tokens.size() == at + 1) return at > 0 && arrow_ends_at(tokens, at - 1);
  const Token& next = tokens[at + 1];
  return is_mark(next, "?") || (next.kind == TokenKind::Word && (next.text == "for" || next.text == "of"));
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Two ASCII texts the same once their underscores are dropped and both are lower-cased,
// compared in place: every reading asks it of each written word and result symbol.
bool same_apart_from_underscores_and_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == '_') ++i;
    while (j < b.size() && b[j] == '_') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (lower(a[i]) != lower(b[j])) return false;
    ++i;
    ++j;
  }
}

bool writes_symbol(std::string_view written, std::string_view symbol) {
  if (written == symbol) return true;
  // "|RH|": the size of a quantity a result gives with its sign is written as that result; a
  // reading that gives it only as a size says so where the sign would matter.
  if (written.size() > 2 && written.front() == '|' && written.back() == '|' && !symbol.starts_with("|"))
    return writes_symbol(written.substr(1, written.size() - 2), symbol);
  // "dL", "dd", "deltaV" for ΔL, Δd, ΔV: a change typed without its Greek letter, the
  // letter after it in either case.
  for (const std::string_view delta : {std::string_view("\u0394"), std::string_view("\u03B4")}) {
    if (!symbol.starts_with(delta) || symbol.size() == delta.size()) continue;
    for (const std::string_view typed : {std::string_view("delta_"), std::string_view("delta"), std::string_view("d")})
      if (written.size() > typed.size() && uni::to_lower(written.substr(0, typed.size())) == typed) {
        auto bare = [](std::string_view text) {
          std::string out;
          for (char c : text)
            if (c != '_') out += c;
          return uni::to_lower(out);
        };
        if (bare(written.substr(typed.size())) == bare(symbol.substr(delta.size()))) return true;
      }
  }
  // "2theta" for 2θ: the same count before a Greek letter spelt with its name.
  const size_t count = written.find_first_not_of("0123456789");
  if (count > 0 && count != std::string_view::npos && symbol.size() > count && symbol.substr(0, count) == written.substr(0, count) &&
      uni::char_count(symbol.substr(count)) == 1)
    return writes_symbol(written.substr(count), symbol.substr(count));
  // "σ_th" for σth, "E_L" for EL: a subscript is written with or without its underscore.
  if (uni::char_count(symbol) >= 2) {
    if (is_ascii(written) && is_ascii(symbol)) return same_apart_from_underscores_and_case(written, symbol);
    auto bare = [](std::string_view text) {
      std::string out;
      for (char c : text)
        if (c != '_') out += c;
      return uni::to_lower(out);
    };
    return bare(written) == bare(symbol);
  }
  // A Greek letter spelt with its name: "rho" for ρ, "theta" for θ.
  // Only a name of three letters or more spells a symbol; the symbol's is looked at first,
  // as most symbols are one letter of the alphabet, which no name spells.
  if (symbol.size() == 1 && static_cast<unsigned char>(symbol[0]) < 0x80) return false;
  const std::string b = normalize_word(uni::to_lower(symbol));
  return b.size() > 2 && normalize_word(uni::to_lower(written)) == b;
}

// "C(x)?", "→ C(x)": the first asked item written as a function of its variable is the
// result whose symbol carries the variable as its subscript ("Cx"); nothing otherwise.
std::optional<std::string> written_as_function(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  const auto [s, e] = find_asking_clause(tokens);
  size_t i = s < tokens.size() && opens_asked_phrase(tokens, s) ? s + 1 : 0;
  if (i + 3 >= tokens.size() || tokens[i].kind != TokenKind::Word) return std::nullopt;
  const Token& variable = tokens[i + 2];
  const bool glued = !tokens[i + 1].spaced && !variable.spaced && !tokens[i + 3].spaced;
  if (!glued || !is_mark(tokens[i + 1], "(") || !is_mark(tokens[i + 3], ")") || variable.kind != TokenKind::Word ||
      variable.raw.size() != 1 || !std::isalpha(static_cast<unsigned char>(variable.raw[0])))
    return std::nullopt;
  if (i + 4 < tokens.size() && !is_mark(tokens[i + 4], "?") && !is_mark(tokens[i + 4], ":")) return std::nullopt;
  std::string text = tokens[i].raw + variable.raw;
  if (!output_written_as(procedure, text)) return std::nullopt;
  return text;
}

std::vector<std::string> read_asked_symbols(std::span<const Token> tokens) {
  const auto [s, e] = find_asking_clause(tokens);
  size_t i = 0;
  if (s < tokens.size() && opens_asked_phrase(tokens, s)) {
    i = s + 1;
  } else if (tokens.empty() || (is_check_opener(tokens[0].text) && !letter_asked(tokens))) {
    return {};
  } else if (tokens[0].kind != TokenKind::Word) {
    // "2θ for ...", "|b| for ...": a symbol may open with a count or a bar.
    const bool count = tokens.size() > 1 && is_count(tokens[0]) && tokens[1].kind == TokenKind::Word && !tokens[1].spaced;
    if (!count && !is_mark(tokens[0], "|")) return {};
  }
  if (!letter_asked(tokens, i))
    while (i < e && tokens[i].kind == TokenKind::Word && is_phrase_filler(without_apostrophes(tokens[i].text))) ++i;
  // "hex d100 a = ...", "cubic d(110)": the lattice the result is of, typed before its symbol.
  while (i + 1 < e && tokens[i].kind == TokenKind::Word && names_lattice(tokens[i].text)) ++i;
  std::vector<std::string> texts;
  while (i < e && texts.size() < 4) {
    std::string text;
    const bool bars = is_mark(tokens[i], "|");
    if (bars) text += tokens[i++].raw;
    // "2θ": a count glued before the letter is part of the symbol.
    if (i + 1 < e && is_count(tokens[i]) && tokens[i + 1].kind == TokenKind::Word && !tokens[i + 1].spaced)
      text += tokens[i++].raw;
    if (i >= e || tokens[i].kind != TokenKind::Word) return {};
    // "h²+k²+l²?": the sum of the squared indices, no index's own symbol.
    if (index_square_sum_at(tokens, i) > 0) return {};
    text += tokens[i++].raw;
    // "r/R", "c/a", "Nv/N": a quotient typed as one item is one symbol.
    if (i + 1 < e && is_mark(tokens[i], "/") && !tokens[i].spaced && tokens[i + 1].kind == TokenKind::Word &&
        !tokens[i + 1].spaced) {
      text += tokens[i++].raw;
      text += tokens[i++].raw;
    }
    if (bars) {
      if (i >= e || !is_mark(tokens[i], "|")) return {};
      text += tokens[i++].raw;
    }
    // "r*", "ΔG*": a star glued after it.
    if (i < e && is_mark(tokens[i], "*") && !tokens[i].spaced) text += tokens[i++].raw;
    texts.push_back(std::move(text));
    // "Nv Fe ρ=7870 kg/m^3", "LD bcc [100]": the material or the structure the result is
    // of, then its values.
    // "r oct fcc R = ...", "r tet, bcc, R = ...": the interstitial site too, and each of
    // them may stand after a comma.
    // "|b| simple cubic a = ...": the structure may be written out in words, which takes two.
    auto qualifies = [&, e = e](size_t k) -> size_t {
      if (k >= e || tokens[k].kind != TokenKind::Word) return 0;
      const std::string_view w = tokens[k].text;
      if (is_element_symbol(tokens[k].raw) || is_subject_word(normalize_word(w)) || is_cubic_structure(w) ||
          field_lexicon().hexagonal_structures.contains(w) || names_interstitial_site(w))
        return 1;
      return k + 1 < e && tokens[k + 1].kind == TokenKind::Word && tokens[k + 1].text == field_lexicon().cubic_noun &&
                     cubic_structure_adjective(w)
                 ? 2
                 : 0;
    };
    size_t after = i;
    while (after < e) {
      if (const size_t width = qualifies(after)) {
        after += width;
      } else if (after > i && is_mark(tokens[after], ",") && qualifies(after + 1)) {
        after += 1 + qualifies(after + 1);
      } else {
        break;
      }
    }
    const bool values_follow =
        after < e && (tokens[after].kind == TokenKind::Number || tokens[after].kind == TokenKind::Group ||
                      index_notation_at(tokens, after).has_value() ||
                      (tokens[after].kind == TokenKind::Word && after + 1 < e && is_mark(tokens[after + 1], "=")));
    // "|b| fcc, a = 0.3615 nm", "LD bcc Fe, a 0.2866 nm": a comma after the material or the
    // structure opens its values, as a space would; the structure keeps it apart from a list
    // of symbols ("ρ, a?").
    const bool values_after_comma =
        after > i && after + 1 < e && is_mark(tokens[after], ",") &&
        (tokens[after + 1].kind == TokenKind::Number || tokens[after + 1].kind == TokenKind::Group ||
         (tokens[after + 1].kind == TokenKind::Word && after + 2 < e && is_mark(tokens[after + 2], "=")));
    if (values_follow || values_after_comma || (after > i && ends_symbols(tokens, after, e))) return texts;
    if (ends_symbols(tokens, i, e)) return texts;
    // "ρ, a", "n & p", "Mn and Mw": one more.
    const bool joined = is_mark(tokens[i], ",") || is_mark(tokens[i], "&") ||
                        (tokens[i].kind == TokenKind::Word && tokens[i].text == "and");
    if (!joined) return {};
    ++i;
    // "r* gamma 0.1 J/m2 ...": where the reading set aside the symbol named before its value,
    // the values follow the comma it left.
    if (i < e && is_mark(tokens[i - 1], ",") && (tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::Group))
      return texts;
  }
  return {};
}

std::optional<std::string> read_output_written_as(const eng::ProcedureSpec& procedure, std::string_view text) {
  std::vector<const eng::OutputSpec*> found;
  for (const eng::OutputSpec& o : procedure.outputs) {
    bool writes = symbol_not_a_word(o.symbol) && writes_symbol(text, o.symbol);
    for (const std::string& symbol : o.symbols) writes = writes || writes_symbol(text, symbol);
    if (writes) found.push_back(&o);
  }
  if (found.size() == 1) return found[0]->symbol;
  if (found.size() == 2) return first_of_one_quantity(*found[0], *found[1]);
  return std::nullopt;
}

}  // namespace

// Asked of the question's tokens by every check of every reading.
std::vector<std::string> asked_symbols(std::span<const Token> tokens) {
  thread_local TokenMemo<std::vector<std::string>> memo;
  return memo.get(tokens, [&] { return read_asked_symbols(tokens); });
}

std::vector<std::string> asked_symbols(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  if (std::optional<std::string> written = written_as_function(procedure, tokens)) return {*written};
  if (std::vector<std::string> symbols = asked_symbols(tokens); !symbols.empty()) return symbols;
  // "maxwell σ(t)?", "voigt ε after 100 s?", "Ag EF?": the capability's own name, the
  // material or the structure typed before the symbol.
  const WordSet title = distinctive_words(procedure.name);
  size_t i = 0;
  while (i + 1 < tokens.size() && tokens[i].kind != TokenKind::Word) {
    // "0.2% offset σy?": the number and mark of the name itself.
    if ((tokens[i].kind != TokenKind::Number && tokens[i].kind != TokenKind::Mark) ||
        procedure.name.find(tokens[i].raw) == std::string::npos)
      return {};
    ++i;
  }
  while (i + 1 < tokens.size() && tokens[i].kind == TokenKind::Word) {
    const std::string n = normalize_word(without_apostrophes(tokens[i].text));
    if (!(title.contains(n) || is_subject_word(n) || is_cubic_structure(n) || names_lattice(n) ||
          is_element_symbol(tokens[i].raw)))
      break;
    ++i;
  }
  if (i == 0 || i >= tokens.size() || tokens[i].kind != TokenKind::Word || tokens[i - 1].kind != TokenKind::Word) return {};
  std::vector<std::string> symbols = asked_symbols(tokens.subspan(i));
  if (symbols.empty()) return {};
  // "true σ", "true σ, ε": the word of the name before the symbols is their subscript.
  for (std::string& symbol : symbols)
    if (!output_written_as(procedure, symbol))
      if (std::string subscripted = with_subscript_of(procedure, symbol, tokens[i - 1].raw); !subscripted.empty())
        symbol = std::move(subscripted);
  if (!output_written_as(procedure, symbols[0])) return {};
  // Only a result of this capability: a word after its name may as well be a value's name.
  return symbols;
}

std::optional<std::string> output_written_as(const eng::ProcedureSpec& procedure, std::string_view text) {
  // Asked of every word that may be a symbol, by every check of every reading.
  thread_local QuestionMemo<AddressAndText, std::optional<std::string>, AddressAndTextHash> memo;
  return memo.get({&procedure, std::string(text)}, [&] { return read_output_written_as(procedure, text); });
}

std::string with_subscript_of(const eng::ProcedureSpec& procedure, std::string_view symbol, std::string_view word) {
  const char first = word.empty() ? '\0' : word[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return {};
  for (const char letter : {static_cast<char>(first & ~0x20), static_cast<char>(first | 0x20)}) {
    std::string written = std::string(symbol) + letter;
    if (output_written_as(procedure, written)) return written;
  }
  return {};
}

}  // namespace zy::ask
