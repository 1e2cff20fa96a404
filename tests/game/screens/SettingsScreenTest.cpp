// The settings screen over the built resources: the language cycle (wrap, flag, captions,
// profile), the sound and music switches, the hold-to-reset button with its two alerts, the
// analytics events and the way on to the credits.

#include "engine/touch/TouchDispatcher.h"
#include "game/screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "engine/ui/AlertQueue.h"
#include "engine/ui/ModalStack.h"
#include "game/screens/CreditsScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/SnowManager.h"

namespace bsk {
namespace {

using engine::Ptr;
using Kind = engine::RecordingAnalytics::Kind;
// Loops below count in these steps: 30 of them make 0.5 s and 40 about 0.67 s.
constexpr float kFrame = 1.0f / 60;

// Falls back to "resources" under the current folder when the variable is not set.
std::filesystem::path resourceFolder() {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  return std::filesystem::path(binary ? binary : ".") / "resources";
}

// Looks the key up in the language selected at the moment of the call. Expectations written with
// it therefore follow a language change, and compare a caption with the new language's text.
std::string text(std::string_view key) { return LanguageManager::sharedManager()->localizedStringWithKey(key); }

// Each test gets a live SettingsScreen in a running scene, built in English over empty in-memory
// storage. Sound, analytics and the progress reset are replaced by recorders, so a test acts on
// the screen and then reads what reached them. Nearly all of this sits in process-wide singletons,
// which is why TearDown mirrors SetUp at such length.
class SettingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director.reset(engine::DeviceProfile::phone());
    previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(resourceFolder());
    engine::FileResolver::set([](const std::string& name) { return (resourceFolder() / name).string(); });
    audio = engine::make<engine::RecordingAudioEngine>();
    // Accepts only a bare name that exists in the resource folder: "music1.m4a" resolves if the
    // file is there, while a name with a slash in it gives no path even if such a file exists.
    audio->setResolver([](const std::string& name) -> std::optional<std::filesystem::path> {
      const std::filesystem::path path = resourceFolder() / name;
      if (name.find('/') != std::string::npos || !std::filesystem::exists(path)) return std::nullopt;
      return path;
    });
    engine::AudioEngine::setShared(audio);
    AudioFacade::end();
    MultiLayerItem::setLockMultiTouch(false);
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    ProfileManager::beginProfileManager();
    DefaultProperties::beginPropertiesWith(engine::plist::Value());
    engine::NotificationCenter::main().reset();
    SnowManager::endManager();
    // The language, the storage and the analytics client must all be in place before the screen is
    // created below: it takes its captions from them and logs its opening event.
    useLanguage("en");
    analytics = engine::make<engine::RecordingAnalytics>();
    AnalyticsHelper::setClient(analytics);
    // The handler holds a pointer to this fixture and is stored outside it, so TearDown has to
    // clear it before the fixture is gone.
    StorageInterface::setProgressResetHandler([this] { ++resets; });

    scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    // The empty scene gets a frame of its own first, so that the screen is added to a scene that
    // already runs.
    director.step(kFrame);
    screen = engine::create<SettingsScreen>();
    // A failure here skips the test body, but gtest still calls TearDown, which therefore must
    // cope with a null screen.
    ASSERT_TRUE(screen);
    scene->addChild(screen);
    director.step(kFrame);
  }
  void TearDown() override {
    // The screen and scene go first, and the director is reset before the services are taken down.
    // A screen that leaves its scene logs the selected language, so it still needs the language
    // manager and the analytics client at that point.
    screen = nullptr;
    scene = nullptr;
    engine::AlertQueue::instance().reset();
    engine::ModalStack::instance().reset();
    InterfaceLayer::setMainSceneFactory({});
    director.reset();
    StorageInterface::setProgressResetHandler({});
    AnalyticsHelper::setClient(nullptr);
    LanguageManager::endLanguageManager();
    SnowManager::endManager();
    engine::NotificationCenter::main().reset();
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
    MultiLayerItem::setLockMultiTouch(false);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::FileResolver::set(nullptr);
    engine::Folders::shared().setResourceFolder(previousResources_);
  }

  static void useLanguage(const std::string& code) {
    Ptr<LanguageManager> manager = LanguageManager::sharedManager();
    manager->selectLanguage(code, LanguageManager::languageStorage());
    manager->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
  }

  std::vector<std::string> events() const { return analytics->names(Kind::Event); }
  // Looks at plain events only, and tells whether the name occurred, not how often. Tests that
  // care about repeats count in events() themselves.
  bool logged(std::string_view name) const {
    const std::vector<std::string> names = events();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Null when no alert is up. Alerts queued behind the current one do not show here; waiting()
  // counts those.
  engine::AlertView* shownAlert() const { return engine::AlertQueue::instance().current(); }

  // Presses `button` with a finger, holds it `seconds`, and lets go.
  void hold(const MultiLayerButton& button, float seconds) {
    // The button's position is used as a point of the whole screen and then converted to touch
    // coordinates. That fits buttons whose parents sit unscaled at the origin.
    const engine::Vec2 at = button.position();
    director.touchDispatcher().touchesBegan({{1, director.convertToUI(at)}});
    // Time passes only through these steps, so a hold is as long as the sum of its frames: 0.1 s
    // is about six of them. No real waiting takes place.
    for (float held = 0; held < seconds; held += kFrame) director.step(kFrame);
    director.touchDispatcher().touchesEnded({{1, director.convertToUI(at)}});
    // One more frame, so that whatever the release has started gets a chance to run before the
    // test looks.
    director.step(kFrame);
  }

  engine::Director& director = engine::Director::instance();
  Ptr<engine::RecordingAudioEngine> audio;
  Ptr<engine::RecordingAnalytics> analytics;
  Ptr<engine::Scene> scene;
  Ptr<SettingsScreen> screen;
  // Counts how often the progress reset reached the handler set in SetUp.
  int resets = 0;
  std::filesystem::path previousResources_;
};

TEST(SettingsScreenLanguages, NextLanguageWrapsAndIgnoresUnknownCodes) {
  const std::vector<std::string> languages = {"en", "ru", "uk", "ja", "zh-Hant"};
  struct Case {
    std::string current;
    std::vector<std::string> list;
    std::string next;
  };
  // From "zh-Hant", the last, the cycle returns to "en", and a single language follows itself. A
  // code that is not in the list gives an empty string, as does an empty list, so the caller has
  // to treat empty as "no change".
  const Case cases[] = {
      {"en", languages, "ru"}, {"ja", languages, "zh-Hant"}, {"zh-Hant", languages, "en"},
      {"xx", languages, ""},   {"", languages, ""},          {"en", {}, ""},
      {"en", {"en"}, "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsScreen::nextLanguage(c.current, c.list), c.next) << "from '" << c.current << "'";
  }
}

TEST_F(SettingsScreenTest, BuildsFlagCaptionsAndButtonsFromTheProfile) {
  EXPECT_TRUE(logged("Go To Settings Screen"));
  EXPECT_FALSE(screen->star()->isVisible());
  EXPECT_FALSE(screen->starsCountLabel()->isVisible());
  // Every language of the tables has its flag.
  EXPECT_EQ(screen->flags().size(), LanguageManager::sharedManager()->languages().size());
  ASSERT_TRUE(screen->flagSprite());
  EXPECT_EQ(screen->flagSprite()->frameName(), "flag_en.png");
  const engine::Size ws = director.winSize();
  EXPECT_FLOAT_EQ(screen->flagPos().x, 0.48f * ws.width);
  EXPECT_FLOAT_EQ(screen->flagPos().y, 0.85f * ws.height);
  // The clip line lies a little above the flag's own position: for a height of 320 the flag sits
  // at 272 and is cut at 278.4.
  EXPECT_FLOAT_EQ(screen->flagSprite()->scissor().origin.y, 0.87f * ws.height);

  EXPECT_EQ(screen->labelChangeLanguage()->string(), text("language"));
  EXPECT_EQ(screen->labelSoundOnOff()->string(), text("sound on"));
  EXPECT_EQ(screen->labelMusicOnOff()->string(), text("music on"));
  EXPECT_EQ(screen->labelCredits()->string(), text("credits"));
  EXPECT_EQ(screen->labelResetGame()->string(), text("reset game"));
  EXPECT_FLOAT_EQ(screen->resetButton()->position().y, 0.17f * ws.height);
  EXPECT_FLOAT_EQ(screen->languageButton()->position().y, 0.81f * ws.height);
  // Captions ride a little above the centre of their button.
  EXPECT_GT(screen->labelSoundOnOff()->position().y, screen->soundButton()->contentSize().height / 2);
  ASSERT_TRUE(screen->movieButton());
  EXPECT_FLOAT_EQ(screen->movieButton()->position().x, 0.9f * ws.width);
}

TEST_F(SettingsScreenTest, CaptionsFollowTheStoredSwitches) {
  StorageInterface::setSoundStatus(false);
  StorageInterface::setMusicStatus(false);
  // The fixture's screen was built while both switches were on, so a second one is needed to see
  // that captions are taken from storage at creation.
  Ptr<SettingsScreen> other = engine::create<SettingsScreen>();
  EXPECT_EQ(other->labelSoundOnOff()->string(), text("sound off"));
  EXPECT_EQ(other->labelMusicOnOff()->string(), text("music off"));
}

TEST_F(SettingsScreenTest, LanguageButtonOnTheLastLanguageSelectsTheFirstAndTurnsTheFlagUp) {
  const std::vector<std::string> languages = LanguageManager::sharedManager()->languages();
  ASSERT_GE(languages.size(), 2u);
  // The language changes behind the screen's back. The step that follows must start from the
  // manager's current language, not from the "en" the screen was built with.
  useLanguage(languages.back());
  screen->changeLanguage();

  Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  EXPECT_EQ(manager->selectedLanguage(), languages.front());
  // The choice must reach the stored profile as well as the manager, or it would be lost at the
  // next launch.
  EXPECT_EQ(StorageInterface::currentLanguage(), languages.front());
  EXPECT_EQ(screen->flagSprite()->frameName(), "flag_" + languages.front() + ".png");
  EXPECT_EQ(screen->labelChangeLanguage()->string(), text("language"));
  // The new flag starts turned down below its place...
  EXPECT_FLOAT_EQ(screen->flagSprite()->rotation(), -90);
  EXPECT_LT(screen->flagSprite()->position().y, screen->flagPos().y);
  // ...and is back in 0.4 s.
  for (int frame = 0; frame < 30; ++frame) director.step(kFrame);
  EXPECT_NEAR(screen->flagSprite()->rotation(), 0, 0.01f);
  EXPECT_FLOAT_EQ(screen->flagSprite()->position().y, screen->flagPos().y);
}

TEST_F(SettingsScreenTest, LanguageChangeRewritesEveryCaptionInTheNewLanguage) {
  useLanguage("uk");
  // One switch is off and the other on, so a rewrite that ignored the stored states would get one
  // of the two captions wrong.
  StorageInterface::setSoundStatus(false);
  screen->changeLanguage();  // uk -> ja, a character language
  ASSERT_EQ(LanguageManager::sharedManager()->selectedLanguage(), "ja");
  EXPECT_EQ(screen->labelSoundOnOff()->string(), text("sound off"));
  EXPECT_EQ(screen->labelMusicOnOff()->string(), text("music on"));
  EXPECT_EQ(screen->labelCredits()->string(), text("credits"));
  EXPECT_EQ(screen->labelResetGame()->string(), text("reset game"));
  // Drawn as TrueType now.
  EXPECT_TRUE(screen->labelCredits()->ttfLabel());
  EXPECT_FALSE(screen->labelCredits()->bmLabel());
}

TEST_F(SettingsScreenTest, UnknownCurrentLanguageSelectsNothing) {
  // "xx" is in no table, so nextLanguage answers with an empty string and changeLanguage must
  // leave the selection as it is.
  LanguageManager::sharedManager()->selectLanguage("xx", LanguageManager::languageStorage());
  screen->changeLanguage();
  EXPECT_EQ(LanguageManager::sharedManager()->selectedLanguage(), "xx");
}

TEST_F(SettingsScreenTest, SoundSwitchSetsTheEffectsVolumeAtOnce) {
  screen->soundOnOff();
  EXPECT_FALSE(StorageInterface::soundStatus());
  // Read straight after the call with no frame between, so the volume has to be set directly and
  // not by a fade.
  EXPECT_FLOAT_EQ(AudioFacade::sharedEngine()->effectsVolume(), 0);
  EXPECT_EQ(screen->labelSoundOnOff()->string(), text("sound off"));
  screen->soundOnOff();
  EXPECT_TRUE(StorageInterface::soundStatus());
  EXPECT_FLOAT_EQ(AudioFacade::sharedEngine()->effectsVolume(), 1);
  EXPECT_EQ(screen->labelSoundOnOff()->string(), text("sound on"));
  const std::vector<std::string> names = events();
  // Counted instead of asked through logged(), which would not notice an event sent twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sound Off"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sound On"), 1);
}

TEST_F(SettingsScreenTest, MusicSwitchStopsAndRestartsTheMenuTrack) {
  // The track may have been started before this point, so only the difference counts: switching
  // off must add no start and switching on exactly one.
  const size_t startsBefore = audio->calls(engine::AudioCallKind::PlayMusic).size();
  screen->musicOnOff();
  EXPECT_FALSE(StorageInterface::musicStatus());
  EXPECT_FALSE(audio->calls(engine::AudioCallKind::StopMusic).empty());
  EXPECT_EQ(screen->labelMusicOnOff()->string(), text("music off"));
  EXPECT_TRUE(logged("Music Off"));

  screen->musicOnOff();
  EXPECT_TRUE(StorageInterface::musicStatus());
  const std::vector<engine::AudioCall> starts = audio->calls(engine::AudioCallKind::PlayMusic);
  ASSERT_EQ(starts.size(), startsBefore + 1);
  EXPECT_EQ(starts.back().file, "music1.m4a");
  EXPECT_EQ(screen->labelMusicOnOff()->string(), text("music on"));
  EXPECT_TRUE(logged("Music On"));
}

TEST_F(SettingsScreenTest, ResetHoldTable) {
  struct Case {
    float seconds;
    int hintAlerts;
    int resetAlerts;
  };
  // The limit is 3 s. A release at 0.1 s or 2.5 s brings the hint; holds of 3.1 s and 6 s bring
  // the reset question and no hint on release. The values keep clear of 3 itself, because a hold
  // is a sum of frame times.
  const Case cases[] = {{0.1f, 1, 0}, {2.5f, 1, 0}, {3.1f, 0, 1}, {6.0f, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The alert of the previous case would otherwise still be the current one, and the new one
    // would wait behind it.
    engine::AlertQueue::instance().reset();
    engine::ModalStack::instance().reset();
    hold(*screen->resetButton(), c.seconds);
    int hints = 0, resetsShown = 0;
    // Only the current alert is sorted by its tag; the empty queue checked below shows that there
    // is no other.
    if (engine::AlertView* alert = shownAlert()) {
      (alert->tag() == SettingsScreen::kHintAlertTag ? hints : resetsShown) += 1;
    }
    EXPECT_EQ(engine::AlertQueue::instance().waiting(), 0u) << "a second alert queued";
    EXPECT_EQ(hints, c.hintAlerts);
    EXPECT_EQ(resetsShown, c.resetAlerts);
    EXPECT_EQ(resets, 0) << "an alert alone never resets";
  }
}

TEST_F(SettingsScreenTest, HintAlertExplainsTheHoldWithTheSafeFormatter) {
  // Called directly, this is what a release before the limit leads to: it only explains the hold
  // and does not touch the progress.
  screen->resetGame();
  engine::AlertView* alert = shownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), text("progress reset"));
  EXPECT_EQ(alert->message(), SettingsScreen::resetHintMessage());
  // The text must contain the number of seconds and no percent sign, which shows that the
  // placeholder was really filled in.
  EXPECT_NE(alert->message().find('3'), std::string::npos);
  EXPECT_EQ(alert->message().find('%'), std::string::npos);
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  screen->clickedButtonAtIndex(*alert, 0);
  EXPECT_EQ(resets, 0);
}

TEST_F(SettingsScreenTest, ResetAlertComesOncePerHoldEvenWhenTheTouchStays) {
  MultiLayerButton& button = *screen->resetButton();
  // The delegate calls are made by hand here, which gives exact times that frames could not.
  // pressedButton opens a hold, and buttonPressedAfterDelay then reports its growing length.
  screen->pressedButton(button);
  screen->buttonPressedAfterDelay(button, 2.9);
  EXPECT_FALSE(shownAlert());
  // The limit itself counts: 2.9 shows nothing, 3.0 shows the alert, and 3.5 in the same hold must
  // not queue another.
  screen->buttonPressedAfterDelay(button, 3.0);
  screen->buttonPressedAfterDelay(button, 3.5);
  ASSERT_TRUE(shownAlert());
  EXPECT_EQ(shownAlert()->tag(), SettingsScreen::kResetAlertTag);
  EXPECT_EQ(engine::AlertQueue::instance().waiting(), 0u);
  // The finger is still down at this point. The mark keeps the later release from running the
  // button's action, which would put the hint on top of the question.
  EXPECT_TRUE(button.ignoreAction());

  // Other buttons held long are none of its business.
  engine::AlertQueue::instance().reset();
  engine::ModalStack::instance().reset();
  // Five seconds is well past the limit, so only the identity of the button can keep the alert
  // away.
  screen->buttonPressedAfterDelay(*screen->soundButton(), 5);
  EXPECT_FALSE(shownAlert());

  // A new hold may ask again.
  screen->pressedButton(button);
  screen->buttonPressedAfterDelay(button, 3.2);
  EXPECT_TRUE(shownAlert());
}

TEST_F(SettingsScreenTest, OnlyResetOkClearsTheProgress) {
  // Two stored values serve as witnesses: the level must survive until the confirmation and then
  // go, while the language must survive the reset too.
  StorageInterface::setSelectedLevelNumber(7);
  StorageInterface::setCurrentLanguage("ru");
  // These alerts are never shown. The screen decides by tag and index alone, so they are enough to
  // try each combination.
  Ptr<engine::AlertView> reset = engine::AlertView::create("t", "m", "c", {"ok"});
  reset->setTag(SettingsScreen::kResetAlertTag);
  Ptr<engine::AlertView> hint = engine::AlertView::create("t", "m", "OK");
  hint->setTag(SettingsScreen::kHintAlertTag);

  screen->clickedButtonAtIndex(*reset, 0);  // "reset cancel"
  screen->clickedButtonAtIndex(*hint, 0);
  // The hint has no second button, but index 1 is where the reset alert has its confirmation. A
  // check of the index without the tag would clear the progress here.
  screen->clickedButtonAtIndex(*hint, 1);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 7);

  screen->clickedButtonAtIndex(*reset, SettingsScreen::kResetConfirmIndex);
  EXPECT_EQ(resets, 1);
  // Only the loss of the 7 is required; which level a reset goes back to is left open.
  EXPECT_NE(StorageInterface::selectedLevelNumber(), 7);
  EXPECT_EQ(StorageInterface::currentLanguage(), "ru");
  EXPECT_TRUE(logged("Reset Game"));
}

TEST_F(SettingsScreenTest, HeldResetConfirmedThroughTheAlertButton) {
  // The whole way by touch: the hold brings the alert, and a tap on its own button must find its
  // way back to the screen as the alert's delegate.
  hold(*screen->resetButton(), 3.2f);
  engine::AlertView* alert = shownAlert();
  ASSERT_TRUE(alert);
  ASSERT_EQ(alert->tag(), SettingsScreen::kResetAlertTag);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), text("reset cancel"));
  EXPECT_EQ(alert->buttonTitleAtIndex(1), text("reset ok"));
  engine::OverlayButton* ok = alert->buttonAtIndex(1);
  ASSERT_TRUE(ok);
  // The button lies inside the alert, so its centre is converted from its own space to world
  // coordinates, unlike the screen's buttons in hold().
  const engine::Vec2 at = ok->convertToWorldSpace({ok->contentSize().width / 2, ok->contentSize().height / 2});
  director.touchDispatcher().touchesBegan({{2, director.convertToUI(at)}});
  director.touchDispatcher().touchesEnded({{2, director.convertToUI(at)}});
  // No frame is stepped after the tap: the handler runs and the alert closes while the touch end
  // is being dispatched.
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(shownAlert());
}

TEST_F(SettingsScreenTest, LeavingLogsTheSelectedLanguageEveryTime) {
  // Drops the event logged when the screen was opened, so the single call expected below can only
  // come from leaving.
  analytics->clear();
  // The fixture still holds the screen, so it is not destroyed here. The event has to come from
  // leaving the scene, not from the destructor.
  scene->removeChild(screen.get());
  const std::vector<engine::RecordingAnalytics::Call> calls = analytics->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "Selected Language");
  EXPECT_EQ(calls[0].parameters.at("language"), "en");
}

TEST_F(SettingsScreenTest, CreditsFadeToANewCreditsScreen) {
  screen->credits();
  // The new scene is the running one only once the fade is over, and 40 frames, about 0.67 s, have
  // to outlast it.
  for (int frame = 0; frame < 40; ++frame) director.step(kFrame);
  engine::Node* running = director.runningScene();
  ASSERT_TRUE(running);
  ASSERT_FALSE(running->children().empty());
  EXPECT_EQ(running->children().front()->className(), "CreditsScreen");
  // Changing scenes counts as leaving too, so the language is logged on this way out as well.
  EXPECT_TRUE(logged("Selected Language"));
}

TEST_F(SettingsScreenTest, BackFadesToANewMainScreen) {
  const engine::Vec2 back = screen->backMainSreenButton()->position();
  // A tap without a frame between press and release, which must be enough for an ordinary button.
  director.touchDispatcher().touchesBegan({{1, director.convertToUI(back)}});
  director.touchDispatcher().touchesEnded({{1, director.convertToUI(back)}});
  for (int frame = 0; frame < 40; ++frame) director.step(kFrame);
  engine::Node* running = director.runningScene();
  ASSERT_TRUE(running && !running->children().empty());
  EXPECT_EQ(running->children().front()->className(), "MainScreen");
}

TEST_F(SettingsScreenTest, MovieButtonLogsAndPlaysTheIntro) {
  screen->movie();
  EXPECT_TRUE(logged("Launch Movie"));
  EXPECT_TRUE(screen->movieIsPlayed());
  // TearDown does not stop the movie, so the test ends it itself while the screen still exists.
  screen->stopMoviePlayer();
}

// A delegate that overrides nothing and only has to be a different object from the screen. It is
// an engine::Ref so that a Ptr can own it.
struct OtherWatcher : engine::Ref, MultiLayerButtonDelegate {};

TEST_F(SettingsScreenTest, AGoneScreenLeavesAnotherButtonDelegateInPlace) {
  Ptr<SettingsScreen> other = engine::create<SettingsScreen>();
  // A reference of its own keeps the button alive after its screen is gone; otherwise there would
  // be nothing left to ask.
  Ptr<MultiLayerButton> button = other->resetButton();
  Ptr<OtherWatcher> watcher = engine::make<OtherWatcher>();
  button->setButtonDelegate(watcher.get());
  // Releases the screen, which was never added to a scene. While going, it may clear the button's
  // delegate only if that is still the screen itself.
  other = nullptr;
  // The watcher has two bases, so its address as a delegate can differ from its address as an
  // object. The cast compares the same base on both sides.
  EXPECT_EQ(button->buttonDelegate(), static_cast<MultiLayerButtonDelegate*>(watcher.get()));
}

}  // namespace
}  // namespace bsk
