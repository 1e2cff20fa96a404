#pragma once
// The sound action with its file name and sound source open to change. Setting a new name
// does not change the source: set both.

#include <string>

#include "game/level/AKCCSoundEffect.h"

namespace bsk {

class AKCCSoundEffect2 : public AKCCSoundEffect {
 public:
  static engine::Ptr<AKCCSoundEffect2> actionWithEffectName(const std::string& name);
  explicit AKCCSoundEffect2(const std::string& name) : AKCCSoundEffect(name) {}

  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override { return clone(); }

  void setEffectName(const std::string& name) { effectName_ = name; }
  void setEffect(engine::Ptr<engine::SoundSource> effect) { effect_ = std::move(effect); }
};

}  // namespace bsk
