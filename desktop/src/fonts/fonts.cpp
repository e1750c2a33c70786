#include "fonts/fonts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace qd::fonts::data {
extern const unsigned char sans[];
extern const std::size_t sans_size;
extern const unsigned char bold[];
extern const std::size_t bold_size;
extern const unsigned char mono[];
extern const std::size_t mono_size;
extern const unsigned char serif[];
extern const std::size_t serif_size;
extern const unsigned char serif_it[];
extern const std::size_t serif_it_size;
extern const unsigned char serif_bf[];
extern const std::size_t serif_bf_size;
}  // namespace qd::fonts::data

namespace qd::fonts {
namespace {

const FontData kFonts[] = {
    {"sans", "DejaVu Sans", {data::sans, data::sans_size}},
    {"bold", "DejaVu Sans Bold", {data::bold, data::bold_size}},
    {"mono", "DejaVu Sans Mono", {data::mono, data::mono_size}},
    {"serif", "DejaVu Serif", {data::serif, data::serif_size}},
    {"serif-it", "DejaVu Serif Italic", {data::serif_it, data::serif_it_size}},
    {"serif-bf", "DejaVu Serif Bold", {data::serif_bf, data::serif_bf_size}},
};

// Characters rasterised per family; every one costs start-up time and atlas space, so the
// formula families take the mathematical characters a formula writes rather than whole
// blocks. Formulas: ASCII and Latin-1, the combining accents a symbol carries (the dot of a
// rate ε̇, the bar of a mean m̄: zero-width marks the face sets over the letter before), Greek with its symbol variants, dashes, bars,
// bullets and primes, super- and subscripts, the letterlike symbols (ℂ ℏ ℓ ℕ ℝ ℤ Å), arrows,
// the operators and relations (n-ary operators and integrals, set, order and equivalence
// relations, circled operators, dots), floor and ceiling, angle brackets. Text: the same
// with Latin Extended-A, the triangles the pages use as markers and the sun and moon of the
// theme switch, and the slash and the m of a raised power ("d⁻¹ᐟ²", "(σ/σ₀)ᵐ"). Bold and monospace:
// Latin, Greek, punctuation, super- and subscripts (a formula's symbols, D₀) and arrows. Enlarged operators: ASCII, Greek, the n-ary sums,
// products, integrals, unions and intersections.
const ImWchar kMathRanges[] = {
    0x0020, 0x00FF, 0x0300, 0x0308, 0x0391, 0x03C9, 0x03D1, 0x03D6, 0x03F0, 0x03F5, 0x1D62, 0x1D65, 0x2010, 0x2022,
    0x2026, 0x2026, 0x2030, 0x2037, 0x2070, 0x209C, 0x2102, 0x2102, 0x210F, 0x210F,
    0x2113, 0x2113, 0x2115, 0x2115, 0x211D, 0x211D, 0x2124, 0x2124, 0x212B, 0x212B,
    0x2190, 0x2199, 0x21C4, 0x21D5, 0x2200, 0x2248, 0x2260, 0x2273, 0x2282, 0x2289,
    0x2294, 0x2299, 0x22A5, 0x22A5, 0x22C0, 0x22C5, 0x22EE, 0x22F1, 0x2308, 0x230B,
    0x27E8, 0x27E9, 0,
};
const ImWchar kTextRanges[] = {
    0x0020, 0x017F, 0x0300, 0x0308, 0x0391, 0x03C9, 0x03D1, 0x03D6, 0x03F0, 0x03F5, 0x141F, 0x141F,
    0x1D50, 0x1D50, 0x1D62, 0x1D65, 0x2010, 0x2022, 0x2026, 0x2026, 0x2030, 0x2037, 0x2070, 0x209C, 0x2102, 0x2102, 0x210F, 0x210F,
    0x2113, 0x2113, 0x2115, 0x2115, 0x211D, 0x211D, 0x2124, 0x2124, 0x212B, 0x212B,
    0x2190, 0x2199, 0x21C4, 0x21D5, 0x2200, 0x2248, 0x2260, 0x2273, 0x2282, 0x2289,
    0x2294, 0x2299, 0x22A5, 0x22A5, 0x22C0, 0x22C5, 0x22EE, 0x22F1, 0x2308, 0x230B,
    0x25B2, 0x25BC, 0x2600, 0x2600, 0x263E, 0x263E, 0x27E8, 0x27E9, 0,
};
const ImWchar kPlainRanges[] = {
    0x0020, 0x017F, 0x0391, 0x03C9, 0x1D62, 0x1D65, 0x2010, 0x2022, 0x2026, 0x2026, 0x2070, 0x209C, 0x2190, 0x2199, 0,
};
// Bold also writes the answer's values and the figures' titles: the plain ranges with
// super- and subscripts, the minus sign and the root, for "4.8 × 10⁻⁸" and "d⁻¹ᐟ²".
const ImWchar kBoldRanges[] = {
    0x0020, 0x017F, 0x0300, 0x0308, 0x0391, 0x03C9, 0x141F, 0x141F, 0x1D50, 0x1D50, 0x1D62, 0x1D65, 0x2010, 0x2022, 0x2026, 0x2026,
    0x2070, 0x209C, 0x2190, 0x2199, 0x2212, 0x2212, 0x221A, 0x221A, 0,
};
const ImWchar kLargeOperatorRanges[] = {
    0x0020, 0x007E, 0x0391, 0x03C9, 0x220F, 0x2211, 0x222B, 0x2233, 0x22C0, 0x22C3, 0,
};

uint16_t be16(std::span<const unsigned char> b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
uint32_t be32(std::span<const unsigned char> b, size_t at) {
  return static_cast<uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}

struct Bake {
  float em;               // in points
  const ImWchar* ranges;
  bool partial;           // only for texts it has every character of
};

struct FamilySpec {
  Family family;
  std::vector<std::string_view> faces;  // tried in order; "toolkit" is the toolkit's default font, last when not named
  std::vector<Bake> bakes;
};

// The families and the sizes the pages and formulas use: text styles 12, 14, 14.5 and 22,
// prose inside formulas near 14.6 and 19.7, formulas at 21 and 15.5 with scripts down to
// 7.75, and enlarged operators up to 36.75.
const FamilySpec& spec_of(size_t i) {
  static const FamilySpec kSpecs[] = {
      {Family::Proportional, {"sans"}, {{12.0f, kTextRanges, false}, {14.5f, kTextRanges, false}, {20.0f, kTextRanges, false}}},
      {Family::Monospace, {"mono", "toolkit", "sans"}, {{14.0f, kPlainRanges, false}}},
      {Family::Bold, {"bold", "sans"}, {{14.5f, kBoldRanges, false}, {22.0f, kBoldRanges, false}}},
      {Family::Math, {"serif", "sans"},
       {{11.0f, kMathRanges, false}, {15.5f, kMathRanges, false}, {21.0f, kMathRanges, false},
        {32.0f, kLargeOperatorRanges, true}}},
      {Family::MathItalic, {"serif-it", "serif", "sans"},
       {{11.0f, kMathRanges, false}, {15.5f, kMathRanges, false}, {21.0f, kMathRanges, false}}},
      {Family::MathBold, {"serif-bf", "serif", "sans"}, {{15.5f, kMathRanges, false}, {21.0f, kMathRanges, false}}},
  };
  return kSpecs[i];
}

bool has_every_char(const ImFont* font, std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) return false;
    p += n;
    if (font->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) return false;
  }
  return true;
}

// The toolkit's own font stays behind the DejaVu faces as a fallback.
void add_toolkit_font(ImFontAtlas& atlas, float size_pixels) {
  ImFontConfig fallback;
  fallback.MergeMode = true;
  fallback.SizePixels = size_pixels;
  atlas.AddFontDefault(&fallback);
}

}  // namespace

std::span<const FontData> builtin_fonts() { return kFonts; }

const FontData* builtin_font(std::string_view name) {
  for (const FontData& f : kFonts) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

Family family_by_name(std::string_view name) {
  if (name == "math") return Family::Math;
  if (name == "math-it") return Family::MathItalic;
  if (name == "math-bf") return Family::MathBold;
  if (name == "bold") return Family::Bold;
  if (name == "monospace") return Family::Monospace;
  return Family::Proportional;
}

float ascent_descent_per_em(std::span<const unsigned char> ttf) {
  if (ttf.size() < 12) return 0;
  const uint16_t tables = be16(ttf, 4);
  size_t head = 0;
  size_t hhea = 0;
  for (size_t i = 0; i < tables; ++i) {
    const size_t rec = 12 + 16 * i;
    if (rec + 16 > ttf.size()) return 0;
    const uint32_t offset = be32(ttf, rec + 8);
    if (std::memcmp(&ttf[rec], "head", 4) == 0) head = offset;
    if (std::memcmp(&ttf[rec], "hhea", 4) == 0) hhea = offset;
  }
  if (head == 0 || hhea == 0 || head + 20 > ttf.size() || hhea + 8 > ttf.size()) return 0;
  const float upem = be16(ttf, head + 18);
  const float ascent = static_cast<int16_t>(be16(ttf, hhea + 4));
  const float descent = static_cast<int16_t>(be16(ttf, hhea + 6));
  return upem > 0 ? (ascent - descent) / upem : 0;
}

void FontSet::add(Family family, Baked baked) { baked_.emplace_back(family, baked); }

const FontSet::Baked* FontSet::pick(Family family, float em, std::string_view text) const {
  const Baked* best = nullptr;
  for (const auto& [f, b] : baked_) {
    if (f != family) continue;
    if (b.partial && !has_every_char(b.font, text)) continue;
    if (best == nullptr) {
      best = &b;
      continue;
    }
    // Downscaling a larger rasterisation keeps strokes sharper than enlarging a smaller one.
    const float cost = b.em >= em ? b.em / em : 1.5f * em / b.em;
    const float best_cost = best->em >= em ? best->em / em : 1.5f * em / best->em;
    if (cost < best_cost) best = &b;
  }
  return best;
}

ImFont* FontSet::font(Family family, float em) const {
  const Baked* b = pick(family, em);
  return b != nullptr ? b->font : nullptr;
}

float FontSet::draw_size(Family family, float em) const {
  const Baked* b = pick(family, em);
  return b != nullptr ? em * b->draw_per_em : em;
}

FontSet install_fonts(ImFontAtlas& atlas, float raster_scale) {
  if (!(raster_scale > 0) || !std::isfinite(raster_scale)) raster_scale = 1.0f;
  FontSet set;
  std::vector<std::pair<Family, ImFont*>> added;
  std::vector<float> ems;
  for (size_t i = 0; i < 6; ++i) {
    const FamilySpec& spec = spec_of(i);
    for (const Bake& bake : spec.bakes) {
      const float em = bake.em;
      ImFont* font = nullptr;
      float draw_per_em = 1.0f;
      bool first = true;
      bool toolkit_added = false;
      for (std::string_view name : spec.faces) {
        if (name == "toolkit") {
          add_toolkit_font(atlas, em * raster_scale);
          toolkit_added = true;
          continue;
        }
        const FontData* face = builtin_font(name);
        const float ratio = ascent_descent_per_em(face->bytes);
        ImFontConfig cfg;
        // The atlas copies data it does not own, 36 times over; marked as its own, the
        // built-in bytes are read in place, and the mark is taken back after building so
        // the atlas never frees them. The rasteriser only reads them.
        cfg.FontData = const_cast<unsigned char*>(face->bytes.data());
        cfg.FontDataSize = static_cast<int>(face->bytes.size());
        cfg.FontDataOwnedByAtlas = true;
        // Every face of a family gets the same em, whatever its ascent and descent.
        cfg.SizePixels = em * raster_scale * ratio;
        cfg.GlyphRanges = bake.ranges;
        // Oversampling sharpens glyphs placed between pixels; large sizes need it less.
        cfg.OversampleH = em * raster_scale <= 16.0f ? 2 : 1;
        cfg.MergeMode = !first;
        const std::string label = std::string(name) + " " + std::to_string(em);
        std::snprintf(cfg.Name, sizeof cfg.Name, "%s", label.c_str());
        ImFont* f = atlas.AddFont(&cfg);
        if (first) {
          font = f;
          draw_per_em = ratio;
        }
        first = false;
      }
      if (!toolkit_added) add_toolkit_font(atlas, em * raster_scale);
      set.add(spec.family, FontSet::Baked{em, font, draw_per_em, bake.partial});
    }
  }
  atlas.Build();
  for (ImFontConfig& cfg : atlas.ConfigData) {
    for (const FontData& f : kFonts) {
      if (cfg.FontData == f.bytes.data()) cfg.FontDataOwnedByAtlas = false;
    }
  }
  return set;
}

}  // namespace qd::fonts
