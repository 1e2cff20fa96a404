// Bitmap-font labels on a tiny font the tests write themselves: the layout of glyphs as a
// table, the "-hd" font at content scale 2, quiet answers for missing fonts and glyphs,
// and real pixels of the label's colour that a scissor cuts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GLTestSupport.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SceneDump.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

// Two 8 x 10 glyphs side by side on a 64 x 16 page, a space, and a kerning pair that pulls
// "B" 2 pixels towards "A". Line height 14. The "-hd" file has every number doubled.
std::string fntText(int k, const std::string& page) {
  // Multiplies a measure by k, so fntText(2, ...) describes the same font in twice the pixels;
  // ids, counts and zero offsets stay as they are.
  auto n = [k](int v) { return std::to_string(v * k); };
  return "info face=\"Tiny\" size=" + n(12) + " bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n" +
         "common lineHeight=" + n(14) + " base=" + n(12) + " scaleW=" + n(64) + " scaleH=" + n(16) +
         " pages=1 packed=0\n" + "page id=0 file=\"" + page + "\"\n" + "chars count=3\n" +
         "char id=65 x=0 y=0 width=" + n(8) + " height=" + n(10) + " xoffset=0 yoffset=" + n(2) +
         " xadvance=" + n(10) + " page=0 chnl=15\n" + "char id=66 x=" + n(8) + " y=0 width=" + n(8) +
         " height=" + n(10) + " xoffset=" + n(1) + " yoffset=" + n(2) + " xadvance=" + n(10) + " page=0 chnl=15\n" +
         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + n(5) + " page=0 chnl=15\n" +
         "kernings count=1\n" + "kerning first=65 second=66 amount=" + n(-2) + "\n";
}

// Writes the plain font and its "-hd" twin into one temporary folder, both in the constructor, so
// they exist before a label asks for them. It is a class of its own because the layout fixture and
// the pixel fixture each hold one.
class BMFontFixture {
 public:
  BMFontFixture() {
    write(1, "tiny.fnt", "tiny.png");
    write(2, "tiny-hd.fnt", "tiny-hd.png");
  }
  // Always the plain name; at content scale 2 the tests pass this same name and expect the "-hd"
  // file to be picked.
  std::string fnt() const { return dir_.file("tiny.fnt"); }

 private:
  void write(int k, const std::string& fnt, const std::string& png) {
    std::ofstream(dir_.file(fnt)) << fntText(k, png);
    // The page grows with k like the numbers in the .fnt text, so glyph rectangles still fall on
    // the painted area.
    Image page(64 * k, 16 * k);
    for (int y = 0; y < 10 * k; ++y) {
      // The block of 16k x 10k pixels covers both glyphs side by side. It is white so that tinting
      // gives exactly the label's colour.
      for (int x = 0; x < 16 * k; ++x) page.setPixel(x, y, {255, 255, 255, 255});
    }
    page.savePng(dir_.file(png));
  }
  rendertest::TempDir dir_;
};

class BMFontTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::instance().reset(DeviceProfile::tablet()); }
  void TearDown() override {
    // Director and caches outlive a test. Without this, a font loaded at one content scale could
    // still be there when a later test asks at another.
    Director::instance().reset();
    BMFontCache::instance().removeAll();
    rendertest::clearCaches();
  }
  BMFontFixture font_;
};

// One row of the layout table. A width of 0 means no wrapping; otherwise it is the line width in
// points. Glyph rectangles have their origin at the lower left, with y growing upwards, so the
// first line has the largest y.
struct LayoutCase {
  const char* name;
  std::string text;
  float width;
  TextAlignment alignment;
  Size size;
  std::vector<Rect> glyphs;  // label space, points
};

// inf, nan, -1 and 3e9 were converted to integers as they stood (undefined behaviour).
TEST_F(BMFontTest, NumbersOutOfRangeAreDroppedRatherThanConverted) {
  // Each bad number meets one limit: 1e39 is beyond float, 3e9 beyond a 32-bit int, and 1114112 is
  // one past the last Unicode code point. A bad id drops its whole line, while a bad measure only
  // becomes 0, so character 65 stays and keeps its height of 4.
  const std::string text =
      "common lineHeight=nan base=inf scaleW=1e39 scaleH=64\n"
      "page id=3e9 file=\"far.png\"\npage id=-1 file=\"negative.png\"\npage id=0 file=\"font.png\"\n"
      "char id=inf x=1\nchar id=nan x=1\nchar id=-1 x=1\nchar id=3e9 x=1\nchar id=1114112 x=1\n"
      "char id=65 x=inf y=-inf width=nan height=4 xadvance=1e300 page=3e9\n"
      "kerning first=-1 second=65 amount=2\nkerning first=65 second=3e9 amount=2\n"
      "kerning first=65 second=65 amount=nan\n";
  // The text is passed in directly; the path names the font and gives the folder its page names
  // are joined to.
  const Ptr<BMFontConfiguration> config = BMFontConfiguration::parse(text, "/fonts/test.fnt");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->glyphCount(), 1u);
  EXPECT_EQ(config->pages().size(), 1u);
  EXPECT_EQ(config->lineHeight(), 0);
  EXPECT_EQ(config->base(), 0);
  EXPECT_EQ(config->pageSize().width, 0);
  const BMFontGlyph* a = config->glyph(65);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->rect, (Rect{0, 0, 0, 4}));
  EXPECT_EQ(a->xAdvance, 0);
  EXPECT_EQ(a->page, 0);
  // A kerning amount that is not a number counts as no kerning.
  EXPECT_EQ(config->kerning(65, 65), 0);
}

// Wrapping, at width 30: "A A" takes 10 + 5 + 10 = 25 and fits, a further space and "A" would make
// 40, so the third letter starts a new line at x = 0 and the space before it takes no room there.
// A word too long for the width is broken between letters: of "AAA" at 25, two letters take 20 and
// the third goes below. A given width becomes the content width even when the lines are shorter.
TEST_F(BMFontTest, LaysOutGlyphsByAdvanceKerningLinesAndAlignment) {
  // Positions: A spans y 2 to 12, as 14 - 2 - 10 = 2, and a line above adds 14, giving 16. In
  // "AB", B sits at 10 - 2 + 1 = 9 and the width is 10 - 2 + 10 = 18; "BA" has no kerning pair, so
  // it is 20 wide. A 10-point line under an 18-point one starts at 4 when centred and at 8 when
  // right-aligned. In "AZB" the unknown Z leaves no gap, and A and B still kern.
  const std::vector<LayoutCase> cases = {
      {"one", "A", 0, TextAlignment::Left, {10, 14}, {{0, 2, 8, 10}}},
      {"kerned", "AB", 0, TextAlignment::Left, {18, 14}, {{0, 2, 8, 10}, {9, 2, 8, 10}}},
      {"notKerned", "BA", 0, TextAlignment::Left, {20, 14}, {{1, 2, 8, 10}, {10, 2, 8, 10}}},
      {"lineBreak", "A\nB", 0, TextAlignment::Left, {10, 28}, {{0, 16, 8, 10}, {1, 2, 8, 10}}},
      {"centred", "AB\nA", 0, TextAlignment::Center, {18, 28}, {{0, 16, 8, 10}, {9, 16, 8, 10}, {4, 2, 8, 10}}},
      {"right", "AB\nA", 0, TextAlignment::Right, {18, 28}, {{0, 16, 8, 10}, {9, 16, 8, 10}, {8, 2, 8, 10}}},
      {"rightInWidth", "A", 30, TextAlignment::Right, {30, 14}, {{20, 2, 8, 10}}},
      {"wrapsAtSpaces", "A A A", 30, TextAlignment::Left, {30, 28},
       {{0, 16, 8, 10}, {15, 16, 8, 10}, {0, 2, 8, 10}}},
      {"wrapsEveryWord", "A A", 12, TextAlignment::Left, {12, 28}, {{0, 16, 8, 10}, {0, 2, 8, 10}}},
      {"longWordBreaks", "AAA", 25, TextAlignment::Left, {25, 28},
       {{0, 16, 8, 10}, {10, 16, 8, 10}, {0, 2, 8, 10}}},
      {"missingGlyphSkipped", "AZB", 0, TextAlignment::Left, {18, 14}, {{0, 2, 8, 10}, {9, 2, 8, 10}}},
      {"empty", "", 0, TextAlignment::Left, {0, 0}, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = LabelBMFont::create(c.text, font_.fnt(), c.width, c.alignment);
    EXPECT_EQ(label->contentSize(), c.size);
    // Stops here on a different count, as the loop below indexes both lists by the expected size.
    ASSERT_EQ(label->glyphs().size(), c.glyphs.size());
    for (size_t i = 0; i < c.glyphs.size(); ++i) EXPECT_EQ(label->glyphs()[i].rect, c.glyphs[i]) << "glyph " << i;
  }
}

TEST_F(BMFontTest, SetStringLaysOutAgainAndShowsInTheDump) {
  auto label = LabelBMFont::create("A", font_.fnt());
  label->setString("A\nA");
  EXPECT_EQ(label->lineCount(), 2u);
  // The widest line is still one A, 10 points, and two lines of 14 make 28.
  EXPECT_EQ(label->contentSize(), (Size{10, 28}));
  EXPECT_EQ(SceneDump::dump(*label)["text"], "A\nA");
}

TEST_F(BMFontTest, HdFontAtContentScaleTwoMeasuresTheSameInPoints) {
  // Replaces the tablet profile from SetUp before the first font is loaded, since the content
  // scale decides which file is read.
  Director::instance().reset(DeviceProfile::phone().withContentScale(2));
  auto label = LabelBMFont::create("AB", font_.fnt());
  ASSERT_TRUE(label->configuration());
  EXPECT_EQ(label->configuration()->pixelScale(), 2);
  // The "-hd" numbers add up to 36 x 28 pixels; divided by the pixel scale of 2 they match the
  // plain font.
  EXPECT_EQ(label->contentSize(), (Size{18, 14}));
  ASSERT_EQ(label->glyphs().size(), 2u);
  EXPECT_EQ(label->glyphs()[1].rect, (Rect{9, 2, 8, 10}));
  // rect is in points, but pageRect stays in pixels of the page: B starts at 8 x 2 = 16 and
  // measures 16 x 20.
  EXPECT_EQ(label->glyphs()[1].pageRect, (Rect{16, 0, 16, 20})) << "pixels of the -hd page";
}

TEST_F(BMFontTest, MissingFontOrPageDrawsNothing) {
  // Counts draw calls and quads without drawing. The counts run on through the whole test, so the
  // last checks also depend on the earlier visits adding nothing.
  NullRenderer renderer;
  auto missing = LabelBMFont::create("AB", "no-such-font.fnt");
  EXPECT_FALSE(missing->configuration());
  EXPECT_EQ(missing->contentSize(), Size());
  missing->visit(renderer, AffineTransform::identity());
  missing->setString("other");  // still quiet
  EXPECT_EQ(renderer.drawCalls, 0);

  rendertest::TempDir dir;
  std::ofstream(dir.file("nopage.fnt")) << fntText(1, "absent.png");
  auto noPage = LabelBMFont::create("AB", dir.file("nopage.fnt"));
  // The layout needs only the .fnt text, so the label has its full size although there is no page
  // image to draw from.
  EXPECT_EQ(noPage->contentSize(), (Size{18, 14}));
  noPage->visit(renderer, AffineTransform::identity());
  EXPECT_EQ(renderer.drawCalls, 0);

  // Text without any font lines gives a null configuration, not an empty one.
  EXPECT_FALSE(BMFontConfiguration::parse("not a font at all", "x.fnt"));
  auto label = LabelBMFont::create("AB", font_.fnt());
  label->visit(renderer, AffineTransform::identity());
  EXPECT_EQ(renderer.drawCalls, 1) << "both glyphs in one call";
  EXPECT_EQ(renderer.quadsDrawn, 2u);
}

// A page name that climbs out of the font's folder or starts at the root is dropped, and the
// others are joined to that folder. The remaining page keeps its id, 2, rather than moving up to
// 0.
TEST_F(BMFontTest, PageNamesStayNextToTheFont) {
  auto config = BMFontConfiguration::parse(
      "common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=3\n"
      "page id=0 file=\"../../etc/secret.png\"\npage id=1 file=\"/etc/secret.png\"\npage id=2 file=\"ok.png\"\n",
      "/fonts/f.fnt");
  ASSERT_TRUE(config);
  ASSERT_EQ(config->pages().size(), 1u);
  EXPECT_EQ(config->pages().at(2), "/fonts/ok.png");
}

// The fonts the asset pipeline makes ($BSK_BINARY_DIR/resources) read as the game needs:
// every letter of a menu word is there, and the "-hd" font lays out the same in points.
TEST_F(BMFontTest, GameFontsOfTheResourceFolderLayOutAlikeAtBothScales) {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path fnt = std::filesystem::path(binary ? binary : "") / "resources" / "dragu.fnt";
  // getenv answers null when the variable is unset. The test then skips, as it does when the font
  // has not been built.
  if (!binary || !std::filesystem::exists(fnt)) GTEST_SKIP() << "no resource folder";
  const std::string text = "Jouer 123\nÉté";

  auto normal = LabelBMFont::create(text, fnt.string());
  ASSERT_TRUE(normal->configuration());
  // Five letters, three digits and three letters make 11. The accented ones take two bytes each in
  // UTF-8 but must count as one glyph; the line break has none.
  EXPECT_EQ(normal->glyphs().size(), 11u) << "every letter but the space has a glyph";
  EXPECT_EQ(normal->lineCount(), 2u);

  // The second label asks for the same file name, so the cache is emptied first to have the font
  // looked up again at the new scale.
  BMFontCache::instance().removeAll();
  Director::instance().reset(DeviceProfile::phone().withContentScale(2));
  auto hd = LabelBMFont::create(text, fnt.string());
  ASSERT_TRUE(hd->configuration());
  EXPECT_EQ(hd->configuration()->pixelScale(), 2);
  // Rounding to whole pixels can differ between the two sizes and adds up along a line, so the
  // width is allowed more slack than the height.
  EXPECT_NEAR(hd->contentSize().width, normal->contentSize().width, 2);
  EXPECT_NEAR(hd->contentSize().height, normal->contentSize().height, 1);
}

// A label that draws only inside a rectangle of design pixels, like the game's clipped labels.
class ScissoredLabel : public LabelBMFont {
 public:
  Rect clip;
  // The push and the pop must stay paired around the base draw; a scissor left on the stack would
  // also cut whatever is drawn next.
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
    renderer.pushScissor(clip);
    LabelBMFont::draw(renderer, nodeToWorld);
    renderer.popScissor();
  }
};

class BMFontPixelTest : public rendertest::GLTest {
 protected:
  void TearDown() override {
    // Fonts are released first, while what the base fixture set up is still in place.
    BMFontCache::instance().removeAll();
    GLTest::TearDown();
  }
  BMFontFixture font_;
};

TEST_F(BMFontPixelTest, GlyphsShowInTheLabelColourAndAScissorCutsThem) {
  constexpr Color4B kRed{255, 0, 0, 255};
  constexpr Color4B kBlack{0, 0, 0, 255};
  auto scene = create<Scene>();
  // "AB" at 4x from (100, 100): A covers x 100..132, B x 136..168, both y 108..148.
  auto free = LabelBMFont::create("AB", font_.fnt());
  free->setAnchorPoint({0, 0});
  free->setScale(4);
  free->setPosition(100, 100);
  free->setColor({255, 0, 0});
  scene->addChild(free);
  // The same 300 points higher, cut at x = 134 (between the glyphs).
  auto clipped = make<ScissoredLabel>();
  // Built with make and then initialised, because the label has to be a ScissoredLabel for its
  // draw() to run.
  clipped->initWithString("AB", font_.fnt());
  // The rectangle reaches y = 768, well above the glyphs, which end at 400 + 12 x 4 = 448, so only
  // its right edge cuts.
  clipped->clip = {0, 0, 134, 768};
  clipped->setAnchorPoint({0, 0});
  clipped->setScale(4);
  clipped->setPosition(100, 400);
  clipped->setColor({255, 0, 0});
  scene->addChild(clipped);

  const Image frame = render(scene);
  // Samples are taken at glyph centres, away from filtered edges: A at x = 100 + 4 x 4 = 116 and B
  // at x = 100 + 13 x 4 = 152, both at y = 100 + 7 x 4 = 128. The clipped label is the same with
  // 300 added to y.
  EXPECT_TRUE(colorNear(at(frame, 116, 128), kRed)) << "inside A";
  EXPECT_TRUE(colorNear(at(frame, 152, 128), kRed)) << "inside B";
  // The gap runs from 132 to 136, so a missing kerning or x offset would move B's edge away from
  // this point's far side.
  EXPECT_TRUE(colorNear(at(frame, 134, 128), kBlack)) << "between the glyphs";
  EXPECT_TRUE(colorNear(at(frame, 116, 104), kBlack)) << "below the glyphs (y offset)";
  EXPECT_TRUE(colorNear(at(frame, 116, 428), kRed)) << "A inside the scissor";
  EXPECT_TRUE(colorNear(at(frame, 152, 428), kBlack)) << "B cut by the scissor";
}

}  // namespace
}  // namespace engine
