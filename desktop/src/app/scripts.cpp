/*
 * Finds the subscripts of a text and splits it into pieces on the line and lowered. script_chars
 * marks each character drawn differently by its byte offset; script_pieces copies the stretches
 * between the marks as written and adds the marked characters in their shown form;
 * plain_script_text joins the pieces into one string. The cutting relies on marks that are in text
 * order and point at the start of a character.
 */
#include "app/scripts.h"

#include <utility>

#include "figures/symbol_display.h"
#include "platform/unicode.h"

namespace qd::ui {
namespace {

// The scan looks at neighbours by index but reports byte offsets, so each character keeps the
// offset it starts at.
struct Decoded {
  std::size_t at;
  char32_t c;
};

// The letter a lowered Unicode character stands for, or 0.
char32_t lowered_letter(char32_t c) {
  if (c >= U'₀' && c <= U'₉') return U'0' + (c - U'₀');
  static constexpr std::pair<char32_t, char32_t> kLetters[] = {
      {U'ₐ', U'a'}, {U'ₑ', U'e'}, {U'ₒ', U'o'}, {U'ₓ', U'x'}, {U'ₕ', U'h'}, {U'ₖ', U'k'}, {U'ₗ', U'l'},
      {U'ₘ', U'm'}, {U'ₙ', U'n'}, {U'ₚ', U'p'}, {U'ₛ', U's'}, {U'ₜ', U't'}, {U'ᵢ', U'i'}, {U'ᵣ', U'r'},
      {U'ᵤ', U'u'}, {U'ᵥ', U'v'}, {U'₊', U'+'}, {U'₋', U'\u2212'}};
  for (const auto& [from, to] : kLetters)
    if (from == c) return to;
  return 0;
}

bool ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A character of a name: a letter of any script, a digit, a combining mark.
bool name_char(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || ascii_digit(c);
  return (c >= 0x300 && c <= 0x36F) || zy::uni::is_alphabetic(c);
}

}  // namespace

std::vector<ScriptChar> script_chars(std::string_view text) {
  std::vector<ScriptChar> out;
  // Most texts hold neither an underscore nor a lowered character (U+2080.., U+1D62..).
  if (text.find('_') == std::string_view::npos && text.find("\xE2\x82") == std::string_view::npos &&
      text.find("\xE1\xB5") == std::string_view::npos)
    return out;
  std::vector<Decoded> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    chars.push_back(Decoded{at, zy::uni::decode(text, pos)});
  }
  const std::size_t n = chars.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = chars[i].c;
    if (const char32_t letter = lowered_letter(c)) {
      out.push_back(ScriptChar{chars[i].at, letter, false});
      // "t₀.₅": the point between lowered digits is lowered with them.
      if (i + 2 < n && chars[i + 1].c == U'.' && ascii_digit(letter) && ascii_digit(lowered_letter(chars[i + 2].c))) {
        // Only the point is stepped over here; the digit after it passes through the loop as a
        // lowered character of its own.
        out.push_back(ScriptChar{chars[i + 1].at, U'.', false});
        ++i;
      }
      continue;
    }
    if (c != U'_' || i == 0 || i + 1 >= n || !name_char(chars[i - 1].c) || !name_char(chars[i + 1].c)) continue;
    // The name the underscore stands in must hold no other one.
    std::size_t first = i, last = i + 1;
    while (first > 0 && (name_char(chars[first - 1].c) || chars[first - 1].c == U'_')) --first;
    while (last < n && (name_char(chars[last].c) || chars[last].c == U'_')) ++last;
    std::size_t bars = 0;
    for (std::size_t k = first; k < last; ++k) bars += chars[k].c == U'_';
    if (bars != 1) {
      // Goes on behind the whole name, so the second underscore of "d_target_um" is not tried by
      // itself.
      i = last - 1;
      continue;
    }
    out.push_back(ScriptChar{chars[i].at, 0, true});
    std::size_t k = i + 1;
    for (; k < n; ++k) {
      const char32_t s = chars[k].c;
      // A decimal point between digits belongs to the subscript: t_0.5.
      const bool point = s == U'.' && ascii_digit(chars[k - 1].c) && k + 1 < n && ascii_digit(chars[k + 1].c);
      if (!name_char(s) && !point) break;
      out.push_back(ScriptChar{chars[k].at, s, false});
    }
    // The loop's own step then lands on the character that ended the subscript: in "t_0.5." that
    // is the last point, which has no digit after it.
    i = k - 1;
  }
  return out;
}

std::vector<ScriptPiece> script_pieces(std::string_view text) {
  const std::vector<ScriptChar> marks = script_chars(text);
  std::vector<ScriptPiece> out;
  // Neighbours of the same kind merge, so two marked digits become one piece "10"; an empty
  // stretch adds no piece.
  auto add = [&](std::string_view s, bool lowered) {
    if (s.empty()) return;
    if (out.empty() || out.back().lowered != lowered) out.push_back(ScriptPiece{std::string(), lowered});
    out.back().text += s;
  };
  std::size_t at = 0;
  for (const ScriptChar& m : marks) {
    add(text.substr(at, m.at - at), false);
    std::size_t next = m.at;
    // Decoded only to step over the written character, whose length can differ from the shown
    // one's: "₀" takes three bytes, its "0" one.
    zy::uni::decode(text, next);
    if (!m.hidden) add(zy::uni::encode(m.shown), true);
    at = next;
  }
  add(text.substr(at), false);
  return out;
}

// A lowered piece is passed on with an underscore put back in front, so "n_i" and "nᵢ" take the
// same path.
std::string plain_script_text(std::string_view text) {
  std::string out;
  for (const ScriptPiece& piece : script_pieces(text))
    out += piece.lowered ? zy::fig::plain_symbol_text("_" + piece.text) : piece.text;
  return out;
}

}  // namespace qd::ui
