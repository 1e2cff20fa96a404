/*
 * Loads picture files into textures and shares them by the name asked for. A lookup in the map
 * comes first; on a miss the path is resolved, the file decoded and the new texture stored. mutex_
 * guards the map alone and is not held during decoding, so two threads can decode one file at
 * once, and the insertion settles which texture is shared.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_log.h>

#include <algorithm>

#include "engine/render/FileResolver.h"
#include "engine/render/PremultipliedPng.h"

namespace engine {

namespace {
bool isPvr(const std::string& path) {
  return path.ends_with(".pvr.ccz") || path.ends_with(".pvr");
}

// The file's pixels as the texture keeps them: PNGs premultiplied (by the asset step already,
// or here), PVRs as stored.
std::optional<Image> loadPixels(const std::string& path) {
  std::optional<Image> image = Image::loadFile(path);
  if (!image || image->empty()) return std::nullopt;
  // The reloader comes through here too, so pixels read again match the first upload. Multiplying
  // a marked PNG a second time would darken its translucent parts.
  if (!isPvr(path) && !PremultipliedPng::isMarked(path)) image->premultiplyAlpha();
  return image;
}
}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Ptr<Texture2D> TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  if (Ptr<Texture2D> cached = textureForKey(name)) return cached;

  const std::string path = FileResolver::resolve(name);
  std::optional<Image> image = loadPixels(path);
  if (!image) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "texture: cannot load \"%s\"", name.c_str());
    return nullptr;
  }
  // The switch is read once per load: changing it later leaves this texture's flag as it was.
  const bool premultiplied = isPvr(path) ? Texture2D::pvrImagesHavePremultipliedAlpha() : true;
  // Once uploaded, the texture lets its pixels go: the file can give them again.
  auto texture = make<Texture2D>(std::move(*image), premultiplied, FileResolver::contentScaleOfPath(path),
                                 [path] { return loadPixels(path); });
  // The key is the name as asked for, not the resolved path, so two names for one file give two
  // textures.
  texture->setKey(name);

  std::lock_guard<std::mutex> lock(mutex_);
  // Another thread may have loaded the same file meanwhile: keep the first.
  auto [it, inserted] = textures_.emplace(name, texture);
  // May be a texture this call did not decode; its own copy then goes after the lock is released.
  return it->second;
}

Ptr<Texture2D> TextureCache::addImage(Image image, const std::string& key, bool premultiplied, float scale) {
  if (image.empty()) return nullptr;
  auto texture = make<Texture2D>(std::move(image), premultiplied, scale);
  texture->setKey(key);
  std::lock_guard<std::mutex> lock(mutex_);
  textures_[key] = texture;
  return texture;
}

Ptr<Texture2D> TextureCache::textureForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(const Texture2D* texture) {
  if (!texture) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Matches by address, walking the whole map; a texture that is not in it removes nothing.
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A count of 1 is the map's own reference. The lock keeps other threads from fetching the
  // texture here between the test and the erasure.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
  // Takes the textures out under the lock and releases them after it, so no destructor runs while
  // mutex_ is held.
  std::map<std::string, Ptr<Texture2D>> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(textures_);
  }
}

size_t TextureCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return textures_.size();
}

std::vector<std::string> TextureCache::keys() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [key, texture] : textures_) out.push_back(key);
  return out;
}

}  // namespace engine
