/*
 * Checks the JSON parser, the Value type and the two writers through their public calls. A typical
 * test parses a text, looks into the value or writes it back, and compares exact strings, so
 * number spelling, key order and escaping are all pinned. Refused texts are checked for their
 * message, line and column. One test compares number conversion with an external Python
 * interpreter through a temporary file. The random tests use fixed seeds, so a failing input comes
 * up again on the next run.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>

namespace zy::json {
namespace {

// A failed parse is recorded without stopping the test, and the caller goes on with a default
// Value, so later checks in the same test may fail as a consequence.
Value parse_ok(std::string_view text, const ParseOptions& opt = {}) {
  ParseResult r = parse(text, opt);
  EXPECT_TRUE(r.ok()) << text << ": " << r.error.message << " at " << r.error.line << ":"
                      << r.error.column;
  return r.ok() ? *r.value : Value();
}

TEST(Json, CompactRoundTripKeepsKeyOrderAndNumberText) {
  // These texts are already in compact form, with no spaces and with é unescaped, so the output
  // must equal the input. Spellings such as -0, 1.50 and 1E+2 would be lost if numbers were stored
  // as doubles.
  const std::string docs[] = {
      R"({"z":1,"a":2,"m":{"y":[],"b":{}}})",
      R"([-0,1.50,1E+2,0.000e-0,12345678901234567890123,-1.0e-7])",
      R"({"s":"a\"b\\c\nd\u0001","u":"é😀"})",
      R"([true,false,null,"",[[]],{}])",
  };
  for (const auto& doc : docs) {
    EXPECT_EQ(write_compact(parse_ok(doc)), doc);
  }
}

TEST(Json, HugeNumbersKeepTheirText) {
  // A 1 followed by 399 sevens, which is beyond both int64 and the largest double, so just the
  // stored text can reproduce it.
  std::string big(400, '7');
  big[0] = '1';
  Value v = parse_ok("[" + big + ",1e400,-1e400,1e-400]");
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v.items()[0].text(), big);
  EXPECT_FALSE(v.items()[0].as_i64().has_value());
  EXPECT_EQ(v.items()[1].text(), "1e400");
  // Overflow in as_double gives a signed infinity, not an error, while text() still holds the
  // literal.
  EXPECT_EQ(v.items()[1].as_double(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(v.items()[2].as_double(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(write_compact(v), "[" + big + ",1e400,-1e400,1e-400]");
  EXPECT_EQ(write_package(v), "[" + big + ", 1e400, -1e400, 1e-400]");
}

TEST(Json, AsDoubleRoundsCorrectlyAtTheEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // The cases sit on both sides of rounding borders. The border between the largest double and
  // infinity is near 1.79769313486231581e308, so a last digit of 8 rounds down to max and 9 goes
  // to infinity. Half of denorm_min is a little above 2.4703282292062327e-324, so that text gives
  // 0 and the one ending in 8 gives denorm_min. The last two show that leading or trailing zeros
  // must be weighed together with the exponent.
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"0.1", 0.1},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", inf},
      {"-1e99999999999999999999999", -inf},
      {"4.9406564584124654e-324", tiny},
      {"2.4703282292062328e-324", tiny},
      {"2.4703282292062327e-324", 0.0},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"0.00000000000000000000000000001e-300", 0.0},
      {"100000000000000000000000000000000000000000000000000000000e-56", 1.0},
  };
  for (const auto& c : cases) {
    double got = Value::number_text(c.text).as_double();
    EXPECT_EQ(got, c.want) << c.text;
  }
  // Underflow keeps the sign. -0.0 compares equal to 0.0, so signbit has to be asked separately.
  double neg_zero = Value::number_text("-1e-400").as_double();
  EXPECT_EQ(neg_zero, 0.0);
  EXPECT_TRUE(std::signbit(neg_zero));
  EXPECT_FALSE(std::signbit(Value::number_text("1e-400").as_double()));
}

// Random literals read back to the same double as the reference runtime's float().
TEST(Json, AsDoubleMatchesReference) {
  std::mt19937_64 rng(12345);
  std::vector<std::string> literals;
  for (int k = 0; k < 400; ++k) {
    std::string s;
    if (rng() % 2) s += '-';
    // Up to 40 digits, well past the 17 that identify a double, so digits far to the right can
    // decide the rounding.
    int digits = 1 + static_cast<int>(rng() % 40);
    s += static_cast<char>('1' + rng() % 9);
    for (int d = 1; d < digits; ++d) s += static_cast<char>('0' + rng() % 10);
    // The offset from the end is 0 to digits - 1, so the point never lands before the first digit.
    // With "-123", offset 2 gives "-1.23"; offset 0 gives "-123.", which the next line completes
    // to "-123.5".
    if (rng() % 2) s.insert(s.size() - static_cast<size_t>(rng() % digits), ".");
    if (s.back() == '.') s += '5';
    // Exponents run from -360 to 339, which reaches overflow, underflow and the subnormal range.
    s += 'e' + std::to_string(static_cast<int>(rng() % 700) - 360);
    if (is_number_literal(s)) literals.push_back(s);
  }
  char path[] = "/tmp/json_test_XXXXXX";
  // mkstemp replaces the X characters in path with a unique name and creates the file. The
  // descriptor is closed at once because the file is opened again by name.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    // The enclosing block ends the stream's life, which flushes the literals to disk before the
    // child process reads them.
    std::ofstream f(path);
    for (const auto& s : literals) f << s << "\n";
  }
  // float.hex() prints the double exactly, so no second decimal rounding enters the comparison.
  // The line break inside the script is needed because Python does not accept a for statement
  // after "import sys;" on one line.
  std::string cmd = std::string(QUORLEN_PYTHON) +
                    " -c \"import sys\nfor l in open(sys.argv[1]): print(float(l).hex())\" " + path;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[128];
  size_t i = 0;
  while (fgets(line, sizeof line, p) && i < literals.size()) {
    // strtod reads the hexadecimal form as well as "inf", and stops at the newline.
    double want = std::strtod(line, nullptr);
    double got = Value::number_text(literals[i]).as_double();
    EXPECT_EQ(got, want) << literals[i];
    if (got == 0.0) {
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << literals[i];
    }
    ++i;
  }
  pclose(p);
  std::remove(path);
  // Without this check, a script that failed to start or stopped early would pass, since the loop
  // would simply compare fewer lines.
  EXPECT_EQ(i, literals.size());
}

TEST(Json, AsI64OnlyForPlainIntegersInRange) {
  EXPECT_EQ(Value::number_text("9223372036854775807").as_i64(), INT64_MAX);
  EXPECT_EQ(Value::number_text("-9223372036854775808").as_i64(), INT64_MIN);
  // The sign of "-0" has no integer counterpart, so the result is plain 0.
  EXPECT_EQ(Value::number_text("-0").as_i64(), 0);
  EXPECT_FALSE(Value::number_text("9223372036854775808").as_i64());
  // 1.0 and 1e2 are whole numbers in value, but a fraction or exponent in the text is enough to
  // refuse them.
  EXPECT_FALSE(Value::number_text("1.0").as_i64());
  EXPECT_FALSE(Value::number_text("1e2").as_i64());
  EXPECT_FALSE(Value::string("5").as_i64());
}

TEST(Json, DuplicateKeys) {
  // Default: the later value wins at the first position, in small and large objects.
  EXPECT_EQ(write_compact(parse_ok(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
  // Forty distinct keys, k0 to k39, then k3 once more. The string "x" must replace the number at
  // index 3 and leave the size at 40.
  std::string big = "{";
  for (int k = 0; k < 40; ++k) big += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
  big += "\"k3\":\"x\"}";
  Value v = parse_ok(big);
  EXPECT_EQ(v.size(), 40u);
  EXPECT_EQ(v.members()[3].second.text(), "x");

  ParseOptions strict;
  strict.reject_duplicate_keys = true;
  ParseResult r = parse("{\"a\":1,\n \"a\":2}", strict);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error.message, "duplicate key \"a\"");
  EXPECT_EQ(r.error.line, 2u);
  EXPECT_EQ(r.error.column, 2u);
  EXPECT_FALSE(parse(big, strict).ok());
  // The same key in different objects is no duplicate.
  EXPECT_TRUE(parse(R"({"a":{"a":1},"b":{"a":2}})", strict).ok());

  // Kept: every member stays, in document order; find() answers the first.
  ParseOptions keep;
  keep.keep_duplicate_keys = true;
  ParseResult kept = parse(R"({"a":1,"b":2,"a":3})", keep);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(write_compact(*kept.value), R"({"a":1,"b":2,"a":3})");
  EXPECT_EQ(kept.value->find("a")->text(), "1");
  // All 41 members stay: the forty distinct keys plus the repeated k3.
  EXPECT_EQ(parse(big, keep).value->size(), 41u);
}

TEST(Json, NestingDepthLimit) {
  // Wraps a 0 in the given number of containers: depth 2 gives [[0]] or {"k":{"k":0}}.
  auto nested = [](size_t depth, bool objects) {
    std::string s;
    for (size_t k = 0; k < depth; ++k) s += objects ? "{\"k\":" : "[";
    s += "0";
    for (size_t k = 0; k < depth; ++k) s += objects ? "}" : "]";
    return s;
  };
  for (bool objects : {false, true}) {
    // The default limit admits 128 nested containers and refuses the 129th, for arrays and objects
    // alike.
    EXPECT_TRUE(parse(nested(128, objects)).ok());
    ParseResult r = parse(nested(129, objects));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "nesting too deep");
  }
  // A million unclosed brackets must come back as an error and not exhaust the stack.
  EXPECT_FALSE(parse(std::string(1000000, '[')).ok());
  ParseOptions shallow;
  // Only containers count towards the depth: the 1 in [[1]] does not add a level.
  shallow.max_depth = 2;
  EXPECT_TRUE(parse("[[1]]", shallow).ok());
  EXPECT_FALSE(parse("[[[1]]]", shallow).ok());
}

TEST(Json, StrictGrammarRefusals) {
  // Among the byte cases, C0 80 is an overlong form, ED A0 80 an encoded surrogate, F4 90 80 80
  // lies above U+10FFFF and E2 82 is cut short. A byte order mark, form feed, vertical tab and
  // no-break space are not JSON white space. "\xC2\xA0" "1" is split so that the hex escape does
  // not take in the digit.
  const char* bad[] = {
      "",          " ",          "[1,]",         "{\"a\":1,}",    "01",          "-",
      "1.",        ".5",         "1e",           "+1",            "NaN",         "Infinity",
      "[1 2]",     "{\"a\" 1}",  "{1:2}",        "'a'",           "\"a",         "tru",
      "nul",       "[1]]",       "\"\\x\"",      "\"\\u12g4\"",   "\"\\ud800\"", "\"\\udc00\"",
      "\"\\ud800\\u0041\"",      "\"\t\"",       "\"\xC0\x80\"",  "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",    "\"\xE2\x82\"", "\xEF\xBB\xBF[]", "\f[]",       "[\v1]",
      "\xC2\xA0" "1",            "-01",          "1 2",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(parse(text).ok()) << text;
  }
  const char* good[] = {" \t\r\n[ 1 , -0.5e+3 ]\n", "\"\\ud83d\\ude00\"", "\"\\/\"", "0", "-0.0E-0"};
  for (const char* text : good) {
    EXPECT_TRUE(parse(text).ok()) << text;
  }
  // The two escaped surrogates must join into one character, not two.
  EXPECT_EQ(parse_ok("\"\\ud83d\\ude00\\u00e9\"").text(), "😀é");
}

TEST(Json, ErrorPositions) {
  // Lines and columns count from 1. A bad word is reported at its first letter, as with tru at
  // column 7, and an unterminated string at its opening quote, not at the end of the text.
  struct Case {
    const char* text;
    size_t line, column;
  } cases[] = {
      {"[1,\n  2,\n  ]", 3, 3},
      {"{\"a\": tru}", 1, 7},
      {"\n\n   x", 3, 4},
      {"[1] x", 1, 5},
      {"[\"abc", 1, 2},
  };
  for (const auto& c : cases) {
    ParseResult r = parse(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_FALSE(r.error.message.empty());
    EXPECT_EQ(r.error.line, c.line) << c.text;
    EXPECT_EQ(r.error.column, c.column) << c.text;
  }
}

TEST(Json, WritersExactText) {
  const char* doc =
      R"({"z": {"b": [1, 25, {"y": false, "x": [null]}], "a": "tab\there \"q\" \\ \u00e9 )"
      R"(\ud83d\ude00 \u0001 \u007f /"}, "a": [], "m": {}, "\u00e9": true, "b": null, "Z": "\u2028"})";
  Value v = parse_ok(doc);
  // Compact text keeps document order and writes é, U+2028 and DEL as raw bytes; U+0001 stays
  // escaped.
  EXPECT_EQ(write_compact(v),
            "{\"z\":{\"b\":[1,25,{\"y\":false,\"x\":[null]}],\"a\":\"tab\\there \\\"q\\\" \\\\ "
            "\xC3\xA9 \xF0\x9F\x98\x80 \\u0001 \x7F /\"},\"a\":[],\"m\":{},\"\xC3\xA9\":true,"
            "\"b\":null,\"Z\":\"\xE2\x80\xA8\"}");
  // Package text sorts keys at every level by byte, so "Z" precedes "a" and "é" comes last.
  // Everything outside printable ASCII is escaped, with the emoji as a surrogate pair.
  EXPECT_EQ(write_package(v),
            R"({"Z": "\u2028", "a": [], "b": null, "m": {}, "z": {"a": "tab\there \"q\" \\ )"
            R"(\u00e9 \ud83d\ude00 \u0001 \u007f /", "b": [1, 25, {"x": [null], "y": false}]}, )"
            R"("\u00e9": true})");
  // The package text reads back to the same document, in sorted order.
  EXPECT_EQ(write_package(parse_ok(write_package(v))), write_package(v));
}

TEST(Json, ValueEditingHasValueSemantics) {
  Value a = Value::object();
  a.set("x", Value::number(1));
  a.set("y", Value::array({Value::boolean(true)}));
  Value b = a;
  // Setting a known key replaces its value in place and a new key goes to the end, so b prints x,
  // y, w while a is unchanged.
  b.set("x", Value::string("changed"));
  b.set("w", Value::null());
  EXPECT_EQ(write_compact(a), R"({"x":1,"y":[true]})");
  EXPECT_EQ(write_compact(b), R"({"x":"changed","y":[true],"w":null})");
  ASSERT_NE(a.find("y"), nullptr);
  EXPECT_EQ(a.find("nope"), nullptr);
  // Lookups on a value of the wrong type answer with a null pointer or an empty list.
  EXPECT_EQ(Value::string("s").find("x"), nullptr);
  EXPECT_TRUE(Value::number(3).items().empty());
  EXPECT_TRUE(Value().members().empty());
  // Pushing onto a default Value turns it into an array.
  Value n;
  n.push(Value::number(-7));
  EXPECT_EQ(write_compact(n), "[-7]");
}

TEST(Json, WritersRepairHandBuiltBadUtf8) {
  Value v = Value::string("a\xFF" "b");
  // The stray byte becomes U+FFFD, written as EF BF BD here and as an escape in package text.
  EXPECT_EQ(write_compact(v), "\"a\xEF\xBF\xBD" "b\"");
  EXPECT_EQ(write_package(v), "\"a\\ufffdb\"");
}

// Random, truncated and mutated texts: every one gives a value or an error, and
// whatever parses writes text that parses again to the same compact form.
TEST(Json, NeverCrashesOnArbitraryInput) {
  const std::string seed =
      R"({"a": [1, -2.5e-3, {"b": "x\u00e9\ud83d\ude00\n"}, [true, false, null]], "c": "é", "d": {}})";
  std::mt19937 rng(7);
  // A failed ASSERT leaves just this lambda, so the loops below go on to the next text.
  auto check = [](const std::string& text) {
    ParseResult r = parse(text);
    if (r.ok()) {
      std::string compact = write_compact(*r.value);
      ParseResult again = parse(compact);
      ASSERT_TRUE(again.ok()) << compact;
      EXPECT_EQ(write_compact(*again.value), compact);
      ASSERT_TRUE(parse(write_package(*r.value)).ok());
    } else {
      EXPECT_GE(r.error.line, 1u);
      EXPECT_GE(r.error.column, 1u);
      // One column past the text is allowed, for errors found at its end.
      EXPECT_LE(r.error.column, text.size() + 1);
    }
  };
  // Tries every prefix, from the empty text to the whole seed, which also cuts inside escapes and
  // inside the two bytes of é.
  for (size_t n = 0; n <= seed.size(); ++n) check(seed.substr(0, n));
  const char alphabet[] = "{}[]\":,.-+eE0123456789 \t\n\\utrfalsn\xC3\xA9\xED\xF0\x80";
  for (int k = 0; k < 20000; ++k) {
    std::string text;
    // Odd rounds edit the seed one to four times. Even rounds build up to 39 characters from
    // nothing: raw bytes when k is a multiple of 4, otherwise characters from the alphabet, whose
    // closing NUL is left out by sizeof - 1.
    if (k % 2) {
      text = seed;
      int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        size_t at = rng() % text.size();
        switch (rng() % 3) {
          case 0: text[at] = static_cast<char>(rng() % 256); break;
          case 1: text.erase(at, 1 + rng() % 3); break;
          default: text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        }
        // The next edit computes rng() % text.size(), which must not divide by zero.
        if (text.empty()) text = "x";
      }
    } else {
      size_t len = rng() % 40;
      for (size_t i = 0; i < len; ++i) {
        text += (k % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % (sizeof alphabet - 1)];
      }
    }
    check(text);
  }
}

}  // namespace
}  // namespace zy::json
