#include "game/screens/MainScreen.h"

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

namespace {
constexpr float kTitleShare = 0.09f;   // title size, of the window height
constexpr float kTitleFromTop = 0.2f;  // of the window height
}  // namespace

bool MainScreen::init() {
  if (!Layer::init()) return false;
  const engine::Size window = engine::Director::instance().winSize();
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(std::string(kBackgroundFile)));
  background->setPosition(window.width / 2, window.height / 2);
  addChild(background);

  engine::Ptr<engine::LabelTTF> title =
      engine::LabelTTF::create(std::string(kTitle), "Marker Felt", window.height * kTitleShare);
  title->enableStroke(engine::colors::black, 2);
  title->setPosition(window.width / 2, window.height * (1 - kTitleFromTop));
  addChild(title);
  return true;
}

void MainScreen::runPromoBanner() { ++promoBannerRequests_; }

}  // namespace bsk
