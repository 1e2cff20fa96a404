/*
 * Simulates short-lived particles and turns them into textured quads. Each update first emits what
 * is due, then ages and moves the living ones and drops the dead, and at the end may take a
 * finished system off its parent. A particle gets its random values and its rates of change once,
 * at emission, so later setter calls mostly affect new particles; gravity and the emitter mode are
 * read at each step. Drawing reads the particle list without changing it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kSoftDotKey = "engine.ParticleSystem.softDot";
constexpr int kSoftDotSize = 32;  // pixels

// Uniform in [-1, 1] from the random() generator.
float random11() { return static_cast<float>(rng::random()) / static_cast<float>(rng::kRandMax) * 2.0f - 1.0f; }

// A zero variance takes no number from the generator, so making one non-zero shifts the random
// values of everything drawn after it.
float vary(float value, float variance) { return variance == 0 ? value : value + variance * random11(); }

Color4F varyColor(Color4F c, Color4F v) {
  return {std::clamp(vary(c.r, v.r), 0.0f, 1.0f), std::clamp(vary(c.g, v.g), 0.0f, 1.0f),
          std::clamp(vary(c.b, v.b), 0.0f, 1.0f), std::clamp(vary(c.a, v.a), 0.0f, 1.0f)};
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Image softDot() {
  Image image(kSoftDotSize, kSoftDotSize);
  // The centre, 15.5, falls between the two middle pixels, which keeps the dot symmetric. Squaring
  // the falloff softens the rim: pixel (15, 15) gets alpha 233, and the corners, farther than 16
  // pixels away, get 0.
  const float c = (kSoftDotSize - 1) / 2.0f;
  for (int y = 0; y < kSoftDotSize; ++y) {
    for (int x = 0; x < kSoftDotSize; ++x) {
      const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / (kSoftDotSize / 2.0f);
      const float falloff = std::clamp(1.0f - r, 0.0f, 1.0f);
      const uint8_t a = toByte(falloff * falloff);
      image.setPixel(x, y, {a, a, a, a});  // white, premultiplied
    }
  }
  return image;
}

}  // namespace

Ptr<ParticleSystem> ParticleSystem::create(unsigned totalParticles) {
  auto system = make<ParticleSystem>();
  system->initWithTotalParticles(totalParticles);
  return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
  setTotalParticles(totalParticles);
  setAnchorPoint({0.5f, 0.5f});
  texture_ = defaultTexture();
  return true;
}

Ptr<Texture2D> ParticleSystem::defaultTexture() {
  TextureCache& cache = TextureCache::instance();
  if (Ptr<Texture2D> dot = cache.textureForKey(kSoftDotKey)) return dot;
  return cache.addImage(softDot(), kSoftDotKey, true);
}

// Lowering the limit drops the particles at the end of the list at once. Reserving up front means
// emission up to the limit does not reallocate.
void ParticleSystem::setTotalParticles(unsigned n) {
  totalParticles_ = n;
  if (particles_.size() > n) particles_.resize(n);
  particles_.reserve(n);
}

void ParticleSystem::setTexture(Ptr<Texture2D> texture) { texture_ = texture ? std::move(texture) : defaultTexture(); }

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  emitted_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::addParticle() {
  if (isFull()) return;
  particles_.emplace_back();
  initParticle(particles_.back());
  ++emitted_;
}

void ParticleSystem::initParticle(Particle& p) {
  p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
  p.pos = {posVar_.x * random11(), posVar_.y * random11()};
  // Kept so that draw can undo the emitter's later movement for Free particles.
  p.emittedFrom = convertToWorldSpace({0, 0});

  const Color4F start = varyColor(startColor_, startColorVar_);
  const Color4F end = varyColor(endColor_, endColorVar_);
  p.color = start;
  // A zero life would divide by zero in the rates below. Such a particle is removed later in the
  // update that emitted it, so the 1 is never seen.
  const float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
  p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};

  p.size = std::max(0.0f, vary(startSize_, startSizeVar_));
  // The end value is compared with the marker before any variance is applied. Otherwise the change
  // is spread over the life: from 10 to 2 points in 4 s is -2 a second.
  p.deltaSize = endSize_ == kStartSizeEqualToEndSize ? 0 : (std::max(0.0f, vary(endSize_, endSizeVar_)) - p.size) / ttl;

  const float spinStart = vary(startSpin_, startSpinVar_);
  const float spinEnd = vary(endSpin_, endSpinVar_);
  p.rotation = spinStart;
  p.deltaRotation = (spinEnd - spinStart) / ttl;

  const float a = degreesToRadians(vary(angle_, angleVar_));
  if (mode_ == EmitterMode::Gravity) {
    const float s = vary(speed_, speedVar_);
    p.direction = Vec2{std::cos(a), std::sin(a)} * s;
    p.radialAccel = vary(radialAccel_, radialAccelVar_);
    p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
  } else {
    p.radius = vary(startRadius_, startRadiusVar_);
    p.deltaRadius =
        endRadius_ == kStartRadiusEqualToEndRadius ? 0 : (vary(endRadius_, endRadiusVar_) - p.radius) / ttl;
    p.angle = a;
    p.degreesPerSecond = degreesToRadians(vary(rotatePerSecond_, rotatePerSecondVar_));
    // Replaces the offset chosen from the position variance, which has no effect in this mode.
    p.pos = Vec2{std::cos(a), std::sin(a)} * p.radius;
  }
}

void ParticleSystem::advance(Particle& p, float dt) const {
  if (mode_ == EmitterMode::Gravity) {
    Vec2 radial;
    // At the source itself there is no outward direction, and normalising would divide by a zero
    // length.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
    const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
    // Velocity changes before position, so this step's acceleration already counts in this step's
    // movement.
    p.direction += accel * dt;
    p.pos += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    const float interval = 1 / emissionRate_;
    // Time is not saved up while the system is full, or a burst would follow as soon as places
    // came free. Left-over time carries on: at 10 a second, a step of 0.25 s emits two particles
    // and keeps 0.05 s.
    if (!isFull()) emitCounter_ += dt;
    while (!isFull() && emitCounter_ >= interval) {
      addParticle();
      emitCounter_ -= interval;
    }
    elapsed_ += dt;
    // Checked after emitting, so the step that reaches the duration still emits its share.
    if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      advance(p, dt);
      ++i;
    } else {
      // Order does not matter: swap the last one in.
      p = particles_.back();
      // The index stays where it is, so the particle just moved into this slot is aged in the same
      // pass.
      particles_.pop_back();
    }
  }

  if (!active_ && particles_.empty() && autoRemove_ && parent()) {
    unscheduleUpdate();
    // Kept as the last step, since leaving the parent may end this object's life.
    removeFromParent(true);
  }
}

// A blend set by the owner wins, then additive, then the texture's own kind. Premultiplied colours
// already carry their alpha, so adding them uses a source factor of one.
BlendFunc ParticleSystem::blendFunc() const {
  if (hasOwnBlend_) return blend_;
  const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
  if (additive_) return premultiplied ? BlendFunc{blend::kOne, blend::kOne} : BlendFunc::additive();
  return premultiplied ? BlendFunc::premultiplied() : BlendFunc::straight();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (particles_.empty() || !texture_) return;
  const bool premultiplied = texture_->hasPremultipliedAlpha();
  const Vec2 origin = nodeToWorld.apply({0, 0});
  std::vector<TexturedQuad> quads;
  quads.reserve(particles_.size());
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    // Free particles stay where the emitter was when they left it.
    Vec2 centre = nodeToWorld.apply(source_ + p.pos);
    // Shifts the particle back by however far the emitter has moved: emitted at world x = 100 with
    // the emitter now at 130, it is drawn 30 to the left of its grouped place.
    if (positionType_ == PositionType::Free) centre += p.emittedFrom - origin;

    const float half = p.size / 2;
    // Negated because the corner formula below turns counter-clockwise for positive angles.
    const float r = -degreesToRadians(p.rotation);  // clockwise positive
    const float c = std::cos(r), s = std::sin(r);
    auto corner = [&](float x, float y) { return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };

    const float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
    // The vertex colour must match the texture's alpha kind: white at alpha 0.5 becomes (128, 128,
    // 128, 128) when premultiplied and (255, 255, 255, 128) when straight.
    const float k = premultiplied ? alpha : 1.0f;
    const Color4B color{toByte(p.color.r * k), toByte(p.color.g * k), toByte(p.color.b * k), toByte(alpha)};
    TexturedQuad q;
    q.bl = {corner(-half, -half), color, {0, 1}};
    q.br = {corner(half, -half), color, {1, 1}};
    q.tl = {corner(-half, half), color, {0, 0}};
    q.tr = {corner(half, half), color, {1, 0}};
    quads.push_back(q);
  }
  if (!quads.empty()) renderer.drawQuads(*texture_, std::span<const TexturedQuad>(quads), blendFunc());
}

}  // namespace engine
