#pragma once
// A development scene that flashes every text of the current language once, each for
// kTextTime seconds, in the game's own label so that a translator's text that a font cannot
// show, or that overflows the screen, is seen at once. "Start" runs through the texts from
// the first key; "Back" leaves for the settings screen. Reached only through the launcher's
// development option (`bsk --dev localization-test`), never in a player's run.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/text/LabelSprite.h"
#include "game/ui/TouchDownMenu.h"

namespace bsk {

class LocalizationTestScene : public engine::Scene {
 public:
  static constexpr std::string_view kDeveloperScreen = "localization-test";
  static constexpr std::string_view kFontFile = "dragu.fnt";
  static constexpr std::string_view kBackText = "Back";
  static constexpr std::string_view kStartText = "Start";
  static constexpr float kTextTime = 0.01f;  // seconds each text is shown

  // The scene "Back" opens (the settings screen); with none set, "Back" does nothing.
  using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;
  static void setBackSceneFactory(SceneFactory factory);

  std::string className() const override { return "LocalizationTestScene"; }

  // Takes the window size and the current language's keys, and adds the menu.
  bool init() override;

  // "Start": from the first key again (the language's keys read anew), replacing any text
  // still shown, so that two runs never overlap.
  void start();
  // "Back": the settings screen, without a transition.
  void back();
  // Shows the text of the key at index() and moves on; past the last key it stops.
  void showNextText();

  const std::vector<std::string>& keys() const { return keys_; }
  void setKeys(std::vector<std::string> keys) { keys_ = std::move(keys); }
  size_t index() const { return index_; }
  engine::Size ws() const { return ws_; }
  TouchDownMenu* menu() const { return menu_.get(); }
  // The text on screen now; null between texts and after the last.
  engine::Ptr<LabelSprite> shownLabel() const { return shownLabel_.lock(); }

 private:
  static std::vector<std::string> currentKeys();
  void removeShownLabel();

  std::vector<std::string> keys_;
  size_t index_ = 0;
  engine::Size ws_;
  engine::Ptr<TouchDownMenu> menu_;
  engine::Weak<LabelSprite> shownLabel_;
};

}  // namespace bsk
