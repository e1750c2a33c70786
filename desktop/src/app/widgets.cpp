#include "app/widgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qd::ui {
namespace {

ImVec4 v4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_im(c)); }

// The right edge of the current area, and a way to move it for a while.
struct RightEdge {
  explicit RightEdge(float right) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    work_ = w->WorkRect.Max.x;
    content_ = w->ContentRegionRect.Max.x;
    w->WorkRect.Max.x = right;
    w->ContentRegionRect.Max.x = right;
  }
  ~RightEdge() {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    w->WorkRect.Max.x = work_;
    w->ContentRegionRect.Max.x = content_;
  }
  float work_;
  float content_;
};

float right_edge() { return ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

}  // namespace

FontScope::FontScope(const fonts::FontSet& fonts, fonts::Family family, float em) {
  ImFont* font = fonts.font(family, em);
  if (font == nullptr) return;
  ImGuiContext& g = *GImGui;
  base_size_ = g.FontBaseSize;
  size_ = g.FontSize;
  ImGui::PushFont(font);
  const float size = fonts.draw_size(family, em);
  g.FontBaseSize = size;
  g.FontSize = g.DrawListSharedData.FontSize = size;
  pushed_ = true;
}

FontScope::~FontScope() {
  if (!pushed_) return;
  ImGui::PopFont();
  ImGuiContext& g = *GImGui;
  g.FontBaseSize = base_size_;
  g.FontSize = g.DrawListSharedData.FontSize = size_;
}

void label(std::string_view text, Rgba colour) {
  ImGui::PushStyleColor(ImGuiCol_Text, v4(colour));
  label(text);
  ImGui::PopStyleColor();
}

void label(std::string_view text) {
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

void styled_label(const fonts::FontSet& fonts, fonts::Family family, float em, std::string_view text,
                  Rgba colour) {
  FontScope scope(fonts, family, em);
  label(text, colour);
}

void italic_label(std::string_view text, Rgba colour) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const int first = list->VtxBuffer.Size;
  const ImVec2 top = ImGui::GetCursorScreenPos();
  label(text, colour);
  const ImVec2 bottom = ImGui::GetItemRectMax();
  const float line = ImGui::GetTextLineHeight();
  const float ascent = GImGui->Font->Ascent * GImGui->FontSize / GImGui->Font->FontSize;
  // Each line leans about 11 degrees about its own baseline; the box keeps its place.
  for (int i = first; i < list->VtxBuffer.Size; ++i) {
    ImDrawVert& v = list->VtxBuffer[i];
    const float row = std::floor((v.pos.y - top.y) / line + 1e-3f);
    const float baseline = top.y + row * line + ascent;
    if (v.pos.y <= bottom.y + 1) v.pos.x += (baseline - v.pos.y) * 0.2f;
  }
}

bool link(std::string_view text, Rgba colour) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  // A link longer than the line wraps like any label.
  const float wrap = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrap);
  const ImRect box(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, id)) return false;
  bool hovered = false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
  ImDrawList* list = window->DrawList;
  list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos, to_im(colour), text.data(), text.data() + text.size(),
                wrap);
  if (hovered) {
    const float y = pos.y + size.y - 1.0f;
    const float last_line = size.y > ImGui::GetTextLineHeight() * 1.5f ? wrap : size.x;
    list->AddLine(ImVec2(pos.x, y), ImVec2(pos.x + std::min(size.x, last_line), y), to_im(colour), 1.0f);
  }
  return pressed;
}

bool selectable_wrapped(std::string_view text, bool selected) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const ImVec2 pad(4.0f, 2.0f);
  const ImVec2 text_size =
      ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, std::max(width - 2 * pad.x, 1.0f));
  const ImVec2 size(width, text_size.y + 2 * pad.y);
  const ImRect box(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, id)) return false;
  bool hovered = false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
  if (selected || hovered) {
    const ImU32 fill = ImGui::GetColorU32(selected ? ImGuiCol_Header : ImGuiCol_HeaderHovered);
    window->DrawList->AddRectFilled(box.Min, box.Max, fill, 4.0f);
  }
  window->DrawList->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(pos.x + pad.x, pos.y + pad.y),
                            ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size(),
                            std::max(width - 2 * pad.x, 1.0f));
  return pressed;
}

void space(float points) { ImGui::Dummy(ImVec2(0.0f, std::max(0.0f, points - ImGui::GetStyle().ItemSpacing.y))); }

void hover_text(std::string_view text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

void framed(const FrameStyle& style, const std::function<void()>& content) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  ImDrawListSplitter splitter;
  splitter.Split(list, 2);
  splitter.SetCurrentChannel(list, 1);
  ImGui::SetCursorScreenPos(ImVec2(start.x + style.margin.x, start.y + style.margin.y));
  float bottom = start.y + style.margin.y;
  {
    RightEdge edge(start.x + width - style.margin.z);
    ImGui::BeginGroup();
    content();
    ImGui::EndGroup();
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
  }
  const ImVec2 end(start.x + width, bottom + style.margin.w);
  splitter.SetCurrentChannel(list, 0);
  list->AddRectFilled(start, end, to_im(style.fill), style.rounding);
  if (style.stroke_width > 0) {
    list->AddRect(ImVec2(start.x + 0.5f, start.y + 0.5f), ImVec2(end.x - 0.5f, end.y - 0.5f), to_im(style.stroke),
                  style.rounding, 0, style.stroke_width);
  }
  splitter.Merge(list);
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, end.y - start.y));
}

void card(const Palette& palette, const std::function<void()>& content) {
  framed(FrameStyle{palette.card_fill, palette.border, 1.0f, 10.0f, ImVec4(16, 16, 16, 16)}, content);
}

void equal_columns(int n, const std::function<void(int)>& content) {
  n = std::max(n, 1);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  const float column = std::max(1.0f, (width - gap * static_cast<float>(n - 1)) / static_cast<float>(n));
  float bottom = start.y;
  for (int k = 0; k < n; ++k) {
    const float left = start.x + static_cast<float>(k) * (column + gap);
    ImGui::SetCursorScreenPos(ImVec2(left, start.y));
    ImGui::PushID(k);
    RightEdge edge(left + column);
    ImGui::BeginGroup();
    content(k);
    ImGui::EndGroup();
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    ImGui::PopID();
  }
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, bottom - start.y));
}

void narrowed(float width, const std::function<void()>& content) {
  const float left = ImGui::GetCursorScreenPos().x;
  RightEdge edge(std::min(right_edge(), left + width));
  ImGui::BeginGroup();
  content();
  ImGui::EndGroup();
}

WrapRow::WrapRow() : left_(ImGui::GetCursorScreenPos().x) {}

void WrapRow::next(float width) {
  if (first_) {
    first_ = false;
    return;
  }
  ImGui::SameLine();
  const float x = ImGui::GetCursorScreenPos().x;
  const float right = x + ImGui::GetContentRegionAvail().x;
  if (x + width > right) {
    ImGui::NewLine();
    ImGui::SetCursorScreenPos(ImVec2(left_, ImGui::GetCursorScreenPos().y));
  }
}

namespace {

struct Piece {
  const TextRun* run;
  const char* begin;
  const char* end;
  float width;
  ImFont* font;
  float size;
};

}  // namespace

ImVec2 rich_text(const fonts::FontSet& set, const std::vector<TextRun>& runs, float wrap_width) {
  wrap_width = std::isfinite(wrap_width) ? std::max(wrap_width, 20.0f) : 20.0f;
  // Words: each run cut after every space, so a line may break there.
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    ImFont* font = set.font(run.family, run.em);
    if (font == nullptr) font = ImGui::GetFont();
    const float size = set.draw_size(run.family, run.em);
    const char* p = run.text.data();
    const char* end = p + run.text.size();
    while (p < end) {
      const char* q = p;
      while (q < end && *q != ' ') ++q;
      while (q < end && *q == ' ') ++q;
      pieces.push_back(Piece{&run, p, q, font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, q).x, font, size});
      p = q;
    }
  }
  struct Placed {
    Piece piece;
    float x;
    int line;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<float, float>> lines;  // ascent, descent of each line
  float x = 0;
  float widest = 0;
  int line = 0;
  lines.emplace_back(0.0f, 0.0f);
  for (Piece piece : pieces) {
    // A word wider than a whole line is cut between characters.
    while (piece.width > wrap_width && piece.begin < piece.end) {
      const char* cut = piece.font->CalcWordWrapPositionA(piece.size / piece.font->FontSize, piece.begin, piece.end,
                                                          wrap_width - x);
      if (cut <= piece.begin) {
        if (x > 0) {
          x = 0;
          ++line;
          lines.emplace_back(0.0f, 0.0f);
          continue;
        }
        unsigned int c = 0;
        cut = piece.begin + std::max(1, ImTextCharFromUtf8(&c, piece.begin, piece.end));
      }
      Piece head = piece;
      head.end = cut;
      head.width = piece.font->CalcTextSizeA(piece.size, FLT_MAX, 0.0f, head.begin, head.end).x;
      placed.push_back(Placed{head, x, line});
      widest = std::max(widest, x + head.width);
      x = 0;
      ++line;
      lines.emplace_back(0.0f, 0.0f);
      piece.begin = cut;
      piece.width = piece.font->CalcTextSizeA(piece.size, FLT_MAX, 0.0f, piece.begin, piece.end).x;
    }
    if (piece.begin >= piece.end) continue;
    if (x > 0 && x + piece.width > wrap_width) {
      x = 0;
      ++line;
      lines.emplace_back(0.0f, 0.0f);
    }
    placed.push_back(Placed{piece, x, line});
    x += piece.width;
    widest = std::max(widest, x);
  }
  for (const Placed& p : placed) {
    const float scale = p.piece.size / p.piece.font->FontSize;
    auto& [ascent, descent] = lines[static_cast<std::size_t>(p.line)];
    ascent = std::max(ascent, p.piece.font->Ascent * scale);
    descent = std::max(descent, -p.piece.font->Descent * scale);
  }
  std::vector<float> tops(lines.size(), 0.0f);
  float height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    tops[i] = height;
    height += lines[i].first + lines[i].second;
  }
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  for (const Placed& p : placed) {
    const float scale = p.piece.size / p.piece.font->FontSize;
    const auto& [ascent, descent] = lines[static_cast<std::size_t>(p.line)];
    const float y = origin.y + tops[static_cast<std::size_t>(p.line)] + ascent - p.piece.font->Ascent * scale;
    list->AddText(p.piece.font, p.piece.size, ImVec2(origin.x + p.x, y), to_im(p.piece.run->colour), p.piece.begin,
                  p.piece.end);
  }
  const ImVec2 size(widest, height);
  ImGui::ItemSize(size);
  ImGui::ItemAdd(ImRect(origin, ImVec2(origin.x + size.x, origin.y + size.y)), 0);
  return size;
}

void spinner(float side, Rgba colour) {
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(side, side));
  const float radius = side / 2.0f - 2.0f;
  const ImVec2 centre(pos.x + side / 2.0f, pos.y + side / 2.0f);
  const float t = static_cast<float>(ImGui::GetTime());
  const float start = t * 4.0f;
  const float sweep = 1.0f + 0.8f * std::sin(t * 2.0f);
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PathArcTo(centre, radius, start, start + IM_PI * sweep, 24);
  list->PathStroke(to_im(colour), 0, 2.0f);
}

bool colored_button(const char* label, Rgba fill, Rgba text, ImVec2 min_size, bool enabled) {
  ImGui::PushStyleColor(ImGuiCol_Button, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_Text, v4(text));
  if (!enabled) ImGui::BeginDisabled();
  const ImVec2 natural = ImGui::CalcTextSize(label, nullptr, true);
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 size(std::max(min_size.x, natural.x + style.FramePadding.x * 2),
                    std::max(min_size.y, natural.y + style.FramePadding.y * 2));
  const bool clicked = ImGui::Button(label, size);
  if (!enabled) ImGui::EndDisabled();
  ImGui::PopStyleColor(4);
  return clicked && enabled;
}

bool key_pressed(int key_index) { return key_index >= 0 && ImGui::IsKeyPressed(key_index, true); }

void consume_key(int key_index) {
  ImGuiIO& io = ImGui::GetIO();
  if (key_index < 0 || key_index >= IM_ARRAYSIZE(io.KeysDown)) return;
  io.KeysDown[key_index] = false;
  io.KeysDownDuration[key_index] = -1.0f;
  io.KeysDownDurationPrev[key_index] = -1.0f;
}

bool enter_pressed() {
  return key_pressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) || key_pressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
}

void consume_enter() {
  consume_key(ImGui::GetKeyIndex(ImGuiKey_Enter));
  consume_key(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
}

}  // namespace qd::ui
