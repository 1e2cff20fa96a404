/*
 * Sets the duel node's starting scale and anchor, and drops its sprites at destruction.
 */
#include "game/minigames/SumoFrogNode.h"

namespace bsk {

SumoFrogNode::~SumoFrogNode() {
  balloonSprite_.reset();
  frogSprite_.reset();
}

bool SumoFrogNode::init() {
  if (!Node::init()) return false;
  balloonScale_ = 1.0f;
  setAnchorPoint({0.5f, 0});
  return true;
}

}  // namespace bsk
