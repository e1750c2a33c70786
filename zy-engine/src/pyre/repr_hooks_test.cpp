/*
 * Checks the printed form of pattern and match values made through the module's calls, and that
 * whatever a replacement function returns is turned into text before sub inserts it.
 */
#include <gtest/gtest.h>

#include "py/repr.h"
#include "pyre/pyre.h"
#include "pyre/re_test_util.h"

namespace zy::py {
namespace {

using namespace re_test;

TEST(ReRepr, PatternAndMatchValuesPrint) {
  PyValue p = *re_call("compile", S(R"(b\w)"), {});
  EXPECT_EQ(py_repr(p), R"(re.compile('b\\w'))");
  PyValue abc[] = {S("abc")};
  EXPECT_EQ(py_repr(*call_re(p, "search", abc)), "<re.Match object; span=(1, 3), match='bc'>");
  PyValue wide[] = {S("\u00e9abc")};
  // The accented letter takes two bytes, so the match starts at byte 3 but must print as character
  // 2.
  EXPECT_EQ(py_repr(*call_re(p, "search", wide)), "<re.Match object; span=(2, 4), match='bc'>");
  EXPECT_EQ(py_str(*call_re(p, "search", wide)), "<re.Match object; span=(2, 4), match='bc'>");
}

TEST(ReRepr, FunctionResultsAreSubstitutedAsStr) {
  PyValue half = make_function([](std::span<const PyValue>) -> PyResult { return PyValue::from_double(0.5); });
  PyValue none = make_function([](std::span<const PyValue>) -> PyResult { return PyValue::none(); });
  PyValue args[] = {half, S("a-b")};
  EXPECT_EQ(show(re_call("sub", S("-"), args)), R"("a0.5b")");
  // None goes in as the word None, not as an empty string.
  PyValue args2[] = {none, S("a-b")};
  EXPECT_EQ(show(re_call("sub", S("-"), args2)), R"("aNoneb")");
}

}  // namespace
}  // namespace zy::py
