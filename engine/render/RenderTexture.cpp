/*
 * Draws nodes into a texture through a framebuffer object and reads the pixels back.
 * initWithSize() builds the texture, the framebuffer around it and a flipped child sprite that
 * shows the result. begin() and end() push and pop the framebuffer as the renderer's target, and
 * visitNode() draws only between them. context_ keeps the GL context generation the framebuffer
 * was made in: once that has changed, begin() does nothing and newImage() answers an empty image.
 */
#include "engine/render/RenderTexture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL_log.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/GLRenderer.h"

namespace engine {

Ptr<RenderTexture> RenderTexture::create(int width, int height) {
  Ptr<RenderTexture> rt = make<RenderTexture>();
  if (!rt->initWithSize(width, height)) return nullptr;
  return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0 || !GLRenderer::current()) return false;
  const float scale = Director::instance().contentScale();
  // Points to whole pixels, rounded to the nearest: 101 points at scale 1.5 are 151.5, so 152
  // pixels.
  const int pw = static_cast<int>(std::lround(width * scale)), ph = static_cast<int>(std::lround(height * scale));
  // A target needs no pixels of its own once GL has it: blank ones are made again if need be.
  texture_ = make<Texture2D>(Image(pw, ph), true, scale, [pw, ph] { return std::optional<Image>(Image(pw, ph)); });
  texture_->bind();
  context_ = Texture2D::contextGeneration();

  GLint previous = 0;
  // The framebuffer bound now is put back below, also when ours is incomplete, so creating a
  // target while another is being drawn does not redirect that drawing.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  fbo_ = fbo;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render texture: framebuffer incomplete");
    return false;
  }
  setContentSize({float(width), float(height)});
  sprite_ = Sprite::createWithTexture(texture_);
  // Framebuffer rows run bottom first: the picture's top is the texture's last row.
  sprite_->setFlipY(true);
  sprite_->setPosition(width / 2.0f, height / 2.0f);
  addChild(sprite_);
  return true;
}

RenderTexture::~RenderTexture() {
  // Framebuffer names belong to their context. After a change of generation the same number may
  // name a different framebuffer, so it is deleted only in the context that made it.
  if (fbo_ != 0 && context_ == Texture2D::contextGeneration()) {
    GLuint fbo = fbo_;
    glDeleteFramebuffers(1, &fbo);
  }
}

void RenderTexture::begin() {
  GLRenderer* renderer = GLRenderer::current();
  // A second begin() before end() pushes nothing, which keeps one pop for one push; the first
  // end() closes the target.
  if (!renderer || began_ || context_ != Texture2D::contextGeneration()) return;
  renderer->pushTarget(fbo_, texture_->pixelsWide(), texture_->pixelsHigh(), contentSize());
  began_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  // When begin() was refused our framebuffer is not the target, and glClear would wipe whatever is
  // bound instead.
  if (!began_) return;
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::end() {
  if (!began_) return;
  began_ = false;
  if (GLRenderer* renderer = GLRenderer::current()) renderer->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::visitNode(Node& node) {
  GLRenderer* renderer = GLRenderer::current();
  if (!renderer || !began_) return;
  // visit() applies the node's own transform, so it is given the parent's. A node at (10, 20)
  // under an unscaled, unturned parent with its origin at world (100, 0) is drawn at (110, 20).
  const AffineTransform parentToWorld =
      node.parent() ? node.parent()->nodeToWorldTransform() : AffineTransform::identity();
  node.visit(*renderer, parentToWorld);
}

Image RenderTexture::newImage() const {
  if (!texture_ || context_ != Texture2D::contextGeneration()) return {};
  if (GLRenderer* renderer = GLRenderer::current()) renderer->flush();
  Image image(texture_->pixelsWide(), texture_->pixelsHigh());
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The image's rows have no padding between them. With an alignment of 8, a row of 3 pixels (12
  // bytes) would take 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.rgba().data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // glReadPixels delivers the bottom row first.
  image.flipVertically();
  return image;
}

bool RenderTexture::saveToFile(const std::filesystem::path& pngPath) const { return newImage().savePng(pngPath); }

}  // namespace engine
