/*
 * Shares ranks, badges and messages on a social network and a microblog, and opens the game's link
 * pages. A social post goes through the share sheet when there is one, otherwise through the feed
 * dialog, which needs a valid login; without that the post is remembered, a login is started and
 * fbDidLogin() replays it. Microblog posts use the tweet composer or, failing that, a web form.
 * Pictures of ranks and badges are drawn from sprites into an off-screen target. init() has to run
 * first, since it stores the clients and link addresses the other methods work with.
 */
#include "game/services/SocialCreditsActions.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/UrlEncoding.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

constexpr std::string_view kFeedDialog = "feed";

std::string localized(std::string_view key) {
  return LanguageManager::sharedManager()->localizedStringWithKey(key);
}

// The rank's sheet is named like its picture: "rank3.png" -> "rank3.plist".
std::string sheetNameFor(const std::string& pictureFile) {
  constexpr std::string_view kPng = ".png";
  // The length test comes first because the sizes are unsigned: for a two-letter name, 2 - 4 would
  // wrap to a huge position and compare() would throw.
  if (pictureFile.size() >= kPng.size() &&
      pictureFile.compare(pictureFile.size() - kPng.size(), kPng.size(), kPng) == 0) {
    return pictureFile.substr(0, pictureFile.size() - kPng.size()) + ".plist";
  }
  // A name with another ending keeps it: "rank3.jpg" gives "rank3.jpg.plist".
  return pictureFile + ".plist";
}

engine::ShareImage currentRankImage() {
  const std::string file = StorageInterface::currentRankImageFile();
  if (file.empty()) return {};
  // The sheet has to be loaded first, since the sprite is then looked up by its frame name, the
  // full "rank3.png".
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetNameFor(file));
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(file);
  return SocialCreditsActions::imageWithSprite(sprite.get());
}

}  // namespace

SocialCreditsActions::Links SocialCreditsActions::Links::fromSettings(const engine::Settings& settings) {
  Links links;
  links.webSite = settings.string("WebSiteURL");
  links.sharePicture = settings.string("SharePictureURL");
  links.socialPageApp = settings.string("SocialPageAppURL");
  links.socialPageWeb = settings.string("SocialPageWebURL");
  links.microblogProfileApp = settings.string("MicroblogProfileAppURL");
  links.microblogProfileWeb = settings.string("MicroblogProfileWebURL");
  links.microblogPostFormTablet = settings.string("MicroblogPostFormTabletURL");
  links.microblogPostFormPhone = settings.string("MicroblogPostFormPhoneURL");
  links.earlierGameStore = settings.string("EarlierGameStoreURL");
  links.reviewPage = settings.string("ReviewPageURL");
  return links;
}

// The client holds its login delegate weakly, so it needs no unhooking here.
SocialCreditsActions::~SocialCreditsActions() { engine::RunLoop::main().cancelDelayedCalls(this); }

bool SocialCreditsActions::init(engine::Ptr<engine::SocialClient> facebook,
                                engine::Ptr<engine::ShareSheets> shareSheets,
                                engine::Ptr<engine::UrlOpener> urlOpener, Links links) {
  facebook_ = std::move(facebook);
  shareSheets_ = std::move(shareSheets);
  urlOpener_ = std::move(urlOpener);
  links_ = std::move(links);
  // Makes this object receive fbDidLogin(), without which a post kept for after the login would
  // not be replayed.
  if (facebook_) facebook_->setLoginDelegate(this);
  return true;
}

bool SocialCreditsActions::init(engine::Ptr<engine::SocialClient> facebook,
                                engine::Ptr<engine::ShareSheets> shareSheets,
                                engine::Ptr<engine::UrlOpener> urlOpener) {
  return init(std::move(facebook), std::move(shareSheets), std::move(urlOpener),
              Links::fromSettings(engine::Settings::shared()));
}

// ---- Social network ----------------------------------------------------------------------

void SocialCreditsActions::newRankFacebook() {
  AnalyticsHelper::logEvent("Go To New Rank Facebook");
  const std::string description =
      TextFormat::format(localized("hooray facebook"), {localized(StorageInterface::currentRankName())});
  if (hasShareSheet()) {
    presentSheet(currentRankImage(), TextFormat::format("%@\n%@\n%@:", {localized("new rank fb"), description,
                                                                         localized("get the game")}));
    return;
  }
  if (!hasValidLogin()) {
    // Set before login(), so that it is there even if the answer comes during that call. A flag is
    // enough, because the replay reads the current rank again.
    launchRankDialog_ = true;
    login();
    return;
  }
  postFeed(StorageInterface::currentRankImageURL(), localized("new rank fb"), description);
}

void SocialCreditsActions::badgeFacebook(const BadgeEntry& badge, engine::Sprite* sprite) {
  AnalyticsHelper::logEvent("Go To Achievement Facebook");
  const std::string description = TextFormat::format(
      localized("badge facebook"), {localized(StorageInterface::badgeTitleWithBadge(badge))});
  // The sheet needs a drawn picture, while the feed takes an address, so a call without a sprite
  // goes on to the feed or the login. The replay in fbDidLogin() is such a call.
  if (hasShareSheet() && sprite) {
    presentSheet(imageWithSprite(sprite),
                 TextFormat::format("%@\n%@", {localized("new achievement fb"), description}));
    return;
  }
  if (hasValidLogin()) {
    postFeed(StorageInterface::badgeImageURLWithBadge(badge), localized("new achievement fb"), description);
    return;
  }
  // There is one slot: a second badge asked for before the login is answered replaces the first.
  launchBadge_ = badge;
  login();
}

void SocialCreditsActions::shareMessageFacebook(const std::string& text) {
  if (hasShareSheet()) {
    engine::ShareImage picture;
    picture.resourceFile = std::string(kShareTimerPicture);
    presentSheet(std::move(picture), TextFormat::format("%@ %@", {text, localized("get the game")}));
    return;
  }
  if (hasValidLogin()) {
    postFeed(links_.sharePicture, "", text);
    return;
  }
  launchMessage_ = text;
  login();
}

void SocialCreditsActions::fbDidLogin() {
  // Each pending post is cleared before it is replayed: should the replay need a login
  // again, it is kept anew instead of being dropped afterwards.
  if (launchRankDialog_) {
    launchRankDialog_ = false;
    newRankFacebook();
  }
  if (launchBadge_) {
    // Moved to a local because badgeFacebook() takes a reference and may assign launchBadge_ while
    // using it. Moving from an optional does not empty it, so reset() is still needed.
    BadgeEntry badge = std::move(*launchBadge_);
    launchBadge_.reset();
    badgeFacebook(badge, nullptr);
  }
  if (launchMessage_) {
    std::string text = std::move(*launchMessage_);
    launchMessage_.reset();
    shareMessageFacebook(text);
  }
}

engine::ServiceParameters SocialCreditsActions::feedParameters(const std::string& picture,
                                                               const std::string& caption,
                                                               const std::string& description) const {
  nlohmann::json properties = nlohmann::json::object();
  // nlohmann reads a list of pairs that start with strings as an object, so this gives {"label":
  // {"text": site, "href": site}} with the translated label as key. The parameters hold strings,
  // hence dump() below.
  properties[localized("get the game")] = {{"text", links_.webSite}, {"href", links_.webSite}};
  engine::ServiceParameters parameters{
      {"link", links_.socialPageWeb},
      {"picture", picture},
      {"name", std::string(kGameName)},
      {"description", description},
      {"properties", properties.dump()},
  };
  if (!caption.empty()) parameters["caption"] = caption;
  return parameters;
}

void SocialCreditsActions::postFeed(const std::string& picture, const std::string& caption,
                                    const std::string& description) {
  if (facebook_) facebook_->dialog(kFeedDialog, feedParameters(picture, caption, description));
}

void SocialCreditsActions::presentSheet(engine::ShareImage image, std::string text) {
  engine::SharePost post;
  post.text = std::move(text);
  post.image = std::move(image);
  post.url = links_.webSite;
  // No null test is needed: the callers come here only after hasShareSheet() has found
  // shareSheets_ set.
  shareSheets_->presentSocialShareSheet(post);
}

bool SocialCreditsActions::hasShareSheet() const { return shareSheets_ && shareSheets_->hasSocialShareSheet(); }

bool SocialCreditsActions::hasValidLogin() const { return facebook_ && facebook_->isSessionValid(); }

void SocialCreditsActions::login() {
  if (facebook_) facebook_->login();
}

// ---- Microblog -----------------------------------------------------------------------------

bool SocialCreditsActions::newRankTwitter() {
  AnalyticsHelper::logEvent("Go To New Rank Twitter");
  const std::string text =
      TextFormat::format(localized("hooray twitter"), {localized(StorageInterface::currentRankName())});
  return tweetImage(currentRankImage(), StorageInterface::currentRankImageURL(), text);
}

bool SocialCreditsActions::badgeTwitter(const BadgeEntry& badge, engine::Sprite* sprite) {
  AnalyticsHelper::logEvent("Go To Achievement Twitter");
  const std::string text = TextFormat::format(localized("badge twitter"),
                                              {localized(StorageInterface::badgeTitleWithBadge(badge))});
  return tweetImage(imageWithSprite(sprite), StorageInterface::badgeImageURLWithBadge(badge), text);
}

bool SocialCreditsActions::shareMessageTweeter(const std::string& text) {
  engine::ShareImage picture;
  picture.resourceFile = std::string(kShareTimerPicture);
  // The site address goes into the text because tweetImage() fills in only the post's text and
  // picture, not its url.
  return tweetImage(picture, links_.sharePicture,
                    TextFormat::format("%@ %@ %@", {text, localized("get the game"), links_.webSite}));
}

bool SocialCreditsActions::tweetImage(const engine::ShareImage& image, const std::string& imageURL,
                                      const std::string& message) {
  // The result tells the way taken, not success: true when the composer has been scheduled, false
  // when the web form was tried, whether or not it opened.
  if (shareSheets_ && shareSheets_->canSendTweet()) {
    engine::SharePost post;
    post.text = message;
    post.image = image;
    delegate_.with([](SocialCreditsActionsDelegate& d) { d.twitterStart(); });
    engine::Weak<SocialCreditsActions> weak(this);
    // The callback copies `post`, which ends with this method, and holds the object weakly, so
    // that a pending composer does not keep it alive.
    engine::RunLoop::main().performAfterDelayWeak(kComposerDelay, engine::Weak<engine::Ref>(this),
                                                  [weak, post] {
                                                    if (auto self = weak.lock()) self->runTwitter(post);
                                                  });
    return true;
  }
  open(webPostAddress(imageURL, message));
  return false;
}

void SocialCreditsActions::runTwitter(const engine::SharePost& post) {
  if (!shareSheets_) return;
  engine::Weak<SocialCreditsActions> weak(this);
  shareSheets_->presentTweetComposer(post, [weak](engine::TweetResult result) {
    engine::Ptr<SocialCreditsActions> self = weak.lock();
    if (!self) return;
    if (result == engine::TweetResult::Cancelled) {
      self->delegate_.with([](SocialCreditsActionsDelegate& d) { d.twitterCancel(); });
    } else {
      self->delegate_.with([](SocialCreditsActionsDelegate& d) { d.twitterDone(); });
    }
  });
}

std::string SocialCreditsActions::webPostAddress(const std::string& imageURL, const std::string& message) const {
  const bool tablet = engine::Director::instance().device().isTablet();
  const std::string& form = tablet ? links_.microblogPostFormTablet : links_.microblogPostFormPhone;
  // The picture address is decoded once and escaped again with the text, so that the whole
  // status value stays one query value whatever characters either holds.
  return form + engine::percentEncode(message) + "%20" + engine::percentEncode(engine::percentDecode(imageURL));
}

// ---- Pictures ------------------------------------------------------------------------------

engine::ShareImage SocialCreditsActions::imageWithSprite(const engine::Sprite* sprite) {
  // Draws a copy, because anchor and position are changed below and the sprite in the scene must
  // not move. The copy is built from the frame or texture alone, so a scale or rotation set on the
  // original is not carried over.
  if (!sprite) return {};
  // A sprite made from a frame shows that frame; one made from a picture file shows its
  // texture rectangle.
  engine::Ptr<engine::Sprite> copy;
  if (sprite->displayFrame()) {
    copy = engine::Sprite::createWithSpriteFrame(sprite->displayFrame());
  } else if (sprite->texture()) {
    copy = engine::make<engine::Sprite>();
    if (!copy->initWithTexture(sprite->texture(), sprite->textureRect(), sprite->isTextureRectRotated())) return {};
  }
  if (!copy) return {};
  // Rounded down to whole numbers: 120.5 by 80 gives 120 by 80, and a side below 1 gives 0, which
  // the next test turns into an empty picture.
  const int width = static_cast<int>(std::floor(copy->contentSize().width));
  const int height = static_cast<int>(std::floor(copy->contentSize().height));
  if (width <= 0 || height <= 0) return {};
  engine::Ptr<engine::RenderTexture> target = engine::RenderTexture::create(width, height);
  if (!target) return {};
  // Puts the sprite's corner on the target's origin. With a centred anchor, a 100 by 60 sprite
  // would span -50 to 50 and -30 to 30, and only a quarter of it would be drawn.
  copy->setAnchorPoint({0, 0});
  copy->setPosition(0, 0);
  // Starts from alpha 0, so the parts the sprite does not cover stay transparent.
  target->beginWithClear(0, 0, 0, 0);
  target->visitNode(*copy);
  target->end();
  engine::Image picture = target->newImage();
  engine::ShareImage image;
  // The size comes from the picture, not from width and height above, so it matches the pixels in
  // `rgba` even if the target uses another scale.
  image.width = picture.width();
  image.height = picture.height();
  image.rgba = std::move(picture.rgba());
  return image;
}

// ---- Links ---------------------------------------------------------------------------------

void SocialCreditsActions::joinAction() {
  AnalyticsHelper::logEvent("Go To Join");
  openWithFallback(links_.socialPageApp, links_.socialPageWeb);
}

void SocialCreditsActions::followAction() {
  AnalyticsHelper::logEvent("Go To Follow");
  openWithFallback(links_.microblogProfileApp, links_.microblogProfileWeb);
}

void SocialCreditsActions::goToOriginalAppStore() { open(links_.earlierGameStore); }

void SocialCreditsActions::rateIt() { open(links_.reviewPage); }

void SocialCreditsActions::openWithFallback(const std::string& first, const std::string& second) {
  // The second address is tried only when the opener refuses the first one, for instance because
  // no app handles it.
  if (!open(first)) open(second);
}

bool SocialCreditsActions::open(const std::string& url) { return urlOpener_ && urlOpener_->open(url); }

// ---- Delegate ------------------------------------------------------------------------------

void SocialCreditsActions::clearSocialDelegate(const SocialCreditsActionsDelegate* delegate) {
  // A screen that goes away late does not unhook the one that registered after it, because only
  // the current delegate is cleared.
  if (delegate && socialDelegate() == delegate) clearSocialDelegate();
}

}  // namespace bsk
