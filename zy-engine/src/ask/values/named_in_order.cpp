// Names listed before as many values, the values going with the names in order: "the
// cation and anion radii are 0.095 nm and 0.184 nm, respectively", "the melting
// temperature, latent heat of fusion and interfacial energy are 1538 °C, 1.88 × 10^9 J/m³
// and 0.204 J/m²". Where a name does not say which input it is, none of them is placed
// here, and where the names are the inputs' own words, never the two crossed.
#include <algorithm>
#include <optional>

#include "ask/content_words.h"
#include "ask/search_index.h"
#include "ask/values/free_numbers.h"
#include "platform/unicode.h"

namespace zy::ask::values {

namespace {

// "the melting temperature, latent heat of fusion and interfacial energy are 1538 °C,
// 1.88 × 10^9 J/m³ and 0.204 J/m², respectively", "the donor and acceptor concentrations
// in a germanium crystal are 10^22 m^-3 and 10^21 m^-3": values side by side after as
// many names, each name the words of one input its value fits, go with the names in
// order. Where one name does not say which input it is, this step places none of them.
void place_runs_after_names(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const size_t n = st.size();
  auto next_row = [&](size_t r) {
    const Row& row = f.rows[r];
    size_t k = row.at + 1 + f.tokens_after(row);
    if (k < n && st.tokens[k].raw == ",") ++k;
    if (k < n && st.tokens[k].text == "and") ++k;
    return r + 1 < f.rows.size() && f.rows[r + 1].at == k && k > row.at + 1 ? std::optional<size_t>(r + 1)
                                                                             : std::nullopt;
  };
  auto link_word = [](const Token& t) {
    return t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively" ||
           t.text == "be";
  };
  std::vector<char> in_run(f.rows.size(), 0);
  for (size_t r = 0; r < f.rows.size(); ++r) {
    if (in_run[r]) continue;
    std::vector<size_t> run{r};
    while (const std::optional<size_t> next = next_row(run.back())) run.push_back(*next);
    for (size_t x : run) in_run[x] = 1;
    if (run.size() < 2) continue;
    size_t k = f.rows[r].at;
    while (k > 0 && st.tokens[k - 1].kind != TokenKind::Number && link_word(st.tokens[k - 1])) --k;
    if (k == f.rows[r].at) continue;
    // The names, last first: runs of words apart by "," or "and"; the first name ends
    // where the sentence or the words do.
    std::vector<std::vector<ContextWord>> names;
    std::vector<ContextWord> name;
    size_t words = 0;
    for (; k > 0 && names.size() < run.size(); --k) {
      const Token& t = st.tokens[k - 1];
      const bool joint = t.raw == "," || t.text == "and";
      if (joint || t.kind != TokenKind::Word || ++words > 8) {
        if (!name.empty()) names.push_back(std::move(name));
        name.clear();
        words = 0;
        if (!joint) break;
        continue;
      }
      const std::string w = normalize_word(without_apostrophes(t.text));
      if (!is_stop_word(w)) name.push_back({w, 1.0f});
    }
    if (!name.empty() && names.size() < run.size()) names.push_back(std::move(name));
    if (names.size() != run.size()) continue;
    std::reverse(names.begin(), names.end());
    std::vector<size_t> meant;
    for (size_t i = 0; i < run.size(); ++i) {
      float best = 0.0f, second = 0.0f;
      size_t at = f.columns.size();
      for (size_t c = 0; c < f.columns.size(); ++c) {
        if (f.columns[c].filled || !f.fits(f.rows[run[i]], f.columns[c]) || f.column_decided(c) || f.row_decided(run[i]))
          continue;
        const float score = context_score(names[i], f.columns[c].words, st.index.idf);
        if (score > best) second = best, best = score, at = c;
        else if (score > second) second = score;
      }
      if (at == f.columns.size() || !(best > second) || std::find(meant.begin(), meant.end(), at) != meant.end()) break;
      meant.push_back(at);
    }
    if (meant.size() != run.size()) continue;
    for (size_t i = 0; i < run.size(); ++i) f.decide(run[i], meant[i]);
  }
}

// "The modulus of elasticity and the yield strength of the alloy are 10e6 psi and 35,000
// psi, respectively", "lattice parameters a and c of 0.32 nm and 0.52 nm": each name
// phrase of the clause before two values side by side names the one open input the value
// in its place fits, by the input's symbol or else by its words alone; the values go with
// the names in order. Where a name names no one input, the steps below decide.
void place_pairs_after_name_phrases(FreeNumbers& f) {
  const ReadingState& st = f.st;
  for (size_t r = 0; r + 1 < f.rows.size(); ++r) {
    const Row &first = f.rows[r], &second = f.rows[r + 1];
    if (!f.side_by_side(r)) continue;
    const std::vector<std::pair<size_t, size_t>> phrases = name_phrases_before(st, first.at);
    if (phrases.size() != 2) continue;
    if (f.row_decided(r) || f.row_decided(r + 1)) continue;
    auto named_by = [&](const std::pair<size_t, size_t>& phrase, const Row& row) -> std::optional<size_t> {
      std::optional<size_t> by_symbol;
      size_t symbols = 0;
      std::vector<ContextWord> words;
      for (size_t t = phrase.first; t < phrase.second; ++t) {
        const Token& tok = st.tokens[t];
        const std::string w = normalize_word(without_apostrophes(tok.text));
        for (size_t c = 0; c < f.columns.size(); ++c)
          if (!f.columns[c].filled && f.fits(row, f.columns[c]) &&
              (tok.raw == f.columns[c].input->symbol || w == uni::to_lower(f.columns[c].input->symbol))) {
            by_symbol = c;
            ++symbols;
          }
        if (tok.kind == TokenKind::Word && !is_stop_word(w)) words.push_back({w, 1.0f});
      }
      if (symbols == 1) return by_symbol;
      if (symbols > 1) return std::nullopt;
      std::optional<size_t> best;
      float top = 0.0f, next = 0.0f;
      for (size_t c = 0; c < f.columns.size(); ++c) {
        if (f.columns[c].filled || !f.fits(row, f.columns[c])) continue;
        const float score = context_score(words, f.columns[c].words, st.index.idf);
        if (score > top) {
          next = top;
          top = score;
          best = c;
        } else if (score > next) {
          next = score;
        }
      }
      if (top > 0.0f && top > next) return best;
      return std::nullopt;
    };
    const std::optional<size_t> c1 = named_by(phrases[0], first), c2 = named_by(phrases[1], second);
    if (!c1 || !c2 || *c1 == *c2) continue;
    f.decide(r, *c1);
    f.decide(r + 1, *c2);
    ++r;
  }
}

// "the cation and anion radii are 0.095 nm and 0.184 nm, respectively": two values
// stated side by side after two names go with the names in order, each name the word of
// one input they both fit and of no other; where the names do not say so, neither value
// is placed, never the two crossed.
void place_pairs_after_names(FreeNumbers& f) {
  const ReadingState& st = f.st;
  for (size_t r = 0; r + 1 < f.rows.size(); ++r) {
    const Row &first = f.rows[r], &second = f.rows[r + 1];
    if (!f.side_by_side(r)) continue;
    const std::vector<std::pair<size_t, size_t>> listed = names_listed_before(st, first.at);
    if (listed.empty()) continue;
    if (f.row_decided(r) || f.row_decided(r + 1)) continue;
    std::vector<size_t> open;
    for (size_t c = 0; c < f.columns.size(); ++c)
      if (!f.columns[c].filled && f.fits(first, f.columns[c]) && f.fits(second, f.columns[c])) open.push_back(c);
    if (open.size() < 2) continue;
    // The one open input whose words hold the name and no other open input's do.
    auto named_input = [&](const Token& name) -> std::optional<size_t> {
      const std::string w = normalize_word(without_apostrophes(name.text));
      if (is_stop_word(w)) return std::nullopt;
      std::optional<size_t> only;
      for (size_t c : open) {
        if (!f.columns[c].words.contains(w)) continue;
        if (only) return std::nullopt;
        only = c;
      }
      return only;
    };
    std::optional<std::pair<size_t, size_t>> paired;
    bool quantity_names = false;  // a name is a word of an open input
    for (const auto& [n1, n2] : listed) {
      const std::optional<size_t> c1 = named_input(st.tokens[n1]), c2 = named_input(st.tokens[n2]);
      for (size_t name : {n1, n2})
        for (size_t c : open)
          quantity_names =
              quantity_names || f.columns[c].words.contains(normalize_word(without_apostrophes(st.tokens[name].text)));
      if (c1 && c2 && *c1 != *c2) {
        paired = std::make_pair(*c1, *c2);
        break;
      }
    }
    // Names of no input's words ("of magnesium and oxygen") are left to the other steps.
    if (!paired && !quantity_names) continue;
    for (size_t row : {r, r + 1}) std::fill(f.table[row].begin(), f.table[row].end(), 0.0f);
    if (!paired) {
      f.held.push_back(r);
      f.held.push_back(r + 1);
    } else {
      f.decide(r, paired->first);
      f.decide(r + 1, paired->second);
    }
    ++r;
  }
}

}  // namespace

void place_named_in_order(FreeNumbers& f) {
  place_runs_after_names(f);
  place_pairs_after_name_phrases(f);
  place_pairs_after_names(f);
}

}  // namespace zy::ask::values
