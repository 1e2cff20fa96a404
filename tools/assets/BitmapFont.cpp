/*
 * Turns a TrueType face into a bitmap font page and writes its text description. renderBitmapFont
 * takes each character through rasterize, once for the plain shape and once for the stroked one,
 * and composeGlyph layers the two coverages with a shadow into a picture. The pictures are then
 * packed into one page, and their places go back into the glyph records, which share their index
 * with the pictures. bmfontText only formats a finished font, so it must run after rendering.
 */
#include "tools/assets/BitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace bsk::assets {

namespace {

constexpr int kGap = 2;  // pixels between glyphs in the page
constexpr int kMinPage = 64;
constexpr int kMaxPage = 4096;
// The outline and shadow colour (a dark leaf green) and the shadow's offset and strength.
constexpr uint8_t kEdge[3] = {22, 48, 14};
constexpr double kShadowOffset = 0.06;  // of the em size, down and right
constexpr double kShadowAlpha = 0.55;

// An 8-bit coverage mask with its place relative to the pen. Reading outside it gives 0, which
// lets composeGlyph sample shifted or smaller masks without bounds checks of its own.
struct Coverage {
  int width = 0, height = 0, left = 0, top = 0;  // top: pixels above the baseline
  std::vector<uint8_t> alpha;
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }
};

// Works on a copy because FT_Glyph_To_Bitmap replaces the glyph it is given, and the caller still
// needs the outline for stroking. A failure gives an empty coverage of width 0, which the callers
// read as nothing to draw.
Coverage rasterize(FT_Glyph glyph) {
  Coverage c;
  FT_Glyph copy = nullptr;
  if (FT_Glyph_Copy(glyph, &copy) != 0) return c;
  if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(copy);
    return c;
  }
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(copy);
  c.width = static_cast<int>(bg->bitmap.width);
  c.height = static_cast<int>(bg->bitmap.rows);
  c.left = bg->left;
  c.top = bg->top;
  c.alpha.resize(static_cast<size_t>(c.width) * c.height);
  // Rows in FreeType's buffer lie pitch bytes apart, which may be more than the width, so each
  // pixel is addressed through pitch.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      c.alpha[static_cast<size_t>(y) * c.width + x] = bg->bitmap.buffer[y * bg->bitmap.pitch + x];
  FT_Done_Glyph(copy);
  return c;
}

// One glyph picture: shadow under outline under white fill, over a transparent ground.
// `left`/`top` of the result are relative to the pen position as in FreeType.
struct GlyphPicture {
  Image image;
  int left = 0, top = 0;
};

// Without an edge, the fill's own shape casts the shadow. The picture grows by the shadow offset
// to the right and below only, so left and top stay those of the outer shape.
GlyphPicture composeGlyph(const Coverage& fill, const Coverage& edge, int shadow) {
  const Coverage& outer = edge.width > 0 ? edge : fill;
  GlyphPicture out;
  out.left = outer.left;
  out.top = outer.top;
  out.image = Image(outer.width + shadow, outer.height + shadow);
  for (int y = 0; y < out.image.height; ++y) {
    for (int x = 0; x < out.image.width; ++x) {
      // Positions in each coverage's own pixels.
      const double sh = outer.at(x - shadow, y - shadow) / 255.0 * kShadowAlpha;
      const double ed = outer.at(x, y) / 255.0;
      // Moves from picture to fill pixels: with outer.left -1 and fill.left 1, picture column 2 is
      // fill column 0; with outer.top 12 and fill.top 10, picture row 2 is fill row 0.
      const double fi = fill.at(x + outer.left - fill.left, y - outer.top + fill.top) / 255.0;
      // Over-compositing, bottom first: shadow, edge, fill (all straight alpha).
      double a = sh;
      double r = kEdge[0] / 255.0, g = kEdge[1] / 255.0, b = kEdge[2] / 255.0;
      // Edge and shadow share one colour, so only their alpha has to be combined here.
      a = ed + a * (1 - ed);
      const double aFill = fi + a * (1 - fi);
      // Straight alpha means dividing the mixed colour by the final alpha. With fi 0.5 over a 0.5,
      // aFill is 0.75 and red is (127.5 + 5.5) / 0.75, stored as 177. At alpha 0 there is nothing
      // to divide by, and the edge colour stays.
      if (aFill > 0) {
        r = (1.0 * fi + r * a * (1 - fi)) / aFill;
        g = (1.0 * fi + g * a * (1 - fi)) / aFill;
        b = (1.0 * fi + b * a * (1 - fi)) / aFill;
      }
      uint8_t* px = &out.image.rgba[(static_cast<size_t>(y) * out.image.width + x) * 4];
      px[0] = static_cast<uint8_t>(std::lround(r * 255));
      px[1] = static_cast<uint8_t>(std::lround(g * 255));
      px[2] = static_cast<uint8_t>(std::lround(b * 255));
      px[3] = static_cast<uint8_t>(std::lround(aFill * 255));
    }
  }
  return out;
}

struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() { FT_Init_FreeType(&lib); }
  ~FtLibrary() {
    if (lib) FT_Done_FreeType(lib);
  }
};

}  // namespace

// The ranges don't overlap, so no character comes twice; the control codes 0x7f to 0x9f are left
// out.
std::vector<uint32_t> bitmapFontCharset() {
  std::vector<uint32_t> cs;
  auto range = [&cs](uint32_t a, uint32_t b) {
    for (uint32_t c = a; c <= b; ++c) cs.push_back(c);
  };
  range(0x20, 0x7e);    // ASCII: digits, Latin, punctuation, "%", "+", "/", ":"
  range(0xa0, 0xff);    // Latin-1: accents, guillemets, inverted marks
  range(0x100, 0x148);  // Latin Extended-A: Central European letters (without the
  range(0x14a, 0x17f);  // deprecated U+0149, which no language of ours writes)
  range(0x400, 0x45f);  // Cyrillic, with Ukrainian Є І Ї and є і ї
  range(0x490, 0x491);  // Ukrainian Ґ ґ
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201au, 0x201cu, 0x201du, 0x201eu,
                     0x2022u, 0x2026u, 0x20acu, 0x2116u})
    cs.push_back(c);  // dashes, quotes, bullet, ellipsis, euro, numero
  return cs;
}

std::vector<uint32_t> asciiCharset() {
  std::vector<uint32_t> cs;
  for (uint32_t c = 0x20; c <= 0x7e; ++c) cs.push_back(c);
  return cs;
}

BitmapFont renderBitmapFont(const BitmapFontSpec& spec, double scale,
                            const std::vector<uint32_t>& charset) {
  BitmapFont font;
  FtLibrary ft;
  FT_Face face = nullptr;
  if (ft.lib == nullptr || FT_New_Face(ft.lib, spec.face.c_str(), 0, &face) != 0) return font;
  // Declared after ft, so the face is closed before the library that owns it.
  const auto closeFace = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>(face, FT_Done_Face);

  font.size = static_cast<int>(std::lround(spec.pixelSize * scale));
  font.outline = std::max(1, static_cast<int>(std::lround(spec.outline * scale)));
  font.faceName = face->family_name ? face->family_name : "";
  const int shadow = std::max(1, static_cast<int>(std::lround(font.size * kShadowOffset)));
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.size));
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(ft.lib, &stroker);
  // The stroker's radius is in 1/64 pixel, hence the factor 64.
  FT_Stroker_Set(stroker, font.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
  const int pad = font.outline;  // the outline grows the glyph by this on every side
  font.base = ascender + pad;
  font.lineHeight = lineHeight + 2 * pad + shadow;

  std::vector<Image> pictures;
  for (uint32_t cp : charset) {
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 means the face has no such character; apart from the two spaces, it is listed as
    // missing instead of being drawn as a placeholder box.
    if (index == 0 && cp != 0x20 && cp != 0xa0) {
      font.missing.push_back(cp);
      continue;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
      font.missing.push_back(cp);
      continue;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
      font.missing.push_back(cp);
      continue;
    }
    const Coverage fill = rasterize(glyph);
    FT_Glyph stroked = nullptr;
    Coverage edge;
    if (FT_Glyph_Copy(glyph, &stroked) == 0) {
      // The outer border is the glyph grown by the outline width, so it covers the fill as well.
      // If stroking fails, edge stays empty and composeGlyph uses the fill alone.
      if (FT_Glyph_StrokeBorder(&stroked, stroker, 0, 1) == 0) edge = rasterize(stroked);
      FT_Done_Glyph(stroked);
    }
    FontGlyph g;
    g.codepoint = cp;
    g.xadvance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0)) + font.outline;
    // Each glyph record gets exactly one picture, even an empty one, since packing uses one index
    // for both lists.
    if (fill.width == 0 || fill.height == 0) {
      pictures.emplace_back();  // a space: advance only
    } else {
      GlyphPicture pic = composeGlyph(fill, edge, shadow);
      g.width = pic.image.width;
      g.height = pic.image.height;
      g.xoffset = pic.left + pad;
      // Measured down from the top of the line: base 40 and top 32 give 8.
      g.yoffset = font.base - pic.top;
      pictures.push_back(std::move(pic.image));
    }
    font.glyphs.push_back(g);
    FT_Done_Glyph(glyph);
  }
  FT_Stroker_Done(stroker);

  if (FT_HAS_KERNING(face)) {
    for (const FontGlyph& a : font.glyphs) {
      if (a.codepoint > 0x7e) continue;  // pairs of the Latin letters are what labels show
      for (const FontGlyph& b : font.glyphs) {
        if (b.codepoint > 0x7e) continue;
        FT_Vector k{};
        FT_Get_Kerning(face, FT_Get_Char_Index(face, a.codepoint), FT_Get_Char_Index(face, b.codepoint),
                       FT_KERNING_DEFAULT, &k);
        const int amount = static_cast<int>(k.x >> 6);
        if (amount != 0) font.kernings.push_back({a.codepoint, b.codepoint, amount});
      }
    }
  }

  // Pack into the smallest power-of-two page.
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < pictures.size(); ++i) {
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    r.w = pictures[i].width + kGap;
    r.h = pictures[i].height + kGap;
    rects.push_back(r);
  }
  // Tries 64x64, 128x64, 128x128, 256x128 and so on up to 4096x4096, and keeps the first page that
  // holds everything.
  for (int side = kMinPage; side <= kMaxPage; side *= 2) {
    for (int h : {side / 2, side}) {
      if (h < kMinPage) continue;
      // Packing writes positions into the rectangles, so each try starts from a fresh copy. One
      // node per pixel of width lets the packer place at single-pixel steps.
      std::vector<stbrp_rect> attempt = rects;
      std::vector<stbrp_node> nodes(static_cast<size_t>(side));
      stbrp_context ctx;
      stbrp_init_target(&ctx, side, h, nodes.data(), static_cast<int>(nodes.size()));
      if (stbrp_pack_rects(&ctx, attempt.data(), static_cast<int>(attempt.size())) != 1) continue;
      font.page = Image(side, h);
      for (const stbrp_rect& r : attempt) {
        FontGlyph& g = font.glyphs[static_cast<size_t>(r.id)];
        if (g.width == 0) continue;
        g.x = r.x;
        g.y = r.y;
        font.page.blit(pictures[static_cast<size_t>(r.id)], r.x, r.y);
      }
      return font;
    }
  }
  // Nothing fitted: the empty glyph list tells the caller of the failure, though the metrics
  // remain filled in.
  font.glyphs.clear();
  return font;
}

std::string bmfontText(const BitmapFont& font, const std::string& pageFile) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
                "aa=1 padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                font.faceName.c_str(), font.size, kGap, kGap, font.outline);
  out += line;
  std::snprintf(line, sizeof line,
                "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 "
                "redChnl=0 greenChnl=0 blueChnl=0\n",
                font.lineHeight, font.base, font.page.width, font.page.height);
  out += line;
  out += "page id=0 file=\"" + pageFile + "\"\n";
  out += "chars count=" + std::to_string(font.glyphs.size()) + "\n";
  for (const FontGlyph& g : font.glyphs) {
    std::snprintf(line, sizeof line,
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 "
                  "chnl=15\n",
                  g.codepoint, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
    out += line;
  }
  out += "kernings count=" + std::to_string(font.kernings.size()) + "\n";
  for (const FontKerning& k : font.kernings) {
    std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", k.first, k.second, k.amount);
    out += line;
  }
  return out;
}

}  // namespace bsk::assets
