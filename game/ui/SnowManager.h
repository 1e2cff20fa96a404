#pragma once
// The one snow emitter of the run, shared by every screen that lets it snow (BaseLayer).
// Created and configured on the first sharedManager() call, which happens on the main
// thread (a layer's onEnter); released by endManager() at teardown. No lock: main thread.

#include "engine/core/Ref.h"
#include "engine/render/ParticleSnow.h"

namespace bsk {

class SnowManager : public engine::Ref {
 public:
  static constexpr unsigned kTotalParticles = 1000;
  static constexpr const char* kParticleTexture = "snow_particle.png";
  static constexpr float kStartSizeVarTablet = 20;
  static constexpr float kStartSizeVarPhone = 10;
  static constexpr float kSpeed = 25;
  static constexpr float kAngleVar = 45;

  static engine::Ptr<SnowManager> sharedManager();
  static engine::Ptr<SnowManager> beginManager() { return sharedManager(); }
  static void endManager();
  // The emitter when the manager exists, else null; never creates it (the pause walk asks
  // from any tree without wanting snow).
  static engine::ParticleSnow* existingSnow();

  const engine::Ptr<engine::ParticleSnow>& particleSnow() const { return particleSnow_; }
  void setParticleSnow(engine::Ptr<engine::ParticleSnow> snow) { particleSnow_ = std::move(snow); }

 private:
  static engine::Ptr<engine::ParticleSnow> makeSnow();

  engine::Ptr<engine::ParticleSnow> particleSnow_;
};

}  // namespace bsk
