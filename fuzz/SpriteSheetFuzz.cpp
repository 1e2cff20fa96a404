// Sprite sheets: the frame list over a small texture, every frame made into a sprite and
// placed, then the sheet dropped again.
#include "FuzzInput.h"
#include "engine/core/Director.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/NumberedFrames.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

// Loads the parsed sheet into the shared frame cache, makes sprites and animations from its names,
// and empties the cache again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One 16 x 16 texture serves all inputs, whatever frame rectangles a sheet claims.
  static const engine::Ptr<engine::Texture2D> texture = [] {
    engine::Director::instance().reset(engine::DeviceProfile::phone());
    return engine::make<engine::Texture2D>(engine::Image(16, 16), true, 1.0f);
  }();
  const std::optional<engine::plist::Value> sheet = engine::plist::parse(bsk::fuzz::text(data, size));
  if (!sheet) return 0;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  cache.addSpriteFramesWithDictionary(*sheet, texture);
  // Names come from the parsed sheet, not the cache, so a name may yield no sprite and is skipped.
  for (const auto& [name, frame] : (*sheet)["frames"].asDictionary()) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) continue;
    sprite->setFlipX(true);
    sprite->worldQuad(engine::AffineTransform::identity());
    engine::animationFromNumberedFrames(name, 0.1f);
  }
  // The cache outlives the call; frames left in it could answer for names in the next sheet.
  cache.removeSpriteFrames();
  return 0;
}
