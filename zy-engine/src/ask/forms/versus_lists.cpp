#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

bool is_versus(const Tokens& t, size_t k) { return is_word(t, k, "vs") || is_word(t, k, "versus"); }

// "σ vs ε: 200, 380 MPa vs 0.001, 0.002", "D vs T: … vs …": two lists written against each
// other belong to the two quantities named in the same order, as if each were written
// "X = list". Where a name is no input, its list stays as unplaced as "X = list" leaves it.
struct VersusPass : Pass {
  // After a run of two or more values from k, apart by commas or "and", each with its unit.
  std::optional<size_t> run_end(size_t k) const {
    size_t count = 0, end = k;
    while (is_number(in, k) && !in_exponent(in, k)) {
      const Item item = item_at(in, k);
      ++count;
      end = item.end;
      const std::optional<size_t> next = separator_at(in, item.end, false);
      if (!next || !is_number(in, *next)) break;
      k = *next;
    }
    if (count < 2) return std::nullopt;
    return end;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    for (size_t i = 0; i < in.size();) {
      if (is_kind(in, i, TokenKind::Word) && is_versus(in, i + 1)) {
        size_t second_name = i + 2;
        if (is_mark(in, second_name, ".")) ++second_name;  // "vs."
        size_t v = second_name + 1;
        if (is_mark(in, v, ":") || is_mark(in, v, "=")) ++v;
        if (is_kind(in, second_name, TokenKind::Word) && !is_versus(in, second_name)) {
          if (const std::optional<size_t> first = run_end(v); first && is_versus(in, *first)) {
            size_t w = *first + 1;
            if (is_mark(in, w, ".")) ++w;
            if (const std::optional<size_t> second = run_end(w)) {
              out.push_back(in[i]);
              out.push_back(make(TokenKind::Mark, "=", true));
              copy(v, *first);
              out.push_back(make(TokenKind::Mark, ",", false));
              Token name = in[second_name];
              name.spaced = true;
              out.push_back(name);
              out.push_back(make(TokenKind::Mark, "=", true));
              copy(w, *second);
              i = *second;
              continue;
            }
          }
        }
      }
      out.push_back(in[i]);
      ++i;
    }
    return out;
  }
};

}  // namespace

Tokens pair_versus_lists(const Tokens& in, Unread& unread) { return VersusPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
