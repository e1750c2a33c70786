// Every record of the model's conventions (data/conventions.json) reads its corpus: each
// question it "reads" is read its way, word for word as the record says, and differently
// without it; each question it "keeps" is read as if the record were not there. The reader
// holds only the English around the records' words, so a record is the whole of what the
// model knows of its convention.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/numbers/number_forms.h"
#include "ask/search/index_cache.h"
#include "ask/search/search_index.h"
#include "ask/words/tokens.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

// The rewritten question: every token's raw text, a number as "#value-text" and a number
// left unread as "?text".
std::string rendered(const ask::StatedForms& forms) {
  std::string out;
  for (const ask::Token& t : forms.tokens) {
    if (!out.empty()) out += ' ';
    const bool digits = !t.raw.empty() && ((t.raw[0] >= '0' && t.raw[0] <= '9') || t.raw[0] == '-');
    if (t.kind == ask::TokenKind::Number) out += "#";
    else if (t.kind == ask::TokenKind::Mark && digits && t.raw != "-") out += "?";
    out += t.raw;
  }
  return out;
}

const json::Value& terms() { return ms::builtin_model().data.terms; }

std::vector<json::Value> records() {
  const json::Value* conventions = terms().find("conventions");
  const json::Value* list = conventions ? conventions->find("records") : nullptr;
  return list && list->is_array() ? list->items() : std::vector<json::Value>{};
}

// The model's form words with record `left_out` dropped from its conventions.
ask::FormWords words_without(size_t left_out) {
  json::Value kept = json::Value::array();
  const std::vector<json::Value> all = records();
  for (size_t i = 0; i < all.size(); ++i)
    if (i != left_out) kept.push(all[i]);
  json::Value conventions = json::Value::object();
  conventions.set("records", std::move(kept));
  json::Value t = terms();
  t.set("conventions", std::move(conventions));
  return ask::form_words_of(t);
}

std::string text_of(const json::Value& v, std::string_view key) {
  const json::Value* f = v.find(key);
  return f && f->is_string() ? f->text() : "";
}

TEST(ConventionRecords, TheIndexHoldsEveryRecordOfTheModel) {
  const auto index = ask::shared_search_index(ms::builtin_model().data);
  EXPECT_FALSE(index->form_words.relative_positions.empty());
  EXPECT_FALSE(index->form_words.glued_symbols.empty());
  EXPECT_FALSE(index->form_words.complements.empty());
  EXPECT_EQ(index->form_words.whole_lengths.size(), 1u);
}

TEST(ConventionRecords, EveryRecordReadsItsCorpus) {
  const std::vector<json::Value> all = records();
  ASSERT_GE(all.size(), 3u);
  const auto index = ask::shared_search_index(ms::builtin_model().data);
  const ask::FormWords& with = index->form_words;
  size_t questions = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const json::Value& record = all[i];
    const std::string kind = text_of(record, "kind");
    EXPECT_FALSE(text_of(record, "means").empty()) << "record " << i << " (" << kind << ") says not what it means";
    const ask::FormWords without = words_without(i);
    const json::Value* reads = record.find("reads");
    const json::Value* keeps = record.find("keeps");
    ASSERT_TRUE(reads && reads->size() > 0 && keeps && keeps->size() > 0)
        << "record " << i << " (" << kind << ") has no questions to read its way and none to keep";
    for (const json::Value& c : reads->items()) {
      const std::string q = text_of(c, "q");
      const ask::StatedForms forms = ask::read_stated_forms(ask::tokenize(q), q, with);
      EXPECT_EQ(rendered(forms), text_of(c, "as")) << kind << ": " << q;
      std::vector<std::string> unread;
      if (const json::Value* u = c.find("unread"))
        for (const json::Value& text : u->items()) unread.push_back(text.text());
      EXPECT_EQ(forms.unread, unread) << kind << ": " << q;
      EXPECT_NE(rendered(ask::read_stated_forms(ask::tokenize(q), q, without)), text_of(c, "as"))
          << kind << " reads \"" << q << "\" as well without its record";
      ++questions;
    }
    for (const json::Value& c : keeps->items()) {
      const std::string q = c.text();
      const ask::StatedForms forms = ask::read_stated_forms(ask::tokenize(q), q, with);
      const ask::StatedForms plain = ask::read_stated_forms(ask::tokenize(q), q, without);
      EXPECT_EQ(rendered(forms), rendered(plain)) << kind << " must keep \"" << q << "\" as written";
      EXPECT_EQ(forms.unread, plain.unread) << kind << ": " << q;
      ++questions;
    }
  }
  EXPECT_GT(questions, 40u);
}

// Things counted in a fixed area (data/counted_things.json, its "counted_in_area" records): a
// count of them per that area reads as the bare number of them, with the noun that names it;
// the questions a record "keeps" (per another area, other things) read as with no such record.
TEST(ConventionRecords, CountsInAFixedAreaReadAsNumbers) {
  const json::Value* counted = terms().find("counted_things");
  const json::Value* list = counted ? counted->find("records") : nullptr;
  ASSERT_TRUE(list && list->is_array());
  const auto index = ask::shared_search_index(ms::builtin_model().data);
  const ask::FormWords& with = index->form_words;
  ask::FormWords without = with;
  without.area_counts.clear();
  size_t found = 0;
  for (const json::Value& record : list->items()) {
    if (text_of(record, "kind") != "counted_in_area") continue;
    ++found;
    EXPECT_FALSE(text_of(record, "means").empty());
    const json::Value* reads = record.find("reads");
    const json::Value* keeps = record.find("keeps");
    ASSERT_TRUE(reads && reads->size() > 0 && keeps && keeps->size() > 0);
    for (const json::Value& c : reads->items()) {
      const std::string q = text_of(c, "q");
      EXPECT_EQ(rendered(ask::read_stated_forms(ask::tokenize(q), q, with)), text_of(c, "as")) << q;
      EXPECT_NE(rendered(ask::read_stated_forms(ask::tokenize(q), q, without)), text_of(c, "as")) << q;
    }
    for (const json::Value& c : keeps->items()) {
      const std::string q = c.text();
      EXPECT_EQ(rendered(ask::read_stated_forms(ask::tokenize(q), q, with)),
                rendered(ask::read_stated_forms(ask::tokenize(q), q, without)))
          << q;
    }
  }
  EXPECT_GE(found, 1u);
}

}  // namespace
