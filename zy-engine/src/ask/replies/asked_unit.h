// A result asked for in a unit of another quantity ("the rate in mol/(m²·s)" of a result
// that is a speed): the answer would be a number of something else.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "ask/forms/unit_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask {

// The unit, as written, that the asking clause wants the result in ("in mol/m²·s" ending
// the clause), where no quantity of the answering capability or formula, given or taken,
// is measured in its dimensions; nothing otherwise, and for a dimensionless unit. A count of
// the `counted` things over a unit ("in atoms per m² per second") is a unit too.
std::optional<std::string> asked_unit_of_another_quantity(const eng::ModelData& data, std::span<const Token> tokens,
                                                          const json::Value& reply, forms::CountedWords counted = {});

// "how many X per mm^3", "the number of X per cm^3": a count asked per a unit,
// as written ("per mm^3"),
// where no quantity of the answering capability or formula is measured in that unit's
// inverse dimensions; nothing otherwise. A count asked of `area_counts` things per the very
// area they are counted in ("how many X per square inch" of an X the data counts in one) is a number of them, which a
// capability giving such a count gives.
std::optional<std::string> asked_count_per_unit_not_given(const eng::ModelData& data, std::span<const Token> tokens,
                                                          const json::Value& reply,
                                                          std::span<const AreaCount> area_counts = {});

// The reply turned into a refusal: the count asked is not what the capability gives.
json::Value refuse_for_count_per_unit(const eng::ModelData& data, const json::Value& reply, const std::string& per);

// A solved answer in SI where the asking clause wants it in another unit of the same
// dimensions ("the toughness in psi√in."): the answer gains "in_asked_unit", the value in
// that unit and the unit as written. Any other reply comes back as it was.
json::Value show_in_asked_unit(std::span<const Token> tokens, json::Value reply);

// The reply turned into a refusal that says so, keeping what was read.
json::Value refuse_for_asked_unit(const json::Value& reply, const std::string& unit);

// A question that states every value of its result's dimensions in one unit outside the
// metric system ("0.0006 in", "a load of 500 lbf") reads its result in that unit too: the
// answer is shown in it, where the question asks no other unit. The SI values stay.
void show_in_stated_unit(const eng::ModelData& data, const std::vector<Token>& tokens, json::Value& reply);

}  // namespace zy::ask
