#include "game/app/AppDelegate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "game/app/GameCenterScreens.h"
#include "game/app/ZandrelSplashScreen.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/results/TestLayer.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/services/UncaughtExceptionReporter.h"
#include "game/text/LocalizationTestScene.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/MultiLayerItem.h"

namespace bsk {

namespace {

std::string setting(std::string_view key) { return engine::Settings::shared().string(key); }

constexpr std::string_view kPlayPrefix = "play:";

// Four integers from a settings array; missing entries are 0.
std::array<int, 4> fourIntegers(std::string_view key) {
  std::array<int, 4> values{};
  const engine::plist::Array& array = engine::Settings::shared().value(key).asArray();
  for (size_t i = 0; i < values.size() && i < array.size(); ++i) values[i] = static_cast<int>(array[i].asInt());
  return values;
}

// The launch options as the push client reads them: the notification's payload, "" when
// the launch had none.
engine::ServiceParameters pushLaunchOptions(const engine::LaunchInfo& info) {
  std::string payload;
  if (info.notification) {
    for (const auto& [key, value] : info.notification->userInfo) {
      if (!payload.empty()) payload += '&';
      payload += key + '=' + std::to_string(value);
    }
  }
  return {{std::string(AppDelegate::kPushLaunchOptionsKey), payload}};
}

engine::Ptr<engine::Scene> sceneHolding(const engine::Ptr<engine::Node>& layer) {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  if (layer) scene->addChild(layer);
  return scene;
}

// What every menu screen reaches through its base layer: the back button's main screen,
// the run's sharing object (held weakly: the delegate owns it) and the banner client.
void connectInterfaceLayers(const engine::Ptr<engine::Ref>& sharing,
                            const engine::Ptr<engine::CrossPromotion>& crossPromotion) {
  InterfaceLayer::setMainSceneFactory([] { return sceneHolding(engine::create<MainScreen>()); });
  engine::Weak<engine::Ref> weakSharing(sharing.get());
  InterfaceLayer::setSocialCreditsSource([weakSharing] { return weakSharing.lock(); });
  InterfaceLayer::setCrossPromotion(crossPromotion);
}

void disconnectInterfaceLayers() {
  InterfaceLayer::setMainSceneFactory({});
  InterfaceLayer::setSocialCreditsSource({});
  InterfaceLayer::setCrossPromotion(nullptr);
}

}  // namespace

AppDelegate::AppDelegate(engine::Services services, Hooks hooks)
    : services_(std::move(services)), hooks_(std::move(hooks)) {}

AppDelegate::~AppDelegate() {
  // The report may end at any time: quitting never waits long for a host that does not answer.
  appOpenReport_.stop();
  if (!launched_) return;
  engine::Director::instance().end();
  StorageInterface::setProgressResetHandler({});
  GameCenterManager::setScreenHooks({});
  if (gameCenterScreens_) gameCenterScreens_->dismiss();
  gameCenterScreens_.reset();
  GameCenterManager::finishGameCenter();
  ProfileManager::endProfileManager();
  DefaultProperties::endProperties();
  LanguageManager::endLanguageManager();
  GameCenterManager::setGameCenter(nullptr);
  AnalyticsHelper::setClient(nullptr);
  disconnectInterfaceLayers();
  mainScreen_.reset();
  socialCreditsTarget_.reset();
}

// ---- launch ---------------------------------------------------------------------------------

bool AppDelegate::didFinishLaunching(const engine::LaunchInfo& info) {
  launched_ = true;
  installUncaughtExceptionReporter();
  // rand() from the time at start-up (a reproducible run's fixed seed instead).
  engine::rng::srand(engine::rng::timeSeed());
  startOutsideServices(info);
  startGameSingletons();
  if (hooks_.makeSocialCreditsTarget) socialCreditsTarget_ = hooks_.makeSocialCreditsTarget();
  connectInterfaceLayers(socialCreditsTarget_, services_.crossPromotion);
  // The window, the director's driving, the view and its pixel format are the launcher's.
  removeStartupFlicker();
  startMenuSound();
  runFirstScene(info.notification ? launchLevelNumber(*info.notification) : std::nullopt);
  runDeveloperScreen();
  return true;
}

void AppDelegate::startOutsideServices(const engine::LaunchInfo& info) {
  if (services_.push) {
    services_.push->start(pushLaunchOptions(info));
    services_.push->registerForNotifications(engine::kAllPushTypes);
  }
  if (services_.offerWall) {
    services_.offerWall->connect(setting(kOfferWallAppIdSetting), setting(kOfferWallSecretSetting));
  }
  if (services_.installAttribution) {
    const bool tablet = engine::Director::instance().device().isTablet();
    services_.installAttribution->start(engine::Settings::shared().integer(kStoreIdSetting),
                                        fourIntegers(tablet ? kAttributionTabletSetting : kAttributionPhoneSetting));
  }
  if (hooks_.startAppOpenReport) appOpenReport_ = hooks_.startAppOpenReport();
  AnalyticsHelper::setClient(services_.analytics);
  AnalyticsHelper::startAnalytics();
  launchEventName_ = AnalyticsHelper::applicationLaunchedEvent(AnalyticsHelper::clientVersion());
  AnalyticsHelper::logEvent(launchEventName_, true);
}

void AppDelegate::startGameSingletons() {
  ProfileManager::beginProfileManager();
  DefaultProperties::beginProperties();
  LanguageManager::beginLanguageManager();
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  language->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
  language->applyStoredLanguage();
  GameCenterManager::setGameCenter(services_.gameCenter);
  // The leaderboard button's standard screen, over whatever scene runs.
  gameCenterScreens_ = engine::make<GameCenterScreens>(services_.gameCenter);
  GameCenterManager::setScreenHooks(gameCenterScreens_->hooks());
  GameCenterManager::startGameCenter();
  // The progress reset ends by resetting Game Center: the offline report cache and the
  // achievements on the service, which would otherwise mark the badges earned again at the
  // next login. (The profile store sits below the services, so the launch connects them.)
  StorageInterface::setProgressResetHandler([] { GameCenterManager::reset(); });
}

void AppDelegate::startMenuSound() {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  // Reading the first-launch flag stores it when the profile has none yet.
  if (StorageInterface::musicStatus() && !StorageInterface::firstLaunchStatus()) {
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic(std::string(kMenuMusicFile), true);
  }
  audio->setEffectsVolume(StorageInterface::soundStatus() ? 1.0f : 0.0f);
}

std::optional<int> AppDelegate::launchLevelNumber(const engine::LocalNotification& notification) {
  const auto found = notification.userInfo.find(std::string(kLaunchLevelNumberKey));
  if (found == notification.userInfo.end()) return std::nullopt;
  // An item the level-select screen does not show (hidden, out of its dates, or not there at
  // all) opens it at its first item, as the screen does for any index outside its items.
  const auto items = static_cast<int64_t>(StorageInterface::levelsSequence().size());
  if (found->second < 0 || found->second >= items) return 0;
  return static_cast<int>(found->second);
}

engine::Ptr<engine::Node> AppDelegate::makeSelectLevelScreen(int item) const {
  if (hooks_.makeSelectLevelScreen) return hooks_.makeSelectLevelScreen(item, true);
  return SelectLevelScreen::create(item, true);
}

void AppDelegate::runFirstScene(std::optional<int> launchLevel) {
  // Only the logo loads before the splash's first frame: the screen it leads to is built
  // behind it, and its pictures go up while it shows.
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  engine::Ptr<ZandrelSplashScreen> splash =
      ZandrelSplashScreen::splashScreenWithTime(ZandrelSplashScreen::kLaunchTime, next);
  const engine::Weak<AppDelegate> self(this);
  if (launchLevel) {
    // No splash delegate: nothing but the level-select screen follows the splash.
    splash->setBuildBehind([self, next, item = *launchLevel] {
      if (engine::Ptr<AppDelegate> delegate = self.lock()) {
        if (engine::Ptr<engine::Node> screen = delegate->makeSelectLevelScreen(item)) next->addChild(screen);
      }
    });
  } else {
    splash->setSplashScreenDelegate(this);
    splash->setBuildBehind([self, next] {
      if (engine::Ptr<AppDelegate> delegate = self.lock()) delegate->buildMainScreen(*next);
    });
  }
  engine::Director::instance().runWithScene(splash);
}

void AppDelegate::buildMainScreen(engine::Scene& scene) {
  mainScreen_ = engine::create<MainScreen>();
  mainScreen_->setAutoRunPromoBanner(false);
  mainScreen_->setInterfaceLayerDelegate(this);
  mainScreen_->setRunsBadgeTestOnEnter(badgeTestOnEnter_);
  scene.addChild(mainScreen_);
  // As when the screen is built before the splash: the splash's emptying of the texture cache
  // comes after it (what the screen shows stays with its sprites).
  engine::TextureCache::instance().removeAllTextures();
}

void AppDelegate::runDeveloperScreen() {
  const auto& screens = hooks_.developerScreens;
  const bool badgeTest =
      std::find(screens.begin(), screens.end(), MainScreen::kBadgeTestDeveloperScreen) != screens.end();
  badgeTestOnEnter_ = badgeTest;
  // "play:LevelNN": the registered mini-game alone in its scene, built here on the main
  // thread by the registry and given its number as the tag, in place of the first scene.
  for (const std::string& screen : screens) {
    if (screen.rfind(kPlayPrefix, 0) != 0) continue;
    const std::string name = screen.substr(kPlayPrefix.size());
    registerBuiltInLevels();
    const int number = LevelLayer::levelNumber(name);
    engine::Ptr<LevelLayer> level;
    if (number) level = LevelRegistry::instance().create(name);
    if (!level) {
      std::fprintf(stderr, "bsk: --dev %s: no such mini-game\n", screen.c_str());
      continue;
    }
    level->setTag(number);
    engine::Director::instance().replaceScene(sceneHolding(level));
    return;
  }
  auto wants = [&](std::string_view name) { return std::find(screens.begin(), screens.end(), name) != screens.end(); };
  if (wants(LocalizationTestScene::kDeveloperScreen)) {
    engine::Director::instance().replaceScene(engine::create<LocalizationTestScene>());
  } else if (wants(TestLayer::kDeveloperScreen)) {
    engine::Director::instance().replaceScene(TestLayer::scene());
  } else if (wants(ScoreScreenSumo::kDeveloperScreen) || wants(ScoreScreenSumo::kDeveloperDrawScreen)) {
    engine::Director::instance().replaceScene(
        ScoreScreenSumo::developerScene(wants(ScoreScreenSumo::kDeveloperDrawScreen)));
  }
}

std::string AppDelegate::developerScreenError(const std::string& screen) {
  if (screen.rfind(kPlayPrefix, 0) == 0) {
    const std::string name = screen.substr(kPlayPrefix.size());
    registerBuiltInLevels();
    return LevelLayer::levelNumber(name) && LevelRegistry::instance().contains(name) ? "" : "no such mini-game";
  }
  const std::string_view known[] = {MainScreen::kBadgeTestDeveloperScreen, LocalizationTestScene::kDeveloperScreen,
                                    TestLayer::kDeveloperScreen, ScoreScreenSumo::kDeveloperScreen,
                                    ScoreScreenSumo::kDeveloperDrawScreen};
  return std::find(std::begin(known), std::end(known), screen) != std::end(known) ? "" : "no such screen";
}

// ---- the end of the splash and of the intro -----------------------------------------------------

void AppDelegate::switchingOnScene(const engine::Ptr<engine::Scene>& /*nextScene*/) {
  if (!mainScreen_) return;
  engine::Ptr<MainScreen> screen = mainScreen_;
  if (!StorageInterface::firstLaunchStatus()) {
    moviePlayFinished(*screen);
    return;
  }
  StorageInterface::setFirstLaunchStatus(false);
  if (!InterfaceLayer::canPlayMovie()) {
    moviePlayFinished(*screen);
    return;
  }
  screen->setVisible(false);
  // Its end, or a tap that stops it, comes back through moviePlayFinished (at once for a
  // movie that cannot be played).
  screen->playMovieIntro();
  if (!screen->movieIsPlayed()) moviePlayFinished(*screen);
}

void AppDelegate::moviePlayFinished(InterfaceLayer* layer) {
  if (auto* screen = dynamic_cast<MainScreen*>(layer)) moviePlayFinished(*screen);
}

void AppDelegate::moviePlayFinished(MainScreen& screen) {
  // A second end (a tap that stops a movie that was ending anyway) changes nothing.
  if (mainScreen_.get() != &screen) return;
  screen.setVisible(true);
  screen.runPromoBanner();
  // Later movies of the main screen (none so far) report to the screen itself.
  screen.setInterfaceLayerDelegate(&screen);
  mainScreen_.reset();  // the scene keeps it
  GameCenterManager::authenticateLocalUser();
}

// ---- lifecycle ------------------------------------------------------------------------------------

// A level on stage hears this first and opens its pause menu, so the player comes back to it.
void AppDelegate::willResignActive() {
  engine::NotificationCenter::main().post(kApplicationWillResignActiveNotification);
  engine::Director::instance().pause();
}

void AppDelegate::didBecomeActive() {
  if (services_.push) services_.push->resetBadge();
  MultiLayerItem::setLockMultiTouch(false);
  engine::Director::instance().resume();
}

void AppDelegate::didReceiveMemoryWarning() {
  // The level-building worker empties the picture caches itself and then fills them with the
  // mini-game's frames, which no sprite holds yet: a purge now would drop them under it and
  // leave the mini-game without its pictures.
  if (hooks_.isBuildingLevel && hooks_.isBuildingLevel()) return;
  engine::Director::instance().purgeCachedData();
}

void AppDelegate::didEnterBackground() {
  AnalyticsHelper::logEvent(kTrayEvent, true);
  engine::Director::instance().stopAnimation();
}

void AppDelegate::willEnterForeground() {
  if (services_.crossPromotion) {
    services_.crossPromotion->open(setting(kCrossPromotionTokenSetting), setting(kCrossPromotionSecretSetting));
  }
  AnalyticsHelper::endTimedEvent(kTrayEvent);
  engine::Director::instance().startAnimation();
}

void AppDelegate::willTerminate() {
  if (services_.push) services_.push->shutDown();
  engine::Director::instance().end();
  // The event opened at launch, under the name it was opened with.
  if (!launchEventName_.empty()) AnalyticsHelper::endTimedEvent(launchEventName_);
}

void AppDelegate::significantTimeChange() { engine::Director::instance().setNextDeltaTimeZero(true); }

void AppDelegate::didReceiveLocalNotification(const engine::LocalNotification& notification) {
  if (engine::Application::instance().isActive()) return;
  const std::optional<int> item = launchLevelNumber(notification);
  if (!item) return;
  // Replacing the scene while a mini-game is being built for it, or while another change is
  // under way, would tear the scene the player is about to see: the notification loses.
  engine::Director& director = engine::Director::instance();
  if (director.isInTransition() || director.isSceneChangePending()) return;
  if (hooks_.isBuildingLevel && hooks_.isBuildingLevel()) return;
  director.replaceScene(sceneHolding(makeSelectLevelScreen(*item)), kNotificationFadeTime);
}

void AppDelegate::didRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken) {
  if (services_.push) services_.push->setDeviceToken(deviceToken);
}

// ---- addresses ------------------------------------------------------------------------------------

bool AppDelegate::handleOpenURL(const std::string& url) {
  if (url.empty()) return false;
  if (services_.conversionTracking) services_.conversionTracking->handleOpenUrl(url);
  openURLWithSource(url);
  return true;
}

bool AppDelegate::openURLWithSource(const std::string& url) {
  if (hooks_.socialHandleOpenUrl) return hooks_.socialHandleOpenUrl(url);
  return services_.social ? services_.social->handleOpenUrl(url) : false;
}

}  // namespace bsk
