#include "ask/words/charge_signs.h"

#include <gtest/gtest.h>

#include <vector>

namespace zy::ask {
namespace {

// The ion written at the first token of each text, as a sentence names one and as a list of
// values names one: the two ways differ in radii, spacing and the charge they take.
struct IonCase {
  const char* text;
  bool names_ion;   // names_charged_ion
  int value_sign;   // ion_named_for_a_value: its sign; 0 for none
  size_t value_end;
};

TEST(WrittenIons, EachReaderTakesTheWaysItReads) {
  const IonCase cases[] = {
      {"Na+ 0.102 nm", true, 1, 2},
      {"Cl-, 0.181 nm", true, -1, 2},
      {"Mg2+ and O2-", true, 1, 2},
      {"O2- radius is 0.140 nm", true, -1, 2},
      // A sign apart from the symbol lists no value.
      {"Na + Cl", true, 0, 0},
      // A hyphenated name is no ion.
      {"Fe-C alloy", false, 0, 0},
      // A charge of two digits is no one-digit charge of a list.
      {"Fe23+ here", true, 0, 0},
      // The radius of an ion, or of either ion, names a value and no ion of a sentence.
      {"rNa+ = 0.102 nm", false, 1, 2},
      {"r+ 0.072 nm", false, 1, 2},
      {"r- 0.140 nm", false, -1, 2},
      {"rMg2+ 0.072 nm", false, 0, 0},
      {"r_Cl- 0.181 nm", false, 0, 0},
      // No symbol, or no sign.
      {"a-b", false, 0, 0},
      {"Na ions", false, 0, 0},
      {"Xy+ 3", false, 0, 0},
  };
  for (const IonCase& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    EXPECT_EQ(names_charged_ion(tokens, 0), c.names_ion) << c.text;
    const std::optional<WrittenIon> ion = ion_named_for_a_value(tokens, 0);
    EXPECT_EQ(ion ? ion->sign : 0, c.value_sign) << c.text;
    if (ion) {
      EXPECT_EQ(ion->end, c.value_end) << c.text;
    }
  }
}

TEST(WrittenIons, ReadsTheSymbolChargeAndSign) {
  const std::vector<Token> tokens = tokenize("Mg2+ and O2-");
  const std::optional<WrittenIon> mg = written_ion(tokens, 0);
  ASSERT_TRUE(mg);
  EXPECT_EQ(mg->symbol, "Mg");
  EXPECT_EQ(mg->charge, "2");
  EXPECT_EQ(mg->sign, 1);
  EXPECT_FALSE(mg->radius);
  const std::optional<WrittenIon> o = written_ion(tokens, mg->end + 1);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->symbol, "O");
  EXPECT_EQ(o->sign, -1);
  EXPECT_EQ(o->end, tokens.size());
  EXPECT_FALSE(written_ion(tokens, 99));
}

}  // namespace
}  // namespace zy::ask
