/*
 * Turns a string into glyph rectangles in the label's space and draws them page by page. The
 * setters of text, font, width and alignment store their value and run relayout(), which decodes
 * and breaks the text, measures the lines and rebuilds the glyph list, line count and content
 * size. Drawing only reads that result, so colour, opacity and blend changes need no new layout.
 * Font metrics stay in font pixels while the pen moves and are divided by the font's pixel scale
 * to give points.
 */
#include "engine/render/LabelBMFont.h"

#include <algorithm>
#include <span>

#include "engine/render/BMFontCache.h"
#include "engine/render/FontUtf8.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr uint32_t kSpace = ' ';
constexpr uint32_t kNewline = '\n';
}  // namespace

Ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                     TextAlignment alignment) {
  auto label = make<LabelBMFont>();
  label->initWithString(text, fntFile, width, alignment);
  return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  fntFile_ = fntFile;
  width_ = std::max(0.0f, width);
  alignment_ = alignment;
  // The font comes first: relayout() measures with config_ and lays out nothing without it.
  loadFont();
  relayout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
  if (fntFile == fntFile_) return;
  fntFile_ = fntFile;
  loadFont();
  relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void LabelBMFont::setWidth(float points) {
  width_ = std::max(0.0f, points);
  relayout();
}

// A page whose picture fails to load is left out of pages_. Its glyphs are still laid out and take
// up room, but draw() finds no texture for them.
void LabelBMFont::loadFont() {
  config_ = BMFontCache::instance().configuration(fntFile_);
  pages_.clear();
  if (!config_) return;
  for (const auto& [id, path] : config_->pages()) {
    if (Ptr<Texture2D> page = TextureCache::instance().addImage(path)) pages_[id] = page;
  }
}

// Needs a non-null config_, which relayout() checks before any measuring. The pen rules here must
// match those in relayout(), or aligned lines would be offset by a width they do not have.
float LabelBMFont::lineWidth(const std::vector<uint32_t>& line) const {
  float pen = 0;
  uint32_t previous = 0;
  for (uint32_t cp : line) {
    const BMFontGlyph* g = config_->glyph(cp);
    // A skipped character leaves `previous` alone, so the letters on either side of it are kerned
    // as neighbours.
    if (!g) continue;
    pen += config_->kerning(previous, cp) + g->xAdvance;
    previous = cp;
  }
  return pen / config_->pixelScale();
}

void LabelBMFont::wrapParagraph(const std::vector<uint32_t>& paragraph,
                                std::vector<std::vector<uint32_t>>& out) const {
  // Greedy: words join the line while it fits; a word alone wider than the width is cut
  // into runs that fit (at least one letter each).
  std::vector<uint32_t> line;
  auto flush = [&] {
    out.push_back(line);
    line.clear();
  };
  size_t i = 0;
  // The `<=` gives an empty paragraph one pass, and the final flush then emits one empty line, so
  // blank lines keep their height. Text ending in a space yields a last empty word, which keeps
  // that space if it fits.
  while (i <= paragraph.size()) {
    const size_t end = std::find(paragraph.begin() + static_cast<std::ptrdiff_t>(i), paragraph.end(), kSpace) -
                       paragraph.begin();
    std::vector<uint32_t> word(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                               paragraph.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<uint32_t> candidate = line;
    // An empty line takes no joining space, so spaces at the start of a paragraph or right after a
    // wrap vanish, while repeated spaces inside a line survive.
    if (!candidate.empty()) candidate.push_back(kSpace);
    candidate.insert(candidate.end(), word.begin(), word.end());
    // The first word is accepted even when too wide; flushing here would emit an empty line before
    // it. The loop below cuts it instead.
    if (lineWidth(candidate) <= width_ || line.empty()) {
      line = std::move(candidate);
    } else {
      flush();
      line = std::move(word);
    }
    // With a width of 25 and letters 10 wide without kerning, "abcde" becomes "ab", "cd" and "e";
    // the "e" stays open for the next word to join. Each pass removes at least one letter, and a
    // single letter is left whole even if it is too wide, so the loop ends.
    while (lineWidth(line) > width_ && line.size() > 1) {
      size_t fit = 1;
      while (fit < line.size() &&
             lineWidth(std::vector<uint32_t>(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(fit + 1))) <=
                 width_) {
        ++fit;
      }
      std::vector<uint32_t> rest(line.begin() + static_cast<std::ptrdiff_t>(fit), line.end());
      line.resize(fit);
      flush();
      line = std::move(rest);
    }
    i = end + 1;
  }
  flush();
}

// Empty text gives no lines at all, hence height 0, while "a\n" gives two lines, the second one
// empty.
std::vector<std::vector<uint32_t>> LabelBMFont::breakLines(const std::vector<uint32_t>& text) const {
  std::vector<std::vector<uint32_t>> lines;
  if (text.empty()) return lines;
  auto start = text.begin();
  while (true) {
    auto end = std::find(start, text.end(), kNewline);
    std::vector<uint32_t> paragraph(start, end);
    if (width_ > 0) {
      wrapParagraph(paragraph, lines);
    } else {
      lines.push_back(std::move(paragraph));
    }
    if (end == text.end()) break;
    start = end + 1;
  }
  return lines;
}

void LabelBMFont::relayout() {
  // Cleared before the font check, so switching to a font that cannot be found leaves no glyphs of
  // the old one.
  glyphs_.clear();
  lineCount_ = 0;
  if (!config_) {
    setContentSize({});
    return;
  }
  const float scale = config_->pixelScale();
  const float lineHeight = config_->lineHeight() / scale;
  const auto lines = breakLines(decodeUtf8(text_));
  lineCount_ = lines.size();

  std::vector<float> widths;
  float widest = 0;
  for (const auto& line : lines) {
    widths.push_back(lineWidth(line));
    widest = std::max(widest, widths.back());
  }
  const float boxWidth = width_ > 0 ? width_ : widest;
  const float height = lineHeight * static_cast<float>(lines.size());

  for (size_t li = 0; li < lines.size(); ++li) {
    // A lone letter wider than a set width makes the room negative: it then sticks out on the left
    // when right-aligned, and on both sides when centred.
    const float left = alignedLineOffset(alignment_, boxWidth, widths[li]);
    // The top edge of this line: three lines of height 20 have their tops at 60, 40 and 20.
    const float top = height - lineHeight * static_cast<float>(li);
    float pen = 0;  // pixels
    uint32_t previous = 0;
    for (uint32_t cp : lines[li]) {
      const BMFontGlyph* g = config_->glyph(cp);
      if (!g) continue;
      pen += config_->kerning(previous, cp);
      previous = cp;
      // A glyph without area, such as a typical space, gets no quad but still moves the pen below.
      if (g->rect.size.width > 0 && g->rect.size.height > 0) {
        PlacedGlyph placed;
        placed.codepoint = cp;
        placed.pageRect = g->rect;
        placed.page = g->page;
        placed.line = static_cast<int>(li);
        const Size size = g->rect.size / scale;
        // yOffset counts down from the line's top, while the rect's origin is its bottom edge.
        // With scale 2, top 40, yOffset 6 and a glyph 20 pixels high, the bottom is 40 - 3 - 10 =
        // 27.
        placed.rect = {left + (pen + g->xOffset) / scale, top - g->yOffset / scale - size.height, size.width,
                       size.height};
        glyphs_.push_back(placed);
      }
      pen += g->xAdvance;
    }
  }
  setContentSize({boxWidth, height});
}

BlendFunc LabelBMFont::blendFunc() const {
  if (hasOwnBlend_) return blend_;
  // The page with the lowest id decides for the whole label, since draw() uses one blend function
  // for all its pages.
  if (!pages_.empty() && !pages_.begin()->second->hasPremultipliedAlpha()) return BlendFunc::straight();
  return BlendFunc::premultiplied();
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (glyphs_.empty() || pages_.empty() || opacity_ == 0) return;
  const BlendFunc blend = blendFunc();
  std::vector<TexturedQuad> quads;
  quads.reserve(glyphs_.size());
  for (const auto& [pageId, texture] : pages_) {
    quads.clear();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    Color4B c{color_.r, color_.g, color_.b, opacity_};
    // Premultiplied blending adds the source colour unscaled, so opacity has to be worked into the
    // tint as well as its alpha: 200 at opacity 128 becomes 100.
    if (premultiplied) {
      c.r = static_cast<uint8_t>(color_.r * opacity_ / 255);
      c.g = static_cast<uint8_t>(color_.g * opacity_ / 255);
      c.b = static_cast<uint8_t>(color_.b * opacity_ / 255);
    }
    const float w = static_cast<float>(texture->pixelsWide()), h = static_cast<float>(texture->pixelsHigh());
    if (w <= 0 || h <= 0) continue;
    for (const PlacedGlyph& g : glyphs_) {
      if (g.page != pageId) continue;
      const float u0 = g.pageRect.minX() / w, u1 = g.pageRect.maxX() / w;
      const float v0 = g.pageRect.minY() / h, v1 = g.pageRect.maxY() / h;  // v = 0 at the top
      TexturedQuad q;
      // The bottom corners take v1, the larger v, because page rows run downwards while the
      // label's y runs up.
      q.bl = {nodeToWorld.apply({g.rect.minX(), g.rect.minY()}), c, {u0, v1}};
      q.br = {nodeToWorld.apply({g.rect.maxX(), g.rect.minY()}), c, {u1, v1}};
      q.tl = {nodeToWorld.apply({g.rect.minX(), g.rect.maxY()}), c, {u0, v0}};
      q.tr = {nodeToWorld.apply({g.rect.maxX(), g.rect.maxY()}), c, {u1, v0}};
      quads.push_back(q);
    }
    if (!quads.empty()) renderer.drawQuads(*texture, std::span<const TexturedQuad>(quads), blend);
  }
}

}  // namespace engine
