// The badge card: what it shows for earned, unearned and accumulative badges, closing from
// its own cross, the share buttons (the microblog's waiting layer and the card's buttons
// while it is up), no post without a picture, and the sharing delegate left to whoever
// registered last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementScreenTestSupport.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/fake/FakeShareSheets.h"
#include "game/screens/PopUpSprite.h"
#include "game/services/SocialCreditsActions.h"

namespace achievementtest {
namespace {

using bsk::PopUpSprite;
using bsk::StorageInterface;
using engine::Vec2;

// Drives the badge card through a faked sharing stack and checks what it draws, how it closes and
// what it posts. The fixture builds one sharing object over recording fakes for the sheets and the
// URL opener, and openCard puts a card wired to that object and to a watcher on the scene. The
// tests then tap or call the card, run frames for the delayed steps, and read the result from the
// card, the fakes or the watcher. Badge state lives in the profile storage, so a badge is marked
// earned before its card is filled.
class CardWatcher : public engine::Ref, public bsk::PopUpSpriteDelegate {
 public:
  void closedPopUp(PopUpSprite* card) override {
    ++closed;
    onStageWhenClosed = card->parent() != nullptr;
  }
  int closed = 0;
  bool onStageWhenClosed = false;
};

// Stands for a later owner of the sharing delegate. It overrides nothing, since the tests compare
// only its address.
class OtherSharer : public engine::Ref, public bsk::SocialCreditsActionsDelegate {};

// Sheets, opener and watcher are built with the fixture object; sharing exists only between SetUp
// and TearDown, so no card can be made before SetUp has run.
class AchievementScreenCardTest : public AchievementTest {
 protected:
  void SetUp() override {
    AchievementTest::SetUp();
    sharing = engine::make<bsk::SocialCreditsActions>();
    sharing->init(nullptr, sheets, opener, links());
    // The card's badge pictures come from their sheets, as the screen loads them.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("badge_level01_trick.plist");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("achiev_not_done.plist");
  }
  // Drops the fixture's hold on the sharing object before the base class takes down what it set
  // up.
  void TearDown() override {
    sharing = nullptr;
    AchievementTest::TearDown();
  }
  // The tablet and phone forms differ in their path, so a recorded request tells which of the two
  // was chosen. The invalid domain is reserved and never resolves.
  static bsk::SocialCreditsActions::Links links() {
    bsk::SocialCreditsActions::Links l;
    l.webSite = "https://brisklet.invalid/";
    l.microblogPostFormTablet = "https://brisklet.invalid/post/tablet?status=";
    l.microblogPostFormPhone = "https://brisklet.invalid/post/phone?status=";
    return l;
  }
  // A card on the scene (the screen's place for it), filled with `badge`.
  Ptr<PopUpSprite> openCard(const bsk::BadgeEntry& badge) {
    Ptr<PopUpSprite> card = PopUpSprite::initWithFile("achiev_info.png", sharing);
    card->setPopUpSpriteDelegate(watcher.get());
    card->setBadge(badge);
    card->setPosition(512, 384);
    scene->addChild(card, 100);
    // The 30 frames let the growing finish: the card starts at scale 0, and taps aimed at its
    // buttons need it at full size.
    card->showPopUp();
    frames(30);
    return card;
  }
  static bsk::BadgeEntry badge(const std::string& id) { return StorageInterface::badgeWithID(id); }
  static std::vector<std::string> lines(const PopUpSprite& card) {
    std::vector<std::string> out;
    for (const auto& line : card.descriptionLabels()) out.push_back(line->string());
    return out;
  }

  Ptr<engine::FakeShareSheets> sheets = engine::make<engine::FakeShareSheets>();
  Ptr<engine::RecordingUrlOpener> opener = engine::make<engine::RecordingUrlOpener>();
  Ptr<bsk::SocialCreditsActions> sharing;
  Ptr<CardWatcher> watcher = engine::make<CardWatcher>();
};

TEST_F(AchievementScreenCardTest, TheCardShowsWhatTheBadgeIs) {
  struct Case {
    const char* id;
    bool earned;
    int accumulated;  // Level01's score over all plays
    std::vector<std::string> lines;
    const char* picture;
  };
  const Case cases[] = {
      // Earned: its picture and the share buttons, no count.
      {"b01", true, 40, {"Pop 100 frogs in all"}, kBadgePicture},
      // Accumulative, not earned: the points still missing on a line of their own.
      {"b01", false, 40, {"Pop 100 frogs in all", "60 points to go"}, "achiev_not_done.png"},
      // Shown as computed once the score has passed the count before the badge is marked.
      {"b01", false, 130, {"Pop 100 frogs in all", "-30 points to go"}, "achiev_not_done.png"},
      // Not accumulative: the description's own lines only.
      {"b00", false, 40, {"Pop 20 frogs", "in 5 seconds"}, "achiev_not_done.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.earned ? " earned" : " open") + " " + std::to_string(c.accumulated));
    // The storage is swapped between ending and beginning the profile, so each case starts without
    // earned badges. Otherwise b01, earned in the first case, would still be earned in the second
    // and show no missing points.
    bsk::ProfileManager::endProfileManager();
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    bsk::ProfileManager::beginProfileManager();
    StorageInterface::setForLevelName("Level01", c.accumulated);
    if (c.earned) StorageInterface::availabledBadgeWithID(c.id);

    Ptr<PopUpSprite> card = openCard(badge(c.id));
    const engine::Size size = card->contentSize();
    // With a zero size the expected positions below, being fractions of it, would collapse to the
    // origin and prove nothing.
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(card->titleLabel()->string(), std::string(c.id) == "b00" ? "Quick Frog" : "Pond Master");
    EXPECT_EQ(card->titleLabel()->position(), (Vec2{size.width * 0.5f, size.height * 0.89f}));
    EXPECT_EQ(lines(*card), c.lines);
    for (size_t i = 0; i < card->descriptionLabels().size(); ++i) {
      const auto& line = *card->descriptionLabels()[i];
      // Lines go down by 5% of the card's height: the first has its top edge at 0.82, the second
      // at 0.77. The tolerance absorbs float rounding.
      EXPECT_NEAR(line.position().y, size.height * (0.82f - 0.05f * static_cast<float>(i)), 1e-3);
      EXPECT_EQ(line.anchorPoint(), (Vec2{0.5f, 1}));
      EXPECT_FLOAT_EQ(line.scale(), 0.5f);
    }
    EXPECT_EQ(card->badgeSprite()->frameName(), c.picture);
    EXPECT_EQ(card->badgeSprite()->position(), (Vec2{size.width * 0.5f, size.height * 0.46f}));
    EXPECT_EQ(card->shareLabel() != nullptr, c.earned);
    EXPECT_EQ(card->facebookButton() != nullptr, c.earned);
    EXPECT_EQ(card->twitterButton() != nullptr, c.earned);
    // The share label and buttons are null on an unearned badge, so their details can be read only
    // here.
    if (c.earned) {
      EXPECT_EQ(card->shareLabel()->string(), "Share");
      EXPECT_EQ(card->facebookButton()->position(), (Vec2{size.width * 0.57f, size.height * 0.05f}));
      EXPECT_EQ(card->twitterButton()->position(), (Vec2{size.width * 0.43f, size.height * 0.05f}));
      EXPECT_EQ(card->facebookButton()->anchorPoint(), (Vec2{0.5f, 0}));
      EXPECT_FALSE(card->facebookButton()->shineTaped());
    }
    card->removeFromParent();
  }
}

TEST_F(AchievementScreenCardTest, ANewBadgeReplacesWhatTheLastOneAdded) {
  StorageInterface::availabledBadgeWithID("b01");
  Ptr<PopUpSprite> card = openCard(badge("b01"));
  const size_t children = card->children().size();
  card->setBadge(badge("b00"));
  EXPECT_EQ(lines(*card), (std::vector<std::string>{"Pop 20 frogs", "in 5 seconds"}));
  EXPECT_EQ(card->facebookButton(), nullptr);
  // Cross, title, two lines and the picture.
  EXPECT_EQ(card->children().size(), 5u);
  // b00 is never earned here, so the card has lost its share row and gets it back. The same child
  // count as at the start shows that neither refill left old nodes behind.
  card->setBadge(badge("b01"));
  EXPECT_EQ(card->children().size(), children);
}

TEST_F(AchievementScreenCardTest, TheCrossClosesTheCardOnceAndTellsTheDelegateFirst) {
  Ptr<PopUpSprite> card = openCard(badge("b00"));
  EXPECT_FLOAT_EQ(card->scale(), 1.0f);
  // Kept for comparing addresses only; the card may be destroyed by the tap, so this pointer must
  // not be dereferenced afterwards. The cross's place is also read while the card still exists.
  bsk::PopUpSprite* raw = card.get();
  const Vec2 cross = onScreen(*card->closeButton());
  card = nullptr;  // the scene holds the last reference, as on the screen
  tap(cross);
  EXPECT_EQ(watcher->closed, 1);
  EXPECT_TRUE(watcher->onStageWhenClosed);
  for (const auto& child : scene->children()) EXPECT_NE(child.get(), raw);
  // A second tap on the same spot finds no card, so the count stays at 1.
  tap(cross);
  EXPECT_EQ(watcher->closed, 1);
}

// openCard is not used because it runs frames, and scale 0 can be seen only before the first of
// them. No badge is set either: showing does not depend on one.
TEST_F(AchievementScreenCardTest, ShowingGrowsTheCardFromNothing) {
  Ptr<PopUpSprite> card = PopUpSprite::initWithFile("achiev_info.png", sharing);
  scene->addChild(card);
  card->showPopUp();
  EXPECT_FLOAT_EQ(card->scale(), 0.0f);
  frames(40);
  EXPECT_FLOAT_EQ(card->scale(), 1.0f);
}

TEST_F(AchievementScreenCardTest, TheMicroblogComposerKeepsTheWaitingLayerUpAndTheButtonsOff) {
  sheets->tweetsCanBeSent = true;
  StorageInterface::availabledBadgeWithID("b01");
  Ptr<PopUpSprite> card = openCard(badge("b01"));
  // The card registered itself, as openCard never sets this delegate. The cast compares both sides
  // as the same base type.
  EXPECT_EQ(sharing->socialDelegate(), static_cast<bsk::SocialCreditsActionsDelegate*>(card.get()));

  tap(onScreen(*card->twitterButton()));
  bsk::WaitingPopUpLayer* waiting = card->waitingLayer();
  ASSERT_NE(waiting, nullptr);
  // The layer is the card's sibling on the scene, not its child, and shares the card's z order of
  // 100.
  EXPECT_EQ(waiting->parent(), scene.get());
  EXPECT_EQ(waiting->zOrder(), 100);
  EXPECT_EQ(waiting->color(), (engine::Color3B{0, 0, 0}));
  EXPECT_EQ(waiting->opacity(), 150);
  for (const auto& button : {card->closeButton(), card->facebookButton(), card->twitterButton()}) {
    EXPECT_FALSE(button->enable());
  }
  tap(onScreen(*card->closeButton()));
  EXPECT_EQ(watcher->closed, 0) << "the cross does not react";

  frames(30);  // 0.1 s to the call, 0.2 s to the composer
  ASSERT_EQ(sheets->tweets.size(), 1u);
  // Opening the composer does not end the wait; its result does, and the layer is gone and the
  // buttons are back without another frame.
  EXPECT_NE(card->waitingLayer(), nullptr);
  ASSERT_TRUE(sheets->finishTweet(engine::TweetResult::Sent));
  EXPECT_EQ(card->waitingLayer(), nullptr);
  for (const auto& button : {card->closeButton(), card->facebookButton(), card->twitterButton()}) {
    EXPECT_TRUE(button->enable());
  }
}

TEST_F(AchievementScreenCardTest, WithoutAComposerTheWebFormOpensAndTheWaitingLayerCloses) {
  StorageInterface::availabledBadgeWithID("b01");
  Ptr<PopUpSprite> card = openCard(badge("b01"));
  // Called directly, with tweetsCanBeSent left as the fake has it. The layer is up at once, while
  // the web form needs the frames that follow.
  card->badgeTwitter();
  ASSERT_NE(card->waitingLayer(), nullptr);
  frames(10);
  EXPECT_EQ(card->waitingLayer(), nullptr);
  ASSERT_EQ(opener->requested.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix check; the status text
  // after it is left open.
  EXPECT_EQ(opener->requested[0].rfind("https://brisklet.invalid/post/tablet?status=", 0), 0u);
  EXPECT_TRUE(card->closeButton()->enable());
}

TEST_F(AchievementScreenCardTest, TheShareSheetGetsTheBadgeAndAMissingPictureMakesNoPost) {
  // Both services are on, so the missing posts further down can be due only to the picture.
  sheets->shareSheetExists = true;
  sheets->tweetsCanBeSent = true;
  StorageInterface::availabledBadgeWithID("b01");
  Ptr<PopUpSprite> card = openCard(badge("b01"));
  card->badgeFaceBook();
  ASSERT_EQ(sheets->sheets.size(), 1u);
  EXPECT_EQ(sheets->sheets[0].url, "https://brisklet.invalid/");

  // A badge whose picture the resources lack.
  useGameData(Value(Dictionary{{"Badges", Array{Value(badgeEntry("lost", "badge_nowhere.png"))}}}));
  StorageInterface::availabledBadgeWithID("lost");
  Ptr<PopUpSprite> lost = openCard(badge("lost"));
  // The button is still there: a missing picture stops the post, not the offer to share.
  ASSERT_NE(lost->facebookButton(), nullptr);
  lost->badgeFaceBook();
  lost->badgeTwitter();
  // A post goes out only after a delay, so checking at once would pass even if one were on its
  // way. The sheet count of 1 is the first card's, and the empty opener shows there is no fallback
  // to the web form.
  frames(30);
  EXPECT_EQ(sheets->sheets.size(), 1u);
  EXPECT_TRUE(sheets->tweets.empty());
  EXPECT_EQ(lost->waitingLayer(), nullptr);
  EXPECT_TRUE(opener->requested.empty());
}

TEST_F(AchievementScreenCardTest, AGoneCardLeavesTheSharingDelegateOfTheNextOne) {
  Ptr<PopUpSprite> card = openCard(badge("b00"));
  Ptr<OtherSharer> next = engine::make<OtherSharer>();
  sharing->setSocialDelegate(next.get());
  card->removeFromParent();
  // Releases the last reference held here, so the card goes while another delegate is registered
  // and must leave that one in place.
  card = nullptr;
  EXPECT_EQ(sharing->socialDelegate(), static_cast<bsk::SocialCreditsActionsDelegate*>(next.get()));

  // This card takes the registration over from next, so its own end has to clear it.
  Ptr<PopUpSprite> again = openCard(badge("b00"));
  again->removeFromParent();
  again = nullptr;
  EXPECT_EQ(sharing->socialDelegate(), nullptr) << "still registered: cleared";
}

TEST_F(AchievementScreenCardTest, TheScreenHandsTheRunsSharingObjectToItsCard) {
  // Set before the screen is entered. The source hands over a plain engine::Ref, yet the card must
  // end up with the very same sharing object.
  bsk::InterfaceLayer::setSocialCreditsSource([this] { return Ptr<engine::Ref>(sharing.get()); });
  Ptr<bsk::AchievementScreen> screen = enterScreen();
  tap(onScreen(*screen->badgeSprites()[0]));
  ASSERT_NE(screen->popUp(), nullptr);
  EXPECT_EQ(screen->popUp()->sharing(), sharing);
}

}  // namespace
}  // namespace achievementtest
