#include "ask/words/word_records.h"

namespace zy::ask {

std::vector<std::string> texts_of(const json::Value* list) {
  std::vector<std::string> texts;
  if (list && list->is_array())
    for (const json::Value& v : list->items())
      if (v.is_string()) texts.push_back(v.text());
  return texts;
}

// The records of the terms' "word_records" by their kind: "own_quantity" (its "names", each a
// list of words), "part_names", "repeat_unit_names" and "edge_words" (their "words"),
// and "fixed_angles" (its "systems": "words" and "gamma" in degrees). The rest of a record (what it means, the
// questions it must read its way and the ones it must keep) is for its readers and tests.
WordRecords word_records_of(const json::Value& terms) {
  WordRecords words;
  const json::Value* file = terms.is_object() ? terms.find("word_records") : nullptr;
  const json::Value* records = file && file->is_object() ? file->find("records") : nullptr;
  if (!records || !records->is_array()) return words;
  for (const json::Value& r : records->items()) {
    const json::Value* kind = r.is_object() ? r.find("kind") : nullptr;
    if (!kind || !kind->is_string()) continue;
    if (kind->text() == "own_quantity") {
      if (const json::Value* names = r.find("names"); names && names->is_array())
        for (const json::Value& name : names->items())
          if (std::vector<std::string> w = texts_of(&name); !w.empty()) words.own_quantities.push_back(std::move(w));
    } else if (kind->text() == "part_names") {
      for (std::string& w : texts_of(r.find("words"))) words.parts.push_back(std::move(w));
    } else if (kind->text() == "repeat_unit_names") {
      for (std::string& w : texts_of(r.find("words"))) words.repeat_units.push_back(std::move(w));
    } else if (kind->text() == "edge_words") {
      for (std::string& w : texts_of(r.find("words"))) words.cell_edges.push_back(std::move(w));
    } else if (kind->text() == "fixed_angles") {
      if (const json::Value* systems = r.find("systems"); systems && systems->is_array())
        for (const json::Value& system : systems->items()) {
          const json::Value* gamma = system.is_object() ? system.find("gamma") : nullptr;
          if (!gamma || !gamma->is_number()) continue;
          WordRecords::FixedAngles angles{texts_of(system.find("words")), gamma->as_double()};
          if (!angles.words.empty()) words.fixed_angles.push_back(std::move(angles));
        }
    }
  }
  return words;
}

}  // namespace zy::ask
