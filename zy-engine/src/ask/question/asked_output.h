// Which of a procedure's outputs a question asks for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/words/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

// The asked output's symbol, or nothing when the question does not single one out
// (a tie for the best output never picks one).
std::optional<std::string> find_asked_output(const eng::ProcedureSpec& procedure, std::span<const Token> tokens);

// "... Aa = 32.06 g/mol density?", "Fe-C 1.2 wt%C proeutectoid fraction": where the few
// words after the last stated value start, when they, and nothing before, name the result
// a short question asks for.
std::optional<size_t> asked_after_values(const eng::ProcedureSpec& procedure, std::span<const Token> tokens);

// The symbols a short question asks for, as written ("lc", "2θ", "|b|", "r*"): the asked
// phrase when it is nothing but one symbol or a few joined by ",", "&" or "and", ended by
// the clause or by what follows ("for", "of", "at", ...). Empty for any other question.
std::vector<std::string> asked_symbols(std::span<const Token> tokens);

// The same, where the capability's own name, the material or the structure stands before
// the symbol ("maxwell σ(t)?", "Ag EF?"); then only a symbol of one of its results.
std::vector<std::string> asked_symbols(const eng::ProcedureSpec& procedure, std::span<const Token> tokens);

// The output written as `text`: one of its symbols or abbreviations, or its own symbol where
// that is no English word; of an output and its display twin, the first. Nothing when none,
// or several, are.
std::optional<std::string> output_written_as(const eng::ProcedureSpec& procedure, std::string_view text);
// "true σ", "true ε": the symbol with the first letter of the word before it as its
// subscript (σT, εt), where that writes one of the procedure's results; empty otherwise.
std::string with_subscript_of(const eng::ProcedureSpec& procedure, std::string_view symbol, std::string_view word);

// True when the two outputs are one quantity, the second in a display unit or the first
// (d and d_nm, E and E_GPa): asked equally, the first of them is the answer.
bool one_quantity_twins(const eng::OutputSpec& a, const eng::OutputSpec& b);
// Two outputs named equally that are one quantity: the quantity is asked for, so the first.
std::optional<std::string> first_of_one_quantity(const eng::OutputSpec& first, const eng::OutputSpec& second);

// Whether the result is a share of a whole, as its meaning, phrases or symbol say ("packing
// fraction", "volume change in percent", "fraction failing"), that the share word `asked`
// ("fraction", "percentage") asks for: a percentage is any share written in hundredths, a
// fraction only one its own words call a fraction (a change in percent is no fraction of a
// whole). Without `asked`, any share.
bool gives_share(const eng::OutputSpec& output, std::string_view asked = {});

// The normalised last head word of the noun phrase that opens `text`, or nothing.
std::optional<std::string> head_noun(std::string_view text);

// The head words of the output's meaning, as written, without a last word that is the
// output's own symbol: "Bragg angle theta in degrees" (theta_deg) is headed by "angle",
// "lattice parameter a" (a) by "parameter".
std::vector<std::string> output_head_words(const eng::OutputSpec& output);

}  // namespace zy::ask
