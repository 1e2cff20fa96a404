// The contact sheet: frames of every sprite sheet in the built resource folder, the layered
// pictures composed with the blend functions the game draws them with, the single pictures
// and a line of each bitmap font, in one PNG at <build>/contact-sheet.png for a person to
// look over. The test fails when a sheet, a frame it names, a picture or a font cannot be read,
// when a frame shows nothing, and when the picture written is not the one drawn.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Concat.h"
#include "engine/plist/PropertyList.h"
#include "tools/ResourceFolder.h"

namespace bsk::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1500;
constexpr int kMaxHeight = 6000;
constexpr int kMargin = 12;
constexpr int kFramesPerSheet = 14;  // enough to see an animation move

// A cairo surface (premultiplied) of a texture, whether its file holds it premultiplied or not.
cairo_surface_t* toSurface(const Pixels& px) {
  const bool premultiplied = px.premultiplied;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      const uint8_t* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
      const uint32_t a = p[3];
      auto c = [&](uint8_t v) { return premultiplied ? uint32_t{v} : (v * a + 127) / 255; };
      const uint32_t word = (a << 24) | (c(p[0]) << 16) | (c(p[1]) << 8) | c(p[2]);
      std::memcpy(data + y * stride + x * 4, &word, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

struct LoadedSheet {
  std::string name;
  SheetFrames frames;
  cairo_surface_t* texture = nullptr;
};

std::vector<LoadedSheet> loadSheets() {
  std::vector<LoadedSheet> out;
  std::vector<fs::path> plists;
  for (const auto& e : fs::directory_iterator(resourceDir())) {
    const fs::path p = e.path();
    if (p.extension() == ".plist" && !p.stem().string().ends_with("-hd")) plists.push_back(p);
  }
  std::sort(plists.begin(), plists.end());
  for (const fs::path& p : plists) {
    // Game data and language tables live here too: a sheet is what has frames.
    const auto root = engine::plist::readFile(p);
    if (!root || !(*root)["frames"].isDictionary()) continue;
    auto sheet = readSheet(p);
    if (!sheet) {
      ADD_FAILURE() << p.filename() << " has frames but does not read as a sprite sheet";
      continue;
    }
    const auto px = readTexture(resourceDir() / sheet->textureFileName);
    if (!px) {
      ADD_FAILURE() << p.filename() << ": its texture " << sheet->textureFileName << " does not read";
      continue;
    }
    out.push_back({p.stem().string(), *sheet,
                   toSurface(*px)});
  }
  return out;
}

// Whether any pixel of the rectangle of `surface` is not fully transparent.
bool showsSomething(cairo_surface_t* surface, const Rect& r) {
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      uint32_t word = 0;
      std::memcpy(&word, data + y * stride + x * 4, 4);
      if (word >> 24) return true;
    }
  }
  return false;
}

std::vector<uint32_t> utf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Text set with one of our bitmap fonts and its own metrics, as a bitmap-font label would
// (and so the sheet needs no system fonts).
class BitmapText {
 public:
  explicit BitmapText(const std::string& font) {
    const fs::path fnt = resourceDir() / (font + ".fnt");
    const auto parsed = readFont(fnt);
    if (!parsed) return;
    const auto page = readTexture(resourceDir() / parsed->pageFile);
    if (!page) return;
    lineHeight_ = parsed->lineHeight;
    page_ = toSurface(*page);
    std::ifstream in(fnt);
    std::string line;
    while (std::getline(in, line)) {
      Glyph g;
      unsigned id = 0;
      if (std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d",
                      &id, &g.x, &g.y, &g.w, &g.h, &g.xoffset, &g.yoffset, &g.xadvance) == 8)
        glyphs_[id] = g;
    }
  }
  ~BitmapText() {
    if (page_) cairo_surface_destroy(page_);
  }
  BitmapText(const BitmapText&) = delete;
  BitmapText& operator=(const BitmapText&) = delete;

  bool ok() const { return page_ != nullptr; }
  double width(const std::string& text) const {
    double w = 0;
    for (uint32_t cp : utf8(text)) {
      const auto it = glyphs_.find(cp);
      w += it == glyphs_.end() ? lineHeight_ / 3.0 : it->second.xadvance;
    }
    return w;
  }
  int lineHeight() const { return lineHeight_; }

  // Top-left of the line at (x, y); answers the pen's end.
  double draw(cairo_t* cr, double x, double y, const std::string& text, double scale = 1.0) const {
    if (!page_) return x;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    double pen = 0;
    for (uint32_t cp : utf8(text)) {
      const auto it = glyphs_.find(cp);
      if (it == glyphs_.end()) {
        pen += lineHeight_ / 3.0;
        continue;
      }
      const Glyph& g = it->second;
      const double gx = pen + g.xoffset, gy = g.yoffset;
      cairo_set_source_surface(cr, page_, gx - g.x, gy - g.y);
      cairo_rectangle(cr, gx, gy, g.w, g.h);
      cairo_fill(cr);
      pen += g.xadvance;
    }
    cairo_restore(cr);
    return x + pen * scale;
  }

 private:
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0;
  };
  cairo_surface_t* page_ = nullptr;
  int lineHeight_ = 0;
  std::map<uint32_t, Glyph> glyphs_;
};

void label(cairo_t* cr, double x, double y, const std::string& text) {
  static const BitmapText font("dragu_ranks");
  EXPECT_TRUE(font.ok()) << "the label font does not read";
  font.draw(cr, x, y - 14, text, 0.85);
}

// Draws frame `name` with its centre at (cx, cy) using `op`; answers whether the frame has a
// pixel that is not fully transparent (some are blank on purpose: a spacer, the first of an
// animation). A frame the sheet does not have fails the test.
bool drawFrame(cairo_t* cr, const LoadedSheet& s, const std::string& name, double cx, double cy,
               cairo_operator_t op = CAIRO_OPERATOR_OVER) {
  const auto it = s.frames.frames.find(name);
  if (it == s.frames.frames.end()) {
    ADD_FAILURE() << s.name << " has no frame " << name;
    return false;
  }
  const Rect& r = it->second;
  const double x = cx - r.width / 2.0, y = cy - r.height / 2.0;
  cairo_save(cr);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, s.texture, x - r.x, y - r.y);
  cairo_rectangle(cr, x, y, r.width, r.height);
  cairo_fill(cr);
  cairo_restore(cr);
  return showsSomething(s.texture, r);
}

// A checker ground, so that transparent and white parts both show.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) % 2) ? 0.78 : 0.88;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

double drawSheetRow(cairo_t* cr, const LoadedSheet& s, double y) {
  std::vector<std::pair<std::string, Rect>> frames(s.frames.frames.begin(), s.frames.frames.end());
  int tallest = 0;
  for (size_t i = 0; i < frames.size() && i < kFramesPerSheet; ++i) tallest = std::max(tallest, frames[i].second.height);
  label(cr, kMargin, y + 14,
        s.name + "  (" + std::to_string(frames.size()) + " frames, " + s.frames.textureFileName + " " +
            std::to_string(s.frames.width) + "x" + std::to_string(s.frames.height) + ")");
  y += 22;
  double x = kMargin;
  bool shown = false;
  for (size_t i = 0; i < frames.size() && i < kFramesPerSheet; ++i) {
    const Rect& r = frames[i].second;
    if (x + r.width > kWidth - kMargin) break;
    checker(cr, x, y, r.width, tallest);
    shown |= drawFrame(cr, s, frames[i].first, x + r.width / 2.0, y + tallest / 2.0);
    x += r.width + 6;
  }
  EXPECT_TRUE(shown) << s.name << ": the frames drawn are all blank";
  return y + tallest + 14;
}

// Sheets of one frame each (a badge, a rank) share wrapped rows, so many of them still fit.
double drawOneFrameSheets(cairo_t* cr, const std::vector<const LoadedSheet*>& sheets, double y) {
  if (sheets.empty()) return y;
  label(cr, kMargin, y + 14, "sheets of one frame (" + std::to_string(sheets.size()) + ")");
  y += 22;
  double x = kMargin;
  int rowHeight = 0;
  for (const LoadedSheet* s : sheets) {
    const auto& [name, r] = *s->frames.frames.begin();
    if (x + r.width > kWidth - kMargin) {
      x = kMargin;
      y += rowHeight + 6;
      rowHeight = 0;
    }
    checker(cr, x, y, r.width, r.height);
    EXPECT_TRUE(drawFrame(cr, *s, name, x + r.width / 2.0, y + r.height / 2.0)) << s->name << " is blank";
    x += r.width + 6;
    rowHeight = std::max(rowHeight, r.height);
  }
  return y + rowHeight + 14;
}

const LoadedSheet* find(const std::vector<LoadedSheet>& sheets, const std::string& name) {
  for (const LoadedSheet& s : sheets)
    if (s.name == name) return &s;
  ADD_FAILURE() << "no sprite sheet " << name;
  return nullptr;
}

// The layered pictures as the game composes them over the background.
double drawComposed(cairo_t* cr, const std::vector<LoadedSheet>& sheets, double y) {
  label(cr, kMargin, y + 14, "composed with the game's blend functions, over background.png");
  y += 22;
  if (const auto bg = readTexture(resourceDir() / "background.png")) {
    cairo_surface_t* s = toSurface(*bg);
    cairo_set_source_surface(cr, s, kMargin, y);
    cairo_rectangle(cr, kMargin, y, 480, 160);
    cairo_fill(cr);
    cairo_surface_destroy(s);
  } else {
    ADD_FAILURE() << "background.png does not read";
  }
  const cairo_operator_t kScreen = CAIRO_OPERATOR_SCREEN, kMultiply = CAIRO_OPERATOR_MULTIPLY;
  const cairo_operator_t layerOps[7] = {kScreen, kMultiply, kMultiply, kMultiply, kMultiply, kScreen, kScreen};
  const double row = y + 45;
  if (const LoadedSheet* big = find(sheets, "universal_button_big")) {
    for (int i = 0; i < 7; ++i) {
      const std::string layer = engine::concat("0", std::to_string(i + 1), ".png");
      EXPECT_TRUE(drawFrame(cr, *big, layer, kMargin + 50, row, layerOps[i]));
    }
    EXPECT_TRUE(drawFrame(cr, *big, "arrow.png", kMargin + 50, row));
  }
  if (const LoadedSheet* lng = find(sheets, "universal_button_long")) {
    for (int i = 0; i < 7; ++i) {
      const std::string layer = engine::concat("uni_long_0", std::to_string(i + 1), ".png");
      EXPECT_TRUE(drawFrame(cr, *lng, layer, kMargin + 200, row, layerOps[i]));
    }
  }
  if (const LoadedSheet* star = find(sheets, "star_count_holder")) {
    EXPECT_TRUE(drawFrame(cr, *star, "star_01.png", kMargin + 360, row, kMultiply));
    EXPECT_TRUE(drawFrame(cr, *star, "star_02.png", kMargin + 360, row, kMultiply));
    EXPECT_TRUE(drawFrame(cr, *star, "star_03.png", kMargin + 360, row, kScreen));
    EXPECT_TRUE(drawFrame(cr, *star, "star_counter_icon.png", kMargin + 360, row));
    if (const LoadedSheet* glow = find(sheets, "star_glow2")) {
      EXPECT_TRUE(drawFrame(cr, *glow, "star_glow_010001.png", kMargin + 360, row, CAIRO_OPERATOR_ADD));
      // The count at scale 0.8, its right edge on the left edge of the item (whose size is
      // its largest layer, the glow).
      const BitmapText count("dragu");
      EXPECT_TRUE(count.ok());
      const double itemWidth = glow->frames.frames.begin()->second.width;
      const double right = kMargin + 360 - itemWidth / 2;
      count.draw(cr, right - count.width("12/72") * 0.8, row - count.lineHeight() * 0.4, "12/72", 0.8);
    }
  }
  if (const LoadedSheet* menu = find(sheets, "menu")) {
    EXPECT_TRUE(drawFrame(cr, *menu, "top-box.png", kMargin + 60, y + 120));
    // The clock as the heads-up display sets it: left edge where "20.00" is centred.
    const BitmapText clock("dragu");
    EXPECT_TRUE(clock.ok());
    clock.draw(cr, kMargin + 60 - clock.width("20.00") / 2, y + 120 - clock.lineHeight() / 2.0, "20.00");
    EXPECT_TRUE(drawFrame(cr, *menu, "menu_help.png", kMargin + 480 - 90, y + 120));
    EXPECT_TRUE(drawFrame(cr, *menu, "menu_pause.png", kMargin + 480 - 35, y + 120));
  }
  return y + 160 + 14;
}

double drawImages(cairo_t* cr, double y) {
  label(cr, kMargin, y + 14, "single pictures (scale 1)");
  y += 22;
  double x = kMargin, tallest = 0;
  for (const char* name : {"background-568h.png", "achiev_info.png", "newlevel_info.png", "achiev_info_cross.png",
                           "snow_particle.png", "white.png"}) {
    const auto px = readTexture(resourceDir() / name);
    if (!px) {
      ADD_FAILURE() << name << " does not read";
      continue;
    }
    const double scale = px->width > 400 ? 0.5 : 1.0;
    const double w = px->width * scale, h = px->height * scale;
    checker(cr, x, y, w, h);
    cairo_surface_t* s = toSurface(*px);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    x += w + 10;
    tallest = std::max(tallest, h);
  }
  return y + tallest + 14;
}

double drawFontLine(cairo_t* cr, const std::string& font, const std::string& text, double y) {
  const BitmapText line(font);
  if (!line.ok()) {
    ADD_FAILURE() << font << ".fnt or its page does not read";
    return y;
  }
  label(cr, kMargin, y + 14, font + ".fnt");
  y += 20;
  cairo_set_source_rgb(cr, 0.55, 0.8, 0.95);
  cairo_rectangle(cr, kMargin, y, kWidth - 2 * kMargin, line.lineHeight() + 4);
  cairo_fill(cr);
  line.draw(cr, kMargin + 4, y + 2, text);
  return y + line.lineHeight() + 14;
}

TEST(ContactSheet, RendersEverySheetIntoOnePicture) {
  const std::vector<LoadedSheet> sheets = loadSheets();
  ASSERT_FALSE(sheets.empty());
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kMaxHeight);
  cairo_t* cr = cairo_create(canvas);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  double y = kMargin;
  y = drawComposed(cr, sheets, y);
  std::vector<const LoadedSheet*> oneFrame;
  for (const LoadedSheet& s : sheets) {
    if (s.frames.frames.size() == 1) {
      oneFrame.push_back(&s);
    } else {
      y = drawSheetRow(cr, s, y);
    }
  }
  y = drawOneFrameSheets(cr, oneFrame, y);
  y = drawImages(cr, y);
  y = drawFontLine(cr, "dragu", "Time up! 20.00 +5 3/45 100% Ünïcödé ÀÉÎÕÇ ŁŚŻ Съешь ещё ҐЄІЇ ґєії", y);
  y = drawFontLine(cr, "dragu_ranks", "Tadpole · Головастик · Pollywog: rank 7/20 ¿Qué? «oui»", y);
  y = drawFontLine(cr, "dragu_score_120", "12345 67890", y);
  cairo_destroy(cr);

  const int height = std::min(kMaxHeight, static_cast<int>(y) + kMargin);
  cairo_surface_t* out = cairo_surface_create_for_rectangle(canvas, 0, 0, kWidth, height);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
  cairo_t* cc = cairo_create(copy);
  cairo_set_source_surface(cc, out, 0, 0);
  cairo_paint(cc);
  cairo_destroy(cc);
  // Written under a name of this process's own and renamed once checked, so that two runs at
  // once (ctest beside a whole-binary run) never read each other's half-written file.
  const fs::path sheet = resourceDir().parent_path() / "contact-sheet.png";
  const fs::path file = sheet.string() + "." + std::to_string(getpid()) + ".tmp";
  EXPECT_EQ(cairo_surface_write_to_png(copy, file.c_str()), CAIRO_STATUS_SUCCESS);

  // The file holds the picture drawn: its size, and its pixels where the sheets are.
  const auto written = readTexture(file);
  ASSERT_TRUE(written) << file;
  EXPECT_EQ(written->width, kWidth);
  EXPECT_EQ(written->height, height);
  cairo_surface_flush(copy);
  const uint8_t* drawn = cairo_image_surface_get_data(copy);
  const int stride = cairo_image_surface_get_stride(copy);
  int differing = 0, inked = 0;
  for (int y = 0; y < std::min(height, written->height); ++y) {
    for (int x = 0; x < std::min(kWidth, written->width); ++x) {
      uint32_t word = 0;
      std::memcpy(&word, drawn + y * stride + x * 4, 4);
      const uint8_t* p = &written->rgba[(static_cast<size_t>(y) * written->width + x) * 4];
      const uint8_t rgb[3] = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word)};
      differing += rgb[0] != p[0] || rgb[1] != p[1] || rgb[2] != p[2];
      inked += rgb[0] < 0xf0 || rgb[1] < 0xf0 || rgb[2] < 0xf0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, kWidth * height / 10) << "the sheet is mostly white";
  std::error_code renamed;
  fs::rename(file, sheet, renamed);
  EXPECT_FALSE(renamed) << sheet << ": " << renamed.message();
  cairo_surface_destroy(copy);
  cairo_surface_destroy(out);
  cairo_surface_destroy(canvas);
  for (const LoadedSheet& s : sheets) cairo_surface_destroy(s.texture);
}

}  // namespace
}  // namespace bsk::test
