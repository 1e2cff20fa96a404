// bsk: the game's launcher.
#include "engine/app/Launcher.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace {

// Stands in for the game's delegate until the game's start-up lands: the pond background.
class PlaceholderDelegate : public engine::ApplicationDelegate {
 public:
  bool didFinishLaunching(const engine::LaunchInfo&) override {
    engine::Director& director = engine::Director::instance();
    engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    engine::Ptr<engine::Sprite> background = engine::Sprite::createWithFile("background.png");
    const engine::Size size = director.winSize();
    background->setPosition(size.width / 2, size.height / 2);
    scene->addChild(background);
    director.runWithScene(scene);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  return engine::runLauncher(argc, argv, [](engine::LaunchContext&) {
    return std::make_unique<PlaceholderDelegate>();
  });
}
