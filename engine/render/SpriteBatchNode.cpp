/*
 * Draws the sprites below it with one drawQuads() call, using the batch's own texture and blend.
 * visit() does not visit its descendants; collect() walks them and appends their world quads to
 * quads_ in drawing order.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

Ptr<SpriteBatchNode> SpriteBatchNode::createWithFile(const std::string& file) {
  return createWithTexture(TextureCache::instance().addImage(file));
}

Ptr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Ptr<Texture2D> texture) {
  Ptr<SpriteBatchNode> batch = create<SpriteBatchNode>();
  batch->setTexture(std::move(texture));
  return batch;
}

void SpriteBatchNode::setTexture(Ptr<Texture2D> texture) {
  texture_ = std::move(texture);
  blend_ = !texture_ || texture_->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straight();
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
  // Clearing keeps the vector's storage for the next frame.
  quads_.clear();
  for (const Ptr<Node>& child : children()) {
    if (child->isVisible()) collect(*child, child->nodeToParentTransform().concat(world));
  }
  if (texture_ && !quads_.empty()) renderer.drawQuads(*texture_, quads_, blend_);
}

void SpriteBatchNode::collect(const Node& node, const AffineTransform& nodeToWorld) {
  const std::vector<Ptr<Node>>& kids = node.children();
  size_t i = 0;
  // Relies on children sorted by z: the loop stops at the first z of 0 or more. Children with z
  // -1, 0 and 2 give the order -1, the node itself, 0, 2.
  for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) {
    if (kids[i]->isVisible()) collect(*kids[i], kids[i]->nodeToParentTransform().concat(nodeToWorld));
  }
  // Other nodes add no quad, but their children are still collected.
  if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) quads_.push_back(sprite->worldQuad(nodeToWorld));
  for (; i < kids.size(); ++i) {
    if (kids[i]->isVisible()) collect(*kids[i], kids[i]->nodeToParentTransform().concat(nodeToWorld));
  }
}

}  // namespace engine
