// Which formula readings stand beside the procedures: a formula is answered only where it
// gives what no procedure the question could mean gives, or takes what they take.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "ask/question/relation_reading.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_symbols.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask::relations {
namespace {

constexpr float kClaimFactor = 1.5f;

const eng::ProcedureSpec* find_procedure(const eng::ModelData& data, std::string_view key) {
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) return &p;
  return nullptr;
}

const eng::Dimensions kDimensionless{};

const eng::Dimensions& input_dims(const eng::ModelData& data, const eng::InputSpec& in) {
  const eng::Dimensions* d = kind_dims(data, in.kind);
  return d ? *d : kDimensionless;
}

bool takes_one_number(const eng::InputSpec& in) { return in.type == "number" || in.type == "integer"; }

bool holds_every(const WordSet& set, const std::vector<std::string>& words) {
  return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return set.contains(w); });
}

// The procedure takes the symbol as an input: one of its kind (for a pure number, which
// procedures file under "number", any pure number) whose name is the symbol's or whose
// meaning and textbook words hold every word of the symbol's description. An engineering
// strain is the strain a procedure takes; a characteristic strength is no applied stress,
// and a Larson-Miller parameter is not its constant.
bool takes_as_input(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSymbol& symbol,
                    const SymbolWords& words) {
  const bool pure_number = !words.dims || all_zero(*words.dims);
  const std::vector<std::string> desc = content_words(symbol.desc);
  for (const eng::InputSpec& in : spec.inputs) {
    const bool same_kind =
        in.kind == symbol.kind || (pure_number && takes_one_number(in) && all_zero(input_dims(data, in)));
    if (!same_kind) continue;
    if (in.symbol == symbol.name || holds_every(meaning_word_set(in), desc)) return true;
  }
  return false;
}

// The procedure computes the symbol: a result of its kind (for a pure number, any pure
// number) named by the symbol's name, or whose meaning and textbook words hold every word
// of the symbol's description, or whose meaning's words the symbol's own words all hold
// ("critical stress" of the critical stress for crack propagation).
bool gives_as_result(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSymbol& symbol,
                     const SymbolWords& words) {
  const bool pure_number = !words.dims || all_zero(*words.dims);
  const std::vector<std::string> desc = content_words(symbol.desc);
  for (const eng::OutputSpec& out : spec.outputs) {
    const eng::Dimensions* d = kind_dims(data, out.kind);
    const bool same_kind = out.kind == symbol.kind || (pure_number && (!d || all_zero(*d)));
    if (!same_kind) continue;
    if (out.symbol == symbol.name || holds_every(meaning_word_set(out), desc) ||
        holds_every(words.asked, content_words(out.meaning)))
      return true;
  }
  return false;
}

// Every value the formula reading places has an input of its kind in the procedure, one
// value to an input (a pure number to any input of a pure number): the procedure could
// have read them all.
bool could_hold(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSpec& relation,
                const CandidateReading& formula) {
  std::vector<char> taken(spec.inputs.size(), 0);
  for (const eng::GivenInput& given : formula.inputs) {
    const auto symbol = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                     [&](const eng::RelationSymbol& s) { return s.name == given.first; });
    if (symbol == relation.symbols.end()) return false;
    const eng::Dimensions* d = kind_dims(data, symbol->kind);
    const bool pure_number = !d || all_zero(*d);
    bool placed = false;
    for (size_t i = 0; i < spec.inputs.size() && !placed; ++i) {
      const eng::InputSpec& in = spec.inputs[i];
      if (taken[i] || !takes_one_number(in)) continue;
      if (in.kind == symbol->kind || (pure_number && all_zero(input_dims(data, in)))) taken[i] = placed = true;
    }
    if (!placed) return false;
  }
  return true;
}

// The reading asks a result computed from fewer inputs than the procedure takes, and two
// or more of those inputs are still needed.
bool lacks_two_of_its_result(const eng::ProcedureSpec& spec, const CandidateReading& r) {
  if (!r.target) return false;
  const auto out = std::find_if(spec.outputs.begin(), spec.outputs.end(),
                                [&](const eng::OutputSpec& o) { return o.symbol == *r.target; });
  if (out == spec.outputs.end() || out->from.empty()) return false;
  const auto lacking = std::count_if(out->from.begin(), out->from.end(), [&](const std::string& input) {
    return std::find(r.needs.begin(), r.needs.end(), input) != r.needs.end();
  });
  return lacking >= 2;
}

}  // namespace
}  // namespace zy::ask::relations

namespace zy::ask {

using namespace relations;

void settle_formula_readings(std::vector<CandidateReading>& readings, const eng::ModelData& data) {
  if (data.relations.empty()) return;
  const std::shared_ptr<const RelationTables> tables = shared_tables(data);
  auto relation_at = [&](const CandidateReading& r) -> std::optional<size_t> {
    const auto it = tables->relation_of.find(r.key);
    return it == tables->relation_of.end() ? std::nullopt : std::optional<size_t>(it->second);
  };
  bool procedure_read = false, procedure_complete = false;
  for (const CandidateReading& r : readings) {
    if (relation_at(r)) continue;
    procedure_read = true;
    procedure_complete = procedure_complete || r.complete();
  }
  if (!procedure_read) return;
  auto claimed = [&](const CandidateReading& formula, size_t at) {
    const eng::RelationSpec& relation = data.relations[at];
    const auto target = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                     [&](const eng::RelationSymbol& s) { return formula.target && s.name == *formula.target; });
    if (target == relation.symbols.end()) return true;
    const SymbolWords& words = tables->symbols[at][static_cast<size_t>(target - relation.symbols.begin())];
    for (const CandidateReading& r : readings) {
      if (relation_at(r)) continue;
      const eng::ProcedureSpec* spec = find_procedure(data, r.key);
      if (!spec || takes_as_input(data, *spec, *target, words) || !could_hold(data, *spec, relation, formula)) continue;
      // A procedure that computes the asked quantity from these values keeps the question
      // even when it doubts it or lacks a value: its reply says why, and the formula
      // answering in its place would skip that. Another procedure claims it when it
      // finds a result the question asks for and its words rank it near the formula.
      // A procedure that places none of the stated values the formula places every one of
      // reads the question less than the formula that answers what is asked ("h2+k2+l2=? d
      // .2087 nm, a .3615 nm" is no question of the intercepts of a plane, however its words
      // rank the procedure and whatever index it gives).
      if (r.inputs.empty() && !formula.inputs.empty() && r.unplaced > formula.unplaced) continue;
      // Nor one that lacks two or more of the very inputs its asked result is computed
      // from, where the formula reads every stated value whole: "A rod 120 mm long is
      // stretched by 1.5 mm. What is the strain?" states neither the load nor the modulus
      // the rod's strain takes, so no value was forgotten.
      if (formula.complete() && lacks_two_of_its_result(*spec, r)) continue;
      // Nor one that places fewer of the stated values than the formula, which places every
      // one, and still lacks two or more inputs none of which the formula reads: its words
      // alone ("how long", a time) named it, and the values stated are not its values. Where
      // it lacks a quantity the formula placed, the values may be its own, placed by it no
      // better than by the formula, and the question stays with the procedure.
      if (formula.complete() && formula.unplaced == 0 && r.unplaced > 0 && r.needs.size() >= 2 &&
          std::none_of(r.needs.begin(), r.needs.end(), [&](const std::string& need) {
            return std::any_of(formula.inputs.begin(), formula.inputs.end(),
                               [&](const eng::GivenInput& given) { return given.first == need; });
          }))
        continue;
      // Nor one that found no result among the question's words and doubts what is asked,
      // where the question writes the formula's own symbol for it and the formula reads
      // every stated value ("ε = ?"): its result is one the symbol could stand for, not the
      // one asked.
      if (formula.asked_by_symbol && !r.target && !r.doubts.empty() && formula.complete() && formula.unplaced == 0)
        continue;
      if (gives_as_result(data, *spec, *target, words)) return true;
      // Nor does one whose own result the question states ("h²+k²+l² for a = 0.4049 nm,
      // d = 0.1431 nm?" gives the spacing a procedure computes), where it leaves stated
      // values unplaced that the formula places.
      const bool states_its_result = std::any_of(formula.inputs.begin(), formula.inputs.end(), [&](const eng::GivenInput& given) {
        for (size_t k = 0; k < relation.symbols.size(); ++k)
          if (relation.symbols[k].name == given.first) return gives_as_result(data, *spec, relation.symbols[k], tables->symbols[at][k]);
        return false;
      });
      if (states_its_result && r.unplaced > formula.unplaced) continue;
      // Not by rank alone where the question leaves two or more of its quantities unstated
      // and the formula reads every value: that is no question of the procedure with a value
      // forgotten ("A stress of 100 MPa ... E = 69 GPa. What is the strain?" states no time
      // and no viscosity of a creeping solid).
      if (r.needs.size() >= 2 && formula.complete()) continue;
      // Nor where the procedure's reading doubts what is asked and the formula reads it
      // whole: "the shear strain" is no word of the modulus of resilience, whose yield
      // strain would take a shear stress and a shear modulus.
      if (!r.doubts.empty() && formula.complete()) continue;
      if (r.target && r.score * kClaimFactor >= formula.score) return true;
    }
    return false;
  };
  auto answers = [&](const CandidateReading& r) {
    const std::optional<size_t> at = relation_at(r);
    return at && r.complete() && !claimed(r, *at);
  };
  if (!procedure_complete && std::any_of(readings.begin(), readings.end(), answers))
    std::erase_if(readings, [&](const CandidateReading& r) { return !answers(r); });
  else
    std::erase_if(readings, [&](const CandidateReading& r) { return relation_at(r).has_value(); });
}

}  // namespace zy::ask
