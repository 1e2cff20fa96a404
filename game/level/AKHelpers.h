#pragma once
// Turns property lists into actions: an animation set (named frame animations with their
// frames, length of one pass and number of passes) and an animation clip (a tree of
// sequences, spawns, loops, random choices, sounds, delays and tags over the set's
// animations, named by the clip's items).
//
// Class functions only; the one class-wide state is the tag delegate. Everything answers
// empty (nullopt, a null pointer or a None value) for input it cannot use: a missing file,
// key or frame never throws. Names read from files are resource names and never leave the
// resource folder; only the file name a caller passes may be an absolute path.
// Main thread (the frame cache and the texture cache are shared).
//
// Clip item kinds ("Type"): "Sequence" and "Spawn" ("Items"), "Loop" (also written "Repeat";
// "Item", "Count" below 1 for ever), "RandomSpawn" (also written "RandomItem"; "Items" of
// {"Item", "Chance"}), "Animation" ("Name"), "SoundEffect" ("File"), "Delay" ("Duration",
// seconds), "RandomDelay" ("MinValue", "MaxValue", seconds) and "Tag" ("Name").
//
// A loop for ever never ends, so it cannot be part of a sequence, spawn, random choice or
// other loop: there it is left out. It works as the clip's root or run by itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/WeakDelegate.h"
#include "engine/plist/Value.h"
#include "engine/render/SpriteFrame.h"

namespace bsk {

// Told when a clip reaches one of its "Tag" items.
class AnimationClipTagDelegate {
 public:
  virtual ~AnimationClipTagDelegate() = default;
  virtual void animationClipOnNode(engine::Node* node, const std::string& reachedTagWithName) = 0;
};

class AKHelpers {
 public:
  using Frames = std::vector<engine::Ptr<engine::SpriteFrame>>;

  // One animation of a set: the frame animation (delay per frame = pass length / frames)
  // and its number of passes (0 or less: for ever).
  struct LoadedAnimation {
    engine::Ptr<engine::Animation> animation;
    int64_t repeatCount = 1;
  };
  using AnimationSet = std::map<std::string, LoadedAnimation>;

  // A loaded clip: its animation set and its normalised root item.
  struct AnimationClip {
    AnimationSet animationSet;
    engine::plist::Value clip;
  };

  static constexpr double kDefaultFrameDuration = 0.033;  // seconds per frame without "Duration"
  static constexpr int64_t kMaxPatternFrames = 10000;      // a wider pattern is refused

  AKHelpers() = delete;

  // ---- Frames -----------------------------------------------------------------------------
  // The frame cache's frame of `name`; else a frame over the whole picture file `name`,
  // added to the cache under it. Null when neither exists.
  static engine::Ptr<engine::SpriteFrame> frameFromFile(const std::string& name);
  // The frames of the names, in order; names that give no frame are left out.
  static Frames imageFramesFromArray(const engine::plist::Array& names);
  // "Format" (one integer placeholder), "StartIndex", "EndIndex" inclusive. nullopt when a
  // key is missing, the format is unusable or the range too wide; empty when End < Start.
  static std::optional<Frames> imageFramesFromPattern(const engine::plist::Dictionary& pattern);
  // The frame names a pattern gives (what imageFramesFromPattern looks up).
  static std::optional<std::vector<std::string>> frameNamesFromPattern(const engine::plist::Dictionary& pattern);
  // A resource property list holding an array of frame names; nullopt when unreadable.
  static std::optional<Frames> imageFramesFromPlist(const std::string& fileName);

  // ---- Animation sets ---------------------------------------------------------------------
  // nullopt when any entry has no usable frames.
  static std::optional<AnimationSet> animationSetFromDictionary(const engine::plist::Dictionary& set);
  // A resource name or an absolute path; nullopt when it cannot be read as a dictionary.
  static std::optional<AnimationSet> animationSetFromPlist(const std::string& file);

  // The animation's action, keeping its last frame, repeated RepeatCount times or for ever.
  static engine::Ptr<engine::Action> actionForAnimation(const LoadedAnimation& animation);
  static engine::Ptr<engine::Action> actionForAnimationWithName(const std::string& name, const AnimationSet& set);
  static void applyAnimation(const LoadedAnimation& animation, engine::Node* node);
  static void applyAnimationWithName(const std::string& name, const AnimationSet& set, engine::Node* node);
  static engine::Ptr<engine::SpriteFrame> initialFrameForAnimation(const LoadedAnimation& animation);
  static engine::Ptr<engine::SpriteFrame> finalFrameForAnimation(const LoadedAnimation& animation);
  static engine::Ptr<engine::SpriteFrame> initialFrameForAnimationWithName(const std::string& name,
                                                                          const AnimationSet& set);
  static engine::Ptr<engine::SpriteFrame> finalFrameForAnimationWithName(const std::string& name,
                                                                        const AnimationSet& set);
  // Seconds: passes x delay x frames; infinity for an endless one; 0 without an animation.
  static double durationOfAnimation(const LoadedAnimation& animation);
  static double durationOfAnimationWithName(const std::string& name, const AnimationSet& set);

  // ---- Clips ------------------------------------------------------------------------------
  // A resource name or an absolute path; nullopt when the file, its set or its clip is unusable.
  static std::optional<AnimationClip> animationClipFromPlist(const std::string& file);
  static std::optional<AnimationClip> animationClipFromDictionary(const engine::plist::Dictionary& file);

  // Normalisation: a None value stands for "no item".
  static engine::plist::Value clipItemWithDictionary(const engine::plist::Value& item);
  static engine::plist::Value sequenceClipItemWithDictionary(const engine::plist::Value& item);
  static engine::plist::Value spawnClipItemWithDictionary(const engine::plist::Value& item);
  static engine::plist::Value loopClipItemWithDictionary(const engine::plist::Value& item);
  static engine::plist::Value randomSpawnClipItemWithDictionary(const engine::plist::Value& item);

  static engine::Ptr<engine::Action> actionForAnimationClip(const AnimationClip& clip);
  static void applyAnimationClip(const AnimationClip& clip, engine::Node* node);
  static const AnimationSet& animationSetOfClip(const AnimationClip& clip) { return clip.animationSet; }

  // The action of a normalised item; null for kinds no rule names and for unusable items.
  static engine::Ptr<engine::Action> actionForAnimationClipItem(const engine::plist::Value& item,
                                                                const AnimationSet& set);
  static engine::Ptr<engine::Action> sequenceActionWithDictionary(const engine::plist::Value& item,
                                                                  const AnimationSet& set);
  static engine::Ptr<engine::Action> spawnActionWithDictionary(const engine::plist::Value& item,
                                                               const AnimationSet& set);
  static engine::Ptr<engine::Action> loopActionWithDictionary(const engine::plist::Value& item,
                                                              const AnimationSet& set);
  static engine::Ptr<engine::Action> randomSpawnActionWithDictionary(const engine::plist::Value& item,
                                                                     const AnimationSet& set);
  static engine::Ptr<engine::Action> animationActionWithDictionary(const engine::plist::Value& item,
                                                                   const AnimationSet& set);
  static engine::Ptr<engine::Action> soundEffectActionWithDictionary(const engine::plist::Value& item);
  static engine::Ptr<engine::Action> delayActionWithDictionary(const engine::plist::Value& item);
  static engine::Ptr<engine::Action> randomDelayActionWithDictionary(const engine::plist::Value& item);
  static engine::Ptr<engine::Action> tagActionWithDictionary(const engine::plist::Value& item);

  // ---- Tag delegate -----------------------------------------------------------------------
  // Held weakly: a delegate that goes away is simply no longer told. Null clears it.
  template <class T>
  static void setTagDelegate(T* delegate) { tagDelegate().set(delegate); }
  static void setTagDelegate(std::nullptr_t) { tagDelegate().reset(); }
  static bool hasTagDelegate() { return tagDelegate().isSet(); }

 private:
  static engine::WeakDelegate<AnimationClipTagDelegate>& tagDelegate();
  static void tellTagDelegate(engine::Node* node, const std::string& name);
  static std::optional<engine::plist::Value> readPlist(const std::string& file, bool allowAbsolute);
  static std::optional<AnimationSet> animationSetFromFile(const std::string& file, bool allowAbsolute);
};

}  // namespace bsk
