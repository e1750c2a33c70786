// The checks and finishing of a relation's reading once its stated values are placed: a
// second state's value, the asked quantity stated, a value named as another quantity, the
// signs a wording gives, the values a phrase implies, what the reading still needs and the
// asked words it leaves unread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_states.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"

namespace zy::ask::relations {

std::nullopt_t not_read(const eng::RelationSpec& relation, std::string_view why) {
  if (const char* flag = std::getenv("ZY_ASK_DEBUG"); flag && std::string_view(flag) == "1") {
    const std::string line = "formula not read: " + relation.key + " (" + std::string(why) + ")\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return std::nullopt;
}

std::optional<CandidateReading> finish_relation_reading(const eng::ModelData& data, const SearchIndex& index,
                                                        const RelationTables& tables, size_t relation_at,
                                                        const QuestionFacts& q, float score, RelationPlacement& placement,
                                                        CandidateReading reading) {
  const eng::RelationSpec& relation = data.relations[relation_at];
  const auto& symbols = relation.symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];
  const size_t target = placement.target;
  const std::vector<size_t>& others = placement.others;
  const std::vector<std::pair<size_t, size_t>>& pairs = placement.pairs;
  const std::vector<std::optional<size_t>>& given_to = placement.given_to;
  const std::vector<char>& by_list = placement.by_list;
  std::vector<std::pair<std::string, std::string>>& sign_words = placement.sign_words;

  // A value stated as the one before it again, in another condition, is that quantity at a
  // second state: it fills the other state's symbol of the first value's (the state reached
  // from an original one), or the formula does not read the question (the pre-exponential
  // factor is no second diffusion coefficient).
  for (const auto& [row, c] : pairs) {
    const size_t r = row;  // a binding is no variable a lambda may capture (clang 14)
    if (q.stated[r].second_of == SIZE_MAX) continue;
    const auto first = std::find_if(pairs.begin(), pairs.end(), [&](const std::pair<size_t, size_t>& p) {
      return q.stated[p.first].at == q.stated[r].second_of;
    });
    const size_t k = others[c];
    if (first == pairs.end()) return not_read(relation, "a second value of a stated quantity");
    const size_t k1 = others[first->second];
    if (!other_state_of(symbols[k1], symbols[k]) && !(words[k1].of_start && symbols[k1].kind == symbols[k].kind))
      return not_read(relation, "a second value of a stated quantity");
  }

  // The quantity asked is none the question states: a value of its dimensions whose words
  // name it at least as well as the symbol the value went to is its own ("D0 = 2.3e-5 m²/s
  // ...: diffusion coefficient?" asks for D, not for D0), and the relation is not read.
  if (const eng::Dimensions* target_dims = words[target].dims)
    for (const auto& [r, c] : pairs) {
      if (!(q.stated[r].dims == *target_dims)) continue;
      // A melting point is no undercooling below it, whatever words their names share: a
      // value placed into a quantity of another kind is not the asked one's.
      if (symbols[others[c]].kind != symbols[target].kind) continue;
      // The value of the other state, given to its symbol, is the asked one's twin, not it.
      if (given_to[r] && other_state_of(symbols[others[c]], symbols[target])) continue;
      // "with n = 2 and k = 0.05 min^-2. What fraction ...": a value the question writes with
      // another quantity's symbol of this formula is that quantity's, whatever words stand
      // before the symbol.
      if (const std::optional<size_t> written = q.stated[r].symbol_in[relation_at]; written && *written != target)
        continue;
      // A value listed with a name of another quantity of this formula is that quantity's.
      if (by_list[r]) continue;
      // A value given to one of two states ("0.039 mm after 30 min and 0.066 mm after 90
      // min") is that state's, whatever else its words name: the original diameter asked
      // beside them is neither.
      const eng::RelationSymbol& placed = symbols[others[c]];
      if (given_to[r] && std::any_of(symbols.begin(), symbols.end(), [&](const eng::RelationSymbol& s) {
            return other_state_of(placed, s);
          }))
        continue;
      // A symbol named only by a condition (terms' "named_roles": "nonporous", "dense") is
      // the value's where the value's clause names that condition, and not where it does not,
      // however alike their other words: "A nonporous ceramic has a flexural strength of
      // 100 MPa" states the nonporous one and asks the other, "A ceramic with 8 % porosity
      // has a flexural strength of 180 MPa ... of the nonporous ceramic?" the reverse.
      const std::vector<std::string>& pieces = q.stated[r].clause_pieces;
      auto named_by_condition = [&](size_t k) {
        const std::vector<std::vector<std::string>>& naming = tables.naming[relation_at][k];
        return std::any_of(naming.begin(), naming.end(),
                           [&](const std::vector<std::string>& p) { return occurs_or_prefixes(p, pieces); });
      };
      const bool target_by_condition = !tables.naming[relation_at][target].empty();
      if (target_by_condition && !named_by_condition(target)) continue;
      if (named_by_condition(others[c]) && !named_by_condition(target)) continue;
      // The one value of a changing quantity, stated before every other value but those
      // written with their symbols and in a clause of its own, is where the change starts, the
      // asked one where it ends: "It is 0.020 mm at first. ... What is it after 1 h?". Not a
      // value stated beside or after a time or another condition, which may be a later state's.
      if (words[others[c]].of_start && !words[target].of_start) {
        const size_t clause = static_cast<size_t>(
            std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), q.stated[r].at) - q.clause_breaks.begin());
        bool alone = true;
        for (size_t o = 0; o < q.stated.size() && alone; ++o) {
          if (o == r) continue;
          const size_t other_clause = static_cast<size_t>(
              std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), q.stated[o].at) - q.clause_breaks.begin());
          alone = given_to[o].has_value() || (o > r && other_clause != clause);
        }
        const eng::Dimensions& dims = q.stated[r].dims;
        const size_t of_kind = static_cast<size_t>(std::count_if(
            q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) { return sq.dims == dims; }));
        if (alone && of_kind == 1) continue;
      }
      // Words of the asked phrase itself ("What rod diameter gives an elongation of 0.1 mm")
      // name the asked quantity, not the value.
      std::vector<ContextWord> near;
      for (const ContextWord& w : q.stated[r].near_words)
        if (q.stated[r].own_words.contains(w.word)) near.push_back(w);
      const float own = context_score(near, words[target].named, index.idf);
      const float placed_score = context_score(near, words[others[c]].named, index.idf);
      // Of a start and the state a change reaches, the asked phrase names one by the model's
      // label of its very role, with a word the other lacks ("What was the initial ...?"): a
      // value whose own words name the other and lack that word is the other's, however
      // alike their other words.
      // So too where the model gives the two states one kind and role and their words alone
      // tell them apart ("original diameter", "final diameter"): a value placed at the start,
      // which its words name as the thing is before it changes, is not the end state asked.
      auto says_start = [&](size_t k) {
        const json::Value* starts = member(data.terms, "start_roles", json::Type::Array);
        return starts && std::any_of(starts->items().begin(), starts->items().end(), [&](const json::Value& role) {
                 return role.is_string() && words[k].named.contains(normalize_word(role.text()));
               });
      };
      const bool two_states = words[others[c]].of_start != words[target].of_start ||
                              (symbols[others[c]].kind == symbols[target].kind && symbols[others[c]].role == symbols[target].role &&
                               says_start(others[c]) && !says_start(target));
      if (placed_score > 0.0f && two_states && q.label && q.label->role != "plain" &&
          q.label->kind == symbols[target].kind && q.label->role == symbols[target].role) {
        bool told_apart = false, said_of_value = false;
        for (const std::string& w : q.asked) {
          if (!words[target].named.contains(w) || words[others[c]].named.contains(w)) continue;
          told_apart = true;
          said_of_value = said_of_value || q.stated[r].own_words.contains(w);
        }
        if (told_apart && !said_of_value) continue;
      }
      // A part's strength written as a label beside the whole's asked strength: words that
      // are a whole label of the very quantity the value fills (of its kind and role, a label
      // that does not ask the asked one too) say it is that one, whatever words the asked
      // one shares.
      const WordSet& value_words = q.stated[r].own_words;
      if (own > 0.0f && own >= placed_score && !placed.role.empty() && placed.role != "plain" && placed.role != symbols[target].role &&
          !role_includes(data.terms, symbols[target].role, placed.role) &&
          std::any_of(tables.labels.begin(), tables.labels.end(), [&](const LabelEntry& l) {
            return l.forms.size() >= 2 && l.label->kind == placed.kind && l.label->role == placed.role &&
                   std::all_of(l.forms.begin(), l.forms.end(), [&](const std::string& w) { return value_words.contains(w); });
          }))
        continue;
      // "30 wt% glass" is a share of the weight, given to the fraction that weighs: it
      // is no volume fraction asked beside it, whatever the words of the part they share.
      if (q.stated[r].by_weight && weighs(words[others[c]].named) && !weighs(words[target].named)) continue;
      if (own > 0.0f && own >= placed_score) return not_read(relation, "the asked quantity is stated");
    }

  // A value the question names as another quantity of its dimensions ("a true strain of
  // 0.2" where the relation has only an engineering strain) is not this symbol's.
  // A value listed with its own name has it from the list, not from the names around it.
  for (const auto& [r, c] : pairs) {
    if (by_list[r]) continue;
    const eng::RelationSymbol& s = symbols[others[c]];
    const WordSet& near = q.stated[r].own_words;
    for (const LabelEntry& l : tables.labels) {
      // A label of a role the symbol's includes ("a true plastic strain" of the first true
      // strain) names this very quantity.
      if (l.forms.size() < 2 || l.label->role == "plain" ||
          (l.label->kind == s.kind && (l.label->role == s.role || role_includes(data.terms, s.role, l.label->role))))
        continue;
      if (!l.dims || !(*l.dims == q.stated[r].dims)) continue;
      bool named = true, own = true;
      for (const std::string& w : l.forms) {
        named = named && near.contains(w);
        own = own && words[others[c]].named.contains(w);
      }
      if (named && !own) return not_read(relation, "a value is named as another quantity");
    }
  }

  // "loaded to a stress of 300 MPa" says nothing of yielding: a yield strength takes a
  // stress only where the question speaks of yielding or names the symbol.
  for (const auto& [r, c] : pairs) {
    const std::vector<std::vector<std::string>>& naming = tables.naming[relation_at][others[c]];
    if (naming.empty() || given_to[r]) continue;
    if (std::none_of(naming.begin(), naming.end(), [&](const std::vector<std::string>& p) { return occurs_or_prefixes(p, q.words); }))
      return not_read(relation, "a value the question does not name as " + symbols[others[c]].desc);
  }

  std::vector<std::optional<std::string>> values(symbols.size());
  for (const auto& [r, c] : pairs) {
    values[others[c]] = q.stated[r].text;
    if (q.stated[r].in_percent && words[others[c]].fraction) *values[others[c]] += " %";
    // Only a percent of a named share ("wt%") says the values are compositions; a bare "%"
    // may be any ratio's.
    else if (q.stated[r].in_percent && q.stated[r].percent_unit != "%" && !words[target].fraction &&
             symbols[others[c]].kind == symbols[target].kind)
      reading.result_percent = q.stated[r].percent_unit;
    // "the volume decreases by 1.5 %", "a 2 % contraction": the size of a change that falls,
    // stated without its sign, is a negative change.
    const eng::RelationSymbol& s = symbols[others[c]];
    const bool a_change = words[others[c]].difference || s.desc.find("change") != std::string::npos;
    // A difference across a layer is a size whichever way it falls.
    if (s.sign == "any" && a_change && s.role != "difference" && !q.stated[r].text.starts_with("-") &&
        !q.stated[r].text.starts_with("\u2212") && names_a_fall(q.stated[r].own_words, s.desc))
      values[others[c]] = "-" + q.stated[r].text;
    // "a compressive stress of 172 MPa": the one absolute quantity the situation word signs
    // ("negative in compression"), stated without a sign and named by that word, is negative.
    if (const std::optional<std::string> stem = negative_stem(s.desc);
        stem && s.sign == "any" && !words[others[c]].difference && !values[others[c]]->starts_with("-") &&
        !values[others[c]]->starts_with("\u2212") &&
        std::count(tables.sign_stems[relation_at].begin(), tables.sign_stems[relation_at].end(), *stem) == 1 &&
        std::any_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(),
                    [&](const std::string& w) { return w.starts_with(*stem); })) {
      values[others[c]] = "-" + *values[others[c]];
      std::erase_if(sign_words, [&](const auto& sw) { return sw.first == *stem; });
    }
    // "a minimum of −90 MPa (compression)": the word agrees with the sign already written,
    // and is read.
    else if (stem && s.sign == "any" && !words[others[c]].difference &&
             (values[others[c]]->starts_with("-") || values[others[c]]->starts_with("\u2212")) &&
             std::any_of(q.stated[r].own_words.begin(), q.stated[r].own_words.end(),
                         [&](const std::string& w) { return w.starts_with(*stem); }))
      std::erase_if(sign_words, [&](const auto& sw) { return sw.first == *stem; });
    // "ΔHf = −2.53 × 10⁹ J/m³": a size whose sign a course writes by its own convention
    // (heat given off on freezing) enters as the size the formula takes.
    if (s.either_sign_stated) {
      std::string& text = *values[others[c]];
      if (text.starts_with("-")) text.erase(0, 1);
      else if (text.starts_with("\u2212")) text.erase(0, std::string("\u2212").size());
    }
  }

  for (const auto& [stem, w] : sign_words) reading.doubts.push_back("the wording '" + w + "' is not read by this reader");

  if (const json::Value* implied = member(data.terms, "implied", json::Type::Array)) {
    auto role_of = [](const json::Value& entry) {
      const json::Value* role_v = entry.find("role");
      return role_v && role_v->is_string() ? role_v->text() : std::string("plain");
    };
    auto value_of = [](const json::Value& entry) {
      const json::Value* value_v = entry.find("value");
      return value_v && value_v->is_number() ? value_v->as_double() : std::nan("");
    };
    std::vector<const json::Value*> written;
    for (const json::Value& entry : implied->items())
      if (entry.is_object() && occurs(model_phrase_words(text_member(entry, "phrase")), q.words)) written.push_back(&entry);
    for (const json::Value* entry : written) {
      const std::string& kind = text_member(*entry, "kind");
      const std::string role = role_of(*entry);
      const double value = value_of(*entry);
      // "one structure at room temperature and another above 912 °C": phrases that imply two values of one
      // quantity leave it unsaid; which one the formula is asked of is not for the reader.
      if (std::any_of(written.begin(), written.end(), [&](const json::Value* other) {
            return text_member(*other, "kind") == kind && role_of(*other) == role && !(value_of(*other) == value);
          }))
        continue;
      for (size_t k : others) {
        if (symbols[k].kind != kind || symbols[k].role != role || values[k]) continue;
        values[k] = num::float_repr(value) + " " + text_member(*entry, "unit");
        break;
      }
    }
  }

  // "d(110) = 0.2027 nm; cell edge?": the one plane stated gives the sum of its
  // squared indices to the formula that takes that sum. Any other formula, or planes of
  // several sums, leaves the indices a list it does not read.
  if (!q.plane_sums.empty()) {
    const bool one_sum = std::all_of(q.plane_sums.begin(), q.plane_sums.end(),
                                     [&](int64_t s) { return s == q.plane_sums[0]; });
    bool taken = false;
    for (size_t k : others)
      if (one_sum && !values[k] && symbols[k].role == "index_sum") {
        values[k] = std::to_string(q.plane_sums[0]);
        taken = true;
        break;
      }
    if (!taken) reading.doubts.push_back("a list of values");
  }

  for (size_t k : others) {
    if (values[k]) continue;
    const auto& def = symbols[k].default_value;
    bool needed = !def;
    if (def)
      for (const std::string& tag : def->unless) needed = needed || q.tags.contains(tag);
    if (needed) reading.needs.push_back(symbols[k].name);
  }
  for (size_t k = 0; k < symbols.size(); ++k)
    if (values[k]) reading.inputs.emplace_back(symbols[k].name, eng::input_str(*values[k]));
  // "How much must its temperature rise for the thermal stress to reach 180 MPa?": a change
  // the formula signs by a direction ("negative when cooled") and solves as the negative of
  // the others (ΔT = −σ/(E α)), asked where the question says it went up, comes out of a
  // magnitude read into another quantity it signs by a word ("negative in compression")
  // negative, the wrong sign for a rise.
  const auto form = relation.forms.find(symbols[target].name);
  // A product with an odd count of negative numbers among its factors, however nested.
  auto negated = [](const eng::ExpressionNode& node) {
    auto negative = [](const eng::ExpressionNode& n, auto& self) -> bool {
      if (n.kind == eng::NodeKind::Number) return n.value < 0;
      if (n.kind == eng::NodeKind::Rational) return n.numerator * n.denominator < 0;
      if (n.kind != eng::NodeKind::Product) return false;
      bool odd = false;
      for (const eng::ExpressionNode& factor : n.children) odd = odd != self(factor, self);
      return odd;
    };
    return negative(node, negative);
  };
  if (words[target].difference && negative_stem(symbols[target].desc) && form != relation.forms.end() &&
      !form->second.empty() && negated(form->second.front().form)) {
    static constexpr std::string_view kRise[] = {"rise", "rising", "rose", "raise", "increas"};
    const std::span<const std::string> field_rise = field_word_list("stems_of_a_rise");
    const bool rises = std::any_of(q.words.begin(), q.words.end(), [&](const std::string& w) {
      return std::any_of(std::begin(kRise), std::end(kRise), [&](std::string_view stem) { return w.starts_with(stem); }) ||
             std::any_of(field_rise.begin(), field_rise.end(), [&](const std::string& stem) { return w.starts_with(stem); });
    });
    for (size_t k = 0; k < symbols.size() && rises; ++k)
      if (k != target && values[k] && !values[k]->starts_with("-") && negative_stem(symbols[k].desc)) {
        reading.doubts.push_back("the question says the " + symbols[target].desc.substr(0, symbols[target].desc.find(" (")) +
                                 " went up, which makes the " + symbols[k].desc.substr(0, symbols[k].desc.find(" (")) +
                                 " negative: the value stated is its magnitude");
        break;
      }
  }

  if (const auto role = says_other_role(data, relation_at, q.words, q.asked, values))
    reading.doubts.push_back("the question says '" + *role + "', a quantity of another formula");
  reading.doubts.insert(reading.doubts.end(), q.notes.begin(), q.notes.end());
  const eng::RelationSymbol& t = symbols[target];
  // "What maximum stress gives ...": a bound word is no bound where with the asked words it
  // writes whole the description of a quantity of the target's kind that this formula lacks
  // (another formula's maximum stress), and the target's own description is not so written.
  const auto names_a_quantity_not_here = [&](const std::string& w) {
    const auto whole = [&](const std::string& desc) {
      const WordSet own = content_set(desc.substr(0, desc.find(" (")));
      return own.contains(w) && std::all_of(own.begin(), own.end(), [&](const std::string& x) { return q.asked.contains(x); });
    };
    if (whole(t.desc)) return false;
    for (size_t r = 0; r < data.relations.size(); ++r)
      for (const eng::RelationSymbol& s : data.relations[r].symbols)
        if (r != relation_at && s.kind == t.kind && whole(s.desc) &&
            std::none_of(symbols.begin(), symbols.end(), [&](const eng::RelationSymbol& o) { return o.role == s.role; }))
          return true;
    return false;
  };
  for (const std::string& w : q.leftover) {
    if (!q.asked_symbol.empty()) break;  // the symbol itself names what is asked
    if (words[target].asked.contains(w) || is_data_noun(w) || (bounds_the_asked(w) && !names_a_quantity_not_here(w))) continue;
    // "the bar's cost": the thing the formula's quantities are of names no other quantity.
    if (is_subject_word(w) && std::any_of(symbols.begin(), symbols.end(), [&](const eng::RelationSymbol& s) {
          return content_set(s.desc).contains(w);
        }))
      continue;
    // "the magnitude of the field" asks the quantity itself where it cannot be negative.
    if (t.sign == "positive" && w == normalize_word("magnitude")) continue;
    reading.doubts.push_back("the asked '" + w + "' is not part of " + t.desc);
    break;
  }

  // "How much heat is released when it cools?": the amount a body gives up is asked, counted
  // the other way from the heat the formula takes in.
  if (t.sign == "any" && !words[target].difference && in_field_word_list("roles_asked_as_given_up", t.role)) {
    const std::span<const std::string> stems = field_word_list("stems_of_giving_up");
    reading.result_given_up = std::any_of(q.asking_clause_words.begin(), q.asking_clause_words.end(), [&](const std::string& w) {
      return std::any_of(stems.begin(), stems.end(), [&](const std::string& stem) { return w.starts_with(stem); });
    });
  }
  reading.key = relation.key;
  reading.target = t.name;
  reading.asked_by_symbol = !q.asked_symbol.empty() && relation_at < q.asked_in.size() && q.asked_in[relation_at] == target;
  reading.score = score;
  return reading;
}

}  // namespace zy::ask::relations
