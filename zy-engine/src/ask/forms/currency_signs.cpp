#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

// "$0.80 per kg", "$45", "3.00 $/kg", "45 dollars": an amount of money is read in the unit
// USD, written after the number as the unit reader reads any unit. An amount in another
// currency is no value: the model holds no rate of exchange, and a sum in euros read as
// dollars would be a wrong cost.
namespace {

constexpr std::string_view kOtherSigns[] = {"\u20AC", "\u00A3", "\u00A5", "\u20B9", "\u20A9",
                                            "\u20BD", "\u20BA", "\u20AA", "\u20AB", "\u20B1"};
constexpr std::string_view kOtherNames[] = {"eur", "euro", "euros", "gbp", "jpy", "yen", "cny", "rmb", "yuan",
                                            "inr", "rupee", "rupees", "chf", "francs", "cad", "aud", "krona", "kronor"};
constexpr std::string_view kDollarNames[] = {"dollar", "dollars", "usd"};

bool other_sign(const Tokens& t, size_t i) { return is_kind(t, i, TokenKind::Mark) && one_of(kOtherSigns, t[i].raw); }
bool other_name(const Tokens& t, size_t i) { return is_kind(t, i, TokenKind::Word) && one_of(kOtherNames, t[i].text); }

// The end of the run of tokens glued to the one at `at` ("/kg" of "€3/kg"), before the
// punctuation that ends a clause ("€3/kg:").
size_t glued_end(const Tokens& t, size_t at) {
  static constexpr std::string_view kPunctuation[] = {",", ".", ":", ";", "?", "!", ")"};
  size_t k = at + 1;
  while (k < t.size() && glued(t, k) && !(t[k].kind == TokenKind::Mark && one_of(kPunctuation, t[k].raw))) ++k;
  return k;
}

Token dollar(bool spaced) { return make(TokenKind::Word, "USD", spaced); }

// Whether "per" (or "a") at in[at] and the words after it read as the unit a price is per
// ("per kg", "a kilogram", "per cubic metre").
bool per_unit_reads(const Tokens& in, size_t at) {
  Tokens probe{dollar(true), make(TokenKind::Word, "per", true)};
  for (size_t k = at + 1; k < in.size() && k < at + 6; ++k) probe.push_back(in[k]);
  const std::optional<ReadUnit> unit = unit_in_words(probe, 0, {});
  return unit && unit->end > 2;
}

// What follows an amount of dollars ending before in[end]: a price per a unit the reader
// reads, or nothing it is per. "$2 per pound", "3 $/bag" are per a unit it does not read,
// and left standing their $2 and $3 would read as whole costs.
enum class After { Nothing, Per, PerForA, Unreadable };
After after_amount(const Tokens& in, size_t end) {
  if (is_word(in, end, "per")) return per_unit_reads(in, end) ? After::Per : After::Unreadable;
  if ((is_word(in, end, "a") || is_word(in, end, "an")) && per_unit_reads(in, end)) return After::PerForA;
  if (is_mark(in, end, "/"))
    return is_kind(in, end + 1, TokenKind::Word) && is_unit_text("USD/" + in[end + 1].raw) ? After::Per
                                                                                           : After::Unreadable;
  return After::Nothing;
}

void leave_unread(const Tokens& in, size_t from, size_t to, Tokens& out, Unread& unread) {
  to = std::min(to, in.size());
  unread.push_back(text_of(in, from, to));
  for (size_t k = from; k < to; ++k) out.push_back(unread_copy(in[k]));
}

}  // namespace

bool other_currency_written(std::string_view text) {
  for (std::string_view sign : kOtherSigns)
    if (text.find(sign) != std::string_view::npos) return true;
  const Tokens t = tokenize(text);
  for (size_t i = 0; i < t.size(); ++i)
    if (other_name(t, i)) return true;
  return false;
}

Tokens read_currency_signs(const Tokens& in, Unread& unread) {
  Tokens out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    // "$0.80", the sign before the amount; "3.00 $/kg", "45 dollars", "45 USD" after it.
    const bool before = is_mark(in, i, "$") && is_number(in, i + 1) && glued(in, i + 1);
    const bool after = is_number(in, i) && (is_mark(in, i + 1, "$") || (is_kind(in, i + 1, TokenKind::Word) &&
                                                                          one_of(kDollarNames, in[i + 1].text)));
    if (before || after) {
      const size_t end = i + 2;
      const After next = after_amount(in, end);
      if (next == After::Unreadable) {
        leave_unread(in, i, is_mark(in, end, "/") ? glued_end(in, end) : end + 2, out, unread);
        i = std::min(in.size(), is_mark(in, end, "/") ? glued_end(in, end) : end + 2) - 1;
        continue;
      }
      Token number = in[before ? i + 1 : i];
      number.spaced = in[i].spaced;
      out.push_back(std::move(number));
      out.push_back(dollar(after && in[i + 1].spaced));
      if (next == After::PerForA) out.push_back(make(TokenKind::Word, "per", true));
      i = next == After::PerForA ? end : end - 1;
      continue;
    }
    // "€3.20/kg", "£5": the sign before the amount, and whatever is glued after it.
    if (other_sign(in, i) && is_number(in, i + 1) && glued(in, i + 1)) {
      const size_t end = glued_end(in, i + 1);
      leave_unread(in, i, end, out, unread);
      i = end - 1;
      continue;
    }
    // "15 EUR/kg", "3.20 € per kg", "900 yen": the currency after the amount.
    if (is_number(in, i) && (other_sign(in, i + 1) || other_name(in, i + 1))) {
      const size_t end = glued_end(in, i + 1);
      leave_unread(in, i, end, out, unread);
      i = end - 1;
      continue;
    }
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
