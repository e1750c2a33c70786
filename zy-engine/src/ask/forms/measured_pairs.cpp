#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Words that join the two numbers of a measured pair: "0.10 after 30 s".
constexpr std::string_view kPairWords[] = {"after", "at", "for", "in", "under", "with", "when", "within"};

// "0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min": measured pairs become two
// lists, "0.10, 0.45 and 0.90 after 30 s, 2 min and 5 min".
struct PairPass : Pass {
  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      std::vector<std::pair<Item, Item>> pairs;
      std::string joiner;
      size_t k = i;
      // Pairs start a list, never go on one written otherwise: in "120 MPa at d = 0.1 mm,
      // 165 MPa at 25 µm and 230 MPa at 8 µm" the last two pairs are not the whole list.
      const bool continues = i > 0 && (is_mark(in, i - 1, ",") || is_word(in, i - 1, "and") || is_mark(in, i - 1, ";"));
      while (!continues && is_number(in, k) && !in_exponent(in, k)) {
        const Item a = item_at(in, k);
        if (!is_kind(in, a.end, TokenKind::Word) || !one_of(kPairWords, in[a.end].text)) break;
        if (!joiner.empty() && in[a.end].text != joiner) break;
        if (!is_number(in, a.end + 1)) break;
        joiner = in[a.end].text;
        const Item b = item_at(in, a.end + 1);
        pairs.emplace_back(a, b);
        const std::optional<size_t> next = separator_at(in, b.end, true);
        if (!next) {
          k = b.end;
          break;
        }
        k = *next;
      }
      // Each side in one unit (or none) is one list; a side with mixed units is a run
      // that the next pass reads in one unit, which needs three values to be a list.
      auto one_unit = [&](bool first) {
        const Item& last = first ? pairs.back().first : pairs.back().second;
        for (const auto& [a, b] : pairs) {
          const Item& it = first ? a : b;
          if (text_of(in, it.at + 1, it.end) != text_of(in, last.at + 1, last.end)) return false;
        }
        return true;
      };
      const bool grouped = pairs.size() >= 2 && one_unit(true) && one_unit(false);
      if (!grouped && pairs.size() < 3) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      const size_t end = pairs.back().second.end;
      if (grouped) {
        for (bool first : {true, false}) {
          std::vector<Token> numbers;
          for (const auto& [a, b] : pairs) numbers.push_back(in[(first ? a : b).at]);
          if (!first) out.push_back(make(TokenKind::Word, joiner, true));
          out.push_back(group_of(numbers, true));
          const Item& last = first ? pairs.back().first : pairs.back().second;
          copy(last.at + 1, last.end);
        }
        i = end;
        continue;
      }
      auto emit = [&](bool first) {
        for (size_t p = 0; p < pairs.size(); ++p) {
          if (p > 0) out.push_back(make(p + 1 == pairs.size() ? TokenKind::Word : TokenKind::Mark,
                                        p + 1 == pairs.size() ? "and" : ",", p + 1 == pairs.size()));
          const Item& it = first ? pairs[p].first : pairs[p].second;
          Token number = in[it.at];
          number.spaced = true;
          out.push_back(std::move(number));
          copy(it.at + 1, it.end);
        }
      };
      emit(true);
      out.push_back(make(TokenKind::Word, joiner, true));
      emit(false);
      i = end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens split_measured_pairs(const Tokens& in, std::vector<std::string>& unread) { return PairPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
