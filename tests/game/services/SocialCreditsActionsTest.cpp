/*
 * Drives SocialCreditsActions through fakes for the social client, the share sheets, the URL
 * opener and analytics. A post goes to the share sheet if there is one, otherwise to the client's
 * feed dialog, and without a valid session it waits until a login is granted. Tweets go to a
 * composer after a short delay on the run loop, or else to an escaped web form. The fixture sets
 * up game data, strings and the analytics client before each test, since the code under test reads
 * them through static access, and takes the strings and the client away afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/fake/FakeShareSheets.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/DefaultProperties.h"
#include "game/text/LanguageManager.h"
#include "game/storage/StorageFixture.h"

namespace bsk {
namespace {

using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

// A social client whose login the test grants by hand.
class ScriptedSocialClient : public engine::SocialClient {
 public:
  const std::string& appId() const override { return id_; }
  bool isSessionValid() const override { return sessionValid; }
  // Only counts the request. The session stays invalid until grantLogin(), which lets a test look
  // at the posts while they wait.
  void login(const std::vector<std::string>&) override { ++loginRequests; }
  void logout() override { sessionValid = false; }
  void dialog(std::string_view action, const engine::ServiceParameters& parameters) override {
    dialogs.push_back({std::string(action), parameters});
  }
  bool handleOpenUrl(std::string_view) override { return false; }

  void grantLogin() {
    // The session becomes valid before the delegate is told, because the waiting posts are sent
    // from inside that call.
    sessionValid = true;
    tellLoginDelegate([](engine::SocialLoginDelegate& d) { d.fbDidLogin(); });
  }

  bool sessionValid = false;
  int loginRequests = 0;
  std::vector<std::pair<std::string, engine::ServiceParameters>> dialogs;

 private:
  // Kept as a member because appId() returns a reference to it.
  std::string id_ = "test-app";
};

// All three callbacks write to one list, so a test can check their order as well as their number.
class RecordingSocialDelegate : public engine::Ref, public SocialCreditsActionsDelegate {
 public:
  void twitterStart() override { heard.push_back("start"); }
  void twitterDone() override { heard.push_back("done"); }
  void twitterCancel() override { heard.push_back("cancel"); }
  std::vector<std::string> heard;
};

SocialCreditsActions::Links testLinks() {
  SocialCreditsActions::Links links;
  links.webSite = "https://brisklet.invalid/";
  links.sharePicture = "https://brisklet.invalid/pictures/sharetimer.png";
  links.socialPageApp = "fb://page/brisklet";
  links.socialPageWeb = "https://brisklet.invalid/social";
  links.microblogProfileApp = "twitter://user/brisklet";
  links.microblogProfileWeb = "https://brisklet.invalid/microblog";
  links.microblogPostFormTablet = "https://brisklet.invalid/post/tablet?status=";
  links.microblogPostFormPhone = "https://brisklet.invalid/post/phone?status=";
  links.earlierGameStore = "https://brisklet.invalid/store/earlier";
  links.reviewPage = "https://brisklet.invalid/store/review";
  return links;
}

class SocialCreditsActionsTest : public testing::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The name is a string key, not display text: RankFrog is looked up in the table below and
    // shown as Pond Keeper.
    Dictionary rank{{"Experience", 0.0}, {"Name", "RankFrog"}, {"RankImageFile", "rank1.png"},
                    {"RankImageURL", "https://brisklet.invalid/pictures/rank1.png"}};
    DefaultProperties::beginPropertiesWith(Value(Dictionary{{"Ranks", Array{Value(rank)}}}));
    const Dictionary strings{{"RankFrog", "Pond Keeper"},       {"BadgeJump", "High Jumper"},
                             {"hooray facebook", "I am %@!"},   {"hooray twitter", "Now %@ & more"},
                             {"badge facebook", "Won %@"},      {"badge twitter", "Got %@"},
                             {"new rank fb", "New rank"},       {"new achievement fb", "New badge"},
                             {"get the game", "Get the game"}};
    LanguageManager::sharedManager()->selectLanguage("en", Dictionary{{"en", strings}});
    analytics = engine::make<engine::RecordingAnalytics>();
    AnalyticsHelper::setClient(analytics);
    sharing = engine::make<SocialCreditsActions>();
    // This also ties the object to the client's login callbacks; the tests never register it as a
    // login delegate themselves.
    sharing->init(client, sheets, opener, testLinks());
  }
  void TearDown() override {
    // The sharing object goes first, while the analytics client and the language manager it uses
    // are still in place.
    sharing = nullptr;
    AnalyticsHelper::setClient(nullptr);
    LanguageManager::endLanguageManager();
    StorageTest::TearDown();
  }
  BadgeEntry badge() const {
    return Value(Dictionary{{"ID", "jump"}, {"Title", "BadgeJump"},
                            {"BadgeImageURL", "https://brisklet.invalid/pictures/jump.png"}});
  }
  // A sprite with a displayed frame: the sheet path needs one.
  engine::Ptr<engine::Sprite> badgeSprite() const { return engine::Sprite::createWithFile("no-such-badge.png"); }

  engine::Ptr<ScriptedSocialClient> client = engine::make<ScriptedSocialClient>();
  engine::Ptr<engine::FakeShareSheets> sheets = engine::make<engine::FakeShareSheets>();
  engine::Ptr<engine::RecordingUrlOpener> opener = engine::make<engine::RecordingUrlOpener>();
  engine::Ptr<engine::RecordingAnalytics> analytics;
  engine::Ptr<SocialCreditsActions> sharing;
};

TEST_F(SocialCreditsActionsTest, RankWithShareSheetPresentsItWithTheThreeLines) {
  sheets->shareSheetExists = true;
  sharing->newRankFacebook();
  ASSERT_EQ(sheets->sheets.size(), 1u);
  // Caption, message and the "get the game" line are joined by line breaks, and a colon is added
  // to the last. The address travels separately in the url field.
  EXPECT_EQ(sheets->sheets[0].text, "New rank\nI am Pond Keeper!\nGet the game:");
  EXPECT_EQ(sheets->sheets[0].url, "https://brisklet.invalid/");
  EXPECT_TRUE(client->dialogs.empty());
  // The session is invalid here, so the share sheet is chosen before the login is even looked at.
  EXPECT_EQ(client->loginRequests, 0);
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::Event),
            std::vector<std::string>{"Go To New Rank Facebook"});
}

TEST_F(SocialCreditsActionsTest, RankWithoutLoginWaitsAndIsPostedOnceAfterIt) {
  sharing->newRankFacebook();
  EXPECT_EQ(client->loginRequests, 1);
  EXPECT_TRUE(client->dialogs.empty());
  // The rank is marked as waiting, which is what the login callback goes by.
  EXPECT_TRUE(sharing->launchRankDialog());

  client->grantLogin();
  ASSERT_EQ(client->dialogs.size(), 1u);
  // These names refer into the client's list, so they may be used only until the next dialog is
  // added to it.
  const auto& [action, parameters] = client->dialogs[0];
  EXPECT_EQ(action, "feed");
  EXPECT_EQ(parameters.at("link"), "https://brisklet.invalid/social");
  EXPECT_EQ(parameters.at("picture"), "https://brisklet.invalid/pictures/rank1.png");
  EXPECT_EQ(parameters.at("name"), "Brisklet");
  EXPECT_EQ(parameters.at("caption"), "New rank");
  EXPECT_EQ(parameters.at("description"), "I am Pond Keeper!");
  // The value is JSON text inside a string parameter. Parsing it makes the comparison independent
  // of spacing and key order.
  const auto properties = nlohmann::json::parse(parameters.at("properties"));
  EXPECT_EQ(properties, nlohmann::json({{"Get the game", {{"text", "https://brisklet.invalid/"},
                                                          {"href", "https://brisklet.invalid/"}}}}));
  // Posting clears the mark; otherwise the second login below would post the rank again.
  EXPECT_FALSE(sharing->launchRankDialog());

  client->grantLogin();
  EXPECT_EQ(client->dialogs.size(), 1u) << "a second login posts nothing";
}

TEST_F(SocialCreditsActionsTest, PendingPostsReplayInOrderRankBadgeMessageAndStayOnFailedLogin) {
  sharing->shareMessageFacebook("first message");
  sharing->shareMessageFacebook("second message");  // replaces the first
  // The badge waits without its sprite, so the replay has to take the picture from the badge's own
  // address.
  sharing->badgeFacebook(badge(), nullptr);
  sharing->newRankFacebook();
  // Neither a failed login nor a logout may drop the waiting posts.
  sharing->fbDidNotLogin(true);
  sharing->fbDidLogout();
  EXPECT_TRUE(client->dialogs.empty());

  client->grantLogin();
  // The requests came as message, badge, rank, but the replay has its own fixed order. Four
  // requests give three dialogs because only one message can wait at a time.
  ASSERT_EQ(client->dialogs.size(), 3u);
  EXPECT_EQ(client->dialogs[0].second.at("description"), "I am Pond Keeper!");
  EXPECT_EQ(client->dialogs[1].second.at("description"), "Won High Jumper");
  EXPECT_EQ(client->dialogs[1].second.at("picture"), "https://brisklet.invalid/pictures/jump.png");
  EXPECT_EQ(client->dialogs[2].second.at("description"), "second message");
  // A message has no picture of its own and falls back to the general sharing picture.
  EXPECT_EQ(client->dialogs[2].second.at("picture"), "https://brisklet.invalid/pictures/sharetimer.png");
  EXPECT_FALSE(client->dialogs[2].second.contains("caption")) << "message posts have no caption";
  EXPECT_FALSE(sharing->launchBadge());
  EXPECT_FALSE(sharing->launchMessage());
}

TEST_F(SocialCreditsActionsTest, BadgeUsesTheSheetOnlyWithASprite) {
  sheets->shareSheetExists = true;
  // Both ways are open now, a share sheet and a valid session, so the sprite alone decides between
  // them.
  client->sessionValid = true;
  engine::Ptr<engine::Sprite> sprite = badgeSprite();
  sharing->badgeFacebook(badge(), sprite.get());
  ASSERT_EQ(sheets->sheets.size(), 1u);
  // Unlike the rank text, the badge text has two lines, without "Get the game".
  EXPECT_EQ(sheets->sheets[0].text, "New badge\nWon High Jumper");

  sharing->badgeFacebook(badge(), nullptr);  // as the login replay calls it
  // Still the one sheet from before: without a sprite the post goes to the dialog although a share
  // sheet exists.
  EXPECT_EQ(sheets->sheets.size(), 1u);
  ASSERT_EQ(client->dialogs.size(), 1u);
  EXPECT_EQ(client->dialogs[0].second.at("caption"), "New badge");
}

TEST_F(SocialCreditsActionsTest, WithoutAClientNothingIsPostedAndNothingBreaks) {
  auto lonely = engine::make<SocialCreditsActions>();
  lonely->init(nullptr, nullptr, nullptr, testLinks());
  lonely->newRankFacebook();
  lonely->shareMessageFacebook("text");
  // With no client there can be no session, so the rank simply stays waiting.
  EXPECT_TRUE(lonely->launchRankDialog());
  // False tells the caller that no composer was started; with no opener either, the web form
  // cannot be opened.
  EXPECT_FALSE(lonely->shareMessageTweeter("text"));
  lonely->joinAction();
}

TEST_F(SocialCreditsActionsTest, TweetThroughTheComposerTellsTheDelegate) {
  sheets->tweetsCanBeSent = true;
  auto delegate = engine::make<RecordingSocialDelegate>();
  sharing->setSocialDelegate(delegate.get());

  EXPECT_TRUE(sharing->newRankTwitter());
  // The delegate hears the start at once, before the composer is on screen.
  EXPECT_EQ(delegate->heard, std::vector<std::string>{"start"});
  EXPECT_TRUE(sheets->tweets.empty()) << "the composer shows 0.2 s later";
  engine::RunLoop::main().advance(0.1f);
  EXPECT_TRUE(sheets->tweets.empty());
  // The two steps add up to 0.25 s, past the 0.2 s delay, while the first step alone stops short
  // of it.
  engine::RunLoop::main().advance(0.15f);
  ASSERT_EQ(sheets->tweets.size(), 1u);
  EXPECT_EQ(sheets->tweets[0].text, "Now Pond Keeper & more");

  ASSERT_TRUE(sheets->finishTweet(engine::TweetResult::Cancelled));
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"start", "cancel"}));

  EXPECT_TRUE(sharing->shareMessageTweeter("Soon"));
  engine::RunLoop::main().advance(0.25f);
  ASSERT_EQ(sheets->tweets.size(), 2u);
  // A shared message is extended by "Get the game" and the web site, unlike the rank tweet above,
  // which is sent as it is.
  EXPECT_EQ(sheets->tweets[1].text, "Soon Get the game https://brisklet.invalid/");
  // The file name is the last part of the picture address ending in pictures/sharetimer.png.
  EXPECT_EQ(sheets->tweets[1].image.resourceFile, "sharetimer.png");
  ASSERT_TRUE(sheets->finishTweet(engine::TweetResult::Sent));
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"start", "cancel", "start", "done"}));
  // The web form is a substitute for the composer and is not opened as well.
  EXPECT_TRUE(opener->requested.empty());
}

TEST_F(SocialCreditsActionsTest, TweetWithoutComposerOpensTheEscapedWebFormAndTellsNothing) {
  auto delegate = engine::make<RecordingSocialDelegate>();
  sharing->setSocialDelegate(delegate.get());
  struct Case {
    engine::DeviceProfile device;
    std::string message;
    std::string picture;
    std::string expected;
  };
  // Message and picture address are joined by a space and then escaped, so the row without a
  // picture still ends in %20. Escaping works on UTF-8 bytes: the first Cyrillic letter is the
  // bytes D0 9F and becomes %D0%9F. In the second row a%20b stays a%20b and does not turn into
  // a%2520b.
  const Case cases[] = {
      {engine::DeviceProfile::tablet(), "Now Pond Keeper & more", "https://brisklet.invalid/pictures/rank1.png",
       "https://brisklet.invalid/post/tablet?status=Now%20Pond%20Keeper%20%26%20more%20"
       "https%3A%2F%2Fbrisklet.invalid%2Fpictures%2Frank1.png"},
      // Escapes in the picture address are decoded once, not doubled.
      {engine::DeviceProfile::phone(), "a#b?c=d", "https://x.invalid/a%20b.png",
       "https://brisklet.invalid/post/phone?status=a%23b%3Fc%3Dd%20https%3A%2F%2Fx.invalid%2Fa%20b.png"},
      {engine::DeviceProfile::phone(), "Привет", "",
       "https://brisklet.invalid/post/phone?status=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%20"},
  };
  for (const Case& c : cases) {
    // The device profile decides which of the two form addresses is used, so it is set anew for
    // each row.
    engine::Director::instance().reset(c.device);
    opener->requested.clear();
    // False means that no composer was used, even though the web form was opened.
    EXPECT_FALSE(sharing->tweetImage({}, c.picture, c.message));
    EXPECT_EQ(opener->requested, std::vector<std::string>{c.expected}) << c.message;
  }
  // One second is well past the composer's delay, so a tweet or delegate call still scheduled
  // would show up here.
  engine::RunLoop::main().advance(1);
  EXPECT_TRUE(delegate->heard.empty());
  EXPECT_TRUE(sheets->tweets.empty());
}

TEST_F(SocialCreditsActionsTest, LinksTryTheAppAddressThenTheWebAddress) {
  // Refusing the app schemes forces the second try for the two links that have a web address to
  // fall back on.
  opener->takes = [](std::string_view url) { return engine::isOpenableUrl(url); };  // no app schemes
  sharing->joinAction();
  sharing->followAction();
  sharing->goToOriginalAppStore();
  sharing->rateIt();
  // Joining and following each ask twice, first for the app and then for the web. The two store
  // links have one address each and ask once.
  EXPECT_EQ(opener->requested,
            (std::vector<std::string>{"fb://page/brisklet", "https://brisklet.invalid/social",
                                      "twitter://user/brisklet", "https://brisklet.invalid/microblog",
                                      "https://brisklet.invalid/store/earlier",
                                      "https://brisklet.invalid/store/review"}));
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::Event),
            (std::vector<std::string>{"Go To Join", "Go To Follow"}));

  opener->requested.clear();
  opener->takes = [](std::string_view) { return true; };
  sharing->joinAction();
  // Once the app address is taken, the web address must not be tried, or the player would get
  // both.
  EXPECT_EQ(opener->requested, std::vector<std::string>{"fb://page/brisklet"});
}

TEST_F(SocialCreditsActionsTest, ADelegateIsClearedOnlyByItselfAndNotHeardOnceGone) {
  auto first = engine::make<RecordingSocialDelegate>();
  auto second = engine::make<RecordingSocialDelegate>();
  sharing->setSocialDelegate(first.get());
  sharing->setSocialDelegate(second.get());
  sharing->clearSocialDelegate(first.get());  // the old screen leaves after the new one came
  // Clearing is ignored when the caller is not the current delegate, so a screen that leaves late
  // cannot silence its successor.
  EXPECT_EQ(sharing->socialDelegate(), second.get());
  sharing->clearSocialDelegate(second.get());
  EXPECT_EQ(sharing->socialDelegate(), nullptr);

  sharing->setSocialDelegate(first.get());
  sheets->tweetsCanBeSent = true;
  sharing->shareMessageTweeter("x");
  // This drops the last handle while the composer is still waiting for its delay. The sharing
  // object must not have kept the delegate alive.
  first = nullptr;  // the screen went without clearing
  engine::RunLoop::main().advance(0.25f);
  EXPECT_EQ(sharing->socialDelegate(), nullptr);
  // The composer was still shown and can be finished, with nobody left to tell.
  EXPECT_TRUE(sheets->finishTweet(engine::TweetResult::Sent));
}

TEST_F(SocialCreditsActionsTest, SettingsGiveTheLinks) {
  const engine::Settings settings(Dictionary{{"WebSiteURL", "https://w.invalid/"},
                                             {"MicroblogPostFormPhoneURL", "https://p.invalid/?status="},
                                             {"ReviewPageURL", "https://r.invalid/"}});
  const auto links = SocialCreditsActions::Links::fromSettings(settings);
  EXPECT_EQ(links.webSite, "https://w.invalid/");
  EXPECT_EQ(links.microblogPostFormPhone, "https://p.invalid/?status=");
  EXPECT_EQ(links.reviewPage, "https://r.invalid/");
  // Its key is not in the settings, and a missing key gives an empty address, not an error.
  EXPECT_EQ(links.socialPageApp, "");
}

}  // namespace
}  // namespace bsk
