/*
 * Gives a screen its window size, snow, numbered frame animations, sprite sheets and tree-wide
 * pause and resume. The snow emitter, sprite frames and named animations are shared, so what one
 * layer loads, moves or removes is seen by the others. Sheets must be loaded before an animation
 * is built from them, because frames are looked up by name and one not yet loaded counts as
 * missing. The snow switch is read on entry, so it has to be set after init, which clears it, and
 * before onEnter.
 */
#include "game/ui/BaseLayer.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/text/TextFormat.h"
#include "game/ui/SnowManager.h"
#include "game/ui/TouchDownMenu.h"

namespace bsk {

namespace {

// The frame format(index), or null when the name is not a frame format or is not loaded.
engine::Ptr<engine::SpriteFrame> numberedFrame(const std::string& format, int index) {
  const std::string name = TextFormat::frameName(format, index);
  if (name.empty()) return nullptr;
  return engine::SpriteFrameCache::instance().spriteFrameByName(name);
}

}  // namespace

bool BaseLayer::init() {
  if (!Layer::init()) return false;
  ws_ = engine::Director::instance().winSize();
  snowEnable_ = false;
  return true;
}

void BaseLayer::onEnter() {
  Layer::onEnter();
  letItSnow();
}

void BaseLayer::letItSnow() {
  engine::Ptr<SnowManager> manager = SnowManager::sharedManager();
  engine::Ptr<engine::ParticleSnow> snow = manager->particleSnow();
  if (!snowEnable_ || !snow) return;
  // Keep the emitter alive while it moves from its old parent to this layer.
  snow->removeFromParent(false);
  // Top centre of the window: 480 by 320 points gives (240, 320).
  snow->setPosition(ws_.width * 0.5f, ws_.height);
  addChild(snow, kSnowZOrder);
}

void BaseLayer::stopSnowing() {
  engine::Ptr<engine::ParticleSnow> snow(SnowManager::existingSnow());
  if (snow) snow->removeFromParent(false);
}

bool BaseLayer::isSnowing() const {
  engine::ParticleSnow* snow = SnowManager::existingSnow();
  // The emitter is shared, so its existence is not enough: it counts as this layer's snow only
  // while it is a direct child here.
  return snow && snow->parent() == this;
}

engine::Ptr<engine::Animation> BaseLayer::animationWithTemplate(const std::string& format, float delay) const {
  std::vector<engine::Ptr<engine::DisplayFrame>> frames;
  // There is no upper bound; the first null from numberedFrame ends the loop. With frames 1, 2 and
  // 4 loaded, the result holds 1 and 2.
  for (int i = 1;; ++i) {
    engine::Ptr<engine::SpriteFrame> frame = numberedFrame(format, i);
    if (!frame) break;
    frames.push_back(frame);
  }
  return engine::Animation::create(std::move(frames), delay);
}

engine::Ptr<engine::Animation> BaseLayer::animationWithTemplate(const std::string& format, float delay, int from,
                                                                int to) const {
  std::vector<engine::Ptr<engine::DisplayFrame>> frames;
  for (int i = from; i <= to; ++i) {
    engine::Ptr<engine::SpriteFrame> frame = numberedFrame(format, i);
    if (!frame) break;
    frames.push_back(frame);
  }
  return engine::Animation::create(std::move(frames), delay);
}

void BaseLayer::addAnimationWithName(const std::string& name, int startIndex, int finishIndex,
                                     const std::string& frames, float delay) const {
  std::vector<engine::Ptr<engine::DisplayFrame>> loaded;
  for (int i = startIndex; i <= finishIndex; ++i) {
    // Unlike in the template methods, a gap is skipped and does not end the loop: for 1 to 4 with
    // 3 missing, frames 1, 2 and 4 are stored.
    if (engine::Ptr<engine::SpriteFrame> frame = numberedFrame(frames, i)) loaded.push_back(frame);
  }
  engine::AnimationCache::instance().addAnimation(engine::Animation::create(std::move(loaded), delay), name);
}

engine::Ptr<engine::Animation> BaseLayer::animationByName(const std::string& name) {
  return engine::AnimationCache::instance().animationByName(name);
}

// The cache is shared, so names stored by other layers go too.
void BaseLayer::removeAllNamedAnimations() { engine::AnimationCache::instance().removeAll(); }

engine::SpriteBatchNode* BaseLayer::addSpritesheet(const std::string& baseName) {
  return addSheet(baseName, baseName + ".png");
}

engine::SpriteBatchNode* BaseLayer::addSpritesheetPvrCcz(const std::string& baseName) {
  return addSheet(baseName, baseName + ".pvr.ccz");
}

engine::SpriteBatchNode* BaseLayer::addSheet(const std::string& baseName, const std::string& textureName) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(baseName + ".plist", textureName);
  engine::Ptr<engine::SpriteBatchNode> batch = engine::SpriteBatchNode::createWithFile(textureName);
  if (!batch) return nullptr;
  addChild(batch, 0);
  // The local reference ends here and the one taken by addChild remains, so the returned pointer
  // is good only while the batch stays in the tree.
  return batch.get();
}

void BaseLayer::recursivePauseWithoutSelf(engine::Node* node) {
  if (!node) return;
  if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchEnabled(false);
  if (node != SnowManager::existingSnow()) node->pauseSchedulerAndActions();
  // A copy: pausing never changes the children, but the walk must not trust that.
  const std::vector<engine::Ptr<engine::Node>> children = node->children();
  for (const engine::Ptr<engine::Node>& child : children) {
    if (child.get() != this) recursivePauseWithoutSelf(child.get());
  }
}

void BaseLayer::recursiveResumeWithoutSelf(engine::Node* node) {
  if (!node) return;
  if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchEnabled(true);
  if (auto* menu = dynamic_cast<TouchDownMenu*>(node)) menu->setState(TouchDownMenu::State::Waiting);
  if (node != SnowManager::existingSnow()) node->resumeSchedulerAndActions();
  // Holding references in a copy keeps the loop valid and the children alive even if a call made
  // during the walk changes the tree.
  const std::vector<engine::Ptr<engine::Node>> children = node->children();
  for (const engine::Ptr<engine::Node>& child : children) {
    if (child.get() != this) recursiveResumeWithoutSelf(child.get());
  }
}

}  // namespace bsk
