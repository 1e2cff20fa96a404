/*
 * Puts a centred logo on a timed splash. The factory makes the object and calls the overridden
 * initialiser, which lets SplashScreen start the timer and take over the next scene, then adds the
 * picture and empties the texture cache.
 */
#include "game/app/ZandrelSplashScreen.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

engine::Ptr<ZandrelSplashScreen> ZandrelSplashScreen::splashScreenWithTime(float seconds,
                                                                           engine::Ptr<engine::Scene> nextScene) {
  engine::Ptr<ZandrelSplashScreen> splash = engine::make<ZandrelSplashScreen>();
  splash->initWithTime(seconds, std::move(nextScene));
  return splash;
}

bool ZandrelSplashScreen::initWithTime(float seconds, engine::Ptr<engine::Scene> nextScene) {
  // The base goes first: the timer starts here, so the time spent loading the picture below
  // already counts towards the splash's seconds.
  if (!SplashScreen::initWithTime(seconds, std::move(nextScene))) return false;
  const engine::Size window = engine::Director::instance().winSize();
  engine::Ptr<engine::Sprite> logo =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(std::string(kPictureFile)));
  logo->setPosition(window.width / 2, window.height / 2);
  addChild(logo);
  // The logo is shown once. Emptying the cache frees nothing on screen: sprites hold their
  // own textures.
  engine::TextureCache::instance().removeAllTextures();
  return true;
}

}  // namespace bsk
