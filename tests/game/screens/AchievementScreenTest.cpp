// The achievements screen: pages of 15 badges with their dots, which badges show and count,
// the caption, the unseen-badge counter, pressing, cancelling and releasing a badge, the
// page marker, the leaderboard button that waits for the sign-in, and the Game Center
// delegate left to whoever registered last.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AchievementScreenTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/core/Concat.h"

namespace achievementtest {
namespace {

using bsk::AchievementScreen;
using bsk::StorageInterface;
using engine::Vec2;

// Builds the achievements screen over made-up game data and checks its layout, its contents and
// its answers to touches and sign-in results. A test first sets what the screen reads when it is
// built (device, badge data, earned badges, sign-in flag), then puts the screen on the scene,
// usually through enterScreen, which also runs one frame. After that it sends touches or calls the
// screen's delegate methods directly, and reads the sprites, the picker, the stored counters and
// the fake services back. The base fixture supplies three visible badges unless a test loads other
// data before the screen is created.
class AchievementScreenTest : public AchievementTest {};

TEST_F(AchievementScreenTest, BadgesFillPagesOfFifteenWithOneDotAPageShownFromTwoPagesOn) {
  struct Case {
    int badges;
    int pages;
  };
  // The counts lie on both sides of each page boundary: 15 still fits one page and 16 needs a
  // second, 30 fits two and 31 needs a third.
  for (const Case c : {Case{1, 1}, Case{15, 1}, Case{16, 2}, Case{30, 2}, Case{31, 3}}) {
    SCOPED_TRACE(c.badges);
    useGameData(gameData(c.badges));
    Ptr<AchievementScreen> screen = enterScreen();
    // The catalogue also holds the hidden and the expired badge, so one visible badge means three
    // entries, of which the screen must list one.
    ASSERT_EQ(screen->badges().size(), static_cast<size_t>(c.badges));
    EXPECT_EQ(screen->badgeSprites().size(), static_cast<size_t>(c.badges));
    EXPECT_EQ(screen->scrollPicker()->items().size(), static_cast<size_t>(c.pages));
    EXPECT_EQ(screen->dots().size(), static_cast<size_t>(c.pages));
    EXPECT_EQ(screen->dotsNode()->isVisible(), c.pages > 1);
    // Badge r sits on page r / 15 and carries r as its tag.
    for (size_t r = 0; r < screen->badgeSprites().size(); ++r) {
      const engine::Sprite& picture = *screen->badgeSprites()[r];
      EXPECT_EQ(picture.tag(), static_cast<int>(r));
      EXPECT_EQ(picture.parent(), screen->scrollPicker()->items()[r / 15].get());
    }
    // The row of dot centres is centred on the screen.
    const float marker = screen->selectedDot()->contentSize().width;
    // The width runs from the first dot centre to the last, plus 1: three pages give two marker
    // widths plus 1, and a single page gives 1.
    EXPECT_FLOAT_EQ(screen->dotsNode()->contentSize().width, (c.pages - 1) * marker + 1);
    EXPECT_EQ(screen->dotsNode()->position(), (Vec2{512, 768 * 0.17f}));
    EXPECT_EQ(screen->selectedDot()->position(), screen->dots()[0]->position());
    // The scene lives on through the loop, so a screen left in it would still be there under the
    // next case's screen.
    screen->removeFromParent();
  }
}

TEST_F(AchievementScreenTest, PagesAndTheLeaderboardButtonFollowTheDevice) {
  struct Case {
    engine::DeviceProfile device;
    float pageWidth;
    float buttonShare;
  };
  // Setting the flag once is enough, since the fake service is not replaced in the loop. With the
  // flag already up, the button has a parent right after entry, with no sign-in call.
  signIn();
  for (const Case& c : {Case{engine::DeviceProfile::tablet(), 512, 0.9f}, Case{engine::DeviceProfile::phone(), 240, 0.9f},
                        Case{engine::DeviceProfile::phoneTall(), 240, 0.92f}}) {
    SCOPED_TRACE(std::string(c.device.name));
    useDevice(c.device);
    // Fifteen badges fill one page exactly, so the last cell, index 14, exists.
    useGameData(gameData(15));
    Ptr<AchievementScreen> screen = enterScreen();
    const engine::Size ws = director.winSize();
    const engine::Node& page = *screen->scrollPicker()->items()[0];
    const float H = ws.height * 0.5f;
    EXPECT_EQ(page.contentSize(), (engine::Size{c.pageWidth, H}));
    // Columns 0.3 of the page apart round its centre; rows at 0.93, 0.5 and 0.07 of it.
    const struct {
      // Five badges go to a row, filled from the top: index 6 is column 6 % 5 - 2 = -1 in row 6 /
      // 5 = 1, the middle one.
      int index;
      float column;
      float row;
    } spots[] = {{0, -2, 0.93f}, {2, 0, 0.93f}, {6, -1, 0.5f}, {14, 2, 0.07f}};
    for (const auto& spot : spots) {
      const Vec2 at = screen->badgeSprites()[static_cast<size_t>(spot.index)]->position();
      // On the tablet, column 2 is at 256 + 2 * 153.6 = 563.2, past the page's width of 512: the
      // outer columns reach beyond their page's content rectangle.
      EXPECT_NEAR(at.x, c.pageWidth * 0.5f + spot.column * c.pageWidth * 0.3f, 1e-3) << spot.index;
      EXPECT_NEAR(at.y, H * spot.row, 1e-3) << spot.index;
    }
    // The picker is placed by its lower left corner: it is 0.6 of the height tall and centred at
    // 0.52, which puts its bottom at 0.22.
    EXPECT_EQ(screen->scrollPicker()->position(), (Vec2{0, ws.height * 0.52f - ws.height * 0.3f}));
    EXPECT_EQ(screen->scrollPicker()->contentSize(), (engine::Size{ws.width, ws.height * 0.6f}));
    ASSERT_NE(screen->buttonLeaderboards()->parent(), nullptr);
    EXPECT_EQ(screen->buttonLeaderboards()->position(), (Vec2{ws.width * c.buttonShare, ws.height * 0.1f}));
    EXPECT_EQ(screen->countLabel()->position(), (Vec2{ws.width * 0.5f, ws.height * 0.93f}));
  }
}

TEST_F(AchievementScreenTest, OnlyBadgesOfVisibleMiniGamesShowAndCountAndEarnedOnesShowTheirPicture) {
  useGameData(gameData(3, true));
  StorageInterface::availabledBadgeWithID("b01");
  StorageInterface::availabledBadgeWithID("hidden");  // earned, yet its mini-game is hidden
  StorageInterface::availabledBadgeWithID("old");
  Ptr<AchievementScreen> screen = enterScreen();

  std::vector<std::string> ids;
  for (const bsk::BadgeEntry& badge : screen->badges()) ids.push_back(StorageInterface::badgeIDWithBadge(badge));
  // The order is that of the catalogue, where "hidden" and "old" stand between b00 and b01. "now"
  // stays because its interval runs from 2000 to 2200.
  EXPECT_EQ(ids, (std::vector<std::string>{"b00", "b01", "b02", "now"}));
  std::vector<std::string> frames;
  for (const auto& picture : screen->badgeSprites()) frames.push_back(picture->frameName());
  EXPECT_EQ(frames, (std::vector<std::string>{"achiev_not_done.png", kBadgePicture, "achiev_not_done.png",
                                              "achiev_not_done.png"}));
  // Three badges were marked earned, but only b01 belongs to a mini-game that shows, so both the
  // count and its total leave the other two out.
  EXPECT_EQ(screen->earnedCount(), 1);
  EXPECT_EQ(screen->countLabel()->string(), "Badges earned: 1/4");
}

TEST_F(AchievementScreenTest, EnteringMarksEveryBadgeSeenAndHidesTheStarCounter) {
  StorageInterface::setNotVisibleBadgesCount(5);
  // Created without enterScreen, so that the state between creation and entering the stage can be
  // checked: the analytics event is already recorded, the counter is still untouched.
  Ptr<AchievementScreen> screen = engine::create<AchievementScreen>();
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::Event),
            std::vector<std::string>{"Go To Achievements Screen"});
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 5) << "not before it is on the stage";
  scene->addChild(screen);
  director.step();
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 0);
  EXPECT_FALSE(screen->star()->isVisible());
  EXPECT_FALSE(screen->starsCountLabel()->isVisible());

  // Every entry, even without a tap.
  StorageInterface::setNotVisibleBadgesCount(2);
  // The local pointer keeps the screen alive while it is off the scene. The same object is then
  // added again, and the counter is read without a frame in between, so the reset must happen on
  // entering and not in an update.
  screen->removeFromParent();
  scene->addChild(screen);
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 0);
}

TEST_F(AchievementScreenTest, ReleasingAPressedBadgeOpensItsCardAndClosingItRestoresBrowsing) {
  // Signed in first, so that the leaderboard button is on the screen when the card blocks and
  // later frees it.
  signIn();
  Ptr<AchievementScreen> screen = enterScreen();
  engine::Sprite& picture = *screen->badgeSprites()[1];
  const Vec2 at = onScreen(picture);

  down(at);
  EXPECT_EQ(screen->selectedBadgeSprite(), &picture);
  EXPECT_FLOAT_EQ(picture.scale(), 1.1f);
  // The flag drops at the press, before there is any card, and stays down until the press is
  // cancelled or the card is closed.
  EXPECT_FALSE(screen->touchEnable());
  EXPECT_EQ(screen->popUp(), nullptr);

  up(at + Vec2{300, 0});  // wherever the finger is lifted
  bsk::PopUpSprite* card = screen->popUp();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->parent(), screen.get());
  EXPECT_EQ(card->zOrder(), 100);
  EXPECT_EQ(card->position(), (Vec2{512, 384}));
  EXPECT_EQ(StorageInterface::badgeIDWithBadge(card->badge()), "b01");
  EXPECT_EQ(card->popUpSpriteDelegate(), static_cast<bsk::PopUpSpriteDelegate*>(screen.get()));
  EXPECT_FLOAT_EQ(picture.scale(), 1.0f);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"tap.caf"});
  EXPECT_FALSE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_FALSE(screen->backMainSreenButton()->enable());
  EXPECT_FALSE(screen->buttonLeaderboards()->enable());

  // While the card is open the badges take no touch.
  down(onScreen(*screen->badgeSprites()[0]), 2);
  EXPECT_EQ(screen->selectedBadgeSprite(), nullptr);
  up(onScreen(*screen->badgeSprites()[0]), 2);

  frames(30);  // the card has grown to its size
  tap(onScreen(*card->closeButton()));
  EXPECT_EQ(screen->popUp(), nullptr);
  EXPECT_TRUE(screen->touchEnable());
  EXPECT_TRUE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_TRUE(screen->backMainSreenButton()->enable());
  EXPECT_TRUE(screen->buttonLeaderboards()->enable());
  // A null popUp() shows only that the screen forgot the card; this loop shows that the node has
  // left the screen as well.
  for (const auto& child : screen->children()) EXPECT_EQ(dynamic_cast<bsk::PopUpSprite*>(child.get()), nullptr);
}

TEST_F(AchievementScreenTest, ADragOfThePickerCancelsThePressAndOpensNoCard) {
  // Sixteen badges make a second page, which the drag needs as its target.
  useGameData(gameData(16));
  Ptr<AchievementScreen> screen = enterScreen();
  engine::Sprite& picture = *screen->badgeSprites()[7];
  const Vec2 from = onScreen(picture);
  down(from);
  EXPECT_FLOAT_EQ(picture.scale(), 1.1f);
  // Six moves of 50 points with a frame before each add up to 300 points leftwards, the spot where
  // the finger is then lifted.
  for (int i = 1; i <= 6; ++i) {
    frames(1);
    move(from + Vec2{-50.0f * static_cast<float>(i), 0});
  }
  EXPECT_FLOAT_EQ(picture.scale(), 1.0f);
  EXPECT_TRUE(screen->touchEnable());
  EXPECT_EQ(screen->selectedBadgeSprite(), nullptr);
  up(from + Vec2{-300, 0});
  // Leaves the picker time to come to rest on the second page before its page number is read.
  frames(120);
  EXPECT_EQ(screen->popUp(), nullptr);
  // Opening a card plays the tap sound, so silence confirms that the release did not count as a
  // press.
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(screen->scrollPicker()->selectedItemNumber(), 1);
  EXPECT_EQ(screen->selectedDot()->position(), screen->dots()[1]->position()) << "the marker followed the page";
}

TEST_F(AchievementScreenTest, ATouchBesideEveryBadgeIsLeftToOtherHandlers) {
  Ptr<AchievementScreen> screen = enterScreen();
  // The handler is called directly so that its return value can be read; the point is turned into
  // UI coordinates first, as a touch carries those.
  engine::Touch touch(7, director.convertToUI({5, 5}));
  EXPECT_FALSE(screen->touchBegan(touch));
  EXPECT_TRUE(screen->touchEnable());
  engine::Touch onBadge(8, director.convertToUI(onScreen(*screen->badgeSprites()[0])));
  EXPECT_TRUE(screen->touchBegan(onBadge));
  // The press took touchEnable down, and cancelling has to raise it again or no further badge
  // could be pressed.
  screen->touchCancelled(onBadge);
  EXPECT_TRUE(screen->touchEnable());
}

TEST_F(AchievementScreenTest, ThePageMarkerMovesToItsDotAndPlaysOnceIgnoringPagesThatAreNot) {
  useGameData(gameData(31));
  Ptr<AchievementScreen> screen = enterScreen();
  bsk::ScrollPickerLayer& picker = *screen->scrollPicker();
  engine::Sprite& marker = *screen->selectedDot();
  const size_t lastFrame = screen->selectedDotAnimation()->frames().size() - 1;
  // With a single frame, the check that the marker ends on its last frame would hold even if
  // nothing had played.
  ASSERT_GT(lastFrame, 0u);
  EXPECT_EQ(marker.displayedFrame(), screen->selectedDotAnimation()->frames()[lastFrame]);

  // The page change is reported by hand, without scrolling the picker. The marker must jump to its
  // dot at once; only its animation takes time.
  screen->scrollItemPage(picker, 2);
  EXPECT_EQ(marker.position(), screen->dots()[2]->position());
  EXPECT_EQ(marker.numberOfRunningActions(), 1u);
  frames(60);
  EXPECT_EQ(marker.numberOfRunningActions(), 0u);
  EXPECT_EQ(marker.displayedFrame(), screen->selectedDotAnimation()->frames()[lastFrame]) << "ends on its last frame";

  screen->scrollItemPage(picker, 2);
  EXPECT_EQ(marker.numberOfRunningActions(), 0u) << "already there: nothing plays";
  // The 31 badges give pages 0 to 2, so these are one below, one past the end and one far past it.
  // None may move the marker or index the dots.
  for (int32_t outside : {-1, 3, 40}) {
    screen->scrollItemPage(picker, outside);
    EXPECT_EQ(marker.position(), screen->dots()[2]->position());
  }
}

TEST_F(AchievementScreenTest, TheLeaderboardButtonComesOnlyWithASuccessfulSignIn) {
  Ptr<AchievementScreen> screen = enterScreen();
  EXPECT_EQ(screen->buttonLeaderboards()->parent(), nullptr);

  bsk::GameCenterManager::authenticateLocalUser();
  // Makes sure that call 0, answered with a failure below, is the sign-in just requested.
  ASSERT_EQ(gameCenter->calls().size(), 1u);
  gameCenter->answer(0, engine::ServiceError{engine::ServiceErrorCode::Failed, "offline"});
  EXPECT_EQ(screen->buttonLeaderboards()->parent(), nullptr);

  bsk::GameCenterManager::authenticateLocalUser();
  gameCenter->answerAll();
  ASSERT_EQ(screen->buttonLeaderboards()->parent(), screen.get());
  // An empty result means success. A second success must not add the button again, which the count
  // of matching children checks.
  screen->gameCenterAuthenticated(std::nullopt);
  size_t buttons = 0;
  for (const auto& child : screen->children()) buttons += child == screen->buttonLeaderboards();
  EXPECT_EQ(buttons, 1u) << "added once";

  // Creating the screen recorded an event of its own, which would otherwise stand before the
  // button's.
  analytics->clear();
  frames(1);
  tap(screen->buttonLeaderboards()->position());
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::Event), std::vector<std::string>{"Go To Leaderboards"});
  EXPECT_EQ(screensShown, std::vector<bsk::GameCenterManager::Screen>{bsk::GameCenterManager::Screen::Leaderboards});
}

TEST_F(AchievementScreenTest, TheButtonLayersFollowTheTable) {
  signIn();
  Ptr<AchievementScreen> screen = enterScreen();
  const bsk::MultiLayerButton& button = *screen->buttonLeaderboards();
  ASSERT_EQ(button.children().size(), 8u);
  // Screen blending adds the source times one minus what is below, so it only lightens: 0.5 over
  // 0.5 gives 0.25 + 0.5 = 0.75.
  const engine::BlendFunc screenBlend{engine::blend::kOneMinusDstColor, engine::blend::kOne};
  // Multiplying darkens where the layer is opaque: 0.5 over 0.5 gives 0.25. Where colour and alpha
  // are both 0, the picture below stays as it is.
  const engine::BlendFunc multiply{engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha};
  const std::vector<engine::BlendFunc> blends = {screenBlend, multiply, multiply, multiply, multiply, screenBlend, screenBlend};
  for (size_t i = 0; i < blends.size(); ++i) {
    // Casting to a reference throws when a layer is not a sprite, which fails the test instead of
    // reading a null pointer.
    const auto& layer = dynamic_cast<const engine::Sprite&>(*button.children()[i]);
    EXPECT_EQ(layer.frameName(), engine::concat("0", std::to_string(i + 1), ".png"));
    EXPECT_EQ(layer.blendFunc(), blends[i]) << i;
  }
  EXPECT_EQ(dynamic_cast<const engine::Sprite&>(*button.children()[7]).frameName(), "leaderboard.png");
  // These are the children at index 3 and 7, in that order.
  const std::vector<engine::Node*> taped = button.tapedNodes();
  ASSERT_EQ(taped.size(), 2u);
  EXPECT_EQ(dynamic_cast<engine::Sprite&>(*taped[0]).frameName(), "04.png");
  EXPECT_EQ(dynamic_cast<engine::Sprite&>(*taped[1]).frameName(), "leaderboard.png");
}

// A screen that registers after the achievements screen keeps hearing the manager when the
// achievements screen goes.
class OtherScreen : public engine::Ref, public bsk::GameCenterManagerDelegate {
 public:
  // Counts successes only: an empty error adds 1, a set one adds 0.
  void gameCenterAuthenticated(const engine::ServiceResult& error) override { heard += !error; }
  int heard = 0;
};

TEST_F(AchievementScreenTest, AScreenThatGoesLeavesTheGameCenterDelegateOfTheNextOne) {
  Ptr<AchievementScreen> screen = enterScreen();
  Ptr<OtherScreen> next = engine::make<OtherScreen>();
  // Must come after the achievements screen has entered, since the last registration wins.
  bsk::GameCenterManager::setDelegate(next.get());
  screen->removeFromParent();
  // The scene has let go of the screen already; dropping this pointer too lets it be destroyed
  // before the sign-in is answered. Had it cleared the delegate on its way out, `heard` would stay
  // 0.
  screen = nullptr;
  bsk::GameCenterManager::authenticateLocalUser();
  gameCenter->answerAll();
  EXPECT_EQ(next->heard, 1);
}

}  // namespace
}  // namespace achievementtest
