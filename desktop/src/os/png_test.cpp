/*
 * Checks decode_png on the built-in icon and on broken or empty input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/icon.h"
#include "os/window.h"

namespace qd::os {
namespace {

TEST(WindowIcon, TheBuiltInPictureDecodesAndGarbageDoesNot) {
  const std::optional<Icon> icon = decode_png(window_icon_png());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 256);
  EXPECT_EQ(icon->height, 256);
  // Stops the test on a wrong size, before the pixel indexing below.
  ASSERT_EQ(icon->rgba.size(), 256u * 256u * 4u);
  EXPECT_EQ(icon->rgba[3], 0);                            // a transparent corner
  // Row 128, column 20; the + 3 picks the alpha byte.
  EXPECT_EQ(icon->rgba[(128 * 256 + 20) * 4 + 3], 255);  // an opaque middle

  const std::vector<unsigned char> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(decode_png(garbage));
  // Begins as a real PNG but ends early.
  std::vector<unsigned char> cut(window_icon_png().begin(), window_icon_png().begin() + 200);
  EXPECT_FALSE(decode_png(cut));
  EXPECT_FALSE(decode_png({}));
}

}  // namespace
}  // namespace qd::os
