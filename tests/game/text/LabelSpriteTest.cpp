// The holder of label blocks passes its colour and opacity to the children it has.

#include "game/text/LabelSprite.h"

#include <gtest/gtest.h>

#include "engine/actions/ColorActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelBMFont.h"

namespace bsk {
namespace {

using engine::Color3B;

// The fade test leaves its scene running in the Director, so the Director is reset after a test as
// well as before it.
class LabelSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(LabelSpriteTest, PassesColourAndOpacityToItsChildren) {
  auto block = engine::create<LabelSprite>();
  auto sprite = engine::create<engine::Sprite>();
  auto label = engine::LabelBMFont::create("", "");
  auto plain = engine::create<engine::Node>();  // has no colour; left alone
  // The node without a colour goes between the two that have one, so the label shows that the walk
  // over the children continues past it.
  block->addChild(sprite);
  block->addChild(plain);
  block->addChild(label);

  block->setOpacity(77);
  block->setColor({1, 2, 3});
  for (const engine::RGBAProtocol* node :
       {static_cast<const engine::RGBAProtocol*>(block.get()), static_cast<const engine::RGBAProtocol*>(sprite.get()),
        static_cast<const engine::RGBAProtocol*>(label.get())}) {
    EXPECT_EQ(node->opacity(), 77);
    EXPECT_EQ(node->color(), (Color3B{1, 2, 3}));
  }

  // A child added afterwards keeps its own until the next change.
  auto late = engine::create<engine::Sprite>();
  block->addChild(late);
  // 255 is the sprite's own opacity: addChild hands nothing down, unlike setOpacity.
  EXPECT_EQ(late->opacity(), 255);
}

TEST_F(LabelSpriteTest, AFadeOnTheBlockFadesEveryLine) {
  auto block = engine::create<LabelSprite>();
  auto line = engine::create<engine::Sprite>();
  block->addChild(line);
  auto scene = engine::create<engine::Scene>();
  scene->addChild(block);
  engine::Director::instance().runWithScene(scene);
  // The action runs on the block alone. The line reaches 0 because the opacity the fade sets on
  // the block is passed on. The 40 steps have to cover the half second.
  block->runAction(engine::FadeTo::create(0.5f, 0));
  for (int frame = 0; frame < 40; ++frame) engine::Director::instance().step();
  EXPECT_EQ(line->opacity(), 0);
}

}  // namespace
}  // namespace bsk
