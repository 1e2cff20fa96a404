// Localized labels: the bitmap or TrueType path follows the current language when the
// label is made and when it gets a new text, the child keeps its look across the switch,
// rendered pictures are shared per text and style, multi-line blocks stack upwards, and
// missing fonts or texts give empty labels.

#include "game/text/LocalizedLabel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/GLTestSupport.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextureCache.h"
#include "game/text/LanguageManager.h"

namespace bsk {
namespace {

using engine::Color3B;
using engine::DeviceProfile;
using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::plist::Dictionary;

// "A" and "B" glyphs, 10 points of advance, 14 points a line; no other characters.
void writeTinyFont(const engine::rendertest::TempDir& dir) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a label reads it. The sizes expected below follow from these metrics: "AB" is 2 x 10 =
  // 20 wide and 14 high, and "AAB" is 30 wide.
  std::ofstream(dir.file("tiny.fnt"))
      << "info face=\"Tiny\" size=12 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
         "common lineHeight=14 base=12 scaleW=32 scaleH=16 pages=1 packed=0\n"
         "page id=0 file=\"tiny.png\"\nchars count=2\n"
         "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
         "char id=66 x=8 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n";
  // The page has the 32 x 16 size that the font's common line declares.
  engine::rendertest::solidImage(32, 16, {255, 255, 255, 255}).savePng(dir.file("tiny.png"));
}

// The languages share the same strings, since the labels here are given their text directly. What
// differs between them is whether a label takes the bitmap or the TrueType path.
void useLanguage(const std::string& code) {
  Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  const Dictionary strings{{"hello", "hello"}};
  manager->selectLanguage(code, Dictionary{{"en", strings}, {"ja", strings}, {"zh-Hant", strings}});
  manager->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
}

class LocalizedLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset(DeviceProfile::tablet());
    writeTinyFont(dir_);
    useLanguage("en");
  }
  void TearDown() override {
    LanguageManager::endLanguageManager();
    Director::instance().reset();
    engine::BMFontCache::instance().removeAll();
    engine::rendertest::clearCaches();
  }
  // Labels keep this path even while they show TrueType text, and need it again when they return
  // to the bitmap path.
  std::string font() const { return dir_.file("tiny.fnt"); }

  engine::rendertest::TempDir dir_;
};

// The shown child is the label's only child, centred, and the label is its size.
void expectChildFillsLabel(const LocalizedLabel& label) {
  // A failed ASSERT leaves only this helper, not the calling test. It must come first, because
  // front() on an empty list is undefined.
  ASSERT_EQ(label.childrenCount(), 1u);
  const engine::Node& child = *label.children().front();
  EXPECT_EQ(label.contentSize(), child.contentSize());
  // Half the child's size puts its centre in the middle of the label: a child of 20 x 14 sits at
  // (10, 7).
  EXPECT_EQ(child.position(), (engine::Vec2{child.contentSize().width / 2, child.contentSize().height / 2}));
  EXPECT_EQ(label.anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
}

// The table crosses language with device. The language alone picks the path, and the device picks
// the TrueType size: 47 points on the tablet and 23 on the phone, at either content scale.
TEST_F(LocalizedLabelTest, PathFollowsTheLanguageAtCreation) {
  struct Case {
    const char* language;
    DeviceProfile device;
    bool trueType;
    float points;  // TrueType size
  };
  const Case cases[] = {
      {"en", DeviceProfile::tablet(), false, 47},
      {"ja", DeviceProfile::tablet(), true, 47},
      {"zh-Hant", DeviceProfile::phone().withContentScale(2), true, 23},
      {"ja", DeviceProfile::phone(), true, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " on " + std::string(c.device.name) + " x" +
                 std::to_string(c.device.contentScale));
    // The device is set before the label is made, because the label takes its clip rectangle from
    // the window and its picture size from the content scale.
    Director::instance().setDevice(c.device);
    useLanguage(c.language);
    auto label = LocalizedLabel::labelWithString("AB", font());
    EXPECT_EQ(label->ttfOnly(), c.trueType);
    EXPECT_EQ(label->fntFile(), font());
    EXPECT_EQ(label->string(), "AB");
    expectChildFillsLabel(*label);
    const Size win = Director::instance().winSize();
    if (!c.trueType) {
      ASSERT_TRUE(label->bmLabel());
      EXPECT_FALSE(label->ttfLabel());
      EXPECT_EQ(label->contentSize(), (Size{20, 14}));
      // The clipped child classes start with an empty rectangle, which hides them. The label
      // therefore has to open the clip to the whole window, or a new label would show nothing.
      EXPECT_EQ(label->bmLabel()->scissor(), (Rect{0, 0, win.width, win.height}));
      continue;
    }
    ASSERT_TRUE(label->ttfLabel());
    EXPECT_FALSE(label->bmLabel());
    EXPECT_EQ(label->ttfLabel()->scissor(), (Rect{0, 0, win.width, win.height}));
    const auto& texture = label->ttfLabel()->texture();
    // The skip leaves the whole test, not just this case. The bitmap case comes first in the
    // table, so it has been checked by then.
    if (!texture) GTEST_SKIP() << "no TrueType font on this machine";
    // The picture is drawn at the content scale and shown in points.
    const float scale = c.device.contentScale;
    // At content scale 2 the phone's 23 points are measured as 46 pixels, and the label then
    // reports half of the measured size, so that text keeps its size in points but gains
    // sharpness.
    const Size pixels = LocalizedLabel::dimensionsSizeWith(
        "AB", {std::string(LocalizedLabel::kTrueTypeFontName), c.points * scale});
    EXPECT_EQ(texture->contentSizeInPixels(), pixels);
    EXPECT_EQ(label->contentSize(), pixels / scale);
  }
}

TEST_F(LocalizedLabelTest, NewTextAfterALanguageChangeSwitchesPathAndKeepsTheLook) {
  auto label = LocalizedLabel::labelWithString("A", font());
  label->setColor({10, 20, 30});
  label->setOpacity(100);
  // Set on the child and not on the label, so the switch has to read the rectangle from the old
  // child before it is replaced.
  label->bmLabel()->setScissor({5, 6, 70, 80});

  useLanguage("ja");
  // The language change alone does not touch the label. The switch happens here, because the text
  // differs from the old one.
  label->setString("B");
  ASSERT_TRUE(label->ttfOnly());
  ASSERT_TRUE(label->ttfLabel());
  EXPECT_EQ(label->ttfString(), "B");
  // The look is read from the new child, which shows that it was handed on and not merely
  // remembered by the label.
  EXPECT_EQ(label->ttfLabel()->color(), (Color3B{10, 20, 30}));
  EXPECT_EQ(label->ttfLabel()->opacity(), 100);
  EXPECT_EQ(label->ttfLabel()->scissor(), (Rect{5, 6, 70, 80}));
  expectChildFillsLabel(*label);

  useLanguage("en");
  label->setString("AB");
  ASSERT_FALSE(label->ttfOnly());
  ASSERT_TRUE(label->bmLabel());
  EXPECT_FALSE(label->ttfLabel());
  EXPECT_EQ(label->bmLabel()->fntFile(), font()) << "back to the font given at creation";
  EXPECT_EQ(label->color(), (Color3B{10, 20, 30}));
  EXPECT_EQ(label->opacity(), 100);
  EXPECT_EQ(label->bmLabel()->scissor(), (Rect{5, 6, 70, 80}));
  // The size of two tiny-font glyphs, so the bitmap font was really loaded again and the label
  // resized to it.
  EXPECT_EQ(label->contentSize(), (Size{20, 14}));
}

TEST_F(LocalizedLabelTest, SameTextChangesNothingEvenAfterALanguageChange) {
  auto label = LocalizedLabel::labelWithString("AB", font());
  label->setColor({1, 2, 3});
  // Kept only to compare addresses: the same pointer afterwards means the child was not rebuilt.
  const engine::Node* child = label->children().front().get();
  useLanguage("ja");
  // setString returns early on equal text, before it looks at the language. After a language
  // change, a label whose text stays the same therefore keeps its old path.
  label->setString("AB");
  EXPECT_FALSE(label->ttfOnly());
  EXPECT_EQ(label->children().front().get(), child);
  EXPECT_EQ(label->color(), (Color3B{1, 2, 3}));
}

TEST_F(LocalizedLabelTest, TheDesignatedInitialiserRemembersTheBitmapFont) {
  // Made TrueType by hand in a bitmap language: a new text must find the bitmap font.
  auto label = LocalizedLabel::lableWithString("AB", font(), 1, 99, true);
  // At creation the explicit flag wins over the language, which is still "en" here.
  EXPECT_TRUE(label->ttfOnly());
  EXPECT_EQ(label->alignment(), 1);
  // A different text makes the label choose its path again, now by the language, so the flag given
  // at creation no longer counts.
  label->setString("BA");
  ASSERT_TRUE(label->bmLabel());
  // A font that cannot be found gives a size of 0 x 0, so this size proves that the path was kept
  // from creation.
  EXPECT_EQ(label->contentSize(), (Size{20, 14}));
}

TEST_F(LocalizedLabelTest, RenderedTextIsSharedPerTextAndStyle) {
  useLanguage("ja");
  auto first = LocalizedLabel::labelWithString("AB", font());
  auto second = LocalizedLabel::labelWithString("AB", font());
  if (!first->ttfLabel()->texture()) GTEST_SKIP() << "no TrueType font on this machine";
  EXPECT_EQ(first->ttfLabel()->texture(), second->ttfLabel()->texture()) << "one picture per text";

  // Taken before both the colour and the stroke change, so the growth checked below covers the two
  // together.
  const size_t cached = engine::TextureCache::instance().size();
  // Colour is a tint on the node and not part of the picture, so it needs no cache entry of its
  // own.
  second->setColor({0, 255, 0});
  // The stroke is part of the picture. The label moves to a new key and texture, while the first
  // label keeps the one they shared.
  second->setStroke(false);
  EXPECT_NE(first->ttfLabel()->texture(), second->ttfLabel()->texture()) << "another style, another picture";
  EXPECT_EQ(second->ttfLabel()->color(), (Color3B{0, 255, 0})) << "the tint survives the new picture";
  EXPECT_NE(first->textureKey(), second->textureKey());
  // Exactly one more entry: the tint added none, the new style added one, and the old picture was
  // not thrown out.
  EXPECT_EQ(engine::TextureCache::instance().size(), cached + 1);
  EXPECT_TRUE(engine::TextureCache::instance().textureForKey(first->textureKey())) << "the shared one stays";

  // Style changes on the bitmap path are only kept.
  useLanguage("en");
  auto bitmap = LocalizedLabel::labelWithString("AB", font());
  // The child must stay the same object. The flag is stored for a later TrueType picture, but the
  // bitmap glyphs do not depend on it.
  const engine::Node* child = bitmap->children().front().get();
  bitmap->setShadow(false);
  EXPECT_FALSE(bitmap->shadow());
  EXPECT_EQ(bitmap->children().front().get(), child);
}

TEST_F(LocalizedLabelTest, MissingFontsAndEmptyTextsGiveEmptyLabels) {
  // One renderer serves all the visits in this test, so the counts at the end are totals over the
  // labels with a missing font and with empty texts.
  engine::NullRenderer renderer;
  auto missingFont = LocalizedLabel::labelWithString("AB", dir_.file("missing.fnt"));
  // A missing font still gives a child, only without size, so callers need no null check on the
  // bitmap path.
  ASSERT_TRUE(missingFont->bmLabel());
  EXPECT_EQ(missingFont->contentSize(), (Size{0, 0}));
  missingFont->visit(renderer, {});

  useLanguage("ja");
  // The empty text must have neither texture nor size. For a lone line break only the drawing is
  // checked, because its picture may have a height.
  for (const char* text : {"", "\n"}) {
    SCOPED_TRACE(std::string("text \"") + text + "\"");
    auto empty = LocalizedLabel::labelWithString(text, "");
    ASSERT_TRUE(empty->ttfLabel());
    if (std::string(text).empty()) {
      EXPECT_FALSE(empty->ttfLabel()->texture());
      EXPECT_EQ(empty->contentSize(), (Size{0, 0}));
    }
    empty->visit(renderer, {});
  }
  EXPECT_EQ(renderer.drawCalls, 0);
  // Each clip that was opened has been closed again, even where there was nothing to draw.
  EXPECT_EQ(renderer.scissorDepth, 0);

  // A label made by plain creation is an empty bitmap label.
  useLanguage("en");
  auto plain = engine::create<LocalizedLabel>();
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->bmLabel());
  EXPECT_EQ(plain->string(), "");
}

TEST_F(LocalizedLabelTest, PictureSizeIsTheWidestLinePlusSlackByTheSumOfLineHeights) {
  const LocalizedLabel::Font bold{std::string(LocalizedLabel::kTrueTypeFontName), 47};
  const std::vector<std::string> lines = {"frog", "frogs", "fro"};
  // The expected values are built line by line from measureLine, apart from the function under
  // test. A width of zero for every line means that no font was found.
  float widest = 0, height = 0;
  for (const std::string& line : lines) {
    const Size s = engine::TextImage::measureLine(line, bold.name, bold.pixelSize);
    widest = std::max(widest, s.width);
    height += s.height;
  }
  if (widest == 0) GTEST_SKIP() << "no TrueType font on this machine";
  // "frogs" is wider than "frog" by less than the slack: the width is set once.
  const Size size = LocalizedLabel::dimensionsSizeWith("frog\nfrogs\nfro", bold);
  EXPECT_EQ(size.height, height);
  // A range, because the slack is added to the line that sets the width. "frog" sets it to its own
  // width plus 10, "frogs" still fits within that, and so the result lies between the width of
  // "frogs" and that width plus 10.
  EXPECT_GE(size.width, widest);
  EXPECT_LE(size.width, widest + LocalizedLabel::kLineWidthSlack);
  // "frog frog" is too wide for the first line's width plus slack, so it sets the width anew, with
  // its own slack of 10.
  EXPECT_EQ(LocalizedLabel::dimensionsSizeWith("frog\nfrog frog", bold).width,
            engine::TextImage::measureLine("frog frog", bold.name, bold.pixelSize).width + 10);
}

TEST_F(LocalizedLabelTest, BlockStacksLinesUpwardsAndAlignsThem) {
  struct Case {
    int alignment;
    float anchorX;
    float xPart;  // of the block width
  };
  // The anchor and the position use the same fraction, which is what aligns the lines. With
  // alignment 2 both are 1: the lines' right edges meet at x = 30, and "A" covers 20 to 30.
  for (const Case c : {Case{0, 0, 0}, Case{1, 0.5f, 0.5f}, Case{2, 1, 1}}) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment));
    // The spacing of -5 makes the lines overlap, so each one starts 14 - 5 = 9 points above the
    // one below it.
    auto block = LocalizedLabel::labelsNodeWithString("AB\nA\nAAB", font(), c.alignment, -5);
    ASSERT_EQ(block->childrenCount(), 3u);
    // Children were added bottom first.
    const auto& children = block->children();
    // These casts are unchecked and rely on each child of the block being a LocalizedLabel.
    const auto* last = static_cast<LocalizedLabel*>(children[0].get());
    const auto* middle = static_cast<LocalizedLabel*>(children[1].get());
    const auto* first = static_cast<LocalizedLabel*>(children[2].get());
    EXPECT_EQ(last->string(), "AAB");
    EXPECT_EQ(first->string(), "AB");
    // The block is as wide as its widest line, "AAB", at 30. The bottom line sits at y = 0 and the
    // others follow at 9 and 18.
    EXPECT_EQ(last->position(), (engine::Vec2{30 * c.xPart, 0}));
    EXPECT_EQ(middle->position(), (engine::Vec2{30 * c.xPart, 14 - 5}));
    EXPECT_EQ(first->position(), (engine::Vec2{30 * c.xPart, 2 * (14 - 5)}));
    // The vertical anchor is 0, so a line's position is its bottom edge and the heights above can
    // be summed directly.
    EXPECT_EQ(first->anchorPoint(), (engine::Vec2{c.anchorX, 0}));
    // Three lines of 14 less two overlaps of 5 give a height of 32. There is one gap fewer than
    // there are lines.
    EXPECT_EQ(block->contentSize(), (Size{30, 3 * 14 - 2 * 5}));
    EXPECT_EQ(block->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  }
}

}  // namespace
}  // namespace bsk
