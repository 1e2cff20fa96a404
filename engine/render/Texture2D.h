#pragma once
// A picture ready to draw. The pixels are decoded on any thread; the GL texture is made
// from them on the main thread, before the screen that shows the picture comes up
// (TextureUploads) or at the latest the first time the renderer binds it, and again if the GL
// context was replaced.
//
// Decoded pixels: a texture that can read its pixels again (a reloader: the file it came
// from, a blank target) lets its copy go once uploaded, so a picture lives once, in GL; one
// without keeps its copy (pictures made in code). pixels() answers them either way.
//
// Sizes: pixelSize is the picture's; contentSize is in points (pixels divided by the
// picture's own scale: 2 for an "-hd" file, else 1).
//
// Alpha: hasPremultipliedAlpha() tells the sprite which default blend and vertex colour to
// use. PNGs are premultiplied when loaded (or by the asset step already); PVR images are taken
// as they are and marked premultiplied only while the class-wide switch
// setPvrImagesHavePremultipliedAlpha is on (the art was exported either way; the switch is read
// when the picture is loaded).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { ClampToEdge, Repeat };

struct TexParams {
  TextureFilter minFilter = TextureFilter::Linear;
  TextureFilter magFilter = TextureFilter::Linear;
  TextureWrap wrapS = TextureWrap::ClampToEdge;  // along x
  TextureWrap wrapT = TextureWrap::ClampToEdge;  // along y
  constexpr bool operator==(const TexParams&) const = default;
};

class Texture2D : public Ref {
 public:
  // Decodes the pixels again (any thread); nullopt when they cannot be had any more.
  using Reloader = std::function<std::optional<Image>()>;

  // `scale` is pixels per point. With a reloader the pixels are let go after the upload.
  Texture2D(Image image, bool premultipliedAlpha, float scale = 1, Reloader reload = {});
  ~Texture2D() override;

  static void setPvrImagesHavePremultipliedAlpha(bool on);
  static bool pvrImagesHavePremultipliedAlpha();

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSizeInPixels() const { return {float(width_), float(height_)}; }
  Size contentSize() const { return contentSizeInPixels() / scale_; }
  float scale() const { return scale_; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  // The pixels as uploaded (rows top first): the copy while it is held, else read again
  // through the reloader (a whole decode: for readers that build something once, not per
  // frame); empty when neither can answer. Any thread.
  Image pixels() const;
  // Whether the decoded copy is still in memory (not yet uploaded, or kept for want of a
  // reloader).
  bool holdsPixels() const;

  // The key the cache knows it by (its path for files); empty for textures made directly.
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }

  void setTexParameters(const TexParams& params);
  const TexParams& texParameters() const { return params_; }
  void setAliasTexParameters();      // nearest
  void setAntiAliasTexParameters();  // linear

  // ---- Renderer side (main thread, GL context current) -----------------------------------
  // Binds to GL_TEXTURE_2D, uploading first when needed; no GL call when it is bound already.
  void bind();
  // Uploads rows of the picture until `deadline` has passed (at least one band of them, a
  // whole small picture), so that a large one can go up over several frames; answers whether
  // it is all up in the current context. bind() finishes what is left.
  bool uploadUntil(std::chrono::steady_clock::time_point deadline);
  // Code that binds GL textures of its own (not through bind) calls this afterwards.
  static void forgetBinding();
  // Sets `params` on the GL texture bound now (one of the caller's own).
  static void setBoundTexParameters(const TexParams& params);
  // Deletes the GL textures of destroyed textures (destroyed on any thread), oldest first, while
  // the next one is expected to be freed before `deadline` (at least one when any waits; the
  // expectation is what freeing large ones has cost per byte so far); answers how many still
  // wait. Freeing a large texture's storage takes a millisecond or more and a screen that goes
  // lets dozens go at once: the renderer deletes them a few a frame.
  static size_t deleteReleasedUntil(std::chrono::steady_clock::time_point deadline);
  // The GL texture name, uploading first when needed (render targets attach it).
  uint32_t glName();
  // A new GL context was made: textures made in the old one must upload again.
  static void contextChanged();
  // Which context GL objects belong to; objects of an older one are already gone.
  static uint64_t contextGeneration();

  // Uploads to GL so far in this process (the frame driver's per-frame figures).
  struct UploadCounts {
    uint64_t textures = 0;
    uint64_t bytes = 0;
  };
  static UploadCounts uploadCounts();

 private:
  bool uploadedHere() const;
  void upload() { uploadUntil(std::chrono::steady_clock::time_point::max()); }
  void startUpload();
  void applyParams();

  mutable std::mutex pixelsMutex_;  // image_: the worker may read what the main thread lets go
  Image image_;
  Reloader reload_;
  int width_;
  int height_;
  bool premultiplied_;
  float scale_;
  std::string key_;
  TexParams params_;
  uint32_t name_ = 0;
  uint64_t uploadedInContext_ = 0;
  int rowsUploaded_ = 0;  // of the storage made in uploadedInContext_
  bool paramsDirty_ = true;
};

}  // namespace engine
