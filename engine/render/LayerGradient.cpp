/*
 * Works out the four corner colours of a two-colour gradient and leaves the drawing to LayerColor.
 * The start colour is kept as the base class's colour, and the layer's own opacity scales both the
 * start and end opacities.
 */
#include "engine/render/LayerGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace engine {

Ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
  Ptr<LayerGradient> layer = make<LayerGradient>();
  if (!layer->initWithColor(start, end, direction)) return nullptr;
  return layer;
}

bool LayerGradient::initWithColor(Color4B start, Color4B end, Vec2 direction) {
  const Size win = Director::instance().winSize();
  // The base opacity starts at 255 because start.a is kept in startOpacity_ and multiplied in
  // later; passing it here would count it twice.
  if (!LayerColor::initWithColor({start.r, start.g, start.b, 255}, win.width, win.height)) return false;
  endColor_ = {end.r, end.g, end.b};
  startOpacity_ = start.a;
  endOpacity_ = end.a;
  direction_ = direction;
  return true;
}

std::array<Color4B, 4> LayerGradient::cornerColors() const {
  // Each corner's place along the direction, 0 (start) to 1 (end); corners are taken at
  // (+-1, +-1) so the square's diagonal is sqrt(2) long.
  constexpr float kHalfDiagonal = 1.41421356f;
  const float length = direction_.length();
  // A zero vector cannot be normalised, so it falls back to straight down.
  Vec2 u = length > 0 ? direction_ / length : Vec2{0, -1};
  if (compressed_) {
    // Stretches u until the farthest corners land exactly on 0 and 1. For (0, -1) the bottom
    // corners get t = 1 instead of about 0.85; a 45-degree direction already reaches 1 and is
    // unchanged.
    const float reach = 1.0f / (std::fabs(u.x) + std::fabs(u.y));
    u = u * (reach * kHalfDiagonal);
  }
  const Color3B s = color(), e = endColor_;
  const float so = opacity() / 255.0f * startOpacity_, eo = opacity() / 255.0f * endOpacity_;
  auto at = [&](Vec2 corner) {
    const float t = std::clamp((kHalfDiagonal + u.dot(corner)) / (2 * kHalfDiagonal), 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    return Color4B{mix(s.r, e.r), mix(s.g, e.g), mix(s.b, e.b), mix(so, eo)};
  };
  return {at({-1, -1}), at({1, -1}), at({-1, 1}), at({1, 1})};
}

}  // namespace engine
