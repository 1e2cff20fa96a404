// The results screen drawn offscreen on the three devices after plays of one, two and three
// stars, once every star has appeared: each earned star shows full, and the pictures land in
// <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "game/level/LevelResultDictionary.h"
#include "game/results/ScoreScreen.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/LookTestSupport.h"

namespace {

using engine::Ptr;

class ScoreScreenLookTest : public looktest::LookTest {};

TEST_F(ScoreScreenLookTest, EveryEarnedStarShowsFullOnEveryDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    for (size_t stars = 1; stars <= 3; ++stars) {
      const std::string name = "results-" + std::string(device.name) + "-" + std::to_string(stars) + "-stars";
      SCOPED_TRACE(name);
      if (!start(device, "en")) GTEST_SKIP() << "no offscreen GL";
      const std::vector<int> thresholds = bsk::StorageInterface::possibleStarsWithLevelName("Level01");
      ASSERT_GE(thresholds.size(), stars);
      const int score = thresholds[stars - 1];
      bsk::StorageInterface::setRankStatus(1e6f);  // the top rank: no new-rank pop-up over the stars
      Ptr<bsk::ScoreScreen> screen =
          bsk::ScoreScreen::scoreScreenWithLevelTag(1, bsk::LevelResultDictionary::make(score, {}));
      ASSERT_NE(screen, nullptr);
      ASSERT_EQ(screen->gettingStars().size(), stars);
      Ptr<engine::Scene> scene = engine::create<engine::Scene>();
      scene->addChild(screen);
      render(scene);
      // The count-up (about 50 frames), the stars 0.43 s apart, and the last one's animation.
      for (int i = 0; i < 60 + static_cast<int>(stars + 1) * 26 + 10; ++i) frame();
      const engine::Image image = frame();
      save(image, name);

      // A full star is gold at its middle; the empty holder behind it is not.
      const float scale = static_cast<float>(image.width()) / device.screenPoints.width;
      for (const Ptr<engine::Sprite>& star : screen->gettingStars()) {
        ASSERT_EQ(star->displayedFrame().get(), static_cast<engine::DisplayFrame*>(screen->starFrames().back().get()));
        const engine::Vec2 at = star->convertToWorldSpace({star->contentSize().width / 2, star->contentSize().height / 2});
        const engine::Color4B pixel =
            engine::rendertest::at(image, static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
        EXPECT_GT(pixel.r, pixel.b + 80) << "star " << star->tag() << ": " << int(pixel.r) << "," << int(pixel.g) << ","
                                         << int(pixel.b);
      }
      engine::Director::instance().reset(device);
    }
  }
}

}  // namespace
