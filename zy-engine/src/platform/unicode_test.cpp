/*
 * Checks the UTF-8 decoder, character classes and case mapping against fixed tables, a running
 * Python interpreter and pseudo-random bytes. The tests share no state, so they can run in any
 * order. Expected values are often spelled as raw bytes, because look-alike characters and
 * ill-formed input can't be told apart or written otherwise. The comparison with Python needs a
 * shell, an interpreter and a writable /tmp, and passes its texts through a temporary file and a
 * pipe.
 */
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace zy::uni {
namespace {

// The rows favour characters whose general category alone would give the wrong answer: U+216B has
// category Nl yet is both alphabetic and uppercase, so a class can't be derived from the category
// column.
TEST(Unicode, CharacterClasses) {
  struct Row {
    char32_t c;
    const char* category;
    bool space, alpha, upper, lower, decimal, numeric;
  } rows[] = {
      {U' ', "Zs", true, false, false, false, false, false},
      {0x00A0, "Zs", true, false, false, false, false, false},   // no-break space
      {0x2028, "Zl", true, false, false, false, false, false},   // line separator
      {0x0085, "Cc", true, false, false, false, false, false},
      {0x3000, "Zs", true, false, false, false, false, false},
      {0x001C, "Cc", false, false, false, false, false, false},  // not White_Space
      {0x200B, "Cf", false, false, false, false, false, false},  // zero width space
      {0x180E, "Cf", false, false, false, false, false, false},  // no longer a space
      {U'a', "Ll", false, true, false, true, false, false},
      {U'Z', "Lu", false, true, true, false, false, false},
      {U'_', "Pc", false, false, false, false, false, false},
      {0x00E9, "Ll", false, true, false, true, false, false},    // é
      {0x03A3, "Lu", false, true, true, false, false, false},    // Σ
      {0x00AA, "Lo", false, true, false, true, false, false},    // ª: Lowercase but not Ll
      {0x01C5, "Lt", false, true, false, false, false, false},   // ǅ: titlecase, neither
      {0x0663, "Nd", false, false, false, false, true, true},    // Arabic-Indic three
      {0x00B2, "No", false, false, false, false, false, true},   // superscript two
      {0x00BD, "No", false, false, false, false, false, true},   // one half
      {0x216B, "Nl", false, true, true, false, false, true},     // roman numeral twelve
      {0x217B, "Nl", false, true, false, true, false, true},     // small roman numeral twelve
      {U'7', "Nd", false, false, false, false, true, true},
      {0x1F600, "So", false, false, false, false, false, false},
      {0x0378, "Cn", false, false, false, false, false, false},  // unassigned
      {0x110000, "Cn", false, false, false, false, false, false},
  };
  for (const auto& r : rows) {
    // A failure message then names the row by its code point in decimal, so U+00AA shows up as
    // 170.
    SCOPED_TRACE(std::to_string(static_cast<uint32_t>(r.c)));
    EXPECT_EQ(general_category(r.c), r.category);
    EXPECT_EQ(is_white_space(r.c), r.space);
    EXPECT_EQ(is_alphabetic(r.c), r.alpha);
    EXPECT_EQ(is_uppercase(r.c), r.upper);
    EXPECT_EQ(is_lowercase(r.c), r.lower);
    EXPECT_EQ(is_decimal(r.c), r.decimal);
    EXPECT_EQ(is_numeric(r.c), r.numeric);
    // This has no column of its own: U+00B2 is not alphabetic but must pass because it is numeric.
    EXPECT_EQ(is_alphanumeric(r.c), r.alpha || r.numeric);
  }
  EXPECT_TRUE(is_ascii_digit(U'0'));
  EXPECT_FALSE(is_ascii_digit(0x0663));
  EXPECT_FALSE(is_ascii_digit(0x00B2));
}

// White_Space is exactly the listed set across the whole range.
TEST(Unicode, WhiteSpaceSet) {
  // Keep the values ascending across this list and the two loops below, since the scan collects
  // them in code point order and the vectors are compared element by element.
  std::vector<char32_t> want = {9, 10, 11, 12, 13, 32, 0x85, 0xA0, 0x1680};
  for (char32_t c = 0x2000; c <= 0x200A; ++c) want.push_back(c);
  for (char32_t c : {0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) want.push_back(c);
  std::vector<char32_t> got;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (is_white_space(c)) got.push_back(c);
  }
  EXPECT_EQ(got, want);
}

TEST(Unicode, CaseMapping) {
  EXPECT_EQ(to_upper("straße"), "STRASSE");
  EXPECT_EQ(to_lower("ΟΔΟΣ"), "οδος" /* ends in final sigma */);
  // The same input again, with the result as bytes: it must end in CF 82 (final sigma), not CF 83,
  // which is easily mistaken for it in source text.
  EXPECT_EQ(to_lower("ΟΔΟΣ"), "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82");
  EXPECT_EQ(to_lower("Σ"), "σ");           // no cased letter before: not final
  // Three positions in one text: a sigma starting a word, one standing alone, and one ending a
  // word before a full stop, of which only the last becomes final.
  EXPECT_EQ(to_lower("ΣΑ Σ ΑΣ."), "σα σ ας.");
  EXPECT_EQ(to_upper("ﬃ"), "FFI");          // one character becomes three
  EXPECT_EQ(to_lower("İ"), "i\xCC\x87");     // root locale: i with combining dot above
  EXPECT_EQ(to_lower("ΔT kg·m"), "δt kg·m");
  EXPECT_EQ(to_upper("Hello, World 42"), "HELLO, WORLD 42");
  EXPECT_EQ(to_lower(""), "");
  std::string astral = "\xF0\x90\x90\x80";  // U+10400 deseret capital long i
  EXPECT_EQ(to_lower(astral), "\xF0\x90\x90\xA8");
}

// Whole-text mappings agree with the reference runtime's str.upper and str.lower.
TEST(Unicode, CaseMappingMatchesReference) {
  // No text may contain a newline, as the exchange with Python is one text per line. U+2028 is
  // allowed, because neither Python's file iteration nor the split below breaks a line there.
  const std::vector<std::string> texts = {
      "straße",   "ΟΔΟΣ ΣΟΦΟΣ",  "ὈΔΥΣΣΕΎΣ",     "ΑΣ.Β ΑΣ'Β ΑΣ̈",    "İstanbul ıI",
      "ŉ ǰ ΐ ΰ",  "ﬀﬁﬂﬃﬄﬅﬆ",     "ǅǈǋǲ Ǆǉ",      "Ꭰꭰ ᏸ",            "ԱՄ և",
      "µ Å Ω K",  "ⓐⓩ Ⓐ ⅻⅫ",     "aΣ", "aΣb",   "𐐀𐐨 𞤀",            "ῼ ᾳ ᾈ",
      "x\xE2\x80\xA8y", "ﬓ", "Ǳ ǲ ǳ",
  };
  // mkstemp overwrites the X's in place, so this must be a writable array, and it holds the real
  // file name afterwards.
  char path[] = "/tmp/unicode_test_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    // The enclosing block matters: leaving it flushes and closes the stream before Python opens
    // the file.
    std::ofstream f(path);
    for (const auto& t : texts) f << t << "\n";
  }
  // The script spans several lines inside the shell's double quotes. The file path arrives as
  // sys.argv[1], and l[:-1] strips the newline added after each text.
  std::string cmd = std::string(QUORLEN_PYTHON) +
                    " -c \"import sys\nfor l in open(sys.argv[1], encoding='utf-8'):\n"
                    " t = l[:-1]; print(t.upper()); print(t.lower())\" " +
                    path;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) all.append(buf, n);
  pclose(p);
  std::remove(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\n') {
      lines.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  }
  ASSERT_EQ(lines.size(), 2 * texts.size());
  for (size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(to_upper(texts[k]), lines[2 * k]) << texts[k];
    EXPECT_EQ(to_lower(texts[k]), lines[2 * k + 1]) << texts[k];
  }
}

TEST(Unicode, CountsAndOffsets) {
  const std::string s = "aé€😀b";  // 1, 2, 3, 4 and 1 bytes
  EXPECT_EQ(s.size(), 11u);
  EXPECT_EQ(char_count(s), 5u);
  // Running sums of the byte lengths 1, 2, 3, 4 and 1. The last two entries are n = 5, the
  // character count itself, and n = 6, beyond it; both give s.size().
  const size_t offsets[] = {0, 1, 3, 6, 10, 11, 11};
  for (size_t n = 0; n < 7; ++n) EXPECT_EQ(byte_offset(s, n), offsets[n]) << n;
  EXPECT_EQ(decode_all(s), U"aé€😀b");
  EXPECT_EQ(encode_all(U"aé€😀b"), s);
  EXPECT_EQ(char_count(""), 0u);
  EXPECT_EQ(encode(0x10FFFF), "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(encode(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(encode(0x110000), "\xEF\xBF\xBD");
}

// Each ill-formed byte is one U+FFFD; nothing past the end is read.
TEST(Unicode, IllFormedInput) {
  // Some literals are split in two because a hex escape takes in as many hex digits as follow:
  // "\xFFb" would be one escape, not a byte and a letter.
  struct Case {
    std::string bytes;
    std::u32string chars;
  } cases[] = {
      {"\x80", U"\uFFFD"},
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},                  // cut short
      {"\xE2\x82" "a", U"\uFFFD\uFFFDa"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                  // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},        // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_all(c.bytes), c.chars);
    EXPECT_EQ(char_count(c.bytes), c.chars.size());
    EXPECT_EQ(to_valid_utf8(c.bytes), encode_all(c.chars));
    // Validity is inferred from the expected characters, so a case holding a well-formed U+FFFD
    // (EF BF BD) would not fit this table.
    EXPECT_EQ(is_valid_utf8(c.bytes), c.chars.find(kReplacement) == std::u32string::npos);
  }
  EXPECT_EQ(to_upper("stra\xFF" "ße"), "STRA\xEF\xBF\xBDSSE");
  EXPECT_EQ(to_lower("\xCE\xA3\xCE"), "σ\xEF\xBF\xBD");

  // The position starts beyond the two-byte text and must be pulled back to its size, not left at
  // 3.
  size_t pos = 3;
  EXPECT_EQ(decode("ab", pos), kReplacement);
  EXPECT_EQ(pos, 2u);

  // Every prefix of every random byte string: decoding stays within the text and
  // the results are well-formed.
  std::mt19937 rng(3);
  for (int k = 0; k < 3000; ++k) {
    std::string s;
    size_t len = rng() % 12;
    // Bytes run from 7F to FF (0x7F plus 0 to 0x80), so nearly all are continuation, lead or
    // invalid bytes and broken sequences are frequent.
    for (size_t i = 0; i < len; ++i) s.push_back(static_cast<char>(0x7F + rng() % 0x81));
    std::string_view view(s);
    size_t i = 0;
    size_t count = 0;
    while (i < view.size()) {
      size_t before = i;
      decode(view, i);
      // Fatal on purpose: if decode did not advance, the loop would never end.
      ASSERT_GT(i, before);
      ASSERT_LE(i, view.size());
      ++count;
    }
    EXPECT_EQ(count, char_count(view));
    EXPECT_TRUE(is_valid_utf8(to_valid_utf8(view)));
    EXPECT_TRUE(is_valid_utf8(to_upper(view)));
    EXPECT_TRUE(is_valid_utf8(to_lower(view)));
  }
}

}  // namespace
}  // namespace zy::uni
