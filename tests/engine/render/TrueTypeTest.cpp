// Text drawn into pictures with SDL2_ttf: the three passes land where they should, lines
// wrap into a width and align, Japanese text finds a face that has its glyphs, and the
// TrueType label sizes itself in points and keeps the texture cache small.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "GLTestSupport.h"
#include "engine/core/Director.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBlue{0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

// Edges are antialiased and the colors are premultiplied, so a half-covered red pixel reads about
// (128, 0, 0, 128) and fails on alpha. A pixel of (250, 5, 0, 255) passes for kRed, being 5 off in
// two channels. Counting just such pixels keeps blended borders between the passes out of the
// extents.
bool isPure(Color4B p, Color3B c) {
  auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
  return p.a >= 247 && near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
}

// The box starts inside out, with minimums at 2^30 and maximums at -1, so the first add sets all
// four edges. While count is 0 the edges mean nothing, which is why the tests assert the counts
// before they compare edges.
struct Extent {
  int count = 0;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  void add(int x, int y) {
    ++count;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// Edges come back in picture pixels with y growing downward, so minY is the top row holding the
// color.
Extent extentOf(const Image& image, Color3B c) {
  Extent e;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (isPure(image.pixel(x, y), c)) e.add(x, y);
    }
  }
  return e;
}

// Leftmost column with any coverage in rows [top, bottom).
int leftmostInk(const Image& image, int top, int bottom) {
  // Columns form the outer loop, so the first hit is the leftmost one and the search can stop
  // there. Alpha up to 64 counts as antialiasing fringe, and -1 reports rows without ink.
  for (int x = 0; x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (image.pixel(x, y).a > 64) return x;
    }
  }
  return -1;
}

class TrueTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Director is shared by the whole process, so a content scale set by an earlier test would
    // otherwise change the pixel sizes here. Skipping from SetUp keeps the test body from running.
    Director::instance().reset();
    if (FontLibrary::instance().pathForName("Helvetica").empty()) GTEST_SKIP() << "no fonts installed";
  }
  // Runs after a skipped test too. It drops the profile that the content scale test installs, and
  // the textures that would otherwise stay in the shared cache for the next test.
  void TearDown() override {
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
  }
};

TEST_F(TrueTypeTest, ShadowFillAndStrokeEachLandWhereExpected) {
  TextImageOptions o;
  o.fontName = "Helvetica-Bold";
  o.fontSize = 64;
  o.fillColor = kRed;
  o.shadow = TextShadow{{8, 6}, kGreen};
  o.stroke = TextStroke{3, kBlue};
  const Image image = TextImage::render("I", o);
  ASSERT_FALSE(image.empty());

  const Extent fill = extentOf(image, kRed);
  const Extent stroke = extentOf(image, kBlue);
  // The shadow color carries alpha while extentOf compares three channels, so the green is spelled
  // out again.
  const Extent shadow = extentOf(image, Color3B{0, 255, 0});
  ASSERT_GT(fill.count, 100);
  ASSERT_GT(stroke.count, 20);
  ASSERT_GT(shadow.count, 20);
  // The stroke rings the fill: it reaches past it on the left and the top.
  EXPECT_LT(stroke.minX, fill.minX);
  EXPECT_LT(stroke.minY, fill.minY);
  // The shadow falls right and down by its offset (where the stroke does not cover it).
  EXPECT_NEAR(shadow.maxX - fill.maxX, 8, 4);
  // With a tolerance of 4 the lower edge may sit 2 to 10 rows below the fill, which leaves room
  // for soft edges and the stroke width but not for a missing or mirrored offset.
  EXPECT_NEAR(shadow.maxY - fill.maxY, 6, 4);
  // The picture grew to hold both: nothing touches the left or top edge.
  EXPECT_GT(stroke.minX, 0);
  EXPECT_GT(stroke.minY, 0);
  EXPECT_LT(shadow.maxX, image.width());
}

// Premultiplied channels are already scaled by alpha, so none may exceed it. Red 200 at alpha 128
// must be stored as about 100; left unscaled it would be 200 and fail. Opaque pixels pass either
// way, so it is the curved, partly covered rim of the letter that decides this test.
TEST_F(TrueTypeTest, PicturesArePremultiplied) {
  TextImageOptions o;
  o.fontSize = 40;
  o.fillColor = {200, 100, 50};
  const Image image = TextImage::render("O", o);
  ASSERT_FALSE(image.empty());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color4B p = image.pixel(x, y);
      ASSERT_LE(p.r, p.a);
      ASSERT_LE(p.g, p.a);
    }
  }
}

// An empty list of expected lines marks the case whose cuts depend on the font, which the test
// checks by its properties instead.
struct WrapCase {
  const char* name;
  std::string text;
  // Box width as a multiple of the width of "three four" (0: no wrapping).
  float widthInReferenceLines;
  std::vector<std::string> lines;
};

TEST_F(TrueTypeTest, LinesWrapIntoTheWidth) {
  const std::string font = "Helvetica";
  constexpr float kSize = 20;
  // Box widths are multiples of a measured line, so the cases hold for whichever face the name
  // resolves to. A factor of 1.05 leaves 5 percent of slack: "three four" fits, while "one two
  // three" has to break before its last word.
  const float reference = TextImage::measureLine("three four", font, kSize).width;
  ASSERT_GT(reference, 0);
  const std::vector<WrapCase> cases = {
      {"noWidth", "one two three four", 0, {"one two three four"}},
      {"wideBox", "one two three four", 3, {"one two three four"}},
      {"twoLines", "one two three four", 1.05f, {"one two", "three four"}},
      {"breaksKept", "one\ntwo", 0, {"one", "two"}},
      {"breaksAndWrap", "one two three four\nfive", 1.05f, {"one two", "three four", "five"}},
      {"emptyLineKept", "a\n\nb", 0, {"a", "", "b"}},
      {"longWordCut", "threefourthreefour", 0.6f, {}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A factor of 0 stays 0 after the multiplication, and a zero width turns wrapping off while
    // written line breaks still split the text.
    const auto lines = TextImage::layoutLines(c.text, font, kSize, c.widthInReferenceLines * reference);
    if (c.lines.empty()) {
      // A word wider than the box is cut between letters; every run fits.
      ASSERT_GE(lines.size(), 2u);
      // Joining the runs must give back the word, which shows that cutting neither loses a letter
      // nor adds a hyphen or space.
      std::string joined;
      for (const auto& line : lines) {
        EXPECT_LE(TextImage::measureLine(line, font, kSize).width, 0.6f * reference);
        joined += line;
      }
      EXPECT_EQ(joined, c.text);
    } else {
      EXPECT_EQ(lines, c.lines);
    }
  }
  // The picture of a wrapped text is as tall as its lines.
  TextImageOptions o;
  o.fontName = font;
  o.fontSize = kSize;
  // The zero height leaves the height to the text: two lines here. The width is fixed, so the
  // picture is as wide as the box even though both lines are narrower.
  o.dimensions = {1.05f * reference, 0};
  const Image wrapped = TextImage::render("one two three four", o);
  const float lineHeight = TextImage::measureLine("x", font, kSize).height;
  EXPECT_EQ(wrapped.height(), static_cast<int>(2 * lineHeight));
  EXPECT_EQ(wrapped.width(), static_cast<int>(std::lround(1.05f * reference)));
}

TEST_F(TrueTypeTest, LinesAlignInsideTheBox) {
  TextImageOptions o;
  o.fontSize = 24;
  o.dimensions = {300, 0};
  const int lineHeight = static_cast<int>(TextImage::measureLine("x", o.fontName, o.fontSize).height);
  const float shortWidth = TextImage::measureLine("ab", o.fontName, o.fontSize).width;
  struct Case {
    TextAlignment alignment;
    float expectedLeft;
  };
  for (const Case& c : {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, (300 - shortWidth) / 2},
                        Case{TextAlignment::Right, 300 - shortWidth}}) {
    o.alignment = c.alignment;
    const Image image = TextImage::render("ab\nsomewhat longer", o);
    ASSERT_EQ(image.width(), 300);
    // Scanning just the rows of the first line keeps the longer second line from deciding the
    // result. The tolerance covers the small gap between a glyph's origin and its first inked
    // column.
    EXPECT_NEAR(leftmostInk(image, 0, lineHeight), c.expectedLeft, 4) << int(c.alignment);
  }
}

TEST_F(TrueTypeTest, JapaneseTextFallsBackToTheCjkFace) {
  const std::string cjk = FontLibrary::instance().cjkFontPath();
  if (cjk.empty()) GTEST_SKIP() << "no CJK face";
  EXPECT_EQ(TextImage::fontPathForText("ゲームを始める", "Helvetica-Bold"), cjk);
  EXPECT_EQ(TextImage::fontPathForText("開始遊戲", "Marker Felt"), cjk);
  // The same font name gives a different face for Latin text, so the choice follows the characters
  // and not the name alone.
  EXPECT_NE(TextImage::fontPathForText("Start", "Helvetica-Bold"), cjk);

  TextImageOptions o;
  o.fontName = "Helvetica-Bold";
  o.fontSize = 30;
  const Image image = TextImage::render("日本", o);
  ASSERT_FALSE(image.empty());
  // No fill color was set, so this also relies on white being the default.
  EXPECT_GT(extentOf(image, colors::white).count, 50);
}

TEST_F(TrueTypeTest, FontNamesResolveQuietly) {
  FontLibrary& fonts = FontLibrary::instance();
  // An unknown name yields a usable face instead of an empty path. That path is the yardstick for
  // the next checks: names written as paths must resolve exactly as an unknown name does.
  const std::string fallback = fonts.pathForName("No Such Font");
  EXPECT_FALSE(fallback.empty());
  // A name never leads outside the font folders.
  EXPECT_EQ(fonts.pathForName("../../etc/passwd"), fallback);
  EXPECT_EQ(fonts.pathForName("/etc/passwd"), fallback);
  // Every alias names something that exists here.
  for (const FontAlias& alias : FontLibrary::aliases()) EXPECT_FALSE(fonts.pathForName(std::string(alias.name)).empty());

  TextImageOptions o;
  // Empty text is the case that gives no picture; an unknown font name must still draw.
  EXPECT_TRUE(TextImage::render("", o).empty());
  o.fontName = "No Such Font";
  EXPECT_FALSE(TextImage::render("still drawn", o).empty());
}

TEST_F(TrueTypeTest, FontFolderOfTheLibraryComesFirst) {
  const std::string system = FontLibrary::instance().pathForName("Comfortaa-Bold.ttf");
  if (system.empty()) GTEST_SKIP() << "no Comfortaa";
  const std::string folder = std::filesystem::path(system).parent_path().string();
  // The folder passed in is the one where the shared library found the file, so a library
  // searching it first must give the identical path for a game font name.
  FontLibrary library({folder});
  EXPECT_EQ(library.pathForName("Marker Felt"), system);
}

TEST_F(TrueTypeTest, BundledFontsOfTheResourceFolderServeTheGameNames) {
  const std::filesystem::path folder = bsk::test::builtResources();
  // Asserted rather than skipped, because this file belongs to the build's own resources and not
  // to the machine.
  ASSERT_TRUE(std::filesystem::exists(folder / "wqy-microhei.ttc")) << folder;
  FontLibrary library({folder.string()});
  EXPECT_EQ(library.pathForName("Marker Felt"), (folder / "Comfortaa-Bold.ttf").string());
  EXPECT_EQ(library.cjkFontPath(), (folder / "wqy-microhei.ttc").string());
}

TEST_F(TrueTypeTest, LabelMeasuresInPointsAtContentScaleTwo) {
  // At scale 2 a 14 point label is drawn as 28 pixel text and reports half the pixel size, so a
  // texture 76 pixels wide would measure 38 points.
  Director::instance().reset(DeviceProfile::phone().withContentScale(2));
  auto label = LabelTTF::create("Score", "Arial", 14);
  ASSERT_TRUE(label->texture());
  EXPECT_EQ(label->texture()->scale(), 2);
  const Size points = label->contentSize();
  EXPECT_FLOAT_EQ(points.width * 2, static_cast<float>(label->texture()->pixelsWide()));
  // Half a point is one pixel at this scale, which allows for rounding to whole pixels.
  EXPECT_NEAR(points.height, TextImage::measureLine("Score", "Arial", 28).height / 2, 0.5);
  EXPECT_EQ(label->dumpText(), "Score");
}

TEST_F(TrueTypeTest, LabelKeepsOnePictureInTheCache) {
  // The cache is shared, so the test compares against its size at the start instead of assuming it
  // is empty.
  const size_t before = TextureCache::instance().size();
  {
    auto label = LabelTTF::create("1", "Arial", 24);
    const float narrow = label->contentSize().width;
    // Makes 198 replacements. If the label left its old pictures behind, the cache would grow by
    // 199 entries instead of one.
    for (int i = 2; i < 200; ++i) label->setString(std::to_string(i));
    EXPECT_EQ(TextureCache::instance().size(), before + 1);
    EXPECT_GT(label->contentSize().width, narrow);
    EXPECT_EQ(TextureCache::instance().textureForKey(label->textureKey()), label->texture());

    // Empty text has no picture, so the label must let go of its texture and shrink to zero size
    // instead of keeping the last number.
    label->setString("");
    EXPECT_FALSE(label->texture());
    EXPECT_EQ(label->contentSize(), Size());
  }
  EXPECT_EQ(TextureCache::instance().size(), before);
}

TEST_F(TrueTypeTest, CachedTextIsNotDrawnAgain) {
  TextImageOptions o;
  // The last argument is the cache key, and it alone decides whether a picture is reused. A caller
  // that varies color, size or font must therefore vary the key as well.
  auto first = TextImage::textureForText("Play", o, "Play");
  ASSERT_TRUE(first);
  o.fillColor = kRed;  // same key: the cached picture is answered as it is
  EXPECT_EQ(TextImage::textureForText("Play", o, "Play"), first);
  EXPECT_FALSE(TextImage::textureForText("", o, "empty"));
}

// On screen: the label's shadow offset counts in points with y up, like everything else.
class TrueTypePixelTest : public rendertest::GLTest {};

TEST_F(TrueTypePixelTest, LabelShowsFillStrokeAndShadowOnScreen) {
  // This fixture does not share the SetUp above, so it checks for the font itself.
  if (FontLibrary::instance().pathForName("Helvetica-Bold").empty()) GTEST_SKIP() << "no fonts installed";
  auto scene = create<Scene>();
  auto label = LabelTTF::create("I", "Helvetica-Bold", 64);
  label->setFontFillColor(kRed);
  label->enableStroke(kBlue, 3);
  label->enableShadow({8, -6}, kGreen);  // right and down on screen
  label->setPosition(300, 300);
  scene->addChild(label);
  const Image frame = render(scene);

  // Extents in window pixels, y counted from the bottom.
  auto extentOnScreen = [&](Color3B c) {
    // The scanned square reaches 100 pixels to every side of the label's position, enough for the
    // glyph with its stroke and shadow.
    Extent e;
    for (int y = 200; y < 400; ++y) {
      for (int x = 200; x < 400; ++x) {
        if (isPure(rendertest::at(frame, x, y), c)) e.add(x, y);
      }
    }
    return e;
  };
  const Extent fill = extentOnScreen(kRed);
  const Extent stroke = extentOnScreen(kBlue);
  const Extent shadow = extentOnScreen(Color3B{0, 255, 0});
  ASSERT_GT(fill.count, 100);
  ASSERT_GT(stroke.count, 20);
  ASSERT_GT(shadow.count, 20);
  EXPECT_LT(stroke.minX, fill.minX);
  // With y counted upward the top edge is maxY, so the vertical checks are mirrored compared with
  // those on the picture.
  EXPECT_GT(stroke.maxY, fill.maxY);
  EXPECT_NEAR(shadow.maxX - fill.maxX, 8, 4);
  EXPECT_NEAR(fill.minY - shadow.minY, 6, 4) << "the shadow falls below";
}

}  // namespace
}  // namespace engine
