/*
 * Builds the end screen of a two-player duel from sprites the caller hands over, then leads to
 * level select or a rematch. showWithTag puts the screen from initWithTag in a new scene;
 * initWithLevel strips the inherited star counter and back button and adds its own background,
 * title, pictures and buttons. Both ways out share leaving_, so once one is taken the other does
 * nothing. The scenes they open come from a program-wide pair of factories, read at the moment of
 * leaving.
 */
#include "game/results/ScoreScreenSumo.h"

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelRegistry.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/WaitLevelScreen.h"

namespace bsk {

namespace {

// The mini-game of a number, made on the main thread from the registry of mini-games.
ScoreScreenSumo::LevelFactory defaultLevelFactory() {
  return [](int levelNumber) { return LevelRegistry::instance().sceneWithLevel(levelNumber); };
}

// The level-select screen at an item.
ScoreScreenSumo::LevelSelectFactory defaultLevelSelectFactory() {
  return [](int item) { return SelectLevelScreen::scene(item); };
}

struct Factories {
  ScoreScreenSumo::LevelSelectFactory levelSelect = defaultLevelSelectFactory();
  ScoreScreenSumo::LevelFactory level = defaultLevelFactory();
};

// One pair for the whole program, built on first use, so a setter may run before any screen
// exists.
Factories& factories() {
  static Factories instance;
  return instance;
}

// Fractions of the window size.
constexpr engine::Vec2 kTitlePosition{0.5f, 0.9f};
constexpr engine::Vec2 kWinPosition{0.5f, 0.37f};
// In a draw the pictures stand 0.16 of the width either side of the centre. In a 480 by 320 window
// that is x 163 and 317 at y 96, against x 240 and y 118 for a lone winner.
constexpr engine::Vec2 kDrawFirstPosition{0.34f, 0.3f};
constexpr engine::Vec2 kDrawSecondPosition{0.66f, 0.3f};
constexpr engine::Vec2 kLevelSelectPosition{0.1f, 0.1f};
constexpr engine::Vec2 kReplayPosition{0.9f, 0.1f};

// A new sprite of what `sprite` shows now: its frame, or for a sprite made from a picture
// file its texture rectangle. Nothing of the sprite's own look comes along.
engine::Ptr<engine::Sprite> pictureOf(const engine::Sprite* sprite) {
  // A missing sprite gives an empty one, so addPictures can place and add the result without a
  // null check.
  if (!sprite) return engine::create<engine::Sprite>();
  if (const engine::Ptr<engine::SpriteFrame>& frame = sprite->displayFrame()) {
    return engine::Sprite::createWithSpriteFrame(frame);
  }
  // The rectangle goes along because a picture cut from a larger texture would otherwise show the
  // whole texture.
  if (sprite->texture()) return engine::Sprite::createWithTexture(sprite->texture(), sprite->textureRect());
  return engine::create<engine::Sprite>();
}

}  // namespace

// A change also reaches a screen already showing, because loadLevelSelect looks the factory up
// when it runs.
void ScoreScreenSumo::setLevelSelectFactory(LevelSelectFactory factory) {
  factories().levelSelect = factory ? std::move(factory) : defaultLevelSelectFactory();
}
void ScoreScreenSumo::setLevelFactory(LevelFactory factory) {
  factories().level = factory ? std::move(factory) : defaultLevelFactory();
}

// A static maker despite its name: it constructs the screen, then passes the arguments to
// initWithLevel. On failure the half-built screen is released here.
engine::Ptr<ScoreScreenSumo> ScoreScreenSumo::initWithTag(int levelNumber, const engine::Sprite* winSprite,
                                                          const engine::Sprite* drawSprite, const std::string& title,
                                                          const std::string& bgFileName) {
  engine::Ptr<ScoreScreenSumo> screen = engine::make<ScoreScreenSumo>();
  if (!screen->initWithLevel(levelNumber, winSprite, drawSprite, title, bgFileName)) return nullptr;
  return screen;
}

void ScoreScreenSumo::showWithTag(int levelNumber, const engine::Sprite* winSprite, const engine::Sprite* drawSprite,
                                  const std::string& title, const std::string& bgFileName) {
  engine::Ptr<ScoreScreenSumo> screen = initWithTag(levelNumber, winSprite, drawSprite, title, bgFileName);
  if (!screen) return;
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(screen);
  engine::Director::instance().replaceScene(scene, kFadeDuration, engine::colors::black);
}

engine::Ptr<engine::Scene> ScoreScreenSumo::developerScene(bool draw) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSumoSheet);
  engine::Ptr<engine::Sprite> red = engine::Sprite::createWithSpriteFrameName("sumo-red.png");
  engine::Ptr<engine::Sprite> blue = engine::Sprite::createWithSpriteFrameName("sumo-blue.png");
  engine::Ptr<LanguageManager> texts = LanguageManager::sharedManager();
  const char* titleKey = draw ? "draw" : "red won";
  const std::string title = texts ? texts->localizedStringWithKey(titleKey) : std::string(titleKey);
  // Both frogs may go when this function returns, since pictureOf has made new sprites from them.
  // The null second sprite is what makes the result a win.
  engine::Ptr<ScoreScreenSumo> screen =
      initWithTag(kSumoLevel, red.get(), draw ? blue.get() : nullptr, title, kSumoBackground);
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  if (screen) scene->addChild(screen);
  return scene;
}

// The background goes in before the pictures because both use the default z order, so the order of
// adding keeps the pictures on top. The sheets must be loaded before makeButton, which fetches the
// icons by frame name.
bool ScoreScreenSumo::initWithLevel(int levelNumber, const engine::Sprite* winSprite,
                                    const engine::Sprite* drawSprite, const std::string& title,
                                    const std::string& bgFileName) {
  if (!InterfaceLayer::init()) return false;
  // The mini-game's music goes on under this screen.
  setLevelUIScene(true);

  // No star count here: the counter and its label go, with what they hold.
  if (star()) {
    star()->removeAllChildren();
    star()->removeFromParent();
  }
  if (starsCountLabel()) {
    starsCountLabel()->removeAllChildren();
    starsCountLabel()->removeFromParent();
  }
  setStar(nullptr);
  setStarsCountLabel(nullptr);

  levelTag_ = levelNumber;
  replaceBackground(bgFileName);
  addTitle(title);
  addPictures(winSprite, drawSprite);

  if (backMainSreenButton()) backMainSreenButton()->removeFromParent();
  setBackMainSreenButton(nullptr);

  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kButtonSheet);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kIconSheet);
  levelSelectButton_ = makeButton(&ScoreScreenSumo::selectLevelScreen, kLevelsIcon, kLevelSelectPosition);
  replayButton_ = makeButton(&ScoreScreenSumo::playAgain, kReplayIcon, kReplayPosition);
  return true;
}

void ScoreScreenSumo::replaceBackground(const std::string& bgFileName) {
  if (bgSprite()) bgSprite()->removeFromParent();
  engine::Ptr<engine::Sprite> background = engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(bgFileName));
  background->setPosition(ws().width * 0.5f, ws().height * 0.5f);
  addChild(background);
  // Stored in the base class's slot, so bgSprite() gives the new picture and a later replacement
  // removes this one.
  setBgSprite(background);
}

void ScoreScreenSumo::addTitle(const std::string& title) {
  engine::Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(title, kFont);
  if (!label) return;
  label->setPosition(ws().width * kTitlePosition.x, ws().height * kTitlePosition.y);
  addChild(label, kWidgetZOrder);
}

// A non-null drawSprite is the sole sign of a draw; winPicture_ then holds the first player, not a
// winner. The sound starts while the screen is being built, so under showWithTag it begins before
// the fade.
void ScoreScreenSumo::addPictures(const engine::Sprite* winSprite, const engine::Sprite* drawSprite) {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  winPicture_ = pictureOf(winSprite);
  if (drawSprite) {
    if (audio) audio->playEffect(kDrawSound);
    drawPicture_ = pictureOf(drawSprite);
    winPicture_->setPosition(ws().width * kDrawFirstPosition.x, ws().height * kDrawFirstPosition.y);
    winPicture_->setScale(kDrawScale);
    drawPicture_->setPosition(ws().width * kDrawSecondPosition.x, ws().height * kDrawSecondPosition.y);
    drawPicture_->setScale(kDrawScale);
    addChild(winPicture_);
    addChild(drawPicture_);
    return;
  }
  winPicture_->setPosition(ws().width * kWinPosition.x, ws().height * kWinPosition.y);
  addChild(winPicture_);
  if (audio) audio->playEffect(kWinSound);
}

// The disc is added before the icon so that the icon lies over it. A null result is stored as it
// is by initWithLevel.
engine::Ptr<MultiLayerButton> ScoreScreenSumo::makeButton(void (ScoreScreenSumo::*action)(), const char* icon,
                                                          engine::Vec2 position) {
  engine::Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, action);
  if (!button) return nullptr;
  addRoundButtonDisc(*button);
  // The icon does not react to presses here.
  button->addLayer(engine::Sprite::createWithSpriteFrameName(icon));
  button->setPosition(ws().width * position.x, ws().height * position.y);
  addChild(button, kWidgetZOrder);
  return button;
}

void ScoreScreenSumo::selectLevelScreen() {
  if (leaving_) return;
  leaving_ = true;
  engine::Director::instance().touchDispatcher().removeAllDelegates();
  if (engine::Ptr<WaitLevelScreen> wait = engine::create<WaitLevelScreen>()) addChild(wait, kWaitZOrder);
  // The delay lets the overlay reach the display before loadLevelSelect ties up the main thread.
  // The lambda captures a bare this, so a counted pointer goes along to keep the screen alive
  // until then.
  engine::RunLoop::main().performAfterDelay(kWaitDelay, engine::Ptr<engine::Ref>(this), [this] { loadLevelSelect(); });
}

void ScoreScreenSumo::loadLevelSelect() {
  // Emptied before the next scene is built; doing it afterwards would throw out the frames that
  // scene had just loaded.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
  if (!factories().levelSelect) return;
  // The item comes from storage, not from levelTag_.
  engine::Ptr<engine::Scene> scene = factories().levelSelect(StorageInterface::selectedLevelNumber());
  if (scene) engine::Director::instance().replaceScene(scene, kFadeDuration);
}

void ScoreScreenSumo::playAgain() {
  if (leaving_ || !factories().level) return;
  engine::Ptr<engine::Scene> scene = factories().level(levelTag_);
  if (!scene) return;
  // Set once the scene is known to exist, so a missing mini-game leaves both buttons working.
  // selectLevelScreen sets the flag at the tap instead, because its scene is made later.
  leaving_ = true;
  engine::Director::instance().replaceScene(scene, kFadeDuration);
}

}  // namespace bsk
