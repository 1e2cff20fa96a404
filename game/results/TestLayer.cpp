/*
 * Feeds the results screen a made-up play and shows it in a loop. init collects the level's badge
 * ids and hands them to initWithLevelTag, onEnter starts a one-shot timer, and runNext replaces
 * the scene with a new one whose layer starts its own timer.
 */
#include "game/results/TestLayer.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/storage/StorageInterface.h"

namespace bsk {

engine::Ptr<engine::Scene> TestLayer::scene() {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  engine::Ptr<TestLayer> layer = engine::create<TestLayer>();
  if (!scene || !layer) return scene;
  layer->setTag(kLevelTag);
  scene->addChild(layer);
  return scene;
}

bool TestLayer::init() {
  const std::string level = bsk::levelName(kLevelTag);
  std::vector<std::string> badgeIds;
  for (const engine::plist::Value& badge : StorageInterface::allBadgesWithLevelName(level)) {
    badgeIds.push_back(StorageInterface::badgeIDWithBadgeProperties(badge));
  }
  return initWithLevelTag(kLevelTag, LevelResultDictionary::make(kScore, badgeIds));
}

void TestLayer::onEnter() {
  InterfaceLayer::onEnter();
  scheduleOnce("TestLayer::runNext", [this](float) { runNext(); }, kRebuildInterval);
}

void TestLayer::runNext() {
  // Emptied before scene() runs, so the new layer has to load its pictures again.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
  engine::Director::instance().replaceScene(scene());
}

}  // namespace bsk
