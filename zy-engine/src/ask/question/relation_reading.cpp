#include "ask/question/relation_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_symbols.h"
#include "ask/question/relation_states.h"
#include "ask/question/relation_temperature.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/part_words.h"
#include "ask/values/values.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask::relations {

bool weighs(const WordSet& words) { return words.contains(normalize_word("weight")) || words.contains(normalize_word("mass")); }

namespace {

// Whether a symbol's words name the reinforcing or the holding part of a composite.
bool names_phase(const WordSet& words) {
  const PartWords& p = part_words();
  return std::any_of(p.reinforcing.begin(), p.reinforcing.end(), [&](const std::string& w) { return words.contains(w); }) ||
         std::any_of(p.holding.begin(), p.holding.end(), [&](const std::string& w) { return words.contains(w); });
}

}  // namespace

// "What minimum yield strength ...", "the largest grain diameter allowed", "the maximum
// allowable crack length": a bound a design puts on the asked quantity is the value the
// relation gives where the other quantities stand at theirs.
bool bounds_the_asked(const std::string& normalized) {
  static const WordSet kBounds = [] {
    WordSet set;
    for (std::string_view w : {"minimum", "maximum", "min", "max", "largest", "smallest", "greatest", "least", "highest",
                               "lowest", "longest", "shortest", "allowable", "allowed", "permissible", "admissible",
                               "required", "needed", "necessary", "tolerable"})
      set.insert(normalize_word(w));
    return set;
  }();
  return kBounds.contains(normalized);
}

std::optional<CandidateReading> read_relation_for(const eng::ModelData& data, const SearchIndex& index,
                                                  const RelationTables& tables, size_t relation_at,
                                                  const QuestionFacts& q, float score, size_t target) {
  const eng::RelationSpec& relation = data.relations[relation_at];
  const auto& symbols = relation.symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];

  CandidateReading reading;
  // A word that sets a sign ("a compressive stress of 100 MPa", "cooled by 40 K") is read
  // into the value only where it names that value (below); elsewhere the reading says so
  // rather than answer with the wrong sign.
  std::vector<std::pair<std::string, std::string>> sign_words;  // (stem, word as written)
  for (const std::string& stem : tables.sign_stems[relation_at])
    for (const std::string& w : q.words)
      if (w.starts_with(stem)) {
        sign_words.emplace_back(stem, w);
        break;
      }
  for (const std::string& tag : relation.requires_)
    if (!q.tags.contains(tag)) reading.doubts.push_back("the situation '" + spaced(tag) + "' is not stated");
  for (const std::string& tag : relation.excludes)
    if (q.tags.contains(tag)) return std::nullopt;
  const TemperatureVerdict at_temperature = stated_temperature_verdict(relation, q.stated);
  if (at_temperature.gives_way) return std::nullopt;
  if (at_temperature.doubt) reading.doubts.push_back(*at_temperature.doubt);

  std::vector<size_t> others;
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].name != symbols[target].name) others.push_back(k);

  // A change takes only a value stated as one and an absolute quantity only one that is
  // not: "a melting point of 1455 °C" is never the undercooling, whatever stands near it.
  // A value given to a symbol ("El = 140 GPa") is that symbol's. One given to the asked
  // quantity, or to a symbol another formula has and this one lacks, says the question is
  // not this relation's: "El" is no symbol of the transverse modulus.
  std::vector<std::optional<size_t>> given_to(q.stated.size());
  for (size_t r = 0; r < q.stated.size(); ++r) {
    if (q.stated[r].symbol.empty()) continue;
    given_to[r] = q.stated[r].symbol_in[relation_at];
    // "A <state word> body has X = <value>": a letter textbooks write for either state of a
    // quantity names the one the words before it say, by the role words of one other symbol
    // of its dimensions that the written one's role does not share.
    if (given_to[r]) {
      const size_t written = *given_to[r];
      std::optional<size_t> said;
      size_t saying = 0;
      for (size_t k = 0; k < symbols.size(); ++k) {
        if (k == written || symbols[k].name == symbols[written].name || !words[k].dims || !words[written].dims ||
            !(*words[k].dims == *words[written].dims) || words[k].difference != words[written].difference)
          continue;
        const std::vector<std::string>& pieces = q.stated[r].clause_pieces;
        // A verb of change ("... grow to <value>") says a state was reached, not which one.
        auto role_of_k = [&](const std::string& w) {
          return words[k].roles.contains(w) && !words[written].roles.contains(w) && !words[written].named.contains(w) &&
                 !tables.change_verbs.contains(w) &&
                 std::none_of(tables.change_stems.begin(), tables.change_stems.end(),
                              [&](const std::string& stem) { return w.starts_with(stem); });
        };
        bool names_k = false;
        for (size_t i = 0; i < pieces.size() && !names_k; ++i)
          names_k = role_of_k(normalize_word(pieces[i])) ||
                    (i + 1 < pieces.size() && role_of_k(normalize_word(pieces[i] + "-" + pieces[i + 1])));  // "pore-free"
        if (names_k) said = k, ++saying;
      }
      if (saying == 1) given_to[r] = said;
    }
    if (given_to[r] == target) return std::nullopt;
    if (!given_to[r] && (names_other_relation_symbol(tables, relation_at, q.stated[r]) ||
                         names_result_not_here(tables, q.stated[r])))
      return std::nullopt;
  }
  // Values listed in order with names of the phases of a composite ("the densities of the
  // glass and the polyester are 2.58 and 1.38 g/cm^3") go to the symbols of those phases,
  // whatever name stands nearest each; where the list or the symbols leave one unsure, the
  // formula does not read the question.
  // A formula of no phases (the lever rule of an alloy named "copper-nickel") is none of this.
  for (size_t r = 0; r < q.stated.size(); ++r) {
    const std::string& phase = q.stated[r].listed_phase;
    if (phase.empty()) continue;
    std::optional<size_t> only;
    size_t found = 0, phased = 0;
    for (size_t k : others) {
      const SymbolWords& w = words[k];
      if (!w.dims || !(*w.dims == q.stated[r].dims) || w.difference) continue;
      std::string first;
      for (const Token& t : tokenize(symbols[k].desc))
        if (first.empty() && t.kind == TokenKind::Word) first = part_words().part_named(normalize_word(t.text));
      phased += first.empty() ? 0 : 1;
      if (first == phase) only = k, ++found;
    }
    if (phased == 0) continue;
    if (phase == "?") return not_read(relation, "values listed with names that do not say which is which");
    if (found != 1 || (given_to[r] && given_to[r] != only))
      return not_read(relation, "a value listed as one part's has no one quantity of that part here");
    given_to[r] = only;
  }
  // Values listed in order with names of their own ("the thermal, impurity and deformation
  // resistivities are 1.6e-8, 1.1e-8 and 0.2e-8 Ω·m") go each to the symbol of its
  // dimensions that its name's words name, by a word that names no other symbol of them
  // ("thermal", not "resistivity"). Where every value so listed finds one of its own they
  // go there; a value whose name is the asked quantity's says the question asks another;
  // otherwise the names decide nothing and the values are read as any others.
  std::vector<char> by_list(q.stated.size(), 0);
  {
    std::vector<std::optional<size_t>> named_by_list(q.stated.size());
    bool listed = false, each = true;
    for (size_t r = 0; r < q.stated.size() && each; ++r) {
      if (q.stated[r].listed_words.empty() || !q.stated[r].listed_phase.empty() || given_to[r]) continue;
      listed = true;
      std::optional<size_t> only;
      for (const std::string& word : q.stated[r].listed_words) {
        std::optional<size_t> named;
        size_t count = 0;
        for (size_t k = 0; k < symbols.size(); ++k) {
          const SymbolWords& w = words[k];
          if (w.dims && *w.dims == q.stated[r].dims && !w.difference && w.named.contains(word)) named = k, ++count;
        }
        if (count != 1) continue;
        if (only && only != named) each = false;
        only = named;
      }
      if (!only) each = false;
      if (each && only == target) return std::nullopt;
      named_by_list[r] = only;
    }
    for (size_t r = 0; r < q.stated.size() && each; ++r)
      for (size_t o = r + 1; o < q.stated.size() && each; ++o)
        each = !(named_by_list[r] && named_by_list[r] == named_by_list[o]);
    if (listed && each)
      for (size_t r = 0; r < q.stated.size(); ++r)
        if (named_by_list[r]) given_to[r] = named_by_list[r], by_list[r] = 1;
  }
  // A symbol given its value by name ("Ef = 230 GPa") takes no other value, and words
  // that name it say nothing against an unnamed value going elsewhere: "the longitudinal
  // modulus of a fibre composite reaches 100 GPa" beside "Ef = 230 GPa" is the composite's.
  std::vector<char> held(symbols.size(), 0);
  for (const std::optional<size_t>& k : given_to)
    if (k) held[*k] = 1;
  // A formula with a diameter among its symbols gives a fibre's size to it alone.
  const bool diameters = std::any_of(others.begin(), others.end(), [&](size_t k) { return words[k].named.contains("diameter"); });
  auto fits = [&](size_t r, size_t c) {
    const SymbolWords& w = words[others[c]];
    if (given_to[r] ? *given_to[r] != others[c] : held[others[c]] != 0) return false;
    // A question that names moduli and no strength states no strength: where it names
    // kinds of a value's dimensions and this formula has none of them, a value given to no
    // symbol fills none of its quantities of those dimensions.
    // A change of a kind (ΔT of two stated temperatures) is read by its own rules.
    if (!given_to[r] && w.dims && !w.difference) {
      // The asked quantity is no stated one: "The modulus of a ceramic at 12 % porosity is
      // 300 GPa. What is the modulus when fully dense?" names a modulus of 300 GPa, which
      // the asked modulus of Hooke's law cannot take, so the 300 GPa is no stress there.
      // A kind named only by the asked phrase names none of the values.
      bool named_any = false, named_here = false;
      for (const auto& [kind, dims] : q.kinds_named) {
        if (!(*dims == *w.dims)) continue;
        const bool stated = std::any_of(q.kinds_named_stated.begin(), q.kinds_named_stated.end(),
                                        [&, kind = kind](const std::string* k) { return *k == *kind; });
        if (*kind == symbols[target].kind && !stated) continue;
        named_any = true;
        for (size_t k = 0; k < symbols.size(); ++k) named_here = named_here || (k != target && symbols[k].kind == *kind);
      }
      if (named_any && !named_here) return false;
    }
    // An ion's radius fills only a quantity the formula names as the cation's or the anion's:
    // "rNa+ = 0.102 nm" is no lattice parameter.
    if (q.stated[r].of_ion) {
      const std::span<const std::string> ions = field_word_list("signed_roles");
      if (std::none_of(ions.begin(), ions.end(), [&](const std::string& ion) { return w.named.contains(ion); })) return false;
    }
    const std::vector<const std::string*>& named = q.stated[r].named_kinds;
    // "a 100 K temperature difference" names a temperature and is a change of one: the
    // difference of the kind it names, of its dimensions.
    if (!named.empty() && w.kind && !(q.stated[r].change && w.difference) &&
        std::none_of(named.begin(), named.end(), [&](const std::string* k) { return *k == *w.kind; }))
      return false;
    // "the matrix makes up 0.4 of the volume": a share of one phase of a composite is no
    // share of the other.
    if (!q.stated[r].share_of.empty() && !w.named.contains(q.stated[r].share_of) && names_phase(w.named)) return false;
    // A composition in percent is read as its bare number, which a fraction of one is not.
    // A weight percent of a phase of a composite is the percent of that phase's weight
    // fraction, which it fills as a fraction: "25 wt% glass fibres" is a fibre weight
    // fraction of 0.25. An alloy's "30 wt% B" stays a composition.
    const std::string& owner = q.stated[r].share_of;
    // A percent written on the basis the fraction is counted by, other than the weight that
    // an alloy's composition is written in ("3 at%" of an impurity's atom fraction), is that
    // fraction in hundredths.
    const bool same_basis = q.stated[r].percent_kind != values::ShareKind::Any &&
                            q.stated[r].percent_kind != values::ShareKind::Weight &&
                            std::find(w.share_kinds.begin(), w.share_kinds.end(), q.stated[r].percent_kind) != w.share_kinds.end();
    if (q.stated[r].in_percent && w.fraction && !same_basis &&
        !(q.stated[r].by_weight && weighs(w.named) && !owner.empty() && w.named.contains(owner)))
      return false;
    // A difference across something of a kind that is no change ("the concentration
    // difference across the layer") takes a value named as a difference, or the two values
    // read as one; "the concentration at one face is 1.2 kg/m^3" is no difference.
    if (!given_to[r] && !w.difference && symbols[others[c]].role == "difference" &&
        std::none_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(), [&](const std::string& word) {
          return std::any_of(tables.change_stems.begin(), tables.change_stems.end(),
                             [&](const std::string& stem) { return word.starts_with(stem); });
        }))
      return false;
    // A symbol named only by a condition it is in ("instantaneous", "at the neck") and not a
    // start takes no value whose own words say it is the start: "originally 12.8 mm in
    // diameter" is no instantaneous diameter.
    if (!given_to[r] && !w.of_start && !tables.naming[relation_at][others[c]].empty() &&
        std::any_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(), [&](const std::string& word) {
          return tables.start_words.contains(word) && !w.named.contains(word);
        }))
      return false;
    // A change of a state's size (an elongation at fracture) is named by a word of change
    // among the value's own ("elongated 8 mm", "an extension of 8 mm"), never by the state
    // it ends in alone: "measured 62 mm between the gauge marks after it breaks" is the length
    // then, not the elongation, and so is "after break it is 2.54 in". A value whose words
    // name nothing of it nor a state after it ("a 0.5 mm gap") is left to the other rules.
    // A value named by the very word of the symbol's role ("an elastic recovery of 0.18 mm")
    // is that change, whatever state its clause speaks of.
    const auto named_by_role = [&] {
      const std::vector<std::vector<std::string>>& naming = tables.naming[relation_at][others[c]];
      return std::any_of(naming.begin(), naming.end(), [&](const std::vector<std::string>& phrase) {
        return phrase.size() == 1 && q.stated[r].own_words.contains(normalize_word(phrase[0]));
      });
    };
    if (w.of_change && !w.difference && !given_to[r] && !q.stated[r].change && !named_by_role() &&
        (std::any_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(),
                     [&](const std::string& word) { return w.named.contains(word); }) ||
         std::any_of(q.stated[r].clause_pieces.begin(), q.stated[r].clause_pieces.end(),
                     [&](const std::string& piece) { return tables.after_change_words.contains(normalize_word(piece)); })) &&
        std::none_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(), [&](const std::string& word) {
          return tables.change_verbs.contains(word) ||
                 std::any_of(tables.change_stems.begin(), tables.change_stems.end(),
                             [&](const std::string& stem) { return word.starts_with(stem); });
        }))
      return false;
    // "decreases in length by 0.2 mm", "becomes 0.34 mm shorter": a value its own words say
    // a size changed by is no size it started at, where the formula has that change too.
    // A start the word names itself ("grows from 8 µm") keeps it.
    if (w.of_start && !w.difference && !given_to[r] && w.dims && q.stated[r].amount_of_change &&
        std::any_of(others.begin(), others.end(), [&](size_t k) {
          return words[k].of_change && words[k].dims && *words[k].dims == *w.dims;
        }) &&
        std::none_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(),
                     [&](const std::string& word) { return tables.start_words.contains(word); }) &&
        std::any_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(), [&](const std::string& word) {
          return !w.named.contains(word) &&
                 (tables.change_verbs.contains(word) ||
                  std::any_of(tables.change_stems.begin(), tables.change_stems.end(),
                              [&](const std::string& stem) { return word.starts_with(stem); }));
        }))
      return false;
    return w.dims && *w.dims == q.stated[r].dims && w.difference == q.stated[r].change &&
           !((w.of_change || w.of_start) && q.stated[r].reached) && (!q.stated[r].sizes_fibre || !diameters || w.named.contains("diameter"));
  };
  // What a value's own words say of a symbol, without the words of the next value.
  std::vector<std::vector<float>> own_score(q.stated.size(), std::vector<float>(others.size(), 0.0f));
  std::vector<size_t> same(q.stated.size(), 0);
  ScoreTable table(q.stated.size(), std::vector<float>(others.size(), 0.0f));
  if (!q.stated.empty() && !others.empty() && !data.kinds.empty()) {
    for (size_t r = 0; r < q.stated.size(); ++r) {
      std::vector<ContextWord> near;
      for (const ContextWord& w : q.stated[r].near_words)
        if (q.stated[r].own_words.contains(w.word)) near.push_back(w);
      for (size_t c = 0; c < others.size(); ++c) same[r] += fits(r, c) ? 1 : 0;
      for (size_t c = 0; c < others.size(); ++c) {
        if (!fits(r, c)) continue;
        // "a zinc electrode in a 0.01 M Zn2+ solution": a value said of a material that plays
        // a part beside another names the symbol of that part's role, as if the question
        // wrote the role.
        const float part = !q.stated[r].part.empty() && symbols[others[c]].role == q.stated[r].part ? 1.0f : 0.0f;
        table[r][c] = context_score(q.stated[r].near_words, words[others[c]].named, index.idf) + (same[r] == 1 ? 1.0f : 0.0f) + part;
        own_score[r][c] = context_score(near, words[others[c]].named, index.idf) + part;
      }
    }
  }
  // Words around a value that name two symbols of its kind ("fibre and matrix moduli of
  // 230 GPa and 3.5 GPa", "230 GPa carbon fibres in a 3.5 GPa epoxy") do not say which
  // one it is.
  // A word counts for the one symbol of the kind it names ("modulus" names them all).
  auto names_several = [&](size_t r) {
    size_t named = 0;
    for (size_t c = 0; c < others.size(); ++c) {
      if (!fits(r, c)) continue;
      auto only_this = [&](const std::string& w) {
        if (!words[others[c]].named.contains(w)) return false;
        for (size_t o = 0; o < others.size(); ++o)
          if (o != c && fits(r, o) && words[others[o]].named.contains(w)) return false;
        return true;
      };
      named += std::any_of(q.stated[r].span_words.begin(), q.stated[r].span_words.end(), only_this) ? 1 : 0;
    }
    return named >= 2;
  };
  // Of several symbols of one kind, the value's own words name the one it is: ahead of
  // every other, whatever order the question states them in.
  auto named_best = [&](size_t r, size_t column) {
    if (names_several(r)) return false;
    for (size_t c = 0; c < others.size(); ++c)
      if (c != column && fits(r, c) && own_score[r][c] >= own_score[r][column]) return false;
    return own_score[r][column] > 0.0f;
  };
  Assignment a = assign_by_margin(table, 1.25f, true);
  std::erase_if(a.pairs, [&](const std::pair<size_t, size_t>& p) {
    if (same[p.first] < 2 || named_best(p.first, p.second)) return false;
    a.rows_left.push_back(p.first);
    a.columns_left.push_back(p.second);
    return true;
  });
  std::sort(a.rows_left.begin(), a.rows_left.end());
  // A value a list gave its phase's symbol takes it, whatever the names nearer it say.
  for (size_t k = 0; k < a.rows_left.size();) {
    const size_t r = a.rows_left[k];
    const auto c = given_to[r] && !q.stated[r].listed_phase.empty()
                       ? std::find_if(a.columns_left.begin(), a.columns_left.end(),
                                      [&](size_t col) { return others[col] == *given_to[r]; })
                       : a.columns_left.end();
    if (c == a.columns_left.end()) {
      ++k;
      continue;
    }
    a.pairs.emplace_back(r, *c);
    a.columns_left.erase(c);
    a.rows_left.erase(a.rows_left.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // A value left over whose own words name one symbol left over ahead of every other ("an
  // original area of 350 mm^2" beside "cold rolled to 240 mm^2") is that symbol's, where
  // no other value left over is named that symbol best too.
  for (size_t k = 0; k < a.rows_left.size();) {
    const size_t r = a.rows_left[k];
    std::optional<size_t> named;
    for (size_t c : a.columns_left)
      if (named_best(r, c)) named = c;
    const bool alone = named && std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t o) {
      return o != r && named_best(o, *named);
    });
    if (!alone || names_quantity_not_here(data, tables, relation_at, q.stated[r])) {
      ++k;
      continue;
    }
    a.pairs.emplace_back(r, *named);
    std::erase(a.columns_left, *named);
    a.rows_left.erase(a.rows_left.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // A value left over that fits only one symbol left over ("relaxes from 5 MPa to 2 MPa"
  // once 5 MPa is the initial stress; "a 250 mm long rod" beside its diameter asked) is
  // that symbol's: it is the one value of its kind the relation still lacks. Not where its
  // words name another symbol of its kind: the question then says it is not this one.
  std::vector<bool> by_clause(q.stated.size(), false);
  auto place_lone_fits = [&] {
    for (size_t k = 0; k < a.rows_left.size();) {
      const size_t r = a.rows_left[k];
      size_t fitting = 0, column = 0;
      for (size_t c : a.columns_left)
        if (fits(r, c)) ++fitting, column = c;
      size_t rivals = 0;
      for (size_t other : a.rows_left) rivals += q.stated[other].dims == q.stated[r].dims ? 1 : 0;
      // A symbol already given a value its words name better is no rival: "a fibre strength
      // of 3.5 GPa and a bond strength of 20 MPa" names the bond strength by 20 MPa.
      // So is one given a value whose own words name it and not the one left ("19.6 mm² at
      // fracture" beside "an area of 78.5 mm² before testing"): the words it shares with
      // both then say nothing against the one left.
      auto claimed_better = [&](size_t c) {
        return std::any_of(a.pairs.begin(), a.pairs.end(), [&](const std::pair<size_t, size_t>& p) {
          return p.second == c && (by_clause[p.first] || own_score[p.first][c] > own_score[r][c] ||
                                   own_score[p.first][c] > own_score[p.first][column]);
        });
      };
      // A value whose words name only a symbol already given ("the diameter was 11.5 mm" beside
      // "12.8 mm in diameter") is no value of the one left: its words name nothing of it.
      bool named_elsewhere = same[r] >= 2 && names_several(r);
      for (size_t c = 0; c < others.size() && !named_elsewhere; ++c)
        named_elsewhere = c != column && fits(r, c) && own_score[r][c] > 0.0f && own_score[r][c] >= own_score[r][column] &&
                          (!claimed_better(c) || own_score[r][column] == 0.0f);
      // A word of another formula's quantity ("a tensile specimen has a gauge length of 50
      // mm") says nothing against the symbol the value's own words name ahead of every other,
      // where its clause gave the other value of its kind the other symbol its own words
      // named alike ("After it breaks the gauge length is measured as 62.5 mm").
      bool own_first = own_score[r][column] > 0.0f &&
                       std::any_of(a.pairs.begin(), a.pairs.end(), [&](const std::pair<size_t, size_t>& p) {
                         return by_clause[p.first] && q.stated[p.first].dims == q.stated[r].dims;
                       });
      for (size_t c = 0; c < others.size() && own_first; ++c)
        own_first = c == column || !fits(r, c) || own_score[r][c] < own_score[r][column];
      if (fitting != 1 || rivals != 1 || named_elsewhere ||
          (!own_first && names_quantity_not_here(data, tables, relation_at, q.stated[r]))) {
        ++k;
        continue;
      }
      a.pairs.emplace_back(r, column);
      std::erase(a.columns_left, column);
      a.rows_left.erase(a.rows_left.begin() + static_cast<std::ptrdiff_t>(k));
    }
  };
  place_lone_fits();
  // Six words before a value may stop short of the one that names it ("The diameter at
  // fracture of a round tensile bar was 6.35 mm"): the words of its clause further back, to
  // the value before it, are said of it too. A value left over whose own words name no
  // symbol of its kind ahead of the others, and whose clause's further words name one ahead
  // of every other, where that symbol is still left and no other value left over is named
  // it so, is that symbol's; the value then left may be the one its kind still lacks.
  if (!a.rows_left.empty() && !a.columns_left.empty()) {
    auto clause_named = [&](size_t r) -> std::optional<size_t> {
      std::vector<ContextWord> said;
      const StatedQuantity& sq = q.stated[r];
      // Words near another value are that value's ("65° with the slip plane normal and 25°
      // with the slip direction"), whichever clause they stand in.
      auto near_some = [&](const std::string& w, size_t o) {
        return std::any_of(q.stated[o].near_words.begin(), q.stated[o].near_words.end(),
                           [&](const ContextWord& n) { return n.word == w; });
      };
      // A clause that starts right after another value begins with what is said of that
      // one ("65° with the slip plane normal and 25° ..."): only the words after a word that
      // joins a new clause to it are this value's.
      bool ours = !sq.clause_after_value;
      for (const std::string& piece : sq.clause_pieces) {
        if (!ours) {
          ours = piece == "and" || piece == "but" || piece == "while" || piece == "whereas";
          continue;
        }
        std::string w = normalize_word(piece);
        if (w.empty() || is_stop_word(w) || sq.own_words.contains(w)) continue;
        bool elsewhere = false;
        for (size_t o = 0; o < q.stated.size() && !elsewhere; ++o) elsewhere = near_some(w, o);
        if (!elsewhere) said.push_back(ContextWord{std::move(w), 1.0f});
      }
      // Own words that name a symbol ahead of another decide, unless another value left over
      // is named that symbol ahead of the rest too ("a gauge length of 50 mm. After fracture
      // the gauge length is measured as 62.5 mm"): then the clause may name the other one.
      auto best_own = [&](size_t row, size_t c) {
        if (!fits(row, c) || own_score[row][c] <= 0.0f) return false;
        for (size_t o = 0; o < others.size(); ++o)
          if (o != c && fits(row, o) && own_score[row][o] >= own_score[row][c]) return false;
        return true;
      };
      std::optional<size_t> contested;
      for (size_t c = 0; c < others.size(); ++c)
        for (size_t o = 0; o < others.size(); ++o)
          if (o != c && fits(r, c) && fits(r, o) && own_score[r][c] > own_score[r][o]) {
            const bool shared = best_own(r, c) && std::any_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t other) {
              return other != r && q.stated[other].dims == sq.dims && best_own(other, c);
            });
            if (!shared) return std::nullopt;
            contested = c;
          }
      std::optional<size_t> best;
      float top = 0.0f, next = 0.0f;
      for (size_t c = 0; c < others.size(); ++c) {
        // A change is named by its own words ("elongated by 8 mm"), never by a clause
        // around a value that may be where the change ends.
        if (!fits(r, c) || words[others[c]].of_change) continue;
        const float s = context_score(said, words[others[c]].named, index.idf);
        if (s > top) next = top, top = s, best = c;
        else next = std::max(next, s);
      }
      if (!best || top <= next || best == contested ||
          std::find(a.columns_left.begin(), a.columns_left.end(), *best) == a.columns_left.end())
        return std::nullopt;
      return best;
    };
    std::vector<std::optional<size_t>> named(a.rows_left.size());
    for (size_t k = 0; k < a.rows_left.size(); ++k) named[k] = clause_named(a.rows_left[k]);
    std::vector<size_t> placed;
    for (size_t k = 0; k < a.rows_left.size(); ++k) {
      if (!named[k] || std::count(named.begin(), named.end(), named[k]) != 1) continue;
      a.pairs.emplace_back(a.rows_left[k], *named[k]);
      std::erase(a.columns_left, *named[k]);
      placed.push_back(a.rows_left[k]);
      by_clause[a.rows_left[k]] = true;
    }
    if (!placed.empty()) {
      std::erase_if(a.rows_left, [&](size_t r) { return std::find(placed.begin(), placed.end(), r) != placed.end(); });
      place_lone_fits();
    }
  }
  // "two ions of valences 2 and 2": equal values that the question does not tell apart fill
  // the symbols they alone fit in either order, which gives the same answer.
  if (!a.rows_left.empty()) {
    const std::string& text = q.stated[a.rows_left[0]].text;
    const bool equal = std::all_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) {
      return q.stated[r].text == text && !names_quantity_not_here(data, tables, relation_at, q.stated[r]);
    });
    std::vector<size_t> columns;
    for (size_t c : a.columns_left)
      if (std::any_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) { return fits(r, c); })) columns.push_back(c);
    const bool all_fit = std::all_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) {
      return std::all_of(columns.begin(), columns.end(), [&](size_t c) { return fits(r, c); });
    });
    if (equal && all_fit && a.rows_left.size() >= 2 && columns.size() == a.rows_left.size()) {
      for (size_t k = 0; k < columns.size(); ++k) a.pairs.emplace_back(a.rows_left[k], columns[k]);
      a.rows_left.clear();
    }
  }
  // "A in X and B in Y, both <value>": one value said of both of two quantities
  // of one kind fills both, where it is the one value left and they the only symbols left
  // it fits; either order then gives the same answer.
  if (a.rows_left.size() == 1 && q.stated[a.rows_left[0]].own_words.contains("both")) {
    const size_t r = a.rows_left[0];
    std::vector<size_t> columns;
    for (size_t c : a.columns_left)
      if (fits(r, c)) columns.push_back(c);
    if (columns.size() == 2 && symbols[others[columns[0]]].kind == symbols[others[columns[1]]].kind &&
        !names_quantity_not_here(data, tables, relation_at, q.stated[r])) {
      for (size_t c : columns) {
        a.pairs.emplace_back(r, c);
        std::erase(a.columns_left, c);
      }
      a.rows_left.clear();
    }
  }
  // "electronegativities of 3.5 and 1.2": values the asked quantity takes in either order
  // fill the symbols the relation declares interchangeable, largest first in its order,
  // where each fits all of them and nothing else left.
  const auto& either = relation.interchangeable;
  if (a.rows_left.size() >= 2 && std::find(either.begin(), either.end(), symbols[target].name) == either.end()) {
    std::vector<size_t> columns;
    for (const std::string& name : either)
      for (size_t c : a.columns_left)
        if (symbols[others[c]].name == name) columns.push_back(c);
    std::vector<std::pair<double, size_t>> by_value;
    for (size_t r : a.rows_left) {
      const std::string& text = q.stated[r].text;
      double x = 0.0;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), x);
      const bool alike = std::all_of(a.columns_left.begin(), a.columns_left.end(), [&](size_t c) {
        return fits(r, c) == (std::find(columns.begin(), columns.end(), c) != columns.end());
      });
      if (error != std::errc() || stop == text.data() || !std::isfinite(x) || !alike || names_quantity_not_here(data, tables, relation_at, q.stated[r]))
        break;
      by_value.emplace_back(x, r);
    }
    if (by_value.size() == a.rows_left.size() && columns.size() == a.rows_left.size()) {
      std::stable_sort(by_value.begin(), by_value.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      for (size_t k = 0; k < columns.size(); ++k) a.pairs.emplace_back(by_value[k].second, columns[k]);
      a.rows_left.clear();
    }
  }
  std::erase_if(a.rows_left, [&](size_t r) {
    return states_held_condition(relation, q.stated[r]) || states_process_temperature(relation, q.stated, r);
  });
  // "An original diameter of 12.8 mm ... its instantaneous diameter is 10.7 mm": a value said
  // of the start, where the formula has no start of its kind and a value of that kind filled
  // a symbol named by the condition it is in, is of a state the formula does not take.
  std::erase_if(a.rows_left, [&](size_t r) {
    const StatedQuantity& sq = q.stated[r];
    if (given_to[r] || std::none_of(sq.own_words.begin(), sq.own_words.end(),
                                    [&](const std::string& word) { return tables.start_words.contains(word); }))
      return false;
    bool conditioned = false;
    for (size_t c = 0; c < others.size(); ++c) {
      const SymbolWords& w = words[others[c]];
      if (!w.dims || !(*w.dims == sq.dims)) continue;
      if (w.of_start) return false;
      conditioned = conditioned || (!tables.naming[relation_at][others[c]].empty() &&
                                    std::any_of(a.pairs.begin(), a.pairs.end(), [&](const std::pair<size_t, size_t>& p) {
                                      return p.second == c;
                                    }));
    }
    if (conditioned) reading.not_needed.push_back(sq.text);
    return conditioned;
  });
  // "The Larson-Miller parameter for a stress of 200 MPa is 23,500": a value of a kind that
  // a stated quantity is held at (terms' "held_roles") is that quantity's condition.
  if (const json::Value* held_at = member(data.terms, "held_roles", json::Type::Object))
    std::erase_if(a.rows_left, [&](size_t r) {
      for (const auto& [row, c] : a.pairs) {
        const json::Value* kinds = held_at->find(symbols[others[c]].role);
        if (!kinds || !kinds->is_array()) continue;
        for (const json::Value& kind : kinds->items())
          if (const eng::Dimensions* dims = kind_dims(data, kind.text()); dims && *dims == q.stated[r].dims) {
            reading.not_needed.push_back(q.stated[r].text);
            return true;
          }
      }
      return false;
    });
  // "The specimen is 12 mm in diameter.", "Its density is 3.3 g/cm³.": a size, a mass or a
  // density alone in a sentence before the asking one, of dimensions no quantity of the
  // formula has, describes the thing the question is about and is no value of this formula;
  // the reply says it was not needed. A stress or a temperature may be the state the formula
  // holds in, and stays a value left.
  std::erase_if(a.rows_left, [&](size_t r) {
    const StatedQuantity& sq = q.stated[r];
    if (given_to[r] || !(sq.dims == eng::Dimensions::of(0, 1, 0) || sq.dims == eng::Dimensions::of(0, 2, 0) ||
                         sq.dims == eng::Dimensions::of(0, 3, 0) || sq.dims == eng::Dimensions::of(1, 0, 0) ||
                         sq.dims == eng::Dimensions::of(1, -3, 0)))
      return false;
    for (size_t k = 0; k < symbols.size(); ++k)
      if (!words[k].dims || *words[k].dims == sq.dims) return false;
    const std::vector<size_t>& ends = q.sentence_breaks;
    auto sentence_of = [&](size_t at) {
      return static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), at) - ends.begin());
    };
    const size_t sentence = sentence_of(sq.at);
    if (sentence + 1 >= ends.size()) return false;
    for (size_t o = 0; o < q.stated.size(); ++o)
      if (o != r && sentence_of(q.stated[o].at) == sentence) return false;
    reading.not_needed.push_back(sq.text);
    return true;
  });
  // "with specific heat 900 J/(kg K) and thermal conductivity 237 W/(m K) ... how much heat":
  // once every quantity the formula takes has its value, a value left over of a property
  // the model's terms say a question may give beside ("given_beside_kinds"), of dimensions
  // no quantity of this formula has and named by its own words as another formula's, is
  // data given beside the question; the reply says it was not needed.
  if (const json::Value* beside = member(data.terms, "given_beside_kinds", json::Type::Array); beside && a.columns_left.empty())
    std::erase_if(a.rows_left, [&](size_t r) {
      const StatedQuantity& sq = q.stated[r];
      if (given_to[r]) return false;
      if (std::none_of(beside->items().begin(), beside->items().end(), [&](const json::Value& kind) {
            const eng::Dimensions* dims = kind_dims(data, kind.text());
            return dims && *dims == sq.dims;
          }))
        return false;
      for (size_t k = 0; k < symbols.size(); ++k)
        if (!words[k].dims || *words[k].dims == sq.dims) return false;
      if (!names_quantity_not_here(data, tables, relation_at, sq)) return false;
      reading.not_needed.push_back(sq.text);
      return true;
    });
  if (!a.rows_left.empty()) {
    // Under ZY_ASK_DEBUG, each value left and the scores of the symbols it fits.
    std::string left;
    for (size_t r : std::getenv("ZY_ASK_DEBUG") ? a.rows_left : std::vector<size_t>()) {
      left += " " + q.stated[r].text + " [";
      for (size_t c = 0; c < others.size(); ++c)
        if (fits(r, c)) left += " " + symbols[others[c]].name + ":" + std::to_string(own_score[r][c]) + "/" + std::to_string(table[r][c]);
      left += " ] own";
      for (const std::string& w : q.stated[r].own_words) left += " " + w;
      left += " span";
      for (const std::string& w : q.stated[r].span_words) left += " " + w;
    }
    return not_read(relation, "a stated value fits none of its quantities alone:" + left);
  }
  RelationPlacement placement{target, std::move(others), std::move(a.pairs), std::move(given_to), std::move(by_list),
                              std::move(sign_words)};
  return finish_relation_reading(data, index, tables, relation_at, q, score, placement, std::move(reading));
}

std::optional<CandidateReading> read_relation_solved_for(const eng::ModelData& data, const SearchIndex& index,
                                                         const RelationTables& tables, size_t relation_at,
                                                         const QuestionFacts& q, size_t target) {
  return read_relation_for(data, index, tables, relation_at, q, 0.0f, target);
}

}  // namespace zy::ask::relations
