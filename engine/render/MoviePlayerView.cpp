/*
 * Draws a movie frame in two layers: a black quad over the node's content size, then the frame's
 * texture in the rectangle that pictureRect works out. Corners are computed in node points and
 * turned into world points by nodeToWorld. The content size set in init bounds both layers, and
 * until a frame is set only the black one is drawn.
 */
#include "engine/render/MoviePlayerView.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

bool MoviePlayerView::init() {
  setContentSize(Director::instance().winSize());
  return true;
}

Rect MoviePlayerView::pictureRect() const {
  const Size bounds = contentSize();
  // Without a frame, or with one of no pixels, the result is an empty rect, which also keeps the
  // divisions below from dividing by zero.
  if (!frame_ || frame_->pixelsWide() <= 0 || frame_->pixelsHigh() <= 0) return {};
  // The smaller ratio makes both sides fit: a 1280x720 frame in 480x320 gives min(0.375, 0.444) =
  // 0.375, so 480x270 placed at y = 25.
  const float scale = std::min(bounds.width / float(frame_->pixelsWide()), bounds.height / float(frame_->pixelsHigh()));
  const Size shown{frame_->pixelsWide() * scale, frame_->pixelsHigh() * scale};
  return {(bounds.width - shown.width) / 2, (bounds.height - shown.height) / 2, shown.width, shown.height};
}

void MoviePlayerView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Size s = contentSize();
  if (s.width <= 0 || s.height <= 0) return;
  const Color4B black{0, 0, 0, 255};
  renderer.drawColorQuad({nodeToWorld.apply({0, 0}), nodeToWorld.apply({s.width, 0}), nodeToWorld.apply({0, s.height}),
                          nodeToWorld.apply({s.width, s.height})},
                         {black, black, black, black}, BlendFunc::straight());
  if (!frame_) return;
  const Rect r = pictureRect();
  const Color4B white{255, 255, 255, 255};
  // v = 0 is the picture's top row.
  const TexturedQuad quad{{nodeToWorld.apply({r.minX(), r.minY()}), white, {0, 1}},
                          {nodeToWorld.apply({r.maxX(), r.minY()}), white, {1, 1}},
                          {nodeToWorld.apply({r.minX(), r.maxY()}), white, {0, 0}},
                          {nodeToWorld.apply({r.maxX(), r.maxY()}), white, {1, 0}}};
  renderer.drawQuads(*frame_, {&quad, 1}, BlendFunc::premultiplied());
}

}  // namespace engine
