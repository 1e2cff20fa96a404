#pragma once
// Falling snow: a system that runs for ever, its particles spread along a line as wide
// as the window (centred on the emitter, so put it at the middle of the top edge) and
// drifting down slowly, fading out as they go. Any value can be changed after creation.

#include "engine/render/ParticleSystem.h"

namespace engine {

class ParticleSnow : public ParticleSystem {
 public:
  static Ptr<ParticleSnow> create(unsigned totalParticles = 700);
  bool initWithTotalParticles(unsigned totalParticles);

  std::string className() const override { return "ParticleSnow"; }
};

}  // namespace engine
