/*
 * Exercises the level's own actions (sounds, single-axis moves, random delays and spawns, bounce
 * eases) against the engine's clock, audio and random source. A typical test builds an action
 * through its static factory, runs it on the fixture's node, steps time with runFrames and then
 * reads the node's position, the recorded audio calls or the action's duration. A frame is 1/60 s,
 * so frame counts are chosen to fall just short of a duration or just past it. Tests of random
 * actions call fixRandom before the creation or start that draws, and TearDown removes that fixed
 * source again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Random.h"
#include "game/level/AKCCRandomDelayTime.h"
#include "game/level/AKCCRandomSpawn.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/level/AKCCSoundEffect2.h"
#include "game/level/CCEaseBounce2.h"
#include "game/level/CCEaseBounceIn2.h"
#include "game/level/CCEaseBounceInOut2.h"
#include "game/level/CCEaseBounceOut2.h"
#include "game/level/CCMoveByAxis.h"
#include "game/level/CCMoveToAxis.h"

namespace {

class CustomActionsTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Actions advance with the scene's frames, so the node has to hang in the scene before a test
    // runs anything on it.
    node = engine::create<engine::Node>();
    scene->addChild(node);
  }
  void TearDown() override {
    // The random source is set through a free function and belongs to no fixture object, so a
    // fixed one would carry over into the next test.
    engine::rng::setRandomSource({});
    LevelTest::TearDown();
  }
  // random() answers exactly r * 2^31.
  static void fixRandom(double r) {
    // r is expected in [0, 1): 0.25 gives 536870912, a quarter of 2^31. The lambda captures the
    // number by value because it is called long after this function has returned.
    const auto value = static_cast<uint32_t>(r * 2147483648.0);
    engine::rng::setRandomSource([value] { return value; });
  }

  engine::Ptr<engine::Node> node;
};

TEST_F(CustomActionsTest, ASoundActionLastsAsLongAsItsSoundInASequence) {
  writeSound("step.caf", 1.2);
  int calls = 0;
  node->runAction(engine::Sequence::create(bsk::AKCCSoundEffect::actionWithEffectName("step.caf"),
                                           engine::CallFunc::create([&] { ++calls; })));
  // An ASSERT rather than an EXPECT: the front() below needs at least one recorded play.
  ASSERT_EQ(played(), std::vector<std::string>{"step.caf"});
  const engine::SoundId id = audio->calls(engine::AudioCallKind::PlayEffect).front().id;
  runFrames(71);  // 71 / 60 s < 1.2 s
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(audio->isEffectPlaying(id));
  // 74 frames in all, 1.233 s, so the sequence has moved past the 1.2 s sound to the callback.
  runFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(CustomActionsTest, StoppingASoundActionStopsItsSoundAtOnce) {
  writeSound("whistle.caf", 2.0);
  node->runAction(bsk::AKCCSoundEffect::actionWithEffectName("whistle.caf"));
  runFrames(10);
  const engine::SoundId id = audio->calls(engine::AudioCallKind::PlayEffect).front().id;
  ASSERT_TRUE(audio->isEffectPlaying(id));
  // No frame runs between this call and the check, so the sound must stop inside stopAllActions
  // and not at the next update.
  node->stopAllActions();
  EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(CustomActionsTest, ASoundActionWithoutASoundIsSilentAndTakesNoTime) {
  int calls = 0;
  // No sound of this name was written, so the action has zero length and the sequence reaches its
  // callback within two frames.
  node->runAction(engine::Sequence::create(bsk::AKCCSoundEffect::actionWithEffectName("step6.caf"),
                                           engine::CallFunc::create([&] { ++calls; })));
  runFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(played().empty());
  EXPECT_FLOAT_EQ(bsk::AKCCSoundEffect::actionWithEffectName("../etc/passwd")->duration(), 0);
}

TEST_F(CustomActionsTest, SoundActionCopiesHaveSourcesOfTheirOwn) {
  writeSound("pop.caf", 0.5);
  engine::Ptr<bsk::AKCCSoundEffect2> sound = bsk::AKCCSoundEffect2::actionWithEffectName("pop.caf");
  EXPECT_NEAR(sound->duration(), 0.5, 1e-6);
  // Reversing a sound gives another forward-playing sound action, so clone and reverse are held to
  // the same checks. The loop variable owns the copy while the raw pointer below is in use.
  for (engine::Ptr<engine::Action> copy : {sound->clone(), sound->reverse()}) {
    auto* same = dynamic_cast<bsk::AKCCSoundEffect2*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->effectName(), "pop.caf");
    ASSERT_TRUE(same->effect());
    // With a shared source, stopping one copy would also silence the other.
    EXPECT_NE(same->effect(), sound->effect());
  }
}

TEST_F(CustomActionsTest, AMoveAlongYLeavesAConcurrentMoveAlongXAlone) {
  node->setPosition(100, 200);
  // Both moves run over the same frames. The y move must write y alone; if it wrote a whole
  // position it would put x back to 100 and undo the other move. The ends are 100 + 30 = 130 and
  // 200 - 40 = 160.
  node->runAction(bsk::CCMoveByY::actionWithDuration(0.15f, {0, -40}));
  node->runAction(engine::MoveBy::create(0.15f, {30, 0}));
  runFrames(12);
  EXPECT_NEAR(node->position().x, 130, 1e-3);
  EXPECT_NEAR(node->position().y, 160, 1e-3);

  node->setPosition(10, 10);
  // The 999 sits in the component each action must ignore. The x move ends after 0.1 s while the y
  // move runs on to 0.2 s, so x also has to survive frames in which nothing else holds it at 50.
  node->runAction(bsk::CCMoveToX::actionWithDuration(0.1f, {50, 999}));
  node->runAction(bsk::CCMoveToY::actionWithDuration(0.2f, {999, -30}));
  runFrames(15);
  EXPECT_NEAR(node->position().x, 50, 1e-3);
  EXPECT_NEAR(node->position().y, -30, 1e-3);
}

TEST_F(CustomActionsTest, ByMovesReverseToTheNegatedPointAndCopyTheirKind) {
  // The 5 is in the unused y component, yet reverse negates the whole point, giving (-30, -5).
  engine::Ptr<bsk::CCMoveByX> move = bsk::CCMoveByX::actionWithDuration(0.5f, {30, 5});
  engine::Ptr<engine::Action> reversed = move->reverse();
  auto* back = dynamic_cast<bsk::CCMoveByX*>(reversed.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->delta(), engine::Vec2(-30, -5));
  EXPECT_FLOAT_EQ(back->duration(), 0.5f);
  // The copy is a temporary that lives until the end of the statement, which is enough because the
  // cast pointer is merely compared with null.
  EXPECT_NE(dynamic_cast<bsk::CCMoveByY*>(bsk::CCMoveByY::actionWithDuration(1, {0, 1})->clone().get()), nullptr);
  EXPECT_NE(dynamic_cast<bsk::CCMoveToX*>(bsk::CCMoveToX::actionWithDuration(1, {1, 0})->clone().get()), nullptr);
}

TEST_F(CustomActionsTest, ARandomDelayDrawsANewLengthAtEveryStart) {
  fixRandom(0.25);
  engine::Ptr<bsk::AKCCRandomDelayTime> delay = bsk::AKCCRandomDelayTime::actionWithMinDuration(1, 3);
  // The factory already draws once: 1 + 0.25 * (3 - 1) = 1.5.
  EXPECT_FLOAT_EQ(delay->duration(), 1.5f);
  fixRandom(0.999);
  node->runAction(delay);
  // Starting draws again, and without waiting for a frame: 1 + 0.999 * 2 = 2.998. The upper bound
  // itself is not reached, as the draw stays below 1.
  EXPECT_NEAR(delay->duration(), 2.998f, 1e-4);
  EXPECT_LT(delay->duration(), 3.0f);
  fixRandom(0);
  engine::Ptr<engine::Action> reversed = delay->reverse();
  auto* back = dynamic_cast<bsk::AKCCRandomDelayTime*>(reversed.get());
  ASSERT_NE(back, nullptr);
  // The reverse keeps the range, not the length drawn last, so it can draw anew at its own start.
  EXPECT_FLOAT_EQ(back->minDuration(), 1);
  EXPECT_FLOAT_EQ(back->maxDuration(), 3);
}

TEST_F(CustomActionsTest, ARandomSpawnRunsTheFirstEntryWhoseRunningChanceReachesTheDraw) {
  struct Case {
    double r;
    engine::Vec2 end;  // where the node ends up
    float duration;
  };
  // The chances 0.25 and 0.75 add up to running sums of 0.25 and 1.0. A draw of 0.25 still takes
  // the first entry because the comparison includes equality; 0.26 passes it and falls to the
  // second.
  const Case cases[] = {
      {0.0, {10, 0}, 0.5f}, {0.25, {10, 0}, 0.5f}, {0.26, {0, 20}, 1.0f}, {0.999, {0, 20}, 1.0f},
  };
  for (const Case& c : cases) {
    // The cases share one node, and relative moves would otherwise add up from case to case.
    node->setPosition(0, 0);
    engine::Ptr<bsk::AKCCRandomSpawn> spawn = bsk::AKCCRandomSpawn::actionWithItems(
        {{engine::MoveBy::create(0.5f, {10, 0}), 0.25f}, {engine::MoveBy::create(1.0f, {0, 20}), 0.75f}});
    // Before the start no entry is chosen, so the duration is that of the longest entry; once
    // started it becomes the chosen entry's own.
    EXPECT_FLOAT_EQ(spawn->duration(), 1.0f);
    fixRandom(c.r);
    node->runAction(spawn);
    EXPECT_FLOAT_EQ(spawn->duration(), c.duration) << c.r;
    // 70 frames are 1.167 s, past the longer entry, so the spawn has finished and let go of its
    // current action.
    runFrames(70);
    EXPECT_NEAR(node->position().x, c.end.x, 1e-3) << c.r;
    EXPECT_NEAR(node->position().y, c.end.y, 1e-3) << c.r;
    EXPECT_EQ(spawn->currentAction(), nullptr);
  }
}

TEST_F(CustomActionsTest, ARandomSpawnWithUncoveredChancesRunsNothingForItsLongestLength) {
  int calls = 0;
  // The running sums end at 0.2 + 0.3 = 0.5, and a draw of 0.9 lies beyond them, so no entry is
  // chosen.
  fixRandom(0.9);
  node->runAction(engine::Sequence::create(
      bsk::AKCCRandomSpawn::actionWithItems({{engine::MoveBy::create(0.5f, {10, 0}), 0.2f},
                                             {engine::DelayTime::create(1.0f), 0.3f}}),
      engine::CallFunc::create([&] { ++calls; })));
  // 50 frames are 0.83 s: the spawn still occupies its longest length of 1.0 s although nothing
  // runs. The 12 frames below bring it to 1.03 s.
  runFrames(50);
  EXPECT_EQ(node->position(), engine::Vec2(0, 0));
  EXPECT_EQ(calls, 0);
  runFrames(12);
  EXPECT_EQ(calls, 1);
}

TEST_F(CustomActionsTest, RandomSpawnCopiesAndReversesOwnTheirActions) {
  engine::Ptr<engine::MoveBy> move = engine::MoveBy::create(0.5f, {10, 4});
  engine::Ptr<bsk::AKCCRandomSpawn> spawn = bsk::AKCCRandomSpawn::actionWithItems({{move, 1.0f}});
  engine::Ptr<engine::Action> copied = spawn->clone();
  auto* copy = dynamic_cast<bsk::AKCCRandomSpawn*>(copied.get());
  ASSERT_NE(copy, nullptr);
  // Different pointers show a deep copy; a shared inner action would have its running state
  // overwritten by whichever spawn started it last.
  EXPECT_NE(copy->spawnItems()[0].item, spawn->spawnItems()[0].item);
  engine::Ptr<engine::Action> reversedSpawn = spawn->reverse();
  auto* back = dynamic_cast<bsk::AKCCRandomSpawn*>(reversedSpawn.get());
  ASSERT_NE(back, nullptr);
  auto* reversed = dynamic_cast<engine::MoveBy*>(back->spawnItems()[0].item.get());
  ASSERT_NE(reversed, nullptr);
  EXPECT_EQ(reversed->delta(), engine::Vec2(-10, -4));
  EXPECT_FLOAT_EQ(back->spawnItems()[0].chance, 1.0f);
  EXPECT_EQ(spawn->spawnItems()[0].item, move);  // the original keeps its entries
}

TEST_F(CustomActionsTest, TheBounceCurvesMatchTheEnginesAndEndAtOne) {
  EXPECT_FLOAT_EQ(bsk::CCEaseBounce2::bounceTime(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(bsk::CCEaseBounce2::bounceTime(0.0f), 0.0f);
  // Each ease gets an inner action of its own, so none of them shares one with another.
  auto inner = [] { return engine::DelayTime::create(1); };
  engine::Ptr<bsk::CCEaseBounceIn2> in = bsk::CCEaseBounceIn2::actionWithAction(inner());
  engine::Ptr<bsk::CCEaseBounceOut2> out = bsk::CCEaseBounceOut2::actionWithAction(inner());
  engine::Ptr<bsk::CCEaseBounceInOut2> inOut = bsk::CCEaseBounceInOut2::actionWithAction(inner());
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100;
    EXPECT_NEAR(bsk::CCEaseBounce2::bounceTime(t), engine::easing::bounceTime(t), 1e-6) << t;
    EXPECT_NEAR(in->easedTime(t), engine::easing::bounceIn(t), 1e-6) << t;
    EXPECT_NEAR(out->easedTime(t), engine::easing::bounceOut(t), 1e-6) << t;
    EXPECT_NEAR(inOut->easedTime(t), engine::easing::bounceInOut(t), 1e-6) << t;
  }
  // Without an inner action the factory returns null instead of an ease that has nothing to drive.
  EXPECT_EQ(bsk::CCEaseBounceOut2::actionWithAction(nullptr), nullptr);
}

TEST_F(CustomActionsTest, TheBounceEasesDriveTheirInnerActionAndReverseToTheEnginesEases) {
  node->setPosition(0, 0);
  node->runAction(bsk::CCEaseBounceOut2::actionWithAction(bsk::CCMoveByY::actionWithDuration(0.5f, {0, 100})));
  // 35 frames are 0.583 s, past the 0.5 s move. The curve ends at 1, so the node rests at the full
  // 100 in spite of the bounces on the way.
  runFrames(35);
  EXPECT_NEAR(node->position().y, 100, 1e-3);

  engine::Ptr<bsk::CCEaseBounceIn2> in = bsk::CCEaseBounceIn2::actionWithAction(engine::MoveBy::create(1, {1, 0}));
  // Reversing In gives the engine's Out and the other way round, whereas InOut reverses to its own
  // class. Code that casts a reversed ease must expect the engine's types.
  EXPECT_NE(dynamic_cast<engine::EaseBounceOut*>(in->reverse().get()), nullptr);
  engine::Ptr<bsk::CCEaseBounceOut2> out = bsk::CCEaseBounceOut2::actionWithAction(engine::MoveBy::create(1, {1, 0}));
  EXPECT_NE(dynamic_cast<engine::EaseBounceIn*>(out->reverse().get()), nullptr);
  EXPECT_NE(dynamic_cast<bsk::CCEaseBounceOut2*>(out->clone().get()), nullptr);
  engine::Ptr<bsk::CCEaseBounceInOut2> inOut =
      bsk::CCEaseBounceInOut2::actionWithAction(engine::MoveBy::create(1, {1, 0}));
  EXPECT_NE(dynamic_cast<bsk::CCEaseBounceInOut2*>(inOut->reverse().get()), nullptr);
}

}  // namespace
