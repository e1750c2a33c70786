#include "ask/replies/asked_unit.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "ask/numbers/stated_numbers.h"
#include "ask/question/procedure_steps.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

// The dimensions of every quantity the capability or formula gives or takes, by its kinds.
std::vector<eng::Dimensions> quantity_dimensions(const eng::ModelData& data, const std::string& key) {
  std::vector<std::string> kinds;
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) {
      for (const eng::InputSpec& in : p.inputs) kinds.push_back(in.kind);
      for (const eng::OutputSpec& out : p.outputs) kinds.push_back(out.kind);
    }
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const eng::RelationSymbol& s : r.symbols) kinds.push_back(s.kind);
  std::vector<eng::Dimensions> dims;
  for (const std::string& kind : kinds)
    if (auto it = data.kinds.find(kind); it != data.kinds.end()) dims.push_back(it->second.dims);
  return dims;
}

}  // namespace

std::optional<std::string> asked_unit_of_another_quantity(const eng::ModelData& data, std::span<const Token> tokens,
                                                          const json::Value& reply) {
  const json::Value* outcome = reply.find("outcome");
  const json::Value* key = reply.find("capability");
  if (!outcome || !outcome->is_string() || outcome->text() != "SOLVED" || !key || !key->is_string()) return std::nullopt;
  const std::vector<Token> all(tokens.begin(), tokens.end());
  const auto [start, end] = find_asking_clause(tokens);
  for (size_t at = start; at < end && at < all.size(); ++at) {
    if (all[at].kind != TokenKind::Word || all[at].text != "in") continue;
    const std::optional<UnitReading> unit = unit_after_number(all, at);
    if (!unit || is_dimensionless(unit->unit.dims)) continue;
    // Only a unit that ends the clause is the one the result is wanted in: "in mm at 20 °C"
    // may be the state of a value.
    const size_t after = at + unit->tokens_used + 1;
    // A unit read short ("mm" of "mm/y") is followed by more of itself, not by a clause's end.
    static constexpr std::string_view kEnds[] = {".", "?", "!", ",", ";", ":"};
    if (after < all.size() && (all[after].kind != TokenKind::Mark ||
                               std::find(std::begin(kEnds), std::end(kEnds), all[after].raw) == std::end(kEnds)))
      continue;
    const std::vector<eng::Dimensions> dims = quantity_dimensions(data, key->text());
    if (dims.empty()) return std::nullopt;
    if (std::find(dims.begin(), dims.end(), unit->unit.dims) != dims.end()) return std::nullopt;
    return unit->unit_text;
  }
  return std::nullopt;
}

json::Value refuse_for_asked_unit(const json::Value& reply, const std::string& unit) {
  json::Object kept;
  for (const json::Member& m : reply.members())
    if (m.first != "answer" && m.first != "outcome" && m.first != "message" && m.first != "left_out") kept.push_back(m);
  const json::Value* name = reply.find("name");
  const std::string what = name && name->is_string() ? name->text() : std::string("this capability");
  json::Value refused = json::Value::object(std::move(kept));
  refused.set("outcome", json::Value::string("NEEDS_INPUT"));
  refused.set("needs", json::Value::array());
  refused.set("message", json::Value::string("This looks like " + what +
                                             ", but the question could not be read completely (the result is asked in " +
                                             unit + ", a unit of no quantity it gives or takes). Check the inputs and "
                                             "solve it from the form."));
  return refused;
}

}  // namespace zy::ask
