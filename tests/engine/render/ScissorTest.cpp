// Clipping to a rectangle in design pixels: the same part of the picture stays visible at
// content scale 1 and 2, and in a window of another shape (letterboxed, scaled).

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/render/ClippedSprite.h"
#include "engine/render/LayerColor.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

struct ScissorCase {
  const char* name;
  DeviceProfile device;
  int windowWidth, windowHeight;
  Rect clipInDesignPixels;
  // Window pixels (origin bottom-left) where the clip's edges must land.
  int left, bottom, right, top;
};

const ScissorCase kScissorCases[] = {
    {"scale1", DeviceProfile::tablet(), 1024, 768, {200, 100, 400, 200}, 200, 100, 600, 300},
    // Phone at content scale 2: 480x320 points, 960x640 design pixels.
    {"scale2", DeviceProfile::phone().withContentScale(2), 960, 640, {200, 100, 400, 200}, 200, 100, 600, 300},
    // 1024x768 shown at 0.78125 in a 1200x600 window: 200 pixels of bars left and right.
    {"letterboxed", DeviceProfile::tablet(), 1200, 600, {200, 100, 400, 200}, 356, 78, 669, 234},
    // Scale 2 in a window twice the design size: pixels map 1:1 to the window again.
    {"scale2Window", DeviceProfile::phone().withContentScale(2), 960, 640, {0, 0, 960, 40}, 0, 0, 960, 40},
};

class ScissorTest : public rendertest::GLTest, public ::testing::WithParamInterface<ScissorCase> {
 protected:
  void SetUp() override {}
};

TEST_P(ScissorTest, ClipsToTheSamePartOfThePicture) {
  const ScissorCase& c = GetParam();
  startWith(c.device, c.windowWidth, c.windowHeight);
  if (IsSkipped()) return;

  auto scene = create<Scene>();
  const Size win = Director::instance().winSize();
  auto white = TextureCache::instance().addImage(rendertest::solidImage(4, 4, kWhite), "white", true);
  auto sprite = ClippedSprite::createWithTexture(white);
  sprite->setScaleX(win.width / 4);
  sprite->setScaleY(win.height / 4);
  sprite->setPosition(win.width / 2, win.height / 2);
  sprite->setClipRectInPixels(c.clipInDesignPixels);
  scene->addChild(sprite);

  const Image frame = render(scene);
  ASSERT_EQ(frame.width(), c.windowWidth);
  EXPECT_TRUE(colorNear(at(frame, c.left + 1, c.bottom + 1), kWhite)) << "inside, bottom-left";
  EXPECT_TRUE(colorNear(at(frame, c.right - 2, c.top - 2), kWhite)) << "inside, top-right";
  if (c.left > 1) {
    EXPECT_TRUE(colorNear(at(frame, c.left - 2, c.bottom + 1), kBlack)) << "left of the clip";
  }
  if (c.bottom > 1) {
    EXPECT_TRUE(colorNear(at(frame, c.left + 1, c.bottom - 2), kBlack)) << "below the clip";
  }
  if (c.right < c.windowWidth - 1) {
    EXPECT_TRUE(colorNear(at(frame, c.right + 1, c.top - 2), kBlack)) << "right";
  }
  if (c.top < c.windowHeight - 1) {
    EXPECT_TRUE(colorNear(at(frame, c.right - 2, c.top + 1), kBlack)) << "above";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScissorTest, ::testing::ValuesIn(kScissorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ClippingTest : public rendertest::GLTest {};

TEST_F(ClippingTest, UnsetRectangleDrawsNothingAndChildrenAreNotClipped) {
  auto scene = create<Scene>();
  auto white = TextureCache::instance().addImage(rendertest::solidImage(4, 4, kWhite), "white", true);
  auto clipped = ClippedSprite::createWithTexture(white);
  clipped->setScale(50);
  clipped->setPosition(300, 300);
  auto child = Sprite::createWithTexture(white);
  child->setPosition(2, 2);  // the parent's centre, in its 4x4 space
  child->setScale(0.25f);    // 50 pixels on screen
  clipped->addChild(child);
  scene->addChild(clipped);

  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 300 - 60, 300), kBlack)) << "the clipped sprite itself";
  EXPECT_TRUE(colorNear(at(frame, 300, 300), kWhite)) << "its child";
}

// Nested rectangles intersect; popping restores the outer one.
TEST_F(ClippingTest, NestedScissorsIntersectAndPopRestores) {
  renderer_->beginFrame();
  std::array<Vec2, 4> screen{Vec2{0, 0}, Vec2{1024, 0}, Vec2{0, 768}, Vec2{1024, 768}};
  std::array<Color4B, 4> red{Color4B{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
  std::array<Color4B, 4> green{Color4B{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}};
  renderer_->pushScissor({0, 0, 500, 500});
  renderer_->pushScissor({400, 400, 500, 500});
  renderer_->drawColorQuad(screen, red, BlendFunc::straight());
  renderer_->popScissor();
  renderer_->drawColorQuad({Vec2{0, 0}, Vec2{100, 0}, Vec2{0, 100}, Vec2{100, 100}}, green, BlendFunc::straight());
  renderer_->popScissor();
  const Image frame = renderer_->readPixels();
  renderer_->endFrame();
  EXPECT_TRUE(colorNear(at(frame, 450, 450), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(frame, 550, 450), kBlack)) << "outside the outer rectangle";
  EXPECT_TRUE(colorNear(at(frame, 350, 350), kBlack)) << "outside the inner rectangle";
  EXPECT_TRUE(colorNear(at(frame, 50, 50), {0, 255, 0, 255})) << "outer rectangle after the pop";
}

}  // namespace
}  // namespace engine
