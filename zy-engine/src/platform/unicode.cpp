/*
 * Converts text between UTF-8, code points and UTF-16, and uses ICU for character properties and
 * case mapping. The UTF-8 readers are built on decode, which advances a position by at least one
 * byte while input remains and yields kReplacement for malformed bytes, so their loops end on any
 * input. append_utf8 is the writing side and emits only well-formed text. Case mapping handles
 * ASCII directly; other text goes to UTF-16, through ICU and back, with short results kept per
 * thread.
 */
#include "platform/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/thread_memo.h"

namespace zy::uni {

namespace {

// A char32_t can hold values above the Unicode range, so the property functions test this before
// casting to ICU's signed type.
bool is_code_point(char32_t c) { return c <= 0x10FFFF; }

bool all_ascii(std::string_view s) {
  for (char ch : s) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Code points from 0x10000 up become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
// give D83D and lower ten bits DE00.
void append_utf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    char32_t v = cp - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  }
}

std::u16string to_utf16(std::string_view s) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (four bytes become two units, a malformed
  // byte one), so this reservation suffices.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) append_utf16(out, decode(s, i));
  return out;
}

// ICU writes well-formed UTF-16, but a pair is still checked rather than trusted.
void append_from_utf16(std::string& out, std::u16string_view u) {
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    // D83D DE00 joins to U+1F600, and the extra step skips the second half. A surrogate without
    // its partner goes on alone and append_utf8 turns it into kReplacement.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    append_utf8(out, c);
  }
}

using IcuCaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// One ICU call over a piece short enough for its 32-bit lengths.
void map_piece(std::string& out, std::u16string_view piece, IcuCaseMap map) {
  if (piece.empty()) return;
  // Sixteen spare units absorb small growth, such as ß becoming SS; greater growth costs a second
  // call.
  std::u16string dest(piece.size() + 16, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The code is reset for each attempt because ICU functions do nothing when handed an earlier
    // failure.
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = map(reinterpret_cast<UChar*>(dest.data()), static_cast<int32_t>(dest.size()),
                    reinterpret_cast<const UChar*>(piece.data()), static_cast<int32_t>(piece.size()),
                    "", &err);
    // On overflow ICU returns the full length it needs, so the second attempt fits. A buffer of
    // exactly n units has no room for a closing NUL, which ICU reports as a warning and U_FAILURE
    // ignores.
    if (err == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      dest.assign(static_cast<size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(err)) {
      // Not expected for well-formed input; keep the text rather than lose it.
      append_from_utf16(out, piece);
      return;
    }
    append_from_utf16(out, std::u16string_view(dest.data(), static_cast<size_t>(n)));
    return;
  }
}

std::string map_case_icu(std::string_view s, IcuCaseMap map);

// `upper` and `map` must name the same direction: the ASCII path and the choice of table follow
// `upper`, while the ICU path follows `map`.
std::string map_case(std::string_view s, IcuCaseMap map, bool upper) {
  if (all_ascii(s)) {
    std::string out(s);
    for (char& ch : out) {
      if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
  }
  // The question reader lowers the same few words with Greek letters and signs many times
  // a question; each thread keeps what ICU gave for short texts, in a bounded table.
  constexpr size_t kLongestKept = 128;
  // The key is the text alone, so each direction needs its own table. Callers receive a copy of
  // the kept string, so emptying a table does not affect them.
  thread_local ThreadMemo<std::string, 4096, false, true> known_upper, known_lower;
  if (s.size() > kLongestKept) return map_case_icu(s, map);
  return (upper ? known_upper : known_lower).get(s, [&] { return map_case_icu(s, map); });
}

std::string map_case_icu(std::string_view s, IcuCaseMap map) {
  std::u16string u = to_utf16(s);
  std::string out;
  out.reserve(s.size());
  // A mapping can triple the length, so pieces stay well below ICU's int32 limit.
  // A cut just after a space changes nothing: a space is neither cased nor
  // case-ignorable, so the final-sigma context never reaches across it.
  const size_t limit = INT32_MAX / 4;
  std::u16string_view rest(u);
  while (rest.size() > limit) {
    size_t cut = limit;
    size_t space = rest.rfind(u' ', limit - 1);
    // A space is used only in the back half of the window, so a piece cut there stays longer than
    // limit / 2 and the loop keeps moving forward. Searching from limit - 1 keeps the cut, one
    // past the space, within the limit.
    if (space != std::u16string_view::npos && space > limit / 2) {
      cut = space + 1;
    } else if (rest[cut - 1] >= 0xD800 && rest[cut - 1] <= 0xDBFF) {
      // Stepping back one unit keeps a surrogate pair together; split over two pieces, both halves
      // would end up as kReplacement.
      --cut;
    }
    map_piece(out, rest.substr(0, cut), map);
    rest.remove_prefix(cut);
  }
  map_piece(out, rest, map);
  return out;
}

}  // namespace

// Reads one character at pos and moves pos past it. A malformed sequence consumes one byte only,
// so the byte after it is tried afresh: a lone E2 82 gives two replacements. At or beyond the end,
// pos is set to the size and kReplacement returned.
char32_t decode(std::string_view s, size_t& pos) {
  if (pos >= s.size()) {
    pos = s.size();
    return kReplacement;
  }
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[pos + k]); };
  const size_t left = s.size() - pos;
  // Checks the bound before reading, so b(k) is used for later bytes only once cont(k) has held.
  auto cont = [&](size_t k) { return k < left && (b(k) & 0xC0) == 0x80; };
  const unsigned char b0 = b(0);
  if (b0 < 0x80) {
    pos += 1;
    return b0;
  }
  // Lead bytes C0 and C1 could only spell ASCII in overlong form, so the range starts at C2. C3 A9
  // gives (3 << 6) | 0x29 = 0xE9.
  if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    char32_t cp = ((b0 & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    pos += 2;
    return cp;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    char32_t cp = ((b0 & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    // Refuses overlong forms and surrogates: ED A0 80 computes to 0xD800 and falls through to the
    // one-byte step at the end.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      pos += 3;
      return cp;
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    char32_t cp = ((b0 & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
                  (b(3) & 0x3Fu);
    // F4 90 80 80 computes to 0x110000 and is refused here, as are overlong forms below 0x10000.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      pos += 4;
      return cp;
    }
  }
  pos += 1;
  return kReplacement;
}

void append_utf8(std::string& out, char32_t cp) {
  // Surrogates and values beyond the range have no UTF-8 form; replacing them first keeps the
  // output well-formed.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encode(char32_t cp) {
  std::string out;
  append_utf8(out, cp);
  return out;
}

std::u32string decode_all(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) out.push_back(decode(s, i));
  return out;
}

std::string encode_all(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) append_utf8(out, c);
  return out;
}

bool is_valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    // A genuine U+FFFD in the text also decodes to kReplacement, but takes three bytes. Only a
    // one-byte step marks malformed input.
    if (decode(s, i) == kReplacement && i - start == 1) return false;
  }
  return true;
}

std::string to_valid_utf8(std::string_view s) {
  if (is_valid_utf8(s)) return std::string(s);
  std::string out;
  // Each malformed byte grows to three, so the extra 8 covers four of them before the string must
  // grow.
  out.reserve(s.size() + 8);
  size_t i = 0;
  while (i < s.size()) append_utf8(out, decode(s, i));
  return out;
}

// A malformed byte counts as one character, so the result matches the length of decode_all.
size_t char_count(std::string_view s) {
  size_t n = 0;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
    } else {
      decode(s, i);
    }
    ++n;
  }
  return n;
}

// Gives the byte position after the first n characters, or s.size() when there are fewer: for "é1"
// and n = 1 it is 2.
size_t byte_offset(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) decode(s, i);
  return i;
}

bool is_white_space(char32_t c) {
  return is_code_point(c) && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t c) { return is_code_point(c) && u_isUAlphabetic(static_cast<UChar32>(c)); }

bool is_uppercase(char32_t c) { return is_code_point(c) && u_isUUppercase(static_cast<UChar32>(c)); }

bool is_lowercase(char32_t c) { return is_code_point(c) && u_isULowercase(static_cast<UChar32>(c)); }

bool is_decimal(char32_t c) {
  return is_code_point(c) && u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

// Wider than is_decimal: ½ and Roman numeral signs count here but are not decimal digits.
bool is_numeric(char32_t c) {
  if (!is_code_point(c)) return false;
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

// The views point at string literals, so they stay valid for the whole run. Values out of range
// share "Cn" with unassigned code points.
std::string_view general_category(char32_t c) {
  if (!is_code_point(c)) return "Cn";
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER: return "Lu";
    case U_LOWERCASE_LETTER: return "Ll";
    case U_TITLECASE_LETTER: return "Lt";
    case U_MODIFIER_LETTER: return "Lm";
    case U_OTHER_LETTER: return "Lo";
    case U_NON_SPACING_MARK: return "Mn";
    case U_ENCLOSING_MARK: return "Me";
    case U_COMBINING_SPACING_MARK: return "Mc";
    case U_DECIMAL_DIGIT_NUMBER: return "Nd";
    case U_LETTER_NUMBER: return "Nl";
    case U_OTHER_NUMBER: return "No";
    case U_SPACE_SEPARATOR: return "Zs";
    case U_LINE_SEPARATOR: return "Zl";
    case U_PARAGRAPH_SEPARATOR: return "Zp";
    case U_CONTROL_CHAR: return "Cc";
    case U_FORMAT_CHAR: return "Cf";
    case U_PRIVATE_USE_CHAR: return "Co";
    case U_SURROGATE: return "Cs";
    case U_DASH_PUNCTUATION: return "Pd";
    case U_START_PUNCTUATION: return "Ps";
    case U_END_PUNCTUATION: return "Pe";
    case U_CONNECTOR_PUNCTUATION: return "Pc";
    case U_OTHER_PUNCTUATION: return "Po";
    case U_MATH_SYMBOL: return "Sm";
    case U_CURRENCY_SYMBOL: return "Sc";
    case U_MODIFIER_SYMBOL: return "Sk";
    case U_OTHER_SYMBOL: return "So";
    case U_INITIAL_PUNCTUATION: return "Pi";
    case U_FINAL_PUNCTUATION: return "Pf";
    default: return "Cn";
  }
}

// The result can differ in length from the input, as "ß" becomes "SS".
std::string to_upper(std::string_view s) { return map_case(s, u_strToUpper, true); }

// Lowering depends on context: a capital sigma at the end of a word becomes ς, elsewhere σ.
std::string to_lower(std::string_view s) { return map_case(s, u_strToLower, false); }

}  // namespace zy::uni
