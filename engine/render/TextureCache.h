#pragma once
// The shared textures, keyed by the name they were asked for (a file name, or a custom key
// for pictures made in code such as rendered text). Thread-safe: the level-building worker
// fills it while the main thread draws; decoding happens on the calling thread, the GL
// upload later on the main thread.
//
// The cache holds one reference; sprites hold their own. Removing a texture, or emptying
// the cache, never frees a texture a sprite still shows: it only stops being shared.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  // The texture of a picture file (resolved through FileResolver; "-hd" files get scale 2).
  // Null, quietly, when the file is missing or cannot be decoded.
  Ptr<Texture2D> addImage(const std::string& name);
  // A picture made in code under `key`; replaces an older texture of that key.
  // `premultiplied` says whether `image` already is.
  Ptr<Texture2D> addImage(Image image, const std::string& key, bool premultiplied = false, float scale = 1);
  Ptr<Texture2D> textureForKey(const std::string& key) const;

  void removeTexture(const Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops the textures no one but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const;
  std::vector<std::string> keys() const;

 private:
  TextureCache() = default;
  mutable std::mutex mutex_;
  std::map<std::string, Ptr<Texture2D>> textures_;
};

}  // namespace engine
