// The experience bar over the real "exp_bar" sheet: where the fill sits for a progress,
// the clip window and when it is computed, and the animated move of fill and shadow.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/ui/ProgressBar.h"

namespace {

using bsk::ProgressBar;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

// The sheet's sizes in points: holder 220 x 28, fill 208 x 16.
constexpr float kBarWidth = 220;
// The vertical centre of the bar, 14, is half of this.
constexpr float kBarHeight = 28;
// The fill is 12 points narrower than the holder, which leaves 6 on either side when it is centred
// at full progress.
constexpr float kFillWidth = 208;

// The sheet has to be loaded before the bar is created, since the bar takes its sprites and its
// size from those frames.
class ProgressBarTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileResolver::set([](const std::string& name) { return (uitest::resourceFolder() / name).string(); });
    // A failed load ends the set-up here, and GoogleTest then skips the test body, so no test runs
    // with a null bar.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("exp_bar.plist"));
    bar = engine::create<ProgressBar>();
  }
  // The frame and texture caches are shared by the whole process, so they are emptied for the
  // tests that follow.
  void TearDown() override {
    bar = nullptr;
    UiTest::TearDown();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileResolver::set(nullptr);
  }
  Ptr<ProgressBar> bar;
};

// The fill's centre is 110 - 208 * (1 - progress): 0 gives -98, 0.5 gives 6 and 1 gives 110.
// Progress is not clamped, so -0.5 gives -202 and 1.5 gives 214.
TEST_F(ProgressBarTest, TheFillSlidesInFromTheLeftWithTheProgress) {
  ASSERT_EQ(bar->contentSize(), (engine::Size{kBarWidth, kBarHeight}));
  ASSERT_EQ(bar->progressSprite()->contentSize().width, kFillWidth);
  struct Case {
    float progress;
    float fillCentreX;  // bar space
  };
  // Right edge of the fill = centre + 104: at 0.5 it reaches the bar's middle (110).
  const Case cases[] = {{0, 110 - kFillWidth}, {0.5f, 6}, {1, 110}, {-0.5f, 110 - 1.5f * kFillWidth}, {1.5f, 214}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    bar->setProgress(c.progress, false);
    EXPECT_FLOAT_EQ(bar->progress(), c.progress);
    EXPECT_FLOAT_EQ(bar->progressSprite()->position().x, c.fillCentreX);
    // The shadow must stay exactly under the fill for every value.
    EXPECT_EQ(bar->progressShadow()->position(), bar->progressSprite()->position());
    EXPECT_FLOAT_EQ(bar->progressSprite()->position().y, kBarHeight / 2);
  }
}

// The order of the children is the drawing order: back, shadow, fill, and the holder's frame on
// top of them.
TEST_F(ProgressBarTest, LayersAreStackedWithTheirBlends) {
  const auto& layers = bar->children();
  ASSERT_EQ(layers.size(), 4u);
  auto* back = static_cast<engine::Sprite*>(layers[0].get());
  EXPECT_EQ(back->frameName(), "exp_bar_holder_back.png");
  EXPECT_EQ(back->blendFunc(), ProgressBar::kMultiplyBlend);
  EXPECT_EQ(layers[1].get(), bar->progressShadow());
  EXPECT_EQ(bar->progressShadow()->blendFunc(), ProgressBar::kMultiplyBlend);
  EXPECT_EQ(layers[2].get(), bar->progressSprite());
  EXPECT_EQ(static_cast<engine::Sprite*>(layers[3].get())->frameName(), "exp_bar_holder.png");
}

// The window is computed at certain moments and then kept. Without a parent it stays at (5, 0)
// whatever the bar's position; on entering it becomes (235, 196), from 40 + 300 - 110 + 5 and 10 +
// 200 - 14.
TEST_F(ProgressBarTest, TheClipWindowIsFixedWhenPlacedAndOnEntering) {
  bar->setPosition(300, 200);
  EXPECT_EQ(bar->clipWindow(), Rect(5, 0, kBarWidth, kBarHeight)) << "no parent yet";

  Ptr<engine::Node> holder = engine::make<engine::Node>();
  holder->setPosition(40, 10);
  holder->addChild(bar);
  scene->addChild(holder);  // onEnter places the window in world space
  const Rect placed(40 + 300 - kBarWidth / 2 + 5, 10 + 200 - kBarHeight / 2, kBarWidth, kBarHeight);
  EXPECT_EQ(bar->clipWindow(), placed);
  EXPECT_EQ(bar->progressSprite()->clipRectInPixels(), placed);
  EXPECT_EQ(bar->progressShadow()->clipRectInPixels(), placed);

  holder->setPosition(0, 0);  // moving an ancestor leaves the window
  EXPECT_EQ(bar->clipWindow(), placed);
  // Setting the same position again is enough to compute the window anew. With the holder now at
  // the origin it starts at (195, 186).
  bar->setPosition(bar->position());
  EXPECT_EQ(bar->clipWindow().origin, (Vec2{300 - kBarWidth / 2 + 5, 200 - kBarHeight / 2}));
}

// The bar keeps its window in points, while its sprites get it in pixels: at a content scale of 2,
// (5, 0, 220, 28) becomes (10, 0, 440, 56).
TEST_F(ProgressBarTest, TheClipWindowReachesTheSpritesInDesignPixels) {
  director.reset(engine::DeviceProfile::phone().withContentScale(2));
  bar->setPosition(kBarWidth / 2, kBarHeight / 2);
  // The director was reset for another device, so the bar goes onto a new scene that is then made
  // the running one.
  scene = engine::create<engine::Scene>();
  scene->addChild(bar);
  director.replaceScene(scene);
  director.step();
  EXPECT_EQ(bar->clipWindow(), Rect(5, 0, kBarWidth, kBarHeight));
  EXPECT_EQ(bar->progressSprite()->clipRectInPixels(), Rect(10, 0, 2 * kBarWidth, 2 * kBarHeight));
}

TEST_F(ProgressBarTest, AnimatedProgressMovesFillAndShadowTogetherAndCanBeRedirected) {
  scene->addChild(bar);
  bar->setProgress(1, true);  // 0.3 s from progress 0
  // Ten frames are about 0.17 s, so the 0.3 s move is still under way and the fill lies strictly
  // between its two ends.
  for (int frame = 0; frame < 10; ++frame) director.step(1.0f / 60);
  const float midway = bar->progressSprite()->position().x;
  EXPECT_GT(midway, 110 - kFillWidth);
  EXPECT_LT(midway, 110);
  EXPECT_EQ(bar->progressShadow()->position(), bar->progressSprite()->position());

  bar->setProgress(0.5f, true);  // replaces the running move, from where the fill is
  director.step(1.0f / 60);
  // The first frame of the new move only starts it, so the fill has not moved yet. This shows that
  // it sets out from where it was, without a jump.
  EXPECT_FLOAT_EQ(bar->progressSprite()->position().x, midway);
  // Thirty more frames, half a second, let the move finish. No action may be left running then,
  // neither the new one nor the one it replaced.
  for (int frame = 0; frame < 30; ++frame) director.step(1.0f / 60);
  EXPECT_FLOAT_EQ(bar->progressSprite()->position().x, 6);
  EXPECT_FLOAT_EQ(bar->progressShadow()->position().x, 6);
  EXPECT_EQ(bar->progressSprite()->numberOfRunningActions(), 0u);
}

// The frames are removed before the second bar is made, so it finds no pictures. It must still be
// created, accept an animated progress and keep the value, with a size of zero.
TEST_F(ProgressBarTest, WithoutItsSheetTheBarIsEmptyButWorks) {
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  Ptr<ProgressBar> empty = engine::create<ProgressBar>();
  ASSERT_NE(empty, nullptr);
  empty->setProgress(0.5f, true);
  scene->addChild(empty);
  director.step();
  EXPECT_EQ(empty->contentSize(), (engine::Size{0, 0}));
  EXPECT_FLOAT_EQ(empty->progress(), 0.5f);
}

}  // namespace
