#pragma once
// The box of the results screen's new-rank pop-up: a plain sprite with a class of its own,
// so the box can be told apart from the screen's other sprites (scene dumps, tests).

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class NewRankSprite : public engine::Sprite {
 public:
  // The box picture "new_rank_box_2.png" from the "new_rank" sheet; an empty box when the
  // frame is not loaded.
  static engine::Ptr<NewRankSprite> spriteWithSpriteFrameName(const std::string& frameName);

  std::string className() const override { return "NewRankSprite"; }
};

}  // namespace bsk
