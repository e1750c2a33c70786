// Names listed before as many values, the values going with the names in order: "the
// cation and anion radii are 0.095 nm and 0.184 nm, respectively", "the melting
// temperature, latent heat of fusion and interfacial energy are 1538 °C, 1.88 × 10^9 J/m³
// and 0.204 J/m²", "lattice parameters a and c of 0.32 nm and 0.52 nm". One rule for
// every way the names are written: N names, then N values; each name points to exactly
// one input, else none of the values is placed here; where the names are the inputs' own
// words and do not say which is which, the values are placed nowhere, never crossed.
#include <algorithm>
#include <optional>

#include "ask/content_words.h"
#include "ask/search_index.h"
#include "ask/values/free_numbers.h"
#include "platform/unicode.h"

namespace zy::ask::values {

namespace {

// A name as written: its tokens [first, second).
using Span = std::pair<size_t, size_t>;

// The values written side by side from rows[r]: each right after the one before and its
// unit, apart by ",", "and" or both.
std::vector<size_t> run_from(const FreeNumbers& f, size_t r) {
  const ReadingState& st = f.st;
  std::vector<size_t> run{r};
  for (size_t last = r; last + 1 < f.rows.size(); ++last) {
    const Row& row = f.rows[last];
    size_t k = row.at + 1 + f.tokens_after(row);
    if (k < st.size() && st.tokens[k].raw == ",") ++k;
    if (k < st.size() && st.tokens[k].text == "and") ++k;
    if (f.rows[last + 1].at != k || k <= row.at + 1) break;
    run.push_back(last + 1);
  }
  return run;
}

// The non-stop words of a name.
std::vector<ContextWord> name_words(const ReadingState& st, const Span& name) {
  std::vector<ContextWord> words;
  for (size_t t = name.first; t < name.second; ++t) {
    if (st.tokens[t].kind != TokenKind::Word) continue;
    std::string w = normalize_word(without_apostrophes(st.tokens[t].text));
    if (!is_stop_word(w)) words.push_back({std::move(w), 1.0f});
  }
  return words;
}

// "the melting temperature, latent heat of fusion and interfacial energy are": the names
// before the link to the first value, runs of at most eight words apart by "," or "and";
// the first ends where the sentence or the words do.
std::vector<Span> listed_names(const ReadingState& st, size_t at, size_t count) {
  auto link_word = [](const Token& t) {
    return t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively" ||
           t.text == "be";
  };
  size_t k = at;
  while (k > 0 && st.tokens[k - 1].kind != TokenKind::Number && link_word(st.tokens[k - 1])) --k;
  if (k == at) return {};
  std::vector<Span> names;
  auto add = [&](size_t from, size_t end) {
    if (!name_words(st, {from, end}).empty()) names.emplace_back(from, end);
  };
  size_t end = k, words = 0;
  for (; k > 0 && names.size() < count; --k) {
    const Token& t = st.tokens[k - 1];
    const bool joint = t.raw == "," || t.text == "and";
    if (joint || t.kind != TokenKind::Word || ++words > 8) {
      add(k, end);
      words = 0;
      end = k - 1;
      if (!joint) break;
    }
  }
  if (names.size() < count && k == 0) add(0, end);
  std::reverse(names.begin(), names.end());
  return names;
}

}  // namespace

std::optional<std::vector<size_t>> inputs_in_order(size_t names,
                                                   const std::function<std::optional<size_t>(size_t)>& points_to) {
  std::vector<size_t> meant;
  for (size_t i = 0; i < names; ++i) {
    const std::optional<size_t> c = points_to(i);
    if (!c || std::find(meant.begin(), meant.end(), *c) != meant.end()) return std::nullopt;
    meant.push_back(*c);
  }
  return meant;
}

void place_named_in_order(FreeNumbers& f) {
  const ReadingState& st = f.st;
  // The one input among `open` a name points to: by the input's symbol where it writes
  // exactly one, else by its words where they name one input best; none otherwise.
  auto points_to = [&](const Span& name, const std::vector<size_t>& open) -> std::optional<size_t> {
    std::optional<size_t> symbol;
    size_t symbols = 0;
    for (size_t t = name.first; t < name.second; ++t) {
      const Token& tok = st.tokens[t];
      const std::string w = normalize_word(without_apostrophes(tok.text));
      for (size_t c : open)
        if (tok.raw == f.columns[c].input->symbol || w == uni::to_lower(f.columns[c].input->symbol)) {
          symbol = c;
          ++symbols;
        }
    }
    if (symbols == 1) return symbol;
    if (symbols > 1) return std::nullopt;
    const std::vector<ContextWord> words = name_words(st, name);
    std::optional<size_t> best;
    float top = 0.0f, next = 0.0f;
    for (size_t c : open) {
      const float score = context_score(words, f.columns[c].words, st.index.idf);
      if (score > top) {
        next = top;
        top = score;
        best = c;
      } else if (score > next) {
        next = score;
      }
    }
    return top > next ? best : std::nullopt;
  };
  for (size_t r = 0; r < f.rows.size();) {
    const std::vector<size_t> run = run_from(f, r);
    r += run.size();
    if (run.size() < 2 || std::any_of(run.begin(), run.end(), [&](size_t x) { return f.row_decided(x); })) continue;
    const size_t at = f.rows[run[0]].at;
    // The inputs still open that each value fits.
    std::vector<std::vector<size_t>> open(run.size());
    for (size_t i = 0; i < run.size(); ++i)
      for (size_t c = 0; c < f.columns.size(); ++c)
        if (!f.columns[c].filled && !f.column_decided(c) && f.fits(f.rows[run[i]], f.columns[c])) open[i].push_back(c);
    // The ways the clause before the values writes their names, each read by the one
    // rule: a list apart by "," and "and" ("the melting temperature, latent heat of fusion
    // and interfacial energy are"), a clause split at its one "and" ("the modulus of
    // elasticity and the yield strength of the alloy are"), or two words before what both
    // are ("the cation and anion radii are").
    std::vector<std::vector<Span>> readings{listed_names(st, at, run.size())};
    std::vector<std::vector<Span>> one_word;
    if (run.size() == 2) {
      readings.push_back(name_phrases_before(st, at));
      for (const auto& [n1, n2] : names_listed_before(st, at)) one_word.push_back({{n1, n1 + 1}, {n2, n2 + 1}});
      readings.insert(readings.end(), one_word.begin(), one_word.end());
    }
    std::optional<std::vector<size_t>> meant;
    for (size_t i = 0; i < readings.size() && !meant; ++i)
      if (readings[i].size() == run.size())
        meant = inputs_in_order(run.size(), [&](size_t k) { return points_to(readings[i][k], open[k]); });
    if (meant) {
      for (size_t i = 0; i < run.size(); ++i) f.decide(run[i], (*meant)[i]);
      continue;
    }
    // Words before what both values are that are the inputs' own words, not saying which
    // is which ("the electron and hole effective masses" where both inputs are masses of
    // carriers): the values are placed nowhere, never crossed.
    bool quantity_names = false;
    for (const std::vector<Span>& names : one_word)
      for (const Span& name : names)
        for (const ContextWord& w : name_words(st, name))
          for (size_t c : open[0]) quantity_names = quantity_names || f.columns[c].words.contains(w.word);
    if (!quantity_names) continue;
    for (size_t x : run) {
      std::fill(f.table[x].begin(), f.table[x].end(), 0.0f);
      f.held.push_back(x);
    }
  }
}

}  // namespace zy::ask::values
