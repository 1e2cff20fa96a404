// The scene dump that end-to-end scripts read: they find buttons by frame name and check
// what is on screen and whether it takes touches.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GLTestSupport.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SceneDump.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// The dump gets its "text" entry through DumpTextProvider, so a plain node with that interface is
// enough and no font is needed.
class FakeLabel : public Node, public DumpTextProvider {
 public:
  std::string className() const override { return "FakeLabel"; }
  std::string dumpText() const override { return "Play"; }
};

class SceneDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::instance().reset(); }
  void TearDown() override {
    Director::instance().reset();
    // The test below puts a frame into the shared sprite frame cache, which must not reach later
    // tests.
    rendertest::clearCaches();
  }
};

TEST_F(SceneDumpTest, DescribesEachNodeInWorldSpace) {
  // The picture's content does not matter here; its 40 x 20 size is what the bounds are worked out
  // from.
  auto texture = make<Texture2D>(Image(40, 20), true);
  SpriteFrameCache::instance().addSpriteFrame(make<SpriteFrame>(texture, Rect{0, 0, 40, 20}), "button-play.png");

  auto scene = create<Scene>();
  auto layer = LayerColor::create({0, 0, 0, 100}, 300, 200);
  layer->setPosition(100, 50);
  layer->setTouchEnabled(true);
  auto button = Sprite::createWithSpriteFrameName("button-play.png");
  button->setPosition(20, 30);
  button->setScale(2);
  button->setTag(7);
  button->setOpacity(128);
  auto label = make<FakeLabel>();
  label->setVisible(false);
  button->addChild(label, -1);
  layer->addChild(button, 3);
  scene->addChild(layer);
  Director::instance().replaceScene(scene);
  // Lets the replaced scene become the running one, which is the one dumped.
  Director::instance().step();

  const nlohmann::json dump = SceneDump::dumpRunningScene();
  EXPECT_EQ(dump["class"], "Scene");
  const auto& layerJson = dump["children"][0];
  EXPECT_EQ(layerJson["class"], "LayerColor");
  EXPECT_EQ(layerJson["touchEnabled"], true);
  // The layer's opacity comes from the alpha of the colour it was created with.
  EXPECT_EQ(layerJson["opacity"], 100);
  const auto& b = layerJson["children"][0];
  EXPECT_EQ(b["frame"], "button-play.png");
  EXPECT_EQ(b["tag"], 7);
  EXPECT_EQ(b["z"], 3);
  EXPECT_EQ(b["opacity"], 128);
  // World position: the layer's (100, 50) plus the button's own (20, 30).
  EXPECT_EQ(b["position"], nlohmann::json({120.0, 80.0}));
  // 40x20 scaled by 2 around its centre at (120, 80).
  EXPECT_EQ(b["bounds"], nlohmann::json({80.0, 60.0, 80.0, 40.0}));
  EXPECT_EQ(b["visible"], true);
  EXPECT_EQ(b["children"][0]["text"], "Play");
  // Hidden nodes stay in the dump with visible set to false, so a script has to check that entry
  // and not just find the node.
  EXPECT_EQ(b["children"][0]["visible"], false);
  EXPECT_FALSE(b.contains("touchEnabled")) << "only layers take touches";
}

// SetUp has reset the Director and no scene was given to it, so the dump is a JSON null and not an
// empty object.
TEST_F(SceneDumpTest, NoSceneDumpsNull) { EXPECT_TRUE(SceneDump::dumpRunningScene().is_null()); }

}  // namespace
}  // namespace engine
