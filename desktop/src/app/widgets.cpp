/*
 * Draws text, clickable text, frames and column layouts on top of the toolkit, with its own
 * wrapping and subscripts. Most text takes two steps: layout_text breaks it into lines, then
 * draw_text_block paints them. Both use the font and size current at the call, so neither may
 * change in between. Containers move the window's right edge in, run a content callback as a
 * group, and put the edge back. The functions work on the toolkit's current window, so they must
 * be called while a frame is being built.
 */
#include "app/widgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/scripts.h"
#include "app/wrap.h"
#include "platform/unicode.h"

namespace qd::ui {
namespace {

// Goes through to_im because style colours need straight alpha too.
ImVec4 v4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_im(c)); }

// The right edge of the current area, and a way to move it for a while.
struct RightEdge {
  // Both rectangles move together: label() wraps at WorkRect, while GetContentRegionAvail() takes
  // its edge from ContentRegionRect. Moving one alone would make labels and widths disagree.
  explicit RightEdge(float right) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    work_ = w->WorkRect.Max.x;
    content_ = w->ContentRegionRect.Max.x;
    w->WorkRect.Max.x = right;
    w->ContentRegionRect.Max.x = right;
  }
  // Writes to whichever window is current now, so the scope must end in the window it began in,
  // and nested edges must end in reverse order.
  ~RightEdge() {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    w->WorkRect.Max.x = work_;
    w->ContentRegionRect.Max.x = content_;
  }
  float work_;
  float content_;
};

float right_edge() { return ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

// A character's advance as the toolkit measures it: without kerning, and characters
// beyond its 16-bit range drawn as the replacement character.
float glyph_advance(const ImFont* font, char32_t c) {
  // The toolkit's own text measuring skips a carriage return as well.
  if (c == U'\r') return 0.0f;
  return font->GetCharAdvance(static_cast<ImWchar>(c > 0xFFFF ? IM_UNICODE_CODEPOINT_INVALID : c));
}

// The drawn form of a text's subscripts, looked up in text order.
class ScriptLookup {
 public:
  explicit ScriptLookup(const std::vector<ScriptChar>& marks) : marks_(marks) {}
  // Relies on marks sorted by offset and on mostly rising queries, which makes a pass over the
  // text linear. A query at or before the last passed mark starts over: with marks at 3 and 7,
  // at(7) leaves k_ at 1, and a later at(3) resets it to 0 and finds the first mark.
  const ScriptChar* at(std::size_t offset) {
    if (marks_.empty()) return nullptr;
    if (k_ > 0 && marks_[k_ - 1].at >= offset) k_ = 0;
    while (k_ < marks_.size() && marks_[k_].at < offset) ++k_;
    return k_ < marks_.size() && marks_[k_].at == offset ? &marks_[k_] : nullptr;
  }

 private:
  // Held by reference: the vector must outlive the lookup.
  const std::vector<ScriptChar>& marks_;
  std::size_t k_ = 0;
};

// A character's advance as it is drawn: a subscript's mark takes no room, a subscript's
// letter is set small.
float drawn_advance(const ImFont* font, float scale, char32_t c, const ScriptChar* mark) {
  if (mark == nullptr) return glyph_advance(font, c) * scale;
  if (mark->hidden) return 0.0f;
  return glyph_advance(font, mark->shown) * scale * kScriptScale;
}

// Draws the bytes [begin, end) of `text` with their top at `top`, subscripts smaller and
// lowered; returns the width drawn.
float draw_scripted(ImDrawList* list, const ImFont* font, float size, ImVec2 top_left, ImU32 colour,
                    std::string_view text, std::size_t begin, std::size_t end, const std::vector<ScriptChar>& marks) {
  // Without subscripts the whole range goes to the toolkit in one call.
  if (marks.empty()) {
    list->AddText(font, size, top_left, colour, text.data() + begin, text.data() + end);
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data() + begin, text.data() + end).x;
  }
  const float small = size * kScriptScale;
  const float ascent = font->Ascent * size / font->FontSize;
  // The first terms put the small letter on the same baseline as the full-size text, by adding the
  // large ascent and taking off the small one. The last term then lowers it by a share of the full
  // size.
  const float small_top = top_left.y + ascent - font->Ascent * small / font->FontSize + kScriptDrop * size;
  ScriptLookup lookup(marks);
  float x = top_left.x;
  std::size_t run = begin;  // start of the run of characters on the line
  // Draws the pending full-size characters and moves x past them. It leaves `run` alone, so the
  // caller must set it before more text is gathered.
  auto flush = [&](std::size_t upto) {
    if (upto > run) {
      list->AddText(font, size, ImVec2(x, top_left.y), colour, text.data() + run, text.data() + upto);
      x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data() + run, text.data() + upto).x;
    }
  };
  std::string lowered;
  for (std::size_t pos = begin; pos < end;) {
    // Marks are keyed by the byte where a character starts, and decode moves pos past it, so the
    // start is kept.
    const std::size_t at = pos;
    zy::uni::decode(text, pos);
    const ScriptChar* mark = lookup.at(at);
    if (mark == nullptr) continue;
    // The text before the mark is drawn first, because x must stand at its end before the small
    // letter is placed.
    flush(at);
    // The next run begins after the marked character, so its original form is not drawn, whether
    // it is hidden or replaced.
    run = pos;
    if (mark->hidden) continue;
    lowered = zy::uni::encode(mark->shown);
    list->AddText(font, small, ImVec2(x, small_top), colour, lowered.data(), lowered.data() + lowered.size());
    x += font->CalcTextSizeA(small, FLT_MAX, 0.0f, lowered.data(), lowered.data() + lowered.size()).x;
  }
  flush(end);
  return x - top_left.x;
}

}  // namespace

TextBlock layout_text(std::string_view text, float width) {
  const ImFont* font = ImGui::GetFont();
  // Advances are stored at the font's own size, so they are scaled to the size in use.
  const float scale = ImGui::GetFontSize() / font->FontSize;
  TextBlock block;
  const std::vector<ScriptChar> marks = script_chars(text);
  ScriptLookup lookup(marks);
  // Measures subscripts at their small size, as draw_scripted paints them; otherwise lines would
  // break too early.
  block.lines = wrap_lines(text, width, [&](char32_t c, std::size_t at) {
    return drawn_advance(font, scale, c, lookup.at(at));
  });
  float widest = 0;
  for (const WrappedLine& line : block.lines) widest = std::max(widest, line.width);
  // Rounds up except for a tiny excess: 100.1 becomes 101, but 100.02 stays 100.
  block.size = ImVec2(std::floor(widest + 0.95f), ImGui::GetFontSize() * static_cast<float>(block.lines.size()));
  return block;
}

void draw_text_block(ImDrawList* list, ImVec2 pos, ImU32 colour, std::string_view text, const TextBlock& block,
                     float slant) {
  const float line_height = ImGui::GetFontSize();
  const float ascent = ImGui::GetFont()->Ascent * line_height / ImGui::GetFont()->FontSize;
  // The block holds no marks, so they are found again here; `text` must be the one the block was
  // laid out from, as the lines are byte offsets into it.
  const std::vector<ScriptChar> marks = script_chars(text);
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const WrappedLine& line = block.lines[i];
    // A blank line draws nothing but keeps its height, since top is computed from the line's
    // index.
    if (line.end <= line.begin) continue;
    const float top = pos.y + line_height * static_cast<float>(i);
    // Vertices from this index on belong to the line about to be drawn.
    const int first = list->VtxBuffer.Size;
    draw_scripted(list, ImGui::GetFont(), line_height, ImVec2(pos.x, top), colour, text, line.begin, line.end, marks);
    if (slant == 0.0f) continue;
    // The line's own glyphs lean about its baseline. Told apart by when they were drawn,
    // not by where they lie: a descender's rasterised box can reach past the line's foot.
    const float baseline = top + ascent;
    for (int k = first; k < list->VtxBuffer.Size; ++k) {
      ImDrawVert& v = list->VtxBuffer[k];
      // With a slant of 0.2, a vertex 10 points above the baseline moves 2 to the right, and one 5
      // below it moves 1 to the left.
      v.pos.x += (baseline - v.pos.y) * slant;
    }
  }
}

FontScope::FontScope(const fonts::FontSet& fonts, fonts::Family family, float em) {
  ImFont* font = fonts.font(family, em);
  // Without a font the scope changes nothing, and pushed_ stays false so that the destructor does
  // nothing either.
  if (font == nullptr) return;
  ImGuiContext& g = *GImGui;
  // Saved because PopFont works the sizes out anew from the outer font, which would lose the size
  // set by an enclosing FontScope.
  base_size_ = g.FontBaseSize;
  size_ = g.FontSize;
  ImGui::PushFont(font);
  const float size = fonts.draw_size(family, em);
  // Must follow PushFont, which sets these from the font's own size. The draw list's copy is set
  // too, so that text drawn without an explicit size matches.
  g.FontBaseSize = size;
  g.FontSize = g.DrawListSharedData.FontSize = size;
  pushed_ = true;
}

FontScope::~FontScope() {
  if (!pushed_) return;
  // Pop first, then restore: the other way round, PopFont would overwrite the restored sizes.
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

namespace {

// Wrapped text as one item at the cursor, `width` points wide at most, leaning by `slant`.
void text_item(std::string_view text, float width, float slant = 0.0f) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return;
  // The offset lowers the text to the baseline of framed widgets, such as buttons, on the same
  // line.
  const ImVec2 pos(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  const TextBlock block = layout_text(text, width);
  const ImRect box(pos, ImVec2(pos.x + block.size.x, pos.y + block.size.y));
  // Space is reserved before the visibility test, so clipped text still moves the cursor and
  // scrolling keeps its extent, while painting is skipped.
  ImGui::ItemSize(block.size, 0.0f);
  if (!ImGui::ItemAdd(box, 0)) return;
  draw_text_block(window->DrawList, pos, ImGui::GetColorU32(ImGuiCol_Text), text, block, slant);
}

}  // namespace

void label(std::string_view text) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // At least 1, so the wrap width stays positive when the cursor is at or past the edge.
  text_item(text, std::max(window->WorkRect.Max.x - window->DC.CursorPos.x, 1.0f));
}

void styled_label(const fonts::FontSet& fonts, fonts::Family family, float em, std::string_view text,
                  Rgba colour) {
  FontScope scope(fonts, family, em);
  label(text, colour);
}

void italic_label(std::string_view text, Rgba colour) {
  // About 11 degrees, the lean of an oblique face; the box keeps its place.
  constexpr float kSlant = 0.2f;
  ImGui::PushStyleColor(ImGuiCol_Text, v4(colour));
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  text_item(text, std::max(window->WorkRect.Max.x - window->DC.CursorPos.x, 1.0f), kSlant);
  ImGui::PopStyleColor();
}

bool link(std::string_view text, Rgba colour) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  // A link longer than the line wraps like any label.
  const TextBlock block = layout_text(text, std::max(ImGui::GetContentRegionAvail().x, 1.0f));
  const ImRect box(pos, ImVec2(pos.x + block.size.x, pos.y + block.size.y));
  // The id comes from the text, so links with equal text in one window need different PushID
  // scopes.
  const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
  ImGui::ItemSize(block.size, 0.0f);
  if (!ImGui::ItemAdd(box, id)) return false;
  bool hovered = false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
  draw_text_block(window->DrawList, pos, to_im(colour), text, block);
  if (hovered) {
    const float line_height = ImGui::GetFontSize();
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
      // Each line has its own underline, 1 point above its foot and as long as that line: at size
      // 14 the first lies at 13 and the second at 27.
      const float y = pos.y + line_height * static_cast<float>(i + 1) - 1.0f;
      window->DrawList->AddLine(ImVec2(pos.x, y), ImVec2(pos.x + block.lines[i].width, y), to_im(colour), 1.0f);
    }
  }
  return pressed;
}

bool selectable_wrapped(std::string_view text, bool selected) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const ImVec2 pad(4.0f, 2.0f);
  // Wraps inside the padding: a row 200 wide lays its text out at 192. The clickable box still
  // spans the full width.
  const TextBlock block = layout_text(text, std::max(width - 2 * pad.x, 1.0f));
  const ImVec2 size(width, block.size.y + 2 * pad.y);
  const ImRect box(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, id)) return false;
  bool hovered = false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
  if (selected || hovered) {
    // A selected row keeps its selection colour while hovered. The fill is added before the text
    // so that it lies beneath.
    const ImU32 fill = ImGui::GetColorU32(selected ? ImGuiCol_Header : ImGuiCol_HeaderHovered);
    window->DrawList->AddRectFilled(box.Min, box.Max, fill, 4.0f);
  }
  draw_text_block(window->DrawList, ImVec2(pos.x + pad.x, pos.y + pad.y), ImGui::GetColorU32(ImGuiCol_Text), text,
                  block);
  return pressed;
}

// The toolkit adds its item spacing after the dummy, so that part is taken off: 6 points at a
// spacing of 4 makes a dummy 2 high. Requests below the spacing still take one spacing.
void space(float points) { ImGui::Dummy(ImVec2(0.0f, std::max(0.0f, points - ImGui::GetStyle().ItemSpacing.y))); }

void hover_text(std::string_view text) {
  // Refers to the item submitted last, so call it right after that item. The flag lets disabled
  // items show their text too.
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  ImGui::BeginTooltip();
  // Wrapped at 30 ems whatever the tooltip's size in the last frame: it fits its text.
  text_item(text, ImGui::GetFontSize() * 30.0f);
  ImGui::EndTooltip();
}

void framed(const FrameStyle& style, const std::function<void()>& content) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  ImDrawListSplitter splitter;
  // The frame's height is known only after the content has run, so content is drawn into channel 1
  // and the fill later into channel 0, which the merge puts underneath.
  splitter.Split(list, 2);
  splitter.SetCurrentChannel(list, 1);
  ImGui::SetCursorScreenPos(ImVec2(start.x + style.margin.x, start.y + style.margin.y));
  // The starting value keeps the frame at least as tall as its top and bottom margins when the
  // content draws nothing.
  float bottom = start.y + style.margin.y;
  {
    // At a width of 400 with margins of 16, the content gets 368. The edge returns at the end of
    // this block, before the frame's own item is submitted.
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
  // Going back to the start and submitting one item of the full size puts what follows below the
  // frame, margins included, and makes the frame the last item.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, end.y - start.y));
}

void card(const Palette& palette, const std::function<void()>& content) {
  framed(FrameStyle{palette.card_fill, palette.border, 1.0f, 10.0f, ImVec4(16, 16, 16, 16)}, content);
}

void equal_columns(int n, const std::function<void(int)>& content) {
  // Avoids a division by zero; with n at 0 or below, content(0) still runs once.
  n = std::max(n, 1);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  // With width 620, gap 10 and three columns, each is 200 wide and they start at 0, 210 and 420.
  // The floor of 1 holds when the gaps use up the width.
  const float column = std::max(1.0f, (width - gap * static_cast<float>(n - 1)) / static_cast<float>(n));
  float bottom = start.y;
  for (int k = 0; k < n; ++k) {
    const float left = start.x + static_cast<float>(k) * (column + gap);
    ImGui::SetCursorScreenPos(ImVec2(left, start.y));
    // Lets the columns hold widgets with equal labels without sharing ids.
    ImGui::PushID(k);
    RightEdge edge(left + column);
    ImGui::BeginGroup();
    content(k);
    ImGui::EndGroup();
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    ImGui::PopID();
  }
  // The columns moved the cursor about, so one item covering the whole row sets where the next one
  // goes.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, bottom - start.y));
}

void narrowed(float width, const std::function<void()>& content) {
  const float left = ImGui::GetCursorScreenPos().x;
  // The smaller of the two edges, so a large `width` does not reach past the surrounding area.
  RightEdge edge(std::min(right_edge(), left + width));
  ImGui::BeginGroup();
  content();
  ImGui::EndGroup();
}

// Remembers where the row starts, so build it with the cursor at the first item's place.
WrapRow::WrapRow() : left_(ImGui::GetCursorScreenPos().x) {}

// Call before each item. The first call leaves the cursor alone; later ones try the same line and
// break if the item would cross the edge: at x 250 with the edge at 300, a width of 60 starts a
// new line.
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
    // NewLine returns to the window's indent, which can differ from the row's own start inside a
    // column or frame.
    ImGui::SetCursorScreenPos(ImVec2(left_, ImGui::GetCursorScreenPos().y));
  }
}

ImVec2 rich_text(const fonts::FontSet& set, const std::vector<TextRun>& runs, float wrap_width) {
  // An infinite or NaN width becomes 20, the smallest width accepted, rather than meaning no
  // wrapping.
  wrap_width = std::isfinite(wrap_width) ? std::max(wrap_width, 20.0f) : 20.0f;
  // The runs as one text, so that the wrap rule sees a number and its unit together
  // even when they are drawn in different fonts.
  struct Span {
    std::size_t begin;
    std::size_t end;
    ImFont* font;
    float size;
  };
  std::string text;
  std::vector<Span> spans;
  spans.reserve(runs.size());
  for (const TextRun& run : runs) {
    ImFont* font = set.font(run.family, run.em);
    if (font == nullptr) font = ImGui::GetFont();
    // One span per run in the same order, which is what lets runs[k] supply the colour of spans[k]
    // when drawing. Spans are adjacent byte ranges of the joined text.
    spans.push_back(Span{text.size(), text.size() + run.text.size(), font, set.draw_size(run.family, run.em)});
    text += run.text;
  }
  // The wrap asks for the characters' advances in text order, so the run a character
  // belongs to is found by moving forward from the last one.
  std::size_t current = 0;
  const std::vector<ScriptChar> marks = script_chars(text);
  ScriptLookup lookup(marks);
  const std::vector<WrappedLine> lines = wrap_lines(text, wrap_width, [&](char32_t c, std::size_t at) {
    // Starts over when the wrap asks about an earlier character: with spans 0 to 5 and 5 to 9,
    // offset 7 leaves current at 1, and offset 3 then resets it to 0. The loop below also steps
    // over empty runs.
    if (spans[current].begin > at) current = 0;
    while (current + 1 < spans.size() && spans[current].end <= at) ++current;
    const Span& span = spans[current];
    return drawn_advance(span.font, span.size / span.font->FontSize, c, lookup.at(at));
  });
  // Each line is as tall as the fonts of the runs it shows.
  std::vector<std::pair<float, float>> extents(lines.size(), {0.0f, 0.0f});  // ascent, descent
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const Span& span : spans) {
      // Skips runs that do not touch the line. A blank line in the middle of a run passes this
      // test and gets that run's height.
      if (span.end <= lines[i].begin || span.begin >= lines[i].end) continue;
      const float scale = span.size / span.font->FontSize;
      extents[i].first = std::max(extents[i].first, span.font->Ascent * scale);
      // The toolkit stores descent as a negative number, hence the sign.
      extents[i].second = std::max(extents[i].second, -span.font->Descent * scale);
    }
  }
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  float top = 0;
  float widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto [ascent, descent] = extents[i];
    float x = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const Span& span = spans[k];
      const std::size_t begin = std::max(span.begin, lines[i].begin);
      const std::size_t end = std::min(span.end, lines[i].end);
      if (begin >= end) continue;
      const float scale = span.size / span.font->FontSize;
      // Each piece starts lower by the line's ascent less its own, so all fonts share one
      // baseline: in a line with ascent 18, a run with ascent 12 starts 6 points down.
      x += draw_scripted(list, span.font, span.size,
                         ImVec2(origin.x + x, origin.y + top + ascent - span.font->Ascent * scale),
                         to_im(runs[k].colour), text, begin, end, marks);
    }
    widest = std::max(widest, x);
    top += ascent + descent;
  }
  const ImVec2 size(widest, top);
  // The size is known only once the lines are drawn, so the item is registered last; it lets
  // hover_text work on the whole text.
  ImGui::ItemSize(size);
  ImGui::ItemAdd(ImRect(origin, ImVec2(origin.x + size.x, origin.y + size.y)), 0);
  return size;
}

void spinner(float side, Rgba colour) {
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(side, side));
  // The 2 points taken off keep the 2-point stroke inside the square.
  const float radius = side / 2.0f - 2.0f;
  const ImVec2 centre(pos.x + side / 2.0f, pos.y + side / 2.0f);
  const float t = static_cast<float>(ImGui::GetTime());
  const float start = t * 4.0f;
  // The arc grows and shrinks between 0.2 and 1.8 half-turns, 36 to 324 degrees, so it never
  // closes. The position depends only on the clock; nothing here requests a frame, so the caller
  // must keep them coming.
  const float sweep = 1.0f + 0.8f * std::sin(t * 2.0f);
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PathArcTo(centre, radius, start, start + IM_PI * sweep, 24);
  list->PathStroke(to_im(colour), 0, 2.0f);
}

bool colored_button(const char* label, Rgba fill, Rgba text, ImVec2 min_size, bool enabled) {
  // One fill for all three states, so the button does not change colour under the pointer.
  ImGui::PushStyleColor(ImGuiCol_Button, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, v4(fill));
  ImGui::PushStyleColor(ImGuiCol_Text, v4(text));
  if (!enabled) ImGui::BeginDisabled();
  // The last argument leaves out any part of the label after ##, which serves only as an id.
  const ImVec2 natural = ImGui::CalcTextSize(label, nullptr, true);
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 size(std::max(min_size.x, natural.x + style.FramePadding.x * 2),
                    std::max(min_size.y, natural.y + style.FramePadding.y * 2));
  const bool clicked = ImGui::Button(label, size);
  // Closed before the colours are popped, in reverse order of opening; the 4 must match the pushes
  // above.
  if (!enabled) ImGui::EndDisabled();
  ImGui::PopStyleColor(4);
  return clicked && enabled;
}

// The toolkit gives -1 for a key that is not mapped, which counts as not pressed.
bool key_pressed(int key_index) { return key_index >= 0 && ImGui::IsKeyPressed(key_index, true); }

// Call it before the widgets that would react to the key are drawn, and after the press has been
// read. The negative durations mean up: the current one stops key_pressed for the rest of the
// frame, and the previous one keeps the toolkit from reporting a release.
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

// Clears both keys, whichever was pressed, so test enter_pressed first.
void consume_enter() {
  consume_key(ImGui::GetKeyIndex(ImGuiKey_Enter));
  consume_key(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
}

}  // namespace qd::ui
