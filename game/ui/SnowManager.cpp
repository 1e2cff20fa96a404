/*
 * Holds one lazily built snow emitter in a function-local slot. The first request creates the
 * manager and its emitter together, later ones return the same pair, and ending the manager
 * empties the slot so that the next request builds afresh.
 */
#include "game/ui/SnowManager.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace bsk {

namespace {
engine::Ptr<SnowManager>& instanceSlot() {
  static engine::Ptr<SnowManager> instance;
  return instance;
}
}  // namespace

engine::Ptr<SnowManager> SnowManager::sharedManager() {
  engine::Ptr<SnowManager>& slot = instanceSlot();
  if (!slot) {
    slot = engine::make<SnowManager>();
    // If the emitter can't be created, the manager stays with a null one and later calls don't try
    // again.
    slot->setParticleSnow(makeSnow());
  }
  return slot;
}

void SnowManager::endManager() {
  // The slot is emptied before the emitter leaves its parent, while this local keeps the manager
  // alive until that is done.
  engine::Ptr<SnowManager> gone = std::move(instanceSlot());
  instanceSlot() = nullptr;
  if (gone && gone->particleSnow_) gone->particleSnow_->removeFromParent(true);
}

engine::ParticleSnow* SnowManager::existingSnow() {
  const engine::Ptr<SnowManager>& slot = instanceSlot();
  return slot ? slot->particleSnow_.get() : nullptr;
}

engine::Ptr<engine::ParticleSnow> SnowManager::makeSnow() {
  engine::Ptr<engine::ParticleSnow> snow = engine::ParticleSnow::create(kTotalParticles);
  if (!snow) return nullptr;
  // A missing picture leaves the system's own soft dot.
  if (engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(kParticleTexture)) {
    snow->setTexture(texture);
  }
  const bool tablet = engine::Director::instance().device().isTablet();
  snow->setStartSizeVar(tablet ? kStartSizeVarTablet : kStartSizeVarPhone);
  snow->setSpeed(kSpeed);
  snow->setAngleVar(kAngleVar);
  // Total over lifetime keeps the population near its limit: 1000 particles living 4 seconds need
  // 250 a second. A zero life would divide by zero.
  if (snow->life() > 0) snow->setEmissionRate(static_cast<float>(snow->totalParticles()) / snow->life());
  return snow;
}

}  // namespace bsk
