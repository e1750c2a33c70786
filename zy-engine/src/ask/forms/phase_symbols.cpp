#include <array>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "W_L? C0 35 CL 31.5 Cα 42.5", "W_α? C0=40, C_L=32, C_α=45": the compositions of a tie
// line's two ends written by the symbols of their phases are the compositions of phase 1 and
// phase 2, in the order written, and a fraction or mass asked by a phase's symbol is that
// phase's. C0 beside them stays the alloy's; it is no surface or initial concentration.
namespace {

struct PhaseSymbol {
  char quantity = 0;  // 'C', 'W' or 'm'
  std::string_view phase;
};

constexpr Named kPhases[] = {
    {"l", "liquid"},        {"liq", "liquid"},  {"liquid", "liquid"}, {"\u03B1", "alpha"}, {"alpha", "alpha"},
    {"a", "alpha"},         {"\u03B2", "beta"}, {"beta", "beta"},     {"b", "beta"},       {"\u03B3", "gamma"},
    {"gamma", "gamma"},     {"s", "solid"},     {"sol", "solid"},     {"solid", "solid"},  {"\u03B5", "epsilon"},
    {"epsilon", "epsilon"},
};

// The phase symbol a word writes ("C_L", "CL", "Cα", "C_liq", "W_α", "m_L"), or nothing.
std::optional<PhaseSymbol> phase_symbol(const Token& t) {
  // "Cl" is chlorine; "CL" and "C_l" are the liquid's.
  if (t.kind != TokenKind::Word || t.raw.size() < 2 || t.raw == "Cl") return std::nullopt;
  const char q = t.raw[0];
  if (q != 'C' && q != 'W' && q != 'w' && q != 'm') return std::nullopt;
  std::string_view rest = std::string_view(t.raw).substr(1);
  if (rest.front() == '_') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  std::string lower(rest);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const std::optional<std::string_view> phase = lookup(kPhases, lower);
  if (!phase) return std::nullopt;
  return PhaseSymbol{q == 'w' ? 'W' : q, *phase};
}

// "Ca", "Cs", "C_A", "C_B": a C and one Latin letter may be an element's symbol or a
// component's composition; "C_L", "CL", "Cα" and "C_liq" are neither.
bool could_be_element(std::string_view raw) {
  std::string_view rest = raw.substr(1);
  if (!rest.empty() && rest.front() == '_') rest.remove_prefix(1);
  if (rest.size() != 1) return false;
  const char c = rest.front();
  return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'L' && c != 'l';
}

// The number a symbol at i states: right after it, or after "=" or ":".
bool states_value(const Tokens& t, size_t i) {
  return is_number(t, i + 1) || ((is_mark(t, i + 1, "=") || is_mark(t, i + 1, ":")) && is_number(t, i + 2));
}

}  // namespace

Tokens read_phase_symbols(const Tokens& in) {
  std::array<std::string_view, 2> ends{};
  size_t count = 0;
  bool spells_an_element = false;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::optional<PhaseSymbol> s = phase_symbol(in[i]);
    if (!s || s->quantity != 'C' || !states_value(in, i)) continue;
    spells_an_element = spells_an_element || could_be_element(in[i].raw);
    if (count > 0 && ends[0] == s->phase) continue;
    if (count > 1 && ends[1] == s->phase) continue;
    if (count == 2) return in;  // a third phase: which two are the tie line's is not plain
    ends[count++] = s->phase;
  }
  if (count < 2) return in;
  // "Ca 40.08, Cs 132.9": element symbols read as phases only beside the alloy's C0 or a
  // result asked by a phase's symbol.
  // Symbols that spell no element nor component ("C_L", "Cα") are the phases' wherever
  // they stand.
  bool lever_context = !spells_an_element;
  for (const Token& t : in)
    if (const std::optional<PhaseSymbol> s = phase_symbol(t); (s && s->quantity != 'C') || t.text == "c0" || t.text == "c_0")
      lever_context = true;
  if (!lever_context) return in;
  // "C_α 18.3, C_E 61.9, C_β 97.8": with the eutectic's composition the ends are the
  // eutectic's phases, whose own inputs are named by them.
  for (const Token& t : in)
    if (t.text == "c_e" || t.text == "ce" || t.text.find("eut") != std::string::npos) return in;
  // A result asked by a phase neither composition is of says no phase of the tie line.
  for (const Token& t : in)
    if (const std::optional<PhaseSymbol> s = phase_symbol(t); s && s->phase != ends[0] && s->phase != ends[1])
      return in;
  Tokens out = in;
  for (Token& t : out) {
    const std::optional<PhaseSymbol> s = phase_symbol(t);
    if (!s) continue;
    Token renamed = make(TokenKind::Word, std::string(1, s->quantity) + (s->phase == ends[0] ? "1" : "2"), t.spaced);
    renamed.from = t.from;
    renamed.to = t.to;
    renamed.exact = std::string(s->phase);
    t = std::move(renamed);
  }
  return out;
}

}  // namespace zy::ask::forms
