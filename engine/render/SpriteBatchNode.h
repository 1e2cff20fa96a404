#pragma once
// Draws all its sprites, one texture and one blend, in a single draw call. Children must be
// Sprites of the batch's texture (their own texture and blend are ignored here); their
// children are drawn too, in the usual order (z < 0, the sprite, the rest). Other nodes
// added to a batch are not drawn.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
 public:
  // Answers an empty batch (draws nothing) when the file is missing.
  static Ptr<SpriteBatchNode> createWithFile(const std::string& file);
  static Ptr<SpriteBatchNode> createWithTexture(Ptr<Texture2D> texture);

  std::string className() const override { return "SpriteBatchNode"; }

  const Ptr<Texture2D>& texture() const { return texture_; }
  void setTexture(Ptr<Texture2D> texture);
  BlendFunc blendFunc() const { return blend_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  void collect(const Node& node, const AffineTransform& nodeToWorld);

  Ptr<Texture2D> texture_;
  BlendFunc blend_ = BlendFunc::premultiplied();
  std::vector<TexturedQuad> quads_;  // kept between frames to spare allocations
};

}  // namespace engine
