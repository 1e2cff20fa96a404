// The game data: every query of the levels, badges, ranks and the level-select sequence, over
// a profile that has played some of it.
#include "FuzzInput.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/PropertyList.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"

using bsk::StorageInterface;

// Puts the parsed input in place as the default properties, begins a profile over an empty store,
// records some play and then runs the queries, dropping their results. Input that does not parse
// becomes an empty value instead of ending the run, so the queries are also made with no data
// behind them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<engine::plist::Value> parsed = engine::plist::parse(bsk::fuzz::text(data, size));
  bsk::DefaultProperties::beginPropertiesWith(parsed ? *parsed : engine::plist::Value());
  // The new memory store is set before the profile manager is ended and begun again, so the
  // manager that serves the queries starts with this input's store already in place.
  engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
  bsk::ProfileManager::endProfileManager();
  bsk::ProfileManager::beginProfileManager();
  // The record, score 100 with 2 stars, is written whether or not the data has a level of this
  // name.
  StorageInterface::setForLevelName("Level01", 100, 2);
  StorageInterface::setRankStatus(250.0f);

  for (const auto& [name, properties] : StorageInterface::levels()) {
    StorageInterface::levelDescriptionWithLevelName(name);
    StorageInterface::levelTitleWithLevelName(name);
    StorageInterface::levelGCIDWithLevelName(name);
    StorageInterface::isHiddenLevel(name);
    // The interval goes to both date readers just as it was returned, whatever the level's data
    // held.
    const engine::plist::Value limited = StorageInterface::limitedIntervalForLevelName(name);
    StorageInterface::beginDateStringWithLimited(limited);
    StorageInterface::endDateStringWithLimited(limited);
    StorageInterface::launchDateForLevel(name);
    StorageInterface::possibleStarsWithLevelName(name);
    StorageInterface::starsForScore(name, 1000);
    StorageInterface::trickBadgePropertiesForLevelName(name);
    StorageInterface::highScoreBadgePropertiesForLevelName(name);
    for (const engine::plist::Value& badge : StorageInterface::allBadgesWithLevelName(name)) {
      // The ID comes from the badge's own properties and is then looked up in the other direction,
      // to a level and to a badge.
      const std::string id = StorageInterface::badgeIDWithBadgeProperties(badge);
      StorageInterface::badgeCountWithBadgeProperties(badge);
      StorageInterface::levelNameForBadgeID(id);
      StorageInterface::badgeWithID(id);
    }
    bsk::AnalyticsHelper::logFinishCurrentLevelWithScore(1000, name);
  }
  for (const engine::plist::Value& badge : StorageInterface::badges()) {
    StorageInterface::badgeWithGCID(StorageInterface::badgeGCIDWithBadge(badge));
    StorageInterface::badgeTitleWithBadge(badge);
    StorageInterface::badgeFileNameWithBadge(badge);
  }
  for (const engine::plist::Value& item : StorageInterface::levelsSequence()) {
    StorageInterface::unlockStarsCountWithLevelsSequenceItem(item);
    StorageInterface::tagWithLevelsSequenceItem(item);
    StorageInterface::typeWithLevelsSequenceItem(item);
    StorageInterface::iconFileNameWithLevelsSequenceItem(item);
  }
  StorageInterface::possibleStarsCount();
  StorageInterface::unlockedLevelsCount();
  StorageInterface::unlockedTurn();
  const int ranks = StorageInterface::ranksCount();
  // With a count of 3 the numbers are -1, 0, 1, 2 and 3, so each query also meets a negative
  // number and one equal to the count.
  for (int rank = -1; rank <= ranks; ++rank) {
    StorageInterface::progressForRankNumber(rank, 100.0f);
    StorageInterface::rankNameWithNumber(rank);
    StorageInterface::rankStarWeightWithNumber(rank);
    StorageInterface::rankImageFileWithNumber(rank);
  }
  StorageInterface::currentRankName();
  StorageInterface::currentRankIsMax();
  StorageInterface::currentRankProgerss();
  StorageInterface::currentRankStarWeight();
  return 0;
}
