#pragma once
// The "new badge" banner shown at the top of the screen while a mini-game is played.
//
// Built hidden ahead of time with its badge; when its badge unlocks, the level adds it (z 50)
// and calls showOnTop. Banners queue class-wide and show one at a time: grow 0.7 s, shine,
// stay 4.5 s counted from the shine, shrink 0.7 s, then hand over to the next one and leave
// their parent. The class-wide link names the last banner waiting or showing; it is held
// weakly and counts only while that banner is on stage, so a banner of a level that has gone
// (or was stopped mid-show by the time-up) never holds up, or is shown after, a newer one.
// Main thread only.

#include <string>

#include "engine/actions/Animation.h"
#include "engine/render/Sprite.h"
#include "game/storage/GameDataRecords.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class NotificationSprite : public engine::Sprite {
 public:
  static constexpr const char* kPictureFile = "achievements_in_game.png";
  static constexpr const char* kEffectSheet = "achiev_effect.plist";
  static constexpr const char* kEffectFramePattern = "achiev_effect_01%.4i.png";
  static constexpr const char* kSoundFile = "newachiev.caf";
  static constexpr const char* kFontFile = "dragu.fnt";
  static constexpr const char* kTitleKey = "new badge";
  static constexpr float kEffectFrameDelay = 0.05f;  // seconds
  static constexpr float kGrowSeconds = 0.7f;
  static constexpr float kShrinkSeconds = 0.7f;
  static constexpr float kElasticPeriod = 0.6f;
  static constexpr float kShowSeconds = 4.5f;  // from the shine to the hide
  static constexpr float kTopMargin = 5;       // points between the banner and the window top
  static constexpr int kLevelZOrder = 50;

  // Loads what a banner of `badge` shows (its picture, the shine, the badge's sheet) into the
  // shared caches, ahead of the banner itself. Any thread.
  static void preloadPictures(const BadgeEntry& badge);

  // A hidden banner of the picture (an empty sprite when the picture is missing).
  static engine::Ptr<NotificationSprite> spriteWithFile(const std::string& file);
  bool initWithFile(const std::string& file);

  std::string className() const override { return "NotificationSprite"; }

  // The badge shown (a BadgeEntry; None clears the text and keeps no picture).
  const BadgeEntry& badge() const { return badge_; }
  void setBadge(const BadgeEntry& badge);

  // Shows at once, or waits behind the last banner of the queue.
  void showOnTop();
  void runAnimationShow();
  void selectorShowShine();
  void hideOnTop();
  void selectorHidden(engine::Node* banner);

  // Null once the next banner is gone.
  engine::Ptr<NotificationSprite> nextSprite() const { return nextSprite_.lock(); }
  void setNextSprite(NotificationSprite* next) { nextSprite_ = engine::Weak<NotificationSprite>(next); }

  // The last banner of the class-wide queue while it is on stage, else null.
  static engine::Ptr<NotificationSprite> lastInQueue();
  // Forgets the queue (tests, teardown).
  static void resetQueue();

  engine::Sprite* badgeSprite() const { return badgeSprite_.get(); }
  LocalizedLabel* labelTitle() const { return labelTitle_.get(); }
  LocalizedLabel* labelDescription() const { return labelDescription_.get(); }
  engine::Animation* effectAnimation() const { return effectAnimation_.get(); }

  void onExit() override;

 private:
  BadgeEntry badge_;
  engine::Ptr<engine::Sprite> badgeSprite_;
  engine::Ptr<LocalizedLabel> labelTitle_;
  engine::Ptr<LocalizedLabel> labelDescription_;
  engine::Ptr<engine::Animation> effectAnimation_;
  engine::Weak<NotificationSprite> nextSprite_;
};

}  // namespace bsk
