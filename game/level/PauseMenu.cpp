/*
 * Builds the overlay from a table of button rows and sends the three buttons that leave the level
 * through one latch, leaving_. Resume just undoes show. Restart changes the scene inside its own
 * handler, while level select and main menu share a delayed path: the load step reports the play,
 * empties the caches, and only then builds the next screen. The screen factories are shared by all
 * menus behind a mutex and are copied out before they are called.
 */
#include "game/level/PauseMenu.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/screens/MainScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/WaitLevelScreen.h"

namespace bsk {

namespace {

// The mutex is held just long enough to store or copy a factory. Factories run unlocked, so one
// that itself calls a setter does not deadlock on this non-recursive mutex.
struct Factories {
  std::mutex mutex;
  PauseMenu::SelectLevelScreenFactory selectLevel;
  PauseMenu::MainScreenFactory mainScreen;
};

// Constructed on the first call, so a setter used during another unit's static initialisation
// still finds a ready object.
Factories& factories() {
  static Factories f;
  return f;
}

// Without a language manager the key itself becomes the text, so a button reads "resume" rather
// than being blank.
std::string localized(const char* key) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  return language ? language->localizedStringWithKey(key) : std::string(key);
}

}  // namespace

const std::vector<PauseMenu::ButtonRow>& PauseMenu::buttonRows() {
  // Heights are shares of the window, 0.17 apart: in a window 320 high, resume sits at 0.75 * 320
  // = 240 and main menu at 0.24 * 320 = 76.8.
  static const std::vector<ButtonRow> rows = {
      {"resume", &PauseMenu::selectorResume, 0.75f},
      {"reset", &PauseMenu::selectorReset, 0.58f},
      {"level select", &PauseMenu::selectorLevelSelect, 0.41f},
      {"main menu", &PauseMenu::selectorMainMenu, 0.24f},
  };
  return rows;
}

void PauseMenu::setSelectLevelScreenFactory(SelectLevelScreenFactory factory) {
  std::lock_guard<std::mutex> lock(factories().mutex);
  factories().selectLevel = std::move(factory);
}

void PauseMenu::setMainScreenFactory(MainScreenFactory factory) {
  std::lock_guard<std::mutex> lock(factories().mutex);
  factories().mainScreen = std::move(factory);
}

bool PauseMenu::init() {
  if (!BaseLayer::init()) return false;
  setSnowEnable(false);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
  const engine::Size window = ws();
  addChild(engine::LayerColor::create({0, 0, 0, kShadeOpacity}, window.width, window.height));
  for (const ButtonRow& row : buttonRows()) {
    engine::Ptr<MultiLayerButton> button = makeButton(row);
    // A button that could not be made is skipped, so buttons_ can be shorter than the table and
    // its indexes need not match the rows.
    if (!button) continue;
    button->setPosition(0.5f * window.width, row.y * window.height);
    addChild(button);
    buttons_.push_back(std::move(button));
  }
  // Comes after the loop because setVisible disables just the buttons already in buttons_; hiding
  // earlier would leave them enabled.
  setVisible(false);
  return true;
}

engine::Ptr<MultiLayerButton> PauseMenu::makeButton(const ButtonRow& row) const {
  engine::Ptr<MultiLayerButton> button = engine::create<MultiLayerButton>();
  if (!button) return nullptr;
  // The method is const but the row's action is a non-const member, hence the cast.
  button->setTarget(const_cast<PauseMenu*>(this), row.action);
  button->setShineTaped(false);
  button->setSoundClick(true);
  button->addLayer(engine::Sprite::createWithSpriteFrameName(kButtonFrame));
  button->addLayer(LocalizedLabel::labelWithString(localized(row.key), kFont), true);
  return button;
}

void PauseMenu::setVisible(bool visible) {
  BaseLayer::setVisible(visible);
  for (const engine::Ptr<MultiLayerButton>& button : buttons_) button->setEnable(visible);
}

void PauseMenu::setParentLevel(LevelLayer* level) { parentLevel_ = engine::Weak<LevelLayer>(level); }

engine::Ptr<LevelLayer> PauseMenu::parentLevel() const { return parentLevel_.lock(); }

void PauseMenu::show() {
  // With the parent level gone there is no tree to pause, yet the menu still appears and the
  // delegate is still told.
  if (engine::Ptr<LevelLayer> level = parentLevel()) recursivePauseWithoutSelf(level.get());
  setVisible(true);
  delegate_.with([this](PauseMenuDelegate& d) { d.paused(this); });
}

void PauseMenu::hide() {
  if (engine::Ptr<LevelLayer> level = parentLevel()) recursiveResumeWithoutSelf(level.get());
  setVisible(false);
  delegate_.with([this](PauseMenuDelegate& d) { d.resumed(this); });
}

void PauseMenu::selectorResume() {
  // Once leaving has begun, resuming would restart the level while it is being replaced.
  if (leaving_) return;
  hide();
}

bool PauseMenu::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  for (const engine::Ptr<MultiLayerButton>& button : buttons_) button->setEnable(false);
  return true;
}

void PauseMenu::selectorReset() {
  engine::Ptr<LevelLayer> level = parentLevel();
  // The level is tested first so that a missing one returns without claiming the latch, which
  // would block the other buttons.
  if (!level || !beginLeaving()) return;
  AnalyticsHelper::logPlayAgainCurrentLevelWithScore(level->score(), level->levelName());
  // The new level reads the stored count when it enters, at the start of the fade, while
  // this one exits only at its end: store this play's points first.
  level->storeAccumulatedScore();
  engine::Ptr<engine::Scene> scene = LevelRegistry::instance().sceneWithLevel(level->tag());
  if (!scene) {
    std::fprintf(stderr, "bsk: no mini-game %s to restart\n", level->levelName().c_str());
    // No scene change is coming, so the latch is released; setVisible(true) then re-enables the
    // buttons that beginLeaving disabled.
    leaving_ = false;
    setVisible(true);
    return;
  }
  engine::Director::instance().replaceScene(scene, kFadeSeconds);
}

void PauseMenu::selectorLevelSelect() {
  if (!beginLeaving()) return;
  leaveAfterWaitScreen(&PauseMenu::loadLevelSelect);
}

void PauseMenu::selectorMainMenu() {
  if (!beginLeaving()) return;
  leaveAfterWaitScreen(&PauseMenu::loadMainMenu);
}

// Takes the load step as a member pointer so both exits share the delay. If the wait screen cannot
// be created, leaving goes ahead without it.
void PauseMenu::leaveAfterWaitScreen(void (PauseMenu::*load)()) {
  engine::Director::instance().touchDispatcher().removeAllDelegates();
  if (engine::Ptr<WaitLevelScreen> wait = engine::create<WaitLevelScreen>()) {
    wait->setStopMusic(true);
    addChild(wait, kWaitScreenZOrder);
  }
  engine::Ptr<PauseMenu> self(this);
  engine::RunLoop::main().performAfterDelay(kLeaveDelay, self, [this, load] { (this->*load)(); });
}

void PauseMenu::loadLevelSelect() {
  finishPlay();
  SelectLevelScreenFactory factory;
  {
    std::lock_guard<std::mutex> lock(factories().mutex);
    factory = factories().selectLevel;
  }
  // A missing factory and a factory that returns null end the same way, at the main screen.
  engine::Ptr<engine::Node> screen = factory ? factory(StorageInterface::selectedLevelNumber()) : nullptr;
  if (!screen) {
    std::fprintf(stderr, "bsk: no level-select screen; leaving for the main screen\n");
    screen = makeMainScreen();
  }
  replaceSceneWith(screen);
}

void PauseMenu::loadMainMenu() {
  finishPlay();
  replaceSceneWith(makeMainScreen());
}

// Must run before the next screen is built, or the frames and textures that screen had just loaded
// would be dropped from the caches. If the level is gone, the report is skipped but the caches are
// still emptied.
void PauseMenu::finishPlay() const {
  if (engine::Ptr<LevelLayer> level = parentLevel()) {
    AnalyticsHelper::logFinishCurrentLevelWithScore(level->score(), level->levelName());
  }
  // The screen drawn now keeps its own textures; the next one loads what it needs.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
}

engine::Ptr<engine::Node> PauseMenu::makeMainScreen() {
  MainScreenFactory factory;
  {
    std::lock_guard<std::mutex> lock(factories().mutex);
    factory = factories().mainScreen;
  }
  if (factory) return factory();
  return engine::Ptr<engine::Node>(engine::create<MainScreen>());
}

void PauseMenu::replaceSceneWith(const engine::Ptr<engine::Node>& screen) const {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  // A null screen still gives a scene change, to an empty scene.
  if (screen) scene->addChild(screen);
  engine::Director::instance().replaceScene(scene, kFadeSeconds);
}

}  // namespace bsk
