#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"

#include <algorithm>

namespace zy::ask::forms {

namespace {

// A convention of the model's field, one record of its data: a thing whose input is a part
// of its length. An internal crack is 2a long, a surface crack a deep, and every crack input
// of the model is that a. A question that gives an internal crack's whole length
// ("internal cracks 4 µm long", "an interior flaw with a length of 4 µm") therefore states
// a = half of it; one that gives its half-length already states a.
using Record = FormWords::WholeLength;

bool listed(const std::vector<std::string>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// Words that may stand between the thing and its length: "of a total length of", "that is".
constexpr std::string_view kBetween[] = {"of", "with", "a", "an", "the", "total", "full", "overall", "whole", "entire",
                                         "length", "size", "is", "are", "has", "have", "having", "measuring",
                                         "measures", "that", "which", "whose", "about", "approximately", "roughly",
                                         "some"};
constexpr std::string_view kLength[] = {"length", "long", "measuring", "measures"};
// Words that may stand between an asking word and the thing: "the length of an", "how long
// may an".
constexpr std::string_view kBeforeAsked[] = {"of", "a", "an", "the", "may", "can", "could", "might", "must", "will",
                                             "would", "be", "is", "are", "was", "were"};

struct WholeLengthPass : Pass {
  const Record& record;
  Unread& refused;

  bool says_half(size_t from, size_t to) const {
    for (size_t k = from; k < to; ++k)
      if (is_kind(in, k, TokenKind::Word) &&
          (in[k].text.find("half") != std::string::npos || listed(record.half, in[k].text)))
        return true;
    return false;
  }

  bool is_thing(size_t k) const { return is_kind(in, k, TokenKind::Word) && listed(record.things, in[k].text); }

  // "2a": the record's symbol written after its times, glued.
  bool whole_symbol_at(size_t i) const {
    return is_number(in, i) && in[i].raw == std::to_string(record.times) && is_word(in, i + 1, record.symbol) &&
           !in[i + 1].spaced;
  }

  // The number stating the crack's length after the crack word at `crack`, if the words
  // between are only the ones a length is written with; whether they name a length.
  std::optional<size_t> length_at(size_t crack, bool& named) const {
    named = false;
    for (size_t k = crack + 1; k < in.size() && k < crack + 10; ++k) {
      if (is_number(in, k)) return k;
      // "an internal flaw, 6 µm long": the length set off after the thing by a comma.
      if (is_mark(in, k, "=") || is_mark(in, k, ":") || is_mark(in, k, "~") || is_mark(in, k, "(") ||
          (k == crack + 1 && is_mark(in, k, ",")))
        continue;
      if (!is_kind(in, k, TokenKind::Word) || !one_of(kBetween, in[k].text)) return std::nullopt;
      if (one_of(kLength, in[k].text) || is_word(in, k, "size")) named = true;
    }
    return std::nullopt;
  }

  // "2a = 6 µm", "a crack length 2a of 6 µm": the whole length of a crack written as twice
  // its a states a = half of it. Where the number is not plain, nothing is taken.
  std::optional<size_t> whole_length_at(size_t i) const {
    if (!whole_symbol_at(i)) return std::nullopt;
    size_t k = i + 2;
    if (!(is_mark(in, k, "=") || is_mark(in, k, ":") || is_word(in, k, "of") || is_word(in, k, "is"))) return std::nullopt;
    ++k;
    return is_number(in, k) ? std::optional<size_t>(k) : std::nullopt;
  }

  // "2a = half of the 3 mm": a whole length written otherwise than as a plain number. Its
  // value, whatever it works out to, is twice a: the words up to the end of the clause are
  // left unread. The end of the phrase, or nothing where "2a" starts none.
  std::optional<size_t> other_whole_length_end(size_t i) const {
    if (!whole_symbol_at(i)) return std::nullopt;
    size_t k = i + 2;
    if (!(is_mark(in, k, "=") || is_mark(in, k, ":"))) return std::nullopt;
    for (++k; k < in.size(); ++k)
      if (is_mark(in, k, ",") || is_mark(in, k, ";") || is_mark(in, k, ")") || is_mark(in, k, ".") ||
          is_word(in, k, "is") || is_word(in, k, "and") || is_word(in, k, "with") || is_word(in, k, "in"))
        break;
    return k;
  }

  // "the maximum length of an internal crack", "the largest interior flaw", "internal crack
  // size?": a thing of the record with no length stated, its length asked. That is the
  // whole length, twice the model's input, so the question is refused rather than answered
  // with the part. A half-length asked ("the half-length of an internal crack") is the part.
  bool asks_whole_length(size_t where, size_t thing) const {
    bool asked = is_kind(in, thing + 1, TokenKind::Word) && listed(record.asks, in[thing + 1].text);
    size_t from = where;
    for (size_t k = where, seen = 0; k > 0 && seen < 5; --k, ++seen) {
      if (!is_kind(in, k - 1, TokenKind::Word)) break;
      const std::string& w = in[k - 1].text;
      if (listed(record.asks, w)) asked = true;
      else if (!one_of(kBeforeAsked, w) && w.find("half") == std::string::npos && !listed(record.half, w))
        break;
      from = k - 1;
    }
    // "the longest internal crack (half-length)": the half said just after the thing.
    return asked && !says_half(from, std::min(in.size(), thing + 4));
  }

  // "a 4 mm long internal crack", "a 4-mm internal flaw": the length written before the
  // thing. Where it is so written, the token at which the thing starts, and whether a word
  // names the value a length; nothing where the number is no length of such a thing.
  std::optional<size_t> thing_after(size_t number, bool& named) const {
    named = false;
    const Item item = item_at(in, number);
    if (!item.unit) return std::nullopt;
    size_t k = item.end;
    for (size_t seen = 0; k < in.size() && seen < 3; ++k, ++seen) {
      if (is_mark(in, k, "-")) continue;
      if (!is_kind(in, k, TokenKind::Word) || !one_of(kLength, in[k].text)) break;
      named = true;
    }
    if (!is_kind(in, k, TokenKind::Word) || !listed(record.where, in[k].text)) return std::nullopt;
    size_t crack = k + 1;
    if (is_kind(in, crack, TokenKind::Word) && listed(record.through, in[crack].text) && is_thing(crack + 1)) ++crack;
    if (!is_thing(crack)) return std::nullopt;
    return crack;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    // The where-word of a thing whose length was read before it: "long" before it asks nothing.
    size_t read_before = in.size();
    for (size_t i = 0; i < in.size(); ++i) {
      if (bool named = false; is_number(in, i) && !whole_symbol_at(i)) {
        if (const std::optional<size_t> crack = thing_after(i, named);
            crack && !says_half(i > 0 ? i - 1 : 0, std::min(in.size(), *crack + 4))) {
          read_before = *crack - 1;
          if (listed(record.through, in[read_before].text)) --read_before;
          std::optional<Value> v = decimal_value(in[i].raw);
          std::optional<Value> half = v ? divide(*v, exact_value(mpq_class(record.times))) : std::nullopt;
          std::optional<Token> n = half && named ? number_of(*half, in[i].spaced) : std::nullopt;
          if (n) {
            out.push_back(std::move(*n));
          } else {
            // "a 4 mm internal crack": its length or its half-length, the question does not say.
            unread.push_back(text_of(in, i, item_at(in, i).end));
            out.push_back(unread_copy(in[i]));
          }
          continue;
        }
      }
      if (!whole_length_at(i)) {
        if (const std::optional<size_t> end = other_whole_length_end(i)) {
          unread.push_back(text_of(in, i, *end));
          for (size_t k = i; k < *end; ++k) out.push_back(in[k].kind == TokenKind::Number ? unread_copy(in[k]) : in[k]);
          i = *end - 1;
          continue;
        }
      }
      if (const std::optional<size_t> at = whole_length_at(i)) {
        std::optional<Value> v = decimal_value(in[*at].raw);
        std::optional<Value> half = v ? divide(*v, exact_value(mpq_class(record.times))) : std::nullopt;
        std::optional<Token> n = half ? number_of(*half, in[*at].spaced) : std::nullopt;
        Token a = in[i + 1];
        a.spaced = in[i].spaced;
        out.push_back(std::move(a));
        copy(i + 2, *at);
        if (n) {
          out.push_back(std::move(*n));
        } else {
          unread.push_back(text_of(in, *at, item_at(in, *at).end));
          out.push_back(unread_copy(in[*at]));
        }
        i = *at;
        continue;
      }
      out.push_back(in[i]);
      if (bool named = false; i != read_before) {
        if (const std::optional<size_t> at = placed_after(i, named)) {
          take_length(i + 1, i + 1, *at, named, i);
          continue;
        }
      }
      if (!is_kind(in, i, TokenKind::Word) || !listed(record.where, in[i].text) || i == read_before) continue;
      // "a central through crack": the crack runs through the thickness, still 2a long.
      size_t crack = i + 1;
      if (is_kind(in, crack, TokenKind::Word) && listed(record.through, in[crack].text) && is_thing(crack + 1)) ++crack;
      if (crack >= in.size() || !is_thing(crack)) continue;
      bool named = false;
      const std::optional<size_t> at = length_at(crack, named);
      if (!at && asks_whole_length(i, crack))
        refused.push_back("the length asked of '" + text_of(in, i, crack + 1) + "' is its whole length, " +
                          std::to_string(record.times) + record.symbol + ", which the model does not compute");
      // "an internal crack 2a = 1.5 mm": the 2 is no length; the whole length is read next.
      if (!at || whole_length_at(*at) || other_whole_length_end(*at)) continue;
      take_length(i + 1, i + 2, *at, named, i);
    }
    return std::move(out);
  }

  // "4 µm long", "4 µm in length" after the number name the length as well as "length of".
  bool names_length_after(size_t after) const {
    return is_word(in, after, "long") || (is_word(in, after, "in") && is_word(in, after + 1, "length"));
  }

  // "a crack 4 mm long in its interior", "a flaw 6 µm long that lies in the interior": the
  // thing at `thing`, with no word of the record before it, whose length is stated after it
  // and is then placed by a where-word among the few words that follow. The number's token.
  std::optional<size_t> placed_after(size_t thing, bool& named) const {
    named = false;
    if (!is_thing(thing) || (thing > 0 && is_kind(in, thing - 1, TokenKind::Word) &&
                             (listed(record.where, in[thing - 1].text) || listed(record.through, in[thing - 1].text))))
      return std::nullopt;
    const std::optional<size_t> at = length_at(thing, named);
    if (!at || whole_length_at(*at) || other_whole_length_end(*at)) return std::nullopt;
    const size_t after = item_at(in, *at).end;
    constexpr std::string_view kPlacing[] = {"long", "in", "length", "full", "total", "whole", "overall", "lies",
                                             "lying", "sits", "sitting", "located", "placed", "the", "its", "their",
                                             "a", "an", "of", "that", "which", "is"};
    for (size_t k = after; k < in.size() && k < after + 6; ++k) {
      if (!is_kind(in, k, TokenKind::Word)) return std::nullopt;
      if (listed(record.where, in[k].text)) return at;
      if (!one_of(kPlacing, in[k].text)) return std::nullopt;
    }
    return std::nullopt;
  }

  // The length at `at` of a thing: the tokens from `from` copied up to it, then the length
  // halved where the words name it a length, or left unread where they do not say which it
  // is; nothing taken where a word from `half_from` on says it is the half already.
  void take_length(size_t from, size_t half_from, size_t at, bool named, size_t& i) {
    const Item item = item_at(in, at);
    const size_t after = item.end;
    if (names_length_after(after)) named = true;
    if (says_half(half_from, std::min(in.size(), after + 2))) return;
    copy(from, at);
    std::optional<Value> v = decimal_value(in[at].raw);
    std::optional<Value> half = v ? divide(*v, exact_value(mpq_class(record.times))) : std::nullopt;
    std::optional<Token> n = half && named ? number_of(*half, in[at].spaced) : std::nullopt;
    if (n) {
      out.push_back(std::move(*n));
    } else {
      // "an internal crack of 4 µm": its length or its half-length, the question does not
      // say which, so neither is taken.
      unread.push_back(text_of(in, at, item.end));
      out.push_back(unread_copy(in[at]));
    }
    i = at;
  }
};

}  // namespace

Tokens read_whole_lengths(const Tokens& in, Unread& unread, Unread& refused,
                          std::span<const FormWords::WholeLength> records) {
  if (records.empty()) return in;
  Tokens t = in;
  for (const FormWords::WholeLength& record : records) t = WholeLengthPass{{t, {}, unread}, record, refused}.run();
  return t;
}

}  // namespace zy::ask::forms
