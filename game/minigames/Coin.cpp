/*
 * Builds a coin sprite from a cached frame and keeps its type number and its tint in step.
 */
#include "game/minigames/Coin.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<Coin> Coin::coinWithSpriteFrameName(const std::string& frameName) {
  engine::Ptr<Coin> coin = engine::make<Coin>();
  engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(frameName);
  if (!(frame ? coin->initWithSpriteFrame(frame) : coin->init())) return nullptr;
  coin->setTypeAndTint(kGreen);
  return coin;
}

void Coin::setTypeAndTint(int type) {
  type_ = type;
  // Green is the fallback: a type other than kRed, even an unknown one, gets it.
  setColor(kGreenTint);
  if (type == kRed) setColor(kRedTint);
}

}  // namespace bsk
