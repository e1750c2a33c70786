#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Words that name a property a share may be taken of ("75 % of the loads"): a share of one
// is relative to it, never a fraction of things counted. The model's own properties ("the
// yield strengths") are its data.
constexpr std::string_view kProperties[] = {"loads", "temperatures", "points", "values",
                                            "limits", "sizes", "lengths", "pressures", "energies"};
constexpr std::string_view kDeterminers[] = {"the", "all", "these", "those", "our", "its", "their", "such"};

// "of the seats", "of all specimens", "of the time": the things a share counts, plural (or
// "time"), after "of" and at most one determiner; the token past them, or 0.
size_t population_end(const Tokens& in, size_t k, std::span<const std::string> properties) {
  if (!is_word(in, k, "of")) return 0;
  ++k;
  if (is_kind(in, k, TokenKind::Word) && one_of(kDeterminers, in[k].text)) ++k;
  if (!is_kind(in, k, TokenKind::Word)) return 0;
  const std::string& w = in[k].text;
  if (w == "time") return k + 1;
  const bool plural = w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's' && w[w.size() - 2] != 'u';
  if (!plural || one_of(kProperties, w) || one_of(properties, w)) return 0;
  return k + 1;
}

}  // namespace

// "no more than 0.1 % of the seats may fail", "5 % of the specimens fail", "0.5 % of the
// time": a share of things counted is the fraction itself, whatever they are. The words
// naming them go, so that the words after ("fail", "survive") name the share.
Tokens drop_counted_populations(const Tokens& in, std::span<const std::string> properties) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (!is_number(in, i) || !is_mark(in, i + 1, "%")) continue;
    const size_t end = population_end(in, i + 2, properties);
    if (end == 0) continue;
    out.push_back(in[i + 1]);
    i = end - 1;
  }
  return out;
}

}  // namespace zy::ask::forms
