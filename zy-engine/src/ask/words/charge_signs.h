// Ions a question writes with their charge: "Na+", "Mg2+", "O2-", "Fe²⁺", and the radius of
// one ("rNa+", "r+"). One reading of how an ion is written, for every reader that looks for
// ions; each says which of the ways it takes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "ask/words/tokens.h"

namespace zy::ask {

struct WrittenIon {
  // The element's symbol as written ("Mg"); empty for the radius of either ion ("r+", "r_-").
  std::string_view symbol;
  // Written as the ion's radius: "rNa+", "r+".
  bool radius = false;
  // What stands between the symbol and the sign in the word: the charge's digits or
  // superscripts ("2" of "Mg2+", "²" of "Fe²⁺"); empty for "Na+".
  std::string_view charge;
  int sign = 0;                // +1 for a cation, -1 for an anion
  bool sign_in_word = false;   // "Fe²⁺", or a sign the word holds; else the mark after the word
  bool sign_spaced = false;    // the mark of the sign stands apart from the word ("Na +")
  size_t end = 0;              // the token after the ion, its sign included
};

// The ion written at token `k`, or nothing: a word of an element's symbol (or a radius's
// "r" before one), then the charge's digits or superscripts, then its sign, inside the word
// or as the "+" or "-" mark after it. The views are into the token's text.
std::optional<WrittenIon> written_ion(std::span<const Token> tokens, size_t k);

// An ion with its charge as a sentence names one ("the concentration of Ni2+ ions", "Fe²⁺"):
// by its element, the sign in the word or in the mark after it, spaced or not.
bool names_charged_ion(std::span<const Token> tokens, size_t k);

// An ion as a list of values names it ("Na+ 0.102 nm, Cl- 0.181 nm", "Mg2+ and O2-", "r+
// 0.072 nm"): by its element with at most a one-digit charge, or as a radius, its sign the
// mark right after the word, and what follows set apart from the sign (not "a-b").
std::optional<WrittenIon> ion_named_for_a_value(std::span<const Token> tokens, size_t k);

}  // namespace zy::ask
