#pragma once
// The base of every screen layer, in-level overlay and mini-game.
//
// It keeps the window size (`ws`, points, taken once at init: the level-building worker
// runs init off the main thread and reads nothing else there), carries the snow switch
// (off after init), loads sprite sheets, builds numbered frame animations, and pauses or
// resumes a whole node tree around an overlay while leaving the overlay itself running.
//
// Named animations: addAnimationWithName stores an animation under a name in the shared
// engine::AnimationCache, where the mini-games and the shared pickups look it up;
// animationByName fetches it (null when none). The cache is locked, so the worker may fill it
// while the main thread reads it.

#include <string>

#include "engine/actions/Animation.h"
#include "engine/core/Layer.h"
#include "engine/render/SpriteBatchNode.h"

namespace bsk {

class BaseLayer : public engine::Layer {
 public:
  // The snow emitter sits above everything a screen builds.
  static constexpr int kSnowZOrder = 10000;

  bool init() override;
  std::string className() const override { return "BaseLayer"; }
  void onEnter() override;

  // Creates the shared emitter on first use; shows it here only while the switch is on.
  void letItSnow();
  // Takes the shared emitter off whatever shows it, without stopping its particles.
  void stopSnowing();
  bool isSnowing() const;

  // format(1), format(2), ... up to the first frame the sprite-frame cache lacks; `delay`
  // is seconds per frame. A format that is not one integer placeholder gives no frames.
  engine::Ptr<engine::Animation> animationWithTemplate(const std::string& format, float delay) const;
  // format(from) ... format(to), stopping before the first missing frame; from > to gives
  // no frames.
  engine::Ptr<engine::Animation> animationWithTemplate(const std::string& format, float delay, int from,
                                                       int to) const;
  // Stores format(startIndex) ... format(finishIndex) under `name`; frames that are not
  // loaded are left out.
  void addAnimationWithName(const std::string& name, int startIndex, int finishIndex, const std::string& frames,
                            float delay) const;
  static engine::Ptr<engine::Animation> animationByName(const std::string& name);
  static void removeAllNamedAnimations();

  // Loads "<base>.plist" into the sprite-frame cache and adds a batch node on
  // "<base>.png" (or "<base>.pvr.ccz") at z 0. The layer owns the node; a missing sheet
  // gives a batch without frames or texture.
  engine::SpriteBatchNode* addSpritesheet(const std::string& baseName);
  engine::SpriteBatchNode* addSpritesheetPvrCcz(const std::string& baseName);

  // Pause or resume `node` and its subtree, passing over this layer and its subtree
  // wherever they are met. Layers leave (or rejoin) the touch dispatcher; the shared snow
  // emitter keeps falling but its children are walked; on resume every touch-down menu
  // goes back to waiting, since the touch that opened the overlay never ended for it.
  void recursivePauseWithoutSelf(engine::Node* node);
  void recursiveResumeWithoutSelf(engine::Node* node);

  engine::Size ws() const { return ws_; }
  void setWs(engine::Size size) { ws_ = size; }
  bool snowIsEnable() const { return snowEnable_; }
  void setSnowEnable(bool enable) { snowEnable_ = enable; }

 private:
  engine::SpriteBatchNode* addSheet(const std::string& baseName, const std::string& textureName);

  engine::Size ws_;
  bool snowEnable_ = false;
};

}  // namespace bsk
