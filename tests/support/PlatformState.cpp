// The platform layer's shared state: folders, notifications, the standard store, settings.

#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefaults.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

// Gives the full paths, so a test that points a folder elsewhere and forgets it fails with both
// paths in the message.
std::string folders() {
  const engine::Folders& folders = engine::Folders::shared();
  return "resources " + folders.resourceFolder().string() + ", data " + folders.dataFolder().string() +
         ", content scale " + std::to_string(folders.contentScale());
}

// Lists keys without their values: an added or removed key shows, but a new value under an
// existing key does not.
std::string keysOf(const engine::plist::Dictionary& values) {
  std::string keys;
  for (const auto& [key, value] : values) keys += key + " ";
  return keys;
}

// The store and the settings are read anew on each call, so the text reflects the moment of the
// check.
const StateProbes probes{
    {"the shared folders", folders},
    {"the main notification centre",
     [] { return std::to_string(engine::NotificationCenter::main().observerCount()) + " observers"; }},
    {"the standard store", [] { return keysOf(engine::UserDefaults::standard()->snapshot()); }},
    {"the shared settings", [] { return keysOf(engine::Settings::shared().all()); }},
};

}  // namespace
}  // namespace bsk::test
