// Unicode over UTF-8 text: decoding and encoding, character counts and offsets,
// character classes and full case mapping, the tables coming from ICU.
//
// Text is held as UTF-8 in std::string_view. A "character" is one Unicode scalar
// value. Ill-formed input never fails and is never read past its end: every byte
// that does not start a well-formed sequence (a stray continuation byte, a lead
// byte whose sequence is cut short or broken, an overlong form, an encoded
// surrogate, a value beyond U+10FFFF, bytes F5..FF) is one character U+FFFD and
// consumes exactly that one byte; decoding resumes at the next byte. Counting,
// offsets, classes and case mapping all follow that same reading, and text
// produced here is always well-formed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zy::uni {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character starting at byte `pos` (which must be < s.size()); advances `pos`
// past it. Called with pos >= s.size(), it returns U+FFFD and sets pos = s.size().
char32_t decode(std::string_view s, size_t& pos);

// UTF-8 of `cp`; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t cp);
std::string encode(char32_t cp);

// All characters of `s`, and back.
std::u32string decode_all(std::string_view s);
std::string encode_all(std::u32string_view cps);

bool is_valid_utf8(std::string_view s);
// `s` with each ill-formed byte replaced by U+FFFD (unchanged when well-formed).
std::string to_valid_utf8(std::string_view s);

// Number of characters (not bytes).
size_t char_count(std::string_view s);
// Byte offset where character `n` (0-based) starts; s.size() when n >= char_count(s).
size_t byte_offset(std::string_view s, size_t n);

// Character classes from the Unicode Character Database. Values that are not
// code points (beyond U+10FFFF) belong to no class.
bool is_white_space(char32_t c);   // White_Space property
bool is_alphabetic(char32_t c);    // Alphabetic property
bool is_uppercase(char32_t c);     // Uppercase property
bool is_lowercase(char32_t c);     // Lowercase property
bool is_decimal(char32_t c);       // general category Nd
bool is_numeric(char32_t c);       // general categories Nd, Nl, No
bool is_alphanumeric(char32_t c);  // is_alphabetic or is_numeric
// Only '0' to '9': the runtime's isdigit counts no other script's digits.
constexpr bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Two-letter general category, e.g. "Lu", "Nd", "Zs"; "Cn" for unassigned values.
std::string_view general_category(char32_t c);

// Full case mappings of a whole text, locale-independent (the root locale): a
// character may become several ("ß" upper-cases to "SS"), and lower-casing applies
// the final-sigma rule (a capital sigma ending a word becomes "ς").
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

}  // namespace zy::uni
