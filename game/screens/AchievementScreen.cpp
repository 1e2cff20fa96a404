/*
 * Shows the badges of the levels now on offer, page by page, and opens a card for a tapped one.
 * init filters the badges, then lays out the pages, dots, earned count and leaderboard button; a
 * sprite's tag is its index in badges_, which links a touch to its badge. touchEnable_ drops when
 * a badge is pressed and is raised by a cancelled touch or by closedPopUp, so badges cannot be
 * pressed while a card is open. Game Center may report a sign-in later, which then adds the
 * leaderboard button.
 */
#include "game/screens/AchievementScreen.h"

#include <string_view>

#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// The leaderboard button's icon, on the round button.
constexpr const char* kLeaderboardIcon = "leaderboard.png";

// Fractions of the window size (screen space) or of a page's size (page space).
constexpr float kPickerHeight = 0.6f;
// With a height of 0.6 the picker covers 0.22 to 0.82 of the window height, between the dots at
// 0.17 and the count at 0.93.
constexpr float kPickerCentreY = 0.52f;
constexpr float kPageHeight = 0.5f;
constexpr float kPageWidth = 0.5f;
constexpr float kColumnStep = 0.3f;
constexpr float kRowStep = 0.43f;
constexpr float kDotsY = 0.17f;
constexpr engine::Vec2 kCountPosition{0.5f, 0.93f};
constexpr float kCountScale = 0.8f;
constexpr float kLeaderboardY = 0.1f;
constexpr float kLeaderboardX = 0.9f;
constexpr float kLeaderboardTallX = 0.92f;
constexpr int kDotZOrder = 1;

// The tall phone is 568 points across in landscape.
constexpr float kTallScreenWidth = 568;

std::string localized(const std::string& key) {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager ? manager->localizedStringWithKey(key) : key;
}

// "badge.png" -> "badge.plist": each badge picture lives in a one-frame sheet of its name.
std::string sheetForPicture(const std::string& picture) {
  // The size is tested before the subtraction, which would wrap for a name shorter than the
  // extension. A name without .png is kept whole: "badge" gives "badge.plist".
  constexpr std::string_view kPng = ".png";
  if (picture.size() >= kPng.size() && picture.compare(picture.size() - kPng.size(), kPng.size(), kPng) == 0) {
    return picture.substr(0, picture.size() - kPng.size()) + ".plist";
  }
  return picture + ".plist";
}

// A hidden level rules its badges out first. A level without a limit dictionary then passes at
// once; one with a limit depends on its begin and end dates.
bool isBadgeOfVisibleLevel(const BadgeEntry& badge) {
  const std::string level = StorageInterface::levelNameForBadgeID(StorageInterface::badgeIDWithBadge(badge));
  if (StorageInterface::isHiddenLevel(level)) return false;
  const engine::plist::Value limited = StorageInterface::limitedIntervalForLevelName(level);
  if (!limited.isDictionary()) return true;
  return ResourceManager::isDateIntervalBegin(StorageInterface::beginDateStringWithLimited(limited),
                                              StorageInterface::endDateStringWithLimited(limited));
}

// Tested in the sprite's own space, so the scrolling of the pages needs no correction. The edges
// count as inside.
bool contains(const engine::Sprite& sprite, const engine::Touch& touch) {
  const engine::Vec2 p = sprite.convertTouchToNodeSpace(touch);
  const engine::Size size = sprite.contentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace

AchievementScreen::~AchievementScreen() {
  // The Game Center manager and the picker hold this screen weakly: a screen that is gone
  // is no longer heard from, and clearing here would unhook whichever screen registered
  // since.
  if (buttonLeaderboards_) buttonLeaderboards_->clearTarget();
}

std::vector<BadgeEntry> AchievementScreen::visibleBadges() {
  std::vector<BadgeEntry> visible;
  for (const engine::plist::Value& badge : StorageInterface::badges()) {
    if (isBadgeOfVisibleLevel(badge)) visible.push_back(badge);
  }
  return visible;
}

// Rounds up, so a part-filled page counts. If a page held 10, 21 badges would give 2 full pages
// and 1 more.
int AchievementScreen::pagesForBadgeCount(int badgeCount) {
  if (badgeCount <= 0) return 0;
  return badgeCount / kBadgesPerPage + (badgeCount % kBadgesPerPage ? 1 : 0);
}

// An exact comparison: any other width, wider ones too, gets the ordinary layout.
bool AchievementScreen::isTallScreen() const { return ws().width == kTallScreenWidth; }

bool AchievementScreen::init() {
  if (!InterfaceLayer::init()) return false;
  AnalyticsHelper::logEvent(kEnterEvent);
  // Lives until init returns, so it also spans the badge sheets that buildPages loads.
  const PremultipliedPvrScope premultiplied(true);
  for (const char* sheet : {kNotDoneSheet, kButtonSheet, kPagingSheet}) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
  }
  if (star()) star()->setVisible(false);
  if (starsCountLabel()) starsCountLabel()->setVisible(false);

  // The order matters: buildPages adds to the picker and spaces the dots by the marker's size, and
  // buildCount prints the earned total that buildPages has counted.
  buildPicker();
  buildMarkerAnimation();
  badges_ = visibleBadges();
  buildPages();
  buildCount();
  buildLeaderboardButton();

  // Registered once the button exists, because gameCenterAuthenticated would otherwise find
  // nothing to add.
  GameCenterManager::setDelegate(this);
  touchEnable_ = true;
  return true;
}

void AchievementScreen::buildPicker() {
  const engine::Size size{ws().width, ws().height * kPickerHeight};
  scrollPicker_ = ScrollPickerLayer::initWithScrollContentSize(size);
  scrollPicker_->setContentSize(size);
  scrollPicker_->setPosition(0, ws().height * kPickerCentreY - size.height * 0.5f);
  scrollPicker_->setScrollPickerLayerDelegate(this);
  addChild(scrollPicker_);
}

void AchievementScreen::buildMarkerAnimation() {
  selectedDotAnimation_ = animationWithTemplate(kMarkerFrames, kMarkerFrameDelay);
  const std::vector<engine::Ptr<engine::DisplayFrame>>& frames = selectedDotAnimation_->frames();
  // The marker rests on the animation's last frame, the one a finished run leaves showing. Without
  // frames, or with a last one that is not a SpriteFrame, it is an empty sprite.
  engine::Ptr<engine::SpriteFrame> last =
      frames.empty() ? nullptr : engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(frames.back().get()));
  selectedDot_ = last ? engine::Sprite::createWithSpriteFrame(last) : engine::create<engine::Sprite>();
}

void AchievementScreen::buildPages() {
  const int count = static_cast<int>(badges_.size());
  const int pages = pagesForBadgeCount(count);
  const float pageWidth = isTallScreen() ? kTallPageWidth : ws().width * kPageWidth;
  const float pageHeight = ws().height * kPageHeight;
  earnedCount_ = 0;
  badgeSprites_.clear();

  for (int j = 0; j < pages; ++j) {
    engine::Ptr<engine::Node> page = engine::create<engine::Node>();
    page->setContentSize({pageWidth, pageHeight});
    for (int i = 0; i < kBadgesPerPage; ++i) {
      const int r = kBadgesPerPage * j + i;
      if (r >= count) break;
      const BadgeEntry& badge = badges_[static_cast<size_t>(r)];
      engine::Ptr<engine::Sprite> picture;
      if (StorageInterface::badgeIsAvailableWithID(StorageInterface::badgeIDWithBadge(badge))) {
        const std::string file = StorageInterface::badgeFileNameWithBadge(badge);
        // An earned badge's picture is in its own sheet, which must be loaded before the frame can
        // be found by name. The others share the not-done frame, whose sheet init has loaded.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetForPicture(file));
        picture = engine::Sprite::createWithSpriteFrameName(file);
        ++earnedCount_;
      } else {
        picture = engine::Sprite::createWithSpriteFrameName(kNotDoneFrame);
      }
      picture->setTag(r);
      const int column = i % kBadgesPerRow;
      const int row = i / kBadgesPerRow;
      // Column 2 is the page's centre line; column 0 falls at 0.5 - 2 * 0.3 = -0.1 of the page
      // width, so it overhangs the page's left edge. Rows 0, 1 and 2 fall at 0.93, 0.5 and 0.07 of
      // the page height.
      picture->setPosition(pageWidth * 0.5f + static_cast<float>(column - 2) * pageWidth * kColumnStep,
                           pageHeight * 0.5f + pageHeight * kRowStep - static_cast<float>(row) * pageHeight * kRowStep);
      page->addChild(picture);
      badgeSprites_.push_back(picture);
    }
    scrollPicker_->addItem(page, ws().width);
  }
  buildDots(pages);
}

void AchievementScreen::buildDots(int pages) {
  dotsNode_ = engine::create<engine::Node>();
  const engine::Size marker = selectedDot_->contentSize();
  for (int j = 0; j < pages; ++j) {
    engine::Ptr<engine::Sprite> dot = engine::Sprite::createWithFile(kDotFile);
    dot->setScale(kDotScale);
    dot->setPosition(marker.width * static_cast<float>(j), marker.height * 0.5f);
    dotsNode_->addChild(dot, kDotZOrder);
    dots_.push_back(dot);
    // Ends as the distance from the first dot to the last plus 1, so the middle anchor centres the
    // row. With a marker 20 wide and 3 pages, the dots stand at 0, 20 and 40 and the width is 41.
    dotsNode_->setContentSize({static_cast<float>(j) * marker.width + 1, marker.height});
  }
  selectedDot_->setScale(kDotScale);
  if (!dots_.empty()) selectedDot_->setPosition(dots_.front()->position());
  dotsNode_->addChild(selectedDot_, kDotZOrder);
  dotsNode_->setAnchorPoint({0.5f, 0.5f});
  dotsNode_->setPosition(ws().width * 0.5f, ws().height * kDotsY);
  dotsNode_->setVisible(pages > 1);
  addChild(dotsNode_);
}

void AchievementScreen::buildCount() {
  const std::string text = TextFormat::format(kCaptionFormat, localized(kCaptionKey), earnedCount_,
                                              static_cast<int>(badges_.size()));
  countLabel_ = LocalizedLabel::labelWithString(text, kFont);
  countLabel_->setScale(kCountScale);
  countLabel_->setPosition(ws().width * kCountPosition.x, ws().height * kCountPosition.y);
  addChild(countLabel_);
}

void AchievementScreen::buildLeaderboardButton() {
  buttonLeaderboards_ = MultiLayerButton::multiLayerButtonWithTarget(this, &AchievementScreen::leaderboardsScreen);
  addRoundButtonLayers(*buttonLeaderboards_, kLeaderboardIcon);
  buttonLeaderboards_->setPosition(ws().width * (isTallScreen() ? kLeaderboardTallX : kLeaderboardX),
                                   ws().height * kLeaderboardY);
  // The button is made either way but joins the screen here only for a signed-in player; until
  // then the member keeps it for gameCenterAuthenticated.
  if (GameCenterManager::isAuthenticatedLocalUser()) addLeaderboardButton();
}

void AchievementScreen::addLeaderboardButton() {
  // A parent means it is already on the screen, so a repeated sign-in report does not add it
  // twice.
  if (!buttonLeaderboards_ || buttonLeaderboards_->parent()) return;
  // A card open now keeps it off like the back button.
  buttonLeaderboards_->setEnable(!popUp());
  addChild(buttonLeaderboards_, kWidgetZOrder);
}

void AchievementScreen::onEnter() {
  InterfaceLayer::onEnter();
  // Cleared on entering, not in init, so a screen that is built but not shown leaves the count
  // alone.
  StorageInterface::setNotVisibleBadgesCount(0);
}

void AchievementScreen::onExit() { InterfaceLayer::onExit(); }

// Takes the first sprite that contains the touch and shuts out further touches at once, so a
// second finger cannot pick another badge.
bool AchievementScreen::touchBegan(engine::Touch& touch) {
  if (!touchEnable_) return false;
  for (const engine::Ptr<engine::Sprite>& picture : badgeSprites_) {
    if (!contains(*picture, touch)) continue;
    selectedBadgeSprite_ = picture.get();
    selectedBadgeSprite_->setScale(kPressedScale);
    touchEnable_ = false;
    return true;
  }
  return false;
}

void AchievementScreen::touchCancelled(engine::Touch& /*touch*/) {
  if (!selectedBadgeSprite_) return;
  selectedBadgeSprite_->setScale(1.0f);
  selectedBadgeSprite_ = nullptr;
  touchEnable_ = true;
}

// touchEnable_ stays false here: the card that opens next must keep the badges blocked, and
// closedPopUp raises the flag.
void AchievementScreen::touchEnded(engine::Touch& /*touch*/) {
  if (!selectedBadgeSprite_) return;
  engine::Sprite* picture = selectedBadgeSprite_;
  selectedBadgeSprite_ = nullptr;
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(kTapSound);
  picture->setScale(1.0f);
  openCard(picture->tag());
}

void AchievementScreen::openCard(int badgeIndex) {
  setWidgetsEnabled(false);
  engine::Ptr<SocialCreditsActions> sharing(dynamic_cast<SocialCreditsActions*>(socialCreditsTarget().get()));
  engine::Ptr<PopUpSprite> card = PopUpSprite::initWithFile(kCardFile, sharing);
  if (!card) {
    // Undoes the disabling above and lets touches in again; without a card, no closing would do
    // it. The null is harmless because closedPopUp does not use its argument.
    closedPopUp(nullptr);
    return;
  }
  card->setPopUpSpriteDelegate(this);
  if (badgeIndex >= 0 && static_cast<size_t>(badgeIndex) < badges_.size()) {
    card->setBadge(badges_[static_cast<size_t>(badgeIndex)]);
  }
  card->setPosition(ws().width * 0.5f, ws().height * 0.5f);
  addChild(card, kCardZOrder);
  // Held weakly, as the child list keeps the card. addLeaderboardButton reads it to learn whether
  // a card is open.
  popUp_ = engine::Weak<PopUpSprite>(card.get());
  card->showPopUp();
}

void AchievementScreen::setWidgetsEnabled(bool enabled) {
  if (scrollPicker_ && scrollPicker_->scrollView()) scrollPicker_->scrollView()->setScrollEnabled(enabled);
  if (backMainSreenButton()) backMainSreenButton()->setEnable(enabled);
  if (buttonLeaderboards_) buttonLeaderboards_->setEnable(enabled);
}

void AchievementScreen::closedPopUp(PopUpSprite* /*card*/) {
  touchEnable_ = true;
  popUp_ = {};
  setWidgetsEnabled(true);
}

void AchievementScreen::scrollItemPage(ScrollPickerLayer& /*picker*/, int32_t item) {
  if (item < 0 || static_cast<size_t>(item) >= dots_.size()) return;
  const engine::Vec2 target = dots_[static_cast<size_t>(item)]->position();
  // The marker is already on that page; returning here keeps its animation from starting over.
  if (selectedDot_->position().x == target.x) return;
  selectedDot_->setPosition(target);
  selectedDot_->stopAllActions();
  if (!selectedDotAnimation_->frames().empty()) {
    selectedDot_->runAction(engine::Animate::create(selectedDotAnimation_, false));
  }
}

void AchievementScreen::gameCenterAuthenticated(const engine::ServiceResult& error) {
  if (error) return;
  addLeaderboardButton();
}

void AchievementScreen::leaderboardsScreen() {
  // Logged before the call, so the event records the tap whether or not a leaderboard appears.
  AnalyticsHelper::logEvent(kLeaderboardsEvent);
  GameCenterManager::showLeaderboardViewController();
}

}  // namespace bsk
