#include "ask/replies/unread_doubts.h"

#include <gtest/gtest.h>

namespace zy::ask {
namespace {

// A written form that is common but left unread on purpose says how to write it instead.
TEST(UnreadDoubts, ACommonFormSaysHowToWriteIt) {
  const struct {
    const char* item;
    const char* doubt;
  } cases[] = {
      {"0,2087 nm", "the text '0,2087 nm' around a number could not be read: write 0.2087 with a decimal point"},
      {"0,25", "the text '0,25' around a number could not be read: write 0.25 with a decimal point"},
      {"-2,5 K", "the text '-2,5 K' around a number could not be read: write -2.5 with a decimal point"},
      {"0,250", "the text '0,250' around a number could not be read: write 0.250 with a decimal point"},
      {"300,400", "the text '300,400' around a number could not be read: write 300.400 with a decimal point, or "
                  "300400 without the comma"},
      {"3:1", "the text '3:1' around a number could not be read: write the fraction or percent that the ratio "
              "stands for"},
      {"1:2.5", "the text '1:2.5' around a number could not be read: write the fraction or percent that the ratio "
                "stands for"},
      {"1.54 \u00D7 10-10 m",
       "the text '1.54 \u00D7 10-10 m' around a number could not be read: write 1.54e-10 or 1.54 \u00D7 10^-10"},
      {"1.54 x 10\u221210", "the text '1.54 x 10\u221210' around a number could not be read: write 1.54e-10 or "
                            "1.54 \u00D7 10^-10"},
      {"6 * 10+3 Pa", "the text '6 * 10+3 Pa' around a number could not be read: write 6e3 or 6 \u00D7 10^3"},
      {"5-10 MPa", "the text '5-10 MPa' around a number could not be read: write one value, not a range"},
      {"5 \u2013 10", "the text '5 \u2013 10' around a number could not be read: write one value, not a range"},
      {"\u20AC3.20/kg", "the text '\u20AC3.20/kg' around a number could not be read: only amounts in US dollars are "
                       "read ($ or USD), as no rate of exchange is held"},
      {"15 EUR", "the text '15 EUR' around a number could not be read: only amounts in US dollars are read ($ or USD), "
                 "as no rate of exchange is held"},
      // Nothing to say beyond the text itself.
      {"6Al", "the text '6Al' around a number could not be read"},
      {"2^x", "the text '2^x' around a number could not be read"},
      {"1.2.3", "the text '1.2.3' around a number could not be read"},
      {"0,25,3", "the text '0,25,3' around a number could not be read"},
      {"3:1:2", "the text '3:1:2' around a number could not be read"},
      {"2 \u00D7 3 mm", "the text '2 \u00D7 3 mm' around a number could not be read"},
  };
  for (const auto& c : cases) EXPECT_EQ(unread_doubt(c.item), c.doubt) << c.item;
}

TEST(UnreadDoubts, ARelativeValueAsksForTheValueItself) {
  EXPECT_EQ(relative_doubt("0.6 Tm"), "the value '0.6 Tm' is relative to another quantity: state the value itself");
}

}  // namespace
}  // namespace zy::ask
