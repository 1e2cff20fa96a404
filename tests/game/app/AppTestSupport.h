#pragma once
// The start-up's world in memory: a fresh director and application, a memory profile store,
// a levels sequence of eight items, the recording audio engine, and outside services that
// write what they are asked into one ordered log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "SelectLevelStandIn.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/render/MoviePlayerView.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/LeaderboardOverlay.h"
#include "engine/ui/ModalStack.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/RenderState.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "game/app/AppDelegate.h"
#include "game/screens/MainScreen.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/MultiLayerItem.h"

namespace bsk::testing {

using OrderLog = std::shared_ptr<std::vector<std::string>>;

// Writes a line to the shared log, then passes the call on to the recording base, so a test can
// check both the order among services and the details of each call.
class LoggedAnalytics : public engine::RecordingAnalytics {
 public:
  explicit LoggedAnalytics(OrderLog log) : log_(std::move(log)) {}
  void start(std::string_view key) override {
    log_->push_back("analytics.start");
    RecordingAnalytics::start(key);
  }
  void logEvent(std::string_view name, const engine::ServiceParameters& parameters, bool timed) override {
    // The line carries the name only; parameters and the timed flag are found in the base's
    // calls().
    log_->push_back("analytics.event " + std::string(name));
    RecordingAnalytics::logEvent(name, parameters, timed);
  }

 private:
  OrderLog log_;
};

// Only the start and the registration enter the shared log, where their order counts. The token,
// the badge resets and the shutdowns are kept as plain values for tests to read.
class LoggedPush : public engine::PushNotifications {
 public:
  explicit LoggedPush(OrderLog log) : log_(std::move(log)) {}
  void start(const engine::ServiceParameters& options) override {
    log_->push_back("push.start");
    launchOptions = options;
  }
  void registerForNotifications(unsigned mask) override { log_->push_back("push.register " + std::to_string(mask)); }
  // A later token replaces an earlier one.
  void setDeviceToken(const std::vector<uint8_t>& token) override { this->token = token; }
  void resetBadge() override { ++badgeResets; }
  void shutDown() override { ++shutDowns; }

  engine::ServiceParameters launchOptions;
  std::vector<uint8_t> token;
  int badgeResets = 0;
  int shutDowns = 0;

 private:
  OrderLog log_;
};

class LoggedOfferWall : public engine::OfferWall {
 public:
  explicit LoggedOfferWall(OrderLog log) : log_(std::move(log)) {}
  void connect(std::string_view appId, std::string_view secret) override {
    log_->push_back("offerwall.connect " + std::string(appId) + " " + std::string(secret));
  }

 private:
  OrderLog log_;
};

// Puts the store id and the four numbers into one line: 42 with 1, 2, 3, 4 gives
// "attribution.start 42 1,2,3,4".
class LoggedAttribution : public engine::InstallAttribution {
 public:
  explicit LoggedAttribution(OrderLog log) : log_(std::move(log)) {}
  void start(int64_t storeId, const std::array<int, 4>& v) override {
    log_->push_back("attribution.start " + std::to_string(storeId) + " " + std::to_string(v[0]) + "," +
                    std::to_string(v[1]) + "," + std::to_string(v[2]) + "," + std::to_string(v[3]));
  }

 private:
  OrderLog log_;
};

// Keeps each opening as "token/secret" in its own list, outside the shared log.
class CountingCrossPromotion : public engine::CrossPromotion {
 public:
  void open(std::string_view token, std::string_view secret) override {
    opens.push_back(std::string(token) + "/" + std::string(secret));
  }
  engine::Ptr<engine::PromotionContentRequest> makeContentRequest(std::string_view, std::string_view,
                                                                  std::string) override {
    // No request is made, so callers get null and no promotion content appears in these tests.
    return nullptr;
  }
  std::vector<std::string> opens;
};

class CountingConversion : public engine::ConversionTracking {
 public:
  bool handleOpenUrl(std::string_view url) override {
    urls.emplace_back(url);
    // Always no, so a yes from the delegate cannot have come from the tracker.
    return false;
  }
  void reportConversion(const engine::ServiceParameters&) override {}
  std::vector<std::string> urls;
};

// Visible levels-sequence items 0..7.
inline engine::plist::Value eightItemGameData() {
  engine::plist::Array sequence;
  // Tags count from 1 but items from 0, so tag 1 is item 0 and tag 8 is item 7.
  for (int tag = 1; tag <= 8; ++tag) sequence.push_back(engine::plist::Dictionary{{"Tag", tag}, {"Type", "level"}});
  return engine::plist::Value(engine::plist::Dictionary{{"SelectScreenItemsSequence", sequence}});
}

// The eight items, mini-games 2 and 5 with leaderboards ("gc.two" titled "LevelTitle02", "gc.five").
inline engine::plist::Value eightItemsTwoBoardsGameData() {
  engine::plist::Value data = eightItemGameData();
  // Adds the "Levels" entry beside the sequence already there, so the eight items stay as they
  // were.
  data.makeDictionary().set(
      "Levels", engine::plist::Dictionary{
                    {"Level02", engine::plist::Dictionary{{"GameCenterID", "gc.two"}, {"Title", "LevelTitle02"}}},
                    {"Level05", engine::plist::Dictionary{{"GameCenterID", "gc.five"}, {"Title", "LevelTitle05"}}}});
  return data;
}

// The leaderboard overlay on top of the overlays, if it is the one there.
inline engine::LeaderboardOverlay* leaderboardOverlayShown() {
  // Null when the top of the stack is empty or is some other overlay.
  return dynamic_cast<engine::LeaderboardOverlay*>(engine::ModalStack::instance().top());
}

// The usual order in a test is storeProfile(), launch(), pastSplash(), then the calls under test.
// Changes to services_, hooks_ or the game data go before launch().
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembered before it is replaced, since the folder is shared by the whole process and
    // TearDown has to put it back.
    previousResources_ = engine::Folders::shared().resourceFolder();
    // No resources unless a test asks for the build's: no intro movie can play.
    engine::Folders::shared().setResourceFolder(std::filesystem::temp_directory_path() / "bsk-no-resources");
    engine::Director::instance().reset();
    engine::Application::instance().reset();
    store_ = engine::make<engine::MemoryUserDefaults>();
    engine::UserDefaults::setStandard(store_);
    ProfileManager::endProfileManager();
    DefaultProperties::beginPropertiesWith(eightItemGameData());
    // The tablet and phone numbers differ, so the logged attribution line shows which set was
    // used.
    engine::Settings::setShared(engine::Settings(engine::plist::Dictionary{
        {"OfferWallAppID", "wall-id"},
        {"OfferWallSecretKey", "wall-secret"},
        {"StoreAppID", 42},
        {"AttributionTablet", engine::plist::Array{1, 2, 3, 4}},
        {"AttributionPhone", engine::plist::Array{5, 6, 7, 8}},
        {"CrossPromotionToken", "token"},
        {"CrossPromotionSecret", "secret"},
    }));
    audio_ = engine::make<engine::RecordingAudioEngine>();
    engine::AudioEngine::setShared(audio_);
    AudioFacade::end();

    // The same object is stored twice: in services_ for the application, and under its own type
    // for the test to read. The offer wall and the attribution need no second pointer, as all they
    // record goes into log_.
    services_.analytics = analytics_ = engine::make<LoggedAnalytics>(log_);
    services_.push = push_ = engine::make<LoggedPush>(log_);
    services_.offerWall = engine::make<LoggedOfferWall>(log_);
    services_.installAttribution = engine::make<LoggedAttribution>(log_);
    services_.crossPromotion = crossPromotion_ = engine::make<CountingCrossPromotion>();
    services_.conversionTracking = conversion_ = engine::make<CountingConversion>();
    services_.gameCenter = gameCenter_ = engine::make<engine::FakeGameCenter>();
    hooks_.makeSelectLevelScreen = [](int item, bool unlockAnimation) -> engine::Ptr<engine::Node> {
      return SelectLevelStandIn::create(item, unlockAnimation);
    };
    // The answer is read at the time of the call, so a test may change socialAnswer_ after the
    // launch.
    hooks_.socialHandleOpenUrl = [this](const std::string& url) {
      socialUrls_.push_back(url);
      return socialAnswer_;
    };
  }

  void TearDown() override {
    // First, because the delegate's teardown still works on the director and the singletons
    // cleared below.
    delegate_.reset();
    engine::ModalStack::instance().reset();
    engine::Application::instance().reset();
    // The facade is ended while the shared audio engine is still set; the engine is taken away
    // only afterwards.
    AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
    // The lock is static and would otherwise carry over from a test that set it.
    MultiLayerItem::setLockMultiTouch(false);
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    LanguageManager::endLanguageManager();
    engine::Settings::setShared(engine::Settings(engine::plist::Dictionary{}));
    engine::UserDefaults::setStandard(nullptr);
    engine::Director::instance().reset();
    engine::rendertest::resetRenderState();
    engine::Folders::shared().setResourceFolder(previousResources_);
  }

  // The build's resources (the intro movies among them); false when the build made no intro.
  bool useBuiltResources() {
    engine::Folders::shared().setResourceFolder(bsk::test::builtResources());
    // Checked after the switch, so it looks in the built folder. A caller that gets false has no
    // movie to test.
    return engine::Folders::shared().resourceExists(InterfaceLayer::kIntroTablet);
  }
  // The movie player's view when it lies in the running scene (and so shows).
  static engine::MoviePlayerView* movieInRunningScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    // Only direct children of the scene are searched; a view nested deeper is not found.
    for (const engine::Ptr<engine::Node>& child : scene->children()) {
      if (auto* view = dynamic_cast<engine::MoviePlayerView*>(child.get())) return view;
    }
    return nullptr;
  }
  // A tap on the centre of a node.
  void tapNode(const engine::Node& node) {
    // The centre is taken in the node's own space, (50, 20) for a node of 100 by 40, and then
    // converted to the world space tap() expects.
    const engine::Size size = node.contentSize();
    tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
  }
  // A finger down, two frames, and up again.
  void tap(engine::Vec2 point) {
    engine::TouchDispatcher& touches = engine::Director::instance().touchDispatcher();
    // The dispatcher takes view coordinates, so the world point is converted first. Both calls use
    // touch id 1, which makes them one finger.
    const engine::Vec2 view = engine::Director::instance().convertToUI(point);
    touches.touchesBegan({{1, view}});
    frames(2);
    touches.touchesEnded({{1, view}});
  }

  // A profile as a previous run left it.
  void storeProfile(bool firstLaunch, bool music, bool sound) {
    // Ended and begun again so that the statuses go into a new manager on this test's store. Call
    // it before launch(), so that the start-up finds them.
    ProfileManager::endProfileManager();
    ProfileManager::beginProfileManager();
    StorageInterface::setFirstLaunchStatus(firstLaunch);
    StorageInterface::setMusicStatus(music);
    StorageInterface::setSoundStatus(sound);
  }

  // With a level, the application starts as if opened from a local notification; without one, the
  // launch info carries no notification. The fixture owns the delegate and the application gets a
  // plain pointer, so delegate_ must outlive its use there.
  void launch(std::optional<int64_t> launchLevel = std::nullopt) {
    delegate_ = std::make_unique<AppDelegate>(services_, hooks_);
    engine::LaunchInfo info;
    if (launchLevel) info.notification = engine::LocalNotification{{{"LaunchLevelNumber", *launchLevel}}};
    engine::Application::instance().setDelegate(delegate_.get());
    engine::Application::instance().launch(info);
  }

  static void frames(int count) {
    // Each step is one frame, a sixtieth of a second by the counts used here, so 30 frames are
    // half a second.
    for (int i = 0; i < count; ++i) engine::Director::instance().step();
  }
  // Past the 1.5 s splash (90 frames) with a little to spare.
  static void pastSplash() { frames(95); }

  // A scene of its own (the splash) by its class, a plain scene by the class of its first
  // child (the screen); "" for none.
  static std::string runningScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return "";
    // A plain scene without children falls in here too and gives "Scene".
    if (scene->className() != "Scene" || scene->children().empty()) return scene->className();
    return scene->children().front()->className();
  }
  // Gives the first child of the running scene as a T, or null when there is no scene, no child,
  // or a child of another class. Callers can therefore check the screen's type and reach its
  // members in one step.
  template <class T>
  static T* runningScreenAs() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front().get());
  }

  size_t authenticateCalls() const {
    size_t count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& call : gameCenter_->calls()) count += call.kind == engine::FakeGameCenter::Kind::Authenticate;
    return count;
  }
  std::vector<engine::AudioCall> musicPlays() const { return audio_->calls(engine::AudioCallKind::PlayMusic); }

  // Made with the fixture, not in SetUp, so it exists before the doubles that share it. A test
  // that runs SetUp again goes on writing to the same log.
  OrderLog log_ = std::make_shared<std::vector<std::string>>();
  engine::Ptr<engine::MemoryUserDefaults> store_;
  engine::Ptr<engine::RecordingAudioEngine> audio_;
  engine::Ptr<LoggedAnalytics> analytics_;
  engine::Ptr<LoggedPush> push_;
  engine::Ptr<CountingCrossPromotion> crossPromotion_;
  engine::Ptr<CountingConversion> conversion_;
  engine::Ptr<engine::FakeGameCenter> gameCenter_;
  engine::Services services_;
  AppDelegate::Hooks hooks_;
  std::vector<std::string> socialUrls_;
  // What the social hook answers; yes unless a test says otherwise.
  bool socialAnswer_ = true;
  std::unique_ptr<AppDelegate> delegate_;

 private:
  std::filesystem::path previousResources_;
};

}  // namespace bsk::testing
