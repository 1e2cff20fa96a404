#pragma once
// The Renderer on OpenGL 2.1's fixed-function pipeline. Main thread only, with the
// window's context current.
//
// Letterboxing: the design screen (Director::winSize, points) is scaled uniformly to fit
// the window's drawable and centred; the bars are black. Positions handed to the drawing
// calls are world points of the design screen; scissor rectangles are design pixels
// (points times the content scale, origin bottom-left) and are mapped through the same
// scaling, so a clipped node stays clipped to the same part of the picture whatever the
// window size.
//
// Destination alpha: the window's colour buffer holds no alpha (it is cleared to 1 and
// never written), so blends reading GL_DST_ALPHA see 1. Render targets (RenderTexture) do
// keep alpha.
//
// A frame: beginFrame (clear, viewport, projection), the scene's visit, endFrame (pending
// screenshots are written, then the window swaps unless swapping is off).
//
// Offscreen, endFrame finishes the frame's GL work: the offscreen swap neither shows nor
// waits for anything, and unfinished work would pile up in the driver frame after frame.
//
// Quads wholly outside what the current target shows (its screen, narrowed by the scissor
// pushed last) are dropped before they reach GL: they could not colour a pixel. Culling
// works on each quad in world points, so children that stick out of their parents, render
// targets and scrolled pages need no care from the nodes.
//
// Consecutive drawQuads calls with the same texture and blend are merged into one GL draw
// (sprites drawn one by one cost little more than a batch; a culled quad of another texture
// between them does not split them). A scissor splits them only where it matters: a quad that
// lies wholly inside the scissor it is drawn under, and inside the one of the draw it would
// join, shows the same under either, so it joins. Colour quads, target changes, read-back and
// endFrame flush what is pending first. The texture, the blend, the scissor and the texturing
// state are set only when they change. Code that issues GL calls of its own between drawing
// calls calls flush() first, and resetState() after changing GL state.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Image.h"

namespace engine {

class GLWindow;

// A rectangle in whole pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class GLRenderer : public Renderer {
 public:
  explicit GLRenderer(GLWindow& window);
  ~GLRenderer() override;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // The renderer that RenderTexture::begin draws through: the last one made that still lives.
  static GLRenderer* current();

  void beginFrame() override;
  void endFrame() override;
  void drawFadeOverlay(Color3B color, float alpha) override;
  void drawQuads(Texture2D& texture, std::span<const TexturedQuad> quads, BlendFunc blend) override;
  void drawColorQuad(const std::array<Vec2, 4>& corners, const std::array<Color4B, 4>& colors,
                     BlendFunc blend) override;
  void pushScissor(const Rect& designPixels) override;
  void popScissor() override;
  // Also compiles, each time, one more of the drawing states the game uses
  // (prepareNextDrawState).
  size_t uploadWaitingTextures(std::chrono::microseconds budget) override;
  // Whether every drawing state the game uses has been compiled ahead.
  bool drawStatesPrepared() const;
  // Issues the quads merged so far.
  void flush();
  // Flushes and waits until GL has done everything issued (timed frames).
  void finish();
  // Forgets which blend and texturing state GL has, after GL calls made elsewhere.
  void resetState();

  // Colour behind the scene inside the letterbox (the bars stay black).
  void setClearColor(Color3B color) { clearColor_ = color; }
  // Merging of consecutive drawQuads calls (on by default; off to measure the cost of
  // one draw per sprite).
  void setMergeDraws(bool merge) { mergeDraws_ = merge; }
  // Off in tests and benchmarks that read the frame back after endFrame.
  void setSwapOnEndFrame(bool swap) { swapOnEndFrame_ = swap; }
  // Where the design screen sits in the window, drawable pixels, origin bottom-left.
  PixelRect viewport() const { return targets_.empty() ? PixelRect{} : targets_.front().viewport; }
  // GL draw calls issued since beginFrame (benchmarks, batching tests).
  int drawCallsThisFrame() const { return drawCalls_; }
  // Quads handed to the drawing calls since beginFrame, and those of them dropped as wholly
  // outside what their target shows.
  size_t quadsThisFrame() const { return quads_; }
  size_t culledQuadsThisFrame() const { return culledQuads_; }

  // The window's whole drawable as drawn so far (rows top first). Valid until the swap.
  Image readPixels();
  // Written at the next endFrame, before the swap.
  void requestScreenshot(std::filesystem::path path);
  // The frame drawn so far, now, to a PNG.
  bool saveScreenshot(const std::filesystem::path& path);

  // ---- Render targets (RenderTexture) ----------------------------------------------------
  // Draws into framebuffer `fbo` of pixelWidth x pixelHeight until popTarget; the target
  // shows world points (0, 0)-(points.width, points.height). Scissors pushed before are
  // suspended meanwhile.
  void pushTarget(uint32_t fbo, int pixelWidth, int pixelHeight, Size points);
  void popTarget();

 private:
  // The scissor test as GL has it, with the world points a quad must lie within to be left
  // whole by it.
  struct Scissor {
    bool on = false;
    PixelRect rect;
    Rect inside;
    bool operator==(const Scissor& other) const { return on == other.on && (!on || rect == other.rect); }
  };
  struct Target {
    uint32_t fbo = 0;
    PixelRect viewport;
    Size points;           // what the projection shows
    Size designPixels;     // the scissor's space over the viewport
    std::vector<PixelRect> scissors;
    Rect shown;            // world points that can be drawn on: the screen within the scissor
    Scissor scissor;       // the scissor pushed last
  };
  void applyTarget(Target& target);
  // The target's shown rectangle and scissor after a change of its scissors (no GL call).
  void updateClip(Target& target);
  // Whether a quad with these corners could colour a pixel of the current target.
  bool showsQuad(const Vec2& bl, const Vec2& br, const Vec2& tl, const Vec2& tr) const;
  const Scissor& currentScissor() const;
  void setScissor(const Scissor& scissor);
  void setBlend(BlendFunc blend);
  void setTexturing(bool on);
  void ensureIndices(size_t quads);
  void drawPending();
  // The software rasterizer compiles a program for each drawing state at its first use, which
  // takes a millisecond or more: the states the game draws with are compiled ahead where time
  // is left (behind the splash), one per call, by drawing a quad of alpha 0 between frames.
  void prepareNextDrawState();

  GLWindow& window_;
  std::vector<Target> targets_;
  std::vector<uint32_t> indices_;
  std::vector<TexturedQuad> pending_;
  Ptr<Texture2D> pendingTexture_;
  BlendFunc pendingBlend_;
  Scissor pendingScissor_;
  std::vector<std::filesystem::path> pendingScreenshots_;
  Color3B clearColor_ = colors::black;
  bool swapOnEndFrame_ = true;
  bool mergeDraws_ = true;
  bool framebufferHasAlpha_ = false;
  size_t statesPrepared_ = 0;  // of the states prepareNextDrawState compiles ahead
  int drawCalls_ = 0;
  size_t quads_ = 0;
  size_t culledQuads_ = 0;
  // What GL is known to have; empty when unknown (a new frame, GL calls made elsewhere).
  std::optional<BlendFunc> blendSet_;
  std::optional<bool> texturingSet_;
  std::optional<Scissor> scissorSet_;
};

}  // namespace engine
