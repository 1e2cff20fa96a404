#pragma once
// The game's one sharing object: a new rank, a badge or a message posted to the social
// network or the microblog, and the links to the game's pages and store pages.
//
// Social network: the system share sheet where there is one, else the client's "feed"
// dialog. A feed post that needs a login waits (one per kind, a newer one replaces an older
// one) and is replayed after the next successful login in the order rank, badge, message.
// Microblog: the system tweet composer where it can send now, else the web posting form in
// the browser. Every address is opened through the UrlOpener (no shell), and whatever text
// goes into the web form is percent-escaped, so no post can change which page opens.
//
// Main thread. The composer's completion arrives on the main thread too.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/WeakDelegate.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/services/ServiceParameters.h"
#include "engine/services/ShareSheets.h"
#include "engine/services/SocialClient.h"
#include "engine/services/SocialLoginDelegate.h"
#include "game/services/SocialCreditsActionsDelegate.h"
#include "game/storage/GameDataRecords.h"

namespace bsk {

class SocialCreditsActions : public engine::Ref, public engine::SocialLoginDelegate {
 public:
  // The addresses the sharing object uses, from the settings (keys below).
  struct Links {
    std::string webSite;                // "WebSiteURL"
    std::string sharePicture;           // "SharePictureURL": the hosted picture of message posts
    std::string socialPageApp;          // "SocialPageAppURL" (tried first)
    std::string socialPageWeb;          // "SocialPageWebURL"
    std::string microblogProfileApp;    // "MicroblogProfileAppURL" (tried first)
    std::string microblogProfileWeb;    // "MicroblogProfileWebURL"
    std::string microblogPostFormTablet;  // "MicroblogPostFormTabletURL", ends in "status="
    std::string microblogPostFormPhone;   // "MicroblogPostFormPhoneURL", ends in "status="
    std::string earlierGameStore;       // "EarlierGameStoreURL"
    std::string reviewPage;             // "ReviewPageURL"

    static Links fromSettings(const engine::Settings& settings);
  };

  // The name every feed post carries.
  static constexpr std::string_view kGameName = "Brisklet";
  // The bundle picture of message posts.
  static constexpr std::string_view kShareTimerPicture = "sharetimer.png";
  // Seconds between a tweet call and the composer showing.
  static constexpr float kComposerDelay = 0.2f;

  SocialCreditsActions() = default;
  ~SocialCreditsActions() override;

  // Any service may be null: without a client nothing is posted to the social network,
  // without share sheets the web paths are taken, without an opener no link opens. The
  // client gets this object as its login delegate.
  bool init(engine::Ptr<engine::SocialClient> facebook, engine::Ptr<engine::ShareSheets> shareSheets,
            engine::Ptr<engine::UrlOpener> urlOpener, Links links);
  // The same with the links of Settings::shared().
  bool init(engine::Ptr<engine::SocialClient> facebook, engine::Ptr<engine::ShareSheets> shareSheets,
            engine::Ptr<engine::UrlOpener> urlOpener);

  // ---- Social network --------------------------------------------------------------------
  void newRankFacebook();
  // `sprite` null (a login replay): the feed dialog, never the share sheet.
  void badgeFacebook(const BadgeEntry& badge, engine::Sprite* sprite);
  void shareMessageFacebook(const std::string& text);

  // ---- Microblog: true when the composer is used (the delegate then hears twitterDone or
  // twitterCancel), false when the web posting form was opened instead (nothing follows).
  bool newRankTwitter();
  bool badgeTwitter(const BadgeEntry& badge, engine::Sprite* sprite);
  bool shareMessageTweeter(const std::string& text);
  bool tweetImage(const engine::ShareImage& image, const std::string& imageURL, const std::string& message);
  // Presents the composer with `post` (the delayed half of tweetImage).
  void runTwitter(const engine::SharePost& post);

  // The sprite's displayed frame (or, for a sprite of a picture file, its texture rectangle)
  // drawn into a picture of its content size (whole points). Empty without a GL renderer or
  // a picture.
  static engine::ShareImage imageWithSprite(const engine::Sprite* sprite);

  // ---- Links -----------------------------------------------------------------------------
  void joinAction();
  void followAction();
  void goToOriginalAppStore();
  void rateIt();

  // ---- Login callbacks ---------------------------------------------------------------------
  void fbDidLogin() override;
  void fbDidLogout() override {}
  void fbDidNotLogin(bool /*cancelled*/) override {}

  // ---- Properties --------------------------------------------------------------------------
  const engine::Ptr<engine::SocialClient>& facebook() const { return facebook_; }

  // Held weakly: a screen that goes stops hearing without clearing it.
  template <class T>
  void setSocialDelegate(T* delegate) { delegate_.set(delegate); }
  void setSocialDelegate(std::nullptr_t) { clearSocialDelegate(); }
  void clearSocialDelegate() { delegate_.reset(); }
  // Clears the delegate only when `delegate` is still the one registered, so a screen that
  // leaves does not unhook the screen that replaced it.
  void clearSocialDelegate(const SocialCreditsActionsDelegate* delegate);
  // Empty once the delegate is gone.
  engine::DelegatePtr<SocialCreditsActionsDelegate> socialDelegate() const { return delegate_.lock(); }

  bool launchRankDialog() const { return launchRankDialog_; }
  const std::optional<std::string>& launchMessage() const { return launchMessage_; }
  void setLaunchMessage(std::optional<std::string> text) { launchMessage_ = std::move(text); }
  const std::optional<BadgeEntry>& launchBadge() const { return launchBadge_; }
  void setLaunchBadge(std::optional<BadgeEntry> badge) { launchBadge_ = std::move(badge); }

  const Links& links() const { return links_; }

  // The feed dialog's parameters; "caption" is left out when empty.
  engine::ServiceParameters feedParameters(const std::string& picture, const std::string& caption,
                                           const std::string& description) const;
  // The web posting form address for `message` and the picture address.
  std::string webPostAddress(const std::string& imageURL, const std::string& message) const;

 private:
  bool hasShareSheet() const;
  bool hasValidLogin() const;
  void login();
  void presentSheet(engine::ShareImage image, std::string text);
  void postFeed(const std::string& picture, const std::string& caption, const std::string& description);
  void openWithFallback(const std::string& first, const std::string& second);
  bool open(const std::string& url);

  engine::Ptr<engine::SocialClient> facebook_;
  engine::Ptr<engine::ShareSheets> shareSheets_;
  engine::Ptr<engine::UrlOpener> urlOpener_;
  Links links_;

  engine::WeakDelegate<SocialCreditsActionsDelegate> delegate_;

  bool launchRankDialog_ = false;
  std::optional<std::string> launchMessage_;
  std::optional<BadgeEntry> launchBadge_;
};

}  // namespace bsk
