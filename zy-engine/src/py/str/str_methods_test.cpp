/*
 * Checks the str methods through call_str_method with tables of receiver, method name, arguments
 * and expected text. run_cases makes each call, and show renders the result or error as one short
 * string, so value, type and error message are compared in a single step. Besides ordinary results
 * the tables fix the runtime's own choices, such as ignored extra arguments and the exact wording
 * of errors. The padding limits are tested with direct calls, because their widths are built as
 * named values first.
 */
#include "py/str_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/testing/builders.h"

namespace zy::py {
namespace {

using zy::py::testing::S;
using zy::py::testing::I;

// A result as short text: 'text', int, True/False, ['chunk', ...], or Kind:message.
std::string show(const PyResult& r) {
  // The message is part of the text, so rewording an error breaks the cases that expect it. An
  // error without a message shows as its kind and a bare colon, as in "Overflow:".
  if (!r.ok()) return std::string(error_kind_name(r.error().kind)) + ":" + r.error().message;
  const PyValue& v = *r;
  switch (v.kind()) {
    // Text is quoted but not escaped, so a tab or '\r' in a result appears as itself in the
    // expected string.
    case Kind::Str: return "'" + v.str() + "'";
    case Kind::Int: return std::to_string(v.int_value());
    case Kind::Bool: return v.bool_value() ? "True" : "False";
    case Kind::List: {
      std::string out = "[";
      // Every list item is read as a str, which holds for the lists that split and splitlines
      // build.
      for (size_t i = 0; i < v.list().items.size(); ++i) out += (i ? ", '" : "'") + v.list().items[i].str() + "'";
      return out + "]";
    }
    // A kind not handled above shows as "?", which no case expects, so such a result fails the
    // comparison.
    default: return "?";
  }
}

// The C strings end at the first NUL, so a receiver or expected text cannot contain one.
struct Case {
  const char* receiver;
  const char* method;
  std::vector<PyValue> args;
  const char* expected;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the receiver and method in a failure message, since the comparison below sits on one
    // line shared by all cases.
    SCOPED_TRACE(std::string(c.receiver) + "." + c.method);
    // A mismatch does not end the loop, so one run reports all the failing cases of a table.
    EXPECT_EQ(show(call_str_method(c.receiver, c.method, c.args)), c.expected);
  }
}

// Positions count characters: "b" in "aéb" is at 2 although it starts at byte 3. Starts equal to
// the length and one beyond it stand side by side, because an empty needle is found at 3 in "abc"
// but not from 4.
TEST(StrMethods, SearchCountsCharacters) {
  // A bool is accepted as a start and counts as 0 or 1, whereas a float is a type error and an
  // integer beyond 64 bits is unsupported. find and index share the search and differ in how they
  // report a miss: -1 or an error.
  run_cases({
      {"aéb", "find", {S("b")}, "2"},
      {"aéb", "find", {S("é")}, "1"},
      {"abc", "find", {S("")}, "0"},
      {"abc", "find", {S("b"), I(5)}, "-1"},
      {"abc", "find", {S("b"), I(-1)}, "-1"},
      {"abc", "find", {S("c"), I(-1)}, "2"},
      {"abc", "find", {S(""), I(3)}, "3"},
      {"abc", "find", {S(""), I(4)}, "-1"},
      {"abc", "find", {S("a"), I(-10)}, "0"},
      {"aéaé", "find", {S("é"), I(2)}, "3"},
      {"abc", "find", {S("b"), PyValue::none()}, "1"},
      {"abc", "find", {S("b"), PyValue::from_bool(true)}, "1"},
      {"abc", "find", {S("b"), I(0), I(1)}, "1"},  // no end argument: ignored
      {"abc", "find", {S("b"), PyValue::from_double(1.0)}, "Type:an integer is required"},
      {"abc", "find", {S("b"), int_from_bigint(mpz_class("100000000000000000000"))},
       "Unsupported:an integer beyond 64 bits"},
      {"abc", "find", {}, "Type:missing argument"},
      {"abc", "find", {I(1)}, "Type:a str is required"},
      {"abc", "index", {S("z")}, "Value:substring not found"},
      {"abc", "index", {S("a"), I(4)}, "Value:substring not found"},
      {"日本語", "index", {S("語")}, "2"},
      {"abc", "count", {S("")}, "4"},
      {"aaaa", "count", {S("aa")}, "2"},
      {"aéé", "count", {S(""), I(1)}, "3"},
      {"abc", "count", {S(""), I(4)}, "0"},
      {"abcabc", "count", {S("bc"), I(2)}, "1"},
  });
}

// Splitting on white space never yields empty chunks, while a separator does: "a,,b," gives four,
// two of them empty. An explicit None does not select white space here.
TEST(StrMethods, SplitJoinReplace) {
  // Includes the arguments that are accepted and ignored: the maximum of split and the count of
  // replace. For splitlines, U+2028 and \x0b stay inside the line because '\n' alone ends one.
  run_cases({
      {"  a  b ", "split", {}, "['a', 'b']"},
      {"", "split", {}, "[]"},
      {" \t\u3000", "split", {}, "[]"},
      {"a\u00a0b\u2028c", "split", {}, "['a', 'b', 'c']"},
      {"", "split", {S(",")}, "['']"},
      {"a,,b,", "split", {S(",")}, "['a', '', 'b', '']"},
      {"a<>b<>c", "split", {S("<>"), I(1)}, "['a', 'b', 'c']"},  // maximum ignored
      {"abc", "split", {PyValue::none()}, "Type:a str is required"},
      {"abc", "split", {S("")}, "Value:empty separator"},
      {"a\nb\n", "splitlines", {}, "['a', 'b']"},
      {"a\r\nb", "splitlines", {}, "['a\r', 'b']"},
      {"", "splitlines", {}, "[]"},
      {"\n", "splitlines", {}, "['']"},
      {"a\n\nb", "splitlines", {}, "['a', '', 'b']"},
      {"a\u2028b\x0b", "splitlines", {}, "['a\u2028b\x0b']"},
      {"aXbXc", "replace", {S("X"), S("--")}, "'a--b--c'"},
      {"aaa", "replace", {S("aa"), S("b")}, "'ba'"},
      {"aé", "replace", {S(""), S("-")}, "'-a-é-'"},
      {"", "replace", {S(""), S("-")}, "'-'"},
      {"aaa", "replace", {S("a"), S("b"), I(1)}, "'bbb'"},  // count ignored
      {"abc", "replace", {S("a")}, "Type:missing argument"},
      {"abc", "replace", {S("a"), I(1)}, "Type:a str is required"},
      {", ", "join", {make_list({S("a"), S("é"), S("c")})}, "'a, é, c'"},
      {"-", "join", {S("héj")}, "'h-é-j'"},
      {"-", "join", {make_list({})}, "''"},
      {"-", "join", {}, "Type:join"},
      {"-", "join", {I(3)}, "Type:object is not iterable"},
      {"-", "join", {make_list({S("a"), I(1)})}, "Type:a str is required"},
  });
}

// The argument of strip is a set of characters, not a prefix, so "yx" removes a leading "xy". An
// empty set strips nothing, and without an argument Unicode white space such as U+2003 goes.
TEST(StrMethods, StripAndAffixes) {
  // For endswith the start shortens the text that is tested: "abc" from 1 leaves "bc", which is
  // too short to end with "abc".
  run_cases({
      {"xxaxx", "strip", {S("x")}, "'a'"},
      {"xyaxy", "lstrip", {S("yx")}, "'axy'"},
      {"xyaxy", "rstrip", {S("yx")}, "'xya'"},
      {"éaé", "strip", {S("é")}, "'a'"},
      {"abc", "strip", {S("")}, "'abc'"},
      {"xxx", "strip", {S("x")}, "''"},
      {"abc", "strip", {PyValue::none()}, "Type:a str is required"},
      {"\u2003 a b\t\n", "strip", {}, "'a b'"},
      {"\u2003 a ", "lstrip", {}, "'a '"},
      {" a \u0085", "rstrip", {}, "' a'"},
      {"   ", "strip", {}, "''"},
      {"abc", "startswith", {make_tuple({S("x"), S("a")})}, "True"},
      {"abc", "startswith", {make_tuple({})}, "False"},
      {"abc", "startswith", {make_tuple({S("a"), I(1)})}, "True"},
      {"abc", "startswith", {make_tuple({I(1), S("a")})}, "Type:a str is required"},
      {"abc", "startswith", {S("b"), I(1)}, "True"},
      {"aéb", "startswith", {S("b"), I(2)}, "True"},
      {"abc", "startswith", {S(""), I(3)}, "True"},
      {"abc", "startswith", {S(""), I(4)}, "False"},
      {"abc", "startswith", {S("c"), I(-1)}, "True"},
      {"abc", "startswith", {}, "Type:missing argument"},
      {"abc", "startswith", {I(1)}, "Type:a str is required"},
      {"abc", "startswith", {make_list({S("a")})}, "Type:a str is required"},
      {"abc", "endswith", {S("bc")}, "True"},
      {"abc", "endswith", {S("ab"), I(1)}, "False"},
      {"abc", "endswith", {make_tuple({S("x"), S("c")}), I(2)}, "True"},
      {"abc", "endswith", {S("abc"), I(1)}, "False"},
  });
}

// title starts a new word after a space only, so "hello-world" keeps its second h small, and two
// spaces in a row pass through unchanged.
TEST(StrMethods, CaseMapping) {
  // The first character is upper-cased, not title-cased, hence "SSa" from "ßa". "ΑΣ" must end in
  // the final form ς, which works only if the rest is lower-cased together with the letter before
  // it.
  run_cases({
      {"straße ǆ", "upper", {}, "'STRASSE Ǆ'"},
      {"ΟΔΟΣ ΣΑ", "lower", {}, "'οδος σα'"},
      {"İ", "lower", {}, "'i̇'"},
      {"hello world", "title", {}, "'Hello World'"},
      {"hello-world", "title", {}, "'Hello-world'"},
      {"a  b", "title", {}, "'A  B'"},
      {" x ", "title", {}, "' X '"},
      {"hELLO wORLD's", "title", {}, "'Hello World's'"},
      {"ΑΣ ΑΣ", "title", {}, "'Ας Ας'"},
      {"ßa", "title", {}, "'SSa'"},
      {"", "title", {}, "''"},
      {"", "capitalize", {}, "''"},
      {"hELLO World", "capitalize", {}, "'Hello world'"},
      {"ßX", "capitalize", {}, "'SSx'"},
      {"ΑΣ", "capitalize", {}, "'Ας'"},
      {"1ABC", "capitalize", {}, "'1abc'"},
      {"µa", "capitalize", {}, "'Μa'"},
  });
}

// When center has an odd amount of padding, the extra fill goes left if the width is odd and right
// if it is even: "ab" in 5 gets two left and one right, "abc" in 6 gets one left and two right.
TEST(StrMethods, Justification) {
  // Widths and padding count characters, so "日本" already fills a width of 2. A longer fill is cut
  // to its first character and an empty one means a space. zfill keeps a leading sign in front of
  // the zeros: "-42" in 5 becomes "-0042".
  run_cases({
      {"ab", "center", {I(5), S("*")}, "'**ab*'"},
      {"abc", "center", {I(6), S("*")}, "'*abc**'"},
      {"ab", "center", {I(6)}, "'  ab  '"},
      {"é", "center", {I(4), S("ü")}, "'üéüü'"},
      {"ab", "center", {I(5), S("")}, "'  ab '"},
      {"ab", "center", {I(5), S("xy")}, "'xxabx'"},
      {"ab", "ljust", {I(-3)}, "'ab'"},
      {"ab", "ljust", {I(4), S("-")}, "'ab--'"},
      {"日本", "rjust", {I(4)}, "'  日本'"},
      {"日本", "rjust", {I(2)}, "'日本'"},
      {"ab", "center", {}, "Type:width"},
      {"ab", "ljust", {S("3")}, "Type:an integer is required"},
      {"ab", "rjust", {I(4), I(1)}, "Type:a str is required"},
      {"ab", "rjust", {PyValue::from_bool(true)}, "'ab'"},
      {"-42", "zfill", {I(5)}, "'-0042'"},
      {"+4", "zfill", {I(3)}, "'+04'"},
      {"42", "zfill", {I(5)}, "'00042'"},
      {"é", "zfill", {I(3)}, "'00é'"},
      {"", "zfill", {I(2)}, "'00'"},
      {"-", "zfill", {I(3)}, "'-00'"},
      {"abc", "zfill", {I(1)}, "'abc'"},
      {"ab", "zfill", {}, "Type:zfill"},
  });
}

// The limit has to be applied before memory is reserved; otherwise these calls would attempt the
// allocation.
TEST(StrMethods, PaddingBeyondAnyStringIsRefused) {
  // Reachable from a procedure with a computed width: the result cannot exist.
  const PyValue huge = PyValue::from_int(INT64_MAX);
  // The two-byte fill covers the case where the padding takes more bytes than characters.
  EXPECT_EQ(show(call_str_method("ab", "center", std::vector<PyValue>{huge, S("é")})), "Overflow:");
  // zfill computes its own padding but must pass through the same limit.
  EXPECT_EQ(show(call_str_method("ab", "zfill", std::vector<PyValue>{huge})), "Overflow:");
  // Representable as a length but far beyond any memory.
  const PyValue petabyte = PyValue::from_int(int64_t(1) << 50);
  // This width fits easily in 64 bits, so the limit on built sizes has to refuse it, not the range
  // of the integer type.
  EXPECT_EQ(show(call_str_method("ab", "ljust", std::vector<PyValue>{petabyte})), "Overflow:");
}

// isupper and islower tolerate characters without case but need at least one letter, so "A1" is
// upper and "1" is not. Empty text fails the tests tried on it here except isascii, which has no
// character to object to.
TEST(StrMethods, CharacterTests) {
  // isdigit accepts ASCII digits only, so Arabic-Indic ones fail, while isalpha takes letters of
  // any script. U+200B has zero width but is not white space.
  run_cases({
      {"A1", "isupper", {}, "True"},
      {"1", "isupper", {}, "False"},
      {"ÀB", "isupper", {}, "True"},
      {"Ab", "isupper", {}, "False"},
      {"ǅ", "isupper", {}, "True"},  // titlecase: neither Uppercase nor Lowercase
      {"a1", "islower", {}, "True"},
      {"aB", "islower", {}, "False"},
      {"ß", "islower", {}, "True"},
      {"", "islower", {}, "False"},
      {"", "isdigit", {}, "False"},
      {"0123", "isdigit", {}, "True"},
      {"١٢", "isdigit", {}, "False"},
      {"", "isascii", {}, "True"},
      {"abc~\x7f", "isascii", {}, "True"},
      {"é", "isascii", {}, "False"},
      {"éa日", "isalpha", {}, "True"},
      {"a1", "isalpha", {}, "False"},
      {"", "isalpha", {}, "False"},
      {" \t\u3000\u2029", "isspace", {}, "True"},
      {"\u200b", "isspace", {}, "False"},
      {"", "isspace", {}, "False"},
  });
}

// Table keys are code points, and an entry may replace a character with text of any length,
// replace it with another code point, or delete it.
TEST(StrMethods, Translate) {
  // Maps "a" to two characters and deletes "b"; "c" has no entry and stays, so "abc" becomes
  // "xyc".
  const PyValue table = make_dict({{I(97), S("xy")}, {I(98), PyValue::none()}});
  // 1114112 is one past the last code point, 0x10FFFF. A float works as a key because 97.0 equals
  // 97, but not as a replacement, and neither does a bool or a big integer. Empty text succeeds
  // even with a table that is no dict.
  run_cases({
      {"abc", "translate", {table}, "'xyc'"},
      {"abc", "translate", {make_dict({{I(97), I(1114112)}})}, "Value:chr() arg not in range"},
      {"abc", "translate", {make_dict({{I(97), I(0xD800)}})}, "Value:chr() arg not in range"},
      {"abc", "translate", {make_dict({{I(97), I(-1)}})}, "Value:chr() arg not in range"},
      {"abc", "translate", {make_dict({{I(99), I(0x65E5)}})}, "'ab日'"},
      {"é", "translate", {make_dict({{I(0xE9), S("e")}})}, "'e'"},
      {"abc", "translate", {make_dict({{PyValue::from_double(97.0), S("z")}})}, "'zbc'"},
      {"abc", "translate", {make_dict({{I(97), PyValue::from_bool(true)}})},
       "Type:character mapping must return integer, None or str"},
      {"abc", "translate", {make_dict({{I(97), PyValue::from_double(98.0)}})},
       "Type:character mapping must return integer, None or str"},
      {"abc", "translate", {make_dict({{I(97), int_from_bigint(mpz_class("100000000000000000000"))}})},
       "Type:character mapping must return integer, None or str"},
      {"", "translate", {I(5)}, "''"},
      {"abc", "translate", {I(5)}, "Type:unsupported operand for translate"},
      {"abc", "translate", {}, "Type:translate() missing an argument"},
  });
}

// The names fail at different points: "casefold" and "Upper" have a length that is handled but
// match no candidate, while "up", "startswith_" and the empty name have a length without a case.
// All must end in the same error carrying the name as given.
TEST(StrMethods, UnknownNames) {
  run_cases({
      {"abc", "casefold", {}, "Unsupported:str.casefold"},
      {"abc", "up", {}, "Unsupported:str.up"},
      {"abc", "Upper", {}, "Unsupported:str.Upper"},
      {"abc", "startswith_", {}, "Unsupported:str.startswith_"},
      {"abc", "", {}, "Unsupported:str."},
  });
}

}  // namespace
}  // namespace zy::py
