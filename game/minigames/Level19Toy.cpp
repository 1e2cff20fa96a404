/*
 * Builds a toy from a named cached frame; its tag and shadow link are left to the caller.
 */
#include "game/minigames/Level19Toy.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<Level19Toy> Level19Toy::toyWithSpriteFrameName(const std::string& frameName) {
  engine::Ptr<Level19Toy> toy = engine::create<Level19Toy>();
  toy->initWithSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(frameName));
  return toy;
}

}  // namespace bsk
