// The renderer layer's shared state: its caches, the file resolver and the font folders.

#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

// Compares sizes only, so a cache that swaps one entry for another reads as unchanged.
std::string caches() {
  return std::to_string(engine::TextureCache::instance().size()) + " textures, " +
         std::to_string(engine::SpriteFrameCache::instance().size()) + " frames, " +
         std::to_string(engine::AnimationCache::instance().size()) + " animations, " +
         std::to_string(engine::BMFontCache::instance().size()) + " fonts";
}

// A resolver function cannot be compared with another, so a fixed name is resolved and the answer
// stands for it. The name is only text here; nothing opens the file.
std::string fileResolution() {
  return engine::FileResolver::resolve("probe.png") + ", hd at " +
         std::to_string(engine::FileResolver::hdPixelsPerPoint()) + " pixels a point" +
         (engine::Texture2D::pvrImagesHavePremultipliedAlpha() ? ", pvr premultiplied" : "");
}

// Folders are joined in the order the library gives them, so the same folders in another order
// count as a change.
std::string fontFolders() {
  std::string folders;
  for (const std::string& folder : engine::FontLibrary::instance().fontFolders()) folders += folder + " ";
  return folders;
}

const StateProbes probes{
    {"the render caches", caches},
    {"the file resolution", fileResolution},
    {"the font folders", fontFolders},
};

}  // namespace
}  // namespace bsk::test
