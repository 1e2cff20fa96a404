#include "engine/render/Texture2D.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/render/TextureUploads.h"

namespace engine {

namespace {
std::atomic<bool> gPvrPremultiplied{false};
// Counts GL contexts; 0 means none was ever made. A texture uploaded under an older number
// has a dead name.
std::atomic<uint64_t> gContextGeneration{1};
std::atomic<uint64_t> gUploads{0};
std::atomic<uint64_t> gUploadBytes{0};

// Names of textures destroyed away from the main thread or between frames; deleted at the
// start of the next frames on the main thread while their context is still the current one.
struct Garbage {
  uint32_t name;
  size_t bytes;  // of its storage
};
std::mutex gGarbageMutex;
std::vector<Garbage> gGarbage;
uint64_t gGarbageContext = 0;
// What freeing storage has cost so far per byte (main thread): a frame leaves the next texture
// for the next frame when freeing it is expected to overrun the frame's deadline.
double gDeleteNanosPerByte = 0;
constexpr size_t kCostedDeleteBytes = size_t{1} << 20;

// The name bound to GL_TEXTURE_2D in the current context (main thread), 0 when unknown; every
// bind goes through this file, so a bind of the texture already bound can be left out.
uint32_t gBound = 0;
uint64_t gBoundContext = 0;

bool isBound(uint32_t name) { return name != 0 && gBound == name && gBoundContext == gContextGeneration.load(); }
void setBound(uint32_t name) {
  gBound = name;
  gBoundContext = gContextGeneration.load();
}

// The oldest texture waiting to be deleted in the current context, if any.
std::optional<Garbage> oldestGarbage() {
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  if (gGarbageContext != gContextGeneration.load()) gGarbage.clear();  // their context is gone and took them along
  if (gGarbage.empty()) return std::nullopt;
  return gGarbage.front();
}

void dropOldestGarbage() {
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  if (!gGarbage.empty()) gGarbage.erase(gGarbage.begin());
}

size_t garbageWaiting() {
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  return gGarbageContext == gContextGeneration.load() ? gGarbage.size() : 0;
}

GLint glFilter(TextureFilter f) { return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR; }
GLint glWrap(TextureWrap w) { return w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }
}  // namespace

Texture2D::Texture2D(Image image, bool premultipliedAlpha, float scale, Reloader reload)
    : image_(std::move(image)),
      reload_(std::move(reload)),
      width_(image_.width()),
      height_(image_.height()),
      premultiplied_(premultipliedAlpha),
      scale_(scale > 0 ? scale : 1) {
  TextureUploads::made(this);
}

Texture2D::~Texture2D() {
  TextureUploads::gone(this);
  if (name_ == 0 || uploadedInContext_ != gContextGeneration.load()) return;
  // The last reference may drop on any thread; the GL name is freed on the main thread.
  std::lock_guard<std::mutex> lock(gGarbageMutex);
  gGarbageContext = uploadedInContext_;
  gGarbage.push_back({name_, static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4});
}

Image Texture2D::pixels() const {
  {
    std::lock_guard<std::mutex> lock(pixelsMutex_);
    if (!image_.empty()) return image_;
  }
  std::optional<Image> again = reload_ ? reload_() : std::nullopt;
  if (!again || again->width() != width_ || again->height() != height_) return {};
  return std::move(*again);
}

bool Texture2D::holdsPixels() const {
  std::lock_guard<std::mutex> lock(pixelsMutex_);
  return !image_.empty();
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

bool Texture2D::uploadedHere() const {
  return name_ != 0 && uploadedInContext_ == gContextGeneration.load() && rowsUploaded_ >= height_;
}

uint32_t Texture2D::glName() {
  if (!uploadedHere()) upload();
  return name_;
}

void Texture2D::bind() {
  if (!uploadedHere()) upload();
  if (!isBound(name_)) {
    glBindTexture(GL_TEXTURE_2D, name_);
    setBound(name_);
  }
  if (paramsDirty_) applyParams();
}

void Texture2D::forgetBinding() { gBound = 0; }

size_t Texture2D::deleteReleasedUntil(std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  bool first = true;
  while (const std::optional<Garbage> next = oldestGarbage()) {
    const Clock::time_point start = Clock::now();
    const auto expected = std::chrono::nanoseconds(static_cast<int64_t>(gDeleteNanosPerByte * double(next->bytes)));
    if (!first && (start >= deadline || expected > deadline - start)) break;
    first = false;
    dropOldestGarbage();
    glDeleteTextures(1, &next->name);
    // Deleting the bound texture binds 0.
    if (next->name == gBound) gBound = 0;
    // Small textures cost next to nothing and would teach nothing about large ones.
    if (next->bytes >= kCostedDeleteBytes) {
      const double nanos = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
      const double perByte = nanos / double(next->bytes);
      gDeleteNanosPerByte = gDeleteNanosPerByte == 0 ? perByte : 0.75 * gDeleteNanosPerByte + 0.25 * perByte;
    }
  }
  return garbageWaiting();
}

// New storage in the current context, its rows still to come.
void Texture2D::startUpload() {
  GLuint name = 0;
  glGenTextures(1, &name);
  name_ = name;
  uploadedInContext_ = gContextGeneration.load();
  rowsUploaded_ = 0;
  paramsDirty_ = true;
}

bool Texture2D::uploadUntil(std::chrono::steady_clock::time_point deadline) {
  if (uploadedHere()) return true;
  const bool fresh = name_ == 0 || uploadedInContext_ != gContextGeneration.load();
  if (fresh) startUpload();
  glBindTexture(GL_TEXTURE_2D, name_);
  setBound(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  std::unique_lock<std::mutex> lock(pixelsMutex_);
  if (image_.empty() && reload_) {
    // Uploaded again in a new context: the pixels that were let go are read again.
    lock.unlock();
    Image again = pixels();
    lock.lock();
    if (image_.empty()) std::swap(image_, again);
  }
  if (image_.empty()) {
    rowsUploaded_ = height_;  // nothing to upload: GL keeps no storage for it
  } else {
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const uint8_t* data = image_.rgba().data();
    // Bands of about a megabyte, so that a budget of a few milliseconds holds.
    const int band = std::max(1, static_cast<int>((size_t{1} << 20) / rowBytes));
    if (fresh && (height_ <= band || deadline == std::chrono::steady_clock::time_point::max())) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
      rowsUploaded_ = height_;
      gUploadBytes += image_.rgba().size();
    } else {
      if (fresh) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      const int from = rowsUploaded_;
      do {
        const int rows = std::min(band, height_ - rowsUploaded_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsUploaded_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        data + static_cast<size_t>(rowsUploaded_) * rowBytes);
        rowsUploaded_ += rows;
      } while (rowsUploaded_ < height_ && std::chrono::steady_clock::now() < deadline);
      gUploadBytes += static_cast<uint64_t>(rowsUploaded_ - from) * rowBytes;
    }
  }
  if (rowsUploaded_ < height_) return false;
  ++gUploads;
  // Kept only where nothing could read them again.
  Image letGo;
  if (reload_) std::swap(letGo, image_);
  lock.unlock();
  TextureUploads::gone(this);
  return true;
}

void Texture2D::applyParams() {
  setBoundTexParameters(params_);
  paramsDirty_ = false;
}

void Texture2D::setBoundTexParameters(const TexParams& params) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(params.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(params.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(params.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(params.wrapT));
}

}  // namespace engine
