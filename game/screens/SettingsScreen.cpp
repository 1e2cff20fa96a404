/*
 * Runs the settings screen: five long buttons for language, sound, music, credits and reset, a
 * flag for the current language, and a movie button where a movie can be played. Setup loads the
 * sprite sheets and flag frames first, then builds the widgets, and writes the sound and music
 * captions last from stored settings. The toggles store the new state before rewriting their
 * captions, because the captions are read back from storage. A tap on reset only shows a hint;
 * holding the button opens a confirm alert, and progress is cleared in that alert's callback.
 */
#include "game/screens/SettingsScreen.h"

#include <algorithm>
#include <span>

#include "engine/actions/ContainerActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/MainScreen.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizationTestScene.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

using engine::BlendFunc;
namespace blend = engine::blend;
// Screen blending gives src * (1 - dst) + dst, so it only lightens: 0.5 over 0.5 becomes 0.75, and
// black leaves the background as it was.
constexpr BlendFunc kScreen{blend::kOneMinusDstColor, blend::kOne};
// Multiply blending gives src * dst + dst * (1 - srcAlpha). An opaque 0.5 over 0.8 darkens to 0.4,
// while a fully transparent black pixel keeps the 0.8.
constexpr BlendFunc kMultiply{blend::kDstColor, blend::kOneMinusSrcAlpha};

// One layer of a button picture, bottom first; `own` keeps the sprite's blend.
struct ButtonLayer {
  const char* frame;
  // Read only when `own` is false, which is why a layer with `own` set can leave it empty.
  BlendFunc blend;
  bool own;
  bool taped;
};

// The order matters, since each blended layer works on what the layers before it have drawn.
constexpr ButtonLayer kLongButtonLayers[] = {
    {"uni_long_01.png", kScreen, false, false},   {"uni_long_02.png", kMultiply, false, false},
    {"uni_long_03.png", kMultiply, false, false}, {"uni_long_04.png", {}, true, false},
    {"uni_long_05.png", kMultiply, false, true},  {"uni_long_06.png", kScreen, false, false},
    {"uni_long_07.png", kScreen, false, false},
};

// Fractions of the window.
constexpr float kFlagX = 0.48f;
constexpr float kFlagY = 0.85f;
// Lies above kFlagY, so a strip 0.02 of the window height at the flag's foot stays hidden even at
// rest: 6.4 points in a window 320 high.
constexpr float kFlagClipY = 0.87f;
constexpr float kButtonX = 0.5f;
constexpr float kLanguageY = 0.81f;
// The five long buttons are stacked 0.16 of the window height apart, from 0.81 down to 0.17.
constexpr float kSoundY = 0.65f;
constexpr float kMusicY = 0.49f;
constexpr float kCreditsY = 0.33f;
constexpr float kResetY = 0.17f;
constexpr float kMovieX = 0.9f;
constexpr float kMovieXTall = 0.92f;
constexpr float kMovieY = 0.1f;

constexpr float kCaptionScale = 0.88f;
// Captions sit this share of their own height above the button's centre...
constexpr float kCaptionRise = 0.06f;
// ...but the credits caption this many points.
constexpr float kCreditsCaptionRise = 3;

// The one-button alerts' button; the system's own word.
constexpr const char* kHintButton = "OK";

// Looks the key up in the language selected at the time of the call, so strings already shown must
// be fetched again after a language change. Without a language manager the result is empty.
std::string text(std::string_view key) {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager ? manager->localizedStringWithKey(key) : std::string();
}

// A layer with `own` set goes through the overload that takes no blend, so its sprite's blend
// function is not replaced.
void addLayers(MultiLayerButton& button, std::span<const ButtonLayer> layers) {
  for (const ButtonLayer& layer : layers) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(layer.frame);
    if (layer.own) {
      button.addLayer(sprite, layer.taped);
    } else {
      button.addLayer(sprite, layer.blend, layer.taped);
    }
  }
}

}  // namespace

// Returns null when the screen cannot be created, so a caller has to check before handing the
// result to the director.
engine::Ptr<engine::Scene> SettingsScreen::scene() {
  engine::Ptr<SettingsScreen> layer = engine::create<SettingsScreen>();
  if (!layer) return nullptr;
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(layer);
  return scene;
}

SettingsScreen::~SettingsScreen() {
  // Let go of the reset button's delegate only while it is still this screen.
  if (resetButton_ && resetButton_->buttonDelegate() == static_cast<MultiLayerButtonDelegate*>(this)) {
    resetButton_->setButtonDelegate(nullptr);
  }
  storageLanguage_ = {};
  flagSprite_ = nullptr;
}

// The order counts: loadFlags needs both the loaded sheets and storageLanguage_, and buildFlag
// needs the frames loadFlags collected. The sound and music captions are created empty by
// buildButtons, so they are written only after it.
bool SettingsScreen::init() {
  if (!InterfaceLayer::init()) return false;
  AnalyticsHelper::logEvent(AnalyticsEvent::kGoToSettingsScreen);
  loadSheets();

  storageLanguage_ = LanguageManager::languageStorage();
  loadFlags();

  if (backMainSreenButton()) backMainSreenButton()->setTarget(this, &SettingsScreen::backToMainScreen);
  if (star()) star()->setVisible(false);
  if (starsCountLabel()) starsCountLabel()->setVisible(false);

  buildFlag();
  buildButtons();
  if (canPlayMovie()) buildMovieButton();
  writeSoundCaption();
  writeMusicCaption();
  return true;
}

void SettingsScreen::loadSheets() {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  for (const char* sheet : {kLongButtonSheet, kBigButtonSheet, kFlagsSheet}) cache.addSpriteFramesWithFile(sheet);
}

// Keeps one frame per language code that has a picture in the cache. A language without one gets
// no entry, and a storage value that is not a dictionary leaves the map empty.
void SettingsScreen::loadFlags() {
  flags_.clear();
  if (!storageLanguage_.isDictionary()) return;
  for (const auto& [code, table] : storageLanguage_.asDictionary()) {
    engine::Ptr<engine::SpriteFrame> frame =
        engine::SpriteFrameCache::instance().spriteFrameByName(TextFormat::format(kFlagFrameFormat, code));
    if (frame) flags_[code] = frame;
  }
}

engine::Ptr<engine::SpriteFrame> SettingsScreen::flagFrame(const std::string& code) const {
  auto found = flags_.find(code);
  return found == flags_.end() ? nullptr : found->second;
}

// Steps through the list and wraps at its end: with en, fr, de, the code after "fr" is "de" and
// after "de" it is "en". A code not in the list, or an empty list, gives an empty string, which
// changeLanguage takes as "keep the current language".
std::string SettingsScreen::nextLanguage(const std::string& current, const std::vector<std::string>& languages) {
  auto found = std::find(languages.begin(), languages.end(), current);
  if (found == languages.end()) return {};
  ++found;
  return found == languages.end() ? languages.front() : *found;
}

std::string SettingsScreen::resetHintMessage() {
  // The cast passes a whole number to the format and drops any fraction of the hold time.
  return TextFormat::format(text("hold reset"), static_cast<int>(kResetHoldSeconds));
}

void SettingsScreen::buildFlag() {
  // Kept as a member because changeLanguage slides the flag back to this same spot.
  flagPos_ = {ws().width * kFlagX, ws().height * kFlagY};
  flagSprite_ = ScissorSprite::create();
  if (!flagSprite_) return;
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  if (manager) showFlagOf(manager->selectedLanguage());
  // With the anchor at the lower left corner, flagPos_ is the flag's foot, so lowering it by its
  // own height brings its unrotated top edge to 0.85, below the clip line.
  flagSprite_->setAnchorPoint({0, 0});
  flagSprite_->setPosition(flagPos_);
  // Only the part above the clip line shows: the flag stands on the top edge of the
  // language button.
  flagSprite_->setScissor({0, ws().height * kFlagClipY, ws().width, ws().height});
  addChild(flagSprite_, kWidgetZOrder);
}

// A code without a frame leaves the picture already shown in place.
void SettingsScreen::showFlagOf(const std::string& code) {
  if (!flagSprite_) return;
  if (engine::Ptr<engine::SpriteFrame> frame = flagFrame(code)) flagSprite_->setDisplayFrame(frame);
}

// The caption is added after the picture layers so that it lies on top of them. It is only scaled
// here; placeCaptions positions it, once the button is stored in its member.
engine::Ptr<MultiLayerButton> SettingsScreen::makeLongButton(void (SettingsScreen::*action)(),
                                                             const engine::Ptr<LocalizedLabel>& caption, float y) {
  engine::Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, action);
  if (!button) return nullptr;
  addLayers(*button, kLongButtonLayers);
  if (caption) {
    caption->setScale(kCaptionScale);
    button->addLayer(caption, false);
  }
  button->setPosition(ws().width * kButtonX, ws().height * y);
  addChild(button, kWidgetZOrder);
  return button;
}

void SettingsScreen::buildButtons() {
  auto caption = [](std::string_view key) {
    return LocalizedLabel::labelWithString(key.empty() ? std::string() : text(key), kCaptionFont);
  };
  labelChangeLanguage_ = caption("language");
  labelSoundOnOff_ = caption("");
  labelMusicOnOff_ = caption("");
  labelCredits_ = caption("credits");
  labelResetGame_ = caption("reset game");

  languageButton_ = makeLongButton(&SettingsScreen::changeLanguage, labelChangeLanguage_, kLanguageY);
  soundButton_ = makeLongButton(&SettingsScreen::soundOnOff, labelSoundOnOff_, kSoundY);
  musicButton_ = makeLongButton(&SettingsScreen::musicOnOff, labelMusicOnOff_, kMusicY);
  creditsButton_ = makeLongButton(&SettingsScreen::credits, labelCredits_, kCreditsY);
  resetButton_ = makeLongButton(&SettingsScreen::resetGame, labelResetGame_, kResetY);
  // Routes the press and hold callbacks to this screen; the button's plain action leads only to
  // the hint.
  if (resetButton_) resetButton_->setButtonDelegate(this);
  placeCaptions();
}

// Each caption sits centred on its button, a little raised; called again whenever a caption
// gets a new text, since its height may change with it.
void SettingsScreen::placeCaptions() {
  // A caption 50 points high rises 50 * 0.06 = 3 points above the centre. A missing button or
  // caption is skipped, so this can run with a partly built screen.
  auto place = [](const engine::Ptr<MultiLayerButton>& button, const engine::Ptr<LocalizedLabel>& caption,
                  bool byPoints) {
    if (!button || !caption) return;
    const engine::Size size = button->contentSize();
    const float rise = byPoints ? kCreditsCaptionRise : caption->contentSize().height * kCaptionRise;
    caption->setPosition(size.width / 2, size.height / 2 + rise);
  };
  place(languageButton_, labelChangeLanguage_, false);
  place(soundButton_, labelSoundOnOff_, false);
  place(musicButton_, labelMusicOnOff_, false);
  place(creditsButton_, labelCredits_, true);
  place(resetButton_, labelResetGame_, false);
}

void SettingsScreen::buildMovieButton() {
  movieButton_ = MultiLayerButton::multiLayerButtonWithTarget(this, &SettingsScreen::movie);
  if (!movieButton_) return;
  addRoundButtonLayers(*movieButton_, kMovieIcon);
  // The tall phone screen is 568 points across in landscape.
  const bool tallScreen = ws().width == 568;
  // At 568 points across, the centre lies at 0.92 * 568 = 522.56 instead of 511.2.
  movieButton_->setPosition(ws().width * (tallScreen ? kMovieXTall : kMovieX), ws().height * kMovieY);
  addChild(movieButton_, kWidgetZOrder);
}

// Reads the stored status, so a caller that changes the setting must store it first.
void SettingsScreen::writeSoundCaption() {
  if (labelSoundOnOff_) labelSoundOnOff_->setString(text(StorageInterface::soundStatus() ? "sound on" : "sound off"));
  placeCaptions();
}

void SettingsScreen::writeMusicCaption() {
  if (labelMusicOnOff_) labelMusicOnOff_->setString(text(StorageInterface::musicStatus() ? "music on" : "music off"));
  placeCaptions();
}

// The first three captions need no placing of their own, because the sound and music writers each
// end by placing all five.
void SettingsScreen::writeCaptions() {
  if (labelChangeLanguage_) labelChangeLanguage_->setString(text("language"));
  if (labelCredits_) labelCredits_->setString(text("credits"));
  if (labelResetGame_) labelResetGame_->setString(text("reset game"));
  writeSoundCaption();
  writeMusicCaption();
}

// Reports the language in use when the screen is left, so stepping through several languages logs
// one choice rather than each step.
void SettingsScreen::onExit() {
  InterfaceLayer::onExit();
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  const std::string code = manager ? manager->selectedLanguage() : std::string();
  AnalyticsHelper::logEvent(AnalyticsEvent::kSelectedLanguage,
                            engine::ServiceParameters{{std::string(AnalyticsEvent::kLanguageParameter), code}});
}

// Drops the flag out of sight, selects the next language, then raises the flag of whichever
// language is now selected. Captions are rewritten after the selection, since text() reads from
// the selected language.
void SettingsScreen::changeLanguage() {
  if (flagSprite_) {
    // A tap during the previous slide would otherwise leave two moves acting on the flag; starting
    // from flagPos_ rather than the current position also keeps repeated taps from shifting it.
    flagSprite_->stopAllActions();
    flagSprite_->setRotation(kFlagStartAngle);
    flagSprite_->setPosition(flagPos_.x, flagPos_.y - flagSprite_->contentSize().height);
  }

  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  if (!manager) return;
  const std::string next = nextLanguage(manager->selectedLanguage(), manager->languages());
  if (!next.empty()) manager->selectLanguage(next, storageLanguage_);

  if (flagSprite_) {
    // Asks the manager again instead of using `next`, which is empty when no following language
    // was found.
    showFlagOf(manager->selectedLanguage());
    flagSprite_->runAction(engine::Spawn::create(engine::RotateTo::create(kFlagTurnDuration, kFlagRestingAngle),
                                                 engine::MoveTo::create(kFlagTurnDuration, flagPos_)));
  }
  writeCaptions();
  StorageInterface::setCurrentLanguage(manager->selectedLanguage());
}

// Effects are muted through their volume, and the status is stored even when there is no audio
// engine.
void SettingsScreen::soundOnOff() {
  const bool on = !StorageInterface::soundStatus();
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->setEffectsVolume(on ? 1.0f : 0.0f);
  StorageInterface::setSoundStatus(on);
  writeSoundCaption();
  AnalyticsHelper::logEvent(on ? AnalyticsEvent::kSoundOn : AnalyticsEvent::kSoundOff);
}

void SettingsScreen::musicOnOff() {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  const bool wasOn = StorageInterface::musicStatus();
  if (wasOn) {
    if (audio) audio->stopBackgroundMusic();
  } else if (audio) {
    // Restores full volume before playing, so music whose volume was lowered earlier does not
    // restart too quiet to hear.
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic(kMenuMusicFile, true);
  }
  StorageInterface::setMusicStatus(!wasOn);
  writeMusicCaption();
  AnalyticsHelper::logEvent(wasOn ? AnalyticsEvent::kMusicOff : AnalyticsEvent::kMusicOn);
}

void SettingsScreen::credits() {
  if (engine::Ptr<engine::Scene> next = CreditsScreen::scene()) {
    engine::Director::instance().replaceScene(next, kFadeDuration);
  }
}

void SettingsScreen::backToMainScreen() {
  engine::Ptr<MainScreen> main = engine::create<MainScreen>();
  if (!main) return;
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  next->addChild(main);
  engine::Director::instance().replaceScene(next, kFadeDuration);
}

// The tag and delegate are set before the alert is shown, so that clickedButtonAtIndex can tell
// which alert is answering.
void SettingsScreen::showAlert(engine::Ptr<engine::AlertView> alert, int tag) {
  if (!alert) return;
  alert->setTag(tag);
  alert->setDelegate(this);
  alert->show();
}

// The action of a plain tap: it resets nothing and only explains how long to hold the button.
void SettingsScreen::resetGame() {
  showAlert(engine::AlertView::create(text("progress reset"), resetHintMessage(), kHintButton), kHintAlertTag);
}

// Each new press of the reset button allows the confirm alert to open once more.
void SettingsScreen::pressedButton(MultiLayerButton& button) {
  if (&button == resetButton_.get()) resetAlertShownThisHold_ = false;
}

// Ignores other buttons and holds shorter than kResetHoldSeconds. The flag limits the alert to one
// per press, however often this is called while the finger stays down.
void SettingsScreen::buttonPressedAfterDelay(MultiLayerButton& button, double seconds) {
  if (&button != resetButton_.get() || seconds < kResetHoldSeconds || resetAlertShownThisHold_) return;
  resetAlertShownThisHold_ = true;
  // Keeps the button's own action from following the hold, as resetGame would add the hint to the
  // confirm alert.
  button.setIgnoreAction(true);
  showAlert(engine::AlertView::create(text("progress reset"), text("reset message"), text("reset cancel"),
                                      {text("reset ok")}),
            kResetAlertTag);
}

// Both alerts answer here. The hint's tag and every index except the confirming one fall through
// the check, so cancelling leaves progress untouched.
void SettingsScreen::clickedButtonAtIndex(engine::AlertView& alert, int index) {
  if (alert.tag() != kResetAlertTag || index != kResetConfirmIndex) return;
  StorageInterface::resetGameProgress();
  AnalyticsHelper::logEvent(AnalyticsEvent::kResetGame);
}

void SettingsScreen::movie() {
  AnalyticsHelper::logEvent(AnalyticsEvent::kLaunchMovie);
  playMovieIntro();
}

// The factory captures nothing of this screen and builds a new one when called, so it stays usable
// after this screen has been replaced.
void SettingsScreen::localizationAction() {
  // The text scene's Back leads here again.
  LocalizationTestScene::setBackSceneFactory([] { return SettingsScreen::scene(); });
  if (engine::Ptr<LocalizationTestScene> next = engine::create<LocalizationTestScene>()) {
    engine::Director::instance().replaceScene(next);
  }
}

}  // namespace bsk
