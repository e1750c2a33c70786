#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"
#include "ask/numbers/index_notation.h"

namespace zy::ask::forms {

namespace {

bool is_theta(const Tokens& t, size_t i) { return is_word(t, i, "\u03B8") || is_word(t, i, "theta"); }

// "2θ = 38.2°", "2-theta of 38.2°", "38.2° (2θ)": a stated 2θ is twice the angle θ. The
// statement becomes θ = half of it, exactly; a 2θ written any other way stops its number.
struct CoefficientPass : Pass {
  std::optional<size_t> two_theta_end(size_t i) const {
    if (!is_number(in, i) || in[i].raw != "2") return std::nullopt;
    if (is_theta(in, i + 1)) return i + 2;
    if (is_mark(in, i + 1, "-") && glued(in, i + 1) && is_theta(in, i + 2) && glued(in, i + 2)) return i + 3;
    return std::nullopt;
  }

  // "2θ?", "2θ for d = ...", "→ 2θ", "2θ (311) ...": the angle asked for, written by its
  // symbol in a short question, with no value of its own.
  bool asks_angle(size_t after) const {
    if (after >= in.size()) return true;
    if (is_mark(in, after, "?") || is_mark(in, after, ",") || is_word(in, after, "for")) return true;
    return index_notation_at(in, after).has_value();
  }

  bool states_angle() const {
    for (size_t k = 0; k + 1 < in.size(); ++k)
      if (is_number(in, k) && (is_mark(in, k + 1, "\u00B0") || is_word(in, k + 1, "deg") ||
                               is_word(in, k + 1, "degree") || is_word(in, k + 1, "degrees") ||
                               is_word(in, k + 1, "rad") || is_word(in, k + 1, "radians")))
        return true;
    return false;
  }

  // Where the 2θ at `i` with its angle at `at` opens a range or a choice ("between 2θ = 40°
  // and 45°", "2θ = 40° to 45°", "2θ of 40° or 42°"), the token after the run's last angle.
  std::optional<size_t> angle_run_end(size_t i, size_t at) const {
    if (!is_number(in, at)) return std::nullopt;
    size_t k = at + 1;
    if (is_mark(in, k, "\u00B0") || is_word(in, k, "deg") || is_word(in, k, "degrees")) ++k;
    // "2θ = 44.2° and 0.154 nm X-rays" goes on to another quantity: only an angle joins.
    auto angle_at = [&](size_t n) {
      return is_number(in, n) && (is_mark(in, n + 1, "\u00B0") || is_word(in, n + 1, "deg") ||
                                  is_word(in, n + 1, "degrees") || !unit_after_value(in, n));
    };
    const bool joined = (is_word(in, k, "and") || is_word(in, k, "to") || is_word(in, k, "or")) && angle_at(k + 1);
    const bool between = i > 0 && is_word(in, i - 1, "between");
    if (!joined && !between) return std::nullopt;
    if (!joined) return k;
    k += 2;
    if (is_mark(in, k, "\u00B0") || is_word(in, k, "deg") || is_word(in, k, "degrees")) ++k;
    return k;
  }

  // "2θ = sqrt(2540.16) deg", "2θ = half of the 100.8°": a 2θ stated otherwise than as a
  // plain number. Whatever it works out to is twice θ, so the words up to the end of the
  // clause are left unread. The end of the clause, or nothing where no "=" follows or the
  // clause states another value by its own "=" ("2θ: d = 0.2 nm" asks for 2θ).
  std::optional<size_t> other_angle_end(size_t e) const {
    if (!is_mark(in, e, "=") || is_number(in, e + 1)) return std::nullopt;
    // "2θ = ?" asks for it.
    if (e + 1 >= in.size() || is_mark(in, e + 1, "?")) return std::nullopt;
    size_t k = e + 1;
    for (; k < in.size(); ++k) {
      if (is_mark(in, k, ",") || is_mark(in, k, ";") || is_mark(in, k, ".") || is_mark(in, k, "?") ||
          is_word(in, k, "and") || is_word(in, k, "with") || is_word(in, k, "for"))
        break;
      if (is_mark(in, k, "=")) return std::nullopt;
    }
    return k;
  }

  // The angle at `at` (a number and its degree sign), halved, written after "θ =".
  bool emit_half(size_t at, size_t& end, bool spaced) {
    if (!is_number(in, at)) return false;
    std::optional<Value> v = decimal_value(in[at].raw);
    if (!v) return false;
    std::optional<Value> half = divide(*v, exact_value(mpq_class(2)));
    std::optional<Token> n = half ? number_of(*half, true) : std::nullopt;
    if (!n) return false;
    out.push_back(make(TokenKind::Word, "\u03B8", spaced));
    out.push_back(make(TokenKind::Mark, "=", true));
    out.push_back(std::move(*n));
    end = at + 1;
    if (is_mark(in, end, "\u00B0") || is_word(in, end, "deg") || is_word(in, end, "degrees")) {
      out.push_back(make(TokenKind::Mark, "\u00B0", false));
      ++end;
    }
    return true;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    for (size_t i = 0; i < in.size();) {
      if (const std::optional<size_t> e = two_theta_end(i)) {
        size_t at = *e;
        // "a 2θ angle of 46.21°", "a 2θ value of 65°": the noun after the symbol names the
        // same angle, where a value follows it.
        if ((is_word(in, at, "angle") || is_word(in, at, "value")) &&
            (is_mark(in, at + 1, "=") || is_word(in, at + 1, "of") || is_word(in, at + 1, "is")) &&
            is_number(in, at + 2))
          ++at;
        const size_t after_name = at;
        if (is_mark(in, at, "=") || is_mark(in, at, ":") || is_word(in, at, "of") || is_word(in, at, "is")) ++at;
        // "between 2θ = 40° and 45°", "2θ = 40° or 42°": a range or a choice of angles is
        // no one angle; the whole of it stays unread.
        if (const std::optional<size_t> stop = angle_run_end(i, at)) {
          unread.push_back(text_of(in, i, *stop));
          for (size_t k = i; k < *stop; ++k) out.push_back(unread_copy(in[k]));
          i = *stop;
          continue;
        }
        size_t end = 0;
        if (emit_half(at, end, in[i].spaced)) {
          i = end;
          continue;
        }
        if (const std::optional<size_t> stop = other_angle_end(*e)) {
          unread.push_back(text_of(in, i, *stop));
          out.push_back(make(TokenKind::Mark, in[i].raw, in[i].spaced));
          copy(i + 1, *e);
          for (size_t k = *e; k < *stop; ++k) out.push_back(in[k].kind == TokenKind::Number ? unread_copy(in[k]) : in[k]);
          i = *stop;
          continue;
        }
        // "the diffraction angle 2θ for ...": the symbol of the angle just named, with no
        // value after it, is that angle's name, not a number left unread. Its 2 stays no value.
        // Where the question states an angle anywhere, that angle may be this 2θ, so the 2θ
        // stays unread and the angle is never taken as θ.
        // So is "at what 2θ ...", "2θ of (111)", and a short question that opens with it
        // ("2θ d 2.087 Å lam 1.5406 Å").
        const bool names_angle = i > 0 && (is_word(in, i - 1, "angle") || is_word(in, i - 1, "angles") ||
                                           is_word(in, i - 1, "what") || is_word(in, i - 1, "which"));
        // "2θ of the (110) peak": the article before the plane changes nothing.
        const bool of_reflection =
            is_word(in, *e, "of") && at < in.size() &&
            (index_notation_at(in, at).has_value() ||
             (is_word(in, at, "the") && (names_angle || index_notation_at(in, at + 1).has_value())));
        // "d = 0.2 nm. 2θ = ?": a 2θ that opens its clause and is set equal to a question mark
        // asks for it as "2θ?" does.
        const bool opens_clause = i == 0 || is_mark(in, i - 1, ".") || is_mark(in, i - 1, ",") ||
                                  is_mark(in, i - 1, ";") || is_mark(in, i - 1, ":");
        const bool asked_by_mark =
            opens_clause && is_mark(in, after_name, "=") && (at >= in.size() || is_mark(in, at, "?"));
        const bool asked = at == *e ? names_angle || i == 0 || asks_angle(*e) : of_reflection || asked_by_mark;
        if (asked && !is_number(in, at) && !states_angle()) {
          out.push_back(make(TokenKind::Mark, in[i].raw, in[i].spaced));
          copy(i + 1, *e);
          i = *e;
          continue;
        }
        unread.push_back(text_of(in, i, *e));
        out.push_back(make(TokenKind::Mark, in[i].raw, in[i].spaced));
        copy(i + 1, *e);
        i = *e;
        continue;
      }
      // "38.2° (2θ)" and "38.2° 2θ": the angle before its name.
      if (is_number(in, i) && is_mark(in, i + 1, "\u00B0")) {
        size_t k = i + 2;
        const bool paren = is_mark(in, k, "(");
        if (paren) ++k;
        if (const std::optional<size_t> e = two_theta_end(k); e && (!paren || is_mark(in, *e, ")"))) {
          size_t end = 0;
          if (emit_half(i, end, in[i].spaced)) {
            i = *e + (paren ? 1 : 0);
            continue;
          }
        }
      }
      out.push_back(in[i]);
      ++i;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens read_two_theta(const Tokens& in, std::vector<std::string>& unread) { return CoefficientPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
