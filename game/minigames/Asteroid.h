#pragma once
// A numbered, spinning asteroid as an engine image menu item: no pictures of its own, a
// localized "19" in "dragu.fnt" at (32, 32) of the item, a random rotation and a spin of
// 40 - (random mod 80) degrees per second for ever. The counting game places its asteroids
// as bsk::MenuItem tap targets instead; this item is kept for a menu-driven variant and is
// not created by any mini-game. The target is held weakly. Main thread.

#include <string>

#include "engine/render/MenuItemImage.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class Asteroid : public engine::MenuItemImage {
 public:
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kPlaceholder = "19";
  static constexpr engine::Vec2 kLabelPosition{32, 32};

  template <class T>
  static engine::Ptr<Asteroid> itemWithTarget(T* target, void (T::*selector)(engine::MenuItem*)) {
    engine::Ptr<Asteroid> item = engine::make<Asteroid>();
    if (!item->initWithTarget()) return nullptr;
    item->setTarget(target, selector);
    return item;
  }

  // The item without pictures, with its label, rotation and spin; the caller sets the target.
  bool initWithTarget();
  std::string className() const override { return "Asteroid"; }

  LocalizedLabel* label() const { return label_.get(); }

 private:
  engine::Ptr<LocalizedLabel> label_;
};

}  // namespace bsk
