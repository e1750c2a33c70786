// What a stated value's own words say it is elsewhere in the model: a quantity, a symbol or
// a result another formula or capability has and the one being read lacks. A value so named
// is no value of this formula's, however near its words bring it.
#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/relation_reading_shared.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"

namespace zy::ask::relations {

bool names_a_fall(const WordSet& own_words, const std::string& desc) {
  // English stems; the field's own ("contracts", "cools", "shrinks") are the model's.
  static constexpr std::string_view kFalls[] = {"decreas", "drop", "fall", "fell", "reduc", "shorten", "shorter", "lower"};
  const std::span<const std::string> field = field_word_list("stems_of_a_fall");
  auto falls = [&](const std::string& w, std::string_view stem) {
    return w.starts_with(stem) && desc.find(stem) == std::string::npos;
  };
  for (const std::string& w : own_words) {
    if (std::any_of(std::begin(kFalls), std::end(kFalls), [&](std::string_view stem) { return falls(w, stem); }) ||
        std::any_of(field.begin(), field.end(), [&](const std::string& stem) { return falls(w, stem); }))
      return true;
  }
  return false;
}

bool names_other_relation_symbol(const RelationTables& tables, size_t relation_at, const StatedQuantity& sq) {
  for (size_t r = 0; r < sq.symbol_in.size(); ++r) {
    if (r == relation_at) continue;
    const std::optional<size_t> k = sq.symbol_in[r];
    if (k && tables.symbols[r][*k].dims && *tables.symbols[r][*k].dims == sq.dims) return true;
  }
  return false;
}

bool names_result_not_here(const RelationTables& tables, const StatedQuantity& sq) {
  for (const auto& [written, dims] : tables.result_symbols)
    if (written == sq.symbol && dims == sq.dims) return true;
  return false;
}

bool names_quantity_not_here(const eng::ModelData& data, const RelationTables& tables, size_t relation_at,
                             const StatedQuantity& sq) {
  const std::vector<SymbolWords>& own = tables.symbols[relation_at];
  auto here = [&](const std::string& w) {
    return std::any_of(own.begin(), own.end(), [&](const SymbolWords& s) { return s.named.contains(w); });
  };
  // A quantity this formula has too, of the same kind and role, is no other quantity
  // whatever its words: "atoms per m^3" name the atomic sites of the vacancy formula as
  // they name the atom density another formula writes in other words.
  const std::vector<eng::RelationSymbol>& own_symbols = data.relations[relation_at].symbols;
  auto has_here = [&](const eng::RelationSymbol& other) {
    return other.role != "plain" && !other.role.empty() &&
           std::any_of(own_symbols.begin(), own_symbols.end(),
                       [&](const eng::RelationSymbol& s) { return s.kind == other.kind && s.role == other.role; });
  };
  for (const std::string& w : sq.own_words) {
    if (here(w)) continue;
    const auto named = tables.symbols_named_by.find(w);
    if (named == tables.symbols_named_by.end()) continue;
    for (const auto& [r, k] : named->second) {
      if (r == relation_at) continue;
      const SymbolWords& s = tables.symbols[r][k];
      if (s.dims && *s.dims == sq.dims && !has_here(data.relations[r].symbols[k])) return true;
    }
  }
  for (const RelationTables::KindPhrase& phrase : tables.capability_phrases) {
    if (!(*phrase.dims == sq.dims)) continue;
    const bool said = std::all_of(phrase.words.begin(), phrase.words.end(),
                                  [&](const std::string& w) { return sq.own_words.contains(w); });
    if (said && !std::all_of(phrase.words.begin(), phrase.words.end(), here)) return true;
  }
  return false;
}

std::optional<std::string> says_other_role(const eng::ModelData& data, size_t relation_at, const std::vector<std::string>& words,
                                           const WordSet& asked, const std::vector<std::optional<std::string>>& values) {
  // A word said once, in the asked phrase, names what is asked ("the percent elongation"),
  // not a value of another formula's quantity.
  // So does a word said once where the question writes whole the description of the quantity
  // left to find ("the ductility in percent elongation"), whatever the asked phrase's head.
  const auto& own = data.relations[relation_at].symbols;
  auto describes_the_unknown = [&](const std::string& w) {
    for (size_t k = 0; k < own.size(); ++k) {
      if (values[k]) continue;
      const WordSet described = content_set(own[k].desc);
      if (described.size() >= 2 && described.contains(w) &&
          std::all_of(described.begin(), described.end(),
                      [&](const std::string& d) { return std::find(words.begin(), words.end(), d) != words.end(); }))
        return true;
    }
    return false;
  };
  auto said = [&](const std::string& w) {
    const auto count = std::count(words.begin(), words.end(), w);
    return count > 1 || (count == 1 && !asked.contains(w) && !describes_the_unknown(w));
  };
  auto one_word = [](const std::string& role) { return role != "plain" && role.find('_') == std::string::npos; };
  // A word the formula's own assumptions write says the situation it holds in (a ratio of X
  // "under Y loading"), however another formula names a quantity by it.
  WordSet assumed;
  for (const std::string& a : data.relations[relation_at].assumptions)
    for (const std::string& w : content_set(a)) assumed.insert(w);
  for (size_t k = 0; k < own.size(); ++k) {
    if (!values[k] || !one_word(own[k].role) || std::find(words.begin(), words.end(), own[k].role) != words.end())
      continue;
    // "the diameter of the indenter ball": a word this quantity's own description holds
    // names it as well as the other formula's quantity.
    const WordSet described = content_set(own[k].desc);
    for (size_t r = 0; r < data.relations.size(); ++r) {
      if (r == relation_at) continue;
      for (const eng::RelationSymbol& s : data.relations[r].symbols) {
        if (s.kind != own[k].kind || !one_word(s.role) || !said(s.role) || described.contains(normalize_word(s.role)) ||
            assumed.contains(normalize_word(s.role)))
          continue;
        const bool here = std::any_of(own.begin(), own.end(), [&](const eng::RelationSymbol& o) { return o.role == s.role; });
        if (!here) return s.role;
      }
    }
  }
  return std::nullopt;
}

}  // namespace zy::ask::relations
