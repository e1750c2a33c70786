// Names listed before as many values, the values going with the names in order: "the
// cation and anion radii are 0.095 nm and 0.184 nm, respectively", "the melting
// temperature, latent heat of fusion and interfacial energy are 1538 °C, 1.88 × 10^9 J/m³
// and 0.204 J/m²", "lattice parameters a and c of 0.32 nm and 0.52 nm". One rule for
// every way the names are written: N names, then N values; each name points to exactly
// one input, else none of the values is placed here; where the names are the inputs' own
// words and do not say which is which, the values are placed nowhere, never crossed.
#include <algorithm>
#include <optional>

#include "ask/words/content_words.h"
#include "ask/search/search_index.h"
#include "ask/values/free_numbers.h"
#include "platform/unicode.h"

namespace zy::ask::values {

namespace {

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
           t.text == "be" || t.text == "as";
  };
  size_t k = at;
  while (k > 0 && st.tokens[k - 1].kind != TokenKind::Number && link_word(st.tokens[k - 1])) --k;
  // "a, b and c equal to 0.5, 0.6 and 0.7 nm".
  if (k == at && k >= 2 && st.tokens[k - 1].text == "to" && st.tokens[k - 2].text == "equal") k -= 2;
  if (k == at) return {};
  std::vector<Span> names;
  // A name of words that are all stop words is none, but for a symbol: "a" of "a, b and c".
  auto add = [&](size_t from, size_t end) {
    if (!name_words(st, {from, end}).empty() || (end == from + 1 && st.tokens[from].raw.size() == 1))
      names.emplace_back(from, end);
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

// Where every name of the run is written as a symbol ("a and c of"), the values whose
// symbol no input of the capability has: a symbol of one letter in its case, a longer one
// in any ("d0" for D0).
std::vector<size_t> named_by_foreign_symbols(const FreeNumbers& f, const std::vector<Span>& names,
                                             const std::vector<size_t>& run) {
  const ReadingState& st = f.st;
  if (names.size() != run.size()) return {};
  const auto symbol = [&](const Span& name) {
    if (name.second != name.first + 1) return false;
    const Token& t = st.tokens[name.first];
    return t.kind == TokenKind::Word && t.raw.size() <= 4 && st.index.symbols.contains(uni::to_lower(t.raw));
  };
  if (!std::all_of(names.begin(), names.end(), symbol)) return {};
  std::vector<size_t> foreign;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& raw = st.tokens[names[i].first].raw;
    const bool own = std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), [&](const eng::InputSpec& input) {
      return input.symbol == raw || (raw.size() > 1 && uni::to_lower(input.symbol) == uni::to_lower(raw));
    });
    if (!own) foreign.push_back(run[i]);
  }
  return foreign;
}

}  // namespace

std::optional<size_t> name_points_to(const ReadingState& st, const Span& name, const std::vector<NamedInput>& inputs,
                                     const std::vector<size_t>& open) {
  std::optional<size_t> symbol;
  size_t symbols = 0;
  for (size_t t = name.first; t < name.second; ++t) {
    const Token& tok = st.tokens[t];
    const std::string w = normalize_word(without_apostrophes(tok.text));
    for (size_t c : open)
      if (tok.raw == inputs[c].input->symbol || w == uni::to_lower(inputs[c].input->symbol)) {
        symbol = c;
        ++symbols;
      }
  }
  if (symbols == 1) return symbol;
  if (symbols > 1) return std::nullopt;
  std::vector<ContextWord> words = name_words(st, name);
  // "the glass and the epoxy" where the question has glass fibres in an epoxy matrix: a
  // material names the role the question gives it.
  for (size_t k = 0, count = words.size(); k < count; ++k) {
    bool own = false;
    for (size_t c : open) own = own || inputs[c].words->contains(words[k].word);
    if (own) continue;
    if (std::string role = material_role(st, words[k].word); !role.empty()) words.push_back({std::move(role), 1.0f});
  }
  std::optional<size_t> best;
  float top = 0.0f, next = 0.0f;
  for (size_t c : open) {
    const float score = context_score(words, *inputs[c].words, st.index.idf);
    if (score > top) {
      next = top;
      top = score;
      best = c;
    } else if (score > next) {
      next = score;
    }
  }
  return top > next ? best : std::nullopt;
}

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
  std::vector<NamedInput> inputs;
  for (const Column& col : f.columns) inputs.push_back({col.input, &col.words});
  auto points_to = [&](const Span& name, const std::vector<size_t>& open) {
    return name_points_to(st, name, inputs, open);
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
    // "a and A of 0.361 nm and 63.5 g/mol" where no input is a: each value named by a
    // symbol is that symbol's, and one whose symbol no input has goes nowhere, however
    // alone its unit is.
    std::vector<size_t> foreign;
    for (size_t i = 0; i < readings.size() && foreign.empty(); ++i) foreign = named_by_foreign_symbols(f, readings[i], run);
    if (!foreign.empty()) {
      for (size_t x : foreign) {
        std::fill(f.table[x].begin(), f.table[x].end(), 0.0f);
        f.held.push_back(x);
      }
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

namespace {

// "0.509, 0.674 and 0.453 nm along a, b and c, respectively", "0.095 and 0.184 nm are the
// cation and anion radii": the names after a run of values, past "are", "for", "along"
// or a comma, apart by "," and "and". The last name runs on at most one word longer than the
// longest of the others ("c of a triclinic cell" names c). Nothing where there are not
// `count` of them.
std::vector<Span> names_after(const ReadingState& st, size_t end, size_t count) {
  size_t k = end;
  // "85, 95 and 100 degrees are alpha, beta and gamma": the degrees written as a word.
  if (k < st.size() && (st.tokens[k].text == "degrees" || st.tokens[k].text == "deg")) ++k;
  const size_t link = k;
  // After "are" the names are what the values are, in order. After "for", "along" or a
  // comma they may qualify the values together ("0.124 nm and 0.127 nm for BCC and FCC
  // iron"): in order only where the sentence says "respectively".
  const bool copula = k < st.size() && (st.tokens[k].text == "are" || st.tokens[k].text == "were");
  if (k < st.size() && (copula || st.tokens[k].text == "for" || st.tokens[k].text == "along" || st.tokens[k].raw == ","))
    ++k;
  if (k == link) return {};
  if (!copula) {
    size_t r = k;
    auto sentence_end = [](const Token& t) {
      return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
    };
    while (r < st.size() && st.tokens[r].text != "respectively" && !sentence_end(st.tokens[r])) ++r;
    if (r == st.size() || st.tokens[r].text != "respectively") return {};
  }
  std::vector<Span> names;
  size_t longest = 0;
  while (k < st.size() && names.size() < count) {
    const size_t from = k;
    const size_t most = names.size() + 1 == count ? longest + 1 : 6;
    while (k < st.size() && k - from < most && st.tokens[k].kind == TokenKind::Word && st.tokens[k].text != "and") ++k;
    if (k == from) return {};
    names.emplace_back(from, k);
    longest = std::max(longest, k - from);
    if (names.size() == count) break;
    const bool comma = k < st.size() && st.tokens[k].raw == ",";
    if (comma) ++k;
    const bool joint = k < st.size() && st.tokens[k].text == "and";
    if (joint) ++k;
    if (!comma && !joint) return {};
    // The last name follows "and"; the others a comma.
    if (joint != (names.size() + 1 == count)) return {};
  }
  if (names.size() != count) return {};
  return names;
}

}  // namespace

}  // namespace zy::ask::values

namespace zy::ask {

void place_named_runs(ReadingState& st) {
  using namespace values;
  const size_t n = st.size();
  std::vector<const eng::InputSpec*> specs;
  for (const eng::InputSpec& input : st.spec.inputs)
    if (is_number_type(input.type) && !st.filled.contains(input.symbol) && !is_difference_input(st, input))
      specs.push_back(&input);
  if (specs.size() < 2) return;
  // The inputs' words, worked out once a run has as many names as values.
  std::vector<WordSet> words;
  std::vector<NamedInput> inputs;
  auto named_inputs = [&]() -> const std::vector<NamedInput>& {
    if (inputs.empty()) {
      words.reserve(specs.size());
      for (const eng::InputSpec* input : specs) {
        words.push_back(input_words(*input));
        inputs.push_back({input, &words.back()});
      }
    }
    return inputs;
  };
  // Whether the value (with the unit all of the run share, or its own) fits the input.
  auto fits = [&](const eng::InputSpec& input, const Token& number, const std::optional<UnitReading>& unit) {
    if (input.type == "integer" && !fits_integer(number.value)) return false;
    if (const std::optional<eng::Dimensions> dims = st.input_dimensions(input)) return unit && unit->unit.dims == *dims;
    if (unit && st.measured_in_degrees(input) && is_degree_unit(*unit)) return true;
    return !unit || is_dimensionless(unit->unit.dims);
  };
  for (size_t p = 0; p < n; ++p) {
    if (!is_stated_number(st, p) || st.used[p]) continue;
    // The run: values apart by ",", "and" or both, each with its unit or none.
    std::vector<size_t> run{p};
    size_t end = p;
    bool percent = false;
    for (size_t k = p;;) {
      percent = percent || percent_after(st, k).has_value();
      end = k + 1 + (st.units[k] ? st.units[k]->tokens_used : 0);
      size_t next = end;
      if (next < n && st.tokens[next].raw == ",") ++next;
      if (next < n && st.tokens[next].text == "and") ++next;
      if (next == end || next >= n || !is_stated_number(st, next) || st.used[next]) break;
      run.push_back(next);
      k = next;
    }
    if (run.size() < 2 || percent) continue;
    // One unit after the last value serves all: "0.509, 0.674 and 0.453 nm".
    std::vector<std::optional<UnitReading>> units;
    size_t with_unit = 0;
    for (size_t k : run) with_unit += st.units[k] ? 1 : 0;
    if (with_unit == 1 && st.units[run.back()]) {
      units.assign(run.size(), st.units[run.back()]);
    } else if (with_unit == 0 || with_unit == run.size()) {
      for (size_t k : run) units.push_back(st.units[k]);
    } else {
      continue;
    }
    // Names after the values, or, for a run the lists would take, before them.
    std::vector<std::vector<Span>> readings{names_after(st, end, run.size())};
    if (run.size() > 2) readings.push_back(listed_names(st, p, run.size()));
    if (std::none_of(readings.begin(), readings.end(), [&](const std::vector<Span>& r) { return r.size() == run.size(); }))
      continue;
    std::vector<std::vector<size_t>> open(run.size());
    for (size_t i = 0; i < run.size(); ++i)
      for (size_t c = 0; c < specs.size(); ++c)
        if (fits(*specs[c], st.tokens[run[i]], units[i])) open[i].push_back(c);
    std::optional<std::vector<size_t>> meant;
    for (const std::vector<Span>& names : readings)
      if (!meant && names.size() == run.size())
        meant = inputs_in_order(run.size(), [&](size_t k) { return name_points_to(st, names[k], named_inputs(), open[k]); });
    if (!meant) continue;
    for (size_t i = 0; i < run.size(); ++i) {
      const eng::InputSpec& input = *specs[(*meant)[i]];
      const Token& number = st.tokens[run[i]];
      if (st.input_dimensions(input))
        give(st, input, eng::input_str(number_with_unit(number, *units[i])));
      else if (input.type == "integer" && fits_integer(number.value))
        give(st, input, eng::input_int(static_cast<int64_t>(number.value)));
      else
        give(st, input, eng::input_float(number.value));
      st.used[run[i]] = 1;
    }
    p = end - 1;
  }
}

}  // namespace zy::ask
