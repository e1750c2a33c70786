/*
 * Checks how Python pattern text is rewritten for the engine, when compiled patterns are shared or
 * refused, and what they then match. The translation table compares rewritten text directly; the
 * matching tables compile each pattern, run it, and compare the compact text made by show. The
 * open-group table is also run through CPython, so its expectations are checked from both sides.
 * The cache belongs to the thread and outlives a test, so counts are compared with an earlier
 * reading or taken in a new thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "num/testing/python_oracle.h"
#include "pyre/engine.h"
#include "pyre/pyre.h"
#include "pyre/re_test_util.h"

namespace zy::py {
namespace {

using re_detail::pattern_cache_size;
using re_detail::translate_pattern;
using namespace re_test;

struct TranslateCase {
  const char* pattern;
  const char* translated;
};

TEST(PatternTranslate, RewritesOnlyWherePythonAndTheEngineDiffer) {
  // Braces that form no quantifier are escaped so that they stay literal: in x{2}} the first pair
  // repeats x and only the last brace gains a backslash. A missing lower bound is written out,
  // {,3} becoming {0,3}. The lookahead put before \B fails when start and end coincide, so \B
  // cannot match in an empty text. Inside a class, $ and braces are left alone.
  const TranslateCase cases[] = {
      {R"(a{,3})", R"(a{0,3})"},
      {R"(a{2})", R"(a{2})"},
      {R"(a{2,})", R"(a{2,})"},
      {R"(a{2,5})", R"(a{2,5})"},
      {R"(x{})", R"(x\{\})"},
      {R"(x{a})", R"(x\{a\})"},
      {R"(x{1,2,3})", R"(x\{1,2,3\})"},
      {R"(x{3)", R"(x\{3)"},
      {R"(x{,})", R"(x\{,\})"},
      {R"(x{ 2})", R"(x\{ 2\})"},
      {R"(x{2}})", R"(x{2}\})"},
      {R"(x{,5}{2})", R"(x{0,5}{2})"},
      {R"([]a])", R"([\]a])"},
      {R"([^]a])", R"([^\]a])"},
      {R"([a[b])", R"([a\[b])"},
      {R"([a\]b])", R"([a\]b])"},
      {R"([{}$])", R"([{}$])"},
      {R"([]])", R"([\]])"},
      {R"(\Z)", R"(\z)"},
      {R"([\Z])", R"([\Z])"},
      {R"(a\Bb)", R"(a(?!\A\z)\Bb)"},
      {R"(\\B)", R"(\\B)"},
      {R"([\\B])", R"([\\B])"},
      {R"(a$)", R"(a(?:\z|(?=\n\z)))"},
      {R"(\$)", R"(\$)"},
      {R"(^\d\w\(\{\})", R"(^\d\w\(\{\})"},
      {"[-\u2013]\u00e9{2}", "[-\u2013]\u00e9{2}"},
  };
  for (const auto& c : cases) {
    auto t = translate_pattern(c.pattern);
    ASSERT_TRUE(t.ok()) << c.pattern;
    EXPECT_EQ(*t, c.translated) << c.pattern;
  }
}

TEST(PatternTranslate, TrailingBackslashIsABadEscape) {
  // The dangling backslash must give the same error after plain text, inside an unclosed class and
  // alone.
  for (const char* p : {R"(ab\)", R"([a\)", R"(\)"}) {
    auto r = compile_pattern(p);
    ASSERT_FALSE(r.ok()) << p;
    EXPECT_EQ(r.error().kind, PyErrorKind::Other);
    EXPECT_EQ(r.error().message, "re.error: bad escape (end of pattern)");
  }
  // An escaped backslash at the end is complete.
  EXPECT_TRUE(compile_pattern(R"(ab\\)").ok());
}

TEST(PatternCompile, SameTextSharesOneCompiledPatternPerThread) {
  auto a = compile_pattern(R"(\d+-cache-test)");
  auto b = compile_pattern(R"(\d+-cache-test)");
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a->get(), b->get());
  // Counts the holders so far, a and b among them, so the checks below rely only on the change.
  uint64_t before = (*a)->refcount;
  {
    // Passing *a copies the reference, which adds one count; the value then owns that count and
    // gives it back at the end of the block.
    PyValue v = make_pattern_value(*a);
    EXPECT_EQ((*a)->refcount, before + 1);
    EXPECT_EQ(&pattern_of(v), a->get());
  }
  EXPECT_EQ((*a)->refcount, before);

  // Kept only to compare addresses: the other thread's holders may be gone after the join, so it
  // must not be dereferenced.
  const CompiledPattern* other = nullptr;
  size_t other_cache = 0;
  std::thread t([&] {
    auto c = compile_pattern(R"(\d+-cache-test)");
    other = c->get();
    other_cache = pattern_cache_size();
  });
  t.join();
  EXPECT_NE(other, a->get());
  // A new thread starts with an empty cache, so its single compile leaves exactly one entry.
  EXPECT_EQ(other_cache, 1u);
}

TEST(PatternCompile, FailuresAreNotCachedAndFailAgain) {
  // Earlier tests on this thread may have filled the cache already, so zero cannot be assumed.
  size_t before = pattern_cache_size();
  // The second round would expose a failure that had been stored and was then returned as a
  // success.
  for (int i = 0; i < 2; ++i) {
    // A quantified \B is refused as CPython refuses it ("nothing to repeat").
    for (const char* p : {"(", "[a", "*a", R"((a)\2)", "a)", R"(\B*)", R"(x\B{2})"}) {
      auto r = compile_pattern(p);
      ASSERT_FALSE(r.ok()) << p;
      EXPECT_EQ(r.error().kind, PyErrorKind::Other);
      EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
      // The prefix alone is ten characters, so a longer message must carry a reason.
      EXPECT_GT(r.error().message.size(), 10u);
    }
  }
  EXPECT_EQ(pattern_cache_size(), before);
}

// A reference from inside a group to that same group is refused as CPython refuses it;
// references to closed groups, octal escapes and class members are not references.
TEST(PatternCompile, ReferenceToAnOpenGroupIsRefused) {
  struct Case {
    const char* pattern;
    bool refused;
  };
  // Groups are numbered by their opening parenthesis. In ((.)\1+) the reference names the outer
  // group, still open, while \2 in ((.)\2+) names the inner one, already closed. An escaped
  // parenthesis opens nothing, so (\(\1) still refers to the group around it. The comment (?#(x)
  // ends at its first closing parenthesis, which leaves (a) as group 1.
  const Case cases[] = {
      {R"((a\1))", true},          {R"(((.)\1+))", true},        {R"((a|b\1)+)", true},
      {R"((a(b)\2\1))", true},     {R"((?P<x>a(?P=x)))", true},  {R"((?:(a)|(b\2)))", true},
      {R"((a)\1)", false},         {R"(((.)\2+))", false},       {R"(((a)|b\2))", false},
      {R"((a)[\1])", false},       {R"((a\0))", false},          {R"((a\101))", false},
      {R"((?P<x>a)(?P=x))", false}, {R"((?#(x)(a)\1)", false},   {R"((?:a)(b)\1)", false},
      {R"((\(\1))", true},         {R"(\((a)\1)", false},        {R"((?=(a))\1)", false},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    auto r = compile_pattern(c.pattern);
    if (c.refused) {
      ASSERT_FALSE(r.ok()) << c.pattern;
      EXPECT_EQ(r.error().kind, PyErrorKind::Other);
      EXPECT_EQ(r.error().message, "re.error: cannot refer to an open group") << c.pattern;
    } else {
      EXPECT_TRUE(r.ok()) << c.pattern << ": " << (r.ok() ? "" : r.error().message);
    }
    // Hex keeps each pattern on one plain line, whatever characters it contains.
    std::string hex;
    for (unsigned char ch : std::string(c.pattern)) {
      hex += "0123456789abcdef"[ch >> 4];
      hex += "0123456789abcdef"[ch & 15];
    }
    lines.push_back(hex);
  }
  // Other errors print their own text, so a pattern refused for a different reason cannot pass as
  // an open-group refusal.
  const std::string script = R"PY(
import re, sys
for line in open(sys.argv[1]):
    try:
        re.compile(bytes.fromhex(line.strip()).decode())
        print("ok")
    except re.error as e:
        print("open" if e.msg == "cannot refer to an open group" else "other: " + e.msg)
)PY";
  const std::vector<std::string> cpython = zy::testing::run_python_batch(script, lines);
  // Answers are paired with cases by index, so a differing count must stop the test before the
  // loop.
  ASSERT_EQ(cpython.size(), std::size(cases));
  for (size_t k = 0; k < cpython.size(); ++k)
    EXPECT_EQ(cpython[k], cases[k].refused ? "open" : "ok") << cases[k].pattern;
}

TEST(PatternCompile, GroupsAndNames) {
  auto p = compile_pattern("(a)(?P<x>b)(c)");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ((*p)->group_count, 3);
  EXPECT_EQ((*p)->named_groups, (NamedGroups{{"x", 2}}));
  EXPECT_EQ((*p)->pattern_text, "(a)(?P<x>b)(c)");

  // Neither (?:b) nor the lookahead takes a number, so the group named a is 2. The names come in
  // group order, z before a, not alphabetically.
  auto q = compile_pattern("(?P<z>a)(?:b)(?P<a>c)(?=d)");
  ASSERT_TRUE(q.ok());
  EXPECT_EQ((*q)->group_count, 2);
  EXPECT_EQ((*q)->named_groups, (NamedGroups{{"z", 1}, {"a", 2}}));
}

// PCRE2 10.42 takes the first code unit of a match from a leading lookahead and then
// wants the required code unit after it, as if the lookahead had used it up; each of
// these but the last two missed its match (or matched later) with that library.
TEST(PatternCompile, LookaheadThatSetsTheFirstCharacterStillMatches) {
  // The expected text is the span, the matched text, the groups, the named groups, then each
  // group's span. A group that took no part shows as N with (-1,-1), while one that matched
  // nothing shows as "" with a real span such as (0,0). The ~ delimiter is needed because the text
  // itself contains a parenthesis followed by a quote, which would end a plain raw string.
  struct Case {
    const char* mode;
    const char* pattern;
    const char* subject;
    int64_t pos;
    const char* expect;
  } cases[] = {
      {"search", "(?=a)x?a", "a", 0, R"~(M(0,1)"a"(){})~"},
      {"search", "(?=b$)b*b$", "xb", 0, R"~(M(1,2)"b"(){})~"},
      {"search", "(?=b)b*b", "b", 0, R"~(M(0,1)"b"(){})~"},
      {"search", "(?=ba).?b", "ba", 0, R"~(M(0,1)"b"(){})~"},
      {"search", "(?=a$)x*(?<=.)a+", "aa", 0, R"~(M(1,2)"a"(){})~"},
      {"search", "(?=ab)x??\\Ba", "aab", 0, R"~(M(1,2)"a"(){})~"},
      {"search", "(?i)(?=a)b?A", "a", 0, R"~(M(0,1)"a"(){})~"},
      {"search", "(?i)(?<!.)(?=a)x?a", "a", 0, R"~(M(0,1)"a"(){})~"},
      {"search", "(?<!(a))(?=a\\b)x?a", "a", 0, R"~(M(0,1)"a"(N){}(-1,-1))~"},
      {"search", "((?=a$))(?:ab)?a", "a", 0, R"~(M(0,1)"a"(""){}(0,0))~"},
      {"search", "(?:(?=(a))[xy]?(?=a|b))a", "a", 0, R"~(M(0,1)"a"("a"){}(0,1))~"},
      {"search", "(?:(?=a)|(?=a\\b)^(?!b*b)a)aa??\\w", "ab", 0, R"~(M(0,2)"ab"(){})~"},
      {"search", "(?=a)x?a", "xxa", 1, R"~(M(2,3)"a"(){})~"},
      // A later start runs the search form for match, and "(?:T)\z" for fullmatch.
      {"match", "(?=a)x?a", "xa", 1, R"~(M(1,2)"a"(){})~"},
      {"fullmatch", "(?=a)x?a", "xa", 1, R"~(M(1,2)"a"(){})~"},
      {"fullmatch", "(?=b)b*b", "xb", 1, R"~(M(1,2)"b"(){})~"},
      // The same units where the first is consumed, which the library gets right.
      {"search", "a(?=b)\\w*a", "abxa", 0, R"~(M(0,4)"abxa"(){})~"},
      {"search", "a(?=b)\\w*a", "ab", 0, "N"},
  };
  for (const auto& c : cases) {
    auto p = compile_pattern(c.pattern);
    ASSERT_TRUE(p.ok()) << c.pattern;
    EXPECT_EQ(show(re_search(**p, c.mode, S(c.subject), c.pos)), c.expect)
        << c.mode << " " << c.pattern << " on " << c.subject << " from " << c.pos;
  }
}

// Dollar is the end, or before a final line feed; nothing else.
TEST(PatternCompile, DollarMeansPythonsEndOfText) {
  // For a$ on "a\n\n" the a stands before a line feed that is not the last, so nothing matches.
  // The dot skips only the line feed, so "\n\r" yields the carriage return. The non-ASCII rows
  // need \d, \w and classes to work on whole characters, not bytes.
  struct Case {
    const char* pattern;
    const char* subject;
    const char* expect;
  } cases[] = {
      {"a$", "a", R"(["a"])"},
      {"a$", "a\n", R"(["a"])"},
      {"a$", "a\nb", "[]"},
      {"a$", "a\n\n", "[]"},
      {"[$]", "a$b", R"(["$"])"},
      {R"(a\Z)", "a\n", "[]"},
      {R"(a\Z)", "ba", R"(["a"])"},
      {"x{}", "x{}", R"(["x{}"])"},
      {"a{,2}", "aaa", R"(["aa","a"])"},
      {"[]a]+", "]a]b", R"(["]a]"])"},
      {"[-\u2013]", "1\u20132-3", "[\"\u2013\",\"-\"]"},
      {R"(\d+)", "x\u0663\u0664 12", "[\"\u0663\u0664\",\"12\"]"},
      {R"(\w+)", "caf\u00e9 \u03b1\u03b2", "[\"caf\u00e9\",\"\u03b1\u03b2\"]"},
      {".", "\n\r", "[\"\r\"]"},
  };
  for (const auto& c : cases) {
    PyValue args[] = {S(c.subject)};
    EXPECT_EQ(show(re_call("findall", S(c.pattern), args)), c.expect) << c.pattern << " on " << c.subject;
  }
}

}  // namespace
}  // namespace zy::py
