/*
 * Builds a loading picture from parts that may each be absent, then uses the time it is on screen
 * to upload textures. init creates the children, onEnter deals with the music and asks for frame
 * updates, and update does a limited share of the uploads per frame.
 */
#include "game/ui/WaitLevelScreen.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureUploads.h"
#include "game/storage/ResourceManager.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

bool WaitLevelScreen::init() {
  if (!Layer::init()) return false;
  // init clears the flag, so setStopMusic has to be called after it and before the screen enters,
  // when onEnter reads it.
  stopMusic_ = false;
  const engine::Size size = engine::Director::instance().winSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};

  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFrogSheet);

  if (engine::Ptr<engine::Sprite> background =
          engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground))) {
    background->setPosition(centre);
    addChild(background);
  }

  const std::string text = LanguageManager::sharedManager()->localizedStringWithKey(kTextKey);
  if (engine::Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(text, kFont)) {
    label->setPosition(centre);
    addChild(label);
  }

  // The frog jumps through every numbered frame the sheet holds; without the sheet there
  // is no frog.
  std::vector<engine::Ptr<engine::DisplayFrame>> frames;
  engine::Ptr<engine::SpriteFrame> first;
  // The first missing number ends the search, so frames 1, 2 and 4 would give an animation of 1
  // and 2.
  for (int i = 1;; ++i) {
    engine::Ptr<engine::SpriteFrame> frame =
        engine::SpriteFrameCache::instance().spriteFrameByName(TextFormat::frameName(kFrogFrames, i));
    if (!frame) break;
    if (!first) first = frame;
    frames.push_back(frame);
  }
  if (first) {
    engine::Ptr<engine::Sprite> frog = engine::Sprite::createWithSpriteFrame(first);
    frog->setPosition(size.width * 0.5f, size.height * 0.25f);
    // At 0.05 s a frame, ten frames make a jump of half a second, repeated for as long as the frog
    // exists.
    frog->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), kFrogFrameDelay))));
    addChild(frog);
  }
  return true;
}

void WaitLevelScreen::onEnter() {
  Layer::onEnter();
  if (stopMusic_) AudioFacade::sharedEngine()->stopBackgroundMusic();
  // Without this the engine would not call update, and no textures would be uploaded from here.
  scheduleUpdate();
}

void WaitLevelScreen::update(float /*dt*/) { engine::TextureUploads::uploadSome(engine::kTextureUploadBudget); }

}  // namespace bsk
