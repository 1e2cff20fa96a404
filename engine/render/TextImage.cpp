/*
 * Lays out text with SDL_ttf and composes it into a premultiplied picture. Each public call that
 * needs a font picks the face for the whole text, opens it at the rounded size through a cache of
 * open fonts, and then measures, wraps or draws. Drawing goes through two coverage masks, one for
 * the glyphs and one for their outline, which are blended pixel by pixel with the colours. The
 * fonts and SDL_ttf are shared state under one non-recursive mutex: the public functions take it,
 * the helpers expect it held and never lock it.
 */
#include "engine/render/TextImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/TextFields.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontUtf8.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// SDL_ttf and FreeType are not safe to call from two threads at once: every call below
// runs under this lock, and the open fonts live under it too. The fonts are closed, and
// SDL_ttf shut down, when the process ends.
struct TtfState {
  std::mutex mutex;
  std::map<std::pair<std::string, int>, TTF_Font*> openFonts;
  bool initialisedHere = false;

  void closeAll() {
    for (auto& [key, font] : openFonts) TTF_CloseFont(font);
    openFonts.clear();
  }
  ~TtfState() {
    // Fonts must be closed before TTF_Quit, which takes down the library they belong to.
    closeAll();
    // SDL_ttf is shut down only if ensureTtf started it; an initialisation made elsewhere is left
    // to its owner.
    if (initialisedHere) TTF_Quit();
  }
};
TtfState gTtf;
std::mutex& gTtfMutex = gTtf.mutex;
auto& gOpenFonts = gTtf.openFonts;

constexpr int kProbeSize = 16;  // glyph coverage does not depend on the size

bool ensureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) return false;
  gTtf.initialisedHere = true;
  return true;
}

// Answers a font owned by the cache, which callers must not close. It stays open until closeAll,
// so the pointer is good only while the lock is held. A failed open is not remembered: the next
// call tries and logs again.
TTF_Font* openFont(const std::string& path, int pixelSize) {
  if (path.empty() || pixelSize <= 0 || !ensureTtf()) return nullptr;
  const auto key = std::make_pair(path, pixelSize);
  auto it = gOpenFonts.find(key);
  if (it != gOpenFonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "text: cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  gOpenFonts.emplace(key, font);
  return font;
}

// Rounds to whole pixels and never below 1: 16.5 gives 17, 0.3 gives 1.
int pixelSizeOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

size_t missingGlyphs(TTF_Font* font, const std::vector<uint32_t>& codepoints) {
  size_t missing = 0;
  for (uint32_t cp : codepoints) {
    // Spaces and control characters such as "\n" draw nothing, so a face without them is not
    // counted as lacking.
    if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) ++missing;
  }
  return missing;
}

// Locked.
std::string chooseFontPath(const std::string& text, const std::string& fontName) {
  const FontLibrary& library = FontLibrary::instance();
  const std::string primary = library.pathForName(fontName);
  const std::vector<uint32_t> codepoints = decodeUtf8(text);
  TTF_Font* font = openFont(primary, kProbeSize);
  // The path is answered even though it did not open; the caller's own openFont then fails and
  // yields the empty result.
  if (!font) return primary;
  const size_t missing = missingGlyphs(font, codepoints);
  if (missing == 0) return primary;
  const std::string cjk = library.cjkFontPath();
  if (cjk.empty() || cjk == primary) return primary;
  TTF_Font* fallback = openFont(cjk, kProbeSize);
  // The CJK face must lack strictly fewer glyphs: 5 missing against 2 switches, 3 against 3 keeps
  // the chosen face.
  return fallback && missingGlyphs(fallback, codepoints) < missing ? cjk : primary;
}

int lineWidth(TTF_Font* font, const std::string& line) {
  if (line.empty()) return 0;
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
}

// Byte offsets where the UTF-8 characters of `s` start, and s.size() at the end.
std::vector<size_t> characterStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character. For "aé" (61 C3 A9) the result is 0, 1, 3.
    if ((static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(s.size());
  return starts;
}

// Greedy wrap of one paragraph: words join while the line fits; a line of one word that is
// still too wide is cut between letters (at least one letter a line).
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& out) {
  std::string line;
  size_t pos = 0;
  // The end itself is included, so an empty paragraph runs once and still yields one empty line,
  // which keeps blank lines in the text.
  while (pos <= paragraph.size()) {
    size_t end = paragraph.find(' ', pos);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(pos, end - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    // An empty line takes the word whatever its width; the loop below cuts it if needed. Leading
    // spaces vanish here, since an empty word leaves the line empty.
    if (line.empty() || lineWidth(font, candidate) <= width) {
      line = std::move(candidate);
    } else {
      out.push_back(line);
      line = word;
    }
    while (lineWidth(font, line) > width) {
      const std::vector<size_t> starts = characterStarts(line);
      if (starts.size() <= 2) break;  // one letter: it stays alone
      // Counts the letters that fit, starting at one so that each cut shortens the line and the
      // loop ends. With letters 10 wide and a width of 25, "abcde" gives "ab" and "cd", and "e"
      // stays open for the next word to join.
      size_t fit = 1;
      while (fit + 1 < starts.size() && lineWidth(font, line.substr(0, starts[fit + 1])) <= width) ++fit;
      if (fit + 1 >= starts.size()) break;
      out.push_back(line.substr(0, starts[fit]));
      line = line.substr(starts[fit]);
    }
    // Steps over the space; after the last word this passes the end and stops the loop.
    pos = end + 1;
  }
  out.push_back(line);
}

std::vector<std::string> layout(TTF_Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  for (std::string_view line : splitLines(text)) {
    const std::string paragraph(line);
    if (width > 0) {
      wrapParagraph(font, paragraph, width, lines);
    } else {
      lines.push_back(paragraph);
    }
  }
  return lines;
}

// One coverage value per pixel, 0..1.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> alpha;
  // Multiplied as size_t, so that a large picture does not overflow int.
  Mask(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f) {}
  // Outside the mask there is no coverage, which lets the shadow look up shifted positions without
  // checking the edges.
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Draws `line` white and keeps its coverage, top-left corner at (x, y) of the mask.
void stampLine(TTF_Font* font, const std::string& line, int x, int y, Mask& mask) {
  if (line.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  // RGBA32 has the bytes in the order R, G, B, A on every platform, so alpha is at offset 3 of
  // each pixel below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    const int my = y + row;
    if (my < 0 || my >= mask.height) continue;
    for (int col = 0; col < rgba->w; ++col) {
      const int mx = x + col;
      if (mx < 0 || mx >= mask.width) continue;
      // Rows are pitch bytes apart, which may be more than four times the width.
      const float a = pixels[static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(col) * 4 + 3] /
                      255.0f;
      float& dst = mask.alpha[static_cast<size_t>(my) * static_cast<size_t>(mask.width) + static_cast<size_t>(mx)];
      // The larger coverage wins, so the empty parts of one line's surface do not erase a
      // neighbouring line they overlap.
      dst = std::max(dst, a);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

struct PremultipliedPixel {
  float r = 0, g = 0, b = 0, a = 0;
  // Source over this pixel; `color` straight 0..1, `alpha` its coverage times opacity.
  void over(float cr, float cg, float cb, float alpha) {
    r = cr * alpha + r * (1 - alpha);
    g = cg * alpha + g * (1 - alpha);
    b = cb * alpha + b * (1 - alpha);
    a = alpha + a * (1 - alpha);
  }
};

// The long bounds match what lround returns, as std::clamp needs one type. 0.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

}  // namespace

Image TextImage::render(const std::string& text, const TextImageOptions& options) {
  if (text.empty()) return {};
  std::lock_guard<std::mutex> lock(gTtfMutex);
  TTF_Font* font = openFont(chooseFontPath(text, options.fontName), pixelSizeOf(options.fontSize));
  if (!font) return {};

  const int boxWidth = static_cast<int>(std::lround(options.dimensions.width));
  const int boxHeight = static_cast<int>(std::lround(options.dimensions.height));
  const std::vector<std::string> lines = layout(font, text, boxWidth);
  const int lineHeight = TTF_FontHeight(font);
  std::vector<int> widths;
  int widest = 0;
  for (const std::string& line : lines) {
    widths.push_back(lineWidth(font, line));
    widest = std::max(widest, widths.back());
  }

  const int stroke = options.stroke ? std::max(1, static_cast<int>(std::lround(options.stroke->width))) : 0;
  const int shadowX = options.shadow ? static_cast<int>(std::lround(options.shadow->offset.x)) : 0;
  const int shadowY = options.shadow ? static_cast<int>(std::lround(options.shadow->offset.y)) : 0;
  // Room for the stroke and the shadow only where the picture takes its size from the text.
  const int originX = boxWidth > 0 ? 0 : stroke + std::max(0, -shadowX);
  // With a stroke of 2 and a shadow of (-3, 4), the text starts at (5, 2). A text 100 wide and 20
  // tall then needs a picture of 107 by 28.
  const int originY = boxHeight > 0 ? 0 : stroke + std::max(0, -shadowY);
  // The width lines are aligned in; it leaves out the margins for stroke and shadow, which originX
  // and width account for.
  const int textWidth = boxWidth > 0 ? boxWidth : widest;
  const int width = boxWidth > 0 ? boxWidth : widest + 2 * stroke + std::abs(shadowX);
  const int height = boxHeight > 0 ? boxHeight
                                   : lineHeight * static_cast<int>(lines.size()) + 2 * stroke + std::abs(shadowY);
  // A text of nothing but line breaks has no width and ends here, even with a fixed box.
  if (widest <= 0 || width <= 0 || height <= 0) return {};

  Mask fill(width, height);
  Mask outline(width, height);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int x = originX + static_cast<int>(std::lround(alignedLineOffset(
                                options.alignment, static_cast<float>(textWidth), static_cast<float>(widths[i]))));
    const int y = originY + lineHeight * static_cast<int>(i);
    stampLine(font, lines[i], x, y, fill);
  }
  if (stroke > 0) {
    // The outlined glyphs come out `stroke` pixels larger on every side.
    TTF_SetFontOutline(font, stroke);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Uses the widths measured without the outline, so that each outline lands around its own
      // filled line.
      const int x = originX + static_cast<int>(std::lround(alignedLineOffset(
                                  options.alignment, static_cast<float>(textWidth), static_cast<float>(widths[i]))));
      const int y = originY + lineHeight * static_cast<int>(i);
      stampLine(font, lines[i], x - stroke, y - stroke, outline);
    }
    // The font stays in the cache, so an outline left on would change later measuring and drawing
    // with it.
    TTF_SetFontOutline(font, 0);
  }

  const Color3B fc = options.fillColor;
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      PremultipliedPixel p;
      if (options.shadow) {
        const Color4B sc = options.shadow->color;
        // Looks back by the offset: with shadowX 2, pixel 10 takes the coverage of pixel 8.
        const float a = fill.at(x - shadowX, y - shadowY) * (sc.a / 255.0f);
        if (a > 0) p.over(sc.r / 255.0f, sc.g / 255.0f, sc.b / 255.0f, a);
      }
      const float f = fill.at(x, y);
      if (f > 0) p.over(fc.r / 255.0f, fc.g / 255.0f, fc.b / 255.0f, f);
      if (options.stroke) {
        // Only what the outline covers beyond the fill is painted, so the stroke drawn last does
        // not hide the letters: outline 1 and fill 0.25 leave 0.75.
        const float ring = std::max(0.0f, outline.at(x, y) - f);
        const Color3B sc = options.stroke->color;
        if (ring > 0) p.over(sc.r / 255.0f, sc.g / 255.0f, sc.b / 255.0f, ring);
      }
      image.setPixel(x, y, {toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a)});
    }
  }
  return image;
}

// The key must stand for the text, the options and the scale together, since a hit is answered
// without comparing them. An empty picture is not cached, so the next call renders again.
Ptr<Texture2D> TextImage::textureForText(const std::string& text, const TextImageOptions& options,
                                         const std::string& key, float scale) {
  if (Ptr<Texture2D> cached = TextureCache::instance().textureForKey(key)) return cached;
  Image image = render(text, options);
  if (image.empty()) return nullptr;
  return TextureCache::instance().addImage(std::move(image), key, true, scale);
}

// An empty line has width 0 but still the font's height.
Size TextImage::measureLine(const std::string& line, const std::string& fontName, float fontSize) {
  std::lock_guard<std::mutex> lock(gTtfMutex);
  TTF_Font* font = openFont(chooseFontPath(line, fontName), pixelSizeOf(fontSize));
  if (!font) return {};
  return {static_cast<float>(lineWidth(font, line)), static_cast<float>(TTF_FontHeight(font))};
}

// Breaks match those of render for the same text, font name, size and box width, because face,
// size and width are found the same way. A width that rounds to 0, such as 0.4, means no wrapping.
std::vector<std::string> TextImage::layoutLines(const std::string& text, const std::string& fontName,
                                                float fontSize, float width) {
  std::lock_guard<std::mutex> lock(gTtfMutex);
  TTF_Font* font = openFont(chooseFontPath(text, fontName), pixelSizeOf(fontSize));
  if (!font) return {};
  return layout(font, text, static_cast<int>(std::lround(width)));
}

// May open the faces at the probe size to look for glyphs; they stay in the cache afterwards.
std::string TextImage::fontPathForText(const std::string& text, const std::string& fontName) {
  std::lock_guard<std::mutex> lock(gTtfMutex);
  return chooseFontPath(text, fontName);
}

// SDL_ttf itself stays initialised. Waiting for the lock ensures that no call is still using a
// font being closed.
void TextImage::closeFonts() {
  std::lock_guard<std::mutex> lock(gTtfMutex);
  gTtf.closeAll();
}

}  // namespace engine
