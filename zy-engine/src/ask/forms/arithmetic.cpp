#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"
#include "ask/forms/unit_words.h"
#include "ask/words/field_lexicon.h"

namespace zy::ask::forms {

namespace {

constexpr Named kVulgarFractions[] = {
    {"\u00BD", "1/2"}, {"\u00BC", "1/4"}, {"\u00BE", "3/4"}, {"\u2153", "1/3"}, {"\u2154", "2/3"},
    {"\u2155", "1/5"}, {"\u2156", "2/5"}, {"\u2157", "3/5"}, {"\u2158", "4/5"}, {"\u215B", "1/8"},
    {"\u215C", "3/8"}, {"\u215D", "5/8"}, {"\u215E", "7/8"},
};

std::optional<Value> vulgar_fraction(const Tokens& t, size_t i) {
  if (!is_kind(t, i, TokenKind::Mark)) return std::nullopt;
  const std::optional<std::string_view> f = lookup(kVulgarFractions, t[i].raw);
  if (!f) return std::nullopt;
  return decimal_value(*f);
}

// Arithmetic a question writes for a number: "2 × 10^-3", "10**-4", "5*10^-4", "2/pi",
// "sqrt(3)", "√3", "14½", "1 in 10000", and angles "101°30′".
// What a chance written as a ratio counts: "1 failure in 1000", "one part in 500".
// The field's nouns of it ("failure") are the model's ("things_counted_in_a_chance").
constexpr std::string_view kCounted[] = {"part",    "parts",     "piece",  "pieces",     "specimen",
                                         "specimens", "sample", "samples", "component", "components",
                                         "bar",     "bars",      "item",   "items"};

bool counted_in_chance(std::string_view w) {
  return one_of(kCounted, w) || in_field_word_list("things_counted_in_a_chance", w);
}

// "a million", "ten thousand", "a hundred": a count written in words from k, and the
// token past it.
std::optional<Value> count_in_words(const Tokens& in, size_t k, size_t& past) {
  static constexpr std::pair<std::string_view, long> kScales[] = {
      {"hundred", 100}, {"thousand", 1000}, {"million", 1000000}, {"billion", 1000000000}};
  static constexpr std::pair<std::string_view, long> kLeads[] = {{"a", 1}, {"one", 1}, {"ten", 10}, {"hundred", 100}};
  mpz_class count = 1;
  for (const auto& [word, n] : kLeads)
    if (is_word(in, k, word) && k + 1 < in.size() && in[k + 1].kind == TokenKind::Word) {
      count = n;
      ++k;
      break;
    }
  bool scaled = false;
  for (; k < in.size(); ++k) {
    bool found = false;
    for (const auto& [word, n] : kScales)
      if (is_word(in, k, word)) {
        count *= n;
        found = true;
      }
    if (!found) break;
    scaled = true;
  }
  if (!scaled) return std::nullopt;
  past = k;
  return exact_value(mpq_class(count));
}

// Marks a number may end at.
constexpr std::string_view kClosing[] = {".", ",", ";", ":", "?", "!", ")", "]", "}"};

struct ExpressionPass : Pass {
  size_t p = 0;
  std::vector<std::string>& refused;
  CountedWords counted;

  bool power_of_ten_at(size_t k) const {
    if (!is_number(in, k) || in[k].raw != "10") return false;
    return (is_mark(in, k + 1, "^") && glued(in, k + 1)) ||
           (is_mark(in, k + 1, "*") && glued(in, k + 1) && is_mark(in, k + 2, "*") && glued(in, k + 2));
  }

  bool starts_root(size_t k) const {
    return is_mark(in, k, "\u221A") || (is_word(in, k, "sqrt") && is_mark(in, k + 1, "("));
  }

  std::optional<Value> exponent() {
    bool negative = false;
    const bool paren = is_mark(in, p, "(");
    if (paren) ++p;
    if (is_sign(in, p)) {
      negative = in[p].raw == "-";
      ++p;
    }
    if (!is_number(in, p)) return std::nullopt;
    std::optional<Value> v = decimal_value(in[p].raw);
    ++p;
    // "m^1/2" style halves belong to units; a number's exponent is a plain decimal.
    if (paren) {
      if (!is_mark(in, p, ")")) return std::nullopt;
      ++p;
    }
    if (!v) return std::nullopt;
    if (negative) v->q = -v->q;
    return v;
  }

  std::optional<Value> primary(bool inner) {
    if (is_number(in, p)) {
      std::optional<Value> v = decimal_value(in[p].raw);
      ++p;
      if (!v) return std::nullopt;
      if (std::optional<Value> f = vulgar_fraction(in, p); f && !in[p].spaced && sgn(v->q) >= 0 && v->q.get_den() == 1) {
        ++p;
        return add(*v, *f);
      }
      return v;
    }
    if (std::optional<Value> f = vulgar_fraction(in, p)) {
      ++p;
      return f;
    }
    if (inner && (is_word(in, p, "pi") || is_word(in, p, "\u03C0"))) {
      ++p;
      return float_value(3.141592653589793);
    }
    if (is_word(in, p, "sqrt") && is_mark(in, p + 1, "(")) {
      p += 2;
      std::optional<Value> v = product(true);
      if (!v || !is_mark(in, p, ")")) return std::nullopt;
      ++p;
      return square_root(*v);
    }
    if (is_mark(in, p, "\u221A")) {
      ++p;
      std::optional<Value> v = primary(true);
      return v ? square_root(*v) : std::nullopt;
    }
    if (inner && is_mark(in, p, "(")) {
      ++p;
      std::optional<Value> v = product(true);
      if (!v || !is_mark(in, p, ")")) return std::nullopt;
      ++p;
      return v;
    }
    return std::nullopt;
  }

  std::optional<Value> raised(bool inner) {
    // "-40²" is -(40²), as Python reads it: the sign of a number applies after its power.
    const bool signed_number = is_number(in, p) && in[p].raw.starts_with('-');
    std::optional<Value> v = primary(inner);
    if (!v) return std::nullopt;
    if (is_mark(in, p, "^") && glued(in, p)) {
      ++p;
    } else if (is_mark(in, p, "*") && glued(in, p) && is_mark(in, p + 1, "*") && glued(in, p + 1)) {
      p += 2;
    } else {
      return v;
    }
    std::optional<Value> e = exponent();
    if (!e) return std::nullopt;
    if (!signed_number) return power(*v, *e);
    std::optional<Value> r = power(negated(*v), *e);
    return r ? std::optional<Value>(negated(*r)) : std::nullopt;
  }

  static Value negated(const Value& v) { return multiply(v, exact_value(mpq_class(-1))); }

  // A sign standing before a root or a bracket, where a number could start: "-√1600",
  // "-sqrt(1600)", "-(1/2)". It is the sign of the whole expression after it.
  bool sign_before_expression(size_t k) const {
    if (!is_sign(in, k) || !glued(in, k + 1) || !(starts_root(k + 1) || is_mark(in, k + 1, "("))) return false;
    if (k == 0 || in[k].spaced) return true;
    const Token& before = in[k - 1];
    return before.kind == TokenKind::Mark && std::string_view("=:([,;").find(before.raw) != std::string_view::npos;
  }

  // Whether what follows an operator may be multiplied in: a power of ten, pi or a root.
  // "2 × 3 mm" is a plate's two sides, not 6 mm.
  bool factor_follows(size_t k) const {
    return power_of_ten_at(k) || is_word(in, k, "pi") || is_word(in, k, "\u03C0") || starts_root(k);
  }

  // "2.3 x 10-5 m2/s", "1.54 × 10−10 m": a power of ten whose "^" was lost, after a times
  // sign and a mantissa from 1 to 10, as scientific notation writes it; the times sign at
  // k. A product with a difference, or a range ending below ten, is no reading of it, so
  // the power is plain. A range rising from ten ("3 x 10-12 mm", a plate's sides) may be
  // meant where the unit is a bare length, and stays unread.
  bool flat_power_after(size_t k, const Value& mantissa) const {
    if (!((is_word(in, k, "x") && in[k].spaced) || is_mark(in, k, "*"))) return false;
    if (!is_number(in, k - 1) || mantissa.q < 1 || mantissa.q >= 10) return false;
    const size_t ten = k + 1;
    if (!is_number(in, ten) || in[ten].raw != "10" || !is_mark(in, ten + 1, "-") || !glued(in, ten + 1) ||
        !glued(in, ten + 2) || !is_whole_number(in, ten + 2))
      return false;
    const std::string& digits = in[ten + 2].raw;
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const size_t after = ten + 3;
    if (after < in.size() && !in[after].spaced && in[after].kind != TokenKind::Word &&
        !(in[after].kind == TokenKind::Mark && one_of(kClosing, in[after].raw)))
      return false;
    if (std::stoi(digits) <= 10) return true;
    static constexpr std::string_view kLengths[] = {"m", "mm", "cm", "km", "um", "\u00B5m", "\u03BCm", "nm", "in", "inch", "inches", "ft"};
    const bool bare_length = is_kind(in, after, TokenKind::Word) && one_of(kLengths, in[after].raw) &&
                             !(glued(in, after + 1) && (is_mark(in, after + 1, "^") || is_mark(in, after + 1, "/")));
    return !bare_length;
  }

  // "0.8/0.2", "70/30", "50/50": two plain numbers about a slash that make a whole or a
  // hundred are the shares of two parts, as "50:50" is, never their quotient.
  bool two_shares(size_t slash) const {
    if (slash == 0 || !is_number(in, slash - 1) || !is_number(in, slash + 1)) return false;
    const std::optional<Value> a = decimal_value(in[slash - 1].raw);
    const std::optional<Value> b = decimal_value(in[slash + 1].raw);
    if (!a || !b || sgn(a->q) <= 0 || sgn(b->q) <= 0) return false;
    const mpq_class whole = a->q + b->q;
    return whole == 1 || whole == 100;
  }

  // "402/435/451/470/498 MPa": three numbers or more joined by slashes are a list written
  // short, or a date, never a quotient of any two of them. The slash at `slash`.
  bool in_slash_run(size_t slash) const {
    auto joined = [&](size_t k) {  // a glued slash at k between two numbers
      return k > 0 && is_mark(in, k, "/") && glued(in, k) && glued(in, k + 1) && is_number(in, k - 1) &&
             is_number(in, k + 1);
    };
    return joined(slash) && ((slash >= 2 && joined(slash - 2)) || joined(slash + 2));
  }

  std::optional<Value> product(bool inner) {
    std::optional<Value> v = raised(inner);
    bool divided = false;  // "12/03/2020" is a date, no quotient
    while (v) {
      if (p > 0 && flat_power_after(p, *v)) {
        v = multiply(*v, power(exact_value(mpq_class(10)), exact_value(mpq_class(-std::stoi(in[p + 3].raw)))).value());
        p += 4;
      } else if (!divided && is_mark(in, p, "/") && glued(in, p) && glued(in, p + 1) && !two_shares(p) &&
                 !in_slash_run(p) &&
          (is_number(in, p + 1) || is_word(in, p + 1, "pi") || is_word(in, p + 1, "\u03C0") || starts_root(p + 1) ||
           is_mark(in, p + 1, "("))) {
        ++p;
        divided = true;
        std::optional<Value> d = raised(true);
        v = d ? divide(*v, *d) : std::nullopt;
      } else if ((is_mark(in, p, "*") && !is_mark(in, p + 1, "*") && factor_follows(p + 1)) ||
                 (is_word(in, p, "x") && in[p].spaced && power_of_ten_at(p + 1))) {
        ++p;
        std::optional<Value> f = raised(true);
        v = f ? std::optional<Value>(multiply(*v, *f)) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }

  // "101°30′", "101° 30' 15″": degrees, minutes and seconds summed exactly. A sign before
  // the degrees is the sign of the whole angle: "-101°30′" is -101.5°.
  std::optional<Value> angle(size_t i, size_t& end) const {
    if (!is_number(in, i) || !is_mark(in, i + 1, "\u00B0") || !glued(in, i + 1)) return std::nullopt;
    auto minute_mark = [&](size_t k) { return is_mark(in, k, "'") || is_mark(in, k, "\u2032"); };
    auto second_mark = [&](size_t k) { return is_mark(in, k, "\"") || is_mark(in, k, "\u2033"); };
    if (!is_number(in, i + 2) || !minute_mark(i + 3) || !glued(in, i + 3)) return std::nullopt;
    const bool negative = in[i].raw.starts_with("-");
    const std::string_view degrees = std::string_view(in[i].raw).substr(negative || in[i].raw.starts_with("+") ? 1 : 0);
    std::optional<Value> deg = decimal_value(degrees), min = decimal_value(in[i + 2].raw);
    if (!deg || !min || !in_range(*deg) || !in_range(*min) || sgn(deg->q) < 0 || sgn(min->q) < 0) return std::nullopt;
    Value total = add(*deg, exact_value(min->q / 60));
    end = i + 4;
    if (is_number(in, end) && glued(in, end + 1) && (second_mark(end + 1) || (minute_mark(end + 1) && minute_mark(end + 2)))) {
      std::optional<Value> sec = decimal_value(in[end].raw);
      if (!sec || !in_range(*sec) || sgn(sec->q) < 0) return std::nullopt;
      total = add(total, exact_value(sec->q / 3600));
      end += second_mark(end + 1) ? 2 : 3;
    }
    if (negative) total.q = -total.q;
    return total;
  }

  // "23.6 10^-6 /°C": a power of ten between a number and its unit is the unit's factor,
  // as a table's header writes it; the value is the product.
  std::optional<Value> with_unit_factor(const Value& v) {
    if (!power_of_ten_at(p) || !in[p].spaced) return v;
    const size_t at = p;
    std::optional<Value> f = raised(true);
    const bool unit_follows = p > at && (unit_after_value(in, p - 1) || per_degree(in, p) || unit_in_words(in, p, counted));
    if (!f || !unit_follows) {
      p = at;
      return v;
    }
    return multiply(v, *f);
  }

  // "1 in 10000", "1 failure in 1000 parts", "one part in every 500", "one in a million",
  // "1 in 10^6": a chance written as a ratio, the things counted named or not.
  std::optional<Value> one_in(size_t i, size_t& end) {
    const bool one = is_word(in, i, "one");
    if (!is_whole_number(in, i) && !one) return std::nullopt;
    size_t k = i + 1;
    if (k < in.size() && is_kind(in, k, TokenKind::Word) && counted_in_chance(in[k].text)) ++k;
    if (!is_word(in, k, "in")) return std::nullopt;
    ++k;
    if (is_word(in, k, "every")) ++k;
    std::optional<Value> b;
    size_t past = k + 1;
    if (power_of_ten_at(k)) {
      const size_t at = p;
      p = k;
      b = raised(true);
      past = p;
      p = at;
    } else if (!is_number(in, k)) {
      b = count_in_words(in, k, past);
    } else if (is_whole_number(in, k)) {
      b = decimal_value(in[k].raw);
    }
    if (!b || unit_after_value(in, past - 1)) return std::nullopt;
    std::optional<Value> a = one ? decimal_value("1") : decimal_value(in[i].raw);
    if (!a || !in_range(*a) || !in_range(*b) || !b->exact || !(a->q < b->q) || sgn(a->q) <= 0) return std::nullopt;
    end = past;
    return divide(*a, *b);
  }

  // Past a spread written at k ("± 5 %", "+/- 5", "plus or minus 2"), or k itself.
  size_t past_spread(size_t k) const {
    const std::optional<size_t> number = spread_number_at(in, k);
    if (!number) return k;
    size_t q = *number + 1;
    if (is_mark(in, q, "%") || is_word(in, q, "percent")) ++q;
    return q;
  }

  // "1 ± 5 % failure in 1000 parts": a chance written as a ratio whose counts carry a
  // spread; which chance that is, is not written. Where the text is, the token past it;
  // 0 otherwise.
  size_t spread_chance_end(size_t i) const {
    if (!is_whole_number(in, i) && !is_word(in, i, "one")) return 0;
    size_t k = past_spread(i + 1);
    const bool first_spread = k != i + 1;
    if (k < in.size() && is_kind(in, k, TokenKind::Word) && counted_in_chance(in[k].text)) ++k;
    if (!is_word(in, k, "in")) return 0;
    ++k;
    if (is_word(in, k, "every")) ++k;
    size_t count_end = k + 1;
    if (!is_whole_number(in, k) && !count_in_words(in, k, count_end)) return 0;
    const size_t end = past_spread(count_end);
    return first_spread || end != count_end ? end : 0;
  }

  // After a root or a signed bracket at i ("√3", "sqrt(", "-√(", "-("): the token past
  // its closing bracket (past the first number inside where it is never closed), or past
  // the number it takes without one.
  size_t after_root_or_bracket(size_t i) const {
    size_t k = i;
    if (is_sign(in, k)) ++k;
    if (is_word(in, k, "sqrt") || is_mark(in, k, "\u221A")) ++k;
    if (!is_mark(in, k, "(")) return is_number(in, k) ? k + 1 : k;
    const size_t open = k;
    int depth = 0;
    for (; k < in.size(); ++k) {
      if (is_mark(in, k, "(")) ++depth;
      if (is_mark(in, k, ")") && --depth == 0) return k + 1;
    }
    for (k = open; k < in.size(); ++k)
      if (is_number(in, k)) return k + 1;
    return in.size();
  }

  // A times sign at k and a power of ten after it: "× 10^6", "x 10^-5", "*10**3".
  bool power_factor_at(size_t k) const {
    return ((is_mark(in, k, "*") && !is_mark(in, k + 1, "*")) || (is_word(in, k, "x") && in[k].spaced)) &&
           power_of_ten_at(k + 1);
  }

  static bool has_power(const Token& t) { return t.raw.find_first_of("eE") != std::string::npos; }

  // A value with a spread and a power of ten ("10.5 ± 0.5 × 10^6 psi", "(10.5 ± 0.5) × 10^6",
  // "4.3 ± 5 % × 10^-4 S/m") from i: the power scales the value as well as the spread, as
  // the bracketed form says outright; a spread in percent is a share, so the power can be
  // the value's alone. Where the spread would then outgrow its value ("0.0023 ± 1 × 10^-4")
  // the power may be the spread's alone, and which is meant is not written; so too where a
  // bare value stands beside a spread with a power of its own ("2.3 ± 1e-5"). Nothing of
  // those is placed. The token past what is read, or i where no such form starts there.
  size_t spread_with_power(size_t i) {
    const bool bracket = is_mark(in, i, "(");
    const size_t a = bracket ? i + 1 : i;
    if (!is_number(in, a) || in_exponent(in, a) || has_power(in[a]) || (bracket && !glued(in, a))) return i;
    const std::optional<size_t> b = spread_number_at(in, a + 1);
    if (!b) return i;
    size_t k = *b + 1;
    const bool percent = is_mark(in, k, "%") || is_word(in, k, "percent") || is_word(in, k, "pct");
    if (percent) ++k;
    if (bracket && !is_mark(in, k, ")")) return i;
    const size_t close = k;
    if (bracket) ++k;
    const auto unread_to = [&](size_t end) {
      unread.push_back(text_of(in, i, end));
      for (size_t q = i; q < end; ++q) out.push_back(unread_copy(in[q]));
      return end;
    };
    if (!power_factor_at(k)) {
      // "10.5 ± 0.5 x 10-6": a power whose "^" was lost, or a range; neither is sure.
      const bool times = is_mark(in, k, "*") || (is_word(in, k, "x") && in[k].spaced);
      if (times && is_number(in, k + 1) && in[k + 1].raw == "10" && is_mark(in, k + 2, "-") && glued(in, k + 2) &&
          glued(in, k + 3) && is_whole_number(in, k + 3))
        return unread_to(k + 4);
      if (bracket || percent || !has_power(in[*b])) return i;
      return unread_to(*b + 1);
    }
    const size_t at = p;
    p = k + 1;
    const std::optional<Value> factor = raised(true);
    const size_t end = p;
    // "2 ± 0.1 × 10^-3 × pi": a product goes on past the power; not this form.
    const bool more = (is_mark(in, end, "*") && !is_mark(in, end + 1, "*") && factor_follows(end + 1)) ||
                      (is_word(in, end, "x") && in[end].spaced && power_of_ten_at(end + 1)) ||
                      (is_mark(in, end, "/") && glued(in, end) && glued(in, end + 1) && is_number(in, end + 1));
    p = at;
    std::optional<Value> value = decimal_value(in[a].raw);
    std::optional<Value> spread = decimal_value(in[*b].raw);
    if (!factor || more || !value || !spread) return i;
    if (has_power(in[*b])) return unread_to(end);
    if (!bracket && !percent && !(abs(spread->q) < abs(value->q))) return unread_to(end);
    const Value scaled = multiply(*value, *factor);
    const Value scaled_spread = percent ? *spread : multiply(*spread, *factor);
    if (!in_range(scaled) || !in_range(scaled_spread)) {
      refused.push_back(beyond_range(text_of(in, i, end)));
      for (size_t q = i; q < end; ++q) out.push_back(unread_copy(in[q]));
      return end;
    }
    out.push_back(*number_of(scaled, in[i].spaced));
    copy(a + 1, *b);
    if (percent) {
      copy(*b, close);
    } else {
      out.push_back(*number_of(scaled_spread, in[*b].spaced));
    }
    return end;
  }

  bool starts_value(size_t i) const {
    if (is_number(in, i)) return !in_exponent(in, i);
    return starts_root(i) || vulgar_fraction(in, i).has_value() || sign_before_expression(i);
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      if (const size_t past = spread_with_power(i); past != i) {
        i = past;
        continue;
      }
      if (!starts_value(i) && !is_word(in, i, "one")) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      size_t end = 0;
      if (std::optional<Value> a = angle(i, end)) {
        if (std::optional<Token> t = number_of(*a, in[i].spaced)) {
          out.push_back(std::move(*t));
          out.push_back(make(TokenKind::Mark, "\u00B0", false));
          i = end;
          continue;
        }
      }
      if (const size_t spread_end = spread_chance_end(i)) {
        unread.push_back(text_of(in, i, spread_end));
        for (size_t k = i; k < spread_end; ++k) out.push_back(unread_copy(in[k]));
        i = spread_end;
        continue;
      }
      if (std::optional<Value> r = one_in(i, end)) {
        if (std::optional<Token> t = number_of(*r, true)) {
          // "1 failure in 1000": the word for what is counted stays, before the chance it names.
          if (!is_word(in, i + 1, "in")) {
            Token counted = in[i + 1];
            counted.spaced = in[i].spaced;
            out.push_back(std::move(counted));
          } else {
            t->spaced = in[i].spaced;
          }
          out.push_back(std::move(*t));
          i = end;
          continue;
        }
      }
      if (!starts_value(i)) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      p = i;
      std::optional<Value> v;
      if (sign_before_expression(i)) {
        p = i + 1;
        v = product(true);
        if (v && in[i].raw == "-") v = negated(*v);
      } else {
        v = product(false);
        if (v) v = with_unit_factor(*v);
      }
      if (v && (p > i + 1 || !is_number(in, i))) {
        // "2.3 × 10^-400", "sqrt((1e9^400)^400)": read whole, but no number holds it.
        if (!in_range(*v)) {
          refused.push_back(beyond_range(text_of(in, i, p)));
          for (size_t k = i; k < p; ++k) out.push_back(unread_copy(in[k]));
          i = p;
          continue;
        }
        if (std::optional<Token> t = number_of(*v, in[i].spaced)) {
          out.push_back(std::move(*t));
          i = p;
          continue;
        }
      }
      // "sqrt(3 ± 2%)", "-(3 ± 2)": a root or a signed bracket not read whole; a number
      // inside it is no value of its own, nor one with the sign before it.
      if (starts_root(i) || sign_before_expression(i)) {
        const size_t past = after_root_or_bracket(i);
        bool holds_number = false;
        for (size_t k = i; k < past; ++k) holds_number = holds_number || (is_number(in, k) && !in_exponent(in, k));
        if (holds_number) {
          unread.push_back(text_of(in, i, past));
          for (size_t k = i; k < past; ++k) out.push_back(unread_copy(in[k]));
          i = past;
          continue;
        }
      }
      // Not read whole: left as written, for the last pass to stop.
      out.push_back(in[i]);
      ++i;
    }
    return std::move(out);
  }
};

}  // namespace

// "√1 failure in √1000000", "1 ± 2% failure in 1000": a chance counted as a ratio whose
// sides are not plain whole numbers is not read; neither side is a value on its own.
Tokens unread_uneven_chances(Tokens t, Unread& unread) {
  for (size_t k = 1; k + 2 < t.size(); ++k) {
    if (!is_kind(t, k, TokenKind::Word) || !counted_in_chance(t[k].text) || !is_word(t, k + 1, "in")) continue;
    const size_t after = is_word(t, k + 2, "every") ? k + 3 : k + 2;
    size_t past = after + 1;
    if (!is_number(t, after) && !count_in_words(t, after, past)) continue;
    std::optional<size_t> before;
    for (size_t b = k; b-- > 0 && b + 6 > k;)
      if (is_number(t, b)) {
        before = b;
        break;
      }
    if (!before) continue;
    unread.push_back(text_of(t, *before, past));
    t[*before] = unread_copy(t[*before]);
    for (size_t q = after; q < past; ++q) t[q] = unread_copy(t[q]);
  }
  return t;
}

Tokens read_arithmetic(const Tokens& in, Unread& unread, Unread& refused, CountedWords counted) {
  return unread_uneven_chances(ExpressionPass{{in, {}, unread}, 0, refused, counted}.run(), unread);
}

}  // namespace zy::ask::forms
