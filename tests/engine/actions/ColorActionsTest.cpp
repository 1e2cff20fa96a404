/*
 * These tests run fades and tints on a node that has colour and opacity and compare the values it
 * ends with. The same actions also run on a plain node, which must simply wait them out. A last
 * test drives a fade through an overshooting ease, where the opacity must stay within its eight
 * bits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/core/RGBAProtocol.h"

namespace {

using namespace engine;

// A node with colour and opacity, as sprites and labels have.
class Tintable : public Node, public RGBAProtocol {
 public:
  Color3B color() const override { return color_; }
  void setColor(Color3B c) override { color_ = c; }
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t o) override { opacity_ = o; }

 private:
  Color3B color_{100, 100, 100};
  uint8_t opacity_ = 100;
};

class ColorActions : public actiontest::RunningScene {};

struct ColorCase {
  const char* name;
  std::function<Ptr<Action>()> build;
  uint8_t opacity;
  Color3B color;
};

TEST_F(ColorActions, FadesAndTintsReachTheirValuesOnColouredNodes) {
  // The node starts at opacity 100 and colour 100, 100, 100. The relative tint adds to that: 100 -
  // 50 = 50, 100 + 200 = 300, which is held at 255, and 100 + 5 = 105.
  const std::vector<ColorCase> cases = {
      {"fade in", [] { return FadeIn::create(1); }, 255, {100, 100, 100}},
      {"fade out", [] { return FadeOut::create(1); }, 0, {100, 100, 100}},
      {"fade to", [] { return FadeTo::create(1, 30); }, 30, {100, 100, 100}},
      {"tint to", [] { return TintTo::create(1, 0, 255, 10); }, 100, {0, 255, 10}},
      {"tint by", [] { return TintBy::create(1, -50, 200, 5); }, 100, {50, 255, 105}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto sprite = create<Tintable>();
    auto plain = create<Node>();
    scene->addChild(sprite);
    scene->addChild(plain);
    sprite->runAction(c.build());
    plain->runAction(c.build());
    frames(1 + 4, 0.25f);
    EXPECT_EQ(sprite->opacity(), c.opacity);
    EXPECT_EQ(sprite->color(), c.color);
    EXPECT_EQ(running(*plain), 0u);  // nothing to colour, but it takes its time and ends
  }
}

// The curve passes its end by about 10 %, so the fade to 250 aims near 275. Cut to eight bits that
// would be 19, a nearly invisible node, which is why the lowest opacity of the second half is
// tracked.
TEST_F(ColorActions, AnOvershootingEaseDoesNotWrapTheOpacity) {
  auto sprite = create<Tintable>();
  scene->addChild(sprite);
  sprite->setOpacity(0);
  sprite->runAction(EaseBackOut::create(FadeTo::create(1, 250)));
  uint8_t lowestAfterHalfway = 255;
  // A step of no length starts the action, so the 60 steps below span its full second.
  frames(1, 0);
  for (int i = 0; i < 60; ++i) {
    frames(1, 1.0f / 60);
    if (i >= 30) lowestAfterHalfway = std::min(lowestAfterHalfway, sprite->opacity());
  }
  EXPECT_GE(lowestAfterHalfway, 200);
  EXPECT_EQ(sprite->opacity(), 250);
}

}  // namespace
