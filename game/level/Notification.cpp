/*
 * Turns badges that are still locked into records, and carries out the unlocking when play earns
 * one. Storage supplies the id, threshold and Game Center identifier; the record itself keeps the
 * id, the threshold and the banner. Unlocking and progress reports look the badge up again by its
 * id, and skip Game Center when it has no identifier there.
 */
#include "game/level/Notification.h"

#include <algorithm>

#include "game/services/GameCenterManager.h"
#include "game/storage/StorageInterface.h"

namespace bsk {

engine::Ptr<Notification> Notification::notificationWithBadgeProperties(const BadgeProperties& properties) {
  const std::string badgeID = StorageInterface::badgeIDWithBadgeProperties(properties);
  if (badgeID.empty() || StorageInterface::badgeIsAvailableWithID(badgeID)) return nullptr;
  engine::Ptr<NotificationSprite> banner = NotificationSprite::spriteWithFile(NotificationSprite::kPictureFile);
  // A banner that could not be made leaves the record usable: unlockOnLevel then does everything
  // but show it.
  if (banner) banner->setBadge(StorageInterface::badgeWithID(badgeID));
  engine::Ptr<Notification> record = engine::make<Notification>();
  record->setNotificationSprite(std::move(banner));
  record->setScoreValue(StorageInterface::badgeCountWithBadgeProperties(properties));
  record->setBadgeID(badgeID);
  return record;
}

std::vector<engine::Ptr<Notification>> Notification::notificationsWithBadgeProperties(
    const engine::plist::Array& properties) {
  std::vector<engine::Ptr<Notification>> records;
  for (const BadgeProperties& badge : properties)
    if (engine::Ptr<Notification> record = notificationWithBadgeProperties(badge)) records.push_back(std::move(record));
  return records;
}

void Notification::unlockOnLevel(engine::Node* level, std::vector<std::string>& unlockedBadgesID) const {
  const BadgeEntry badge = StorageInterface::badgeWithID(badgeID_);
  StorageInterface::setNotVisibleBadgesCount(StorageInterface::notVisibleBadgesCount() + 1);
  StorageInterface::availabledBadgeWithID(badgeID_);
  const std::string gameCenterID = StorageInterface::badgeGCIDWithBadge(badge);
  if (!gameCenterID.empty()) GameCenterManager::ifAvailableSubmitAchievement(gameCenterID);
  unlockedBadgesID.push_back(badgeID_);
  if (!level || !notificationSprite_) return;
  // The banner must be on the level before showOnTop, since the queue counts only banners on
  // stage.
  if (!notificationSprite_->parent()) level->addChild(notificationSprite_, NotificationSprite::kLevelZOrder);
  notificationSprite_->showOnTop();
}

int Notification::progressPercent(int64_t accumulated, int scoreValue) {
  if (scoreValue <= 0) return 100;
  // Divided as doubles, then cut: 1 of 3 gives 33. A count past the threshold is not held to 100,
  // so 5 of 2 gives 250; the 1e9 cap keeps the cast within int.
  const double percent = static_cast<double>(accumulated) / static_cast<double>(scoreValue) * 100.0;
  return std::max(0, static_cast<int>(std::min(percent, 1e9)));
}

void Notification::reportProgress(int64_t accumulated) const {
  const std::string gameCenterID = StorageInterface::badgeGCIDWithBadge(StorageInterface::badgeWithID(badgeID_));
  if (gameCenterID.empty()) return;
  GameCenterManager::ifAvailableSubmitAchievement(gameCenterID, static_cast<double>(progressPercent(accumulated, scoreValue_)));
}

}  // namespace bsk
