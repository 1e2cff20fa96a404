#pragma once
// An action that plays a sound and lasts as long as the sound: put into a sequence, what
// follows it starts when the sound has ended.
//
// On creation it asks the audio facade for a sound source of the file; on start it takes
// its length from the audio engine (seconds, exact) and plays the source, unless that source
// still plays from an earlier start. Stopping the action (its node's actions removed, the
// node cleaned up) stops the sound at once. A file that gives no sound lasts zero seconds
// and is silent. Copies and reverses are the same sound with a source of their own.
// Main thread.

#include <string>

#include "engine/actions/Action.h"
#include "engine/audio/SoundSource.h"

namespace bsk {

class AKCCSoundEffect : public engine::ActionInterval {
 public:
  static engine::Ptr<AKCCSoundEffect> actionWithEffectName(const std::string& name);
  explicit AKCCSoundEffect(const std::string& name) : ActionInterval(0) { initWithEffectName(name); }
  void initWithEffectName(const std::string& name);

  void startWithTarget(engine::Node* target) override;
  void update(float /*t*/) override {}
  void stop() override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override { return clone(); }

  const std::string& effectName() const { return effectName_; }
  const engine::Ptr<engine::SoundSource>& effect() const { return effect_; }

 protected:
  // The length of the file's sound, 0 when there is none.
  float soundSeconds() const;

  std::string effectName_;
  engine::Ptr<engine::SoundSource> effect_;
};

}  // namespace bsk
