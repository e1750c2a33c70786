// What a question says of its situation that a capability's answer cannot hold: a named
// material taken past a limit of its row, a result asked at another temperature than its
// value was stated at, an asked noun the answering capability does not give.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/evidence/beyond_records.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"
#include "platform/json.h"
#include "ask/evidence/beyond_phrases.h"

namespace zy::ask {
struct NamedMaterials;
}

namespace zy::ask::beyond {

struct MaterialLimitBreach {
  const MaterialLimit* limit;
  std::string material;
  double stated;
  eng::MaterialValue recorded;
};

std::optional<MaterialLimitBreach> material_limit_breach(const BeyondRecords& records, const NamedMaterials* named,
                                                         const std::string& key, const json::Value& reply,
                                                         std::span<const Token> tokens);

// The noun phrase a question asks for, where its head noun heads a quantity the model names
// and is no word of the answering capability's results nor of its name: "the molar volume"
// of a density, "the surface energy" of a planar density. Only a phrase opened by an asking
// word, an arrow or the mark before a terse question's tail is read; a result asked by its
// symbol, or a noun the model knows as no quantity, says nothing.
std::optional<std::string> asked_noun_not_given(const eng::ModelData& data, const BeyondRecords& records,
                                                std::span<const Token> tokens, const json::Value& reply,
                                                const std::string& key);

// A result asked at one temperature ("the resistance at 250 °C") from a value stated at
// another ("1.7e-8 ohm m at 20 °C", "a room-temperature modulus of 207 GPa"), by a
// capability that takes no temperature: the value the input took is not the one at the
// asked temperature. The asked temperature and the stated one, as written.
std::optional<std::pair<std::string, std::string>> temperature_changed(const eng::ModelData& data,
                                                                       const BeyondRecords& records,
                                                                       std::span<const Token> tokens,
                                                                       const std::vector<Occurrence>& found,
                                                                       const json::Value& reply, const std::string& key);

// The capabilities whose results are headed by the asked noun, those sharing most of the
// asked words first: the refusal's suggestions, for what was asked.
std::vector<std::string> capabilities_giving(const eng::ModelData& data, std::string_view asked, size_t most);

}  // namespace zy::ask::beyond
