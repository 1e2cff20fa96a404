#include "engine/render/Texture2D.h"

#include <GL/gl.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::atomic<bool> gPvrPremultiplied{false};
// Counts GL contexts; 0 means none was ever made. A texture uploaded under an older number
// has a dead name.
std::atomic<uint64_t> gContextGeneration{1};
std::atomic<uint64_t> gUploads{0};
std::atomic<uint64_t> gUploadBytes{0};

// Names of textures destroyed away from the main thread or between frames; deleted at the
// next bind on the main thread while their context is still the current one.
std::mutex gGarbageMutex;
std::vector<uint32_t> gGarbage;
uint64_t gGarbageContext = 0;

void deleteGarbage() {
  std::vector<uint32_t> names;
  {
    std::lock_guard<std::mutex> lock(gGarbageMutex);
    if (gGarbageContext != gContextGeneration.load()) {
      gGarbage.clear();  // their context is gone and took them along
      return;
    }
    names.swap(gGarbage);
  }
  if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

GLint glFilter(TextureFilter f) { return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR; }
GLint glWrap(TextureWrap w) { return w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }
}  // namespace

Texture2D::Texture2D(Image image, bool premultipliedAlpha, float scale)
    : image_(std::move(image)), premultiplied_(premultipliedAlpha), scale_(scale > 0 ? scale : 1) {}

Texture2D::~Texture2D() {
  if (name_ == 0 || uploadedInContext_ != gContextGeneration.load()) return;
  // The last reference may drop on any thread; the GL name is freed on the main thread.
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  gGarbageContext = uploadedInContext_;
  gGarbage.push_back(name_);
}

void Texture2D::setPvrImagesHavePremultipliedAlpha(bool on) { gPvrPremultiplied = on; }
bool Texture2D::pvrImagesHavePremultipliedAlpha() { return gPvrPremultiplied; }

void Texture2D::setTexParameters(const TexParams& params) {
  params_ = params;
  paramsDirty_ = true;
}

void Texture2D::setAliasTexParameters() {
  params_.minFilter = params_.magFilter = TextureFilter::Nearest;
  paramsDirty_ = true;
}

void Texture2D::setAntiAliasTexParameters() {
  params_.minFilter = params_.magFilter = TextureFilter::Linear;
  paramsDirty_ = true;
}

void Texture2D::contextChanged() {
  gContextGeneration.fetch_add(1);
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  gGarbage.clear();
}

uint64_t Texture2D::contextGeneration() { return gContextGeneration.load(); }

Texture2D::UploadCounts Texture2D::uploadCounts() { return {gUploads.load(), gUploadBytes.load()}; }

uint32_t Texture2D::glName() {
  if (name_ == 0 || uploadedInContext_ != gContextGeneration.load()) upload();
  return name_;
}

void Texture2D::bind() {
  deleteGarbage();
  if (name_ == 0 || uploadedInContext_ != gContextGeneration.load()) upload();
  glBindTexture(GL_TEXTURE_2D, name_);
  if (paramsDirty_) applyParams();
}

void Texture2D::upload() {
  GLuint name = 0;
  glGenTextures(1, &name);
  name_ = name;
  uploadedInContext_ = gContextGeneration.load();
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!image_.empty()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width(), image_.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image_.rgba().data());
    gUploadBytes += image_.rgba().size();
  }
  ++gUploads;
  paramsDirty_ = true;
}

void Texture2D::applyParams() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(params_.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(params_.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(params_.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(params_.wrapT));
  paramsDirty_ = false;
}

}  // namespace engine
