#include "figures/symbol_display.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pack/model_data.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"

namespace zy::fig {

const char* greek_letter(std::string_view name) {
  static constexpr std::pair<std::string_view, const char*> kLetters[] = {
      {"alpha", "α"}, {"beta", "β"},   {"gamma", "γ"}, {"delta", "δ"},   {"epsilon", "ε"}, {"eps", "ε"},
      {"zeta", "ζ"},  {"eta", "η"},    {"theta", "θ"}, {"kappa", "κ"},   {"lambda", "λ"},  {"lam", "λ"},
      {"mu", "μ"},    {"nu", "ν"},     {"xi", "ξ"},    {"pi", "π"},      {"rho", "ρ"},     {"sigma", "σ"},
      {"tau", "τ"},   {"phi", "φ"},    {"chi", "χ"},   {"psi", "ψ"},     {"omega", "ω"},   {"Gamma", "Γ"},
      {"Delta", "Δ"}, {"Theta", "Θ"},  {"Lambda", "Λ"}, {"Sigma", "Σ"},  {"Phi", "Φ"},     {"Omega", "Ω"},
  };
  for (const auto& [n, l] : kLetters) {
    if (n == name) return l;
  }
  return nullptr;
}

namespace {

bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> pieces_of(std::string_view symbol) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t bar = symbol.find('_', start);
    out.push_back(symbol.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

// The names a written ratio divides ("rc/ra": rc and ra; "CN": CN).
std::vector<std::string_view> pieces_of_ratio(std::string_view written) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t bar = written.find('/', start);
    out.push_back(written.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

// The symbol without the unit its name spells: the longest run of trailing pieces that reads
// as a unit and opens with a piece of two letters or more (a lone "t" or "R" after a name is
// a subscript far more often than tonnes or rankine), or the rest after a sibling's name.
std::string_view without_unit(std::string_view symbol, std::span<const std::string> siblings) {
  for (const std::string& other : siblings) {
    if (other.size() < symbol.size() && symbol.starts_with(other) && symbol[other.size()] == '_' &&
        eng::suffix_unit(symbol.substr(other.size() + 1)))
      return symbol.substr(0, other.size());
  }
  const std::vector<std::string_view> pieces = pieces_of(symbol);
  size_t at = pieces.front().size();
  for (size_t k = 1; k < pieces.size(); ++k) {
    if (pieces[k].size() >= 2 && eng::suffix_unit(symbol.substr(at + 1))) return symbol.substr(0, at);
    at += 1 + pieces[k].size();
  }
  return symbol;
}

// A word of prose rather than a letter with a subscript: "stress", "fraction", "angle".
bool is_word(std::string_view piece) {
  if (piece.size() < 3 || greek_letter(piece) != nullptr) return false;
  for (char c : piece)
    if (!lower(c)) return false;
  return true;
}

// One name without underscores: a Greek name as its letter, digits after it lowered
// ("sigma0" σ_0, "D0" D_0), a difference "dT" as ΔT, and the lower-case letters after a
// capital ("Nv", "Eg", "Mn") or after one small letter ("ni", "me", "lc") as a subscript.
std::string base_text(std::string_view base) {
  size_t digits_at = base.size();
  while (digits_at > 1 && digit(base[digits_at - 1])) --digits_at;
  std::string_view digits = base.substr(digits_at);
  base = base.substr(0, digits_at);
  std::string out;
  if (const char* letter = greek_letter(base)) {
    out = letter;
  } else if (base.size() >= 2 && base[0] == 'd' && upper(base[1])) {
    out = "Δ" + base_text(base.substr(1));
  } else if (base.size() >= 2 && base.size() <= 3 && (upper(base[0]) || (base.size() == 2 && base != "at" && base != "wt")) &&
             lower(base[1]) && (base.size() == 2 || lower(base[2]))) {
    out = std::string(base.substr(0, 1)) + "_" + std::string(base.substr(1));
  } else {
    out = std::string(base);
  }
  if (!digits.empty()) out += (out.find('_') == std::string::npos ? "_" : "") + std::string(digits);
  return out;
}

std::string core_text(std::string_view core) {
  if (core == "r_squared") return "r^2";
  for (std::string_view joint : {"_over_", "_minus_"}) {
    if (const size_t at = core.find(joint); at != std::string_view::npos && at > 0)
      return core_text(core.substr(0, at)) + (joint == "_over_" ? "/" : " − ") +
             core_text(core.substr(at + joint.size()));
  }
  if (core.starts_with("log10_")) return "log_10 " + core_text(core.substr(6));
  if (core.starts_with("two_")) return "2" + core_text(core.substr(4));
  if (core.ends_with("_star")) return core_text(core.substr(0, core.size() - 5)) + "*";
  const std::vector<std::string_view> pieces = pieces_of(core);
  std::string_view first = pieces.front();
  while (!first.empty() && digit(first.back())) first.remove_suffix(1);
  if (is_word(first)) {
    // Words are words: "aspect ratio", "element 1".
    std::string words;
    for (std::string_view p : pieces) {
      size_t digits_at = p.size();
      while (digits_at > 0 && digit(p[digits_at - 1])) --digits_at;
      words += (words.empty() ? "" : " ") + std::string(p.substr(0, digits_at));
      if (digits_at < p.size()) words += " " + std::string(p.substr(digits_at));
    }
    return words;
  }
  std::string out = base_text(pieces.front());
  for (size_t k = 1; k < pieces.size(); ++k) {
    const char* letter = greek_letter(pieces[k]);
    out += (k == 1 ? (out.find('_') == std::string::npos ? "_" : ",") : ",") +
           (letter != nullptr ? std::string(letter) : std::string(pieces[k]));
  }
  return out;
}

// The lowered or raised form of every character, or nothing when one has none.
std::optional<std::string> scripted(std::string_view text, bool raised) {
  static constexpr std::pair<char32_t, const char*> kLowered[] = {
      {U'0', "₀"}, {U'1', "₁"}, {U'2', "₂"}, {U'3', "₃"}, {U'4', "₄"}, {U'5', "₅"}, {U'6', "₆"},
      {U'7', "₇"}, {U'8', "₈"}, {U'9', "₉"}, {U'a', "ₐ"}, {U'e', "ₑ"}, {U'h', "ₕ"}, {U'k', "ₖ"},
      {U'l', "ₗ"}, {U'm', "ₘ"}, {U'n', "ₙ"}, {U'o', "ₒ"}, {U'p', "ₚ"}, {U's', "ₛ"}, {U't', "ₜ"},
      {U'x', "ₓ"}, {U'i', "ᵢ"}, {U'r', "ᵣ"}, {U'u', "ᵤ"}, {U'v', "ᵥ"}};
  static constexpr std::pair<char32_t, const char*> kRaised[] = {
      {U'0', "⁰"}, {U'1', "¹"}, {U'2', "²"}, {U'3', "³"}, {U'4', "⁴"}, {U'5', "⁵"}, {U'6', "⁶"},
      {U'7', "⁷"}, {U'8', "⁸"}, {U'9', "⁹"}, {U'-', "⁻"}, {U'n', "ⁿ"}};
  std::string out;
  const std::u32string chars = uni::decode_all(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    // A decimal point between lowered digits stays on the line they sit under: t₀.₅.
    if (!raised && c == U'.' && i > 0 && i + 1 < chars.size() && chars[i - 1] >= U'0' && chars[i - 1] <= U'9' &&
        chars[i + 1] >= U'0' && chars[i + 1] <= U'9') {
      out += ".";
      continue;
    }
    const char* found = nullptr;
    for (const auto& [from, to] : raised ? std::span<const std::pair<char32_t, const char*>>(kRaised)
                                      : std::span<const std::pair<char32_t, const char*>>(kLowered))
      if (from == c) found = to;
    if (found == nullptr) return std::nullopt;
    out += found;
  }
  return out;
}

}  // namespace

std::string symbol_formula_text(std::string_view symbol, std::string_view given, std::span<const std::string> siblings) {
  if (!given.empty()) return std::string(given);
  // A logarithm's unit belongs to its argument: log10_t2_hours is log t₂, not log of t²/h.
  if (symbol.starts_with("log10_")) return "log_10 " + symbol_formula_text(symbol.substr(6), {}, siblings);
  return core_text(without_unit(symbol, siblings));
}

std::string plain_symbol_text(std::string_view text, bool keep_subscripts) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if ((c != '_' && c != '^') || i + 1 >= text.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    // A script runs to the next space, slash, bracket or script mark.
    size_t end = i + 1;
    while (end < text.size() && std::string_view(" /()_^*,").find(text[end]) == std::string_view::npos &&
           !text.substr(end).starts_with("·") && !text.substr(end).starts_with("−"))
      ++end;
    const std::string_view script = text.substr(i + 1, end - i - 1);
    // A long subscript of small letters reads as a word set small; it stays on the line.
    if (c == '_' && keep_subscripts) {
      out += "_" + std::string(script);
      i = end;
      continue;
    }
    const std::optional<std::string> shown =
        c == '_' && uni::char_count(script) > 3 ? std::nullopt : scripted(script, c == '^');
    out += shown ? *shown : (c == '^' ? "^" : "") + std::string(script);
    i = end;
  }
  return out;
}

std::string plain_subscripts(std::string_view text, bool keep_subscripts) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // A name: ASCII letters, digits, underscores and letters beyond ASCII.
    size_t end = i;
    size_t underscores = 0;
    while (end < text.size()) {
      size_t next = end;
      const char32_t c = uni::decode(text, next);
      // A combining mark belongs to its letter ("M̄_n").
      const bool mark = c >= 0x300 && c <= 0x36F;
      if (!(c == U'_' || mark || (c < 0x80 && std::isalnum(static_cast<int>(c))) || (c >= 0x80 && uni::is_alphabetic(c))))
        break;
      underscores += c == U'_';
      end = next;
    }
    if (end == i) {
      size_t next = i;
      uni::decode(text, next);
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    const std::string_view name = text.substr(i, end - i);
    const bool symbol = underscores == 1 && !name.starts_with("_") && !name.ends_with("_");
    if (symbol) {
      // A Greek name on either side is its letter: "sigma_0" is σ₀.
      const size_t bar = name.find('_');
      const std::string_view base = name.substr(0, bar), sub = name.substr(bar + 1);
      const char* base_letter = greek_letter(base);
      const char* sub_letter = greek_letter(sub);
      out += plain_symbol_text((base_letter ? std::string(base_letter) : std::string(base)) + "_" +
                               (sub_letter ? std::string(sub_letter) : std::string(sub)),
                               keep_subscripts);
    } else {
      out += name;
    }
    i = end;
  }
  return out;
}

namespace {

// A byte of a word: an ASCII letter or digit, "_", or any byte of a character beyond ASCII
// (the Greek of "σ0").
bool word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Every whole-word `flat` in `text` as `shown`; a word ends at a sentence's full stop too.
std::string replace_words(std::string_view text, std::string_view flat, std::string_view shown) {
  std::string out;
  size_t copied = 0;
  for (size_t at = text.find(flat); at != std::string_view::npos; at = text.find(flat, at + 1)) {
    const size_t end = at + flat.size();
    if (at > 0 && word_byte(text[at - 1])) continue;
    if (end < text.size() && word_byte(text[end])) continue;
    // "t0.5" is its own symbol, not t0 and a decimal.
    if (end + 1 < text.size() && text[end] == '.' && text[end + 1] >= '0' && text[end + 1] <= '9') continue;
    out.append(text.substr(copied, at - copied));
    out.append(shown);
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string output_display(const eng::OutputSpec& output) {
  if (!output.display.empty()) return output.display;
  std::string_view first = pieces_of(output.symbol).front();
  while (!first.empty() && digit(first.back())) first.remove_suffix(1);
  if (!is_word(first)) return {};
  for (const std::string& written : output.symbols) {
    // A written symbol is a formula text once each name in it is: "Nv/N" is N_v/N, "CN" CN.
    std::string formula;
    bool symbol = !written.empty();
    for (const std::string_view piece : pieces_of_ratio(written)) {
      if (piece.empty() || is_word(piece) || piece.find_first_of(" _^()") != std::string_view::npos) symbol = false;
      if (!symbol) break;
      formula += (formula.empty() ? "" : "/") + base_text(piece);
    }
    if (symbol) return formula;
  }
  return {};
}

std::string with_shown_symbols(std::string_view text, const eng::ProcedureSpec& procedure, bool keep_subscripts) {
  std::string out(text);
  std::vector<std::string> siblings;
  for (const eng::OutputSpec& o : procedure.outputs) siblings.push_back(o.symbol);
  auto rewrite = [&](const std::string& symbol, const std::string& given, std::span<const std::string> beside) {
    const std::string formula = symbol_formula_text(symbol, given, beside);
    std::string flat = formula;
    std::erase(flat, '_');
    const std::string shown = plain_symbol_text(formula, keep_subscripts);
    // Only a name with a subscript the page lowers: a one-letter symbol is itself.
    if (flat != shown && flat.find(' ') == std::string::npos && flat.find('^') == std::string::npos)
      out = replace_words(out, flat, shown);
  };
  for (const eng::InputSpec& in : procedure.inputs) rewrite(in.symbol, in.display, {});
  for (const eng::OutputSpec& o : procedure.outputs) rewrite(o.symbol, output_display(o), siblings);
  return out;
}

std::string display_symbol(std::string_view symbol, std::string_view given, std::span<const std::string> siblings,
                           bool keep_subscripts) {
  return plain_symbol_text(symbol_formula_text(symbol, given, siblings), keep_subscripts);
}

}  // namespace zy::fig
