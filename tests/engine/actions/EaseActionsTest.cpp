/*
 * These tests run one table of eases through the same checks. The curves are sampled directly
 * through easedTime, with no scene or Director, since an ease maps progress without a target. They
 * must start at 0, end at 1, meet a known midpoint and have no jumps. Then each ease is reversed
 * and cloned around a move, to see that the inner action is carried along and the parameters
 * survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"

namespace {

using namespace engine;

struct EaseCase {
  const char* name;
  std::function<Ptr<ActionEase>(Ptr<ActionInterval>)> make;
  float atHalf;                       // the curve at t = 0.5
  const std::type_info* reverseKind;  // what reverse() makes
};

// An inner action for the tests that look only at the curve and never run it.
Ptr<ActionInterval> second() { return DelayTime::create(1); }

// The list is built on the first call and then shared. Midpoints follow from the formulas: rate 2
// gives 0.5 * 0.5 = 0.25 going in and the square root of 0.5 going out, and exponential in gives
// (2^5 - 1) / (2^10 - 1) = 31 / 1023. Elastic and back leave the range from 0 to 1 at half time,
// so their values are negative or above 1.
const std::vector<EaseCase>& allEases() {
  static const std::vector<EaseCase> cases = {
      {"in", [](auto a) { return EaseIn::create(a, 2); }, 0.25f, &typeid(EaseIn)},
      {"out", [](auto a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f), &typeid(EaseOut)},
      {"in-out", [](auto a) { return EaseInOut::create(a, 3); }, 0.5f, &typeid(EaseInOut)},
      {"exponential in", [](auto a) { return EaseExponentialIn::create(a); }, 31.0f / 1023,
       &typeid(EaseExponentialOut)},
      {"exponential out", [](auto a) { return EaseExponentialOut::create(a); }, 1 - 31.0f / 1023,
       &typeid(EaseExponentialIn)},
      {"exponential in-out", [](auto a) { return EaseExponentialInOut::create(a); }, 0.5f,
       &typeid(EaseExponentialInOut)},
      {"sine in", [](auto a) { return EaseSineIn::create(a); }, 1 - std::sqrt(0.5f), &typeid(EaseSineOut)},
      {"sine out", [](auto a) { return EaseSineOut::create(a); }, std::sqrt(0.5f), &typeid(EaseSineIn)},
      {"sine in-out", [](auto a) { return EaseSineInOut::create(a); }, 0.5f, &typeid(EaseSineInOut)},
      {"elastic in", [](auto a) { return EaseElasticIn::create(a); }, -0.015625f, &typeid(EaseElasticOut)},
      {"elastic out", [](auto a) { return EaseElasticOut::create(a); }, 1.015625f, &typeid(EaseElasticIn)},
      {"elastic in-out", [](auto a) { return EaseElasticInOut::create(a); }, 0.5f, &typeid(EaseElasticInOut)},
      {"bounce in", [](auto a) { return EaseBounceIn::create(a); }, 0.234375f, &typeid(EaseBounceOut)},
      {"bounce out", [](auto a) { return EaseBounceOut::create(a); }, 0.765625f, &typeid(EaseBounceIn)},
      {"bounce in-out", [](auto a) { return EaseBounceInOut::create(a); }, 0.5f, &typeid(EaseBounceInOut)},
      {"back in", [](auto a) { return EaseBackIn::create(a); }, -0.0876975f, &typeid(EaseBackOut)},
      {"back out", [](auto a) { return EaseBackOut::create(a); }, 1.0876975f, &typeid(EaseBackIn)},
      {"back in-out", [](auto a) { return EaseBackInOut::create(a); }, 0.5f, &typeid(EaseBackInOut)},
  };
  return cases;
}

TEST(EaseCurves, StartAtZeroEndAtOneAndPassTheirMidpoint) {
  for (const EaseCase& c : allEases()) {
    SCOPED_TRACE(c.name);
    Ptr<ActionEase> ease = c.make(second());
    EXPECT_NEAR(ease->easedTime(0), 0, 1e-6);
    EXPECT_NEAR(ease->easedTime(1), 1, 1e-6);
    EXPECT_NEAR(ease->easedTime(0.5f), c.atHalf, 1e-5);
  }
}

TEST(EaseCurves, HaveNoJumps) {
  // The steepest curves (elastic, the square root of a rate-2 ease-out near 0) move by
  // well under 0.02 per 1e-4 of progress; a wrong constant in one segment of a curve jumps more.
  constexpr int kSamples = 10000;
  // Each curve is walked in steps of 1e-4 and the largest change between neighbours is kept. The
  // ease-out of rate 2 goes from 0 to 0.01 in its first step, half the limit.
  for (const EaseCase& c : allEases()) {
    SCOPED_TRACE(c.name);
    Ptr<ActionEase> ease = c.make(second());
    float previous = ease->easedTime(0);
    float worst = 0;
    for (int i = 1; i <= kSamples; ++i) {
      const float value = ease->easedTime(static_cast<float>(i) / kSamples);
      worst = std::max(worst, std::abs(value - previous));
      previous = value;
    }
    EXPECT_LT(worst, 0.02f);
  }
}

TEST(EaseCurves, ReverseToTheirMirrorOverTheReversedInnerAndCloneTheirParameters) {
  for (const EaseCase& c : allEases()) {
    SCOPED_TRACE(c.name);
    Ptr<ActionEase> ease = c.make(MoveBy::create(1, {10, 0}));
    Ptr<Action> back = ease->reverse();
    ASSERT_TRUE(back);
    // typeid needs a reference to the object to give its dynamic type; applied to the Ptr it would
    // name the pointer class.
    const Action& backRef = *back;
    EXPECT_EQ(typeid(backRef), *c.reverseKind);
    auto* inner = dynamic_cast<MoveBy*>(static_cast<ActionEase*>(back.get())->innerAction());
    // This has to be an ASSERT, because the next line dereferences the result of the cast.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->delta(), (Vec2{-10, 0}));

    Ptr<Action> copy = ease->clone();
    ASSERT_TRUE(copy);
    const Action& copyRef = *copy;
    const ActionEase& easeRef = *ease;
    EXPECT_EQ(typeid(copyRef), typeid(easeRef));
    // The copy must hold an inner action of its own, since sharing one would tie the progress of
    // both eases together.
    EXPECT_NE(static_cast<ActionEase*>(copy.get())->innerAction(), ease->innerAction());
    // A lost parameter shows here: 0.3 with rate 2 gives 0.09, with rate 1 it would give 0.3.
    EXPECT_FLOAT_EQ(static_cast<ActionEase*>(copy.get())->easedTime(0.3f), ease->easedTime(0.3f));

    // No way back for the inner action: no reverse for the ease either.
    EXPECT_EQ(c.make(MoveTo::create(1, {10, 0}))->reverse(), nullptr);
  }
  // With nothing to wrap, create hands back null instead of an ease.
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

}  // namespace
