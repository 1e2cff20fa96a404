#pragma once
// The level-select screen: one box per item of the visible levels sequence on a paged
// horizontal picker, the centred box's title above it and a row of page dots below. Boxes
// carry a padlock while the player's total stars do not reach them, a bare lock holder while
// their mini-game is announced for a later date (releasing one opens a pop-up with a live
// countdown), and open with an animation the first time they are centred after becoming
// available. Releasing the centred open box of a mini-game launches it: every touch handler
// goes, the wait overlay covers the screen, the menu music fades out by 0.0125 a frame and
// the mini-game is built on a worker thread; 1.0 s later the director fades (0.5 s) to it.
//
// Threads: everything runs on the main thread except the level-building worker, which runs
// the mini-game's initialiser. isBuildingLevel() answers true from the release until the
// worker has handed its scene to the director.
//
// Delegates: the boxes, the picker and the pop-ups hold this screen weakly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Scene.h"
#include "engine/plist/Value.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "game/text/LabelSprite.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/PopUpLayer.h"
#include "game/ui/PopUpLayerDelegate.h"
#include "game/ui/ScrollPickerLayer.h"
#include "game/ui/ScrollPickerLayerDelegate.h"
#include "game/ui/TouchMultiLayerItem.h"
#include "game/ui/TouchMultiLayerItemDelegate.h"

namespace bsk {

class SelectLevelScreen : public InterfaceLayer,
                          public TouchMultiLayerItemDelegate,
                          public ScrollPickerLayerDelegate,
                          public PopUpLayerDelegate {
 public:
  // Stacking order of the pop-ups and the wait overlay over the screen.
  static constexpr int kOverlayZOrder = 100;
  static constexpr float kLaunchDelay = 1.0f;           // seconds the worker waits
  static constexpr float kLaunchFadeDuration = 0.5f;    // seconds of the fade to the mini-game
  static constexpr float kVolumeFadeStep = 0.0125f;     // music volume lost per frame
  static constexpr float kLaunchTimerInterval = 1.0f;   // seconds between countdown updates
  static constexpr int kManyDots = 16;                  // dots shrink beyond this count

  // Where the mini-games come from, by class name ("Level01"). The application sets it at
  // launch (over the level registry); without it no mini-game exists and releasing a
  // mini-game's box does nothing. `create` runs the mini-game's initialiser and is called on
  // the level-building worker thread; `exists` on the main thread.
  struct LevelFactory {
    std::function<bool(const std::string& className)> exists;
    std::function<engine::Ptr<engine::Node>(const std::string& className)> create;
  };
  static void setLevelFactory(LevelFactory factory);

  // The screen opened at `itemNumber` (an index into the visible levels sequence; one past
  // the end opens at 0). With `unlockAnimation` the box plays its unlock animation once the
  // entering transition is over.
  static engine::Ptr<SelectLevelScreen> create(int32_t itemNumber, bool unlockAnimation = false);
  // A new scene holding such a screen.
  static engine::Ptr<engine::Scene> scene(int32_t itemNumber, bool unlockAnimation = false);

  // True from a launch's release until its scene is handed to the director.
  static bool isBuildingLevel();
  // Waits for a worker still building a mini-game (tests and teardown; main thread).
  static void waitForLevelBuilder();

  ~SelectLevelScreen() override;
  std::string className() const override { return "SelectLevelScreen"; }

  bool initWithSelectLevelItemNumber(int32_t itemNumber, bool withUnlockAnimation);
  bool initWithSelectLevelItemNumber(int32_t itemNumber) { return initWithSelectLevelItemNumber(itemNumber, false); }
  bool init() override { return initWithSelectLevelItemNumber(0, false); }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // ScrollPickerLayerDelegate.
  void selectedItemPage(ScrollPickerLayer& picker, int32_t item) override;
  void scrollItemPage(ScrollPickerLayer& picker, int32_t item) override;
  // TouchMultiLayerItemDelegate: a released open box.
  void selectItem(TouchMultiLayerItem& item) override;
  // PopUpLayerDelegate.
  void popUpLayerDidEnter(PopUpLayer* popUp) override;
  void popUpLayerClosed(PopUpLayer* popUp) override;

  // Scheduled call-backs (dt in seconds).
  void updateLaunchTimer(float dt);
  void fadeVolume(float dt);
  // The launch-date pop-up's share buttons.
  void postTimerFacebook();
  void postTimerTwitter();

  // ---- Properties -------------------------------------------------------------------------
  const engine::Ptr<ScrollPickerLayer>& scrollPicker() const { return scrollPicker_; }
  const engine::plist::Array& levelsSequence() const { return levelsSequence_; }
  void setLevelsSequence(engine::plist::Array sequence) { levelsSequence_ = std::move(sequence); }
  const engine::Ptr<engine::Node>& titleLevelLabel() const { return titleLevelLabel_; }
  void setTitleLevelLabel(engine::Ptr<engine::Node> label) { titleLevelLabel_ = std::move(label); }
  const engine::Ptr<PopUpLayer>& launchDatePopUp() const { return launchDatePopUp_; }
  void setLaunchDatePopUp(engine::Ptr<PopUpLayer> popUp) { launchDatePopUp_ = std::move(popUp); }
  engine::Ptr<engine::LabelBMFont> updateTimerLabel() const { return updateTimerLabel_.lock(); }
  const std::vector<engine::Ptr<engine::Sprite>>& dots() const { return dots_; }
  const engine::Ptr<engine::Sprite>& selectedDot() const { return selectedDot_; }
  const engine::Ptr<engine::Node>& dotsNode() const { return dotsNode_; }
  int32_t prevItemNumber() const { return prevItemNumber_; }
  int32_t unlockItemNumber() const { return unlockItemNumber_; }
  // The box of picker item `index`, or null when the index names none.
  TouchMultiLayerItem* itemAt(int32_t index) const;
  // Whether a launch has begun on this screen.
  bool isLaunching() const { return launching_; }

 private:
  enum class ItemType { Level, MultiplayerLevel, Facebook, GetOriginal, ComingSoon, Other };
  static ItemType itemType(const engine::plist::Value& item);
  ItemType itemTypeAt(int32_t index) const;
  std::string titleForItem(int32_t index) const;
  bool isStarLocked(int32_t index) const;

  void loadSheets();
  void buildTitle();
  void buildPicker();
  void buildMarker();
  engine::Ptr<TouchMultiLayerItem> buildBox(int32_t index, bool animatedStartBox);
  void addLock(TouchMultiLayerItem& box, int32_t index, bool animatedStartBox);
  void addStarRequirement(TouchMultiLayerItem& box, engine::Sprite& lockHolder, int32_t starsNeeded);
  void addDot(int32_t index, float scale);
  void placeDots(float scale);
  void rebuildTitle(int32_t index);
  void restoreStarLock(TouchMultiLayerItem& box, int32_t index);

  bool isPopUpOpen() const;
  void openLaunchDatePopUp(TouchMultiLayerItem& box);
  void showRatePrompt(const std::string& textKey);
  void launchLevel(TouchMultiLayerItem& box);
  void presentBuiltLevel();

  engine::Ptr<ScrollPickerLayer> scrollPicker_;
  engine::plist::Array levelsSequence_;
  engine::Ptr<engine::Node> titleLevelLabel_;
  std::vector<engine::Ptr<engine::Sprite>> dots_;
  engine::Ptr<engine::Node> dotsNode_;
  engine::Ptr<engine::Sprite> selectedDot_;
  engine::Ptr<engine::Animation> selectedDotAnimation_;
  int32_t prevItemNumber_ = 0;
  int32_t unlockItemNumber_ = -1;
  engine::Ptr<PopUpLayer> launchDatePopUp_;
  engine::Weak<engine::LabelBMFont> updateTimerLabel_;
  bool launching_ = false;
  // The level builder this screen started is due to hand over its scene (1.0 s passed).
  bool launchDue_ = false;
  // Whether this screen started the level builder (its destructor then waits for it).
  bool startedBuilder_ = false;
  int32_t totalStars_ = 0;
  int32_t titleItemNumber_ = -1;
  std::vector<engine::Weak<PopUpLayer>> openPopUps_;
};

}  // namespace bsk
