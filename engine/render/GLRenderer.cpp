#include "engine/render/GLRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL_log.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/GLWindow.h"
#include "engine/render/ImageLimits.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploads.h"

namespace engine {

static_assert(sizeof(TexturedQuad) == 4 * sizeof(QuadVertex), "quads are read as a vertex array");

namespace {
GLRenderer* gCurrent = nullptr;

// What a frame spends on deleting the textures of screens that went (Texture2D::deleteReleasedUntil).
constexpr std::chrono::microseconds kTextureDeleteBudget{1000};

// A drawing state that Mesa's software rasterizer compiles a program of its own for, at its first
// draw: the blend, whether the quad is textured, and the texture's sampling (filter, wrap, and
// whether each side is a power of two).
struct WarmedState {
  bool textured;
  BlendFunc blend;
  TexParams sampling = {};
  int width = 2, height = 2;  // the texture's pixels
  bool scissored = false;
};

constexpr TexParams kNearest{TextureFilter::Nearest, TextureFilter::Nearest};
constexpr TexParams kNearestRepeat{TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat,
                                   TextureWrap::Repeat};
constexpr TexParams kRepeatAcross{TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat};

// The states the game's screens draw with, the fade's first. Each costs a millisecond or more to
// compile in the frame that first draws it, and a screen that comes up brings several new ones
// at once (the main screen six): they are compiled behind the splash instead, one a frame.
constexpr WarmedState kWarmedStates[] = {
    {false, BlendFunc::straight()},
    {true, BlendFunc::premultiplied()},
    {true, BlendFunc::premultiplied(), {}, 2, 3},
    {true, BlendFunc::premultiplied(), {}, 3, 3},
    {true, BlendFunc::premultiplied(), {}, 2, 2, true},
    {true, BlendFunc{blend::kDstColor, blend::kOneMinusSrcAlpha}},
    {true, BlendFunc{blend::kOneMinusDstColor, blend::kOne}},
    {true, BlendFunc{blend::kSrcAlpha, blend::kDstAlpha}},
    {true, BlendFunc{blend::kOne, blend::kDstAlpha}},
    {true, BlendFunc::additive(), {}, 2, 3},
    {true, BlendFunc::premultiplied(), kNearest},
    {true, BlendFunc::premultiplied(), kNearestRepeat},
    {true, BlendFunc::premultiplied(), kRepeatAcross, 3, 3},
};

// Largest rectangle of the design aspect centred in the drawable.
PixelRect letterbox(int drawableW, int drawableH, Size design) {
  if (design.width <= 0 || design.height <= 0 || drawableW <= 0 || drawableH <= 0) {
    return {0, 0, std::max(drawableW, 0), std::max(drawableH, 0)};
  }
  const float scale = std::min(drawableW / design.width, drawableH / design.height);
  const int w = static_cast<int>(std::lround(design.width * scale));
  const int h = static_cast<int>(std::lround(design.height * scale));
  return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A pixel rectangle of a target in its world points.
Rect pixelsToPoints(const PixelRect& r, const PixelRect& viewport, Size points) {
  const float sx = points.width / float(viewport.width), sy = points.height / float(viewport.height);
  return {float(r.x - viewport.x) * sx, float(r.y - viewport.y) * sy, float(r.width) * sx, float(r.height) * sy};
}

void setVertexPointers(const QuadVertex* v, bool textured) {
  glVertexPointer(2, GL_FLOAT, sizeof(QuadVertex), &v->position);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), &v->color);
  if (textured) glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &v->tex);
}
}  // namespace

GLRenderer::GLRenderer(GLWindow& window) : window_(window) {
  gCurrent = this;
  GLint alphaBits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  framebufferHasAlpha_ = alphaBits > 0;
  // Pictures are decoded only as large as a texture can be.
  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  ImageLimits::setMaxDimension(maxTextureSize);
}

GLRenderer::~GLRenderer() {
  if (gCurrent == this) gCurrent = nullptr;
}

GLRenderer* GLRenderer::current() { return gCurrent; }

void GLRenderer::beginFrame() {
  window_.makeCurrent();
  pending_.clear();
  pendingTexture_.reset();
  drawCalls_ = 0;
  quads_ = culledQuads_ = 0;
  resetState();
  const Director& director = Director::instance();
  Target main;
  main.points = director.winSize();
  main.designPixels = director.winSizeInPixels();
  main.viewport = letterbox(window_.drawableWidth(), window_.drawableHeight(), main.points);
  targets_.assign(1, main);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Bars black, then the design screen in the clear colour; alpha 1 everywhere.
  glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (clearColor_ != colors::black) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(main.viewport.x, main.viewport.y, main.viewport.width, main.viewport.height);
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  scissorSet_ = Scissor{};
  glEnable(GL_BLEND);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyTarget(targets_.back());
  Texture2D::deleteReleasedUntil(std::chrono::steady_clock::now() + kTextureDeleteBudget);
}

size_t GLRenderer::uploadWaitingTextures(std::chrono::microseconds budget) {
  // Quads merged so far draw with the texture bound now: uploads bind others.
  flush();
  prepareNextDrawState();
  return TextureUploads::uploadNow(budget);
}

bool GLRenderer::drawStatesPrepared() const { return statesPrepared_ >= std::size(kWarmedStates); }

void GLRenderer::prepareNextDrawState() {
  // Between frames only, on the window (not into a render texture being filled): the next
  // frame's clear wipes the pixel drawn here.
  if (drawStatesPrepared() || targets_.size() != 1) return;
  const WarmedState& state = kWarmedStates[statesPrepared_++];
  GLuint texture = 0;
  if (state.textured) {
    const std::vector<uint8_t> clear(size_t(state.width) * size_t(state.height) * 4, 0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, state.width, state.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    Texture2D::setBoundTexParameters(state.sampling);
  }
  const PixelRect& viewport = targets_.front().viewport;
  setScissor(state.scissored ? Scissor{true, {viewport.x, viewport.y, 1, 1}, {}} : Scissor{});
  setTexturing(state.textured);
  setBlend(state.blend);
  // A point-sized quad of alpha 0 in the design screen's corner.
  const Color4B none{0, 0, 0, 0};
  const std::array<QuadVertex, 4> v{QuadVertex{{0, 0}, none, {0, 0}}, QuadVertex{{1, 0}, none, {1, 0}},
                                    QuadVertex{{0, 1}, none, {0, 1}}, QuadVertex{{1, 1}, none, {1, 1}}};
  setVertexPointers(v.data(), state.textured);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (texture != 0) {
    glDeleteTextures(1, &texture);
    Texture2D::forgetBinding();
  }
}

void GLRenderer::finish() {
  flush();
  glFinish();
}

void GLRenderer::endFrame() {
  flush();
  // Nothing else waits for the GL work without a swap (tests, benchmarks) or offscreen, where
  // the swap does nothing: unfinished, each frame's work would pile up behind the last.
  if (!swapOnEndFrame_ || window_.isOffscreen()) glFinish();
  for (const auto& path : pendingScreenshots_) {
    if (!saveScreenshot(path)) SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "screenshot: cannot write %s", path.c_str());
  }
  pendingScreenshots_.clear();
  if (swapOnEndFrame_) window_.swap();
}

void GLRenderer::applyTarget(Target& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  // The window keeps its alpha at 1; a render target keeps real alpha.
  const GLboolean writeAlpha = target.fbo != 0 || !framebufferHasAlpha_ ? GL_TRUE : GL_FALSE;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, writeAlpha);
  glViewport(target.viewport.x, target.viewport.y, target.viewport.width, target.viewport.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, target.points.width, 0, target.points.height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  updateClip(target);
  // At once: a render target is cleared right after it is pushed.
  setScissor(target.scissor);
}

void GLRenderer::updateClip(Target& target) {
  target.shown = {0, 0, target.points.width, target.points.height};
  target.scissor = {};
  if (target.viewport.width <= 0 || target.viewport.height <= 0) return;
  // A pixel in points: the margin by which culling keeps a quad and a quad must clear a
  // scissor's edge to be left whole by it.
  const float mx = target.points.width / float(target.viewport.width);
  const float my = target.points.height / float(target.viewport.height);
  if (!target.scissors.empty()) {
    const PixelRect& r = target.scissors.back();
    const Rect points = pixelsToPoints(r, target.viewport, target.points);
    target.shown = intersect(target.shown, points);
    target.scissor = {true, r,
                      {points.minX() + mx, points.minY() + my, std::max(0.0f, points.size.width - 2 * mx),
                       std::max(0.0f, points.size.height - 2 * my)}};
  }
  target.shown = {target.shown.minX() - mx, target.shown.minY() - my, target.shown.size.width + 2 * mx,
                  target.shown.size.height + 2 * my};
}

bool GLRenderer::showsQuad(const Vec2& bl, const Vec2& br, const Vec2& tl, const Vec2& tr) const {
  if (targets_.empty()) return true;
  const Rect& shown = targets_.back().shown;
  const float minX = std::min({bl.x, br.x, tl.x, tr.x}), maxX = std::max({bl.x, br.x, tl.x, tr.x});
  const float minY = std::min({bl.y, br.y, tl.y, tr.y}), maxY = std::max({bl.y, br.y, tl.y, tr.y});
  return !(maxX < shown.minX() || minX > shown.maxX() || maxY < shown.minY() || minY > shown.maxY());
}

const GLRenderer::Scissor& GLRenderer::currentScissor() const {
  static const Scissor kNone;
  return targets_.empty() ? kNone : targets_.back().scissor;
}

void GLRenderer::setScissor(const Scissor& scissor) {
  if (scissorSet_ == scissor) return;
  if (scissor.on) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.rect.x, scissor.rect.y, scissor.rect.width, scissor.rect.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  scissorSet_ = scissor;
}

void GLRenderer::pushScissor(const Rect& designPixels) {
  if (targets_.empty()) return;
  Target& target = targets_.back();
  const float sx = target.designPixels.width > 0 ? target.viewport.width / target.designPixels.width : 1;
  const float sy = target.designPixels.height > 0 ? target.viewport.height / target.designPixels.height : 1;
  // Edges are rounded separately so that neighbouring rectangles meet without gaps.
  const int x0 = target.viewport.x + static_cast<int>(std::lround(designPixels.minX() * sx));
  const int x1 = target.viewport.x + static_cast<int>(std::lround(designPixels.maxX() * sx));
  const int y0 = target.viewport.y + static_cast<int>(std::lround(designPixels.minY() * sy));
  const int y1 = target.viewport.y + static_cast<int>(std::lround(designPixels.maxY() * sy));
  PixelRect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!target.scissors.empty()) r = intersect(r, target.scissors.back());
  target.scissors.push_back(r);
  updateClip(target);
}

void GLRenderer::popScissor() {
  if (targets_.empty() || targets_.back().scissors.empty()) return;
  targets_.back().scissors.pop_back();
  updateClip(targets_.back());
}

void GLRenderer::pushTarget(uint32_t fbo, int pixelWidth, int pixelHeight, Size points) {
  flush();
  if (targets_.empty()) {
    // Drawing outside a frame (a render texture filled during set-up): the fixed state a
    // frame would have set.
    resetState();
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  Target target;
  target.fbo = fbo;
  target.viewport = {0, 0, pixelWidth, pixelHeight};
  target.points = points;
  target.designPixels = {float(pixelWidth), float(pixelHeight)};
  targets_.push_back(target);
  applyTarget(targets_.back());
}

void GLRenderer::popTarget() {
  if (targets_.empty()) return;
  flush();
  targets_.pop_back();
  if (targets_.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  applyTarget(targets_.back());
}

void GLRenderer::resetState() {
  blendSet_.reset();
  texturingSet_.reset();
  scissorSet_.reset();
}

void GLRenderer::setBlend(BlendFunc blend) {
  if (blendSet_ == blend) return;
  glBlendFunc(blend.src, blend.dst);
  blendSet_ = blend;
}

void GLRenderer::setTexturing(bool on) {
  if (texturingSet_ == on) return;
  if (on) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  texturingSet_ = on;
}

void GLRenderer::ensureIndices(size_t quads) {
  const size_t have = indices_.size() / 6;
  if (have >= quads) return;
  indices_.reserve(quads * 6);
  for (size_t q = have; q < quads; ++q) {
    const auto base = static_cast<uint32_t>(q * 4);
    // bl, br, tl and br, tr, tl
    for (uint32_t i : {0u, 1u, 2u, 1u, 3u, 2u}) indices_.push_back(base + i);
  }
}

namespace {
bool within(const TexturedQuad& q, const Rect& r) {
  for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
    if (!(v->position.x >= r.minX() && v->position.x <= r.maxX() && v->position.y >= r.minY() &&
          v->position.y <= r.maxY())) {
      return false;
    }
  }
  return true;
}
}  // namespace

void GLRenderer::drawQuads(Texture2D& texture, std::span<const TexturedQuad> quads, BlendFunc blend) {
  quads_ += quads.size();
  const Scissor& scissor = currentScissor();
  bool merging = !pending_.empty() && pendingTexture_.get() == &texture && pendingBlend_ == blend;
  for (const TexturedQuad& q : quads) {
    if (!showsQuad(q.bl.position, q.br.position, q.tl.position, q.tr.position)) {
      ++culledQuads_;
      continue;
    }
    // Under another scissor a quad may join only where neither scissor cuts it.
    if (merging && !(pendingScissor_ == scissor) &&
        !((!scissor.on || within(q, scissor.inside)) && (!pendingScissor_.on || within(q, pendingScissor_.inside)))) {
      merging = false;
    }
    if (!merging) {
      flush();
      pendingTexture_ = Ptr<Texture2D>(&texture);
      pendingBlend_ = blend;
      pendingScissor_ = scissor;
      merging = true;
    }
    pending_.push_back(q);
  }
  if (!mergeDraws_) flush();
}

void GLRenderer::flush() {
  if (pending_.empty()) return;
  drawPending();
  pending_.clear();
  pendingTexture_.reset();
}

void GLRenderer::drawPending() {
  setScissor(pendingScissor_);
  setTexturing(true);
  pendingTexture_->bind();
  setBlend(pendingBlend_);
  ensureIndices(pending_.size());
  setVertexPointers(&pending_.front().bl, true);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pending_.size() * 6), GL_UNSIGNED_INT, indices_.data());
  ++drawCalls_;
}

void GLRenderer::drawColorQuad(const std::array<Vec2, 4>& corners, const std::array<Color4B, 4>& colors,
                               BlendFunc blend) {
  ++quads_;
  if (!showsQuad(corners[0], corners[1], corners[2], corners[3])) {
    ++culledQuads_;
    return;
  }
  flush();
  std::array<QuadVertex, 4> v{};
  for (size_t i = 0; i < 4; ++i) v[i] = {corners[i], colors[i], {}};
  setScissor(currentScissor());
  setTexturing(false);
  setBlend(blend);
  setVertexPointers(v.data(), false);
  // bl, br, tl, tr is already strip order.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++drawCalls_;
}

void GLRenderer::drawFadeOverlay(Color3B color, float alpha) {
  if (targets_.empty()) return;
  const Size s = targets_.front().points;
  const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  const Color4B c{color.r, color.g, color.b, a};
  drawColorQuad({Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}, {c, c, c, c},
                BlendFunc::straight());
}

Image GLRenderer::readPixels() {
  flush();
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  Image image(w, h);
  if (image.empty()) return image;
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba().data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  image.flipVertically();
  // The window shows no alpha: a screenshot is opaque.
  for (size_t i = 3; i < image.rgba().size(); i += 4) image.rgba()[i] = 255;
  return image;
}

void GLRenderer::requestScreenshot(std::filesystem::path path) { pendingScreenshots_.push_back(std::move(path)); }

bool GLRenderer::saveScreenshot(const std::filesystem::path& path) { return readPixels().savePng(path); }

}  // namespace engine
