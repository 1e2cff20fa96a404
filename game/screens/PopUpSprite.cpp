/*
 * Builds a badge card on a background picture and handles its closing and sharing. The close
 * button and an empty title are made once at initialization; setBadge then fills the title and
 * rebuilds the badge-dependent parts, so it must come after initialization. An earned badge shows
 * its own picture with a share caption and two share buttons, while another one shows a
 * placeholder and may show the count left. Facebook posts go straight to the sharing object,
 * whereas Twitter posts first lay a waiting layer over the card's parent and run after a delay.
 * The sharing object is held weakly and locked at each use.
 */
#include "game/screens/PopUpSprite.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/TextFields.h"
#include "engine/render/TextureCache.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

// Fractions of the card picture's size.
constexpr engine::Vec2 kCrossPosition{0.91f, 0.88f};
constexpr engine::Vec2 kTitlePosition{0.5f, 0.89f};
constexpr float kTitleScale = 0.7f;
constexpr float kDescriptionX = 0.5f;
constexpr float kDescriptionTop = 0.82f;
// Subtracted once per line going down: the third line's top sits at 0.82 - 2 * 0.05 = 0.72 of the
// card height.
constexpr float kDescriptionLineStep = 0.05f;
constexpr float kDescriptionScale = 0.5f;
constexpr engine::Vec2 kPicturePosition{0.5f, 0.46f};
constexpr engine::Vec2 kShareCaptionPosition{0.5f, 0.28f};
constexpr float kShareCaptionScale = 0.7f;
constexpr engine::Vec2 kFacebookPosition{0.57f, 0.05f};
constexpr engine::Vec2 kTwitterPosition{0.43f, 0.05f};
// The leading newline puts the progress on a line of its own when setBadge splits the joined
// description.
constexpr const char* kProgressFormat = "\n%i %@";

// Falls back to the key itself when there is no language manager.
std::string localized(const std::string& key) {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager ? manager->localizedStringWithKey(key) : key;
}

}  // namespace

engine::Ptr<PopUpSprite> PopUpSprite::initWithFile(const std::string& file, engine::Ptr<SocialCreditsActions> sharing) {
  engine::Ptr<PopUpSprite> card = engine::make<PopUpSprite>();
  if (!card->initWithFileAndSharing(file, std::move(sharing))) return nullptr;
  return card;
}

PopUpSprite::~PopUpSprite() {
  // Only while this card is still the one the sharing object talks to.
  if (engine::Ptr<SocialCreditsActions> sharing = sharing_.lock()) sharing->clearSocialDelegate(this);
  // A button can outlive the card if something else still holds it, so its target is cleared
  // before the card goes.
  for (const engine::Ptr<MultiLayerButton>& button : {closeButton_, facebookButton_, twitterButton_}) {
    if (button) button->clearTarget();
  }
}

// A picture that fails to load does not fail the card: it is then initialized as a plain sprite
// without a texture.
bool PopUpSprite::initWithFileAndSharing(const std::string& file, engine::Ptr<SocialCreditsActions> sharing) {
  engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(file);
  const engine::Size size = texture ? texture->contentSize() : engine::Size{};
  if (texture) {
    if (!initWithTexture(texture, engine::Rect{0, 0, size.width, size.height})) return false;
  } else if (!engine::Sprite::init()) {
    return false;
  }
  // Read only after the sprite is initialized, since the positions below are fractions of it: on a
  // card 400 wide the cross is centred at x = 364.
  const engine::Size card = contentSize();

  closeButton_ = MultiLayerButton::multiLayerButtonWithTarget(this, &PopUpSprite::hidePopUp);
  closeButton_->addLayer(engine::Sprite::createWithFile(kCrossFile), true);
  closeButton_->setPosition(card.width * kCrossPosition.x, card.height * kCrossPosition.y);
  addChild(closeButton_);

  titleLabel_ = LocalizedLabel::labelWithString("", kFont);
  titleLabel_->setScale(kTitleScale);
  titleLabel_->setPosition(card.width * kTitlePosition.x, card.height * kTitlePosition.y);
  addChild(titleLabel_);

  // The card does not keep the sharing object alive; its owner must. With a null one the card
  // still works, but nothing is posted.
  sharing_ = engine::Weak<SocialCreditsActions>(sharing.get());
  if (sharing) sharing->setSocialDelegate(this);
  return true;
}

// Gives the "count left" line for an accumulative badge not yet earned, and an empty string when
// the badge has no ID, no level, no matching entry or is already earned. With a required count of
// 50 and a score of 30, it yields a newline, 20 and the localized caption.
std::string PopUpSprite::progressTextForBadge(const BadgeEntry& badge) {
  const std::string id = StorageInterface::badgeIDWithBadge(badge);
  if (id.empty()) return {};
  const std::string level = StorageInterface::levelNameForBadgeID(id);
  if (level.empty()) return {};
  const engine::plist::Array accumulative = StorageInterface::accumBadgesPropertiesForLevelName(level);
  for (const engine::plist::Value& properties : accumulative) {
    if (StorageInterface::badgeIDWithBadgeProperties(properties) != id) continue;
    if (StorageInterface::badgeIsAvailableWithID(id)) continue;
    // Shown as computed: zero or below once the score has reached the count before the
    // badge is marked earned.
    const int left = StorageInterface::badgeCountWithBadgeProperties(properties) -
                     StorageInterface::scoreCounterWithLevel(level);
    return TextFormat::format(kProgressFormat, left, localized(kCountLeftKey));
  }
  return {};
}

// Removes what setBadge added, from both the card and the fields, so that a second setBadge does
// not stack parts on the old ones. The title and close button stay.
void PopUpSprite::clearBadgeParts() {
  for (const engine::Ptr<LocalizedLabel>& line : descriptionLabels_) line->removeFromParent();
  descriptionLabels_.clear();
  if (badgeSprite_) badgeSprite_->removeFromParent();
  badgeSprite_ = nullptr;
  if (shareLabel_) shareLabel_->removeFromParent();
  shareLabel_ = nullptr;
  // Pointers to the fields, not copies, so that the loop can null the fields themselves.
  for (engine::Ptr<MultiLayerButton>* button : {&facebookButton_, &twitterButton_}) {
    if (!*button) continue;
    (*button)->clearTarget();
    (*button)->removeFromParent();
    *button = nullptr;
  }
}

void PopUpSprite::setBadge(const BadgeEntry& badge) {
  clearBadgeParts();
  badge_ = badge;
  const engine::Size card = contentSize();
  const std::string id = StorageInterface::badgeIDWithBadge(badge);
  const std::string progress = progressTextForBadge(badge);

  titleLabel_->setString(localized(StorageInterface::badgeTitleWithBadge(badge)));

  const std::string description = localized(StorageInterface::badgeDescriptionWithBadge(badge)) + progress;
  const std::vector<std::string_view> lines = engine::splitLines(description);
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Ptr<LocalizedLabel> line = LocalizedLabel::labelWithString(std::string(lines[i]), kFont);
    line->setScale(kDescriptionScale);
    // Anchored at the top centre, so a line hangs down from its position whatever its height.
    line->setAnchorPoint({0.5f, 1.0f});
    line->setPosition(card.width * kDescriptionX,
                      card.height * (kDescriptionTop - kDescriptionLineStep * static_cast<float>(i)));
    addChild(line);
    descriptionLabels_.push_back(line);
  }

  // A badge without an ID counts as not earned and is never looked up.
  const bool earned = !id.empty() && StorageInterface::badgeIsAvailableWithID(id);
  if (earned) {
    badgeSprite_ = engine::Sprite::createWithSpriteFrameName(StorageInterface::badgeFileNameWithBadge(badge));

    shareLabel_ = LocalizedLabel::labelWithString(localized(kShareKey), kFont);
    shareLabel_->setScale(kShareCaptionScale);
    shareLabel_->setPosition(card.width * kShareCaptionPosition.x, card.height * kShareCaptionPosition.y);
    addChild(shareLabel_);

    struct ShareButton {
      engine::Ptr<MultiLayerButton>* button;
      const char* frame;
      void (PopUpSprite::*action)();
      engine::Vec2 position;
    };
    const ShareButton shareButtons[] = {
        {&facebookButton_, kFacebookFrame, &PopUpSprite::badgeFaceBook, kFacebookPosition},
        {&twitterButton_, kTwitterFrame, &PopUpSprite::badgeTwitter, kTwitterPosition},
    };
    for (const ShareButton& share : shareButtons) {
      engine::Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, share.action);
      button->addLayer(engine::Sprite::createWithFile(share.frame), true);
      button->setShineTaped(false);
      // Anchored at the bottom centre, so the 0.05 in the share positions is the height of the
      // button's lower edge.
      button->setAnchorPoint({0.5f, 0.0f});
      button->setPosition(card.width * share.position.x, card.height * share.position.y);
      addChild(button);
      *share.button = button;
    }
  } else {
    badgeSprite_ = engine::Sprite::createWithSpriteFrameName(kNotDoneFrame);
  }
  badgeSprite_->setPosition(card.width * kPicturePosition.x, card.height * kPicturePosition.y);
  addChild(badgeSprite_);
}

void PopUpSprite::showPopUp() {
  // The scale must start at zero for the card to grow from nothing; the back ease overshoots full
  // size slightly before settling at 1.
  setScale(0);
  runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kShowDuration, 1.0f)));
}

// The flag makes a second call do nothing, so the delegate hears of the closing once, and before
// the card is taken from its parent.
void PopUpSprite::hidePopUp() {
  if (closed_) return;
  closed_ = true;
  // The parent may hold the last reference: keep the card until this call returns.
  engine::Ptr<PopUpSprite> keep(this);
  delegate_.with([this](PopUpSpriteDelegate& d) { d.closedPopUp(this); });
  removeFromParent(true);
}

// Returns null unless the badge sprite has a texture and is at least one whole unit in both
// directions; a width of 0.6 truncates to 0 and is refused. The pointer is borrowed from
// badgeSprite_, so it must not be kept across a setBadge.
engine::Sprite* PopUpSprite::postablePicture() const {
  if (!badgeSprite_ || !badgeSprite_->texture()) return nullptr;
  const engine::Size size = badgeSprite_->contentSize();
  if (static_cast<int>(size.width) <= 0 || static_cast<int>(size.height) <= 0) return nullptr;
  return badgeSprite_.get();
}

void PopUpSprite::badgeFaceBook() {
  engine::Ptr<SocialCreditsActions> sharing = sharing_.lock();
  engine::Sprite* picture = postablePicture();
  // A badge without a picture is not posted at all.
  if (!sharing || !picture) return;
  sharing->badgeFacebook(badge_, picture);
}

// A tap while the waiting layer is up is ignored. Without a parent there is nowhere to put the
// layer, but the post is still scheduled.
void PopUpSprite::badgeTwitter() {
  if (waitingLayer()) return;
  if (Node* host = parent()) {
    const engine::Size win = engine::Director::instance().winSize();
    engine::Ptr<WaitingPopUpLayer> waiting = WaitingPopUpLayer::waitingPopUpWithColor(kWaitingColor, win.width, win.height);
    if (waiting) {
      // Set before the layer is added, so the card is already its delegate when the layer enters
      // and can disable its buttons.
      waiting->setPopUpLayerDelegate(this);
      host->addChild(waiting, kWaitingZOrder);
      waitingLayer_ = engine::Weak<WaitingPopUpLayer>(waiting.get());
    }
  }
  // The lambda captures a bare this; the weak reference ties the delayed call to the card's
  // lifetime without prolonging it.
  engine::RunLoop::main().performAfterDelayWeak(kTwitterDelay, engine::Weak<engine::Ref>(this), [this] { runTwitter(); });
}

// The picture and badge are read now, not at the tap. If the sharing object or picture is missing,
// or the composer does not open, the waiting layer closes here; otherwise it stays until
// twitterDone or twitterCancel.
void PopUpSprite::runTwitter() {
  engine::Ptr<SocialCreditsActions> sharing = sharing_.lock();
  engine::Sprite* picture = postablePicture();
  const bool composerOpened = sharing && picture && sharing->badgeTwitter(badge_, picture);
  if (!composerOpened) closeWaitingLayer();
}

void PopUpSprite::closeWaitingLayer() {
  if (engine::Ptr<WaitingPopUpLayer> waiting = waitingLayer_.lock()) waiting->closePopUp();
  // Emptied so that the check in badgeTwitter lets the next tap through.
  waitingLayer_ = {};
}

void PopUpSprite::twitterDone() { closeWaitingLayer(); }
void PopUpSprite::twitterCancel() { closeWaitingLayer(); }

// Reaches only direct children that are buttons: the close button and, on an earned badge, the
// share buttons.
void PopUpSprite::setButtonsEnabled(bool enabled) {
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (auto* button = dynamic_cast<MultiLayerButton*>(child.get())) button->setEnable(enabled);
  }
}

// The card's buttons are off for as long as the waiting layer is up, which also keeps the card
// from being closed by its cross meanwhile.
void PopUpSprite::popUpLayerDidEnter(PopUpLayer* /*popUp*/) { setButtonsEnabled(false); }
void PopUpSprite::popUpLayerClosed(PopUpLayer* /*popUp*/) { setButtonsEnabled(true); }

}  // namespace bsk
