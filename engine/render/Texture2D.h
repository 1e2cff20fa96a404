#pragma once
// A picture ready to draw. The pixels are decoded on any thread; the GL texture is made
// from them the first time the renderer binds it (main thread), and again if the GL context
// was replaced. The decoded pixels stay in memory (re-upload, read-back in tests).
//
// Sizes: pixelSize is the picture's; contentSize is in points (pixels divided by the
// picture's own scale: 2 for an "-hd" file, else 1).
//
// Alpha: hasPremultipliedAlpha() tells the sprite which default blend and vertex colour to
// use. PNGs are premultiplied when loaded; PVR images are taken as they are and marked
// premultiplied only while the class-wide switch setPvrImagesHavePremultipliedAlpha is on
// (the art was exported either way; the switch is read when the picture is loaded).

#include <cstdint>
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
  // `scale` is pixels per point.
  Texture2D(Image image, bool premultipliedAlpha, float scale = 1);
  ~Texture2D() override;

  static void setPvrImagesHavePremultipliedAlpha(bool on);
  static bool pvrImagesHavePremultipliedAlpha();

  int pixelsWide() const { return image_.width(); }
  int pixelsHigh() const { return image_.height(); }
  Size contentSizeInPixels() const { return {float(image_.width()), float(image_.height())}; }
  Size contentSize() const { return contentSizeInPixels() / scale_; }
  float scale() const { return scale_; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  const Image& image() const { return image_; }

  // The key the cache knows it by (its path for files); empty for textures made directly.
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }

  void setTexParameters(const TexParams& params);
  const TexParams& texParameters() const { return params_; }
  void setAliasTexParameters();      // nearest
  void setAntiAliasTexParameters();  // linear

  // ---- Renderer side (main thread, GL context current) -----------------------------------
  // Binds to GL_TEXTURE_2D, uploading first when needed.
  void bind();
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
  void upload();
  void applyParams();

  Image image_;
  bool premultiplied_;
  float scale_;
  std::string key_;
  TexParams params_;
  uint32_t name_ = 0;
  uint64_t uploadedInContext_ = 0;
  bool paramsDirty_ = true;
};

}  // namespace engine
