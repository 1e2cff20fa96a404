/*
 * Builds a layer with a centred background picture and a title that carries the item number. The
 * factory makes the object and runs the initialiser, which keeps both arguments for the accessors;
 * of the two, only the number changes what is drawn.
 */
#include "game/app/SelectLevelStandIn.h"

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

namespace {
constexpr float kTitleShare = 0.09f;   // title size, of the window height
constexpr float kTitleFromTop = 0.2f;  // of the window height
}  // namespace

engine::Ptr<SelectLevelStandIn> SelectLevelStandIn::create(int itemNumber, bool unlockAnimation) {
  engine::Ptr<SelectLevelStandIn> screen = engine::make<SelectLevelStandIn>();
  screen->initWithSelectLevelItemNumber(itemNumber, unlockAnimation);
  return screen;
}

bool SelectLevelStandIn::initWithSelectLevelItemNumber(int itemNumber, bool unlockAnimation) {
  // Leaves before the members are set, so a failed base keeps item number 0 and has no children.
  if (!Layer::init()) return false;
  itemNumber_ = itemNumber;
  unlockAnimation_ = unlockAnimation;
  const engine::Size window = engine::Director::instance().winSize();
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h("background.png"));
  background->setPosition(window.width / 2, window.height / 2);
  addChild(background);

  engine::Ptr<engine::LabelTTF> title = engine::LabelTTF::create("SelectLevelScreen " + std::to_string(itemNumber),
                                                                 "Marker Felt", window.height * kTitleShare);
  title->enableStroke(engine::colors::black, 2);
  // The share is measured from the top, hence the subtraction: in a window 1000 high the title is
  // placed at y = 800, with a font size of 90.
  title->setPosition(window.width / 2, window.height * (1 - kTitleFromTop));
  addChild(title);
  return true;
}

}  // namespace bsk
