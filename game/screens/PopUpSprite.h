#pragma once
// The badge card of the achievements screen: a picture ("achiev_info.png") with the badge's
// title, its description (and, for an accumulative badge not yet earned, the points still
// missing), the badge picture, and for an earned badge a "share" caption with buttons that
// post it to the social network and the microblog. A cross closes it.
//
// Layout: positions are fractions of the card picture's content size (w, h), in the card's
// own space (origin bottom-left).
//
// Sharing goes through the run's one sharing object, given at init (null: the share buttons
// do nothing). The card is the sharing object's delegate from init until it is destroyed,
// and clears that only while it is still the registered one. A microblog post puts a
// WaitingPopUpLayer on the card's parent (z 100) until the composer reports done or
// cancelled; meanwhile the card's buttons are off.
//
// The card closes from its own cross: it tells its delegate once, then leaves its parent;
// the touch dispatcher keeps it alive until that touch's call-back returns. Main thread.

#include <string>
#include <vector>

#include "engine/core/WeakDelegate.h"
#include "engine/render/Sprite.h"
#include "game/screens/PopUpSpriteDelegate.h"
#include "game/services/SocialCreditsActions.h"
#include "game/services/SocialCreditsActionsDelegate.h"
#include "game/storage/GameDataRecords.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/PopUpLayerDelegate.h"
#include "game/ui/WaitingPopUpLayer.h"

namespace bsk {

class PopUpSprite : public engine::Sprite, public SocialCreditsActionsDelegate, public PopUpLayerDelegate {
 public:
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kCrossFile = "achiev_info_cross.png";
  static constexpr const char* kNotDoneFrame = "achiev_not_done.png";
  static constexpr const char* kFacebookFrame = "facebook_icon.png";
  static constexpr const char* kTwitterFrame = "twitter_icon.png";
  static constexpr const char* kCountLeftKey = "count left";
  static constexpr const char* kShareKey = "share";
  static constexpr float kShowDuration = 0.3f;    // seconds
  static constexpr float kTwitterDelay = 0.1f;    // seconds from the tap to the composer call
  static constexpr int kWaitingZOrder = 100;
  static constexpr engine::Color4B kWaitingColor{0, 0, 0, 150};

  // The card on the picture file `file`, sharing through `sharing` (may be null).
  static engine::Ptr<PopUpSprite> initWithFile(const std::string& file, engine::Ptr<SocialCreditsActions> sharing);

  PopUpSprite() = default;
  ~PopUpSprite() override;
  std::string className() const override { return "PopUpSprite"; }
  bool initWithFileAndSharing(const std::string& file, engine::Ptr<SocialCreditsActions> sharing);

  // Fills the card with `badge` (the frame list of an earned badge's picture must be loaded:
  // the screen does that). A second call replaces what the first one added.
  void setBadge(const BadgeEntry& badge);
  const BadgeEntry& badge() const { return badge_; }

  // Scale 0, then 1.0 in kShowDuration under a back-out ease.
  void showPopUp();
  // The cross: the delegate hears closedPopUp once; then the card leaves its parent.
  void hidePopUp();
  void badgeFaceBook();
  void badgeTwitter();
  void runTwitter();

  // SocialCreditsActionsDelegate: the waiting layer closes.
  void twitterDone() override;
  void twitterCancel() override;
  // PopUpLayerDelegate (the waiting layer): the card's buttons go off, then on again.
  void popUpLayerDidEnter(PopUpLayer* popUp) override;
  void popUpLayerClosed(PopUpLayer* popUp) override;

  template <class T>
  void setPopUpSpriteDelegate(T* delegate) { delegate_.set(delegate); }
  void setPopUpSpriteDelegate(std::nullptr_t) { delegate_.reset(); }
  // Empty once the delegate is gone.
  engine::DelegatePtr<PopUpSpriteDelegate> popUpSpriteDelegate() const { return delegate_.lock(); }

  const engine::Ptr<MultiLayerButton>& closeButton() const { return closeButton_; }
  const engine::Ptr<LocalizedLabel>& titleLabel() const { return titleLabel_; }
  const engine::Ptr<engine::Sprite>& badgeSprite() const { return badgeSprite_; }
  const std::vector<engine::Ptr<LocalizedLabel>>& descriptionLabels() const { return descriptionLabels_; }
  const engine::Ptr<LocalizedLabel>& shareLabel() const { return shareLabel_; }
  const engine::Ptr<MultiLayerButton>& facebookButton() const { return facebookButton_; }
  const engine::Ptr<MultiLayerButton>& twitterButton() const { return twitterButton_; }
  // The waiting layer while it is up; null otherwise.
  WaitingPopUpLayer* waitingLayer() const { return waitingLayer_.lock().get(); }
  engine::Ptr<SocialCreditsActions> sharing() const { return sharing_.lock(); }

  // The text of the points still missing ("\n%i %@"), or "" when the badge is not an
  // accumulative one still to earn.
  static std::string progressTextForBadge(const BadgeEntry& badge);

 private:
  void clearBadgeParts();
  void setButtonsEnabled(bool enabled);
  void closeWaitingLayer();
  // The badge picture when it has something to post; null for a missing or empty picture.
  engine::Sprite* postablePicture() const;

  engine::WeakDelegate<PopUpSpriteDelegate> delegate_;
  BadgeEntry badge_;
  engine::Weak<SocialCreditsActions> sharing_;
  engine::Ptr<MultiLayerButton> closeButton_;
  engine::Ptr<LocalizedLabel> titleLabel_;
  engine::Ptr<engine::Sprite> badgeSprite_;
  std::vector<engine::Ptr<LocalizedLabel>> descriptionLabels_;
  engine::Ptr<LocalizedLabel> shareLabel_;
  engine::Ptr<MultiLayerButton> facebookButton_;
  engine::Ptr<MultiLayerButton> twitterButton_;
  engine::Weak<WaitingPopUpLayer> waitingLayer_;
  bool closed_ = false;
};

}  // namespace bsk
