#include "ask/forms/passes.h"

#include <array>

#include "ask/numbers/index_notation.h"

namespace zy::ask::forms {

namespace {

// Words that may stand between the symbol and its indices, beside the model's words of a
// crystal: "2θ for 311", "F fcc 220".
constexpr std::array<std::string_view, 3> kBetweenWords{"for", "of", "the"};

// Words that ask whether a reflection occurs, written after its indices.
constexpr std::array<std::string_view, 5> kOccurrenceWords{"allowed", "extinct", "absent", "present", "forbidden"};

// A word of the model's that says the question is about a crystal, so three bare digits
// after an index symbol are indices and not a value whose unit was left off.
bool crystal_word(const Token& t, const FormWords::BareIndices& words) {
  return t.kind == TokenKind::Word && one_of(words.context, t.text);
}

// Three single-digit indices, not all zero.
bool three_indices(std::string_view digits) {
  return digits.size() == 3 && all_digits(digits) && digits != "000";
}

bool two_theta_before(const Tokens& t, size_t i) {
  return i >= 1 && (is_word(t, i, "\u03B8") || is_word(t, i, "theta")) && is_number(t, i - 1) && t[i - 1].raw == "2" &&
         glued(t, i);
}

// The symbol the bare indices at `at` are written after, skipping structure names and the
// few words between: whether it asks for a direction; nothing when no symbol is there.
std::optional<bool> symbol_before(const Tokens& t, size_t at, const FormWords::BareIndices& words) {
  size_t k = at;
  for (size_t skipped = 0; k > 0 && skipped < 3; ++skipped) {
    const Token& prev = t[k - 1];
    if (prev.kind == TokenKind::Word) {
      if (is_index_symbol(prev.raw)) return index_symbol_of_direction(prev.raw);
      // "structure factor fcc 220", "spacing 311 cubic": the words of a plane's quantity
      // stand for its symbol.
      if (prev.text == "spacing" || (prev.text == "factor" && k >= 2 && is_word(t, k - 2, "structure"))) return false;
      if (two_theta_before(t, k - 1)) return false;
      if (!crystal_word(prev, words) && !one_of(kBetweenWords, prev.text)) return std::nullopt;
    } else if (!is_mark(t, k - 1, ",")) {
      return std::nullopt;
    }
    --k;
  }
  return std::nullopt;
}

// Nothing after the digits makes them a value: no unit, no "=", no further digits.
bool ends_item(const Tokens& t, size_t after) {
  if (after >= t.size()) return true;
  const Token& next = t[after];
  if (next.kind == TokenKind::Number || next.kind == TokenKind::Group) return false;
  if (next.kind == TokenKind::Mark) return next.raw == "," || next.raw == "?" || next.raw == ";" || next.raw == ".";
  // "LD of 100 in fcc": "in" before a word is the preposition, no inch.
  if (next.text == "in" && after + 1 < t.size() && t[after + 1].kind == TokenKind::Word) return true;
  return !is_unit_text(next.raw);
}

void push_notation(Tokens& out, const Token& digits, bool direction, bool spaced) {
  out.push_back(make(TokenKind::Mark, direction ? "<" : "(", spaced));
  Token number = digits;
  number.spaced = false;
  out.push_back(std::move(number));
  out.push_back(make(TokenKind::Mark, direction ? ">" : ")", false));
}

}  // namespace

Tokens read_glued_indices(const Tokens& in, const FormWords::BareIndices& words) {
  // A 2θ asked for says the question is about a reflection on its own.
  bool crystal = false;
  for (size_t i = 0; i < in.size(); ++i) crystal = crystal || crystal_word(in[i], words) || two_theta_before(in, i);
  // "What is d211 for α-iron?": a glued symbol of a plane said of a material is the plane's.
  auto said_of = [&](size_t after) {
    return (is_word(in, after, "for") || is_word(in, after, "of") || is_word(in, after, "in")) &&
           after + 1 < in.size() && in[after + 1].kind == TokenKind::Word;
  };
  Tokens out;
  out.reserve(in.size() + 4);
  for (size_t i = 0; i < in.size(); ++i) {
    const Token& t = in[i];
    // "d110", "PD111": the symbol and its indices typed as one word.
    const size_t split = t.kind == TokenKind::Word ? glued_index_symbol(t.raw) : 0;
    if (split > 0 && (crystal || said_of(i + 1)) && ends_item(in, i + 1) && !(i > 0 && is_mark(in, i - 1, "="))) {
      const std::string symbol = t.raw.substr(0, split);
      out.push_back(make(TokenKind::Word, symbol, t.spaced));
      Token digits = make(TokenKind::Number, t.raw.substr(t.raw[split] == '_' ? split + 1 : split), false);
      digits.value = std::stod(digits.raw);
      push_notation(out, digits, index_symbol_of_direction(symbol), true);
      continue;
    }
    // "F fcc 220", "LD 110 fcc", "2θ for 311": three bare digits after the symbol.
    if (crystal && is_whole_number(in, i) && t.spaced && three_indices(t.raw) && ends_item(in, i + 1)) {
      if (const std::optional<bool> direction = symbol_before(in, i, words)) {
        push_notation(out, t, *direction, true);
        continue;
      }
      // "BCC 310 allowed?", "fcc 211 extinct?": a reflection asked whether it occurs.
      if (i + 1 < in.size() && in[i + 1].kind == TokenKind::Word && one_of(kOccurrenceWords, in[i + 1].text)) {
        push_notation(out, t, false, true);
        continue;
      }
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace zy::ask::forms
