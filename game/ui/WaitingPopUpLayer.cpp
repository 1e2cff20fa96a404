/*
 * Sets up an ordinary pop-up through PopUpLayer, takes its picture away and puts a text in the
 * middle; the factory returns null if the set-up fails.
 */
#include "game/ui/WaitingPopUpLayer.h"

#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

engine::Ptr<WaitingPopUpLayer> WaitingPopUpLayer::waitingPopUpWithColor(engine::Color4B color, float width,
                                                                        float height) {
  auto popUp = engine::make<WaitingPopUpLayer>();
  if (!popUp->initWithColor(color, width, height)) return nullptr;
  return popUp;
}

bool WaitingPopUpLayer::initWithColor(engine::Color4B color, float width, float height) {
  // The base goes first, since the steps below use its background and its size.
  if (!PopUpLayer::initWithColor(color, width, height)) return false;
  // The background takes the close cross with it.
  if (bgSprite()) bgSprite()->removeFromParent(true);
  auto label = LocalizedLabel::labelWithString(LanguageManager::sharedManager()->localizedStringWithKey(kTextKey),
                                               kFont);
  // A label that cannot be made is no failure: the layer then shows without text.
  if (label) {
    label->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(label);
  }
  return true;
}

}  // namespace bsk
