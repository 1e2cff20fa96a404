/*
 * Puts the waiting overlay into a running scene and checks what it does to the music and how its
 * jumping frog behaves with and without the sprite sheet. The fixture points the shared folders
 * and the file resolver at the build's resources and puts these process-wide settings back
 * afterwards. Each test creates the overlay, adds it to the scene and steps the director before
 * looking at the result.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Folders.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/text/LanguageManager.h"
#include "game/ui/WaitLevelScreen.h"

namespace {

using engine::Ptr;

class WaitLevelScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Kept for TearDown(), because the folder setting is shared by the whole process.
    previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(uitest::resourceFolder());
    engine::FileResolver::set([](const std::string& name) { return (uitest::resourceFolder() / name).string(); });
  }
  void TearDown() override {
    // The director lets go of its scene before the language manager, folders and frames are taken
    // away.
    director.reset();
    bsk::LanguageManager::endLanguageManager();
    engine::Folders::shared().setResourceFolder(previousResources_);
    // Frames stay in a shared cache, where a later test that expects no frog could still find
    // them.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::FileResolver::set(nullptr);
    UiTest::TearDown();
  }
  // The sprite at the middle of the lower quarter, where the frog jumps.
  engine::Sprite* frogOf(const bsk::WaitLevelScreen& wait) const {
    // The position is compared exactly, so this must use the same arithmetic as the overlay. The
    // result is null if no child sits there or if the child is not a sprite.
    const engine::Size size = director.winSize();
    for (const Ptr<engine::Node>& child : wait.children()) {
      if (child->position() == engine::Vec2{size.width / 2, size.height / 4}) return dynamic_cast<engine::Sprite*>(child.get());
    }
    return nullptr;
  }
  std::filesystem::path previousResources_;
};

TEST_F(WaitLevelScreenTest, EnteringStopsTheMusicOnlyWhenAsked) {
  for (bool stop : {false, true}) {
    // Started in each round, so neither result depends on what the round before left playing.
    bsk::AudioFacade::sharedEngine()->playBackgroundMusic("music1.m4a", true);
    Ptr<bsk::WaitLevelScreen> wait = engine::create<bsk::WaitLevelScreen>();
    EXPECT_FALSE(wait->stopMusic());
    wait->setStopMusic(stop);
    scene->addChild(wait, 100);
    director.step();
    EXPECT_EQ(bsk::AudioFacade::sharedEngine()->bgFilePathPlayed().empty(), stop) << "stopMusic " << stop;
    EXPECT_FALSE(wait->isTouchEnabled()) << "the overlay takes no touches";
    wait->removeFromParent();
  }
}

TEST_F(WaitLevelScreenTest, TheFrogJumpsThroughItsFrames) {
  // Without the sheet the frog is absent by design, so this tells a missing resource from a broken
  // animation.
  ASSERT_TRUE(engine::Folders::shared().resourceExists(bsk::WaitLevelScreen::kFrogSheet));
  Ptr<bsk::WaitLevelScreen> wait = engine::create<bsk::WaitLevelScreen>();
  scene->addChild(wait, 100);
  director.step();
  engine::Sprite* frog = frogOf(*wait);
  ASSERT_NE(frog, nullptr);
  const auto firstFrame = frog->displayFrame();
  // Six steps are 0.1 s, two frames of the animation.
  for (int i = 0; i < 6; ++i) director.step();
  EXPECT_NE(frog->displayFrame(), firstFrame) << "0.05 s a frame";
}

TEST_F(WaitLevelScreenTest, WithoutItsSheetThereIsNoFrog) {
  const engine::testing::ScratchFolder empty;
  engine::Folders::shared().setResourceFolder(empty.path());
  // Cleared as well, since the resolver from SetUp() still leads to the build's folder, where the
  // sheet exists.
  engine::FileResolver::set(nullptr);
  Ptr<bsk::WaitLevelScreen> wait = engine::create<bsk::WaitLevelScreen>();
  scene->addChild(wait, 100);
  director.step();
  EXPECT_EQ(frogOf(*wait), nullptr);
}

}  // namespace
