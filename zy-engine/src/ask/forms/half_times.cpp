#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

namespace {

// Nothing typed against the symbol's last digit but a mark: "t1/2?", "t1/2:".
bool ends_symbol(const Tokens& in, size_t k) { return !glued(in, k) || is_kind(in, k, TokenKind::Mark); }

}  // namespace

// "t1/2?", "t1/2 for ...", "t0.5 = 40 s": a symbol of the model's (the half-time's), never the
// number one half written after a letter. Only typed glued to the letter and ending there, so that
// "t = 1/2 h" stays a value.
Tokens read_glued_symbols(const Tokens& in, std::span<const std::string> symbols) {
  if (symbols.empty()) return in;
  const auto listed = [&](const std::string& text) {
    return std::find(symbols.begin(), symbols.end(), text) != symbols.end();
  };
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    // The tokenizer parts the letter from the numerator: "t", "1", "/", "2".
    if (in[i].kind == TokenKind::Word && is_number(in, i + 1) && glued(in, i + 1) && is_mark(in, i + 2, "/") &&
        glued(in, i + 2) && is_number(in, i + 3) && glued(in, i + 3) && !glued(in, i + 4) &&
        listed(in[i].raw + in[i + 1].raw + "/" + in[i + 3].raw)) {
      Token symbol = make(TokenKind::Word, in[i].raw + in[i + 1].raw + "/" + in[i + 3].raw, in[i].spaced);
      symbol.from = in[i].from;
      symbol.to = in[i + 3].to;
      out.push_back(std::move(symbol));
      i += 3;
      continue;
    }
    // Or keeps it one word: "t1", "/", "2".
    if (in[i].kind == TokenKind::Word && is_mark(in, i + 1, "/") && glued(in, i + 1) && is_number(in, i + 2) &&
        glued(in, i + 2) && ends_symbol(in, i + 3) && listed(in[i].raw + "/" + in[i + 2].raw)) {
      Token symbol = make(TokenKind::Word, in[i].raw + "/" + in[i + 2].raw, in[i].spaced);
      symbol.from = in[i].from;
      symbol.to = in[i + 2].to;
      out.push_back(std::move(symbol));
      i += 2;
      continue;
    }
    // "t_0.5", "t0.5" (and "t₀.₅", lowered): the letter and its digit one word, the decimal
    // part a number glued to it.
    if (in[i].kind == TokenKind::Word && is_number(in, i + 1) && glued(in, i + 1) && in[i + 1].raw.starts_with(".") &&
        ends_symbol(in, i + 2) && listed(in[i].raw + in[i + 1].raw)) {
      Token symbol = make(TokenKind::Word, in[i].raw + in[i + 1].raw, in[i].spaced);
      symbol.from = in[i].from;
      symbol.to = in[i + 1].to;
      out.push_back(std::move(symbol));
      i += 1;
      continue;
    }
    // "ΔV°", "E°cell": a standard value's degree sign typed against the letter, and the
    // subscript typed after it, are the symbol's own, no angle.
    if (in[i].kind == TokenKind::Word && is_mark(in, i + 1, "\u00B0") && glued(in, i + 1)) {
      const bool subscript = in.size() > i + 2 && in[i + 2].kind == TokenKind::Word && glued(in, i + 2);
      const size_t last = subscript && listed(in[i].raw + "\u00B0" + in[i + 2].raw) ? i + 2 : i + 1;
      std::string text = in[i].raw + "\u00B0";
      if (last == i + 2) text += in[i + 2].raw;
      if (listed(text) && (last == i + 2 || !glued(in, i + 2) || is_kind(in, i + 2, TokenKind::Mark))) {
        Token symbol = make(TokenKind::Word, text, in[i].spaced);
        symbol.from = in[i].from;
        symbol.to = in[last].to;
        out.push_back(std::move(symbol));
        i = last;
        continue;
      }
    }
    out.push_back(in[i]);
  }
  // "the rate 1/t0.5": the reciprocal of the symbol names a quantity (a rate as one over the
  // half time) and states no value, so the one is part of the word, never the number one.
  Tokens joined;
  joined.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    if (is_number(out, i) && out[i].raw == "1" && is_mark(out, i + 1, "/") && glued(out, i + 1) &&
        is_kind(out, i + 2, TokenKind::Word) && glued(out, i + 2) && listed(out[i + 2].raw) && ends_symbol(out, i + 3)) {
      Token reciprocal = make(TokenKind::Word, "1/" + out[i + 2].raw, out[i].spaced);
      reciprocal.from = out[i].from;
      reciprocal.to = out[i + 2].to;
      joined.push_back(std::move(reciprocal));
      i += 2;
      continue;
    }
    joined.push_back(out[i]);
  }
  return joined;
}

}  // namespace zy::ask::forms
