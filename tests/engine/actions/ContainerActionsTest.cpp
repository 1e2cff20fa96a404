/*
 * These tests check how sequences, spawns and repeats share out time among their children. They
 * run the containers on a node, step the Director with chosen frame lengths, and look at when
 * callbacks fire, in what order, and where moves leave the node. They cover children whose length
 * is known only at start, rounding of frame times, long frames that jump over several children,
 * and eases that push the progress outside 0 to 1. The first step of an action counts as t = 0, so
 * frame counts are written as 1 + n.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"

namespace {

using namespace engine;
using actiontest::LearnsLengthAtStart;
using actiontest::note;

class ContainerActions : public actiontest::RunningScene {};

// ---- Lengths learnt at start ------------------------------------------------------------------

struct LearntLengthCase {
  const char* name;
  // Puts the probes it creates into the vector, so the test can look at their counters after the
  // run.
  std::function<Ptr<FiniteTimeAction>(std::vector<Ptr<LearnsLengthAtStart>>&)> build;
  float expectedSeconds;
};

// Builds a probe and also keeps it in `all`, which holds it beyond the life of the container.
Ptr<LearnsLengthAtStart> learner(std::vector<Ptr<LearnsLengthAtStart>>& all, float length) {
  all.push_back(LearnsLengthAtStart::create(length));
  return all.back();
}

TEST_F(ContainerActions, ContainersLastAsLongAsTheLengthsTheirChildrenLearnAtStart) {
  // A probe has length 0 until it starts, so a container that only added up lengths at creation
  // would end too early. The nested sequence would count 0.5 + 0.25 = 0.75 s instead of 1.75 s.
  // The repeat runs 0.25 + 0.5 s twice, which makes 1.5 s.
  const std::vector<LearntLengthCase> cases = {
      {"sequence", [](auto& l) { return Sequence::create(learner(l, 1.0f), DelayTime::create(0.5f)); }, 1.5f},
      {"nested sequence",
       [](auto& l) {
         return Sequence::create(Sequence::create(DelayTime::create(0.5f), learner(l, 1.0f)), DelayTime::create(0.25f));
       },
       1.75f},
      {"spawn", [](auto& l) { return Spawn::create(learner(l, 1.0f), DelayTime::create(0.25f)); }, 1.0f},
      {"spawn of a sequence",
       [](auto& l) {
         return Spawn::create(Sequence::create(DelayTime::create(0.25f), learner(l, 1.0f)), DelayTime::create(0.5f));
       },
       1.25f},
      {"repeat",
       [](auto& l) { return Repeat::create(Sequence::create(DelayTime::create(0.25f), learner(l, 0.5f)), 2); }, 1.5f},
      {"ease over a sequence",
       [](auto& l) { return EaseIn::create(Sequence::create(DelayTime::create(0.5f), learner(l, 1.0f)), 1.0f); }, 1.5f},
  };
  // A quarter of a second is exact in float, as are the lengths in the table, so the expected
  // frame comes out without rounding: 1.75 / 0.25 = 7.
  constexpr float dt = 0.25f;
  for (const LearntLengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Ptr<LearnsLengthAtStart>> learners;
    int frame = 0;
    std::vector<int> firedAt;
    // The callback captures `frame` by reference and so records the loop's value at the moment it
    // fires. It sits right behind the container, which makes it fire in the frame where the
    // container ends.
    node->runAction(Sequence::create(c.build(learners), CallFunc::create([&] { firedAt.push_back(frame); })));
    // Twenty frames reach 4.75 s, well past the longest case, so a second firing would show up
    // too.
    for (frame = 0; frame < 20; ++frame) frames(1, dt);  // frame 0 is the start (t = 0)

    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(firedAt[0], static_cast<int>(c.expectedSeconds / dt));
    EXPECT_EQ(running(*node), 0u);
    // Starts are compared with stops, not with 1, because the repeat may start its child more than
    // once.
    for (const auto& l : learners) EXPECT_EQ(l->starts, l->stops);
  }
}

// ---- Frame clocks ------------------------------------------------------------------------------

struct MarkCase {
  const char* name;
  std::function<Ptr<FiniteTimeAction>()> build;
  int frames;  // of 1/60 s after the first step (t = 0)
};

// 1/60 has no exact float value, so adding it up can land just short of a mark such as 1.3 s after
// 78 frames. The end must still come in that frame and not one later, also when the length is
// itself a sum of rounded parts or the total is as long as 1200 frames.
TEST_F(ContainerActions, SixtyFramesASecondReachEveryWholeFrameMarkOnTime) {
  const std::vector<MarkCase> cases = {
      {"0.1 s", [] { return DelayTime::create(0.1f); }, 6},
      {"0.45 s", [] { return DelayTime::create(0.45f); }, 27},
      {"1.3 s", [] { return DelayTime::create(1.3f); }, 78},
      {"20 s", [] { return DelayTime::create(20.0f); }, 1200},
      {"0.1 + 0.2 + 1.0 s",
       [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f), DelayTime::create(1.0f)); }, 78},
      {"0.86 + 0.43 s", [] { return Sequence::create(DelayTime::create(0.86f), DelayTime::create(0.43f)); }, 78},
      {"20 x 0.05 s", [] { return Repeat::create(DelayTime::create(0.05f), 20); }, 60},
      {"0.7 s beside 1.3 s", [] { return Spawn::create(DelayTime::create(0.7f), DelayTime::create(1.3f)); }, 78},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    int frame = 0;
    std::vector<int> firedAt;
    Ptr<FiniteTimeAction> timed = c.build();
    node->runAction(Sequence::create(timed, CallFunc::create([&] { firedAt.push_back(frame); })));
    // Frame 0 is t = 0, so frame c.frames falls on the mark. The two frames after it reveal a late
    // or repeated firing.
    for (frame = 0; frame <= c.frames + 2; ++frame) frames(1, 1.0f / 60);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(firedAt[0], c.frames);
  }
}

// ---- Instant children --------------------------------------------------------------------------

struct InstantCase {
  const char* name;
  std::function<Ptr<Action>(std::string&)> build;
  std::vector<float> dts;  // the first frame only starts the clock
  std::string expected;
};

TEST_F(ContainerActions, InstantChildrenFireOnceEachAlsoWhenOneFrameJumpsOverThem) {
  // After the starting frame, one long step passes over several children at once, and the log must
  // still hold each note in order. In the endless repeat, 0.35 s covers three runs of 0.1 s and
  // half of a fourth, hence three notes.
  const std::vector<InstantCase> cases = {
      {"sequence",
       [](std::string& log) {
         return Sequence::create(note(log, "a"), DelayTime::create(0.1f), note(log, "b"), note(log, "c"),
                                 DelayTime::create(0.1f), note(log, "d"), DelayTime::create(0.1f), note(log, "e"));
       },
       {0, 10, 1, 1},
       "abcde"},
      {"instants only",
       [](std::string& log) { return Sequence::create(note(log, "a"), note(log, "b"), note(log, "c")); },
       {0, 0.1f, 0.1f},
       "abc"},
      {"repeat",
       [](std::string& log) { return Repeat::create(Sequence::create(note(log, "x"), DelayTime::create(0.1f)), 3); },
       {0, 10, 1},
       "xxx"},
      {"repeat forever",
       [](std::string& log) {
         return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), note(log, "y")));
       },
       {0, 0.35f},
       "yyy"},
      {"nested",
       [](std::string& log) {
         return Sequence::create(
             Spawn::create(note(log, "a"), Sequence::create(DelayTime::create(0.1f), note(log, "b"))),
             Repeat::create(note(log, "c"), 2), note(log, "d"));
       },
       {0, 5, 5},
       "abccd"},
  };
  for (const InstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log;
    // The endless repeat of an earlier case would otherwise go on appending to a log that died
    // with its loop pass.
    node->stopAllActions();
    node->runAction(c.build(log));
    for (float dt : c.dts) frames(1, dt);
    EXPECT_EQ(log, c.expected);
  }
}

// ---- Under eases whose progress leaves [0, 1] ------------------------------------------------------

struct EaseFactory {
  const char* name;
  std::function<Ptr<ActionInterval>(Ptr<ActionInterval>)> wrap;
};

// Such curves can run below 0, beyond 1, or back over the middle of the sequence, so the progress
// may cross the place of a note more than once. Each note must fire only the first time, and the
// two moves must still add up to exactly one full run.
TEST_F(ContainerActions, SequenceUnderAnOvershootingEaseFiresOnceAndEndsInPlace) {
  const std::vector<EaseFactory> eases = {
      {"elastic in", [](auto a) { return EaseElasticIn::create(a); }},
      {"elastic out", [](auto a) { return EaseElasticOut::create(a); }},
      {"elastic in-out", [](auto a) { return EaseElasticInOut::create(a); }},
      {"back in", [](auto a) { return EaseBackIn::create(a); }},
      {"back out", [](auto a) { return EaseBackOut::create(a); }},
      {"back in-out", [](auto a) { return EaseBackInOut::create(a); }},
      {"bounce in", [](auto a) { return EaseBounceIn::create(a); }},
  };
  for (const EaseFactory& e : eases) {
    SCOPED_TRACE(e.name);
    std::string log;
    node->setPosition(0, 0);
    node->runAction(e.wrap(Sequence::create(MoveBy::create(0.5f, {100, 0}), note(log, "a"),
                                            MoveBy::create(0.5f, {0, 100}), note(log, "b"))));
    // The 90 frames last about 1.5 s, which leaves room after the one-second sequence for a stray
    // second note.
    frames(90, 1.0f / 60);
    EXPECT_EQ(log, "ab");
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 100, 1e-3);
    EXPECT_EQ(running(*node), 0u);
  }
}

// ---- Spawn ----------------------------------------------------------------------------------------

TEST_F(ContainerActions, SpawnHoldsTheShorterChildAtItsEndUntilTheLongestIsDone) {
  std::string log;
  auto spawn = Spawn::create(MoveBy::create(1.0f, {100, 0}),
                             Sequence::create(MoveBy::create(0.5f, {0, 50}), note(log, "short")));
  // The spawn takes the length of its longest child, 1.0 s here and not the 0.5 s of the sequence.
  EXPECT_FLOAT_EQ(spawn->duration(), 1.0f);
  node->runAction(Sequence::create(spawn, note(log, "spawn")));

  // The long move is halfway at x = 50, while the short one has finished at y = 50 and its note
  // has fired.
  frames(1 + 2, 0.25f);  // 0.5 s
  EXPECT_EQ(log, "short");
  EXPECT_FLOAT_EQ(node->position().x, 50);
  EXPECT_FLOAT_EQ(node->position().y, 50);
  // y must stay at 50 while x goes on, and the note behind the spawn fires in the very frame that
  // ends it.
  frames(2, 0.25f);  // 1.0 s
  EXPECT_EQ(log, "shortspawn");
  EXPECT_FLOAT_EQ(node->position().x, 100);
  EXPECT_FLOAT_EQ(node->position().y, 50);
}

// The short move is complete at half the spawn's progress, so progress beyond 1 must not carry it
// past 100. The long one follows the curve to about x = 110 before it settles, and the largest
// values seen on the way show the difference.
TEST_F(ContainerActions, UnderAnOvershootingEaseOnlyTheLongestSpawnChildOvershoots) {
  node->runAction(EaseBackOut::create(Spawn::create(MoveBy::create(1.0f, {100, 0}), MoveBy::create(0.5f, {0, 100}))));
  float maxX = 0, maxY = 0;
  for (int i = 0; i < 70; ++i) {
    frames(1, 1.0f / 60);
    maxX = std::max(maxX, node->position().x);
    maxY = std::max(maxY, node->position().y);
  }
  EXPECT_GT(maxX, 105);  // the back-out curve passes its end by about 10 %
  EXPECT_NEAR(maxY, 100, 1e-3);
  EXPECT_NEAR(node->position().x, 100, 1e-3);
}

TEST_F(ContainerActions, AFrameThatRunsPastTheEndLeavesTheLastChildExactlyAtItsEnd) {
  // 0.3 s frames over a 0.2 s delay and a 0.5 s move: the last frame ends at 0.9 s.
  node->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.5f, {105, 0})));
  Ptr<Node> other = create<Node>();
  scene->addChild(other);
  other->runAction(Spawn::create(MoveTo::create(0.5f, {0, 50}), DelayTime::create(0.1f)));
  // Three steps after the start reach 0.9 s, past the 0.7 s of the sequence and the 0.5 s of the
  // spawn, so neither end falls on a frame.
  frames(1 + 3, 0.3f);
  EXPECT_FLOAT_EQ(node->position().x, 105);
  EXPECT_FLOAT_EQ(other->position().y, 50);
}

// ---- Repeat ---------------------------------------------------------------------------------------

TEST_F(ContainerActions, RepeatRunsItsActionTheGivenNumberOfTimes) {
  // Zero is a valid count: nothing runs, the node stays where it is and the action still finishes.
  for (unsigned times : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(times);
    int runs = 0;
    node->setPosition(0, 0);
    auto repeat =
        Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++runs; })), times);
    node->runAction(repeat);
    // 30 * 0.125 = 3.75 s, three times what the longest case needs (5 * 0.25 = 1.25 s), so a run
    // too many would be counted.
    frames(1 + 30, 0.125f);
    EXPECT_EQ(runs, static_cast<int>(times));
    EXPECT_FLOAT_EQ(node->position().x, 10.0f * static_cast<float>(times));
    EXPECT_EQ(running(*node), 0u);
  }
}

TEST_F(ContainerActions, RepeatForeverRestartsBackToBackAndNeverFinishes) {
  int runs = 0;
  node->runAction(
      RepeatForever::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++runs; }))));
  frames(1 + 10, 0.25f);
  EXPECT_EQ(runs, 10);
  EXPECT_FLOAT_EQ(node->position().x, 100);
  // The node was at 100. Two whole runs take 0.5 s and bring it to 120, and the remaining 0.1 s is
  // 0.4 of a move of 10, so it ends at 124.
  frames(1, 0.6f);  // one long frame: two more runs and 0.1 s into the next
  EXPECT_EQ(runs, 12);
  EXPECT_NEAR(node->position().x, 124, 1e-3);
  EXPECT_EQ(running(*node), 1u);
}

}  // namespace
