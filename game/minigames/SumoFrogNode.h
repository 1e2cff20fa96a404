#pragma once
// A frog of the balloon duel with its balloon: a plain node holding the frog, the balloon
// and the rope pieces, anchored at its bottom middle. `balloonScale` is the scale the balloon
// is growing to (1.0 after init; the duel sets it to the balloon's starting scale).
// Made on any thread while not running; used on the main thread.

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/level/SumoFrogSprite.h"

namespace bsk {

class SumoFrogNode : public engine::Node {
 public:
  ~SumoFrogNode() override;

  bool init() override;
  std::string className() const override { return "SumoFrogNode"; }

  float balloonScale() const { return balloonScale_; }
  void setBalloonScale(float scale) { balloonScale_ = scale; }
  const engine::Ptr<engine::Sprite>& balloonSprite() const { return balloonSprite_; }
  void setBalloonSprite(engine::Ptr<engine::Sprite> sprite) { balloonSprite_ = std::move(sprite); }
  const engine::Ptr<SumoFrogSprite>& frogSprite() const { return frogSprite_; }
  void setFrogSprite(engine::Ptr<SumoFrogSprite> sprite) { frogSprite_ = std::move(sprite); }

 private:
  float balloonScale_ = 1.0f;
  engine::Ptr<engine::Sprite> balloonSprite_;
  engine::Ptr<SumoFrogSprite> frogSprite_;
};

}  // namespace bsk
