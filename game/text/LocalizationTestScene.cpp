/*
 * Plays the selected language's texts one after another in the middle of the window, driven by the
 * labels themselves. init builds the two-item menu, start resets the position, and showNextText
 * puts up one label whose action sequence waits, removes it and calls showNextText again until
 * index_ reaches the end of keys_. The scene keeps no timer of its own, so removing the shown
 * label also ends the run.
 */
#include "game/text/LocalizationTestScene.h"

#include <utility>

#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/MenuItemLabel.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

namespace {

// A function-local static is built on the first call, so the factory can be set before any scene
// exists.
LocalizationTestScene::SceneFactory& backSceneFactory() {
  static LocalizationTestScene::SceneFactory factory;
  return factory;
}

// Centred lines of a multi-line text.
constexpr int kCentred = 1;

}  // namespace

void LocalizationTestScene::setBackSceneFactory(SceneFactory factory) { backSceneFactory() = std::move(factory); }

bool LocalizationTestScene::init() {
  if (!Scene::init()) return false;
  ws_ = engine::Director::instance().winSize();
  keys_ = currentKeys();

  // The scene owns the menu, the menu its items and the items these callbacks; a strong pointer
  // here would close a cycle and keep the scene alive.
  const engine::Weak<LocalizationTestScene> self(this);
  auto item = [&](std::string_view text, void (LocalizationTestScene::*action)()) {
    auto label = engine::LabelBMFont::create(std::string(text), std::string(kFontFile));
    return engine::MenuItemLabel::create(label, [self, action](engine::MenuItem&) {
      if (auto scene = self.lock()) (scene.get()->*action)();
    });
  };
  auto backItem = item(kBackText, &LocalizationTestScene::back);
  backItem->setPosition({ws_.width * 0.1f, ws_.height * 0.1f});
  auto startItem = item(kStartText, &LocalizationTestScene::start);
  startItem->setPosition({ws_.width * 0.9f, ws_.height * 0.1f});

  menu_ = TouchDownMenu::menuWithItems({backItem, startItem});
  menu_->setPosition({0, 0});
  addChild(menu_);
  return true;
}

std::vector<std::string> LocalizationTestScene::currentKeys() {
  const engine::plist::Dictionary* table = LanguageManager::sharedManager()->currentLanguage();
  return table ? table->keys() : std::vector<std::string>{};
}

void LocalizationTestScene::start() {
  // Goes first: the old label's pending action would otherwise call showNextText as well and
  // advance index_ a second time.
  removeShownLabel();
  keys_ = currentKeys();
  index_ = 0;
  showNextText();
}

void LocalizationTestScene::back() {
  const SceneFactory& factory = backSceneFactory();
  if (!factory) return;
  if (engine::Ptr<engine::Scene> next = factory()) engine::Director::instance().replaceScene(std::move(next));
}

void LocalizationTestScene::showNextText() {
  if (index_ >= keys_.size()) return;
  // With three keys index_ goes 0, 1, 2, 3, and the call that finds 3 ends the run.
  const std::string& key = keys_[index_++];
  // A key holding plural variants shows its missing-key marker here, because no variant is passed.
  const std::string text = LanguageManager::sharedManager()->localizedStringWithKey(key);

  engine::Ptr<LabelSprite> label = LocalizedLabel::labelsNodeWithString(text, std::string(kFontFile), kCentred);
  if (!label) return;
  label->setPosition({ws_.width * 0.5f, ws_.height * 0.5f});
  addChild(label);
  shownLabel_ = label;

  // The label holds the chain; the scene is held weakly so that a scene left mid-run goes.
  const engine::Weak<LocalizationTestScene> self(this);
  label->runAction(engine::Sequence::create(engine::DelayTime::create(kTextTime),
                                            engine::CallFuncN::create([self](engine::Node* shown) {
                                              if (shown) shown->removeFromParent(true);
                                              if (auto scene = self.lock()) scene->showNextText();
                                            })));
}

void LocalizationTestScene::removeShownLabel() {
  if (engine::Ptr<LabelSprite> label = shownLabel_.lock()) label->removeFromParent(true);
  shownLabel_ = nullptr;
}

}  // namespace bsk
