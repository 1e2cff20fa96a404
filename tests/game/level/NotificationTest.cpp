// In-play badges: records only for locked badges, unlocking, progress percentages, and the
// class-wide banner queue (one at a time, none held up or shown from a level that has gone).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../storage/StorageFixture.h"
#include "../ui/UiTestSupport.h"
#include "engine/core/RunLoop.h"
#include "game/level/Notification.h"
#include "game/level/NotificationSprite.h"
#include "game/text/LanguageManager.h"

namespace {

using bsk::Notification;
using bsk::NotificationSprite;
using bsk::StorageInterface;
using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

Value badgeProperties(const char* id, int count) { return Dictionary{{"BadgeID", id}, {"Count", count}}; }

// One level with a high-score badge and two accumulative ones. It has no trick badge on purpose,
// since a test below relies on that lookup giving no record.
Value gameData() {
  Dictionary level{{"HighScoreBadge", badgeProperties("high01", 800)},
                   {"AccumCountBadges", Array{badgeProperties("acc01a", 500), badgeProperties("acc01b", 5000)}}};
  Array badges{Dictionary{{"ID", "acc01a"}, {"GameCenterID", "gc.acc01a"}, {"Title", "t1"}, {"FileName", "b1.png"}},
               Dictionary{{"ID", "acc01b"}, {"GameCenterID", "gc.acc01b"}},
               Dictionary{{"ID", "high01"}, {"GameCenterID", "gc.high01"}}};
  return Dictionary{{"Levels", Dictionary{{"Level01", level}}}, {"Badges", badges}};
}

class NotificationTest : public bsk::testing::StorageTest {
 protected:
  // The queue is shared by the whole class, so it is emptied before each test as well as after; a
  // banner left from another test would otherwise keep the first one here waiting.
  void SetUp() override {
    StorageTest::SetUp();
    ui.set();
    bsk::DefaultProperties::beginPropertiesWith(gameData());
    NotificationSprite::resetQueue();
  }
  // The queue lets go of its banners while the director, scene and audio of the widget fixture
  // still exist, and the storage fixture, set up first, goes last.
  void TearDown() override {
    NotificationSprite::resetQueue();
    ui.clear();
    bsk::LanguageManager::endLanguageManager();
    StorageTest::TearDown();
  }
  // The widget fixture's director, scene and recording audio, run inside this one.
  struct Ui : uitest::UiTest {
    // The test framework does not call the hooks of a fixture held as a member, and they are not
    // public, so these two forward to them.
    void set() { SetUp(); }
    void clear() { TearDown(); }
    // The framework's base class leaves this pure virtual; without a body the struct could not be
    // a member.
    void TestBody() override {}
    using UiTest::director;
    using UiTest::effectsPlayed;
    using UiTest::scene;
  } ui;

  // Steps whole frames of 1/60 s until the time is reached, so it may run over by part of a frame.
  // Checks keep a margin of some tenths of a second around each change for that reason.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) ui.director.step(1.0f / 60);
  }
  // The banner is on the scene but not yet in the queue; that takes a call to showOnTop.
  Ptr<NotificationSprite> banner() {
    Ptr<NotificationSprite> b = NotificationSprite::spriteWithFile(NotificationSprite::kPictureFile);
    ui.scene->addChild(b, NotificationSprite::kLevelZOrder);
    return b;
  }
};

TEST_F(NotificationTest, RecordsOnlyForLockedBadgesInOrder) {
  // With this badge already earned, only one of the level's two accumulative badges is left to
  // give a record.
  StorageInterface::availabledBadgeWithID("acc01b");
  const auto records =
      Notification::notificationsWithBadgeProperties(StorageInterface::accumBadgesPropertiesForLevelName("Level01"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->badgeID(), "acc01a");
  EXPECT_EQ(records[0]->scoreValue(), 500);
  ASSERT_NE(records[0]->notificationSprite(), nullptr);
  EXPECT_EQ(records[0]->notificationSprite()->badge()["ID"].asString(), "acc01a");
  EXPECT_FALSE(records[0]->notificationSprite()->isVisible());

  EXPECT_EQ(Notification::notificationWithBadgeProperties(StorageInterface::trickBadgePropertiesForLevelName("Level01")),
            nullptr);  // the level has no trick badge
  EXPECT_EQ(Notification::notificationWithBadgeProperties(Value()), nullptr);
}

TEST_F(NotificationTest, UnlockingMarksCountsListsAndShowsTheBanner) {
  Ptr<Notification> record =
      Notification::notificationWithBadgeProperties(StorageInterface::highScoreBadgePropertiesForLevelName("Level01"));
  ASSERT_NE(record, nullptr);
  // Starting with an entry shows that unlocking appends to the caller's list and does not replace
  // it.
  std::vector<std::string> unlocked{"acc01a"};
  record->unlockOnLevel(ui.scene.get(), unlocked);
  EXPECT_TRUE(StorageInterface::badgeIsAvailableWithID("high01"));
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 1);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"acc01a", "high01"}));
  EXPECT_EQ(record->notificationSprite()->parent(), ui.scene.get());
  EXPECT_EQ(record->notificationSprite()->zOrder(), NotificationSprite::kLevelZOrder);
  EXPECT_TRUE(record->notificationSprite()->isVisible());
  EXPECT_EQ(ui.effectsPlayed(), std::vector<std::string>{NotificationSprite::kSoundFile});
  // Earned now: no new record in a later play.
  EXPECT_EQ(Notification::notificationWithBadgeProperties(StorageInterface::highScoreBadgePropertiesForLevelName("Level01")),
            nullptr);
}

TEST_F(NotificationTest, ProgressIsTheTruncatedPercentage) {
  struct Case {
    int64_t accumulated;
    int threshold;
    int percent;
  };
  // 499 of 500 is 99.8 %, cut to 99, so a badge not yet earned never reads 100. Above the
  // threshold the value is not capped: 700 of 500 gives 140. A threshold of 0 counts as reached,
  // which also avoids a division by zero, and a negative total reads 0.
  for (const Case& c : {Case{480, 500, 96}, Case{499, 500, 99}, Case{0, 500, 0}, Case{700, 500, 140},
                        Case{10, 0, 100}, Case{-5, 500, 0}})
    EXPECT_EQ(Notification::progressPercent(c.accumulated, c.threshold), c.percent) << c.accumulated << "/" << c.threshold;
}

TEST_F(NotificationTest, ASecondBannerWaitsUntilTheFirstHasShrunkAway) {
  Ptr<NotificationSprite> first = banner();
  Ptr<NotificationSprite> second = banner();
  first->showOnTop();
  second->showOnTop();
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  // The waiting banner hangs on the one before it, which brings it up when it leaves.
  EXPECT_EQ(first->nextSprite(), second);

  // A banner lasts 0.7 + 4.5 + 0.8 = 6.0 s. At 5.5 s the first is still shrinking and still on the
  // scene; the next 0.6 s carries the clock to 6.1 s, past its end.
  run(0.7f + 4.5f + 0.3f);  // grown, shone, shrinking
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(first->parent(), ui.scene.get());
  run(0.6f);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(second->isVisible());
  // The sound belongs to the moment a banner appears, so the second one is heard only now and the
  // total is two.
  EXPECT_EQ(ui.effectsPlayed().size(), 2u);
  EXPECT_EQ(NotificationSprite::lastInQueue(), second);

  // The second started at about 6.0 s, so another 6.0 s from 6.1 s takes it past its end too, and
  // the queue is left empty.
  run(0.7f + 4.5f + 0.8f);
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_EQ(NotificationSprite::lastInQueue(), nullptr);
}

TEST_F(NotificationTest, ABannerOfALevelThatHasGoneHoldsNothingUp) {
  Ptr<NotificationSprite> old = banner();
  Ptr<NotificationSprite> waiting = banner();
  old->showOnTop();
  waiting->showOnTop();
  run(0.3f);
  // With its actions gone the banner can no longer finish by itself, so a queue that simply waited
  // for it would stay blocked from here on.
  old->stopAllActions();  // the time-up stops everything mid-grow

  Ptr<engine::Scene> next = engine::create<engine::Scene>();
  ui.director.replaceScene(next);
  // The scene change needs the director to step before the old scene is off the stage.
  run(0.1f);
  Ptr<NotificationSprite> fresh = NotificationSprite::spriteWithFile(NotificationSprite::kPictureFile);
  next->addChild(fresh, NotificationSprite::kLevelZOrder);
  fresh->showOnTop();
  // It shows at once, although the old banner never finished and another was queued behind it.
  EXPECT_TRUE(fresh->isVisible());

  old->hideOnTop();  // even if the old banner finished later, its queued one stays hidden
  run(1.0f);
  EXPECT_FALSE(waiting->isVisible());
  // The late hide must not disturb the tail of the queue either: it still belongs to the new
  // scene's banner.
  EXPECT_EQ(NotificationSprite::lastInQueue(), fresh);
}

}  // namespace
