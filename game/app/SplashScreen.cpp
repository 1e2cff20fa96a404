#include "game/app/SplashScreen.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/RunLoop.h"
#include "engine/render/TextureUploads.h"

namespace bsk {

engine::Ptr<SplashScreen> SplashScreen::splashScreenWithTime(float seconds, engine::Ptr<engine::Scene> nextScene) {
  engine::Ptr<SplashScreen> splash = engine::make<SplashScreen>();
  splash->initWithTime(seconds, std::move(nextScene));
  return splash;
}

SplashScreen::~SplashScreen() {
  if (timer_ != 0) engine::RunLoop::main().cancel(timer_);
}

bool SplashScreen::initWithTime(float seconds, engine::Ptr<engine::Scene> nextScene) {
  if (!Scene::init()) return false;
  timeInterval_ = seconds;
  nextScene_ = std::move(nextScene);
  clearSplashScreenDelegate();
  // Weakly: the run loop must not keep a splash alive that nobody shows any more.
  timer_ = engine::RunLoop::main().performAfterDelayWeak(seconds, engine::Weak<engine::Ref>(this), [this] {
    timer_ = 0;
    selectorNextScene();
  });
  return true;
}

void SplashScreen::onEnter() {
  Scene::onEnter();
  enteredOnFrame_ = engine::Director::instance().frameCount();
  scheduleUpdate();
}

void SplashScreen::update(float /*dt*/) {
  if (buildBehind_) {
    // Not before the splash has been drawn once: the player sees it while the build runs.
    if (engine::Director::instance().frameCount() > enteredOnFrame_) std::exchange(buildBehind_, {})();
    return;
  }
  engine::TextureUploads::uploadSome(engine::kTextureUploadBudget);
}

void SplashScreen::cleanup() {
  if (timer_ != 0) engine::RunLoop::main().cancel(std::exchange(timer_, 0));
  Scene::cleanup();
}

void SplashScreen::selectorNextScene() {
  engine::Ptr<SplashScreen> keepAlive(this);
  // A splash that something else has replaced already (a notification's fade) leads
  // nowhere: its next scene would tear down the one the player now sees.
  engine::Director& director = engine::Director::instance();
  if (director.runningScene() != this || director.isInTransition()) return;
  if (buildBehind_) std::exchange(buildBehind_, {})();
  delegate_.with([this](SplashScreenDelegate& d) { d.switchingOnScene(nextScene_); });
  if (nextScene_) engine::Director::instance().replaceScene(nextScene_);
}

}  // namespace bsk
