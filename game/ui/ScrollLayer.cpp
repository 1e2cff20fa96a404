/*
 * Keeps a scroll view and a content node in step, in both directions. Moving or resizing the layer
 * recomputes the view's frame from the layer's place on the screen; a drag comes back through the
 * delegate call and moves the content node the opposite way, scaled per axis. The view is made in
 * init but takes part on screen only between onEnter and onExit.
 */
#include "game/ui/ScrollLayer.h"

#include "engine/core/Director.h"

namespace bsk {

namespace {
float unscaled(float points, float factor) { return factor != 0 ? points / factor : points; }
}  // namespace

engine::Ptr<ScrollLayer> ScrollLayer::initWithScrollContentSize(engine::Size size) {
  return engine::create<ScrollLayer>(size);
}

bool ScrollLayer::init() {
  if (!Layer::init()) return false;
  parallaxScrollX_ = 1.0f;
  parallaxScrollY_ = 1.0f;
  scrollView_ = engine::ScrollView::create();
  scrollView_->setDelegate(this);
  scrollView_->setBounces(true);

  contentNode_ = engine::make<engine::Node>();
  contentNode_->setAnchorPoint({0, 1});
  contentNode_->setPosition({0, initialScrollContentSize_.height});
  addChild(contentNode_);

  updateScrollViewFrame();
  setScrollContentSize(initialScrollContentSize_);
  return true;
}

ScrollLayer::~ScrollLayer() {
  // The view is null when init never ran or failed early. Otherwise the delegate is cleared first,
  // so a view still held elsewhere can't call into a destroyed layer.
  if (!scrollView_) return;
  scrollView_->clearDelegate();
  scrollView_->removeFromView();
}

void ScrollLayer::setScrollContentSize(engine::Size size) {
  if (scrollView_) {
    // With a width of 600 and a factor of 0.5 the view gets 1200 units, and scrolling them all
    // moves the node 600 points. The factor setters only store their value, so call this again
    // after changing one.
    scrollView_->setContentSize({unscaled(size.width, parallaxScrollX_), unscaled(size.height, parallaxScrollY_)});
  }
  if (contentNode_) contentNode_->setContentSize(size);
}

engine::Size ScrollLayer::scrollContentSize() const { return scrollView_ ? scrollView_->contentSize() : engine::Size{}; }

void ScrollLayer::setPosition(engine::Vec2 position) {
  Node::setPosition(position);
  updateScrollViewFrame();
  if (contentNode_) contentNode_->setPosition({0, contentSize().height});
}

void ScrollLayer::setContentSize(engine::Size size) {
  Layer::setContentSize(size);
  // Setting the same position again refreshes the view's frame and the node's resting height, both
  // of which depend on the new size.
  setPosition(position());
}

void ScrollLayer::updateScrollViewFrame() {
  if (!scrollView_) return;
  // The top-left corner in scene points, through the parents where there are any, then
  // into view points (y down).
  const engine::Vec2 topLeft = convertToWorldSpace({0, contentSize().height});
  const engine::Vec2 origin = engine::Director::instance().convertToUI(topLeft);
  scrollView_->setFrame({origin, contentSize()});
}

void ScrollLayer::onEnter() {
  Layer::onEnter();
  updateScrollViewFrame();  // the parents may have moved since the layer was placed
  scrollView_->addToView();
}

void ScrollLayer::onExit() {
  scrollView_->removeFromView();
  Layer::onExit();
}

void ScrollLayer::scrollViewDidScroll(engine::ScrollView& view) {
  const engine::Vec2 offset = view.contentOffset();
  // View offsets grow downwards while scene y grows upwards, hence the opposite signs: at height
  // 320 and factors of 1, offset (100, 40) puts the node at (-100, 360).
  contentNode_->setPosition({-parallaxScrollX_ * offset.x, contentSize().height + parallaxScrollY_ * offset.y});
}

}  // namespace bsk
