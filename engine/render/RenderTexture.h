#pragma once
// A texture that nodes are drawn into: begin(), visit the nodes, end(). It captures the
// world rectangle (0, 0)-(width, height) points at the content scale, with real alpha.
// The node shows what was drawn through its sprite() child; newImage() reads it back.
// Main thread, with a GLRenderer alive (GLRenderer::current()). Without one, create answers
// null.

#include <filesystem>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderTexture : public Node {
 public:
  // Size in points.
  static Ptr<RenderTexture> create(int width, int height);
  ~RenderTexture() override;

  std::string className() const override { return "RenderTexture"; }

  void begin();
  // begin() after clearing to the colour (components 0..1).
  void beginWithClear(float r, float g, float b, float a);
  void end();
  void clear(float r, float g, float b, float a);

  // Draws `node` with its own transform into the texture (between begin and end).
  void visitNode(Node& node);

  // What was drawn, rows top first, straight from the texture (alpha as drawn).
  Image newImage() const;
  bool saveToFile(const std::filesystem::path& pngPath) const;

  const Ptr<Sprite>& sprite() const { return sprite_; }
  const Ptr<Texture2D>& texture() const { return texture_; }

 private:
  bool initWithSize(int width, int height);

  Ptr<Texture2D> texture_;
  Ptr<Sprite> sprite_;
  uint32_t fbo_ = 0;
  uint64_t context_ = 0;
  bool began_ = false;
};

}  // namespace engine
