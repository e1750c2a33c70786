/*
 * Checks which typed questions match a documented one and which inputs they yield. Most tests
 * compile a question from JSON, then send sentences through tokenizing, trimming and matching, and
 * compare the result as one line of text. The negated slot is tested on a question built by hand.
 * The last two tests call the word-case and white-space helpers directly.
 */
#include "ask/search/form_matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json.h"

namespace zy::ask {
namespace {

// The form must be valid JSON, as the parsed value is dereferenced unchecked. A form that does not
// compile is reported with its text and yields an empty question, so the test goes on to its other
// expectations.
DocumentedQuestion compiled(std::string_view form) {
  static const eng::ModelData no_relations;
  std::optional<DocumentedQuestion> q = compile_documented_question(no_relations, *json::parse(form).value);
  EXPECT_TRUE(q.has_value()) << form;
  return q ? std::move(*q) : DocumentedQuestion{};
}

// The inputs read, each as name=literal ('0.3 nm' a text, 8 an integer, 8.0 a float).
std::string read(const DocumentedQuestion& q, std::string_view question) {
  // The tokens need a named vector because the span passed to the matcher only views them.
  std::vector<Token> tokens = tokenize(question);
  const TokenRange r = trim_question_tokens(tokens);
  // Only the trimmed range is matched, since the matcher itself demands equal token counts and
  // would refuse extra words around the question.
  const std::optional<FormMatch> m = match_documented_question(q, std::span(tokens).subspan(r.start, r.end - r.start));
  if (!m) return "no match";
  EXPECT_EQ(m->question, &q);
  std::string out;
  // Inputs appear in the question's own order, not in sentence order: count comes before structure
  // in the first test although it is typed last.
  for (const auto& [name, value] : m->inputs) out += (out.empty() ? "" : " ") + name + "=" + eng::input_value_text(value);
  return out;
}

struct MatchCase {
  const char* question;
  const char* inputs;
};

// The typed question is added to each failure message, which tells the cases of one list apart.
void expect_reads(const DocumentedQuestion& q, std::initializer_list<MatchCase> cases) {
  for (const MatchCase& c : cases) EXPECT_EQ(read(q, c.question), c.inputs) << c.question;
}

TEST(MatchDocumentedQuestion, ReadsAPlainSlotAndKeepsFixedWords) {
  // The check changes only the count, so count is read from the sentence while structure stays the
  // fixed value 'bcc'. The documented 6.0 is a float, hence 8 is read as 8.0.
  const DocumentedQuestion q = compiled(
      R"({"q": "Allowed reflections: structure = BCC, count = 6", "outcome": "SOLVED", "key": "allowed_reflections_cubic",
          "inputs": {"count": 6.0, "structure": "bcc"},
          "checks": [{"q": "Allowed reflections: structure = BCC, count = 7", "inputs": {"count": 7.0, "structure": "bcc"}}]})");
  // "BCC" has capitals after its first letter, so "bcc" is refused, while "allowed" may lose its
  // capital. Polite openings, end punctuation and spacing do not matter, but "and" in place of the
  // comma does.
  expect_reads(q, {
                      {"Allowed reflections: structure = BCC, count = 8", "count=8.0 structure='bcc'"},
                      {"allowed reflections: structure = BCC, count = 8", "count=8.0 structure='bcc'"},
                      {"Allowed reflections: structure = bcc, count = 8", "no match"},
                      {"Allowed reflections: structure = BCC, count = 8.", "count=8.0 structure='bcc'"},
                      {"Please compute Allowed reflections: structure = BCC, count = 8?", "count=8.0 structure='bcc'"},
                      {"Allowed reflections: structure = BCC and count = 8", "no match"},
                      {"Allowed reflections: structure = BCC, count = x", "no match"},
                      {"Allowed reflections: structure = BCC, count = 1e999", "no match"},
                      {"Allowed  reflections :structure=BCC,count=8", "count=8.0 structure='bcc'"},
                  });
}

TEST(MatchDocumentedQuestion, UnitsAfterASlotMustBeTypedAsDocumented) {
  // Each check varies one of the two lengths, and both are then read from the typed text.
  const DocumentedQuestion q = compiled(
      R"({"q": "Bragg angle: d = 0.2087 nm, lambda = 0.1542 nm", "outcome": "SOLVED", "key": "bragg_angle",
          "inputs": {"d": "0.2087 nm", "lam": "0.1542 nm"},
          "checks": [{"q": "Bragg angle: d = 0.3 nm, lambda = 0.1542 nm", "inputs": {"d": "0.3 nm", "lam": "0.1542 nm"}},
                     {"q": "Bragg angle: d = 0.2087 nm, lambda = 0.2 nm", "inputs": {"d": "0.2087 nm", "lam": "0.2 nm"}}]})");
  // 300 pm is the same length as 0.3 nm and is still refused: the typed unit is compared by
  // spelling, not converted. The minus sign belongs to the number, so it reaches the input.
  expect_reads(q, {
                      {"Bragg angle: d = 0.3 nm, lambda = 0.15 nm", "d='0.3 nm' lam='0.15 nm'"},
                      {"Bragg angle: d = -0.3 nm, lambda = 0.15 nm", "d='-0.3 nm' lam='0.15 nm'"},
                      {"Bragg angle: d = 0.3 NM, lambda = 0.15 nm", "no match"},
                      {"Bragg angle: d = 300 pm, lambda = 0.15 nm", "no match"},
                      {"BRAGG ANGLE: D = 0.3 nm, LAMBDA = 0.15 nm", "no match"},  // "D" is case-sensitive
                      {"BRAGG ANGLE: d = 0.3 nm, LAMBDA = 0.15 nm", "no match"},  // so is a typed "BRAGG"
                      {"bragg Angle: d = 0.3 nm, Lambda = 0.15 nm", "d='0.3 nm' lam='0.15 nm'"},
                  });
}

TEST(MatchDocumentedQuestion, ReadsEachSlotKind) {
  // One sentence covers the kinds: f is a percent, T a converted temperature, h and l are items 0
  // and 2 of hkl, v is a whole array, s the list text without brackets, b the text with them, and
  // n a whole number. The middle item of hkl feeds no input and so stays fixed at 1.
  const DocumentedQuestion q = compiled(
      R"({"q": "f = 25 %, T = 20 °C, hkl = [2, 1, 3], v = [[1, 2], [3, 4]], s = [50, 100], b = [7, 8], n = 6", "outcome": "SOLVED",
          "key": "k", "inputs": {"f": 0.25, "T": 293.15, "h": 2, "l": 3, "v": [[1, 2], [3, 4]], "s": "50, 100",
                                 "b": "[7, 8]", "n": 6}})");
  // The second case changes every slot at once; its 1.0000000001 still agrees with the fixed 1,
  // while 2 in that place does not. Most later cases spoil a single place: a fourth item in hkl,
  // 4.5 for the whole number h, or v and s nested to another depth. For n, -9e15 sits exactly on
  // the limit and passes, while 1e16 is beyond it. 1e308 °C passes because adding 273.15 leaves it
  // finite.
  expect_reads(q, {
                      {"f = 25 %, T = 20 °C, hkl = [2, 1, 3], v = [[1, 2], [3, 4]], s = [50, 100], b = [7, 8], n = 6",
                       "f=0.25 T=293.15 h=2 l=3 v=[[1, 2], [3, 4]] s='50, 100' b='[7, 8]' n=6"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1.0000000001, -2], v = [[5]], s = (1, 2, 3), b = [1,2,3], n = 7",
                       "f=0.5 T=273.15 h=4 l=-2 v=[[5]] s='1, 2, 3' b='[1,2,3]' n=7"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 2, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2, 0], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4.5, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [5], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [[1, 2]], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7.5", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 1e16", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = -9e15", "f=0.5 T=273.15 h=4 l=-2 v=[[5]] s='1' b='[1]' n=-9000000000000000"},
                      {"f = 50 %, T = 0 °F, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      // A number past the range of a double fills no slot: as a percent, a
                      // converted value, an item or a list it would be infinite or zero.
                      {"f = 1e999 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 1e-323 %, T = 0 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 1e308 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "f=0.5 T=1e+308 h=4 l=-2 v=[[5]] s='1' b='[1]' n=7"},
                      {"f = 50 %, T = 2e-400 °C, hkl = [4, 1, -2], v = [[5]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[1e-400]], s = [1], b = [1], n = 7", "no match"},
                      {"f = 50 %, T = 0 °C, hkl = [4, 1, -2], v = [[1e999]], s = [1], b = [1], n = 7", "no match"},
                  });
}

// No input is tied to the list here, so it is compared as a fixed token.
TEST(MatchDocumentedQuestion, ListsOutsideSlotsMatchWithoutWhiteSpace) {
  const DocumentedQuestion q = compiled(R"({"q": "Direction [1, 2] in cell x", "outcome": "SOLVED", "key": "k",
                                            "inputs": {"cell": "x"}})");
  // The comparison is on text without white space, not on values, so 2.0 does not stand for 2.
  expect_reads(q, {
                      {"Direction [1,2] in cell x", "cell='x'"},
                      {"Direction [1, 2.0] in cell x", "no match"},
                  });
}

TEST(MatchDocumentedQuestion, NegatedSlotFlipsTheSign) {
  DocumentedQuestion q;
  // The tokens are "v", "=", "5" and "m", so the slot at position 2 is the number and the mark at
  // index 3 is the unit.
  q.pattern = tokenize("v = 5 m");
  q.unit_marks = {false, false, false, true};
  q.outcome = "SOLVED";
  q.key = "k";
  // With negated set, the input is the opposite of the typed number.
  q.inputs.emplace_back("v", Slot{.position = 2, .kind = SlotKind::WithUnit, .unit = "m", .negated = true});
  // A typed "-5" first becomes "--5" and then "5", and "+5" loses its plus before the minus is
  // added. "M" fails because a marked unit is compared in its raw spelling.
  expect_reads(q, {{"v = 5 m", "v='-5 m'"}, {"v = +5 m", "v='-5 m'"}, {"v = -5 m", "v='5 m'"}, {"v = 5 M", "no match"}});
  // Without a unit in the slot, the value must come out with no trailing space, although the
  // sentence still has to carry its "m".
  std::get<Slot>(q.inputs[0].second).unit.clear();
  expect_reads(q, {{"v = -5 m", "v='5'"}});
}

// "at" is short but a stop word, and "5" and "%" are not words, so none of them keeps its case.
// "Bragg" has its only capital in front, which does not count. "ΔT" and "nΔm" show that letters
// outside ASCII are counted and tested as characters.
TEST(IsCaseSensitiveWord, ShortOrMixedCaseWordsKeepTheirCase) {
  const std::pair<const char*, bool> cases[] = {
      {"T", true},      {"K", true},     {"nm", true},   {"Pa", true},   {"BCC", true},  {"GPa", true},
      {"kJ", true},     {"Bragg", false}, {"mol", false}, {"angle", false}, {"at", false}, {"5", false},
      {"%", false},     {"ΔT", true},    {"nΔm", true},
  };
  for (const auto& [text, sensitive] : cases) {
    const std::vector<Token> t = tokenize(text);
    // This stops the test before t[0] is read if a text gives no token, or more than the one
    // meant.
    ASSERT_EQ(t.size(), 1u) << text;
    EXPECT_EQ(is_case_sensitive_word(t[0]), sensitive) << text;
  }
}

TEST(StripWhiteSpace, RemovesEveryWhiteSpaceCharacter) {
  // The no-break space U+00A0 and the ideographic space U+3000 must go too, which a check for
  // ASCII blanks alone would miss.
  EXPECT_EQ(strip_white_space(" [1,\t2 ,\u00A03]\u3000\n"), "[1,2,3]");
  EXPECT_EQ(strip_white_space(""), "");
}

}  // namespace
}  // namespace zy::ask
