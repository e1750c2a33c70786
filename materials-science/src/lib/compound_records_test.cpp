// Every record of the model's compounds (data/compounds.json), of its structures' names
// (data/structure_names.json) and of its words for stated values (data/word_records.json) reads its corpus through the whole reader: each question it "reads" is answered by the capability with the inputs the
// record says, and read otherwise by the model without the record; each question it
// "keeps" is read as the model without the record reads it, with the inputs given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;
using ms::testing::inputs_of;

std::vector<json::Value> records(std::string_view file) {
  const json::Value* compounds = ms::builtin_model().data.terms.find(file);
  const json::Value* list = compounds ? compounds->find("records") : nullptr;
  return list && list->is_array() ? list->items() : std::vector<json::Value>{};
}

// The built-in model with record `left_out` dropped from its compounds. Kept to the end of the
// process: the index cache knows a model by its address.
const eng::Model& model_without(const std::string& file, size_t left_out) {
  static std::map<std::pair<std::string, size_t>, std::unique_ptr<eng::Model>> models;
  std::unique_ptr<eng::Model>& m = models[{file, left_out}];
  if (!m) {
    m = std::make_unique<eng::Model>(ms::builtin_model());
    json::Value kept = json::Value::array();
    const std::vector<json::Value> all = records(file);
    for (size_t i = 0; i < all.size(); ++i)
      if (i != left_out) kept.push(all[i]);
    json::Value compounds = json::Value::object();
    compounds.set("records", std::move(kept));
    m->data.terms.set(file, std::move(compounds));
  }
  return *m;
}

void read_corpora(const std::string& file) {
  const std::vector<json::Value> all = records(file);
  ASSERT_FALSE(all.empty()) << file;
  for (size_t i = 0; i < all.size(); ++i) {
    const json::Value& record = all[i];
    const std::string kind = record.find("kind") ? record.find("kind")->text() : "";
    ASSERT_TRUE(record.find("means") && !record.find("means")->text().empty()) << kind;
    const json::Value* reads = record.find("reads");
    const json::Value* keeps = record.find("keeps");
    ASSERT_TRUE(reads && reads->size() > 0 && keeps && keeps->size() > 0) << kind;
    for (const bool read : {true, false})
      for (const json::Value& c : (read ? reads : keeps)->items()) {
        const std::string q = c.find("q")->text();
        const json::Value reply = ask::ask_question(ms::builtin_model(), q);
        EXPECT_EQ(field(reply, "capability"), c.find("key")->text()) << kind << ": " << q;
        EXPECT_EQ(inputs_of(reply), c.find("inputs")->text()) << kind << ": " << q;
        const json::Value plain = ask::ask_question(model_without(file, i), q);
        if (read)
          EXPECT_NE(json::write_compact(plain), json::write_compact(reply)) << kind << " reads \"" << q
                                                                            << "\" as well without its record";
        else
          EXPECT_EQ(json::write_compact(plain), json::write_compact(reply)) << kind << " must keep \"" << q << "\"";
      }
  }
}

TEST(CompoundRecords, EveryRecordReadsItsCorpus) { read_corpora("compounds"); }

TEST(StructureNameRecords, EveryRecordReadsItsCorpus) { read_corpora("structure_names"); }

// The words of the field the readers of stated values look for (data/word_records.json).
TEST(WordRecords, EveryRecordReadsItsCorpus) { read_corpora("word_records"); }

}  // namespace
