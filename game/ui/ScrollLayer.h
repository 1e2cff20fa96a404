#pragma once
// A layer whose content scrolls with the engine's ScrollView laid over the part of the
// screen the layer covers: the scroll view takes the drags (momentum, paging, bounce) and
// hands the taps on to the handlers of the content; the layer follows the scroll offset by
// moving one node, contentNode, with a parallax factor per axis.
//
// Coordinates: the layer's position and size are scene points in its parent's space; the
// scroll view's frame is the layer's rectangle in view points (origin top-left). The scroll
// view's content size is in scroll units: the layer's scroll content size (points) divided
// by the parallax factors, so that scrolling through the whole view moves contentNode
// through its whole size. contentNode is anchored at its top-left corner (0, 1) and rests at
// (0, layer height); an offset (u, v) puts it at (-parallaxX u, height + parallaxY v).
//
// The scroll view takes touches from onEnter to onExit, so a layer that is off the stage
// (a screen fading out, or kept for later) never swallows the touches of another screen.
// Its owner may switch scrolling off through scrollView()->setScrollEnabled(false); touches
// then all go to the content and nothing moves. Main thread only.

#include "engine/core/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace bsk {

class ScrollLayer : public engine::Layer, public engine::ScrollViewDelegate {
 public:
  ScrollLayer() = default;
  explicit ScrollLayer(engine::Size scrollContentSize) : initialScrollContentSize_(scrollContentSize) {}
  ~ScrollLayer() override;

  // create<ScrollLayer>() builds it with a zero scroll content size;
  // initWithScrollContentSize(size) with the given one.
  static engine::Ptr<ScrollLayer> initWithScrollContentSize(engine::Size size);
  bool init() override;
  std::string className() const override { return "ScrollLayer"; }

  // Points; the scroll view gets (width / parallaxX, height / parallaxY) and contentNode
  // the size itself. A parallax factor of 0 leaves that axis unscaled.
  void setScrollContentSize(engine::Size size);
  // The scroll view's content size, in scroll units.
  engine::Size scrollContentSize() const;

  // Node's setters (setPosition is not virtual there: move the layer through this class),
  // then the scroll view's frame follows the layer's rectangle and contentNode goes back to
  // its resting place (0, layer height).
  void setPosition(engine::Vec2 position);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setContentSize(engine::Size size) override;

  const engine::Ptr<engine::ScrollView>& scrollView() const { return scrollView_; }
  const engine::Ptr<engine::Node>& contentNode() const { return contentNode_; }
  float parallaxScrollX() const { return parallaxScrollX_; }
  void setParallaxScrollX(float factor) { parallaxScrollX_ = factor; }
  float parallaxScrollY() const { return parallaxScrollY_; }
  void setParallaxScrollY(float factor) { parallaxScrollY_ = factor; }

  void onEnter() override;
  void onExit() override;

  // ScrollViewDelegate: contentNode follows the offset.
  void scrollViewDidScroll(engine::ScrollView& view) override;

 protected:
  // The scroll view's frame: the layer's rectangle on the screen, in view points.
  void updateScrollViewFrame();

 private:
  engine::Size initialScrollContentSize_;
  engine::Ptr<engine::ScrollView> scrollView_;
  engine::Ptr<engine::Node> contentNode_;
  float parallaxScrollX_ = 1.0f;
  float parallaxScrollY_ = 1.0f;
};

}  // namespace bsk
