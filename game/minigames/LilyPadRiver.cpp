/*
 * Builds the scenery of a lily-pad river and the small actions played on it. Zone lengths are
 * turned into clock cells and pad pictures, and addCell then puts the nodes of one cell into the
 * caller's layers. Cells are later looked up by child index, so they must be added in order from
 * 0, one call per cell. The animation cache links storeAnimations, which fills it, with
 * animateOnce, which reads it.
 */
#include "game/minigames/LilyPadRiver.h"

#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "game/text/TextFormat.h"
#include "game/ui/BaseLayer.h"

namespace bsk::lilypads {

// Whole division drops the remainder: a first zone of 70 cells gives a step of 70 / 6 = 11 and
// clocks at 11, 22 and so on up to 66. When the length divides evenly, the last clock falls on the
// zone's end, which is already the next zone's first cell: a length of 60 gives 10 to 60.
std::vector<int> zoneClockCells(const Zones& zones) {
  std::vector<int> cells;
  int b = 0;
  for (size_t z = 0; z < zones.size(); ++z) {
    const int n = 6 - static_cast<int>(z);
    const int q = zones[z] / n;
    for (int j = 1; j <= n; ++j) cells.push_back(b + q * j);
    b += zones[z];
  }
  return cells;
}

// With zones of 10, 20 and more cells, cell 9 gives 0, cell 10 gives 1 and cell 30 gives 2.
int zoneBoundariesAtOrBelow(const Zones& zones, int cell) {
  int boundary = 0, count = 0;
  for (size_t z = 0; z + 1 < zones.size(); ++z) {
    boundary += zones[z];
    if (boundary <= cell) ++count;
  }
  return count;
}

// Even cells take the first picture of the pair and odd cells the second: cell 31 with two
// boundaries behind it gives 1 + 1 + 4 = 6.
int padPictureNumber(const Zones& zones, int cell) { return cell % 2 + 1 + 2 * zoneBoundariesAtOrBelow(zones, cell); }

engine::Node* cellNode(const engine::Node& layer, int cell) {
  if (cell < 0 || static_cast<size_t>(cell) >= layer.childrenCount()) return nullptr;
  return layer.children()[static_cast<size_t>(cell)].get();
}

AddedCell addCell(const CellLayers& layers, float x, float riverY, bool tablet, bool isPad, bool hasClock,
                  int padPicture, bool visible) {
  AddedCell added;
  engine::Ptr<engine::Sprite> ripple = engine::Sprite::createWithSpriteFrameName("waves0001.png");
  ripple->setPosition(x, riverY - (tablet ? 50.0f : 25.0f));
  ripple->setVisible(visible);
  layers.ripples.addChild(ripple);
  const engine::Vec2 padAt{x, riverY - (tablet ? 180.0f : 90.0f)};
  if (isPad) {
    engine::Ptr<engine::Sprite> pad =
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName("objects00%02d.png", padPicture));
    pad->setPosition(padAt);
    pad->setVisible(visible);
    // Clocks hang only over pads; on a water cell hasClock has no effect.
    if (hasClock) {
      engine::Ptr<engine::Sprite> clock = engine::Sprite::createWithSpriteFrameName("clock.png");
      clock->setPosition(x, riverY - (tablet ? 100.0f : 50.0f));
      // This layer gets no child for a cell without a clock, so a clock cannot be found by its
      // cell number. The returned pointer is the direct way to it, and it does not own the node.
      layers.clocks.addChild(clock);
      added.clock = clock.get();
    }
    layers.pads.addChild(pad);
    added.pad = pad.get();
  } else {
    // The empty node keeps child index and cell number equal; without it cellNode would return the
    // wrong pad for every cell after the first water.
    engine::Ptr<engine::Node> water = engine::create<engine::Node>();
    water->setPosition(padAt);
    water->setVisible(false);
    layers.pads.addChild(water);
  }
  return added;
}

void placeBubbles(engine::Node& near, engine::Node& far, engine::Vec2 origin, engine::Vec2 scale, bool tablet,
                  float farDrop) {
  const float lift = tablet ? 2.0f : 1.0f;
  for (int k = 0; k < 30; ++k) {
    const uint32_t r = engine::rng::arc4random(), r2 = engine::rng::arc4random();
    engine::Ptr<engine::Sprite> bubble =
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName("bubble%d.png", k % 3 + 1));
    // The random part is smaller than the 280 spacing, so bubbles keep their order: k = 2 with r %
    // 70 = 30 lands at (origin.x + 590) * scale.x.
    bubble->setPosition((origin.x + static_cast<float>(280 * k) + static_cast<float>(r % 70)) * scale.x,
                        origin.y * scale.y - (tablet ? 280.0f : 140.0f) + static_cast<float>(r2 % 30) * lift);
    near.addChild(bubble);
  }
  for (int k = 0; k < 30; ++k) {
    const uint32_t r = engine::rng::arc4random(), r2 = engine::rng::arc4random();
    engine::Ptr<engine::Sprite> bubble =
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName("bubble%d.png", k % 2 + 1));
    // The extra 140 is half the spacing, which sets the far bubbles between the near ones.
    bubble->setPosition((origin.x + 140 + static_cast<float>(280 * k) + static_cast<float>(r % 70)) * scale.x,
                        origin.y * scale.y - (tablet ? 2 * farDrop : farDrop) + static_cast<float>(r2 % 10) * lift);
    far.addChild(bubble);
  }
}

void storeAnimations(const BaseLayer& layer) {
  auto store = [&layer](const char* name, const char* format, int from, int to, float delay) {
    // A null animation is not stored, so a later animateOnce with that name can find nothing.
    if (engine::Ptr<engine::Animation> a = layer.animationWithTemplate(format, delay, from, to))
      engine::AnimationCache::instance().addAnimation(a, name);
  };
  store("frog-jump", "frog-jump00%02d.png", 1, 13, kFastFrameDelay);
  store("frog-jump2", "frog-jump00%02d.png", 14, 63, kFastFrameDelay);
  // Frames 7 to 13 are the tail of "frog-jump", kept as a shorter jump of their own.
  store("frog-jump3", "frog-jump00%02d.png", 7, 13, kFastFrameDelay);
  store("waves", "waves00%02d.png", 1, 29, kFrameDelay);
}

engine::Ptr<engine::Sprite> addSprite(engine::Node& layer, const char* frame, engine::Vec2 at) {
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(at);
  layer.addChild(sprite);
  return sprite;
}

// Check the result before passing it on: after() hands its action to the sequence without a null
// test.
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(name);
  return animation ? engine::Animate::create(animation, false) : nullptr;
}

engine::Ptr<engine::FiniteTimeAction> after(float delay, engine::Ptr<engine::FiniteTimeAction> action) {
  return engine::Sequence::create(
      std::vector<engine::Ptr<engine::FiniteTimeAction>>{engine::DelayTime::create(delay), std::move(action)});
}

engine::Ptr<engine::FiniteTimeAction> easedMove(float seconds, engine::Vec2 by) {
  return engine::EaseOut::create(engine::MoveBy::create(seconds, by), 2);
}

}  // namespace bsk::lilypads
