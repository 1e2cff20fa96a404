#pragma once
// The game's application delegate: the launch (outside services, the game's singletons, the
// language, the menu music, the first scene), the lifecycle, local notifications, incoming
// addresses and the teardown.
//
// First scene: the publisher's splash for 1.5 s in front of the main screen, or in front of
// the level-select screen when a local notification carrying "LaunchLevelNumber" launched the
// game. On the main-screen path the end of the splash plays the intro on the first launch
// (over the hidden main screen), then shows the main screen, requests its banner and starts
// the Game Center login. The notification path has none of that.
//
// The screens and objects of later work come in through Hooks; a hook left empty gives the
// answer of a system without that thing (no sharing object, the level-select stand-in).
//
// Main thread, apart from the app-open report, which runs on its own thread and is joined
// at teardown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/app/ApplicationDelegate.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"
#include "game/app/SplashScreenDelegate.h"
#include "game/services/AppOpenReport.h"
#include "game/ui/InterfaceLayerDelegate.h"

namespace bsk {

class GameCenterScreens;
class MainScreen;

class AppDelegate : public engine::Ref,
                    public engine::ApplicationDelegate,
                    public SplashScreenDelegate,
                    public InterfaceLayerDelegate {
 public:
  static constexpr std::string_view kLaunchLevelNumberKey = "LaunchLevelNumber";
  static constexpr std::string_view kMenuMusicFile = "music1.m4a";
  static constexpr std::string_view kTrayEvent = "Application turned to tray";
  // The push client finds the launch's notification payload under this key.
  static constexpr std::string_view kPushLaunchOptionsKey = "LaunchOptions";
  // A notification's level select fades in over this many seconds.
  static constexpr float kNotificationFadeTime = 0.5f;

  // Settings the launch reads (identifiers and secrets are never logged).
  static constexpr std::string_view kOfferWallAppIdSetting = "OfferWallAppID";
  static constexpr std::string_view kOfferWallSecretSetting = "OfferWallSecretKey";
  static constexpr std::string_view kStoreIdSetting = "StoreAppID";
  static constexpr std::string_view kAttributionTabletSetting = "AttributionTablet";
  static constexpr std::string_view kAttributionPhoneSetting = "AttributionPhone";
  static constexpr std::string_view kCrossPromotionTokenSetting = "CrossPromotionToken";
  static constexpr std::string_view kCrossPromotionSecretSetting = "CrossPromotionSecret";

  struct Hooks {
    // Creates the one sharing object, kept as socialCreditsTarget(); empty: none.
    std::function<engine::Ptr<engine::Ref>()> makeSocialCreditsTarget;
    // The sharing object's social client looks at an opened address; answers whether it was
    // its own. Empty: the services' social client is asked.
    std::function<bool(const std::string& url)> socialHandleOpenUrl;
    // The level-select screen opened at item `item`; empty: SelectLevelScreen.
    std::function<engine::Ptr<engine::Node>(int item, bool unlockAnimation)> makeSelectLevelScreen;
    // Starts the app-open report on its own thread; teardown stops it, waiting only briefly.
    // Empty: no report.
    std::function<AppOpenReport::Background()> startAppOpenReport;
    // True while a mini-game is being built off the main thread (a notification then opens
    // nothing, a memory warning purges nothing).
    std::function<bool()> isBuildingLevel;
    // The launcher's development screens (`--dev`): "localization-test" shows the
    // LocalizationTestScene over the first scene; "badge-test" has the launch's main screen
    // earn every badge when it enters. Empty in a player's run.
    std::vector<std::string> developerScreens;
  };

  explicit AppDelegate(engine::Services services, Hooks hooks = {});
  // Teardown: ends the director, drops the game's singletons and the sharing object.
  ~AppDelegate() override;

  // ---- engine::ApplicationDelegate --------------------------------------------------------
  bool didFinishLaunching(const engine::LaunchInfo& info) override;
  void willResignActive() override;
  void didBecomeActive() override;
  void didEnterBackground() override;
  void willEnterForeground() override;
  void didReceiveMemoryWarning() override;
  void willTerminate() override;
  void significantTimeChange() override;
  void didReceiveLocalNotification(const engine::LocalNotification& notification) override;
  // The desktop has one form of opening: the old one (conversion tracker, then social).
  bool openURL(const std::string& url) override { return handleOpenURL(url); }

  // An empty address answers false; otherwise the conversion tracker, then the social
  // client see it, and the answer is true.
  bool handleOpenURL(const std::string& url);
  // The form with a source application: the social client only, and its answer.
  bool openURLWithSource(const std::string& url);
  void didRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken);

  // ---- the end of the splash and of the intro ------------------------------------------------
  // On the first launch the intro plays over the hidden main screen (a tap stops it);
  // otherwise, or when no movie can play, the main screen shows at once.
  void switchingOnScene(const engine::Ptr<engine::Scene>& nextScene) override;
  // The intro's end (or stop), from the main screen the launch built.
  void moviePlayFinished(InterfaceLayer* layer) override;
  // The main screen shows from here on. Only the first call after the launch counts.
  void moviePlayFinished(MainScreen& screen);
  // Called once after the window is shown; nothing to do on a desktop.
  void removeStartupFlicker() {}

  const engine::Ptr<engine::Ref>& socialCreditsTarget() const { return socialCreditsTarget_; }
  // The main screen built behind the splash, until the intro is over; null before and after.
  MainScreen* mainScreen() const { return mainScreen_.get(); }
  // The "Application Launched <version>" event opened at launch ("" before).
  const std::string& launchEventName() const { return launchEventName_; }

  // The launching notification's item, when it carries "LaunchLevelNumber": its number, or 0
  // (the first item) for a number outside the visible levels sequence.
  static std::optional<int> launchLevelNumber(const engine::LocalNotification& notification);
  // "" when `screen` is one of the game's development screens (see Hooks::developerScreens,
  // and "play:LevelNN" for a built-in mini-game), else why not. The launcher refuses a run
  // that asks for an unknown one.
  static std::string developerScreenError(const std::string& screen);

 private:
  void startOutsideServices(const engine::LaunchInfo& info);
  void startGameSingletons();
  void startMenuSound();
  void runFirstScene(std::optional<int> launchLevel);
  void buildMainScreen(engine::Scene& scene);
  void runDeveloperScreen();
  engine::Ptr<engine::Node> makeSelectLevelScreen(int item) const;

  engine::Services services_;
  Hooks hooks_;
  bool launched_ = false;
  std::string launchEventName_;
  engine::Ptr<engine::Ref> socialCreditsTarget_;
  engine::Ptr<MainScreen> mainScreen_;
  // Behind Game Center's standard screens, from launch to teardown.
  engine::Ptr<GameCenterScreens> gameCenterScreens_;
  bool badgeTestOnEnter_ = false;  // for the main screen still to be built
  AppOpenReport::Background appOpenReport_;
};

}  // namespace bsk
