#include "compute/figure_image.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "num/number_text.h"

#ifndef QUORLEN_DEJAVU_DIR
#define QUORLEN_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace qd {

namespace {

constexpr double kNumberBound = 100000.0;
constexpr double kPlainPathLimit = 3000.0;
// The 520 x 340 figure area widened by 4000 on every side.
constexpr double kBoxLeft = -4000.0, kBoxRight = 4520.0, kBoxTop = -4000.0, kBoxBottom = 4340.0;
constexpr double kMaxSide = 4096.0;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ends_with_exponent(const std::string& s) { return !s.empty() && (s.back() == 'e' || s.back() == 'E'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of a word that C's and JavaScript's formatters write for a number that is not
// finite ("nan", "inf", "Infinity", in any case) at `at`, when no letter follows it; else 0.
// No path command begins with "n" or "i", so such a word can only stand for a number.
size_t non_finite_word(std::string_view text, size_t at) {
  if (at >= text.size() || (lower(text[at]) != 'i' && lower(text[at]) != 'n')) return 0;
  for (std::string_view word : {"infinity", "inf", "nan"}) {
    if (text.size() - at < word.size()) continue;
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k) same = lower(text[at + k]) == word[k];
    if (same && (at + word.size() == text.size() || !is_letter(text[at + word.size()]))) return word.size();
  }
  return 0;
}

bool sign_only(const std::string& pending) { return pending.empty() || pending == "-" || pending == "+"; }

// A number as the decimal float reader reads it: an optional sign, digits with at most
// one point, an optional exponent, and nothing else (no blanks, no underscores, no names);
// or a sign and a word of non_finite_word, read as NaN or an infinity.
std::optional<double> read_number(std::string_view text) {
  const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (const size_t word = non_finite_word(text, sign); word > 0 && sign + word == text.size()) {
    if (lower(text[sign]) == 'n') return std::numeric_limits<double>::quiet_NaN();
    return text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  for (char c : text) {
    if (!is_digit(c) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return std::nullopt;
  }
  return zy::num::parse_float_literal(text);
}

void emit_bounded(std::string& pending, std::string& out) {
  if (pending.empty()) return;
  std::optional<double> x = read_number(pending);
  if (!x || std::fabs(*x) <= kNumberBound) {
    out += pending;
  } else if (!std::isfinite(*x)) {
    out += '0';
  } else {
    out += short_number_text(std::clamp(*x, -kNumberBound, kNumberBound));
  }
  pending.clear();
}

struct PathCommand {
  char letter;
  std::vector<double> numbers;
};

// The path as a list of absolute M and L commands with whole pairs of readable numbers,
// or nothing when it is anything else.
std::optional<std::vector<PathCommand>> plain_polyline(std::string_view d) {
  std::vector<PathCommand> commands;
  bool readable = true;
  bool number_before_command = false;
  std::string pending;
  auto end_number = [&] {
    if (pending.empty()) return;
    std::optional<double> x = read_number(pending);
    pending.clear();
    if (!x) {
      readable = false;
    } else if (commands.empty()) {
      number_before_command = true;
    } else {
      commands.back().numbers.push_back(*x);
    }
  };
  for (size_t i = 0; i < d.size(); ++i) {
    const char c = d[i];
    if (const size_t word = sign_only(pending) ? non_finite_word(d, i) : 0; word > 0) {
      pending.append(d.substr(i, word));
      i += word - 1;
    } else if (is_letter(c) && c != 'e' && c != 'E') {
      end_number();
      commands.push_back(PathCommand{c, {}});
    } else if (c == ' ' || c == ',') {
      end_number();
    } else if (c == '-' && !ends_with_exponent(pending)) {
      end_number();
      pending = "-";
    } else {
      pending += c;
    }
  }
  end_number();
  if (!readable || number_before_command) return std::nullopt;
  for (const PathCommand& command : commands) {
    if ((command.letter != 'M' && command.letter != 'L') || command.numbers.size() % 2 != 0) return std::nullopt;
  }
  return commands;
}

struct Point {
  double x, y;
};

bool inside_box(Point p) { return p.x >= kBoxLeft && p.x <= kBoxRight && p.y >= kBoxTop && p.y <= kBoxBottom; }

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Liang-Barsky: the part of the segment inside the box, or nothing. A segment to a point
// that is not finite cannot be placed and is dropped, as the chart kit drops such points.
// The differences are taken of halved coordinates, which is exact and keeps them finite
// for ends as far apart as -1e308 and 1e308, so no parameter comes from inf - inf or
// 0 * inf. A clipped end lies on the edge that cut it, with that coordinate taken from the
// edge itself: at such distances the parameter carries the box's offset only in its
// rounding, and a + u * d would lose it (a vertical line from 1e308 to -1e308 would shrink
// to the point at 0).
std::optional<std::pair<Point, Point>> clip_segment(Point a, Point b) {
  if (!finite(a) || !finite(b)) return std::nullopt;
  const double hx = 0.5 * b.x - 0.5 * a.x, hy = 0.5 * b.y - 0.5 * a.y;
  const std::array<double, 4> p{-hx, hx, -hy, hy};
  const std::array<double, 4> q{0.5 * (a.x - kBoxLeft), 0.5 * (kBoxRight - a.x), 0.5 * (a.y - kBoxTop),
                                0.5 * (kBoxBottom - a.y)};
  double u0 = 0.0, u1 = 1.0;
  int edge0 = -1, edge1 = -1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > u1) return std::nullopt;
      if (r > u0) u0 = r, edge0 = i;
    } else {
      if (r < u0) return std::nullopt;
      if (r < u1) u1 = r, edge1 = i;
    }
  }
  if (u0 > u1) return std::nullopt;
  auto at = [&](double u, int edge, Point end) {
    if (edge < 0) return end;
    static constexpr std::array<double, 4> kEdge{kBoxLeft, kBoxRight, kBoxTop, kBoxBottom};
    const double x = std::clamp(2.0 * (0.5 * a.x + u * hx), kBoxLeft, kBoxRight);
    const double y = std::clamp(2.0 * (0.5 * a.y + u * hy), kBoxTop, kBoxBottom);
    return edge < 2 ? Point{kEdge[static_cast<size_t>(edge)], y} : Point{x, kEdge[static_cast<size_t>(edge)]};
  };
  return std::make_pair(at(u0, edge0, a), at(u1, edge1, b));
}

void write_point(std::string& out, char letter, Point p) {
  out += letter;
  out += short_number_text(p.x);
  out += ',';
  out += short_number_text(p.y);
  out += ' ';
}

std::string clip_polyline(const std::vector<PathCommand>& commands) {
  std::string out;
  std::optional<Point> previous;
  std::optional<Point> last_written;
  bool pen_down = false;
  for (const PathCommand& command : commands) {
    for (size_t i = 0; i + 1 < command.numbers.size(); i += 2) {
      const Point point{command.numbers[i], command.numbers[i + 1]};
      const bool line_end = previous && (command.letter == 'L' || i > 0);
      if (!line_end) {
        if (inside_box(point)) {
          write_point(out, 'M', point);
          last_written = point;
          pen_down = true;
        } else {
          pen_down = false;
        }
      } else if (std::optional<std::pair<Point, Point>> kept = clip_segment(*previous, point)) {
        const auto [start, end] = *kept;
        if (!pen_down || !last_written || last_written->x != start.x || last_written->y != start.y) {
          write_point(out, 'M', start);
        }
        write_point(out, 'L', end);
        last_written = end;
        pen_down = true;
      }
      previous = point;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? std::string("M0,0") : out;
}

bool bounded_name(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kNames{"x",  "y",  "r",  "cx", "cy",    "x1",     "y1",
                                                           "x2", "y2", "rx", "ry", "width", "height", "points"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

bool name_char(char c) { return is_letter(c) || is_digit(c) || c == '-' || c == '_'; }

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

struct GObjectRelease {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoRelease {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The document's own size in SVG units: its width and height when they are absolute
// lengths, else its viewBox; 100 units for a side that neither gives.
std::pair<double, double> document_size(RsvgHandle* handle) {
  double width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return {width, height};
  gboolean has_width = FALSE, has_height = FALSE, has_viewbox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle viewbox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &w, &has_height, &h, &has_viewbox, &viewbox);
  if (has_viewbox) return {viewbox.width, viewbox.height};
  return {100.0, 100.0};
}

std::uint32_t image_side(double units, float scale) {
  const double pixels = std::ceil(units * static_cast<double>(scale));
  if (!(pixels > 0.0)) return 1;
  return static_cast<std::uint32_t>(std::min(pixels, kMaxSide));
}

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  const std::uint32_t v = (2 * channel * 255 + alpha) / (2 * alpha);  // nearest, halves upwards
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
}

std::string fontconfig_rules(const SvgOptions& o) {
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  const std::pair<const char*, const std::string*> aliases[] = {
      {"serif", &o.serif}, {"sans-serif", &o.sans_serif}, {"monospace", &o.monospace},
      {"cursive", &o.cursive}, {"fantasy", &o.fantasy}};
  for (const auto& [generic, family] : aliases) {
    xml += "<alias binding=\"same\"><family>" + std::string(generic) + "</family><prefer><family>" + *family +
           "</family></prefer></alias>\n";
  }
  // Whatever a text asks for, the default family is the last resort before the
  // matcher's own choice.
  xml += "<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\" binding=\"weak\"><string>" +
         o.default_family + "</string></edit></match>\n</fontconfig>\n";
  return xml;
}

SvgOptions build_svg_options() {
  SvgOptions o;
  const std::string dir = QUORLEN_DEJAVU_DIR;
  o.font_files = {dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf", dir + "/DejaVuSansMono.ttf"};
  o.serif = "DejaVu Sans";
  o.sans_serif = "DejaVu Sans";
  o.monospace = "DejaVu Sans Mono";
  o.cursive = "Comic Sans MS";
  o.fantasy = "Impact";
  o.default_family = "DejaVu Sans";

  // A configuration of its own, with no system font folder and no system rules: the
  // figures look the same on every machine. librsvg lays out text with Pango, whose font
  // map on every thread consults the current configuration.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return o;
  const std::string rules = fontconfig_rules(o);
  o.fonts_loaded = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
  for (const std::string& file : o.font_files) {
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) o.fonts_loaded = false;
  }
  FcConfigSetCurrent(config);
  FcConfigDestroy(config);  // the current configuration holds its own reference
  return o;
}

}  // namespace

std::string short_number_text(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.empty() || text == "-") return "0";
  return text;
}

std::string clamp_numbers(std::string_view value) {
  std::string out, pending;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (const size_t word = sign_only(pending) ? non_finite_word(value, i) : 0; word > 0) {
      pending.append(value.substr(i, word));
      i += word - 1;
    } else if (is_digit(c) || c == '.') {
      pending += c;
    } else if (c == '+' || c == '-') {
      if (pending.empty() || ends_with_exponent(pending)) {
        pending += c;
      } else {
        emit_bounded(pending, out);
        out += c;
      }
    } else if (c == 'e' || c == 'E') {
      if (pending.empty()) {
        out += c;
      } else {
        pending += c;
      }
    } else {
      emit_bounded(pending, out);
      out += c;
    }
  }
  emit_bounded(pending, out);
  return out;
}

std::string clip_path_data(std::string_view value) {
  std::optional<std::vector<PathCommand>> commands = plain_polyline(value);
  if (!commands) return clamp_numbers(value);
  bool far = false;
  for (const PathCommand& command : *commands) {
    for (double x : command.numbers) far = far || !(std::fabs(x) <= kPlainPathLimit);  // NaN too
  }
  if (!far) return std::string(value);
  return clip_polyline(*commands);
}

std::string bound_geometry(std::string_view svg) {
  std::string out;
  out.reserve(svg.size());
  size_t p = 0;
  while (true) {
    const size_t eq = svg.find("=\"", p);
    if (eq == std::string_view::npos) break;
    size_t name_start = eq;
    while (name_start > 0 && name_char(svg[name_start - 1])) --name_start;
    const size_t value_start = eq + 2;
    const size_t value_end = svg.find('"', value_start);
    if (value_end == std::string_view::npos) break;
    out.append(svg.substr(p, eq - p));
    out += "=\"";
    const std::string_view name = svg.substr(name_start, eq - name_start);
    const std::string_view value = svg.substr(value_start, value_end - value_start);
    const bool treated = name_start > 0 && svg[name_start - 1] == ' ';
    if (treated && name == "d") {
      out += clip_path_data(value);
    } else if (treated && bounded_name(name)) {
      out += clamp_numbers(value);
    } else {
      out.append(value);
    }
    p = value_end;
  }
  out.append(svg.substr(p));
  return out;
}

std::string recolour_for_dark(std::string_view svg) {
  std::string text(svg);
  replace_all(text, "#85828f", "#b4b1bf");  // tick labels
  replace_all(text, "#7f7c8a", "#b9b6c4");  // axis titles, bar labels, legend and cell texts
  replace_all(text, "#8a8794", "#a19eac");  // grid, frame, reference series, outlines, neutral fills
  replace_all(text, "#ffffff", "#1d1c25");  // the backing under texts: the figure card's fill
  return text;
}

std::string darken_small_text(std::string_view svg, float scale) {
  if (!(scale > 0.0f) || scale >= 1.5f) return std::string(svg);
  const std::size_t open = svg.find("<style>");
  const std::size_t close = open == std::string_view::npos ? open : svg.find("</style>", open);
  if (close == std::string_view::npos) return std::string(svg);
  const std::string width = short_number_text(0.45 / static_cast<double>(scale));
  std::string added;
  for (std::size_t at = open + 7; at < close;) {
    const std::size_t brace = svg.find('{', at);
    const std::size_t end = brace == std::string_view::npos ? brace : svg.find('}', brace);
    if (end == std::string_view::npos || end > close) break;
    const std::string_view selector = svg.substr(at, brace - at);
    const std::string_view body = svg.substr(brace + 1, end - brace - 1);
    const std::size_t fill = body.find("fill:#");
    if (fill != std::string_view::npos && body.find("font-") != std::string_view::npos) {
      std::size_t colour_end = fill + 5;
      while (colour_end < body.size() && body[colour_end] != ';') ++colour_end;
      added += std::string(selector) + "{stroke:" + std::string(body.substr(fill + 5, colour_end - fill - 5)) +
               ";stroke-width:" + width + ";stroke-linejoin:round}";
    }
    at = end + 1;
  }
  std::string out(svg.substr(0, close));
  out += added;
  out.append(svg.substr(close));
  return out;
}

const SvgOptions& svg_options() {
  static const SvgOptions options = build_svg_options();
  return options;
}

std::optional<RasterImage> rasterize_figure(std::string_view svg, bool dark, float scale) {
  if (svg.empty()) return std::nullopt;
  std::string text = bound_geometry(svg);
  if (dark) text = recolour_for_dark(text);
  if (scale < 1.5f) text = darken_small_text(text, scale);  // larger drawings keep the text as it is
  (void)svg_options();

  // From memory and with no base file: the document can reach nothing outside itself.
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectRelease> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
  if (error != nullptr) g_error_free(error);
  if (!handle) return std::nullopt;

  const auto [doc_width, doc_height] = document_size(handle.get());
  RasterImage image;
  image.width = image_side(doc_width, scale);
  image.height = image_side(doc_height, scale);
  image.scale = scale;

  // cairo draws straight into the image's own bytes (an ARGB32 row of this width needs
  // no padding), which start out as the fully transparent canvas.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width));
  if (stride != static_cast<int>(image.width) * 4) return std::nullopt;
  image.pixels.resize(std::size_t{image.width} * image.height * 4);
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(cairo_image_surface_create_for_data(
      image.pixels.data(), CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height),
      stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  {
    std::unique_ptr<cairo_t, CairoRelease> cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    const RsvgRectangle viewport{0.0, 0.0, doc_width, doc_height};
    error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
    if (error != nullptr) g_error_free(error);
    if (!drawn || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  cairo_surface_flush(surface.get());
  surface.reset();

  // cairo leaves premultiplied native-endian ARGB words; the image is straight RGBA bytes.
  std::uint8_t* p = image.pixels.data();
  std::uint8_t* const end = p + image.pixels.size();
  for (; p != end; p += 4) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    if (word == 0) continue;
    const std::uint32_t a = word >> 24;
    const std::uint32_t r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
    if (a == 255) {
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
    } else if (a == 0) {
      p[0] = p[1] = p[2] = 0;
    } else {
      p[0] = unpremultiply(r, a);
      p[1] = unpremultiply(g, a);
      p[2] = unpremultiply(b, a);
    }
    p[3] = static_cast<std::uint8_t>(a);
  }
  return image;
}

}  // namespace qd
