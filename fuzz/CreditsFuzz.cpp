// The credits text: read, laid out by the credits screen and scrolled and tapped.
#include "FuzzInput.h"
#include "GameHarness.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/screens/CreditsScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bsk::fuzz::GameHarness& game = bsk::fuzz::GameHarness::instance();
  game.putResource(bsk::CreditsScreen::kCreditsFile, bsk::fuzz::text(data, size));
  engine::Ptr<engine::Scene> scene = bsk::CreditsScreen::scene();
  if (!scene) return 0;
  engine::Director::instance().replaceScene(scene);
  game.frames(2);
  game.playAWhile(static_cast<uint32_t>(size));
  game.clear();
  return 0;
}
