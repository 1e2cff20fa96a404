#pragma once
// The in-level pause overlay: a half-dark layer with four buttons (resume, restart, level
// select, main menu), built hidden by every level and added to it at z 200.
//
// show pauses the parent level's whole tree except the menu, shows the menu (buttons
// enabled) and tells the delegate paused(menu); hide undoes that and tells resumed(menu).
// Restart builds a new level of the same name and tag on the main thread (LevelRegistry)
// and fades to it in 0.5 s; level select and main menu take every touch handler off the
// dispatcher, put the wait screen up and leave 0.2 s later (a delayed call on the main run
// loop, which runs while the level is paused). Only the first of these three starts a
// scene change; later presses do nothing. Before the level can be replaced, the leaving
// level's points of this play are added to its accumulated score, so a new level entering
// during the fade reads the right count.
//
// The screens it leaves for are made by factories the application sets (the level-select
// screen at an item, the main screen); without one the main screen stand-in is used and
// the fact is logged. The delegate and the parent level are held weakly. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakDelegate.h"
#include "game/level/PauseMenuDelegate.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/MultiLayerButton.h"

namespace bsk {

class LevelLayer;

class PauseMenu : public BaseLayer {
 public:
  static constexpr const char* kSheet = "menu.plist";
  static constexpr const char* kButtonFrame = "menu-box.png";
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr uint8_t kShadeOpacity = 120;  // of 255
  static constexpr float kLeaveDelay = 0.2f;     // seconds from the press to the change
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr int kWaitScreenZOrder = 100;

  // One button of the menu: its text key, the action and its height as a share of H.
  struct ButtonRow {
    const char* key;
    void (PauseMenu::*action)();
    float y;
  };
  static const std::vector<ButtonRow>& buttonRows();

  // The level-select screen opened at an item of the levels sequence, and the main screen.
  using SelectLevelScreenFactory = std::function<engine::Ptr<engine::Node>(int item)>;
  using MainScreenFactory = std::function<engine::Ptr<engine::Node>()>;
  static void setSelectLevelScreenFactory(SelectLevelScreenFactory factory);
  static void setMainScreenFactory(MainScreenFactory factory);

  bool init() override;
  std::string className() const override { return "PauseMenu"; }

  // Shows or hides the menu and enables or disables its buttons with it.
  void setVisible(bool visible) override;

  void show();
  void hide();

  void selectorResume();
  void selectorReset();
  void selectorLevelSelect();
  void loadLevelSelect();
  void selectorMainMenu();
  void loadMainMenu();

  template <class T>
  void setPauseMenuDelegate(T* delegate) { delegate_.set(delegate); }
  // Empty once the delegate is gone.
  engine::DelegatePtr<PauseMenuDelegate> pauseMenuDelegate() const { return delegate_.lock(); }
  void setParentLevel(LevelLayer* level);
  engine::Ptr<LevelLayer> parentLevel() const;

  // True once restart, level select or main menu started leaving.
  bool isLeaving() const { return leaving_; }
  const std::vector<engine::Ptr<MultiLayerButton>>& buttons() const { return buttons_; }

 private:
  engine::Ptr<MultiLayerButton> makeButton(const ButtonRow& row) const;
  // Claims the one scene change; false when one is already under way.
  bool beginLeaving();
  void leaveAfterWaitScreen(void (PauseMenu::*load)());
  void replaceSceneWith(const engine::Ptr<engine::Node>& screen) const;
  // The finish report and the emptied caches before either screen is built.
  void finishPlay() const;
  static engine::Ptr<engine::Node> makeMainScreen();

  std::vector<engine::Ptr<MultiLayerButton>> buttons_;
  engine::WeakDelegate<PauseMenuDelegate> delegate_;
  engine::Weak<LevelLayer> parentLevel_;
  bool leaving_ = false;
};

}  // namespace bsk
