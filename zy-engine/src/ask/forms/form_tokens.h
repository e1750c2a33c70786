// The tokens the number-form passes read and write, and what the passes share: token
// tests, the texts of token runs, small word tables, list items and bracket groups.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/numbers/stated_numbers.h"
#include "ask/words/tokens.h"
#include "units/unit.h"

namespace zy::ask::forms {

using Tokens = std::vector<Token>;

Token make(TokenKind kind, std::string raw, bool spaced);

bool is_kind(const Tokens& t, size_t i, TokenKind kind);
bool is_number(const Tokens& t, size_t i);
bool is_mark(const Tokens& t, size_t i, std::string_view raw);
bool is_word(const Tokens& t, size_t i, std::string_view text);
bool glued(const Tokens& t, size_t i);

// "0.5 in. in diameter", "2 ft. wide", "a 120-in. rod", "a 4-ft.-long beam": the period at
// `i` after a number's abbreviated inch or foot, typed against it or hyphened to it, with a
// lowercase word after it (or hyphened to it), is the abbreviation's and ends no sentence.
bool unit_abbreviation_period(std::span<const Token> t, size_t i);

bool all_digits(std::string_view s);

// Digits only, no sign, point or exponent.
bool is_whole_number(const Tokens& t, size_t i);

bool is_sign(const Tokens& t, size_t i);

// Where a spread written at k ("± 6", "+/- 6", "plus or minus 6") starts, the index of its
// number; nothing where no spread is written there.
std::optional<size_t> spread_number_at(const Tokens& t, size_t k);

// The number is an exponent or a piece of a unit: the 3 of "10^3", "cm^-3", "m**2".
bool in_exponent(const Tokens& t, size_t i);

bool is_unit_text(std::string_view text);
std::optional<eng::Unit> unit_of(std::string_view text);

// The raw texts of tokens[from, to), with a space where the question had one.
std::string text_of(const Tokens& t, size_t from, size_t to);

// A token of a value that is not placed: a number or a group becomes a mark, which no
// reader after this takes for a value.
Token unread_copy(Token t);

// Why a value is not placed, as the reply says it: a value past what a number holds
// ("2.3 × 10^-400", "1e308 m^2/ms" in m^2/s), with the range it can hold.
std::string beyond_range(std::string_view written);

struct Named {
  std::string_view text;
  std::string_view value;
};

std::optional<std::string_view> lookup(std::span<const Named> table, std::string_view text);

bool one_of(std::span<const std::string_view> words, std::string_view w);
bool one_of(std::span<const std::string> words, std::string_view w);

// Values that belong together, written as one bracket group: "[773, 873]".
Token group_of(const std::vector<Token>& numbers, bool spaced);

// A value and its unit: the number at `at` and the tokens of its unit.
struct Item {
  size_t at = 0;
  size_t end = 0;  // after its unit
  std::optional<UnitReading> unit;
};

Item item_at(const Tokens& t, size_t at);

// The separator of a list at k: ",", "and", ", and", ";". Returns the token after it.
std::optional<size_t> separator_at(const Tokens& t, size_t k, bool semicolon);

// A pass takes the tokens the one before it made and writes its own; what it cannot read
// it names in `unread`.
struct Pass {
  const Tokens& in;
  Tokens out;
  std::vector<std::string>& unread;

  void copy(size_t from, size_t to) {
    for (size_t k = from; k < to && k < in.size(); ++k) out.push_back(in[k]);
  }
};

}  // namespace zy::ask::forms
