#include "ask/forms/exact_value.h"
#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "Four kilograms of alloy", "two hundred grams", "half an hour": a count in words right
// before a unit written in words is the value, as "4 kg" would be. Only a unit written out
// says so: "two phases", "one of the samples" and "tested three times" count things, not
// amounts.
namespace {

constexpr Named kOnes[] = {{"zero", "0"},      {"one", "1"},        {"two", "2"},       {"three", "3"},
                           {"four", "4"},      {"five", "5"},       {"six", "6"},       {"seven", "7"},
                           {"eight", "8"},     {"nine", "9"},       {"ten", "10"},      {"eleven", "11"},
                           {"twelve", "12"},   {"thirteen", "13"},  {"fourteen", "14"}, {"fifteen", "15"},
                           {"sixteen", "16"},  {"seventeen", "17"}, {"eighteen", "18"}, {"nineteen", "19"}};
constexpr Named kTens[] = {{"twenty", "20"}, {"thirty", "30"},  {"forty", "40"},  {"fifty", "50"},
                           {"sixty", "60"},  {"seventy", "70"}, {"eighty", "80"}, {"ninety", "90"}};

constexpr std::string_view kUnitWords[] = {
    "kilogram",   "kilograms",  "gram",       "grams",       "milligram",   "milligrams",  "pound",
    "pounds",     "tonne",      "tonnes",     "hour",        "hours",       "minute",      "minutes",
    "seconds",    "day",        "days",       "week",        "weeks",       "month",       "months",      "year",        "years",
    "metre",       "metres",      "meter",       "meters",
    "centimetre", "centimetres", "centimeter", "centimeters", "millimetre",  "millimetres", "millimeter",
    "millimeters"};

long as_long(std::string_view digits) {
  long v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// The whole number written in words at `at` ("four", "twenty-five", "two hundred"), and
// the token after it.
std::optional<std::pair<long, size_t>> count_at(const Tokens& t, size_t at) {
  if (!is_kind(t, at, TokenKind::Word)) return std::nullopt;
  size_t k = at;
  long value = 0;
  const std::string& w = t[k].text;
  if (const auto ten = lookup(kTens, w)) {
    value = as_long(*ten);
    ++k;
    // "twenty-five", "twenty five"
    const size_t after = is_mark(t, k, "-") && glued(t, k) ? k + 1 : k;
    if (is_kind(t, after, TokenKind::Word))
      if (const auto one = lookup(kOnes, t[after].text); one && as_long(*one) > 0 && as_long(*one) < 10) {
        value += as_long(*one);
        k = after + 1;
      }
  } else if (const size_t dash = w.find('-'); dash != std::string::npos) {
    const auto tens = lookup(kTens, std::string_view(w).substr(0, dash));
    const auto ones = lookup(kOnes, std::string_view(w).substr(dash + 1));
    if (!tens || !ones || as_long(*ones) == 0 || as_long(*ones) > 9) return std::nullopt;
    value = as_long(*tens) + as_long(*ones);
    ++k;
  } else if (const auto one = lookup(kOnes, w)) {
    value = as_long(*one);
    ++k;
  } else {
    return std::nullopt;
  }
  if (is_word(t, k, "hundred") && value > 0 && value < 100) {
    value *= 100;
    ++k;
  }
  return std::make_pair(value, k);
}

// "stretched to twice its length", "drawn to three times its original length": the
// multiple a length is taken to, written in words, is the stretch ratio as "2 times" is.
// Only after "to" and before its (or the) length: "twice the molecular weight of ..." is
// a value relative to another, and stays words. The multiple and where the words that
// write it end; `times` says whether a "times" must be written after the number.
struct Multiple {
  long value = 0;
  size_t end = 0;
  bool times = false;
};
std::optional<Multiple> multiple_of_length(const Tokens& t, size_t at) {
  if (at == 0 || !is_word(t, at - 1, "to")) return std::nullopt;
  long value = 0;
  size_t times = at + 1;  // where "times" stands, or would
  size_t after = at + 1;
  if (is_word(t, at, "twice") || is_word(t, at, "double")) {
    value = 2;
  } else if (is_word(t, at, "triple")) {
    value = 3;
  } else if (const auto count = count_at(t, at); count && count->first > 1 && is_word(t, count->second, "times")) {
    value = count->first;
    times = count->second;
    after = times + 1;
  } else {
    return std::nullopt;
  }
  if (!is_word(t, after, "its") && !is_word(t, after, "the")) return std::nullopt;
  size_t k = after + 1;
  for (std::string_view w : {"original", "initial", "starting", "unstretched", "undeformed"})
    if (is_word(t, k, w)) {
      ++k;
      break;
    }
  if (!is_word(t, k, "length")) return std::nullopt;
  return Multiple{value, times, times == at + 1 && !is_word(t, times, "times")};
}

// "four times the stressed volume of a bar", "twice the volume of the test pieces", "a
// volume ten times that of the bars": a multiple of a quantity written in words is the
// number "4 times" writes, which a ratio takes or which stays unplaced, never a word passed
// over. Only before what it multiplies: "tested three times" counts tests. Not after "by":
// "stretched by twice its length" may be the stretch or what it adds, and stays words.
std::optional<Multiple> multiple_of_quantity(const Tokens& t, size_t at) {
  constexpr std::string_view kOf[] = {"the", "its", "that", "those", "as", "their"};
  if (at > 0 && is_word(t, at - 1, "by")) return std::nullopt;
  const auto multiplies = [&](size_t k) { return is_kind(t, k, TokenKind::Word) && one_of(kOf, t[k].text); };
  if (is_word(t, at, "twice") || is_word(t, at, "double") || is_word(t, at, "triple") || is_word(t, at, "thrice")) {
    if (!multiplies(at + 1)) return std::nullopt;
    return Multiple{is_word(t, at, "twice") || is_word(t, at, "double") ? 2 : 3, at + 1, true};
  }
  if (const auto count = count_at(t, at);
      count && count->first > 1 && is_word(t, count->second, "times") && multiplies(count->second + 1))
    return Multiple{count->first, count->second, false};
  return std::nullopt;
}

// "loses 0.9 g in a week", "over a year", "for an hour": the article after a word that opens
// a span of time, before a time written out, is one of it. Not without that word: "5 g a
// day" is a rate. Only where a stated amount comes just before, in the same clause, as the
// amount of that span: "during a day the temperature changes by 30 °C" says when, and
// states no time.
bool one_span_at(const Tokens& t, size_t at) {
  constexpr std::string_view kOpens[] = {"in", "over", "for", "after", "during", "within"};
  constexpr std::string_view kTimes[] = {"second", "minute", "hour", "day", "week", "month", "year"};
  if (!(at > 1 && (is_word(t, at, "a") || is_word(t, at, "an")) && is_kind(t, at - 1, TokenKind::Word) &&
        one_of(kOpens, t[at - 1].text) && is_kind(t, at + 1, TokenKind::Word) && one_of(kTimes, t[at + 1].text)))
    return false;
  constexpr size_t kAmountReach = 5;
  for (size_t k = at - 2, seen = 0; seen < kAmountReach; --k, ++seen) {
    if (is_kind(t, k, TokenKind::Number)) return true;
    if (is_mark(t, k, ".") || is_mark(t, k, ";") || is_mark(t, k, "?") || is_mark(t, k, "!") || is_mark(t, k, ",") ||
        k == 0)
      return false;
  }
  return false;
}

// "a one-year period", "a two-week test": a count in words hyphened to a time written out
// before a noun is that time; the count and the time as two tokens.
std::optional<std::pair<long, std::string>> hyphened_span(const Token& t) {
  constexpr std::string_view kTimes[] = {"second", "minute", "hour", "day", "week", "month", "year"};
  const size_t dash = t.text.find('-');
  if (t.kind != TokenKind::Word || dash == std::string::npos) return std::nullopt;
  const auto one = lookup(kOnes, std::string_view(t.text).substr(0, dash));
  const std::string_view time = std::string_view(t.text).substr(dash + 1);
  if (!one || as_long(*one) == 0 || !one_of(kTimes, time)) return std::nullopt;
  return std::make_pair(as_long(*one), std::string(time));
}

}  // namespace

Tokens read_word_numbers(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    // A number written in digits right before ("2 four kilograms") leaves the words alone.
    if (!is_kind(in, i, TokenKind::Word) || (i > 0 && is_number(in, i - 1))) {
      out.push_back(in[i++]);
      continue;
    }
    std::optional<Multiple> multiple = multiple_of_length(in, i);
    if (!multiple) multiple = multiple_of_quantity(in, i);
    if (multiple) {
      if (std::optional<Token> number = number_of(exact_value(mpq_class(multiple->value)), in[i].spaced)) {
        // Where the words stood, so that a doubt quotes them as written.
        number->from = in[i].from;
        number->to = in[multiple->end - 1].to;
        out.push_back(std::move(*number));
        if (multiple->times) {
          out.push_back(make_token(TokenKind::Word, "times", true));
          out.back().from = in[i].from;
          out.back().to = in[i].to;
        }
        i = multiple->end;
        continue;
      }
    }
    if (const auto span = hyphened_span(in[i]))
      if (std::optional<Token> number = number_of(exact_value(mpq_class(span->first)), in[i].spaced)) {
        number->from = in[i].from;
        number->to = in[i].to;
        out.push_back(std::move(*number));
        out.push_back(make_token(TokenKind::Word, span->second, true));
        out.back().from = in[i].from;
        out.back().to = in[i].to;
        ++i;
        continue;
      }
    std::optional<Value> value;
    size_t end = i;
    if (is_word(in, i, "half") && (is_word(in, i + 1, "a") || is_word(in, i + 1, "an"))) {
      value = exact_value(mpq_class(1, 2));
      end = i + 2;
    } else if (one_span_at(in, i)) {
      value = exact_value(mpq_class(1));
      end = i + 1;
    } else if (const auto count = count_at(in, i)) {
      value = exact_value(mpq_class(count->first));
      end = count->second;
    }
    std::optional<Token> number;
    if (value && is_kind(in, end, TokenKind::Word) && one_of(kUnitWords, in[end].text))
      number = number_of(*value, in[i].spaced);
    if (!number) {
      out.push_back(in[i++]);
      continue;
    }
    out.push_back(std::move(*number));
    i = end;
  }
  return out;
}

}  // namespace zy::ask::forms
