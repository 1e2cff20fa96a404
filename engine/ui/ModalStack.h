#pragma once
// The overlays that are up (alerts, the leaderboard screen), drawn over the running scene
// and holding all input while any is up.
//
// Drawing: each presented ModalLayer is a child of the running scene at kZOrder and above
// (later ones higher). Once a frame, while any is up, the stack moves its layers over the
// scene that runs now, so an overlay stays up across a scene change.
//
// Input: while any layer is up the stack is a targeted handler at kTouchPriority that
// claims and swallows every touch, below no other handler (menus use -128, scroll views
// -192), and hands each touch to the layer that was on top when it came down. Presenting
// the first layer cancels the touches that are down, so a button pressed under it returns
// to rest; dismissing the last one takes the handler off again.
//
// Ownership: the stack keeps its layers until they are dismissed. Main thread.

#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

class ModalLayer;

class ModalStack : public Ref, public TargetedTouchDelegate {
 public:
  static constexpr int kTouchPriority = -256;
  static constexpr int kZOrder = 1 << 20;

  static ModalStack& instance();

  void present(ModalLayer* layer);
  void dismiss(ModalLayer* layer);
  bool isPresented(const ModalLayer* layer) const;
  ModalLayer* top() const { return layers_.empty() ? nullptr : layers_.back().get(); }
  size_t size() const { return layers_.size(); }

  // Puts every layer over the running scene; runs each frame while any is up.
  void follow();
  // Takes every layer down without telling anyone (tests, shutdown).
  void reset();

  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;

 private:
  ModalStack() = default;
  void listen();
  void stopListening();
  // The layer a touch came down on, while it is still up; the touch is forgotten if `last`.
  Ptr<ModalLayer> layerFor(Touch& touch, bool last);

  std::vector<Ptr<ModalLayer>> layers_;  // bottom first
  std::map<const Touch*, Weak<ModalLayer>> touches_;
};

}  // namespace engine
