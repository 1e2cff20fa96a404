#pragma once
// A mini-game written against the level contract, and the world its tests run in.
//
// TestMiniGame is "Level98": it takes targeted touches at priority 0 (the first one starts
// the clock), checks timedOut() after the base update, runs an action from its stop hook,
// and logs every hook it sees. LevelContractTest gives it a fresh director (tablet unless a
// test starts over on another device), the recording audio engine over the build's
// resources, a memory profile, game data with badges for it, the English tables, and
// stand-ins behind the hand-over and the pause menu's exits that record what they were
// asked for.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/audio/AudioCall.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/level/NotificationSprite.h"
#include "game/level/PauseMenu.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerItem.h"

namespace leveltest {

class TestMiniGame : public bsk::LevelLayer {
 public:
  static constexpr const char* kName = "Level98";
  static constexpr int kNumber = 98;
  static inline std::atomic<int> created{0};

  bool init() override {
    if (!LevelLayer::init()) return false;
    ++created;
    tagAtInit = tag();
    setTouchEnabled(true);
    return true;
  }
  std::string className() const override { return "TestMiniGame"; }

  void registerWithTouchDispatcher() override {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
  }
  bool touchBegan(engine::Touch& /*touch*/) override {
    ++touches;
    onStart();
    return true;
  }
  void touchEnded(engine::Touch& /*touch*/) override { ++touchEnds; }

  void update(float dt) override {
    LevelLayer::update(dt);
    if (timedOut()) {
      log.push_back("update: timed out");
      return;
    }
    ++steps;
  }
  void stop() override {
    LevelLayer::stop();
    log.push_back("stop");
    // Started by the hook; the time-up removes it right after.
    stopAction = runAction(engine::DelayTime::create(10));
  }
  void paused(engine::Node* overlay) override {
    LevelLayer::paused(overlay);
    log.push_back("paused " + overlay->className());
  }
  void resumed(engine::Node* overlay) override {
    LevelLayer::resumed(overlay);
    log.push_back("resumed " + overlay->className());
  }
  void showScoreScreen() override {
    log.push_back("showScoreScreen");
    LevelLayer::showScoreScreen();
  }

  int tagAtInit = 0;
  int touches = 0;
  int touchEnds = 0;
  int steps = 0;
  engine::Action* stopAction = nullptr;
  std::vector<std::string> log;
};

inline std::filesystem::path resources() {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  return std::filesystem::path(binary ? binary : ".") / "resources";
}

inline engine::plist::Value badgeProperties(const char* id, int count) {
  return engine::plist::Dictionary{{"BadgeID", id}, {"Count", count}};
}

// Level98: accumulative badges at 500 and 520, a high score at 30, a trick at 10.
inline engine::plist::Value badgeGameData() {
  using engine::plist::Array;
  using engine::plist::Dictionary;
  Dictionary level{{"AccumCountBadges", Array{badgeProperties("acc-a", 500), badgeProperties("acc-b", 520)}},
                   {"HighScoreBadge", badgeProperties("high", 30)},
                   {"TrickBadge", badgeProperties("trick", 10)}};
  Array badges;
  for (const char* id : {"acc-a", "acc-b", "high", "trick"}) {
    badges.push_back(Dictionary{{"ID", id}, {"GameCenterID", std::string("gc.") + id}, {"Title", id}});
  }
  return Dictionary{{"Levels", Dictionary{{TestMiniGame::kName, level}}}, {"Badges", badges}};
}

class LevelContractTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    previousResources_ = engine::Folders::shared().resourceFolder();
    start(engine::DeviceProfile::tablet());
  }

  void TearDown() override {
    director.reset();
    engine::RunLoop::main().reset();
    engine::NotificationCenter::main().reset();
    bsk::NotificationSprite::resetQueue();
    bsk::LevelRegistry::instance().unregisterLevel(TestMiniGame::kName);
    bsk::LevelLayer::setScoreScreenFactory({});
    bsk::PauseMenu::setSelectLevelScreenFactory({});
    bsk::PauseMenu::setMainScreenFactory({});
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::AnimationCache::instance().removeAll();
    engine::FileResolver::set(nullptr);
    engine::Folders::shared().setResourceFolder(previousResources_);
    bsk::MultiLayerItem::setLockMultiTouch(false);
    bsk::LanguageManager::endLanguageManager();
    bsk::ProfileManager::endProfileManager();
    bsk::DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    bsk::AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
  }

  // Starts over on `device` with a fresh profile (tests of phone values call it first).
  void start(const engine::DeviceProfile& device) {
    director.reset(device);
    engine::RunLoop::main().reset();
    engine::NotificationCenter::main().reset();
    bsk::NotificationSprite::resetQueue();
    engine::Folders::shared().setResourceFolder(resources());
    engine::FileResolver::set([](const std::string& name) { return (resources() / name).string(); });
    audio = engine::make<engine::RecordingAudioEngine>();
    audio->setResolver([](const std::string& name) -> std::optional<std::filesystem::path> {
      const std::filesystem::path path = resources() / name;
      if (name.find('/') != std::string::npos || !std::filesystem::exists(path)) return std::nullopt;
      return path;
    });
    engine::AudioEngine::setShared(audio);
    bsk::AudioFacade::end();
    store = engine::make<engine::MemoryUserDefaults>();
    engine::UserDefaults::setStandard(store);
    bsk::ProfileManager::endProfileManager();
    bsk::ProfileManager::beginProfileManager();
    bsk::DefaultProperties::beginPropertiesWith(badgeGameData());
    bsk::LanguageManager::endLanguageManager();
    bsk::LanguageManager::sharedManager()->selectLanguage("en", bsk::LanguageManager::languageStorage());
    bsk::LevelRegistry::instance().registerLevel<TestMiniGame>(TestMiniGame::kName);
    bsk::LevelLayer::setScoreScreenFactory([this](int tag, const engine::plist::Dictionary& result) {
      handOvers.push_back({tag, result});
      return engine::Ptr<engine::Node>(engine::create<engine::Node>());
    });
    bsk::PauseMenu::setSelectLevelScreenFactory([this](int item) {
      selectLevelItems.push_back(item);
      return engine::Ptr<engine::Node>(engine::create<engine::Node>());
    });
    bsk::PauseMenu::setMainScreenFactory([this] {
      ++mainScreens;
      return engine::Ptr<engine::Node>(engine::create<engine::Node>());
    });
  }

  // The level of the test mini-game on stage, alone in a scene that replaced the running
  // one at once. Unless `firstEntry`, the level was entered before (no help on entry).
  engine::Ptr<TestMiniGame> enter(bool firstEntry = false) {
    if (!firstEntry) bsk::StorageInterface::scoreCounterWithLevel(TestMiniGame::kName);
    engine::Ptr<engine::Scene> scene = bsk::LevelRegistry::instance().sceneWithLevel(TestMiniGame::kNumber);
    director.replaceScene(scene);
    director.step(0);
    return running();
  }
  // The test mini-game in the running scene, if that is what runs.
  TestMiniGame* running() const {
    engine::Scene* scene = director.runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<TestMiniGame*>(scene->children().front().get());
  }

  void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) {
      director.step(dt);
      audio->advance(dt);
    }
  }
  // Starts the clock as a first touch would, then runs one frame.
  void startPlay(TestMiniGame& level) {
    level.onStart();
    frames(1);
  }

  // The help picture of level `number` (no pixels, 200 x 100 points) in the frame cache.
  static void addFrameForHelp(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "game_tip_%.2i.png", number);
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::make<engine::SpriteFrame>(nullptr, engine::Rect{0, 0, 200, 100}), name);
  }

  void down(engine::Vec2 p, int64_t id = 1) { director.touchDispatcher().touchesBegan({{id, director.convertToUI(p)}}); }
  void up(engine::Vec2 p, int64_t id = 1) { director.touchDispatcher().touchesEnded({{id, director.convertToUI(p)}}); }

  int played(const std::string& file) const {
    int count = 0;
    for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::PlayEffect)) count += call.file == file;
    return count;
  }
  int storedCounter() const { return bsk::StorageInterface::scoreCounterWithLevel(TestMiniGame::kName); }

  struct HandOver {
    int tag;
    engine::plist::Dictionary result;
  };

  engine::Director& director = engine::Director::instance();
  engine::Ptr<engine::RecordingAudioEngine> audio;
  engine::Ptr<engine::MemoryUserDefaults> store;
  std::vector<HandOver> handOvers;
  std::vector<int> selectLevelItems;
  int mainScreens = 0;

 private:
  std::filesystem::path previousResources_;
};

}  // namespace leveltest
