#pragma once
// A sprite that passes its colour and opacity on to its children: the holder of a block of
// label lines (LocalizedLabel::labelsNodeWithString), so that fading or tinting the block
// fades or tints every line. The value is applied to the node itself first, then to every
// child that has a colour, in child order; children added later keep their own.
// Made with engine::create<LabelSprite>() (an empty sprite, no texture).

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class LabelSprite : public engine::Sprite {
 public:
  std::string className() const override { return "LabelSprite"; }

  void setColor(engine::Color3B color) override;
  void setOpacity(uint8_t opacity) override;
};

}  // namespace bsk
