#pragma once
// What an InterfaceLayer tells about the full-screen movie it plays. Both are optional
// (no-op defaults). Main thread.

namespace bsk {

class InterfaceLayer;

class InterfaceLayerDelegate {
 public:
  virtual ~InterfaceLayerDelegate() = default;
  // The movie ended or was stopped, and its player is gone from the layer.
  virtual void moviePlayFinished(InterfaceLayer* /*layer*/) {}
  // The player tapped the movie to stop it; sent before the player stops.
  virtual void moviePlayStoped(InterfaceLayer* /*layer*/) {}
};

}  // namespace bsk
