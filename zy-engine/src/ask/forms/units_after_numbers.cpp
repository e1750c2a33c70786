#include "ask/forms/passes.h"

#include <cmath>

#include "ask/words/content_words.h"
#include "ask/forms/exact_value.h"
#include "ask/forms/unit_words.h"

namespace zy::ask::forms {

namespace {

bool is_time(const eng::Unit& u) { return u.dims == eng::Dimensions::of(0, 0, 1); }

// Numbers with their units: words and spaced factors become one unit token, "2 h 15 min"
// one number of hours, and the uncertainty of "480 ± 6 MPa" is dropped.
struct UnitPass : Pass {
  std::vector<std::string>& refused;
  CountedWords counted;
  std::span<const AreaCount> area_counts;

  struct Stated {
    size_t end = 0;                    // the token after the number and its unit
    std::optional<ReadUnit> rewritten;  // the unit, where it is rewritten
    std::optional<eng::Unit> unit;
    std::string unit_text;
  };

  // The unit after the number at i, as it stands or rewritten.
  Stated stated_at(size_t i) const {
    Stated s;
    s.end = i + 1;
    auto rewritten = [&s](ReadUnit w) {
      s.unit = unit_of(w.text);
      s.unit_text = w.text;
      s.end = w.end;
      s.rewritten = std::move(w);
      return s;
    };
    std::optional<ReadUnit> w = unit_in_words(in, i + 1, counted);
    if (!w) w = per_degree(in, i + 1);
    if (w) return rewritten(std::move(*w));
    const std::optional<UnitReading> u = unit_after_value(in, i);
    if (!u) return s;
    if ((w = spaced_unit(in, i, *u))) return rewritten(std::move(*w));
    s.unit = u->unit;
    s.unit_text = u->unit_text;
    s.end = i + 1 + u->tokens_used;
    return s;
  }

  // Whether the unit rewritten in `s` counts, per the one area they are counted in, things
  // counted in that area: the count is then a number of them.
  bool counted_in_area(const Stated& s) const {
    if (!s.rewritten || !s.unit || s.rewritten->names_end <= s.rewritten->names_at) return false;
    for (const AreaCount& c : area_counts) {
      const std::optional<eng::Unit> per = unit_of(c.per);
      if (!per || !(per->dims == s.unit->dims) || std::fabs(per->factor / s.unit->factor - 1.0) > 1e-9) continue;
      for (size_t k = s.rewritten->names_at; k < s.rewritten->names_end; ++k)
        if (in[k].text == c.noun) return true;
    }
    return false;
  }

  void emit_unit(size_t i, const Stated& s) {
    if (!s.rewritten) {
      copy(i + 1, s.end);
      return;
    }
    if (s.rewritten->percent) {
      if (!s.rewritten->percent_kind.empty()) out.push_back(make(TokenKind::Word, s.rewritten->percent_kind, true));
      out.push_back(make(TokenKind::Mark, "%", false));
      return;
    }
    // The counted thing names the value, as the words before a value do: "8e28 atomic
    // sites per m^3" reads as "atomic sites 8e28 1/m^3", so the words of the next value
    // stop at this unit. Where a symbol or an "=" names the value already ("n = 1e28
    // atoms per m^3", "Nv 2e25 vacancies per m^3"), that name stays next to it; a short
    // joining word is no symbol ("and 1e14 boron atoms per cm^3", "has 3e14 arsenic atoms").
    const size_t before = out.size() >= 2 ? out.size() - 2 : out.size();
    const bool named = before < out.size() && (out[before].raw == "=" || out[before].raw == ":" ||
                                               (out[before].kind == TokenKind::Word && out[before].raw.size() <= 3 &&
                                                !is_stop_word(out[before].text)));
    if (s.rewritten->names_end > s.rewritten->names_at && !out.empty() && !named) {
      Token number = std::move(out.back());
      out.pop_back();
      copy(s.rewritten->names_at, s.rewritten->names_end);
      out.push_back(std::move(number));
    }
    if (counted_in_area(s)) return;
    out.push_back(make(TokenKind::Word, s.rewritten->text, true));
  }

  // Where the uncertainty of "480 ± 6" starts at k, the token after its number.
  std::optional<size_t> uncertainty_at(size_t k) const { return spread_number_at(in, k); }

  // After the number of a spread at k written in percent ("2%", "2 %", "2 percent"), the
  // token after its percent sign or word; nothing for a spread of another unit.
  std::optional<size_t> after_percent(size_t k) const {
    if (is_mark(in, k + 1, "%")) return k + 2;
    if (is_word(in, k + 1, "percent") || is_word(in, k + 1, "pct")) return k + 2;
    return std::nullopt;
  }

  // "wt%", "at.%", "%" at k: a share written there.
  bool share_at(size_t k) const {
    if (is_mark(in, k, "%")) return true;
    if (!is_kind(in, k, TokenKind::Word) || in[k].raw.size() > 4) return false;
    if (is_mark(in, k + 1, ".")) ++k;
    return is_mark(in, k + 1, "%");
  }

  // The token after the spread whose number is at k, with its percent sign or unit.
  size_t spread_end(size_t k) const {
    if (const std::optional<size_t> rest = after_percent(k)) return stated_at(*rest - 1).end;
    return stated_at(k).end;
  }

  // Where the spread whose number is at k is followed by more spreads, the token after the
  // last of them; nothing for a single spread.
  std::optional<size_t> second_spread_end(size_t k) const {
    size_t end = spread_end(k);
    std::optional<size_t> next = uncertainty_at(end);
    if (!next) return std::nullopt;
    for (; next; next = uncertainty_at(end)) end = spread_end(*next);
    return end;
  }

  // After the smaller parts of a time that start at k ("15 min 30 s" after hours whose
  // factor is `factor`), the token past the last; k where no part follows.
  size_t time_parts_end(size_t k, double factor) const {
    while (is_number(in, k) && in[k].spaced && all_digits(in[k].raw)) {
      const Stated part = stated_at(k);
      if (!part.unit || !is_time(*part.unit) || !(part.unit->factor < factor)) break;
      factor = part.unit->factor;
      k = part.end;
    }
    return k;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      if (!is_number(in, i) || in_exponent(in, i)) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      Stated s = stated_at(i);
      // "Y = 1. +/- 5 %": a spread after the end of a sentence spreads no value, and its
      // number is none. Nothing of it is placed.
      if ((i >= 1 && spread_number_at(in, i - 1) == i) || (i >= 3 && spread_number_at(in, i - 3) == i)) {
        const size_t end = spread_end(i);
        unread.push_back(text_of(in, i, end));
        for (size_t k = i; k < end; ++k) out.push_back(unread_copy(in[k]));
        i = end;
        continue;
      }
      // "2 in diameter": two inches across, or a number whose unit is missing? Neither
      // is placed.
      if (!s.unit && is_word(in, i + 1, "in") && inch_or_word(in, i) == InchOrWord::Either) {
        unread.push_back(text_of(in, i, i + 3));
        out.push_back(in[i]);
        out.back().kind = TokenKind::Mark;
        ++i;
        continue;
      }
      // "R = 1 in 0.144 nm": an inch beside another length, or one in so many nanometres?
      // Neither number is placed. ("0.5 in 100 s" keeps the preposition: no time is an inch.)
      if (!s.unit && is_word(in, i + 1, "in") && in[i + 1].spaced && is_number(in, i + 2)) {
        const Stated next = stated_at(i + 2);
        if (next.unit && next.unit->dims == eng::Dimensions::of(0, 1, 0)) {
          unread.push_back(text_of(in, i, next.end));
          for (size_t k = i; k < next.end; ++k) out.push_back(unread_copy(in[k]));
          i = next.end;
          continue;
        }
      }
      // "1 ± 2% day 12 h": a spread in percent between a number and its unit; the value
      // reads on from its unit as if the spread were not written.
      size_t unit_at = i;
      if (const std::optional<size_t> u = s.unit ? std::nullopt : uncertainty_at(s.end)) {
        if (const std::optional<size_t> rest = after_percent(*u)) {
          if (const Stated after = stated_at(*rest - 1); after.unit) {
            s = after;
            unit_at = *rest - 1;
          }
        }
      }
      Token number = in[i];
      // "2 h 15 min", "1 min 30 s": smaller units of time after the first add to it. A sign
      // is the sign of the whole: "-2 h 15 min" is -2.25 h.
      if (s.unit && is_time(*s.unit) && std::isfinite(s.unit->factor)) {
        const bool negative = number.raw.starts_with("-");
        std::optional<Value> total =
            decimal_value(std::string_view(number.raw).substr(negative || number.raw.starts_with("+") ? 1 : 0));
        size_t end = s.end;
        double last_factor = s.unit->factor;
        bool summed = false;
        while (total && is_number(in, end) && in[end].spaced && all_digits(in[end].raw)) {
          Stated part = stated_at(end);
          // "2 h 15 ± 5 % min": a part with a spread of its own; the unit after the spread
          // is the part's.
          if (const std::optional<size_t> spread = part.unit ? std::nullopt : uncertainty_at(end + 1)) {
            const std::optional<size_t> rest = after_percent(*spread);
            part = stated_at(rest ? *rest - 1 : *spread);
          }
          if (!part.unit || !is_time(*part.unit) || !std::isfinite(part.unit->factor) ||
              !(part.unit->factor < last_factor))
            break;
          std::optional<Value> v = decimal_value(in[end].raw);
          if (!v) break;
          total = add(*total, multiply(*v, exact_value(mpq_class(part.unit->factor) / mpq_class(s.unit->factor))));
          last_factor = part.unit->factor;
          end = part.end;
          summed = true;
        }
        if (summed && total) {
          if (negative && total->exact) total->q = -total->q;
          if (!in_range(*total)) {
            // Read whole, the time is past the range of a number: none of its parts is placed.
            refused.push_back(beyond_range(text_of(in, i, end)));
            for (size_t k = i; k < end; ++k) out.push_back(unread_copy(in[k]));
            i = end;
            continue;
          }
          if (std::optional<Token> t = number_of(*total, number.spaced)) {
            out.push_back(std::move(*t));
            emit_unit(unit_at, s);
            i = end;
            continue;
          }
        }
      }
      // "480 ± 6 MPa", "195 +/- 5 MPa", "480 MPa ± 6": the value keeps its unit.
      if (const std::optional<size_t> u = uncertainty_at(s.end)) {
        // "350 ± 5 % ± 10 MPa": a second spread after the first; which of them the unit
        // belongs to, and so the value's unit, is not written. Nothing of it is placed.
        if (const std::optional<size_t> chain_end = second_spread_end(*u)) {
          unread.push_back(text_of(in, i, *chain_end));
          for (size_t k = i; k < *chain_end; ++k) out.push_back(unread_copy(in[k]));
          i = *chain_end;
          continue;
        }
        // "10 ± 2%", "2.3e-5 +/- 2% m^2/s": a spread in percent is a share of the value,
        // never its unit; a unit written after it is the value's.
        if (const std::optional<size_t> rest = after_percent(*u)) {
          // "4.3 +/- 5 % × 10^-4 S/m": the spread stands between the number and its power of
          // ten; which of them the factor scales is not written. Nothing of it is placed.
          const size_t f = *rest;
          if (!s.unit && is_number(in, f + 1) &&
              (is_mark(in, f, "*") || is_mark(in, f, "\u00D7") || is_mark(in, f, "\u00B7") || is_word(in, f, "x"))) {
            const size_t end = stated_at(f + 1).end;
            unread.push_back(text_of(in, i, end));
            for (size_t k = i; k < end; ++k) out.push_back(unread_copy(in[k]));
            i = end;
            continue;
          }
          const Stated after = stated_at(*rest - 1);
          // "at 25 ± 1 % strain": with no unit of its own and a noun after it, the value
          // may be in percent of what the noun names ("25 % strain"), as "480 ± 6 MPa" is in
          // MPa, or carry a spread of 1 % of it; a fraction takes 0.25, a modulus 25, and
          // which is meant is not written. Nothing of it is placed. A spread no smaller
          // than the value ("ν = 0.3 ± 2 % strain") is a share of it for sure; so is one
          // that ends the value's phrase ("m = 10 ± 2 %", "5000 ± 2 %, 15000 g/mol"), and
          // one before a share of the value's own ("30 ± 2 % wt% Sn"), and one before the
          // word of a multiple ("25 ± 5 % times that of the matrix"), which no value is in.
          if (!s.unit && !after.unit && is_kind(in, *rest, TokenKind::Word) && !is_stop_word(in[*rest].text) &&
              !share_at(*rest) && !is_word(in, *rest, "times") &&
              std::fabs(in[*u].value) < std::fabs(number.value)) {
            unread.push_back(text_of(in, i, *rest));
            for (size_t k = i; k < *rest; ++k) out.push_back(unread_copy(in[k]));
            i = *rest;
            continue;
          }
          out.push_back(number);
          if (s.unit) {
            emit_unit(unit_at, s);
            i = *rest;
          } else {
            emit_unit(*rest - 1, after);
            i = after.end;
          }
          continue;
        }
        const Stated spread = stated_at(*u);
        // "-2 ± 1 h 15 min": a time that goes on after its spread; whether the spread is of
        // the hours or of the whole time is not written. Nothing of it is placed.
        const std::optional<eng::Unit>& time_unit = s.unit ? s.unit : spread.unit;
        if (time_unit && is_time(*time_unit)) {
          if (const size_t end = time_parts_end(spread.end, time_unit->factor); end > spread.end) {
            unread.push_back(text_of(in, i, end));
            for (size_t k = i; k < end; ++k) out.push_back(unread_copy(in[k]));
            i = end;
            continue;
          }
        }
        const size_t number_at = out.size();
        out.push_back(number);
        if (s.unit || !spread.unit) {
          emit_unit(unit_at, s);
        } else {
          // The unit written after the spread is the value's too.
          if (spread.rewritten) {
            out.push_back(spread.rewritten->percent ? make(TokenKind::Mark, "%", false)
                                                    : make(TokenKind::Word, spread.rewritten->text, true));
          } else {
            for (size_t k = *u + 1; k < spread.end; ++k) out.push_back(in[k]);
          }
        }
        const bool relative = spread.unit && spread.unit_text == "%";
        // A power of ten written after the spread ("2.3 ± 1 × 10^-5 m^2/s") was read with
        // the value by the arithmetic before this, or left unread there.
        if (s.unit && spread.unit && !relative && !(s.unit->dims == spread.unit->dims)) {
          unread.push_back(text_of(in, i, spread.end));
          out[number_at].kind = TokenKind::Mark;
        }
        i = spread.end;
        continue;
      }
      out.push_back(number);
      emit_unit(unit_at, s);
      i = s.end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens read_units_after_numbers(const Tokens& in, Unread& unread, Unread& refused, CountedWords counted,
                                std::span<const AreaCount> area_counts) {
  return UnitPass{{in, {}, unread}, refused, counted, area_counts}.run();
}

}  // namespace zy::ask::forms
