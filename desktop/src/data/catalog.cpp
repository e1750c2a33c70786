/*
 * Turns a model's catalog text into typed records and hands them out by row of a fixed model
 * table. catalog_for takes the text from the table and passes it to read_catalog, which parses the
 * JSON and walks it top down through the read_ helpers, from catalog to capability to equation
 * piece, output and example. A record that breaks the expected shape raises RecordError, which
 * read_catalog turns into an empty optional. The resulting Catalog sits in a static cell per row,
 * which later lookups share.
 */
#include "data/catalog.h"

#include <array>
#include <utility>

#include "data/json_record.h"
#include "data/once_cell.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/version.h"

namespace qd {

using zy::json::Value;

namespace {

// A row's position is the index model_row returns and catalog_for takes. The array size is written
// by hand and must grow with the rows; a size too large would leave rows with null function
// pointers.
constexpr std::array<ModelEntry, 1> kModelTable{{
    {ms::kModelId, &ms::builtin_model, &ms::builtin_catalog_text},
}};

std::optional<MathNode> optional_tree(const Value& v) {
  if (v.is_null()) return std::nullopt;
  return v;
}

// The range is checked before the cast because narrowing would wrap: a style of 256 would become
// 0, which plain_equation_text takes for unstyled text.
EqPiece read_piece(const Value& v) {
  const zy::json::Array& pair = array_field(v, "capability", "eq");
  if (pair.size() != 2) throw RecordError("equation piece: expected [text, style]");
  EqPiece piece;
  piece.text = string_field(pair[0], "equation piece", "text");
  std::optional<int64_t> style = pair[1].is_number() ? pair[1].as_i64() : std::nullopt;
  if (!style || *style < 0 || *style > 255) throw RecordError("equation piece: style is not an integer from 0 to 255");
  piece.style = static_cast<std::uint8_t>(*style);
  return piece;
}

Output read_output(const Value& v) {
  auto f = record_fields(v, {"symbol", "meaning", "unit"}, "output");
  return Output{optional_string(f[0], "output", "symbol"), optional_string(f[1], "output", "meaning"),
                optional_string(f[2], "output", "unit")};
}

// The fields in f stand in the order of the names listed, so a name added in the middle shifts
// each index after it. Only "name" is required.
CapData read_cap(const Value& v) {
  static constexpr std::string_view what = "capability";
  auto f = record_fields(
      v, {"name", "kind", "purpose", "eq", "math", "conditions", "cond_math", "outputs", "question", "target", "example"},
      what);
  CapData cap;
  cap.name = string_field(required(f[0], what, "name"), what, "name");
  cap.kind = optional_string(f[1], what, "kind");
  cap.purpose = optional_string(f[2], what, "purpose");
  if (f[3]) {
    for (const Value& piece : array_field(*f[3], what, "eq")) cap.eq.push_back(read_piece(piece));
  }
  if (f[4]) cap.math = optional_tree(*f[4]);
  if (f[5]) cap.conditions = array_field(*f[5], what, "conditions");
  // A null entry still adds an element without a tree, so positions in cond_math stay those of the
  // JSON array.
  if (f[6]) {
    for (const Value& tree : array_field(*f[6], what, "cond_math")) cap.cond_math.push_back(optional_tree(tree));
  }
  if (f[7]) {
    for (const Value& out : array_field(*f[7], what, "outputs")) cap.outputs.push_back(read_output(out));
  }
  cap.question = optional_string(f[8], what, "question");
  // Target may be absent or null, and both leave it unset.
  if (f[9] && !f[9]->is_null()) cap.target = string_field(*f[9], what, "target");
  if (f[10]) {
    for (const auto& [name, value] : object_field(*f[10], what, "example")) {
      const zy::json::Array& pair = array_field(value, "example", name);
      if (pair.size() != 2) throw RecordError("example: \"" + name + "\" expected [value, unit]");
      cap.example.insert_or_assign(name,
                                   ExampleValue{string_field(pair[0], "example", name), string_field(pair[1], "example", name)});
    }
  }
  return cap;
}

Explain read_explain(const Value& v) {
  auto f = record_fields(v, {"short", "standard"}, "explanation");
  Explain e;
  if (f[0]) e.short_text = string_field(*f[0], "explanation", "short");
  if (f[1]) e.standard = string_field(*f[1], "explanation", "standard");
  return e;
}

Catalog read_catalog_record(const Value& v) {
  static constexpr std::string_view what = "catalog";
  auto f = record_fields(v, {"id", "dist", "display", "version", "caps", "explain"}, what);
  Catalog c;
  c.id = string_field(required(f[0], what, "id"), what, "id");
  c.dist = optional_string(f[1], what, "dist");
  c.display = string_field(required(f[2], what, "display"), what, "display");
  c.version = optional_string(f[3], what, "version");
  for (const auto& [key, cap] : object_field(required(f[4], what, "caps"), what, "caps")) {
    c.caps.insert_or_assign(key, read_cap(cap));
  }
  if (f[5]) {
    for (const auto& [key, e] : object_field(*f[5], what, "explain")) c.explain.insert_or_assign(key, read_explain(e));
  }
  return c;
}

}  // namespace

// The pointer leads into this catalog's own map, so it must not outlive the catalog.
const CapData* Catalog::find_cap(std::string_view key) const {
  auto it = caps.find(std::string(key));
  return it == caps.end() ? nullptr : &it->second;
}

const Explain* Catalog::find_explain(std::string_view key) const {
  auto it = explain.find(std::string(key));
  return it == explain.end() ? nullptr : &it->second;
}

std::span<const ModelEntry> model_table() { return kModelTable; }

std::optional<std::size_t> model_row(std::string_view id) {
  for (std::size_t i = 0; i < kModelTable.size(); ++i) {
    if (id == kModelTable[i].id) return i;
  }
  return std::nullopt;
}

// One malformed record discards the whole catalog, since there is no partial result.
std::optional<Catalog> read_catalog(std::string_view text) {
  zy::json::ParseResult parsed = parse_document(text);
  if (!parsed.ok()) return std::nullopt;
  try {
    return read_catalog_record(*parsed.value);
  } catch (const RecordError&) {
    return std::nullopt;
  }
}

// Empty when a math tree exists or any piece has a nonzero style: "a = " and "b", both of style 0,
// give "a = b", but one styled piece gives nothing.
std::string plain_equation_text(const CapData& cap) {
  if (cap.math) return {};
  std::string text;
  for (const EqPiece& piece : cap.eq) {
    if (piece.style != 0) return {};
    text += piece.text;
  }
  return text;
}

// A row past the table throws std::out_of_range from at(), before the lambda indexes the table.
// Unreadable text yields an empty Catalog, so callers see lookups that find nothing, not an error.
const Catalog& catalog_for(std::size_t row) {
  static std::array<OnceCell<Catalog>, kModelTable.size()> cells;
  return cells.at(row).get([row] { return read_catalog(kModelTable[row].catalog_json()).value_or(Catalog{}); });
}

}  // namespace qd
