/*
 * Ties a sound source to the life of an action: fetched at creation, played at the start, silenced
 * at the stop.
 */
#include "game/level/AKCCSoundEffect.h"

#include <optional>

#include "game/ui/AudioFacade.h"

namespace bsk {

engine::Ptr<AKCCSoundEffect> AKCCSoundEffect::actionWithEffectName(const std::string& name) {
  return engine::make<AKCCSoundEffect>(name);
}

void AKCCSoundEffect::initWithEffectName(const std::string& name) {
  effectName_ = name;
  effect_ = AudioFacade::sharedEngine()->soundSourceForFile(effectName_);
  setDuration(soundSeconds());
}

float AKCCSoundEffect::soundSeconds() const {
  if (!effect_) return 0;
  const std::optional<double> seconds = AudioFacade::sharedEngine()->audioEngine()->durationOf(effectName_);
  // The audio engine's length wins; the source's own duration serves when the engine gives none.
  return static_cast<float>(seconds.value_or(effect_->duration()));
}

void AKCCSoundEffect::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  // Measured again, since the name or the source may have changed after creation, as
  // AKCCSoundEffect2 allows.
  setDuration(soundSeconds());
  if (effect_ && !effect_->isPlaying()) effect_->play();
}

void AKCCSoundEffect::stop() {
  if (effect_) effect_->stop();
  ActionInterval::stop();
}

engine::Ptr<engine::Action> AKCCSoundEffect::clone() const { return actionWithEffectName(effectName_); }

}  // namespace bsk
