#include "app/scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qd::ui {
namespace {

using Pieces = std::vector<ScriptPiece>;

// Each text as the window draws it: pieces on the line and lowered, the marks gone.
TEST(Scripts, EverySubscriptIsLoweredByOneRule) {
  const struct {
    const char* text;
    Pieces drawn;
  } cases[] = {
      // A subscript with no Unicode letters, one of more than one letter, and one that has them.
      {"N_c", {{"N", false}, {"c", true}}},
      {"E_i \u2212 E_mid = \u22125.6 meV", {{"E", false}, {"i", true}, {" \u2212 E", false}, {"mid", true},
                                             {" = \u22125.6 meV", false}}},
      {"K_IC = 26 MPa", {{"K", false}, {"IC", true}, {" = 26 MPa", false}}},
      {"\u03C3_y rises", {{"\u03C3", false}, {"y", true}, {" rises", false}}},
      // Unicode's lowered letters are drawn the same way, as the letters they stand for.
      {"n\u1D62 and log\u2081\u2080", {{"n", false}, {"i", true}, {" and log", false}, {"10", true}}},
      {"t\u2080.\u2085 = 3 s", {{"t", false}, {"0.5", true}, {" = 3 s", false}}},
      {"t_0.5.", {{"t", false}, {"0.5", true}, {".", false}}},
      // A subscript ends where the name does.
      {"N_v/N", {{"N", false}, {"v", true}, {"/N", false}}},
      {"m_e*, (d_t)", {{"m", false}, {"e", true}, {"*, (d", false}, {"t", true}, {")", false}}},
      {"\u03B5_true", {{"\u03B5", false}, {"true", true}}},
      // A program's name, an underscore alone or at a name's end, and plain text stay as written.
      {"d_target_um", {{"d_target_um", false}}},
      {"a _ b, x_ and _y", {{"a _ b, x_ and _y", false}}},
      {"plain text", {{"plain text", false}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(script_pieces(c.text), c.drawn) << c.text;
}

TEST(Scripts, PlainFormLowersWhereUnicodeHasTheLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"n_i", "n\u1D62"}, {"E_mid", "Emid"}, {"N_c \u2014 effective density", "Nc \u2014 effective density"},
      {"\u03C3_0", "\u03C3\u2080"}, {"t\u2080.\u2085", "t\u2080.\u2085"}, {"d_target_um", "d_target_um"},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(plain_script_text(text), plain) << text;
}

}  // namespace
}  // namespace qd
