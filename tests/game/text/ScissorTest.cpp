// The clipped sprite and labels: the rectangle goes in and out in points but is kept in
// pixels at the content scale, is drawn truncated to whole pixels, and nothing of the node
// is drawn outside it (pixels read back at content scale 1 and 2).

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/BMFontCache.h"
#include "engine/render/GLTestSupport.h"
#include "game/text/ScissorBMLabel.h"
#include "game/text/ScissorSprite.h"
#include "game/text/ScissorTTFLabel.h"

namespace bsk {
namespace {

using engine::DeviceProfile;
using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::rendertest::at;
using engine::rendertest::colorNear;

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

// Remembers the rectangles it is asked to clip to.
class ScissorRecorder : public engine::NullRenderer {
 public:
  void pushScissor(const Rect& designPixels) override {
    // The base class still has to see the push, because its scissorDepth is what the test uses to
    // check that pushes and pops balance.
    NullRenderer::pushScissor(designPixels);
    pushed.push_back(designPixels);
  }
  std::vector<Rect> pushed;
};

// Puts the same calls of different node classes behind plain functions on Node, so one test can
// loop over all of them at run time.
struct ClippedNode {
  const char* name;
  std::function<Ptr<engine::Node>()> make;
  std::function<void(engine::Node&, const Rect&)> setScissor;
  std::function<Rect(const engine::Node&)> scissor;
  std::function<Rect(const engine::Node&)> inPixels;
};

// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
ClippedNode clippedNode(const char* name, std::function<Ptr<T>()> make) {
  // The accessors cast without a check, so they may only be given nodes that came from this same
  // entry's make.
  return {name, [make] { return Ptr<engine::Node>(make()); },
          [](engine::Node& n, const Rect& r) { static_cast<T&>(n).setScissor(r); },
          [](const engine::Node& n) { return static_cast<const T&>(n).scissor(); },
          [](const engine::Node& n) { return static_cast<const T&>(n).scissorInPixels(); }};
}

// The nodes are made without a picture, font or text. That is enough here, because the clip is
// pushed even when there is nothing to draw.
std::vector<ClippedNode> allClippedNodes() {
  return {clippedNode<ScissorSprite>("ScissorSprite", [] { return ScissorSprite::create(); }),
          clippedNode<ScissorBMLabel>("ScissorBMLabel", [] { return ScissorBMLabel::create("", ""); }),
          clippedNode<ScissorTTFLabel>("ScissorTTFLabel", [] { return ScissorTTFLabel::create("", "Helvetica", 12); })};
}

class ScissorRectTest : public ::testing::Test {
 protected:
  // Undoes the content scale that a test has set, so that it does not reach the next one.
  void TearDown() override { Director::instance().reset(); }
};

TEST_F(ScissorRectTest, KeptInPixelsAtTheContentScaleAndDrawnInWholePixels) {
  struct Case {
    float scale;
    Rect points, pixels, drawn;
  };
  const Case cases[] = {
      {1, {10, 20, 100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
      {2, {10, 20, 100, 50}, {20, 40, 200, 100}, {20, 40, 200, 100}},
      {2, {0.3f, 1.7f, 10.2f, 0.4f}, {0.6f, 3.4f, 20.4f, 0.8f}, {0, 3, 20, 0}},
  };
  for (const ClippedNode& kind : allClippedNodes()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " at scale " + std::to_string(c.scale));
      // The scale has to be in place before the rectangle is set, since that is when points are
      // turned into pixels.
      Director::instance().reset(DeviceProfile::phone().withContentScale(c.scale));
      Ptr<engine::Node> node = kind.make();
      EXPECT_EQ(kind.inPixels(*node), (Rect{0, 0, 0, 0})) << "starts empty";
      kind.setScissor(*node, c.points);
      EXPECT_EQ(kind.inPixels(*node), c.pixels);
      EXPECT_EQ(kind.scissor(*node), c.points);
      ScissorRecorder renderer;
      node->visit(renderer, {});
      // One visit pushes exactly one clip, for the node itself.
      ASSERT_EQ(renderer.pushed.size(), 1u);
      EXPECT_EQ(renderer.pushed[0], c.drawn);
      EXPECT_EQ(renderer.scissorDepth, 0) << "every push is popped";
    }
  }
}

TEST_F(ScissorRectTest, TheRectangleKeepsThePixelsOfTheScaleItWasSetAt) {
  Director::instance().reset(DeviceProfile::phone().withContentScale(2));
  auto sprite = ScissorSprite::create();
  sprite->setScissor({10, 10, 10, 10});
  Director::instance().setDevice(DeviceProfile::phone());
  // 10 points at scale 2 were stored as 20 pixels, and the later device change leaves them alone.
  // Read back at scale 1 they are 20 points, so a rectangle must be set again after the scale
  // changes.
  EXPECT_EQ(sprite->scissorInPixels(), (Rect{20, 20, 20, 20}));
  EXPECT_EQ(sprite->scissor(), (Rect{20, 20, 20, 20}));
}

// ---- pixels

// One 8 x 10 glyph "A" on a page that is white where the glyph is.
void writeBlockFont(const engine::rendertest::TempDir& dir) {
  // Writes the font twice, plain and with the "-hd" suffix, the second with every measure doubled.
  // The label then has the same 8 x 10 points at both content scales.
  for (int k : {1, 2}) {
    auto n = [k](int v) { return std::to_string(v * k); };
    const std::string suffix = k == 2 ? "-hd" : "";
    std::ofstream(dir.file("block" + suffix + ".fnt"))
        << "info face=\"Block\" size=" << n(12) << " bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
        << "common lineHeight=" << n(10) << " base=" << n(10) << " scaleW=" << n(16) << " scaleH=" << n(16)
        << " pages=1 packed=0\npage id=0 file=\"block" << suffix << ".png\"\nchars count=1\n"
        << "char id=65 x=0 y=0 width=" << n(8) << " height=" << n(10) << " xoffset=0 yoffset=0 xadvance="
        << n(8) << " page=0 chnl=15\n";
    engine::Image page(16 * k, 16 * k);
    // Only the glyph's own area is painted, 8 x 10 on the plain page and 16 x 20 on the doubled
    // one.
    for (int y = 0; y < 10 * k; ++y) {
      for (int x = 0; x < 8 * k; ++x) page.setPixel(x, y, kWhite);
    }
    page.savePng(dir.file("block" + suffix + ".png"));
  }
}

struct PixelCase {
  const char* name;
  bool label;  // ScissorBMLabel, else ScissorSprite
  float scale;
};

// GoogleTest finds this function by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class ScissorPixelTest : public engine::rendertest::GLTest, public ::testing::WithParamInterface<PixelCase> {
 protected:
  // Left empty because the device and the frame size depend on the parameter, so the test body
  // calls startWith itself.
  void SetUp() override {}
  void TearDown() override {
    GLTest::TearDown();
    engine::BMFontCache::instance().removeAll();
  }
  engine::rendertest::TempDir dir_;
};

// A white block of 160 x 200 points at (100, 50), clipped to a rectangle that covers its
// lower-left part: white inside the rectangle, black everywhere else.
TEST_P(ScissorPixelTest, DrawsNothingOutsideTheRectangle) {
  const PixelCase& c = GetParam();
  const DeviceProfile device = DeviceProfile::phone().withContentScale(c.scale);
  startWith(device, static_cast<int>(480 * c.scale), static_cast<int>(320 * c.scale));
  // A skip inside startWith returns only from that function, so the body has to stop on its own
  // before it uses the renderer.
  if (IsSkipped()) return;

  Ptr<engine::Node> node;
  // Covers x from 100 to 190 and y from 50 to 160, while the block reaches to 260 and 250. Both
  // the right part and the upper part of the block must therefore be cut off.
  const Rect clip{100, 50, 90, 110};  // points
  if (c.label) {
    writeBlockFont(dir_);
    auto label = ScissorBMLabel::create("A", dir_.file("block.fnt"));
    // The block's size rests on this: 8 x 10 points scaled by 20 give 160 x 200, at either content
    // scale.
    ASSERT_EQ(label->contentSize(), (engine::Size{8, 10}));
    label->setScale(20);
    label->setScissor(clip);
    node = label;
  } else {
    auto white = engine::TextureCache::instance().addImage(engine::rendertest::solidImage(8, 10, kWhite), "block",
                                                           true);
    auto sprite = ScissorSprite::createWithTexture(white);
    sprite->setScale(20);
    sprite->setScissor(clip);
    node = sprite;
  }
  // With the anchor at the corner, the position below is the block's lower-left corner and
  // coincides with that of the clip.
  node->setAnchorPoint({0, 0});
  node->setPosition(100, 50);
  auto scene = engine::create<engine::Scene>();
  scene->addChild(node);

  const engine::Image frame = render(scene);
  const float s = c.scale;
  // The frame is read in pixels, so at content scale 2 the point 112 is looked up at 224.
  auto px = [s](float points) { return static_cast<int>(points * s); };
  EXPECT_TRUE(colorNear(at(frame, px(112), px(62)), kWhite)) << "inside, towards the bottom-left (10 points in: filtering blends a glyph's edge)";
  // This sample and the next two lie 2 points from an edge of the clip, this one inside and the
  // others outside, so an edge that is off by more than that is noticed.
  EXPECT_TRUE(colorNear(at(frame, px(188), px(158)), kWhite)) << "inside, at the top-right corner";
  EXPECT_TRUE(colorNear(at(frame, px(192), px(100)), kBlack)) << "right of the rectangle, on the block";
  EXPECT_TRUE(colorNear(at(frame, px(150), px(162)), kBlack)) << "above the rectangle, on the block";
  // At (255, 245) the block would still be white without a clip, so black here comes from the
  // clipping and not from the block's end.
  EXPECT_TRUE(colorNear(at(frame, px(255), px(245)), kBlack)) << "the block's far corner";
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Nodes, ScissorPixelTest,
                         ::testing::Values(PixelCase{"sprite1", false, 1}, PixelCase{"sprite2", false, 2},
                                           PixelCase{"label1", true, 1}, PixelCase{"label2", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScissorSpriteTest : public engine::rendertest::GLTest {};

// The sprite is 4 x 50 = 200 wide around (300, 300), and its child is a quarter of that, 50 wide,
// at the same centre. The first sample, 60 to the left, is on the sprite but off the child. The
// clip is empty until it is set, and it closes before the children are drawn.
TEST_F(ScissorSpriteTest, UnsetRectangleHidesTheSpriteButNotItsChildren) {
  auto white = engine::TextureCache::instance().addImage(engine::rendertest::solidImage(4, 4, kWhite), "white", true);
  auto clipped = ScissorSprite::createWithTexture(white);
  clipped->setScale(50);
  clipped->setPosition(300, 300);
  auto child = engine::Sprite::createWithTexture(white);
  child->setPosition(2, 2);
  child->setScale(0.25f);
  clipped->addChild(child);
  auto scene = engine::create<engine::Scene>();
  scene->addChild(clipped);

  const engine::Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 300 - 60, 300), kBlack)) << "the clipped sprite itself";
  EXPECT_TRUE(colorNear(at(frame, 300, 300), kWhite)) << "its child";
}

TEST_F(ScissorSpriteTest, MissingPicturesGiveEmptySprites) {
  // Both ways of making a sprite return a usable node when the picture is not found, so callers
  // get an empty sprite and not a null pointer.
  for (const auto& sprite : {ScissorSprite::createWithFile("missing.png"),
                             ScissorSprite::createWithSpriteFrameName("missing.png")}) {
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->texture());
    EXPECT_EQ(sprite->contentSize(), (engine::Size{0, 0}));
  }
}

}  // namespace
}  // namespace bsk
