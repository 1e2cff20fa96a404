#pragma once
// The settings screen, reached from the main screen's settings button: five long buttons
// (language, sound, music, credits, reset progress) under the flag of the current language,
// and, where movies play, a button that replays the intro. It keeps the base layer's back
// button (to the main screen) and hides the star counter.
//
// Language: each press selects the next language of the tables (wrapping to the first),
// turns the new flag up into place, rewrites the five captions in the new language and
// stores the choice in the profile.
//
// Back: the base layer's button, leading straight to a new main screen (this screen knows the
// main screen; the base's own action depends on the application's hook).
//
// Reset: a tap only explains, in an alert (tag kHintAlertTag), that the button must be held.
// Held kResetHoldSeconds or more, the button is told to drop its action and the reset alert
// (tag kResetAlertTag) comes up, once per hold; its "reset ok" button (index 1) clears the
// progress. The alert takes the touch away from the button, which ends the press without an
// action.
//
// Window coordinates are points, origin bottom-left. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/plist/Value.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/AlertView.h"
#include "engine/ui/AlertViewDelegate.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/ScissorSprite.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/MultiLayerButtonDelegate.h"

namespace bsk {

class SettingsScreen : public InterfaceLayer,
                       public engine::AlertViewDelegate,
                       public MultiLayerButtonDelegate {
 public:
  static constexpr double kResetHoldSeconds = 3;
  static constexpr int kResetAlertTag = 1;
  static constexpr int kHintAlertTag = 2;
  // The reset alert's "reset ok" button; its cancel button is 0.
  static constexpr int kResetConfirmIndex = 1;
  static constexpr float kFadeDuration = 0.5f;  // seconds, to the credits or the main screen
  static constexpr float kFlagTurnDuration = 0.4f;  // seconds
  static constexpr float kFlagRestingAngle = 0;     // degrees
  static constexpr float kFlagStartAngle = -90;     // degrees
  static constexpr const char* kCaptionFont = "dragu.fnt";
  static constexpr const char* kFlagFrameFormat = "flag_%@.png";
  static constexpr const char* kFlagsSheet = "flags.plist";
  static constexpr const char* kLongButtonSheet = "universal_button_long.plist";
  static constexpr const char* kBigButtonSheet = "universal_button_big.plist";
  static constexpr const char* kMovieIcon = "movie.png";
  static constexpr const char* kMenuMusicFile = "music1.m4a";

  // A new scene holding a new settings screen (null when the screen cannot be built).
  static engine::Ptr<engine::Scene> scene();

  SettingsScreen() = default;
  ~SettingsScreen() override;
  bool init() override;
  std::string className() const override { return "SettingsScreen"; }
  // After the base's: logs "Selected Language" with the current code, changed or not.
  void onExit() override;

  // ---- Button actions ---------------------------------------------------------------------
  void changeLanguage();
  void soundOnOff();
  void musicOnOff();
  // Fades to a new credits screen.
  void credits();
  // The back button: fades to a new main screen.
  void backToMainScreen();
  // A tap on the reset button: the hint alert only.
  void resetGame();
  void movie();
  // Opens the development text scene, whose Back returns here. No button calls it.
  void localizationAction();

  // ---- MultiLayerButtonDelegate (the reset button) ----------------------------------------
  void pressedButton(MultiLayerButton& button) override;
  void buttonPressedAfterDelay(MultiLayerButton& button, double seconds) override;

  // ---- AlertViewDelegate ------------------------------------------------------------------
  void clickedButtonAtIndex(engine::AlertView& alert, int index) override;

  // ---- State ------------------------------------------------------------------------------
  const engine::plist::Value& storageLanguage() const { return storageLanguage_; }
  void setStorageLanguage(engine::plist::Value tables) { storageLanguage_ = std::move(tables); }
  const engine::Ptr<ScissorSprite>& flagSprite() const { return flagSprite_; }
  void setFlagSprite(engine::Ptr<ScissorSprite> sprite) { flagSprite_ = std::move(sprite); }
  engine::Vec2 flagPos() const { return flagPos_; }
  // Language code to its flag frame; codes without a loaded frame are left out.
  const std::map<std::string, engine::Ptr<engine::SpriteFrame>>& flags() const { return flags_; }

  const engine::Ptr<LocalizedLabel>& labelChangeLanguage() const { return labelChangeLanguage_; }
  const engine::Ptr<LocalizedLabel>& labelSoundOnOff() const { return labelSoundOnOff_; }
  const engine::Ptr<LocalizedLabel>& labelMusicOnOff() const { return labelMusicOnOff_; }
  const engine::Ptr<LocalizedLabel>& labelCredits() const { return labelCredits_; }
  const engine::Ptr<LocalizedLabel>& labelResetGame() const { return labelResetGame_; }
  // The buttons, null when not built (the movie button without movie support).
  const engine::Ptr<MultiLayerButton>& languageButton() const { return languageButton_; }
  const engine::Ptr<MultiLayerButton>& soundButton() const { return soundButton_; }
  const engine::Ptr<MultiLayerButton>& musicButton() const { return musicButton_; }
  const engine::Ptr<MultiLayerButton>& creditsButton() const { return creditsButton_; }
  const engine::Ptr<MultiLayerButton>& resetButton() const { return resetButton_; }
  const engine::Ptr<MultiLayerButton>& movieButton() const { return movieButton_; }
  // Whether the reset alert came up during the current (or last) hold.
  bool resetAlertShownThisHold() const { return resetAlertShownThisHold_; }

  // The message of the hint alert: the "hold reset" text filled with kResetHoldSeconds.
  static std::string resetHintMessage();
  // The code after `current` in `languages`, wrapping to the first; "" when `current` is
  // not in the list.
  static std::string nextLanguage(const std::string& current, const std::vector<std::string>& languages);

 private:
  void loadSheets();
  void loadFlags();
  void buildFlag();
  void buildButtons();
  void buildMovieButton();
  engine::Ptr<MultiLayerButton> makeLongButton(void (SettingsScreen::*action)(),
                                               const engine::Ptr<LocalizedLabel>& caption, float y);
  void placeCaptions();
  engine::Ptr<engine::SpriteFrame> flagFrame(const std::string& code) const;
  void showFlagOf(const std::string& code);
  void writeCaptions();
  void writeSoundCaption();
  void writeMusicCaption();
  void showAlert(engine::Ptr<engine::AlertView> alert, int tag);

  engine::Ptr<LocalizedLabel> labelChangeLanguage_;
  engine::Ptr<LocalizedLabel> labelSoundOnOff_;
  engine::Ptr<LocalizedLabel> labelMusicOnOff_;
  engine::Ptr<LocalizedLabel> labelCredits_;
  engine::Ptr<LocalizedLabel> labelResetGame_;
  engine::Vec2 flagPos_;
  std::map<std::string, engine::Ptr<engine::SpriteFrame>> flags_;
  engine::plist::Value storageLanguage_;
  engine::Ptr<ScissorSprite> flagSprite_;

  engine::Ptr<MultiLayerButton> languageButton_;
  engine::Ptr<MultiLayerButton> soundButton_;
  engine::Ptr<MultiLayerButton> musicButton_;
  engine::Ptr<MultiLayerButton> creditsButton_;
  engine::Ptr<MultiLayerButton> resetButton_;
  engine::Ptr<MultiLayerButton> movieButton_;
  bool resetAlertShownThisHold_ = false;
};

}  // namespace bsk
