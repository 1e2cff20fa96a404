#include <gtest/gtest.h>

#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DisplayFrame.h"

namespace {

using namespace engine;

class Frame : public DisplayFrame {
 public:
  explicit Frame(int id) : id(id) {}
  int id;
};

class FrameSprite : public Node, public FrameDisplayTarget {
 public:
  Ptr<DisplayFrame> displayedFrame() const override { return frame_; }
  void setDisplayFrame(Ptr<DisplayFrame> f) override {
    frame_ = std::move(f);
    ++changes;
  }
  int shownId() const { return frame_ ? static_cast<const Frame*>(frame_.get())->id : -1; }
  int changes = 0;

 private:
  Ptr<DisplayFrame> frame_;
};

class AnimateAction : public actiontest::RunningScene {
 protected:
  void SetUp() override {
    RunningScene::SetUp();
    sprite = create<FrameSprite>();
    scene->addChild(sprite);
    sprite->setDisplayFrame(make<Frame>(99));
    sprite->changes = 0;
  }
  Ptr<Animation> threeFrames(unsigned loops, bool restore) {
    return Animation::create({make<Frame>(0), make<Frame>(1), make<Frame>(2)}, 0.25f, loops, restore);
  }
  Ptr<FrameSprite> sprite;
};

TEST_F(AnimateAction, ShowsTheFrameOfTheElapsedTime) {
  node->runAction(Animate::create(threeFrames(2, false)));  // a plain node: only takes its time
  sprite->runAction(Animate::create(threeFrames(2, false)));
  // Every 0.125 s from the start over two loops of 0.75 s.
  const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2};
  for (int id : expected) {
    frames(1, 0.125f);
    EXPECT_EQ(sprite->shownId(), id);
  }
  EXPECT_EQ(sprite->changes, 6);  // set only when the frame changes
  EXPECT_EQ(running(*sprite), 0u);
  EXPECT_EQ(running(*node), 0u);
}

struct RestoreCase {
  const char* name;
  bool animationRestores;
  int actionSays;  // -1: follows the animation, 0: no, 1: yes
  bool restored;
};

TEST_F(AnimateAction, RestoresTheOriginalFrameAtStopOnlyWhenAsked) {
  const RestoreCase cases[] = {
      {"animation keeps the last frame", false, -1, false},
      {"animation restores", true, -1, true},
      {"action restores over the animation", false, 1, true},
      {"action keeps over the animation", true, 0, false},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    sprite->setDisplayFrame(make<Frame>(99));
    Ptr<Animation> animation = threeFrames(1, c.animationRestores);
    sprite->runAction(c.actionSays < 0 ? Animate::create(animation) : Animate::create(animation, c.actionSays == 1));
    frames(1 + 2, 0.125f);
    EXPECT_EQ(sprite->shownId(), 1);
    frames(4, 0.125f);
    EXPECT_EQ(sprite->shownId(), c.restored ? 99 : 2);
  }
}

TEST_F(AnimateAction, ReverseShowsTheFramesBackwards) {
  sprite->runAction(Animate::create(threeFrames(1, false))->reverse());
  frames(1, 0.125f);
  EXPECT_EQ(sprite->shownId(), 2);
  frames(4, 0.125f);
  EXPECT_EQ(sprite->shownId(), 0);
}

}  // namespace
