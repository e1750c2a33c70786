// A result whose sign tells a direction (a change, a stress negative in compression) asked
// as the size of that direction: "by how much does it shrink", "what compressive stress".
#pragma once

#include <span>

#include "ask/words/tokens.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask {

// A solved answer below zero whose quantity the model signs by a direction, where the asked
// phrase names that direction or asks the size outright ("words_asking_a_size"): the value
// shown is the size, the signed value stays beside it ("signed_value", and the results
// computed), and the message says in words which way it went. Any other reply is left as it is;
// so is a change asked as itself ("what is the change in length").
void show_asked_size(const eng::ModelData& data, std::span<const Token> tokens, json::Value& reply);

}  // namespace zy::ask
