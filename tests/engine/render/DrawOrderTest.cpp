// Batching, drawing order, colour layers and the scene fade.

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/render/LayerColor.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

// Inherits GLTest, so these tests are skipped where no offscreen context can be made, and each
// starts with cleared caches and a new renderer.
class DrawOrderTest : public rendertest::GLTest {
 protected:
  // Makes a 4 x 4 texture, so a sprite's scale times 4 is its width in pixels. The colours used
  // are opaque, which makes premultiplied and straight data the same here. Each colour needs its
  // own key, because the cache looks pictures up by it.
  Ptr<Texture2D> solid(Color4B c, const std::string& key) {
    return TextureCache::instance().addImage(rendertest::solidImage(4, 4, c), key, true);
  }
};

TEST_F(DrawOrderTest, BatchDrawsAllItsSpritesInOneCallInZOrder) {
  auto texture = solid({255, 255, 255, 255}, "white");
  auto batch = SpriteBatchNode::createWithTexture(texture);
  auto back = Sprite::createWithTexture(texture);
  back->setColor({255, 0, 0});
  back->setScale(20);
  back->setPosition(200, 200);
  auto front = Sprite::createWithTexture(texture);
  front->setColor({0, 0, 255});
  front->setScale(10);
  front->setPosition(200, 200);
  auto hidden = Sprite::createWithTexture(texture);
  hidden->setVisible(false);
  auto nested = Sprite::createWithTexture(texture);  // a sprite's child, in the parent's space
  nested->setColor({0, 255, 0});
  nested->setPosition(20, 2);
  // Added in the opposite order to their z values, so drawing in insertion order would put red
  // over blue and fail below.
  batch->addChild(front, 1);
  batch->addChild(back, 0);
  batch->addChild(hidden);
  back->addChild(nested);
  batch->setPosition(10, 0);

  // Counts without GL first: front, back and nested make three quads, and the hidden sprite adds
  // none.
  NullRenderer counter;
  batch->visit(counter, AffineTransform::identity());
  EXPECT_EQ(counter.drawCalls, 1);
  EXPECT_EQ(counter.quadsDrawn, 3u);

  auto scene = create<Scene>();
  scene->addChild(batch);
  const Image frame = render(scene);
  // The batch's offset of 10 moves both centres to x 210. Front then covers 190 to 230 and back
  // 170 to 250, so x 240 shows back alone.
  EXPECT_TRUE(colorNear(at(frame, 210, 200), {0, 0, 255, 255})) << "z 1 over z 0";
  EXPECT_TRUE(colorNear(at(frame, 240, 200), {255, 0, 0, 255}));
  // nested: back's (20, 2) scaled by 20 from back's corner (160, 160) -> (560, 200), 80 wide
  EXPECT_TRUE(colorNear(at(frame, 570, 200), {0, 255, 0, 255}));
  EXPECT_EQ(renderer_->drawCallsThisFrame(), 1);
}

// Merging consecutive draws of one texture must not reorder: a sprite of another texture in
// between stays between.
TEST_F(DrawOrderTest, MergedDrawsKeepTheOrderOfSprites) {
  auto red = solid({255, 0, 0, 255}, "red");
  auto green = solid({0, 255, 0, 255}, "green");
  auto scene = create<Scene>();
  // The squares cover x 60-140, 100-180, 140-220 and 180-260. Only the first two reds are
  // neighbours in drawing order, giving three draws: red pair, green, red. Grouping all the reds
  // would save a draw but spoil one of the overlaps sampled below.
  const std::pair<Ptr<Texture2D>, float> sprites[] = {{red, 100}, {red, 140}, {green, 180}, {red, 220}};
  for (const auto& [texture, x] : sprites) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setScale(20);  // 80 pixels wide: each covers the previous one's right half
    sprite->setPosition(x, 300);
    scene->addChild(sprite);
  }
  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 170, 300), {0, 255, 0, 255})) << "green over the red before it";
  EXPECT_TRUE(colorNear(at(frame, 200, 300), {255, 0, 0, 255})) << "the last red over green";
  EXPECT_EQ(renderer_->drawCallsThisFrame(), 3);
}

TEST_F(DrawOrderTest, GradientRunsFromStartToEndAlongItsVector) {
  auto scene = create<Scene>();
  scene->addChild(LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}));  // top red, bottom blue
  // The vector (1, 0) runs the gradient left to right. The layer covers x 700 to 900, so the
  // samples at 701 and 898 lie just inside its ends, where the colour is already a step or two off
  // the pure one.
  auto sideways = LayerGradient::create({0, 0, 0, 255}, {0, 255, 0, 255}, {1, 0});
  sideways->changeWidthAndHeight(200, 100);
  sideways->setPosition(700, 600);
  scene->addChild(sideways);
  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 100, 767), {255, 0, 0, 255}, 3));
  EXPECT_TRUE(colorNear(at(frame, 100, 0), {0, 0, 255, 255}, 3));
  EXPECT_TRUE(colorNear(at(frame, 100, 384), {128, 0, 128, 255}, 3));
  EXPECT_TRUE(colorNear(at(frame, 701, 650), {0, 0, 0, 255}, 3));
  EXPECT_TRUE(colorNear(at(frame, 898, 650), {0, 252, 0, 255}, 4));
}

TEST_F(DrawOrderTest, LayerColorOpacityAndTheFadeOverlay) {
  auto first = create<Scene>();
  first->addChild(LayerColor::create({255, 255, 255, 255}));
  // Red at alpha 128 over white leaves 255 * (1 - 128/255) = 127 of green and blue.
  auto half = LayerColor::create({255, 0, 0, 128}, 100, 100);
  first->addChild(half);
  Image frame = render(first);
  EXPECT_TRUE(colorNear(at(frame, 50, 50), {255, 127, 127, 255}));

  // Half-way through the fading out of a fade through black: half dark.
  auto second = create<Scene>();
  Director::instance().replaceScene(second, 1.0f, colors::black);
  for (int i = 0; i < 15; ++i) Director::instance().step();
  frame = renderer_->readPixels();
  // This pixel lies outside the 100 x 100 red square, over plain white, so a black overlay must
  // darken its channels equally. The wide bounds check only that the fade is under way, not its
  // exact level.
  const Color4B mid = at(frame, 500, 500);
  EXPECT_GT(mid.r, 60);
  EXPECT_LT(mid.r, 200);
  EXPECT_EQ(mid.r, mid.g);
}

}  // namespace
}  // namespace engine
