// The renderer leaves out quads that cannot show and never one that can: the screen's edges, a
// scissor, a render target larger than the screen, children far from their parents; culled
// quads of another texture, and scissors that cut nothing, do not split a merged draw; the
// texture bound is remembered across draws and frames without ever showing another picture.

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/render/ClippedSprite.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class CullingTest : public rendertest::GLTest {
 protected:
  Ptr<Texture2D> solid(Color4B c, const std::string& key) {
    return TextureCache::instance().addImage(rendertest::solidImage(4, 4, c), key, true);
  }
  // A square of `side` points centred at `centre`.
  Ptr<Sprite> square(const Ptr<Texture2D>& texture, Vec2 centre, float side) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setScale(side / 4);
    sprite->setPosition(centre);
    return sprite;
  }
};

// The tablet's screen is 1024 x 768 points, one pixel each.
TEST_F(CullingTest, OnlyQuadsWhollyOutsideTheScreenOrScissorAreLeftOut) {
  auto red = solid(kRed, "red");
  struct Case {
    const char* what;
    Vec2 centre;
    float side;
    float rotation;
    bool culled;
    Vec2 seenAt;  // a pixel it colours when drawn (bottom-left origin)
  };
  const Case cases[] = {
      {"inside", {500, 400}, 40, 0, false, {500, 400}},
      {"across the left edge", {0, 300}, 40, 0, false, {2, 300}},
      {"across the top-right corner", {1030, 770}, 40, 0, false, {1021, 765}},
      {"turned so that one corner reaches in", {-25, 200}, 40, 45, false, {1, 200}},
      {"a pixel off the left edge", {-21, 300}, 40, 0, false, {}},
      {"left of the screen", {-60, 300}, 40, 0, true, {}},
      {"above the screen", {500, 800}, 40, 0, true, {}},
      {"below and right", {1100, -100}, 40, 0, true, {}},
  };
  auto scene = create<Scene>();
  size_t expectedCulled = 0;
  for (const Case& c : cases) {
    auto sprite = square(red, c.centre, c.side);
    sprite->setRotation(c.rotation);
    scene->addChild(sprite);
    expectedCulled += c.culled ? 1 : 0;
  }
  // A child far from its parent still shows where it lands.
  auto faraway = create<Node>();
  faraway->setPosition(-5000, 0);
  faraway->addChild(square(red, {5800, 600}, 40));
  scene->addChild(faraway);

  const Image frame = render(scene);
  EXPECT_EQ(renderer_->quadsThisFrame(), std::size(cases) + 1);
  EXPECT_EQ(renderer_->culledQuadsThisFrame(), expectedCulled);
  for (const Case& c : cases) {
    if (c.culled || c.seenAt == Vec2{}) continue;
    EXPECT_TRUE(colorNear(at(frame, int(c.seenAt.x), int(c.seenAt.y)), kRed)) << c.what;
  }
  EXPECT_TRUE(colorNear(at(frame, 800, 600), kRed)) << "the child of the far-away parent";
}

TEST_F(CullingTest, AScissorNarrowsWhatShowsAndPoppingItWidensItAgain) {
  auto green = solid(kGreen, "green");
  auto scene = create<Scene>();
  // Clipped to x 100..300, y 100..300 (design pixels are points on the tablet).
  const Rect clip{100, 100, 200, 200};
  for (const Vec2 centre : {Vec2{200, 200}, Vec2{310, 200}, Vec2{500, 200}, Vec2{200, 500}}) {
    auto sprite = ClippedSprite::createWithTexture(green);
    sprite->setScale(10);  // 40 points
    sprite->setPosition(centre);
    sprite->setClipRectInPixels(clip);
    scene->addChild(sprite);
  }
  scene->addChild(square(green, {500, 500}, 40));  // after the pops: unclipped again

  const Image frame = render(scene);
  EXPECT_EQ(renderer_->culledQuadsThisFrame(), 2u) << "the two wholly outside the clip";
  EXPECT_TRUE(colorNear(at(frame, 200, 200), kGreen));
  EXPECT_TRUE(colorNear(at(frame, 298, 200), kGreen)) << "the one across the clip's edge, inside";
  EXPECT_TRUE(colorNear(at(frame, 302, 200), kBlack)) << "and cut outside";
  EXPECT_TRUE(colorNear(at(frame, 500, 500), kGreen));
}

TEST_F(CullingTest, ARenderTargetCullsToItsOwnSizeNotTheScreens) {
  auto blue = solid(kBlue, "blue");
  auto rt = RenderTexture::create(2000, 100);
  ASSERT_TRUE(rt);
  auto holder = create<Node>();
  holder->addChild(square(blue, {1500, 50}, 40));  // beyond the screen, inside the target
  holder->addChild(square(blue, {2100, 50}, 40));  // beyond the target
  Director::instance().replaceScene(create<Scene>());
  Director::instance().step();
  rt->beginWithClear(0, 0, 0, 0);
  rt->visitNode(*holder);
  rt->end();
  EXPECT_EQ(renderer_->culledQuadsThisFrame(), 1u);
  const Image image = rt->newImage();
  ASSERT_EQ(image.width(), 2000);
  EXPECT_TRUE(colorNear(image.pixel(1500, 50), kBlue));
}

TEST_F(CullingTest, CulledQuadsOfAnotherTextureDoNotSplitAMergedDraw) {
  auto red = solid(kRed, "red");
  auto green = solid(kGreen, "green");
  auto scene = create<Scene>();
  scene->addChild(square(red, {100, 100}, 40));
  scene->addChild(square(green, {-500, 100}, 40));  // off screen, between the two reds
  scene->addChild(square(red, {200, 100}, 40));
  const Image frame = render(scene);
  EXPECT_EQ(renderer_->drawCallsThisFrame(), 1);
  EXPECT_TRUE(colorNear(at(frame, 100, 100), kRed));
  EXPECT_TRUE(colorNear(at(frame, 200, 100), kRed));
}

// Labels clip themselves with a scissor that usually leaves them whole: such a quad joins the
// draw before it, while a quad the scissor cuts is drawn under its scissor alone.
TEST_F(CullingTest, AScissorSplitsADrawOnlyWhereItCuts) {
  auto red = solid(kRed, "red");
  auto scene = create<Scene>();
  scene->addChild(square(red, {100, 100}, 40));
  auto whole = ClippedSprite::createWithTexture(red);
  whole->setScale(10);
  whole->setPosition(200, 100);
  whole->setClipRectInPixels({150, 50, 100, 100});  // leaves the square whole
  scene->addChild(whole);
  auto cut = ClippedSprite::createWithTexture(red);
  cut->setScale(10);
  cut->setPosition(300, 100);
  cut->setClipRectInPixels({250, 50, 60, 100});  // cuts its right half off at x 310
  scene->addChild(cut);
  scene->addChild(square(red, {400, 100}, 40));

  const Image frame = render(scene);
  EXPECT_EQ(renderer_->drawCallsThisFrame(), 3) << "the first two, the cut one, the last";
  EXPECT_TRUE(colorNear(at(frame, 219, 100), kRed));
  EXPECT_TRUE(colorNear(at(frame, 308, 100), kRed));
  EXPECT_TRUE(colorNear(at(frame, 312, 100), kBlack)) << "cut by its scissor";
  EXPECT_TRUE(colorNear(at(frame, 400, 100), kRed)) << "unclipped after the pop";
}

TEST_F(CullingTest, TheBoundTextureIsRememberedWithoutShowingAStalePicture) {
  auto red = solid(kRed, "red");
  auto green = solid(kGreen, "green");
  auto scene = create<Scene>();
  scene->addChild(square(red, {100, 100}, 40));
  scene->addChild(square(green, {200, 100}, 40));
  Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 100, 100), kRed));
  EXPECT_TRUE(colorNear(at(frame, 200, 100), kGreen));

  // The next frame starts with green still bound; red must be bound again.
  Director::instance().step();
  frame = renderer_->readPixels();
  EXPECT_TRUE(colorNear(at(frame, 100, 100), kRed));
  EXPECT_TRUE(colorNear(at(frame, 200, 100), kGreen));

  // Green's GL name is freed and may come back for a new picture, which must show as itself.
  scene->removeAllChildren();
  TextureCache::instance().removeAllTextures();
  green = nullptr;
  auto blue = solid(kBlue, "blue");
  scene->addChild(square(blue, {200, 100}, 40));
  scene->addChild(square(red, {100, 100}, 40));
  Director::instance().step();
  frame = renderer_->readPixels();
  EXPECT_TRUE(colorNear(at(frame, 200, 100), kBlue));
  EXPECT_TRUE(colorNear(at(frame, 100, 100), kRed));
}

}  // namespace
}  // namespace engine
