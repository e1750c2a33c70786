// The model catalog: what the pages show of each capability beside the engine (title,
// purpose, equation as styled pieces and as a formula tree, conditions, outputs, the
// example question and worked example) and its explanation templates; and the desktop's
// model table, which ties the model id to the built-in model and to its catalog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model.h"
#include "platform/json.h"

namespace qd {

// A run of an equation's text: 0 on the line, 1 raised, 2 lowered.
struct EqPiece {
  std::string text;
  std::uint8_t style = 0;
};

struct Output {
  std::string symbol;
  std::string meaning;
  std::string unit;
};

struct ExampleValue {
  std::string value;
  std::string unit;
};

// A formula tree as stored: ["tag", args...]; the typesetter gives the tags meaning.
using MathNode = zy::json::Value;

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqPiece> eq;
  std::optional<MathNode> math;
  std::vector<zy::json::Value> conditions;
  std::vector<std::optional<MathNode>> cond_math;
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  std::unordered_map<std::string, ExampleValue> example;
};

struct Explain {
  std::optional<std::string> short_text;
  std::optional<std::string> standard;
};

struct Catalog {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  std::unordered_map<std::string, CapData> caps;
  std::unordered_map<std::string, Explain> explain;

  const CapData* find_cap(std::string_view key) const;
  const Explain* find_explain(std::string_view key) const;
};

struct ModelEntry {
  const char* id;
  const zy::eng::Model& (*model)();
  std::string_view (*catalog_json)();
};

// The equation of a capability with no formula tree of its own, when it is written as
// plain text (no piece raised or lowered), to be typeset from that text; else empty.
std::string plain_equation_text(const CapData& cap);

// The program's models; a row's position is its index for catalog_for.
std::span<const ModelEntry> model_table();
// The row of a model id, nothing for an id the program does not have.
std::optional<std::size_t> model_row(std::string_view id);

// Reads a catalog document; nothing when the reader refuses it anywhere.
std::optional<Catalog> read_catalog(std::string_view text);

// The catalog of row `row`, read by the first caller of the process; the empty Catalog
// when the document is refused.
const Catalog& catalog_for(std::size_t row);

}  // namespace qd
