/*
 * Sets up a particle system as slow snowfall: gravity mode, no end time, and specks that head down
 * and fade from opaque to 0.2 alpha. Emission, motion and drawing are left to the base class; this
 * code just supplies its settings.
 */
#include "engine/render/ParticleSnow.h"

#include "engine/core/Director.h"

namespace engine {

Ptr<ParticleSnow> ParticleSnow::create(unsigned totalParticles) {
  auto snow = make<ParticleSnow>();
  snow->initWithTotalParticles(totalParticles);
  return snow;
}

bool ParticleSnow::initWithTotalParticles(unsigned totalParticles) {
  ParticleSystem::initWithTotalParticles(totalParticles);
  const Size win = Director::instance().winSize();
  setDuration(kDurationInfinity);
  setEmitterMode(EmitterMode::Gravity);
  setGravity({0, -2});
  setSpeed(8);
  setSpeedVar(2);
  setRadialAccel(0);
  setRadialAccelVar(1);
  setTangentialAccel(0);
  setTangentialAccelVar(2);
  setAngle(-90);
  setAngleVar(10);
  // Half the width, because the variance is multiplied by a number in [-1, 1] and so reaches both
  // edges.
  setPosVar({win.width / 2, 0});
  setLife(40);
  setLifeVar(10);
  setStartSize(8);
  setStartSizeVar(4);
  setEndSize(kStartSizeEqualToEndSize);
  setStartColor({1, 1, 1, 1});
  setStartColorVar({0, 0, 0, 0});
  setEndColor({1, 1, 1, 0.2f});
  setEndColorVar({0, 0, 0, 0});
  // With lives of 30 to 50 s, about 400 flakes are alive once it settles, and at most about 500,
  // under the default limit of 700.
  setEmissionRate(10);
  return true;
}

}  // namespace engine
