// A model symbol as a textbook writes it: "sigma0_MPa" is σ₀, "k_MPa_sqrt_um" is k,
// "r_squared" is r², "Nv_over_N" is Nv/N. The unit a name spells is dropped, since the unit
// stands beside the value. The model's own symbols stay what they are for the reader, the
// copied plain form and JSON; these forms are only for a person to read.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zy::eng {
struct ProcedureSpec;
struct OutputSpec;
}

namespace zy::fig {

// The Greek letter a name spells ("theta" θ, "Delta" Δ, and the short "lam" λ and "eps" ε
// that the model's symbols use); nothing for any other name.
const char* greek_letter(std::string_view name);

// The symbol's textbook form written as a formula text, for a typesetter: subscripts after
// "_" ("σ_y", "K_IC", "n_i"), powers after "^" ("r^2"), Greek names as letters. `given` is
// the capability's own display form where the rule would mislead (two outputs that differ
// only by a unit, a word for a name); `siblings` are the symbols beside it (one answer's
// outputs), so that sigma_t beside sigma_t_MPa keeps its t.
std::string symbol_formula_text(std::string_view symbol, std::string_view given = {},
                                std::span<const std::string> siblings = {});

// A formula text of symbol_formula_text in plain Unicode, for text drawn without a
// typesetter: a subscript of up to three characters or a power lowered or raised where every
// character of it has a lowered or raised letter ("σ₀", "nᵢ", "r²"), else written after its
// base ("σy", "KIC", "εtrue").
std::string plain_symbol_text(std::string_view formula_text, bool keep_subscripts = false);

// Every symbol with one subscript in a prose text ("K_IC", "σ_y", "N_v/N", "t_r") as
// plain_symbol_text writes it (KIC, σy, Nᵥ/N, tᵣ), so prose names a symbol as its row does. A
// name of more than one underscore (a program's "d_target_um") is left as written.
std::string plain_subscripts(std::string_view text, bool keep_subscripts = false);

// A text of the procedure (a meaning, an explanation) with each of its symbols that the
// text writes flat ("σ0", "D0", "Nv", "ni", "t0.5") written as the page writes the symbol
// (σ₀, D₀, Nᵥ, nᵢ, t₀.₅), so prose names a symbol as its row does.
std::string with_shown_symbols(std::string_view text, const eng::ProcedureSpec& procedure,
                               bool keep_subscripts = false);

// The display form of an output's symbol, as symbol_formula_text takes it: the capability's
// own where it gives one; for a symbol that is a word ("coordination", "atoms_per_cell") the
// first symbol textbooks write for the result that is no word ("CN", "n"); else nothing, and
// the symbol's own rule decides.
std::string output_display(const eng::OutputSpec& output);

// Both steps at once: the symbol as a figure or a plain line writes it.
std::string display_symbol(std::string_view symbol, std::string_view given = {},
                           std::span<const std::string> siblings = {}, bool keep_subscripts = false);

}  // namespace zy::fig
