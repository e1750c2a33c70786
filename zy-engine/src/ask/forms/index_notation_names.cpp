#include "ask/forms/passes.h"

#include "ask/numbers/index_notation.h"

namespace zy::ask::forms {

// "-> [uvtw]", "to [UVW]", "in 4-index form", "→ 3 index": the notation a question asks
// for, written by its letters in brackets or by how many indices it has, is a word that
// names it by its letters ("uvtw"); neither its letters nor its count is a stated value.
Tokens name_index_notations(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].kind == TokenKind::Group) {
      if (const std::string letters = index_notation_letters(in[i].raw); !letters.empty()) {
        out.push_back(make(TokenKind::Word, letters, in[i].spaced));
        continue;
      }
    }
    // "-> (hkl)", "{hkl}?": round and curly brackets around letters are not read as one
    // group, but name the notation all the same.
    if ((is_mark(in, i, "(") || is_mark(in, i, "{")) && is_kind(in, i + 1, TokenKind::Word) && glued(in, i + 1) &&
        is_mark(in, i + 2, is_mark(in, i, "(") ? ")" : "}") && glued(in, i + 2)) {
      if (const std::string letters = index_notation_letters(in[i].raw + in[i + 1].raw + in[i + 2].raw);
          !letters.empty()) {
        out.push_back(make(TokenKind::Word, letters, in[i].spaced));
        i += 2;
        continue;
      }
    }
    if (is_whole_number(in, i) && (in[i].raw == "3" || in[i].raw == "4")) {
      size_t k = i + 1;
      if (is_mark(in, k, "-") && glued(in, k)) ++k;
      if (is_word(in, k, "index") || is_word(in, k, "indices")) {
        out.push_back(make(TokenKind::Word, in[i].raw == "3" ? "uvw" : "uvtw", in[i].spaced));
        i = k;
        continue;
      }
    }
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
