/*
 * Empties the rendering caches in a fixed order, either of what is unused, by way of a purge
 * handler given to the Director, or of everything.
 */
#include "engine/render/RenderCaches.h"

#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

void RenderCaches::registerWithDirector() { Director::instance().addPurgeHandler(&RenderCaches::purgeUnused); }

void RenderCaches::purgeUnused() {
  SpriteFrameCache::instance().removeUnusedSpriteFrames();
  TextureCache::instance().removeUnusedTextures();
}

void RenderCaches::removeAll() {
  BMFontCache::instance().removeAll();
  AnimationCache::instance().removeAll();
  SpriteFrameCache::instance().removeSpriteFrames();
  // Last, once the frame cache has been told to drop its frames.
  TextureCache::instance().removeAllTextures();
}

}  // namespace engine
