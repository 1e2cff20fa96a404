/*
 * Shows unlocked badges as banners at the top of the screen, one after another. showOnTop either
 * starts a banner or hangs it behind the last one; a started banner grows, shines, waits, shrinks
 * and then starts its successor before leaving its parent. The banners share one static weak link
 * to the last in line, used without a lock, so they belong to one thread. setBadge fills in text
 * and picture after initWithFile has laid out the labels.
 */
#include "game/level/NotificationSprite.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

engine::Weak<NotificationSprite>& queueLink() {
  static engine::Weak<NotificationSprite> link;
  return link;
}

std::string localized(std::string_view key) {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager ? manager->localizedStringWithKey(key) : std::string(key);
}

// "badge.png" gives "badge.plist"; a name without that ending gives an empty string, which callers
// take as no sheet to load.
std::string sheetOfPicture(const std::string& file) {
  constexpr std::string_view png = ".png";
  if (file.size() >= png.size() && file.compare(file.size() - png.size(), png.size(), png) == 0)
    return file.substr(0, file.size() - png.size()) + ".plist";
  return {};
}

}  // namespace

// Asks for the same picture and sheets as initWithFile and setBadge, so a file added there needs
// adding here too.
void NotificationSprite::preloadPictures(const BadgeEntry& badge) {
  engine::TextureCache::instance().addImage(kPictureFile);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kEffectSheet);
  const std::string sheet = sheetOfPicture(StorageInterface::badgeFileNameWithBadge(badge));
  if (!sheet.empty()) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

engine::Ptr<NotificationSprite> NotificationSprite::spriteWithFile(const std::string& file) {
  engine::Ptr<NotificationSprite> banner = engine::make<NotificationSprite>();
  if (!banner->initWithFile(file)) return nullptr;
  return banner;
}

bool NotificationSprite::initWithFile(const std::string& file) {
  engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(file);
  const bool made = texture ? initWithTexture(texture, engine::Rect({0, 0}, texture->contentSize())) : init();
  if (!made) return false;

  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.addSpriteFramesWithFile(kEffectSheet);
  std::vector<engine::Ptr<engine::DisplayFrame>> shine;
  // Frames are numbered from 1 and the first missing number ends the run: with 1, 2 and 4 present,
  // only 1 and 2 are used.
  for (int i = 1;; ++i) {
    engine::Ptr<engine::SpriteFrame> frame = frames.spriteFrameByName(TextFormat::frameName(kEffectFramePattern, i));
    if (!frame) break;
    shine.push_back(frame);
  }
  effectAnimation_ = engine::Animation::create(std::move(shine), kEffectFrameDelay);

  const engine::Size size = contentSize();
  // Both labels hang on this one point: the title by its bottom left corner, so it stands above,
  // the description by its top left, so it runs below. A 400 x 100 banner puts the point at (100,
  // 50).
  const engine::Vec2 textPoint{0.25f * size.width, 0.5f * size.height};
  labelTitle_ = LocalizedLabel::labelWithString(localized(kTitleKey), kFontFile);
  if (labelTitle_) {
    labelTitle_->setScale(0.5f);
    labelTitle_->setAnchorPoint({0, 0});
    labelTitle_->setPosition(textPoint);
    addChild(labelTitle_);
  }
  labelDescription_ = LocalizedLabel::labelWithString("", kFontFile);
  if (labelDescription_) {
    labelDescription_->setScale(0.4f);
    labelDescription_->setAnchorPoint({0, 1});
    labelDescription_->setPosition(textPoint);
    addChild(labelDescription_);
  }
  setVisible(false);
  return true;
}

void NotificationSprite::setBadge(const BadgeEntry& badge) {
  badge_ = badge;
  // A none badge is stored, but text and picture stay as they were.
  if (badge_.isNone()) return;
  if (labelDescription_) labelDescription_->setString(localized(StorageInterface::badgeTitleWithBadge(badge_)));
  if (badgeSprite_) {
    badgeSprite_->removeFromParent();
    badgeSprite_ = nullptr;
  }
  const std::string picture = StorageInterface::badgeFileNameWithBadge(badge_);
  if (picture.empty()) return;
  const std::string sheet = sheetOfPicture(picture);
  if (!sheet.empty()) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
  badgeSprite_ = engine::Sprite::createWithSpriteFrameName(picture);
  const engine::Size size = contentSize();
  badgeSprite_->setPosition(0.13f * size.width, 0.48f * size.height);
  badgeSprite_->setScale(0.55f);
  addChild(badgeSprite_);
}

engine::Ptr<NotificationSprite> NotificationSprite::lastInQueue() {
  engine::Ptr<NotificationSprite> last = queueLink().lock();
  // A banner off stage (its level has gone, or it was cut short) holds nothing up.
  if (last && !last->isRunning()) {
    queueLink() = {};
    return nullptr;
  }
  return last;
}

void NotificationSprite::resetQueue() { queueLink() = {}; }

void NotificationSprite::showOnTop() {
  engine::Ptr<NotificationSprite> last = lastInQueue();
  // Moved before the branch, so the next caller queues behind this banner whether it shows now or
  // waits. With A on show, B hangs on A and C then hangs on B.
  queueLink() = engine::Weak<NotificationSprite>(this);
  if (last && last.get() != this) {
    last->setNextSprite(this);  // waits until `last` has shrunk away
    return;
  }
  runAnimationShow();
}

void NotificationSprite::runAnimationShow() {
  AudioFacade::sharedEngine()->playEffect(kSoundFile);
  stopAllActions();
  setVisible(true);
  setAnchorPoint({0.5f, 0.5f});
  setScale(0);
  const engine::Size window = engine::Director::instance().winSize();
  // With the anchor in the middle, half the height plus the margin comes off: a window 320 high
  // and a banner 60 high give y = 290 - kTopMargin, so the top edge lies kTopMargin below the
  // window's.
  setPosition(window.width / 2, window.height - (contentSize().height / 2 + kTopMargin));
  runAction(engine::Sequence::create(
      engine::EaseElasticOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f), kElasticPeriod),
      engine::CallFunc::create(this, &NotificationSprite::selectorShowShine)));
}

void NotificationSprite::selectorShowShine() {
  // Without effect frames there is no shine, but the hide below is still scheduled. The check also
  // guards back(), which needs a non-empty list.
  if (effectAnimation_ && !effectAnimation_->frames().empty()) {
    engine::Ptr<engine::Sprite> shine = engine::Sprite::createWithSpriteFrame(
        engine::dynamicPtrCast<engine::SpriteFrame>(effectAnimation_->frames().back()));
    shine->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
    shine->setScale(2.0f);
    const engine::Size size = contentSize();
    shine->setPosition(0.45f * size.width, 0.5f * size.height);
    addChild(shine);
    shine->runAction(engine::Animate::create(effectAnimation_, false));
  }
  // Watched weakly: a banner that has gone is not kept alive for its hide.
  engine::Weak<NotificationSprite> self(this);
  engine::RunLoop::main().performAfterDelayWeak(kShowSeconds, engine::Weak<engine::Ref>(this), [self] {
    if (engine::Ptr<NotificationSprite> banner = self.lock()) banner->hideOnTop();
  });
}

void NotificationSprite::hideOnTop() {
  // Ends any scaling still under way, so that it cannot pull against the shrink.
  stopAllActions();
  setAnchorPoint({0.5f, 0.5f});
  runAction(engine::Sequence::create(
      engine::EaseElasticIn::create(engine::ScaleTo::create(kShrinkSeconds, 0.0f), kElasticPeriod),
      engine::CallFuncN::create(this, &NotificationSprite::selectorHidden)));
}

void NotificationSprite::selectorHidden(engine::Node* /*banner*/) {
  engine::Ptr<NotificationSprite> keep(this);  // removal below may drop the parent's reference
  // Taken before the link is cleared and the banner removed. A successor that has left the stage
  // is not started.
  engine::Ptr<NotificationSprite> next = nextSprite();
  nextSprite_ = {};
  if (next && next->isRunning()) next->runAnimationShow();
  removeFromParent(true);
}

void NotificationSprite::onExit() {
  Sprite::onExit();
  // Clears the link only while this banner is last in line; if another has queued since, the link
  // is already that one's and must stay.
  if (queueLink().lock().get() == this) queueLink() = {};
}

}  // namespace bsk
