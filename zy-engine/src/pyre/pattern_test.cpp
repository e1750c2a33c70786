#include <gtest/gtest.h>

#include <thread>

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
  uint64_t before = (*a)->refcount;
  {
    PyValue v = make_pattern_value(*a);
    EXPECT_EQ((*a)->refcount, before + 1);
    EXPECT_EQ(&pattern_of(v), a->get());
  }
  EXPECT_EQ((*a)->refcount, before);

  const CompiledPattern* other = nullptr;
  size_t other_cache = 0;
  std::thread t([&] {
    auto c = compile_pattern(R"(\d+-cache-test)");
    other = c->get();
    other_cache = pattern_cache_size();
  });
  t.join();
  EXPECT_NE(other, a->get());
  EXPECT_EQ(other_cache, 1u);
}

TEST(PatternCompile, FailuresAreNotCachedAndFailAgain) {
  size_t before = pattern_cache_size();
  for (int i = 0; i < 2; ++i) {
    for (const char* p : {"(", "[a", "*a", R"((a)\2)", "a)"}) {
      auto r = compile_pattern(p);
      ASSERT_FALSE(r.ok()) << p;
      EXPECT_EQ(r.error().kind, PyErrorKind::Other);
      EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
      EXPECT_GT(r.error().message.size(), 10u);
    }
  }
  EXPECT_EQ(pattern_cache_size(), before);
}

TEST(PatternCompile, GroupsAndNames) {
  auto p = compile_pattern("(a)(?P<x>b)(c)");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ((*p)->group_count, 3);
  EXPECT_EQ((*p)->named_groups, (NamedGroups{{"x", 2}}));
  EXPECT_EQ((*p)->pattern_text, "(a)(?P<x>b)(c)");

  auto q = compile_pattern("(?P<z>a)(?:b)(?P<a>c)(?=d)");
  ASSERT_TRUE(q.ok());
  EXPECT_EQ((*q)->group_count, 2);
  EXPECT_EQ((*q)->named_groups, (NamedGroups{{"z", 1}, {"a", 2}}));
}

// Dollar is the end, or before a final line feed; nothing else.
TEST(PatternCompile, DollarMeansPythonsEndOfText) {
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
