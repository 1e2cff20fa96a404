#pragma once
// The node that shows a movie: it covers the GL view's bounds (the design screen) in black
// and draws the current frame in it, scaled to fit with its proportions kept and centred.
// The MoviePlayer hands it each frame; main thread.

#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

class MoviePlayerView : public Node {
 public:
  bool init() override;
  std::string className() const override { return "MoviePlayerView"; }

  void setFrame(Ptr<Texture2D> frame) { frame_ = std::move(frame); }
  const Ptr<Texture2D>& frame() const { return frame_; }
  // Where the frame goes, node points.
  Rect pictureRect() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  Ptr<Texture2D> frame_;
};

}  // namespace engine
