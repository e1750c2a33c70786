#include "ask/forms/passes.h"

#include "ask/words/content_words.h"

namespace zy::ask::forms {

// "0.5 in. in diameter", "10 in. long", "2 ft. wide": the period after a number's
// abbreviated unit is the abbreviation's, no full stop, where a lowercase word goes on;
// "in." so written is the inch, and its text keeps the period to say so.
namespace {

bool single_letter(const Tokens& t, size_t i) {
  if (!is_kind(t, i, TokenKind::Word) || t[i].raw.size() != 1) return false;
  const char c = t[i].raw[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "r.m.s.", "R.M.S": three letters or more, each with its period, typed without spaces: the
// letters of one short word, no sentences. The token after the last letter (and its period).
size_t dotted_letters_end(const Tokens& t, size_t i) {
  size_t k = i;
  size_t letters = 0;
  while (single_letter(t, k) && (k == i || glued(t, k))) {
    ++letters;
    ++k;
    if (!is_mark(t, k, ".") || !glued(t, k)) break;
    ++k;
  }
  return letters >= 3 ? k : i;
}

}  // namespace

Tokens drop_abbreviation_periods(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (const size_t end = dotted_letters_end(in, i); end != i) {
      std::string word;
      for (size_t k = i; k < end; ++k)
        if (in[k].kind == TokenKind::Word) word += in[k].raw;
      out.push_back(make(TokenKind::Word, word, in[i].spaced));
      i = end - 1;
      continue;
    }
    if (unit_abbreviation_period(in, i)) {
      // The period says "in." is the inch's abbreviation, never the word: "0.03 in. if the
      // surface ..." states a depth, whatever word follows.
      if (is_word(in, i - 1, "in")) out.back().text = "in.";
      continue;
    }
    // "10 in.²", "0.75 in.^2", "2 ft.^3": the power is the abbreviated unit's, an area or a
    // volume, and the period between them ends nothing.
    if (i >= 2 && is_mark(in, i, ".") && !in[i].spaced && is_number(in, i - 2) &&
        (is_word(in, i - 1, "in") || is_word(in, i - 1, "ft")) && in[i - 1].raw == in[i - 1].text &&
        i + 1 < in.size() && glued(in, i + 1) &&
        (in[i + 1].raw.rfind("\u00B2", 0) == 0 || in[i + 1].raw.rfind("\u00B3", 0) == 0 ||
         (is_mark(in, i + 1, "^") && is_number(in, i + 2) && glued(in, i + 2))))
      continue;
    // "5e10 Pa.s", "2 N.m", "3 kW.h": a period between a unit and a second, a metre or an
    // hour typed against both is their product ("60 s.A sample" is a missed space).
    if (i >= 1 && is_mark(in, i, ".") && glued(in, i) && glued(in, i + 1) && is_kind(in, i - 1, TokenKind::Word) &&
        (is_word(in, i + 1, "s") || is_word(in, i + 1, "m") || is_word(in, i + 1, "h")) &&
        in[i + 1].raw == in[i + 1].text && unit_of(in[i - 1].raw) &&
        unit_of(in[i - 1].raw + "*" + in[i + 1].raw)) {
      Token times = in[i];
      times.raw = times.text = "*";
      out.push_back(std::move(times));
      continue;
    }
    // "crit. length", "temp. of 300 K": a period typed against a shortened word, with a
    // lowercase word after it, abbreviates the word and ends nothing.
    if (i >= 1 && is_mark(in, i, ".") && !in[i].spaced && is_kind(in, i - 1, TokenKind::Word) &&
        is_shortening(in[i - 1].raw) && i + 1 < in.size() && in[i + 1].kind == TokenKind::Word &&
        !in[i + 1].raw.empty() && in[i + 1].raw[0] >= 'a' && in[i + 1].raw[0] <= 'z')
      continue;
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
