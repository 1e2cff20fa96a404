/*
 * Parses a bitmap font on the first request and answers later requests from a table keyed by the
 * name as asked for, not by the resolved path. One mutex guards the table.
 */
#include "engine/render/BMFontCache.h"

#include <SDL2/SDL_log.h>

#include "engine/render/FileResolver.h"

namespace engine {

BMFontCache& BMFontCache::instance() {
  static BMFontCache cache;
  return cache;
}

Ptr<BMFontConfiguration> BMFontCache::configuration(const std::string& fntFile) {
  if (fntFile.empty()) return nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = fonts_.find(fntFile);
    if (it != fonts_.end()) return it->second;
  }
  // Reading and parsing run without the lock, so a slow file does not hold up threads asking for
  // other fonts. The price is that two threads may parse the same file.
  Ptr<BMFontConfiguration> config = BMFontConfiguration::loadFile(FileResolver::resolve(fntFile));
  if (!config) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "bitmap font: cannot read \"%s\"", fntFile.c_str());
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Another thread may have parsed the same file meanwhile: keep the first.
  return fonts_.emplace(fntFile, config).first->second;
}

void BMFontCache::remove(const std::string& fntFile) {
  std::lock_guard<std::mutex> lock(mutex_);
  fonts_.erase(fntFile);
}

void BMFontCache::removeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  fonts_.clear();
}

size_t BMFontCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fonts_.size();
}

}  // namespace engine
