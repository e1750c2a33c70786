#include "ask/words/spellings.h"

#include <gtest/gtest.h>

#include <string>

namespace zy::ask {
namespace {

int calls = 0;

Spelling counted(std::string_view text) {
  ++calls;
  return {std::string(text), std::to_string(text.size())};
}

Spelling other(std::string_view text) { return {"other", std::string(text)}; }

// A text is spelled once however often it is compared; a long word costs its spelling once.
TEST(Spellings, EachTextIsSpelledOnce) {
  calls = 0;
  const std::string long_word(975, 'q');
  for (int k = 0; k < 500; ++k) {
    EXPECT_EQ(remembered_spelling(long_word, counted).pieces(), (Spelling{long_word, "975"}));
    EXPECT_EQ(remembered_spelling("sigma_0", counted).pieces(), (Spelling{"sigma_0", "7"}));
  }
  EXPECT_EQ(calls, 2);
  // Another way of spelling remembers its own spellings.
  EXPECT_EQ(remembered_spelling("sigma_0", other).pieces(), (Spelling{"other", "sigma_0"}));
  EXPECT_EQ(remembered_spelling("sigma_0", counted).pieces(), (Spelling{"sigma_0", "7"}));
  EXPECT_EQ(calls, 3);
}

// Past the texts it holds, the memory starts afresh and still spells right.
TEST(Spellings, TheMemoryIsBounded) {
  calls = 0;
  for (int k = 0; k < 10000; ++k) {
    const std::string text = "w" + std::to_string(k);
    ASSERT_EQ(remembered_spelling(text, counted).pieces(), (Spelling{text, std::to_string(text.size())}));
  }
  EXPECT_EQ(calls, 10000);
  // A spelling held stays whole when the memory starts afresh.
  const RememberedSpelling held = remembered_spelling("held", counted);
  for (int k = 0; k < 5000; ++k) (void)remembered_spelling("x" + std::to_string(k), counted);
  EXPECT_EQ(held.pieces(), (Spelling{"held", "4"}));
}

}  // namespace
}  // namespace zy::ask
