#pragma once
// The in-play record of one badge that was still locked when the level entered the stage:
// its id, its banner (built ahead of time, not yet on screen) and its threshold (the
// badge's "Count"). Mini-games compare their own trick counters with scoreValue of the
// level's trick record.
//
// The level keeps the records (accumulative ones in a list, the high-score and trick ones
// alone) and drops a record once unlockOnLevel has run for it. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/plist/Value.h"
#include "game/level/NotificationSprite.h"
#include "game/storage/GameDataRecords.h"

namespace bsk {

class Notification : public engine::Ref {
 public:
  const std::string& badgeID() const { return badgeID_; }
  void setBadgeID(std::string badgeID) { badgeID_ = std::move(badgeID); }
  const engine::Ptr<NotificationSprite>& notificationSprite() const { return notificationSprite_; }
  void setNotificationSprite(engine::Ptr<NotificationSprite> sprite) { notificationSprite_ = std::move(sprite); }
  int scoreValue() const { return scoreValue_; }
  void setScoreValue(int value) { scoreValue_ = value; }

  // The record of a badge ("BadgeID", "Count") with its banner, or null when the badge has
  // no id or is already earned (it can then not be earned again in play).
  static engine::Ptr<Notification> notificationWithBadgeProperties(const BadgeProperties& properties);
  // The records of a list of badges, in the list's order, earned ones left out.
  static std::vector<engine::Ptr<Notification>> notificationsWithBadgeProperties(
      const engine::plist::Array& properties);

  // Unlocks the badge: one more unseen badge, marked earned, reported at 100 percent, its
  // id appended to `unlockedBadgesID`, its banner added to `level` (z 50) and shown or
  // queued. Without a level the badge is still unlocked, only no banner shows.
  void unlockOnLevel(engine::Node* level, std::vector<std::string>& unlockedBadgesID) const;

  // The truncated percentage of `accumulated` of the threshold (100 for a threshold of 0 or
  // less, never below 0), and its report for the badge's Game Center identifier.
  static int progressPercent(int64_t accumulated, int scoreValue);
  void reportProgress(int64_t accumulated) const;

 private:
  std::string badgeID_;
  engine::Ptr<NotificationSprite> notificationSprite_;
  int scoreValue_ = 0;
};

}  // namespace bsk
