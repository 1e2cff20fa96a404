// The profile: a user-defaults file as the launch reads it, then every profile query and the
// compound updates the screens make.
#include <unistd.h>

#include <fstream>
#include <limits>

#include "FuzzInput.h"
#include "engine/platform/UserDefaults.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::StorageInterface;

// Makes the read-only queries and drops their results. It runs twice for each input, first on the
// profile as loaded and again after the updates and the reset, so both states are read in full.
void readEverything(const std::vector<std::string>& levels) {
  StorageInterface::notVisibleBadgesCount();
  StorageInterface::selectedLevelNumber();
  StorageInterface::rankStatus();
  StorageInterface::currentLanguage();
  StorageInterface::firstLaunchStatus();
  StorageInterface::soundStatus();
  StorageInterface::musicStatus();
  StorageInterface::winterTheme();
  StorageInterface::bannerCounter();
  StorageInterface::bannerNumber();
  StorageInterface::accessToken();
  StorageInterface::expirationDate();
  StorageInterface::totalStarsCount();
  StorageInterface::unlockedTurn();
  StorageInterface::turnLevelStatusWithTag(1);
  StorageInterface::rateCounterStatus();
  StorageInterface::currentRankNumber();
  StorageInterface::currentRankProgerss();
  for (const std::string& level : levels) {
    StorageInterface::isFirstLaunchForLevel(level);
    StorageInterface::bestScoreWithLevel(level);
    StorageInterface::starsWithLevel(level);
    StorageInterface::scoreCounterWithLevel(level);
    // Level names serve as badge IDs here too, so the lookup gets names taken from the input.
    StorageInterface::badgeIsAvailableWithID(level);
  }
}

}  // namespace

// Takes the input from a file on disk through the file store into a memory store, begins the
// profile manager over that, and then reads, updates, resets and reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    bsk::DefaultProperties::beginPropertiesWith(engine::plist::Value());
    bsk::StorageInterface::overrideBuildVersion("1.0");
    return true;
  }();
  (void)once;
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bsk-fuzz-profile-" + std::to_string(::getpid()));
  // Clears whatever the previous input left in the folder, so the store finds only the file
  // written below.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / engine::FileUserDefaults::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  // The file store reads (or sets aside) the file; the profile then lives in memory.
  const engine::Ptr<engine::FileUserDefaults> file = engine::FileUserDefaults::inFolder(folder);
  engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>(file->snapshot()));
  bsk::ProfileManager::endProfileManager();
  bsk::ProfileManager::beginProfileManager();

  // Level01 is listed even when the profile holds no levels, so the updates below have at least
  // one name to work on; if the profile holds it too, it is handled twice.
  std::vector<std::string> levels{"Level01"};
  const engine::plist::Value stored = bsk::ProfileManager::sharedManager()->objectForKey("Levels");
  // The names are copied out before the updates below change the records.
  for (const auto& [name, record] : stored.asDictionary()) levels.push_back(name);
  readEverything(levels);
  for (const std::string& level : levels) {
    const int best = StorageInterface::bestScoreWithLevel(level);
    // A best score of 41 is raised to 42, while one already at the largest int is stored
    // unchanged, since adding one would overflow.
    StorageInterface::setForLevelName(level, best < std::numeric_limits<int>::max() ? best + 1 : best,
                                      StorageInterface::starsWithLevel(level));
    // Writes the score counter back with the value just read, through the overload that takes no
    // stars.
    StorageInterface::setForLevelName(level, StorageInterface::scoreCounterWithLevel(level));
  }
  StorageInterface::setRankStatus(StorageInterface::rankStatus() + 1.5f);
  StorageInterface::incRateCounter();
  StorageInterface::availabledBadgeWithID("fuzz");
  StorageInterface::resetGameProgress();
  readEverything(levels);
  return 0;
}
