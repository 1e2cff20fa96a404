/*
 * Carries colour and opacity from a sprite to its direct children: the dynamic_cast is null for a
 * child without RGBAProtocol, and deeper nodes change only if that child's own setter passes the
 * value on.
 */
#include "game/text/LabelSprite.h"

#include "engine/core/RGBAProtocol.h"

namespace bsk {

void LabelSprite::setColor(engine::Color3B color) {
  Sprite::setColor(color);
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (auto* tinted = dynamic_cast<engine::RGBAProtocol*>(child.get())) tinted->setColor(color);
  }
}

void LabelSprite::setOpacity(uint8_t opacity) {
  Sprite::setOpacity(opacity);
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (auto* tinted = dynamic_cast<engine::RGBAProtocol*>(child.get())) tinted->setOpacity(opacity);
  }
}

}  // namespace bsk
