/*
 * These tests check which frame an Animate puts on its target as time passes. Most build an
 * animation from numbered probe frames, run it on a sprite through the Director and compare the
 * number on show after each batch of steps; the rest ask the action for a frame index at a given
 * progress. The fixture first gives the sprite frame 99, so a restored original can be told from
 * the animation's own frames. The first step after runAction only starts the clock, so n steps
 * cover n - 1 intervals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/DisplayFrame.h"

namespace {

using namespace engine;

class Frame : public DisplayFrame {
 public:
  explicit Frame(int id) : id(id) {}
  int id;
};

// Counts the calls to setDisplayFrame besides keeping the frame, so a test can tell a frame that
// was set again from one that was left alone.
class FrameSprite : public Node, public FrameDisplayTarget {
 public:
  Ptr<DisplayFrame> displayedFrame() const override { return frame_; }
  void setDisplayFrame(Ptr<DisplayFrame> f) override {
    frame_ = std::move(f);
    ++changes;
  }
  // Gives -1 while no frame is set. The static_cast holds only because the tests hand this sprite
  // nothing but Frame objects.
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
    // Setting frame 99 has already raised the counter, so it goes back to zero and counts only
    // what an action does.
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
  // The first step is t = 0 and the twelve after it add 1.5 s, the whole length. Each frame lasts
  // 0.25 s and so shows for two steps. The step at 0.75 s already belongs to the second loop, and
  // the one at 1.5 s stays on frame 2 instead of wrapping to 0.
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
    // The case before may have left frame 2 on the sprite, so the original is put back first.
    sprite->setDisplayFrame(make<Frame>(99));
    Ptr<Animation> animation = threeFrames(1, c.animationRestores);
    sprite->runAction(c.actionSays < 0 ? Animate::create(animation) : Animate::create(animation, c.actionSays == 1));
    // One starting step and 0.25 s, which is where frame 1 begins. The four steps below end
    // exactly at 0.75 s, when the action stops.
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
  // Now 0.5 s in, the third frame of the reversed order 2, 1, 0.
  frames(4, 0.125f);
  EXPECT_EQ(sprite->shownId(), 0);
}

// A delay and then an animation of `frames` frames over `seconds`: the sums are not exact in
// float, so the animation's last step may come just short of t = 1.
struct EndCase {
  float delay;
  float seconds;
  int frames;
};
constexpr EndCase kEndCases[] = {
    {0.43f, 0.43f, 10}, {0.86f, 0.43f, 10}, {1.29f, 0.43f, 10}, {0.1f, 0.7f, 7},
    {0.2f, 1.0f / 3, 3},  {0.3f, 0.9f, 28},   {0.0f, 0.29f, 5},   {2.6f, 0.1f, 2},
};

TEST_F(AnimateAction, AnAnimationAtItsEndShowsItsLastFrame) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(testing::Message() << c.delay << " s, then " << c.frames << " frames over " << c.seconds << " s");
    std::vector<Ptr<DisplayFrame>> list;
    for (int i = 0; i < c.frames; ++i) list.push_back(make<Frame>(i));
    Ptr<Animation> animation = Animation::create(list, c.seconds / static_cast<float>(c.frames));
    Ptr<Animate> animate = Animate::create(animation, false);
    // The progress a sequence computes for its last child at its end, in float.
    const float end = c.delay + c.seconds;
    // The quotient can round to just under 1, so it is tried along with the largest float below 1
    // and with 1 itself.
    for (float t : {(end - c.delay) / c.seconds, std::nextafter(1.0f, 0.0f), 1.0f}) {
      EXPECT_EQ(animate->frameIndexAt(t), static_cast<size_t>(c.frames - 1)) << "t = " << t;
    }
    sprite->runAction(Sequence::create(DelayTime::create(c.delay), animate));
    // The cast drops a part of a frame; the three extra steps cover that loss and the starting
    // step.
    frames(static_cast<int>((c.delay + c.seconds) * 60) + 3, 1.0f / 60);
    EXPECT_EQ(running(*sprite), 0u);
    EXPECT_EQ(sprite->shownId(), c.frames - 1);
  }
}

TEST_F(AnimateAction, LoopsStillStartOverAtEachLoopBoundary) {
  Ptr<Animate> animate = Animate::create(threeFrames(2, false));
  EXPECT_EQ(animate->frameIndexAt(0.5f), 0u);   // the second loop's first frame
  // 0.49 of two loops is 0.98 of the first, and 0.98 * 3 = 2.94 falls in frame 2.
  EXPECT_EQ(animate->frameIndexAt(0.49f), 2u);  // the first loop's last
  EXPECT_EQ(animate->frameIndexAt(std::nextafter(1.0f, 0.0f)), 2u);
}

}  // namespace
