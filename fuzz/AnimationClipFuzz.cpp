// Animation clips: a clip list made into its action tree and run on a sprite for a while.
#include "FuzzInput.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/Sprite.h"
#include "game/level/AKHelpers.h"

// Tries one parsed property list both as a single clip and as a set of clips, because each reader
// returns its own optional and either may be empty. Clip and set act on the same sprite in a
// running scene.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Director& director = engine::Director::instance();
  static const bool once = [&director] {
    director.reset(engine::DeviceProfile::phone());
    return true;
  }();
  (void)once;
  const std::optional<engine::plist::Value> file = engine::plist::parse(bsk::fuzz::text(data, size));
  if (!file) return 0;
  const std::optional<bsk::AKHelpers::AnimationClip> clip = bsk::AKHelpers::animationClipFromDictionary(file->asDictionary());
  const std::optional<bsk::AKHelpers::AnimationSet> set = bsk::AKHelpers::animationSetFromDictionary(file->asDictionary());
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  engine::Ptr<engine::Sprite> sprite = engine::create<engine::Sprite>();
  scene->addChild(sprite);
  director.replaceScene(scene);
  // The scene holds the sprite and the director has stepped once, with no time passing, before any
  // clip is applied.
  director.step(0);
  if (clip) {
    bsk::AKHelpers::applyAnimationClip(*clip, sprite.get());
    bsk::AKHelpers::actionForAnimationClip(*clip);
  }
  if (set) {
    for (const auto& [name, animation] : *set) {
      bsk::AKHelpers::durationOfAnimation(animation);
      bsk::AKHelpers::finalFrameForAnimation(animation);
      bsk::AKHelpers::applyAnimation(animation, sprite.get());
    }
  }
  // 120 steps of 1/30 s make four seconds of animation time.
  for (int i = 0; i < 120; ++i) director.step(1.0f / 30.0f);
  // An empty scene replaces the sprite's, so the next input does not start with this one running.
  director.replaceScene(engine::create<engine::Scene>());
  director.step(0);
  return 0;
}
