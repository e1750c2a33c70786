// Subscripts in the window's texts. A symbol's subscript is written after an underscore
// ("σ_y", "E_mid", "K_IC", "log_10") or as Unicode's lowered letters ("nᵢ", "t₀.₅"); either
// way the window sets it smaller and lowered, in labels, rows and prose alike, so no
// subscript sits on the line ("Emid") beside one that is lowered ("nᵢ").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qd::ui {

inline constexpr float kScriptScale = 0.72f;  // a subscript's size against its line's
inline constexpr float kScriptDrop = 0.16f;   // its baseline below the line's, in ems

// One character of a text that is not drawn as written: the underscore that marks a
// subscript (hidden) or a character of a subscript (lowered, drawn as `shown`).
struct ScriptChar {
  std::size_t at = 0;  // byte offset in the text
  char32_t shown = 0;
  bool hidden = false;
  bool operator==(const ScriptChar&) const = default;
};

// The characters of `text` drawn other than as written, in text order; empty for a text
// without subscripts (the usual case, found without decoding). Only a name with one
// underscore is a symbol: a program's "d_target_um" is left as written.
std::vector<ScriptChar> script_chars(std::string_view text);

// A stretch of a text as it is drawn: on the line or lowered.
struct ScriptPiece {
  std::string text;
  bool lowered = false;
  bool operator==(const ScriptPiece&) const = default;
};

// The text as it is drawn, in pieces on the line and lowered, without the marks.
std::vector<ScriptPiece> script_pieces(std::string_view text);

// The text as plain Unicode, for what cannot lower a subscript (a list box, a tooltip):
// lowered where Unicode has the letters ("nᵢ"), else after its base ("Emid").
std::string plain_script_text(std::string_view text);

}  // namespace qd::ui
