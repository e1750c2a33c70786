// Shares and compositions: a percent written after a number ("0.45 wt%", "3 at.%") and how
// a pure-number input takes it, as written or as a fraction.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/procedure_steps.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

std::optional<ShareKind> share_kind(std::string_view word) {
  if (word == "wt" || word == "weight" || word == "mass") return ShareKind::Weight;
  if (word == "at" || word == "atomic" || word == "atom") return ShareKind::Atomic;
  if (word == "vol" || word == "volume") return ShareKind::Volume;
  if (word == "mol" || word == "mole" || word == "molar") return ShareKind::Mole;
  return std::nullopt;
}

}  // namespace

std::optional<WrittenPercent> percent_after(const ReadingState& st, size_t at) {
  const size_t n = st.size();
  size_t k = at + 1;
  WrittenPercent percent;
  if (k < n && st.tokens[k].kind == TokenKind::Word) {
    const std::optional<ShareKind> kind = share_kind(st.tokens[k].text);
    if (!kind) return std::nullopt;
    percent.kind = *kind;
    ++k;
    if (k < n && st.tokens[k].raw == "." && !st.tokens[k].spaced) ++k;
  }
  if (k >= n || st.tokens[k].raw != "%") return std::nullopt;
  percent.tokens = k - at;
  return percent;
}

InputShare input_share(const eng::InputSpec& input) {
  InputShare share;
  // Most meanings say none of it: the text search spares them the split into words.
  const std::string meaning = uni::to_lower(input.meaning);
  constexpr std::string_view kShareWords[] = {"%", "per", "fraction", "composition", "concentration", "content"};
  if (std::none_of(std::begin(kShareWords), std::end(kShareWords),
                   [&](std::string_view w) { return meaning.find(w) != std::string::npos; }))
    return share;
  const std::vector<Token> words = tokenize(meaning);
  bool fraction = false, composition = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const Token& t = words[i];
    size_t marker_at = i;  // where the words naming the share end
    if (t.raw == "%" || t.text == "percent" || t.text == "percentage") {
      share.percent = true;
    } else if (t.text == "cent" && i > 0 && words[i - 1].text == "per") {
      share.percent = true;
      marker_at = i - 1;
    } else if (t.text == "fraction" || t.text == "fractions") {
      fraction = true;
    } else {
      composition = composition || t.text == "composition" || t.text == "concentration" || t.text == "content";
      continue;
    }
    if (marker_at > 0 && words[marker_at - 1].raw == ".") --marker_at;  // "wt.%"
    if (marker_at == 0 || words[marker_at - 1].kind != TokenKind::Word) continue;
    const std::optional<ShareKind> kind = share_kind(words[marker_at - 1].text);
    if (kind && std::find(share.kinds.begin(), share.kinds.end(), *kind) == share.kinds.end())
      share.kinds.push_back(*kind);
  }
  share.percent = share.percent || (composition && !fraction);
  return share;
}

// The number written with a percent sign as the input takes it: as written where the input
// is measured in percent, a hundredth of it where it is a fraction; nothing where the
// percent is of another kind than the input's (wt% for an input in at%).
std::optional<double> percent_value(const InputShare& share, double number, ShareKind written) {
  if (written != ShareKind::Any && !share.kinds.empty() &&
      std::find(share.kinds.begin(), share.kinds.end(), written) == share.kinds.end())
    return std::nullopt;
  return share.percent ? number : number / 100.0;
}

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

std::optional<size_t> composition_percent_at(const ReadingState& st, size_t at) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent || percent->kind == ShareKind::Any) return std::nullopt;
  return percent->tokens;
}

bool is_composition_input(const ReadingState& st, const eng::InputSpec& input) {
  return is_number_type(input.type) && input.type != "integer" && !st.input_dimensions(input) &&
         input_share(input).percent;
}

std::optional<double> composition_value(const ReadingState& st, size_t at, const eng::InputSpec& input) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent) return std::nullopt;
  return percent_value(input_share(input), st.tokens[at].value, percent->kind);
}

}  // namespace zy::ask
