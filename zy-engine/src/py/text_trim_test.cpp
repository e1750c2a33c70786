#include "py/text_trim.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "platform/unicode.h"

namespace zy::py {
namespace {

// The trimming by its definition: every character decoded from the start, the White_Space
// ones dropped from both ends.
std::string_view trimmed_by_definition(std::string_view s) {
  size_t begin = s.size();
  size_t end = 0;
  size_t pos = 0;
  bool seen = false;
  while (pos < s.size()) {
    const size_t at = pos;
    if (!uni::is_white_space(uni::decode(s, pos))) {
      if (!seen) begin = at;
      seen = true;
      end = pos;
    }
  }
  return seen ? s.substr(begin, end - begin) : s.substr(s.size());
}

TEST(TrimWhiteSpace, AgreesWithTheDefinitionOnMixedTexts) {
  // ASCII and Unicode spaces, characters beyond ASCII that are not spaces, the C0
  // separators that are not White_Space, and malformed UTF-8 at either end.
  const char* pieces[] = {" ",       "\t",       "\n",           "\v",      "\f",       "\r",
                          "\x1c",    "\x1f",     "\xc2\x85",     "\xc2\xa0", "\xe3\x80\x80", "\xe2\x80\xa8",
                          "\xe1\xa0\x8e", "a",   "1/2",          "\xc3\xa9", "\xe2\x88\x9e", "\xf0\x9f\x98\x80",
                          "\xc3",    "\x80",     "\xe2\x80"};
  std::mt19937 rng(41);
  for (int round = 0; round < 20000; ++round) {
    std::string s;
    for (int n = static_cast<int>(rng() % 7); n > 0; --n) s += pieces[rng() % std::size(pieces)];
    const std::string_view expect = trimmed_by_definition(s);
    const std::string_view both = trim_white_space(s);
    ASSERT_EQ(both, expect) << "text of " << s.size() << " bytes, round " << round;
    // Each end alone trims its side only.
    const std::string_view start = trim_white_space_start(s);
    const std::string_view end = trim_white_space_end(s);
    ASSERT_EQ(start.data() + start.size(), s.data() + s.size());
    ASSERT_EQ(end.data(), s.data());
    ASSERT_EQ(trim_white_space_end(start), expect);
    ASSERT_EQ(trim_white_space_start(end), expect);
  }
}

}  // namespace
}  // namespace zy::py
