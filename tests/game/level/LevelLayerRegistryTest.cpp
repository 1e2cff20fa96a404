// The mini-games by class name: registration, creation with the tag set after init, the
// built-in table's names, and creation on a worker while the main thread asks.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

#include "engine/plist/PropertyList.h"
#include "game/level/TestMiniGame.h"
#include "game/storage/GameDataRecords.h"
#include "game/minigames/BuiltInLevels.h"

namespace leveltest {
namespace {

using bsk::LevelRegistry;
using engine::Ptr;

class LevelLayerRegistryTest : public LevelContractTest {
 protected:
  void TearDown() override {
    LevelRegistry::instance().unregisterLevel("Level97");
    LevelContractTest::TearDown();
  }
};

TEST_F(LevelLayerRegistryTest, CreatesByNameAndForgetsWhatIsUnregistered) {
  LevelRegistry& registry = LevelRegistry::instance();
  EXPECT_TRUE(registry.contains(TestMiniGame::kName));
  EXPECT_FALSE(registry.contains("Level97"));
  EXPECT_EQ(registry.create("Level97"), nullptr);
  EXPECT_EQ(registry.sceneWithLevel(97), nullptr);

  Ptr<bsk::LevelLayer> level = registry.create(TestMiniGame::kName);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->className(), "TestMiniGame");
  EXPECT_EQ(level->tag(), engine::kNodeTagInvalid);  // the caller sets it

  Ptr<bsk::LevelLayer> numbered = registry.createLevel(TestMiniGame::kNumber);
  ASSERT_TRUE(numbered);
  EXPECT_EQ(numbered->tag(), TestMiniGame::kNumber);
  EXPECT_EQ(static_cast<TestMiniGame&>(*numbered).tagAtInit, engine::kNodeTagInvalid);

  // A failing initialiser gives nothing.
  registry.registerLevel("Level97", [] { return Ptr<bsk::LevelLayer>(); });
  EXPECT_TRUE(registry.contains("Level97"));
  EXPECT_EQ(registry.createLevel(97), nullptr);
  registry.registerLevel("Level97", {});
  EXPECT_FALSE(registry.contains("Level97"));
  registry.registerLevel<TestMiniGame>("Level97");
  registry.unregisterLevel("Level97");
  EXPECT_FALSE(registry.contains("Level97"));
}

// Every box of the game's level select that starts a mini-game (for one player or two) has
// its row, and no row is for a mini-game the level select does not offer.
TEST_F(LevelLayerRegistryTest, BuiltInRowsAreNamedLikeTheirLevels) {
  const engine::plist::Value data =
      engine::plist::readFile(resources() / "DefaultProperties.plist").value_or(engine::plist::Value());
  ASSERT_TRUE(data["SelectScreenItemsSequence"].isArray()) << resources();
  std::set<std::string> offered;
  for (const engine::plist::Value& item : data["SelectScreenItemsSequence"].asArray()) {
    const std::string type = item["Type"].asString();
    if (type == "level" || type == "mplevel") offered.insert(bsk::levelName(static_cast<int>(item["Tag"].asInt())));
  }
  ASSERT_FALSE(offered.empty());

  const std::regex levelName("Level[0-9]{2}");
  std::set<std::string> seen;
  for (const bsk::BuiltInLevel& row : bsk::builtInLevels()) {
    EXPECT_TRUE(std::regex_match(row.name, levelName)) << row.name;
    EXPECT_TRUE(seen.insert(row.name).second) << row.name << " twice";
    EXPECT_TRUE(row.factory) << row.name;
  }
  EXPECT_EQ(seen, offered);
  bsk::registerBuiltInLevels();
  bsk::registerBuiltInLevels();  // again: the same rows
  for (const std::string& name : seen) EXPECT_TRUE(LevelRegistry::instance().contains(name));
  // The registry is one per process: later tests expect only what they register themselves.
  for (const std::string& name : seen) LevelRegistry::instance().unregisterLevel(name);
}

TEST_F(LevelLayerRegistryTest, AWorkerCreatesWhileTheMainThreadRegisters) {
  std::atomic<int> made{0};
  std::thread worker([&] {
    for (int i = 0; i < 20; ++i) made += LevelRegistry::instance().createLevel(TestMiniGame::kNumber) ? 1 : 0;
  });
  for (int i = 0; i < 200; ++i) {
    LevelRegistry::instance().registerLevel<TestMiniGame>("Level97");
    EXPECT_TRUE(LevelRegistry::instance().contains(TestMiniGame::kName));
    LevelRegistry::instance().unregisterLevel("Level97");
  }
  worker.join();
  EXPECT_EQ(made, 20);
}

}  // namespace
}  // namespace leveltest
