#pragma once
// A quad particle system configured in code: each particle is a textured square drawn
// through Renderer::drawQuads, all of them in one call.
//
// Emission: `emissionRate` particles a second while active, never more than
// `totalParticles` alive at once; the system stops emitting after `duration` seconds
// (kDurationInfinity: never). With autoRemoveOnFinish it leaves its parent once it has
// stopped and its last particle has died.
//
// Motion, in one of two modes:
//   Gravity: a particle starts at the source position (plus a random offset within the
//     position variance) moving at `speed` along `angle` (degrees, 0 = right,
//     counter-clockwise, 90 = up); gravity (points/s²) pulls it, the radial
//     acceleration pushes it away from the source (negative: towards), the tangential
//     one turns it around the source.
//   Radius: a particle circles the source at a radius that goes from the start radius to
//     the end radius over its life, `rotatePerSecond` degrees a second, starting at `angle`.
// Over its life a particle's size goes from the start size to the end size (points,
// kStartSizeEqualToEndSize keeps it), its spin from start to end (degrees, clockwise),
// its colour from the start colour to the end colour. Every value has a variance: the
// particle takes value + variance × r with r uniform in [-1, 1].
//
// Where particles live: Free (the default) leaves emitted particles where they were in
// the world when the emitter moves; Grouped moves them with the emitter.
//
// Randomness comes from engine::rng::random(), so a test that calls rng::srandom (or
// replaces the source) gets the same particles every run.
//
// Texture: the given one, else a soft white dot made in code. Blending follows the
// texture, or adds light with setBlendAdditive(true). Main thread once running.

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  enum class EmitterMode { Gravity, Radius };
  enum class PositionType { Free, Grouped };

  static constexpr float kDurationInfinity = -1;
  static constexpr float kStartSizeEqualToEndSize = -1;
  static constexpr float kStartRadiusEqualToEndRadius = -1;

  struct Particle {
    Vec2 pos;          // from the source position, points
    Vec2 emittedFrom;  // the emitter's world origin at emission (Free)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode
    Vec2 direction;  // points per second
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode
    float angle = 0;             // radians
    float degreesPerSecond = 0;  // radians per second, despite the name of the setting
    float radius = 0, deltaRadius = 0;
  };

  static Ptr<ParticleSystem> create(unsigned totalParticles);
  bool initWithTotalParticles(unsigned totalParticles);

  std::string className() const override { return "ParticleSystem"; }

  // ---- State --------------------------------------------------------------------------
  bool isActive() const { return active_; }
  // Stops emitting; living particles play out.
  void stopSystem();
  // Kills every particle and starts emitting again from time 0.
  void resetSystem();
  bool isFull() const { return particles_.size() >= totalParticles_; }
  size_t particleCount() const { return particles_.size(); }
  // Particles emitted since the start or the last reset.
  size_t emittedCount() const { return emitted_; }
  float elapsed() const { return elapsed_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // ---- Emission -----------------------------------------------------------------------
  unsigned totalParticles() const { return totalParticles_; }
  void setTotalParticles(unsigned n);
  float emissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  EmitterMode emitterMode() const { return mode_; }
  void setEmitterMode(EmitterMode mode) { mode_ = mode; }
  PositionType positionType() const { return positionType_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  // Where particles start, in the system's space (points).
  Vec2 sourcePosition() const { return source_; }
  void setSourcePosition(Vec2 p) { source_ = p; }
  Vec2 posVar() const { return posVar_; }
  void setPosVar(Vec2 v) { posVar_ = v; }

  // ---- Every particle ------------------------------------------------------------------
  float life() const { return life_; }
  void setLife(float seconds) { life_ = seconds; }
  float lifeVar() const { return lifeVar_; }
  void setLifeVar(float seconds) { lifeVar_ = seconds; }
  float angle() const { return angle_; }
  void setAngle(float degrees) { angle_ = degrees; }
  float angleVar() const { return angleVar_; }
  void setAngleVar(float degrees) { angleVar_ = degrees; }
  float startSize() const { return startSize_; }
  void setStartSize(float points) { startSize_ = points; }
  float startSizeVar() const { return startSizeVar_; }
  void setStartSizeVar(float points) { startSizeVar_ = points; }
  float endSize() const { return endSize_; }
  void setEndSize(float points) { endSize_ = points; }
  float endSizeVar() const { return endSizeVar_; }
  void setEndSizeVar(float points) { endSizeVar_ = points; }
  float startSpin() const { return startSpin_; }
  void setStartSpin(float degrees) { startSpin_ = degrees; }
  float startSpinVar() const { return startSpinVar_; }
  void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
  float endSpin() const { return endSpin_; }
  void setEndSpin(float degrees) { endSpin_ = degrees; }
  float endSpinVar() const { return endSpinVar_; }
  void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
  Color4F startColor() const { return startColor_; }
  void setStartColor(Color4F c) { startColor_ = c; }
  Color4F startColorVar() const { return startColorVar_; }
  void setStartColorVar(Color4F c) { startColorVar_ = c; }
  Color4F endColor() const { return endColor_; }
  void setEndColor(Color4F c) { endColor_ = c; }
  Color4F endColorVar() const { return endColorVar_; }
  void setEndColorVar(Color4F c) { endColorVar_ = c; }

  // ---- Gravity mode ---------------------------------------------------------------------
  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 g) { gravity_ = g; }
  float speed() const { return speed_; }
  void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
  float speedVar() const { return speedVar_; }
  void setSpeedVar(float pointsPerSecond) { speedVar_ = pointsPerSecond; }
  float tangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccel(float a) { tangentialAccel_ = a; }
  float tangentialAccelVar() const { return tangentialAccelVar_; }
  void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
  float radialAccel() const { return radialAccel_; }
  void setRadialAccel(float a) { radialAccel_ = a; }
  float radialAccelVar() const { return radialAccelVar_; }
  void setRadialAccelVar(float a) { radialAccelVar_ = a; }

  // ---- Radius mode ------------------------------------------------------------------------
  float startRadius() const { return startRadius_; }
  void setStartRadius(float points) { startRadius_ = points; }
  float startRadiusVar() const { return startRadiusVar_; }
  void setStartRadiusVar(float points) { startRadiusVar_ = points; }
  float endRadius() const { return endRadius_; }
  void setEndRadius(float points) { endRadius_ = points; }
  float endRadiusVar() const { return endRadiusVar_; }
  void setEndRadiusVar(float points) { endRadiusVar_ = points; }
  float rotatePerSecond() const { return rotatePerSecond_; }
  void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
  float rotatePerSecondVar() const { return rotatePerSecondVar_; }
  void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

  // ---- Drawing ------------------------------------------------------------------------------
  // Null restores the soft dot.
  void setTexture(Ptr<Texture2D> texture);
  const Ptr<Texture2D>& texture() const { return texture_; }
  bool isBlendAdditive() const { return additive_; }
  void setBlendAdditive(bool on) { additive_ = on; }
  BlendFunc blendFunc() const;
  void setBlendFunc(BlendFunc blend) { blend_ = blend; hasOwnBlend_ = true; }
  // The dot used when no texture is given (shared, in the TextureCache).
  static Ptr<Texture2D> defaultTexture();

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void addParticle();
  void initParticle(Particle& p);
  void advance(Particle& p, float dt) const;

  std::vector<Particle> particles_;
  unsigned totalParticles_ = 0;
  bool active_ = true;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  size_t emitted_ = 0;

  float emissionRate_ = 0;
  float duration_ = kDurationInfinity;
  bool autoRemove_ = false;
  EmitterMode mode_ = EmitterMode::Gravity;
  PositionType positionType_ = PositionType::Free;
  Vec2 source_, posVar_;

  float life_ = 1, lifeVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float startSize_ = 10, startSizeVar_ = 0, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 1}, endColorVar_{0, 0, 0, 0};

  Vec2 gravity_;
  float speed_ = 0, speedVar_ = 0;
  float tangentialAccel_ = 0, tangentialAccelVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0;

  float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = kStartRadiusEqualToEndRadius, endRadiusVar_ = 0;
  float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

  Ptr<Texture2D> texture_;
  bool additive_ = false;
  BlendFunc blend_;
  bool hasOwnBlend_ = false;
};

}  // namespace engine
