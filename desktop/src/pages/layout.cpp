#include "pages/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/scripts.h"
#include "figures/symbol_display.h"
#include "figures/text.h"
#include "math/text_formula.h"
#include "platform/unicode.h"
#include "units/display.h"

namespace qd {

int grid_columns(float available, float per_column, int most) {
  if (!(available >= per_column)) return 1;
  const float n = std::floor(available / per_column);
  return static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(most)));
}

int figures_per_line(float available) {
  const float side_by_side = (available - kFigureGap) / 2.0f - 2.0f * kFigureCardMargin;
  return available >= 900.0f && side_by_side >= kMinSideBySideFigure ? 2 : 1;
}

float side_panel_width(float chosen, float window) {
  return std::min(chosen, std::max(kNarrowestSidePanel, kSidePanelShare * window));
}

float figure_card_inner_width(float available) {
  const int n = figures_per_line(available);
  const float column = std::max(1.0f, (available - kFigureGap * static_cast<float>(n - 1)) / static_cast<float>(n));
  return std::max(1.0f, column - 2.0f * kFigureCardMargin);
}

float figure_display_width(float inner, float units) { return std::min(inner, 1.6f * units); }

float figure_raster_scale(float shown, float pixel_ratio, float units) {
  if (!(shown > 0.0f) || !(pixel_ratio > 0.0f) || !(units > 0.0f)) return 1.0f;
  const double pixels = std::max(1.0, std::round(static_cast<double>(shown) * pixel_ratio));
  float scale = static_cast<float>(pixels / units);
  // The image is ceil(units × scale) pixels wide: a scale rounded up would add one.
  while (static_cast<double>(units) * scale > pixels) scale = std::nextafter(scale, 0.0f);
  return scale;
}

bool figure_scale_serves(float drawn, float wanted) {
  return drawn >= 0.96f * wanted && drawn <= 1.005f * wanted && drawn > 0.0f;
}

PageColumn page_column_geometry(float available) {
  const float width = std::min(available - 14.0f, 1180.0f);
  const float gap = std::max((available - width) / 2.0f, 0.0f);
  // The gap falls on the toolkit's 1/32-point grid, halves away from zero.
  return PageColumn{width, std::round(gap * 32.0f) / 32.0f};
}

std::string elapsed_text(double ms) {
  char buffer[64];
  if (std::isnan(ms)) return "NaN ms";
  if (ms < 1.0) {
    std::snprintf(buffer, sizeof buffer, "%.2f ms", ms);
  } else if (ms < 100.0) {
    std::snprintf(buffer, sizeof buffer, "%.1f ms", ms);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.0f ms", ms);
  }
  return buffer;
}

std::string about_counts(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

const char* outcome_title(std::string_view outcome) {
  if (outcome == "SOLVED") return "Answer";
  if (outcome == "NO_SOLUTION") return "No admissible answer";
  if (outcome == "UNRECOGNIZED_FORMAT") return "Not understood";
  if (outcome == "AMBIGUOUS") return "More than one reading";
  if (outcome == "OUT_OF_SCOPE") return "Outside this model";
  if (outcome == "MISSING_INPUT") return "A value is missing";
  if (outcome == "INVALID_INPUT") return "An input cannot be used";
  return "Not computed";
}

std::string shown_value(std::string_view shown) {
  constexpr std::size_t kMost = 1500;
  std::size_t pos = 0;
  std::size_t count = 0;
  while (pos < shown.size() && count < kMost) {
    zy::uni::decode(shown, pos);
    ++count;
  }
  if (pos >= shown.size()) return std::string(shown);
  return std::string(shown.substr(0, pos)) + " \u2026";
}

std::string copied_value(std::string_view full, std::string_view unit) {
  std::string text = zy::eng::plain_number(full);
  const std::string shown = shown_unit(unit);
  if (!shown.empty()) text += (shown == "\u00B0" ? "" : " ") + shown;
  return text;
}

std::string upper_case(std::string_view text) { return zy::uni::to_upper(text); }

std::string_view trim_white(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end) {
    std::size_t pos = begin;
    const char32_t c = zy::uni::decode(text, pos);
    if (!zy::uni::is_white_space(c)) break;
    begin = pos;
  }
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    const char32_t c = zy::uni::decode(text, pos);
    if (!zy::uni::is_white_space(c)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when the text has the word "optional" (or "optionally"), in any case and wherever
// it stands: "(optional)", "(optional, for the Fermi level)", "…, optional; must equal …".
bool says_optional(std::string_view text) {
  constexpr std::string_view kWord = "optional";
  for (std::size_t at = 0; at + kWord.size() <= text.size(); ++at) {
    if (at > 0 && ascii_letter(text[at - 1])) continue;
    bool same = true;
    for (std::size_t i = 0; i < kWord.size() && same; ++i) {
      same = (text[at + i] | 0x20) == kWord[i];
    }
    if (!same) continue;
    std::string_view rest = text.substr(at + kWord.size());
    if (rest.size() >= 2 && (rest[0] | 0x20) == 'l' && (rest[1] | 0x20) == 'y') rest.remove_prefix(2);
    if (rest.empty() || !ascii_letter(rest[0])) return true;
  }
  return false;
}

}  // namespace

std::string input_header_label(std::string_view label, bool required) {
  if (required || says_optional(label)) return std::string(label);
  // "order of the reflection (default 1)": one bracket says both.
  const size_t open = label.rfind("(default ");
  if (open != std::string_view::npos && label.back() == ')' && label.find(')', open) == label.size() - 1) {
    return std::string(label.substr(0, open)) + "(optional, " + std::string(label.substr(open + 1));
  }
  return std::string(label) + " (optional)";
}

namespace {

bool word_byte(char c) { return ascii_letter(c) || (c >= '0' && c <= '9'); }

const char* greek(std::string_view name) { return math::greek_letter(name); }

}  // namespace

std::string display_formula(std::string_view text) {
  const std::string marked = zy::eng::display_powers(zy::eng::display_text(text));
  const std::string_view t = marked;
  std::string out;
  size_t i = 0;
  while (i < t.size()) {
    if (!word_byte(t[i]) || (i > 0 && (word_byte(t[i - 1]) || t[i - 1] == '_'))) {
      // "*" between two factors multiplies; after a name before a blank it is a mark of
      // the name itself (m_e*, the effective mass; G*, the reciprocal metric).
      const bool named_star = i > 0 && word_byte(t[i - 1]) && (i + 1 >= t.size() || !word_byte(t[i + 1]));
      if (t[i] == '*' && !named_star) {
        out += "\u00B7";
      } else {
        out.push_back(t[i]);
      }
      ++i;
      continue;
    }
    size_t end = i;
    while (end < t.size() && word_byte(t[end])) ++end;
    std::string_view word = t.substr(i, end - i);
    // "x 100" between a value and a number is a multiplication.
    if (word == "x" && !out.empty() && out.back() == ' ' && end + 1 < t.size() && t[end] == ' ' &&
        t[end + 1] >= '0' && t[end + 1] <= '9') {
      out += "\u00D7";
    } else if (word.starts_with("sqrt")) {
      out += "\u221A" + std::string(word.substr(4));
    } else if (const char* letter = greek(word)) {
      out += letter;
    } else {
      out.append(word);
    }
    i = end;
    // A subscript after a name as the rows write a symbol's: lowered where every letter has
    // a lowered form ("rho_s" ρₛ), else after its base ("sigma_y" σy, "V_cell" Vcell).
    if (i < t.size() && t[i] == '_') {
      size_t sub_end = i + 1;
      while (sub_end < t.size() && word_byte(t[sub_end])) ++sub_end;
      const std::string_view sub = t.substr(i + 1, sub_end - i - 1);
      const char* letter = greek(sub);
      out += zy::fig::plain_symbol_text("_" + (letter != nullptr ? std::string(letter) : std::string(sub)), true);
      i = sub_end;
    }
  }
  return out;
}

std::string output_label(std::string_view meaning) {
  for (std::string_view clause : {"; present only when", ", present only when", " (present only when"}) {
    const size_t at = meaning.find(clause);
    if (at != std::string_view::npos) return std::string(meaning.substr(0, at));
  }
  return std::string(meaning);
}

std::string shown_number(std::string_view text) { return zy::eng::display_minus(zy::eng::display_number(text)); }

std::string shown_input_label(std::string_view label, bool required, const SymbolForms& forms) {
  return shown_text(display_formula(shown_symbols(input_header_label(label, required), forms)), forms);
}

std::string shown_output_label(std::string_view meaning, const SymbolForms& forms) {
  return shown_text(display_formula(shown_symbols(output_label(meaning), forms)), forms);
}

std::string shown_figure_text(std::string_view text, const SymbolForms& forms) {
  // A caption lists the inputs as they were sent ("φ = 45 deg, direction = [-1, 1, 1]").
  return shown_text(text, forms);
}

const char* inputs_instruction(bool is_relation, FormSource source) {
  if (is_relation)
    return "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute.";
  switch (source) {
    case FormSource::Question:
      return "Fill in the inputs (filled from your question), then press Compute.";
    case FormSource::EmptyQuestion:
      return "Fill in the inputs, then press Compute.";
    case FormSource::WorkedExample:
      break;
  }
  return "Fill in the inputs (prefilled with a worked example), then press Compute.";
}

bool symbol_is_word(std::string_view shown) {
  // A subscript is no word: E_mid is a symbol.
  for (const ui::ScriptPiece& piece : ui::script_pieces(shown)) {
    if (piece.lowered) continue;
    size_t run = 0;
    for (char c : piece.text) {
      run = c >= 'a' && c <= 'z' ? run + 1 : 0;
      if (run >= 3) return true;
    }
  }
  return false;
}

bool has_unit_box(std::string_view kind_unit) { return !kind_unit.empty() && kind_unit != "1"; }

InputWidths input_widths(float available, bool unit_box) {
  const float unit_space = unit_box ? 96.0f : 0.0f;
  return InputWidths{unit_space, std::max(available - unit_space - 8.0f, 60.0f)};
}

}  // namespace qd
