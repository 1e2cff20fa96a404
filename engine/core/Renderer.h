#pragma once
// What the scene graph draws through. The GL backend (engine/render/GLRenderer) implements
// it; tests without a GL context use NullRenderer. Main thread only.
//
// The drawing API is small on purpose: textured quads of one texture with one blend
// function, an untextured colour quad, a full-screen fade and a scissor stack. Everything
// that draws (sprites, batches, colour layers, labels, particles) goes through it.
//
// Coordinates: positions are world points (the design screen, Director::winSize, origin
// bottom-left, y up); the renderer maps them to the window with letterboxing. Texture
// coordinates are in [0, 1] of the texture's pixel size, v = 0 at the picture's top row
// (values past 1 repeat when the texture wraps with repeat).

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Geometry.h"

namespace engine {

class Texture2D;

// What a frame spends on uploading waiting textures where a screen shows while the next one is
// being made (Renderer::uploadWaitingTextures): a splash, a loading overlay, a fade's first half.
inline constexpr std::chrono::microseconds kTextureUploadBudget{4000};

// OpenGL blend factors by their GL enum values, so that no GL header is needed to name one.
namespace blend {
inline constexpr uint32_t kZero = 0;
inline constexpr uint32_t kOne = 1;
inline constexpr uint32_t kSrcColor = 0x0300;
inline constexpr uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr uint32_t kSrcAlpha = 0x0302;
inline constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t kDstAlpha = 0x0304;
inline constexpr uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr uint32_t kDstColor = 0x0306;
inline constexpr uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

// Source and destination factor of glBlendFunc.
struct BlendFunc {
  uint32_t src = blend::kOne;
  uint32_t dst = blend::kOneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;

  // Pictures whose colour is already multiplied by their alpha (PNGs, and PVRs when the
  // class-wide switch says so).
  static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
  // Straight alpha: textures without premultiplication, colour layers.
  static constexpr BlendFunc straight() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
};

struct TexCoord {
  float u = 0, v = 0;
};

// One corner: world position (points), colour (the caller premultiplies it by its opacity
// when the texture has premultiplied alpha), texture coordinate.
struct QuadVertex {
  Vec2 position;
  Color4B color;
  TexCoord tex;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct TexturedQuad {
  QuadVertex bl, br, tl, tr;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void endFrame() {}
  // A full-screen colour over everything drawn so far, alpha in [0, 1] (scene fades).
  virtual void drawFadeOverlay(Color3B /*color*/, float /*alpha*/) {}

  // Quads of one texture blended with `blend`, in order, as one draw call.
  virtual void drawQuads(Texture2D& /*texture*/, std::span<const TexturedQuad> /*quads*/,
                         BlendFunc /*blend*/) {}
  // An untextured quad; corners and colours bottom-left, bottom-right, top-left, top-right
  // (world points; colours straight, not premultiplied).
  virtual void drawColorQuad(const std::array<Vec2, 4>& /*corners*/,
                             const std::array<Color4B, 4>& /*colors*/, BlendFunc /*blend*/) {}

  // Restricts drawing to a rectangle in design pixels (points times the content scale,
  // origin bottom-left of the design screen), intersected with the one already pushed.
  // The renderer maps it through letterboxing and window scaling. Every push needs a pop.
  virtual void pushScissor(const Rect& /*designPixels*/) {}
  virtual void popScissor() {}

  // Uploads textures made and not drawn yet (engine/render/TextureUploads), oldest first,
  // until `budget` has passed (at least one when any waits), so that the screen that shows
  // them does not stall on its first frame; answers how many still wait. A renderer without
  // textures of its own uploads nothing and answers 0.
  virtual size_t uploadWaitingTextures(std::chrono::microseconds /*budget*/) { return 0; }
};

// Draws nothing; counts what it was asked to draw so tests can see that drawing happened.
class NullRenderer : public Renderer {
 public:
  void beginFrame() override { ++frames; }
  void drawFadeOverlay(Color3B color, float alpha) override {
    lastOverlayColor = color;
    lastOverlayAlpha = alpha;
  }
  void drawQuads(Texture2D&, std::span<const TexturedQuad> quads, BlendFunc) override {
    ++drawCalls;
    quadsDrawn += quads.size();
  }
  void drawColorQuad(const std::array<Vec2, 4>&, const std::array<Color4B, 4>&, BlendFunc) override {
    ++drawCalls;
    ++quadsDrawn;
  }
  void pushScissor(const Rect&) override { ++scissorDepth; }
  void popScissor() override { --scissorDepth; }

  int frames = 0;
  Color3B lastOverlayColor;
  float lastOverlayAlpha = 0;
  int drawCalls = 0;
  size_t quadsDrawn = 0;
  int scissorDepth = 0;
};

}  // namespace engine
