#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Nothing typed against the symbol's last digit but a mark: "t1/2?", "t1/2:".
bool ends_symbol(const Tokens& in, size_t k) { return !glued(in, k) || is_kind(in, k, TokenKind::Mark); }

}  // namespace

// "t1/2?", "t1/2 for ...": the half-time's symbol, never the number one half written after
// a time. Only typed glued to the "t" and ending there, so that "t = 1/2 h" stays a value.
Tokens read_half_time_symbols(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const bool t = in[i].kind == TokenKind::Word && (in[i].raw == "t" || in[i].raw == "T");
    if (t && is_number(in, i + 1) && in[i + 1].raw == "1" && glued(in, i + 1) && is_mark(in, i + 2, "/") &&
        glued(in, i + 2) && is_number(in, i + 3) && in[i + 3].raw == "2" && glued(in, i + 3) &&
        !glued(in, i + 4)) {
      Token symbol = make(TokenKind::Word, in[i].raw + "1/2", in[i].spaced);
      symbol.from = in[i].from;
      symbol.to = in[i + 3].to;
      out.push_back(std::move(symbol));
      i += 3;
      continue;
    }
    // The tokenizer keeps "t1" one word: "t1", "/", "2".
    const bool t1 = in[i].kind == TokenKind::Word && (in[i].raw == "t1" || in[i].raw == "T1");
    if (t1 && is_mark(in, i + 1, "/") && glued(in, i + 1) && is_number(in, i + 2) && in[i + 2].raw == "2" &&
        glued(in, i + 2) && ends_symbol(in, i + 3)) {
      Token symbol = make(TokenKind::Word, in[i].raw + "/2", in[i].spaced);
      symbol.from = in[i].from;
      symbol.to = in[i + 2].to;
      out.push_back(std::move(symbol));
      i += 2;
      continue;
    }
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
