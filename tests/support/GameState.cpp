// The game's shared state that can be read without making it: the level registry, the
// multi-touch lock, the badge banner queue, the Game Center service.

#include "game/level/LevelRegistry.h"
#include "game/level/NotificationSprite.h"
#include "game/services/GameCenterManager.h"
#include "game/ui/MultiLayerItem.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

std::string levels() {
  std::string names;
  for (const std::string& name : bsk::LevelRegistry::instance().names()) names += name + " ";
  return names;
}

const StateProbes probes{
    {"the level registry", levels},
    {"the multi-touch lock", [] { return bsk::MultiLayerItem::multiTouchIsLocked() ? "locked" : "free"; }},
    {"the badge banner queue", [] { return bsk::NotificationSprite::lastInQueue() ? "a banner" : "empty"; }},
    {"the Game Center service",
     [] { return bsk::GameCenterManager::isGameCenterAvailable() ? "available" : "none"; }},
};

}  // namespace
}  // namespace bsk::test
