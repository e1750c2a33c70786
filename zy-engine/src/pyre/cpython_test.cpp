// Differential test against CPython's re on patterns that cannot match empty, and on
// anchors that can where no empty match meets a non-empty one, where this module and
// CPython must agree exactly (spans in characters, groups, templates).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pyre/pyre.h"
#include "pyre/re_test_util.h"

namespace zy::py {
namespace {

using namespace re_test;

const char* const kPatterns[] = {
    R"(\d+)",
    R"([a-z]+)",
    R"((\w+)@(\w+))",
    R"((?P<key>\w+)=(?P<val>[^;]*);)",
    R"((a)|(b))",
    R"(\s+)",
    R"((,))",
    R"(\bfo\w*)",
    "\u00e9+",
    "[-\u2013]",
    R"((x)(y)?z)",
    R"(colou?r)",
    R"((?:ab)+)",
    R"(\d{2,})",
    R"(a{,2}b)",
    R"(x{1,2,3})",
    R"([]a]+)",
    R"(\w+$)",
    R"((?=\d)\d\d)",
    R"((\w)\1)",
    R"([^\W\d]+)",
    R"(AB|A)",
    R"(.+)",
    R"(^\w+)",
    R"(end\Z)",
    R"((?P<first>\w)(?P<rest>\w*))",
    R"(\d+(?:\.\d+)?)",
    R"(\s*([^\s\-–]+)\s*[-–]\s*([^\s\-–]+)(?:\s+([-+−]?[\d.]+(?:[eE][-+]?\d+)?))?\s*)",
};

const char* const kSubjects[] = {
    "hello world 42",
    "abc,def,,g",
    "a=1;bb=22;ccc=;",
    "caf\u00e9 cr\u00e8me 12 \u0663\u0664 3.5",
    "x@y z@w \u00e9@\u00df",
    "foo food fool",
    "aabbab AB A",
    "line1\nline2\n",
    "colour color",
    "xyz xz xyyz",
    "\u20135-6 \u2014 7",
    "\u00dftra\u00dfe 99",
    "ab]a]",
    "",
    "end",
    "the end\n",
    "\u1f00\u03bb\u03c6\u03b1 3.14 \u03b2\u03ae\u03c4\u03b1",
    "Fe \u2013 Ni \u22120.5, Cu-Zn 2e3",
};

std::string json_str(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Mirrors re_test::show on the CPython side; the rows of each test follow.
const char* const kShow = R"PY(
import json, re, sys
def show(v):
    if v is None: return "N"
    if isinstance(v, bool): return "True" if v else "False"
    if isinstance(v, int): return str(v)
    if isinstance(v, str):
        return '"' + v.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'
    if isinstance(v, list): return "[" + ",".join(show(x) for x in v) + "]"
    if isinstance(v, tuple): return "(" + ",".join(show(x) for x in v) + ")"
    if isinstance(v, dict): return "{" + ",".join(show(k) + ":" + show(x) for k, x in v.items()) + "}"
    if isinstance(v, re.Match):
        out = "M" + show(v.span()) + show(v.group()) + show(v.groups()) + show(v.groupdict())
        for g in range(1, (v.re.groups) + 1): out += show(v.span(g))
        return out
    return "<?>"
cases = json.load(open(sys.argv[1], encoding="utf-8"))
out = []
)PY";

const char* const kAllOperations = R"PY(
for pat, subj in cases:
    p = re.compile(pat)
    rows = [p.search(subj), p.match(subj), p.fullmatch(subj), p.search(subj, 1), p.match(subj, 2),
            p.fullmatch(subj, 1), p.findall(subj), p.findall(subj, 2), p.split(subj), p.split(subj, 1),
            p.sub(r"<\g<0>>", subj)]
    if p.groups: rows.append(p.sub(r"[\1]", subj))
    out.extend(show(r) for r in rows)
)PY";

const char* const kWrite = R"PY(
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
)PY";

std::vector<std::string> all_operations(const std::string& pat, const std::string& subj) {
  PyValue P = *re_call("compile", S(pat), {});
  PyValue s = S(subj);
  auto run = [&](const char* name, std::vector<PyValue> args) { return show(call_re(P, name, args)); };
  std::vector<std::string> rows = {
      run("search", {s}),           run("match", {s}),           run("fullmatch", {s}),
      run("search", {s, I(1)}),     run("match", {s, I(2)}),     run("fullmatch", {s, I(1)}),
      run("findall", {s}),          run("findall", {s, I(2)}),   run("split", {s}),
      run("split", {s, I(1)}),      run("sub", {S(R"(<\g<0>>)"), s}),
  };
  if (pattern_of(P).group_count > 0) rows.push_back(run("sub", {S(R"([\1])"), s}));
  return rows;
}

using Cases = std::vector<std::pair<std::string, std::string>>;

// CPython's rows for every (pattern, subject) case, one line each, from the script that
// kShow, `rows` and kWrite make; `ours` gives this module's rows for one case.
void compare_with_cpython(const std::string& name, const char* rows, const Cases& cases,
                          const std::function<std::vector<std::string>(const std::string&, const std::string&)>& ours) {
  std::string dir = ::testing::TempDir();
  std::string cases_path = dir + "/" + name + ".json", script_path = dir + "/" + name + ".py";
  {
    std::ofstream f(cases_path, std::ios::binary);
    f << "[";
    for (size_t i = 0; i < cases.size(); ++i)
      f << (i ? ",\n" : "") << "[" << json_str(cases[i].first) << "," << json_str(cases[i].second) << "]";
    f << "]\n";
    std::ofstream(script_path, std::ios::binary) << kShow << rows << kWrite;
  }
  std::string cmd = std::string(QUORLEN_PYTHON) + " " + script_path + " " + cases_path;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
  ASSERT_EQ(pclose(pipe), 0) << text;

  std::istringstream lines(text);
  size_t mismatches = 0;
  for (const auto& [pat, subj] : cases) {
    for (const std::string& got : ours(pat, subj)) {
      std::string want;
      ASSERT_TRUE(std::getline(lines, want)) << "CPython gave fewer rows";
      if (got != want && ++mismatches <= 30)
        ADD_FAILURE() << "pattern " << pat << " subject " << show(S(subj)) << "\n ours:    " << got
                      << "\n CPython: " << want;
    }
  }
  EXPECT_EQ(mismatches, 0u);
  std::string rest;
  EXPECT_FALSE(std::getline(lines, rest)) << "CPython gave more rows";
}

TEST(ReCPython, AgreesOnPatternsThatCannotMatchEmpty) {
  Cases cases;
  for (const char* p : kPatterns)
    for (const char* s : kSubjects) cases.emplace_back(p, s);
  compare_with_cpython("pyre_cases", kAllOperations, cases, all_operations);
}

// Look-arounds where the engine's start-of-match optimisations can go wrong: lookaheads at
// the start, inside groups, after optional items and in alternations; lookbehinds, \b and
// the anchors before them; caseless ones. The first rows are the patterns that PCRE2 10.42
// got wrong on these subjects; the rest are their neighbours, which it got right.
const char* const kLookaroundPatterns[] = {
    "(?=a)x?a",
    "(?=b$)b*b$",
    "(?=b)b*b",
    "(?=b)(x)?b",
    "(?=ba).?b",
    "(?=a$)x??a",
    "(?=a)x*a\\B",
    "(?=a\\b)b*a+",
    "(?=ab)a??ax??",
    "(?=ab)x??\\Ba",
    "(?=ba)(?:ab)?b",
    "(?=a$)(?:x|y)?a",
    "(?=a$)x*(?<=.)a+",
    "(?=b)(?<!ba)a?b",
    "((?=a$))(?:ab)?a",
    "(?=b$)(b?(?<=(a))(b))",
    "(?:(?=(a))[xy]?(?=a|b))a",
    "((?=(a))b?.?(?!b$))a+(?<=.)",
    "(?:(?=a)^^)[xy]?(a(?<!b)\\b)",
    "(?=a\\b)((?=\\w)b*(?<=\\w)a)",
    "(?<!(a))(?=a\\b)x?a",
    "(?:(?=a)|(?=a\\b)^(?!b*b)a)aa??\\w",
    "(?i)(?=a)b?A",
    "(?i)(?<!.)(?=a)x?a",
    "(?i)(?=(a))(?:x|y)?A(?=b*b)",
    "(?i)(?:\\B(?=ab)(?:(?=b*b)|(?:x|y)?))(?!aa)Aa??",
    "\\b(?=a\\s)((?:x?)?(?=\\w)a+)(?:ab(?:ab)?x*\u00c9|.)",
    "(?=a)a",
    "(?=a)x?b",
    "(?=ab)x?ab",
    "x?(?=a)a",
    "a(?=b)\\w*a",
    "(?!b)x?a",
    "(?<=a)x?a",
    "(?<!b)b?b",
    "\\bx?a",
    "^x?a",
    "\\Ax?a$",
    "(?=a|b)x?a",
    "(?:(?=a)x?a|b)",
    "b|(?=a)x?a",
    "(?=\u00e9)x?\u00e9",
    "(?i)(?=\u00e9)x?\u00c9",
    "(?=a)(?=a$)a",
    "(?=(a))\\1",
};

const char* const kShortSubjects[] = {
    "", "a", "b", "x", "aa", "ab", "ba", "bb", "xa", "xb", "ax", "aab", "xxa", "bab", "abab", "a\n", "xb\n",
    "a b", "a \u00e9", "A", "aA", "xA", "\u00e9", "x\u00e9", "\u00c9\u00e9",
};

const char* const kSearches = R"PY(
for pat, subj in cases:
    p = re.compile(pat)
    rows = [p.search(subj), p.match(subj), p.fullmatch(subj), p.search(subj, 1), p.match(subj, 1),
            p.fullmatch(subj, 1)]
    out.extend(show(r) for r in rows)
)PY";

std::vector<std::string> searches(const std::string& pat, const std::string& subj) {
  PyValue P = *re_call("compile", S(pat), {});
  PyValue s = S(subj);
  auto run = [&](const char* name, std::vector<PyValue> args) { return show(call_re(P, name, args)); };
  return {run("search", {s}),       run("match", {s}),       run("fullmatch", {s}),
          run("search", {s, I(1)}), run("match", {s, I(1)}), run("fullmatch", {s, I(1)})};
}

TEST(ReCPython, AgreesOnLookarounds) {
  Cases cases;
  for (const char* p : kLookaroundPatterns)
    for (const char* s : kShortSubjects) cases.emplace_back(p, s);
  compare_with_cpython("pyre_lookarounds", kSearches, cases, searches);
}

// Anchors that match the empty text between characters, where the engine's meaning and
// CPython's part: \B never holds in an empty text (also beside other items, and whatever
// alternative it sits in), and a multiline ^ also holds after a newline that ends the
// text. \B in texts that are not empty, at their ends and beside non-word and non-ASCII
// word characters, must stay as it was. No pattern here finds an empty and a non-empty
// match at one place, where this module keeps its own rule for the step after an empty
// match.
const char* const kEmptyAnchorPatterns[] = {
    R"(\B)",
    R"(\B\w)",
    R"(\w\B)",
    R"(\B\W)",
    R"(\B$)",
    R"(^\B)",
    R"(\B\Z)",
    R"(\B|\b)",
    R"(\B|x)",
    R"((\B)|(\b))",
    R"(a\B)",
    R"(\Bb)",
    R"((?i)\B)",
    R"((?:\B)?)",
    R"((?=\B))",
    R"((?<!\B)\w)",
    R"(\\B)",
    R"([\\B]+)",
    "(?m)^",
    "(?m)^\\w*",
    "(?m)^(\\w*)",
    "(?m)^.",
    "(?m)a|^",
    "(?im)^A",
    "(?m:^)",
    "(?m:^)\\w+",
    "^",
    "(?s)^.",
    "(?m)\\B^",
    "(?m)^\\B",
    // $ under MULTILINE holds before every line feed; without it only at the end.
    "(?m)$",
    "(?m)\\w+$",
    "(?m)^(\\w*)$",
    "(?m:b$)",
    "(?m:a$)|b$",
    "(?-m:a$)",
    "(?i)a$",
    "a$",
};

const char* const kEmptyAnchorSubjects[] = {
    "", "a", "ab", "abc", " ", "  ", "a b", "a\n", "a\nb", "a\nb\n", "\n", "\n\n", "ab\ncd\n",
    "\u00e9", "\u00e9\u00e9", "\u00e9\n", "x \u00e9y\n", "\\B", "a\\Bb",
};

TEST(ReCPython, AgreesOnEmptyMatchingAnchors) {
  Cases cases;
  for (const char* p : kEmptyAnchorPatterns)
    for (const char* s : kEmptyAnchorSubjects) cases.emplace_back(p, s);
  compare_with_cpython("pyre_empty_anchors", kAllOperations, cases, all_operations);
}

}  // namespace
}  // namespace zy::py
