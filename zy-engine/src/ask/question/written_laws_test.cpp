#include "ask/question/written_laws.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"

namespace zy::ask {
namespace {

// Two laws recorded from their equals sign, as the model's records write a law whose left
// side a question may spell any way.
const char* const kTerms = R"json({"written_laws": {"records": [
  {"kind": "law", "written": ["= (1 - R)^2 exp(-beta l)"]},
  {"kind": "law", "written": ["= ((n - 1)/(n + 1))^2"]},
  {"kind": "law", "written": ["= sigma_f d/(2 tau_c)"]}
]}})json";

TEST(WrittenLaws, EveryLawWrittenIsTakenOutAndAProductDotIsASpace) {
  const json::ParseResult terms = json::parse(kTerms);
  ASSERT_TRUE(terms.ok());
  struct Case {
    const char* question;
    const char* plain;  // empty: no law written
  } cases[] = {
      // One law, its left side kept as the question's name of the result.
      {"Find lc = sigma_f d/(2 tau_c) for d = 10 um.", "Find lc for d = 10 um."},
      // A product written with a dot, or with none, is the law written with a space.
      {"Find lc = sigma_f\u00B7d/(2 tau_c) for d = 10 um.", "Find lc for d = 10 um."},
      {"Find lc = sigma_fd/(2tau_c) for d = 10 um.", "Find lc for d = 10 um."},
      // The law and the law of one of its terms: both go, whichever comes first.
      {"Using T = (1 \u2212 R)^2 exp(\u2212beta l) with R = ((n \u2212 1)/(n + 1))^2, n = 1.5: T?",
       "Using T with R n = 1.5: T?"},
      {"R = ((n - 1)/(n + 1))^2 and T = (1 - R)^2 exp(-beta l); n = 1.5, T?", "R and T ; n = 1.5, T?"},
      // Another law, or none, leaves the question as it is.
      {"T = (1 - R) exp(-beta l), R = 0.04: T?", ""},
      {"What is the critical fibre length?", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(without_written_laws(c.question, *terms.value), c.plain) << c.question;
}

}  // namespace
}  // namespace zy::ask
