/*
 * Supplies the colours and metrics of the two themes and installs them in the toolkit's global
 * style. Colours start as opaque hex values in a palette, and translucent ones are made by scaling
 * the accent. Rgba holds premultiplied channels while the toolkit blends straight alpha, so
 * colours pass through to_im on their way into the style.
 */
#include "app/theme.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace qd {
namespace {

constexpr Rgba hex(std::uint32_t rgb) {
  return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
              static_cast<std::uint8_t>(rgb), 255};
}

ImVec4 v4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_im(c)); }
ImVec4 v4(std::uint32_t rgb) { return v4(hex(rgb)); }

}  // namespace

// Both lists fill Palette by position with values of one type, so a swapped pair would still
// compile. Keep the two in the same order as its fields.
Palette palette_for(bool dark) {
  if (dark) {
    return Palette{hex(0x121117), hex(0x17161D), hex(0x1D1C25), hex(0x302E3B), hex(0xE8E6EF),
                   hex(0xA09DAC), hex(0xFF5C93), hex(0x3DD69B), hex(0xFF8A7A), hex(0x14131A)};
  }
  return Palette{hex(0xF5F4F8), hex(0xEEECF3), hex(0xFFFFFF), hex(0xE0DEE8), hex(0x1D1B26),
                 hex(0x6B6878), hex(0xE0306F), hex(0x128A5E), hex(0xB43A2A), hex(0xFAF9FC)};
}

// Scales alpha along with the colour, which keeps the result premultiplied. Adding 0.5 before
// truncating rounds to nearest: the dark accent 255, 92, 147, 255 at 0.45 gives 115, 41, 66, 115.
Rgba colour_at_factor(Rgba c, float factor) {
  auto scale = [factor](std::uint8_t v) {
    const float x = static_cast<float>(v) * factor + 0.5f;
    return static_cast<std::uint8_t>(std::clamp(std::trunc(x), 0.0f, 255.0f));
  };
  return Rgba{scale(c.r), scale(c.g), scale(c.b), scale(c.a)};
}

Rgba selection_fill(bool dark) {
  return colour_at_factor(palette_for(dark).accent, dark ? 0.45f : 0.25f);
}

std::uint32_t to_im(Rgba c) {
  // Opaque colours need no conversion, and zero alpha must not reach the division below.
  if (c.a == 255 || c.a == 0) return IM_COL32(c.r, c.g, c.b, c.a);
  auto straight = [&](std::uint8_t v) {
    // Undoes the premultiplication: 41 at alpha 115 becomes 91. The cap matters when a channel
    // exceeds its alpha, since a value over 255 would spill into the neighbouring channel's bits.
    return static_cast<std::uint32_t>(std::min(255.0f, std::round(v * 255.0f / c.a)));
  };
  return IM_COL32(straight(c.r), straight(c.g), straight(c.b), c.a);
}

void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8, 7);
  style.FramePadding = ImVec2(10, 5);
  style.ItemInnerSpacing = ImVec2(6, 4);
}

void apply_theme_style(bool dark) {
  const Palette p = palette_for(dark);
  ImGuiStyle style;
  if (dark) {
    // The stock colours cover the entries not assigned below.
    ImGui::StyleColorsDark(&style);
  } else {
    ImGui::StyleColorsLight(&style);
  }
  apply_text_styles(style);
  style.WindowRounding = 10;
  style.ChildRounding = 0;
  style.FrameRounding = 6;
  style.PopupRounding = 6;
  style.GrabRounding = 6;
  style.TabRounding = 6;
  style.ScrollbarRounding = 6;
  style.WindowBorderSize = 1;
  style.FrameBorderSize = 1;
  style.PopupBorderSize = 1;
  style.ChildBorderSize = 0;
  style.WindowPadding = ImVec2(12, 10);
  style.WindowTitleAlign = ImVec2(0, 0.5f);
  style.ScrollbarSize = 12;
  style.IndentSpacing = 16;
  style.DisplaySafeAreaPadding = ImVec2(3, 3);

  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = v4(p.text);
  c[ImGuiCol_TextDisabled] = v4(p.muted);
  c[ImGuiCol_WindowBg] = v4(p.card_fill);
  // Transparent, so a child region shows the fill of the window behind it.
  c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_PopupBg] = v4(p.card_fill);
  c[ImGuiCol_Border] = v4(p.border);
  c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
  // Text boxes are filled with the deepest background; combo boxes share it.
  c[ImGuiCol_FrameBg] = v4(p.value_fill);
  // Same fill as at rest, so hovering or editing leaves a box's background unchanged.
  c[ImGuiCol_FrameBgHovered] = v4(p.value_fill);
  c[ImGuiCol_FrameBgActive] = v4(p.value_fill);
  c[ImGuiCol_TitleBg] = v4(p.card_fill);
  c[ImGuiCol_TitleBgActive] = v4(p.card_fill);
  c[ImGuiCol_TitleBgCollapsed] = v4(p.card_fill);
  c[ImGuiCol_MenuBarBg] = v4(p.panel_fill);
  c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_ScrollbarGrab] = v4(dark ? 0x3C3C3C : 0xDCDCDC);
  c[ImGuiCol_ScrollbarGrabHovered] = v4(dark ? 0x464646 : 0xC8C8C8);
  c[ImGuiCol_ScrollbarGrabActive] = v4(dark ? 0x5A5A5A : 0xA5A5A5);
  c[ImGuiCol_CheckMark] = v4(p.accent);
  c[ImGuiCol_SliderGrab] = v4(p.accent);
  c[ImGuiCol_SliderGrabActive] = v4(p.accent);
  c[ImGuiCol_Button] = v4(dark ? 0x3C3C3C : 0xE6E6E6);
  c[ImGuiCol_ButtonHovered] = v4(dark ? 0x464646 : 0xDCDCDC);
  c[ImGuiCol_ButtonActive] = v4(dark ? 0x373737 : 0xA5A5A5);
  c[ImGuiCol_Header] = v4(selection_fill(dark));
  c[ImGuiCol_HeaderHovered] = v4(dark ? 0x2D2D35 : 0xE4E2EA);
  c[ImGuiCol_HeaderActive] = v4(selection_fill(dark));
  c[ImGuiCol_Separator] = v4(p.border);
  c[ImGuiCol_SeparatorHovered] = v4(p.accent);
  c[ImGuiCol_SeparatorActive] = v4(p.accent);
  c[ImGuiCol_ResizeGrip] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_ResizeGripHovered] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_ResizeGripActive] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_TextSelectedBg] = v4(selection_fill(dark));
  c[ImGuiCol_NavHighlight] = v4(p.accent);
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, dark ? 96.0f / 255 : 25.0f / 255);
  // Replaces the whole style, so changes made to it elsewhere are lost at a theme switch. Needs a
  // current toolkit context.
  ImGui::GetStyle() = style;
}

}  // namespace qd
