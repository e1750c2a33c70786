/*
 * Turns the built-in index text into IndexModel records and answers lookups on them. The parsed
 * tree is read from the top down by read_model, read_topic and read_cap, whose RecordError becomes
 * an IndexFailure in read_family_index, as a parse error does, so a caller has one kind of failure
 * to handle. family_index does this once for the process. The lookups return pointers into the
 * index they are given, which must therefore outlive them and stay unchanged.
 */
#include "data/family_index.h"

#include <utility>

#include "data/json_record.h"
#include "data/once_cell.h"
#include "lib/documents.h"
#include "lib/version.h"

namespace qd {

using zy::json::Value;

namespace {

// A capability is a plain array whose positions carry the meaning: key, title, kind. Two elements
// give the error "capability: expected three strings, got 2". The kind may be any string here.
IndexCap read_cap(const Value& v) {
  const zy::json::Array& triple = array_field(v, "capability", "caps");
  if (triple.size() != 3) throw RecordError("capability: expected three strings, got " + std::to_string(triple.size()));
  return IndexCap{string_field(triple[0], "capability", "key"), string_field(triple[1], "capability", "title"),
                  string_field(triple[2], "capability", "kind")};
}

IndexTopic read_topic(const Value& v) {
  // The subscripts of f follow the order of this name list, not the order in the document, so a
  // change to the list must change the subscripts too.
  auto f = record_fields(v, {"name", "caps"}, "topic");
  IndexTopic topic;
  topic.name = string_field(required(f[0], "topic", "name"), "topic", "name");
  for (const Value& cap : array_field(required(f[1], "topic", "caps"), "topic", "caps")) {
    topic.caps.push_back(read_cap(cap));
  }
  return topic;
}

IndexModel read_model(const Value& v) {
  auto f = record_fields(v, {"id", "display", "field", "summary", "version", "topics"}, "model");
  IndexModel model;
  model.id = string_field(required(f[0], "model", "id"), "model", "id");
  model.display = string_field(required(f[1], "model", "display"), "model", "display");
  model.field = string_field(required(f[2], "model", "field"), "model", "field");
  model.summary = string_field(required(f[3], "model", "summary"), "model", "summary");
  model.version = string_field(required(f[4], "model", "version"), "model", "version");
  for (const Value& topic : array_field(required(f[5], "model", "topics"), "model", "topics")) {
    model.topics.push_back(read_topic(topic));
  }
  return model;
}

}  // namespace

FamilyIndex read_family_index(std::string_view text, std::string_view keep_id) {
  const std::string failure = "the bundled index is valid";
  zy::json::ParseResult parsed = parse_document(text);
  if (!parsed.ok()) {
    // A parse error can give a line and column; a RecordError, caught further down, names the
    // record and key instead.
    throw IndexFailure(failure + ": " + parsed.error.message + " at line " + std::to_string(parsed.error.line) +
                       ", column " + std::to_string(parsed.error.column));
  }
  if (!parsed.value->is_array()) throw IndexFailure(failure + ": expected an array of models");
  FamilyIndex index;
  try {
    // Every model is read, so a fault in another model's entry is still a fault.
    for (const Value& v : parsed.value->items()) {
      IndexModel model = read_model(v);
      // The id is compared before the move empties the model. If no id matches, the result is an
      // empty index, not a failure.
      if (model.id == keep_id) index.push_back(std::move(model));
    }
  } catch (const RecordError& e) {
    throw IndexFailure(failure + ": " + e.what());
  }
  return index;
}

const FamilyIndex& family_index() {
  // If the build throws, the cell stays empty and the next call reads the text again.
  static OnceCell<FamilyIndex> cell;
  return cell.get([] { return read_family_index(ms::builtin_family_index_text(), ms::kModelId); });
}

const IndexModel* find_index_model(const FamilyIndex& index, std::string_view id) {
  for (const IndexModel& m : index) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

std::optional<IndexPlace> find_index_cap(const IndexModel& model, std::string_view key) {
  for (const IndexTopic& topic : model.topics) {
    for (const IndexCap& cap : topic.caps) {
      // Keys are compared whole, and both pointers lead into model, so no topic or capability is
      // copied.
      if (cap.key == key) return IndexPlace{&topic, &cap};
    }
  }
  return std::nullopt;
}

std::size_t capability_count(const IndexModel& model) {
  std::size_t n = 0;
  for (const IndexTopic& topic : model.topics) n += topic.caps.size();
  return n;
}

std::size_t formula_count(const IndexModel& model) {
  std::size_t n = 0;
  // Counts the exact word formula; a capability of any other kind still adds to capability_count.
  for (const IndexTopic& topic : model.topics)
    for (const IndexCap& cap : topic.caps) n += cap.kind == "formula" ? 1 : 0;
  return n;
}

}  // namespace qd
