// The credits screen: the text's preparation and parsing, the column it lays out, the
// automatic scrolling and the touch rules (back button, pictures and their links).

#include "engine/touch/TouchDispatcher.h"
#include "game/screens/CreditsScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "game/screens/SettingsScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"
#include "game/text/ScissorBMLabel.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/SnowManager.h"

namespace bsk {
namespace {

using engine::Ptr;
using Line = CreditsScreen::Line;
// The scrolling test counts steps of this length and not seconds, because the screen moves a fixed
// distance for each frame.
constexpr float kFrame = 1.0f / 60;

// The folder is looked up when called, from the test run's environment. Without the variable it
// falls back to the working directory; the check comes first because a path must not be built from
// a null pointer.
std::filesystem::path resourceFolder() {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  return std::filesystem::path(binary ? binary : ".") / "resources";
}

// Three changes are checked together: the three-byte UTF-8 mark goes from the front, each "\r\n"
// becomes "\n", and the version takes the place of its marker.
TEST(CreditsText, PreparationDropsTheMarkAndCarriageReturnsAndFillsTheVersion) {
  EXPECT_EQ(CreditsScreen::prepareText("\xEF\xBB\xBFVersion <*version*>\r\nB\r\n", "1.2"), "Version 1.2\nB\n");
  // The version here is the marker itself. Both markers are replaced once and the result is not
  // searched again; a loop that started over from the front would never end.
  EXPECT_EQ(CreditsScreen::prepareText("<*version*><*version*>", "<*version*>"), "<*version*><*version*>");
  EXPECT_EQ(CreditsScreen::prepareText("a\xEF\xBB\xBF", "1"), "a\xEF\xBB\xBF") << "only a leading mark goes";
  EXPECT_EQ(CreditsScreen::prepareText("", "1"), "");
}

// A line is a picture when it starts with "<*" and ends with "*>". What lies between is split at
// "|": the first part is the image, the second the link, and further parts are dropped.
TEST(CreditsText, LineTable) {
  struct Case {
    const char* line;
    bool picture;
    const char* image;
    const char* link;
  };
  // The short cases fix the length rule. In "<*>" the opening and closing marks would have to
  // share one star, so it stays text; "<**>", with four characters, is the shortest picture and
  // has an empty image name. A leading space or a missing mark also makes the line plain text.
  const Case cases[] = {
      {"Game design", false, "", ""},
      {"", false, "", ""},
      {"<*logo.png*>", true, "logo.png", ""},
      {"<*logo.png|https://a.invalid/*>", true, "logo.png", "https://a.invalid/"},
      {"<*logo.png|https://a.invalid/|extra|more*>", true, "logo.png", "https://a.invalid/"},
      {"<*logo.png||*>", true, "logo.png", ""},
      {"<*logo.png", false, "", ""},
      {"logo.png*>", false, "", ""},
      {"<*>", false, "", ""},
      {"<**>", true, "", ""},
      {" <*logo.png*>", false, "", ""},
  };
  for (const Case& c : cases) {
    const Line line = CreditsScreen::parseLine(c.line);
    EXPECT_EQ(line.isPicture, c.picture) << c.line;
    EXPECT_EQ(line.image, c.image) << c.line;
    EXPECT_EQ(line.link, c.link) << c.line;
    // A plain line keeps its text whole, including a mark that was left open.
    if (!c.picture) {
      EXPECT_EQ(line.text, c.line);
    }
  }
  // Empty lines are kept, since they take up height in the column. For the same reason the empty
  // text gives one empty line and not an empty list.
  const std::vector<Line> lines = CreditsScreen::parseLines("A\n\nB");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, "");
  EXPECT_EQ(CreditsScreen::parseLines("").size(), 1u);
}

// These two checks stand between the text file and the outside: one decides which links may be
// opened, the other which names may be loaded as pictures.
TEST(CreditsText, OnlyWebLinksAndPlainResourceNamesPass) {
  for (const char* link : {"http://a.invalid/", "https://a.invalid/x?y=1", "HTTPS://a.invalid/"}) {
    EXPECT_TRUE(CreditsScreen::isOpenableLink(link)) << link;
  }
  // A web scheme at the front is not enough: the link with a space and shell characters is refused
  // as well. The scheme itself is compared without regard to case, as the upper-case link above
  // shows.
  for (const char* link : {"", "itms-apps://x", "file:///etc/passwd", "javascript:alert(1)", "a.invalid",
                           "http://a.invalid/ $(rm)", "; xdg-open x"}) {
    EXPECT_FALSE(CreditsScreen::isOpenableLink(link)) << link;
  }
  // A picture must be a bare file name. Slashes, backslashes and ".." are refused, even where the
  // path would lead to an existing picture.
  EXPECT_TRUE(CreditsScreen::isResourceFileName("credits_logo.png"));
  for (const char* name : {"", "../credits_logo.png", "/etc/passwd", "art/logo.png", "..", "a\\b.png"}) {
    EXPECT_FALSE(CreditsScreen::isResourceFileName(name)) << name;
  }
}

class CreditsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director.reset(engine::DeviceProfile::phone());
    // Read before the next line replaces it, so that TearDown can put the folder back for other
    // tests.
    previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(resourceFolder());
    // The folder setting and the resolver are two separate lookups, so both are pointed at the
    // same place. The test with the missing file changes just the folder.
    engine::FileResolver::set([](const std::string& name) { return (resourceFolder() / name).string(); });
    AudioFacade::end();
    MultiLayerItem::setLockMultiTouch(false);
    // A new store for each test, so that settings written by one test don't reach the next.
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    ProfileManager::beginProfileManager();
    DefaultProperties::beginPropertiesWith(engine::plist::Value());
    engine::NotificationCenter::main().reset();
    SnowManager::endManager();
    LanguageManager::sharedManager()->selectLanguage("en", LanguageManager::languageStorage());
    // The test keeps its own reference to the recorder and to the URL opener below, because it
    // reads what the screen sent to them.
    analytics = engine::make<engine::RecordingAnalytics>();
    AnalyticsHelper::setClient(analytics);
    opener = engine::make<engine::RecordingUrlOpener>();
    CreditsScreen::setUrlOpener(opener);

    // The scene must be running before a screen is added to it, since the screen does its entering
    // work then. The step completes the scene change.
    scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    director.step(kFrame);
  }
  void TearDown() override {
    // The test's references to the screen and its scene go first, while the director and the
    // shared managers that they may use are still there.
    screen = nullptr;
    scene = nullptr;
    director.reset();
    CreditsScreen::setUrlOpener(nullptr);
    AnalyticsHelper::setClient(nullptr);
    LanguageManager::endLanguageManager();
    SnowManager::endManager();
    engine::NotificationCenter::main().reset();
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    AudioFacade::end();
    MultiLayerItem::setLockMultiTouch(false);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::FileResolver::set(nullptr);
    engine::Folders::shared().setResourceFolder(previousResources_);
  }

  void enter() {
    screen = engine::create<CreditsScreen>();
    // A fatal assertion leaves just this helper and not the calling test, and it needs a function
    // that returns void.
    ASSERT_TRUE(screen);
    scene->addChild(screen);
    director.step(kFrame);
  }
  // A screen whose content is `text` instead of the file's.
  void enterWith(const std::string& text) {
    // Entering lays out the text file first; the second layout then replaces that content. The
    // tests rely on this when they count the children.
    enter();
    screen->layOut(CreditsScreen::parseLines(CreditsScreen::prepareText(text, "9.9")));
  }
  // The nodes come in the order they were laid, so the last line of the text is at index 0. The
  // pointers are borrowed from the content node and are good until the next layout.
  std::vector<engine::Node*> contentChildren() const {
    std::vector<engine::Node*> nodes;
    for (const auto& child : screen->scroll()->contentNode()->children()) nodes.push_back(child.get());
    return nodes;
  }
  // Both events carry the same touch number, so they count as one finger. No move is sent between
  // them, even when the two points lie far apart; that is what sets this apart from a drag.
  void tap(engine::Vec2 downAt, engine::Vec2 upAt) {
    director.touchDispatcher().touchesBegan({{1, director.convertToUI(downAt)}});
    director.touchDispatcher().touchesEnded({{1, director.convertToUI(upAt)}});
  }
  // Where a picture is on the screen now, in scene points.
  engine::Vec2 onScreen(const engine::Node& node) const {
    return node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
  }

  // One director serves the whole program, so SetUp and TearDown both reset it.
  engine::Director& director = engine::Director::instance();
  Ptr<engine::RecordingAnalytics> analytics;
  Ptr<engine::RecordingUrlOpener> opener;
  Ptr<engine::Scene> scene;
  Ptr<CreditsScreen> screen;
  std::filesystem::path previousResources_;
};

TEST_F(CreditsScreenTest, ThreeLinesStackUpFromTheMiddleOfTheWindow) {
  enterWith("A\n\nB");
  const engine::Size ws = director.winSize();
  const std::vector<engine::Node*> nodes = contentChildren();
  ASSERT_EQ(nodes.size(), 3u);
  // Laid from the last line up.
  EXPECT_FLOAT_EQ(nodes[0]->position().y, ws.height / 2);       // B
  EXPECT_FLOAT_EQ(nodes[1]->position().y, ws.height / 2 + 20);  // the empty line
  EXPECT_FLOAT_EQ(nodes[2]->position().y, ws.height / 2 + 40);  // A
  EXPECT_EQ(static_cast<ScissorBMLabel*>(nodes[2])->string(), "A");
  for (engine::Node* node : nodes) {
    EXPECT_FLOAT_EQ(node->position().x, ws.width / 2);
    EXPECT_FLOAT_EQ(node->scale(), 0.7f);
  }
  EXPECT_FLOAT_EQ(screen->scroll()->scrollContentSize().height, ws.height + 60);
}

TEST_F(CreditsScreenTest, TabletLinesAreTwiceAsHigh) {
  // SetUp has chosen the phone. Resetting the director for another device drops its scene, so a
  // new one has to be put on stage before the screen enters.
  director.reset(engine::DeviceProfile::tablet());
  scene = engine::create<engine::Scene>();
  director.replaceScene(scene);
  director.step(kFrame);
  enterWith("A\nB");
  EXPECT_FLOAT_EQ(screen->lineHeight(), 40);
  // Two lines of 40 points each add 80 to the window height.
  EXPECT_FLOAT_EQ(screen->scroll()->scrollContentSize().height, director.winSize().height + 80);
}

// The first picture loads, the second has no file and the third is refused for its path. The last
// two leave no button, no link and no gap.
TEST_F(CreditsScreenTest, PicturesTakeTheirHeightAndUnloadableOnesVanish) {
  enterWith("<*credits_frog.png|https://a.invalid/frog*>\n<*missing.png|https://a.invalid/gone*>\n"
            "<*../Languages.plist*>\nEnd");
  ASSERT_EQ(screen->buttons().size(), 1u);
  // A picture that fails to load must not leave its link behind, or the positions in the two lists
  // would no longer match.
  ASSERT_EQ(screen->urls().size(), 1u);
  EXPECT_EQ(screen->urls()[0], "https://a.invalid/frog");
  const float frogHeight = screen->buttons()[0]->contentSize().height;
  EXPECT_GT(frogHeight, 0);
  const engine::Size ws = director.winSize();
  // "End" is laid first and takes 20 points, so the frog starts 20 above the middle. The refused
  // pictures between them add nothing to the height.
  EXPECT_FLOAT_EQ(screen->buttons()[0]->position().y, ws.height / 2 + 20);
  EXPECT_FLOAT_EQ(screen->scroll()->scrollContentSize().height, ws.height + 20 + frogHeight);
}

TEST_F(CreditsScreenTest, TheFileIsReadWithTheVersionInPlace) {
  enter();
  EXPECT_TRUE(std::find(analytics->names(engine::RecordingAnalytics::Kind::Event).begin(),
                        analytics->names(engine::RecordingAnalytics::Kind::Event).end(),
                        "Go To Credits Screen") != analytics->names(engine::RecordingAnalytics::Kind::Event).end());
  bool versionShown = false;
  for (engine::Node* node : contentChildren()) {
    if (auto* label = dynamic_cast<ScissorBMLabel*>(node)) {
      // A leftover "<*" in a label would mean that a marker was not replaced or that a picture
      // line was shown as text.
      EXPECT_EQ(label->string().find("<*"), std::string::npos) << label->string();
      if (label->string().find(engine::AppInfo::version()) != std::string::npos) versionShown = true;
    }
  }
  EXPECT_TRUE(versionShown);
  EXPECT_GE(screen->buttons().size(), 3u) << "logo, frog and the two social pictures";
  // The star and its counter exist on this screen but hang on no parent, so they are not drawn.
  EXPECT_FALSE(screen->star()->parent());
  EXPECT_FALSE(screen->starsCountLabel()->parent());
}

TEST_F(CreditsScreenTest, ScrollsAQuarterPointAFrameUntilTheEnd) {
  enterWith("A\nB\nC\nD");  // 80 points of content past the window
  // Entering has already run a frame, so the distance is measured from here and not from zero.
  const float startY = screen->scrollY();
  for (int frame = 0; frame < 60; ++frame) director.step(kFrame);
  // One registration only: 60 frames move 15 points, whatever dt says.
  EXPECT_FLOAT_EQ(screen->scrollY() - startY, 15);
  EXPECT_NEAR(screen->scroll()->scrollView()->contentOffset().y, screen->scrollY(), 0.01f);
  // The view stops at 80, the 4 x 20 points of content beyond the window, while the counter runs
  // on past it. 660 frames at a quarter point would make 165, far more than the way there is.
  for (int frame = 0; frame < 600; ++frame) director.step(kFrame);
  EXPECT_FLOAT_EQ(screen->scroll()->scrollView()->contentOffset().y, 80);
  EXPECT_GT(screen->scrollY(), 80);
}

TEST_F(CreditsScreenTest, TheBackButtonKeepsTheScrollingAndAnyOtherTouchStopsItForGood) {
  enterWith("A\nB\nC\nD");
  const engine::Vec2 back = screen->backMainSreenButton()->position();
  director.touchDispatcher().touchesBegan({{1, director.convertToUI(back)}});
  // The touch is cancelled and not ended, because a finished tap would press the button and lead
  // away from the screen.
  director.touchDispatcher().touchesCancelled({{1, director.convertToUI(back)}});
  EXPECT_TRUE(screen->isAutoScrolling());
  director.step(kFrame);
  // Taken just before the touch on an empty spot. The ten frames after that touch must not change
  // it.
  const float y = screen->scrollY();

  tap({10, 200}, {10, 200});
  EXPECT_FALSE(screen->isAutoScrolling());
  for (int frame = 0; frame < 10; ++frame) director.step(kFrame);
  EXPECT_FLOAT_EQ(screen->scrollY(), y);
  // Touching the back button again does not bring it back.
  director.touchDispatcher().touchesBegan({{2, director.convertToUI(back)}});
  director.touchDispatcher().touchesCancelled({{2, director.convertToUI(back)}});
  director.step(kFrame);
  EXPECT_FLOAT_EQ(screen->scrollY(), y);
}

TEST_F(CreditsScreenTest, APictureTapOpensItsLinkWhereverTheFingerLifts) {
  enterWith("<*credits_frog.png|https://a.invalid/frog*>\n<*credits_logo.png*>\n<*facebook_icon.png|itms-apps://x*>");
  ASSERT_EQ(screen->buttons().size(), 3u);
  // Scroll the pictures into view.
  screen->scroll()->scrollView()->setContentOffset({0, director.winSize().height / 2 - 40});
  director.step(kFrame);
  const engine::Vec2 frog = onScreen(*screen->buttons()[2]);  // laid last, it is the first line
  const engine::Vec2 logo = onScreen(*screen->buttons()[1]);
  const engine::Vec2 storeIcon = onScreen(*screen->buttons()[0]);

  // The finger lifts at a corner far from the picture, and the link still opens: the point where
  // the touch began decides.
  tap(frog, {5, 5});
  ASSERT_EQ(opener->requested.size(), 1u);
  EXPECT_EQ(opener->requested[0], "https://a.invalid/frog");

  // A drag that starts on the picture scrolls and opens nothing.
  director.touchDispatcher().touchesBegan({{3, director.convertToUI(frog)}});
  director.touchDispatcher().touchesMoved({{3, director.convertToUI(frog + engine::Vec2{0, 60})}});
  director.touchDispatcher().touchesEnded({{3, director.convertToUI(frog + engine::Vec2{0, 60})}});
  EXPECT_EQ(opener->requested.size(), 1u);
  for (int frame = 0; frame < 120; ++frame) director.step(kFrame);  // let it settle
  // The drag has moved the content. The picture positions above were measured at this offset, so
  // it must be restored before they are used again.
  screen->scroll()->scrollView()->setContentOffset({0, director.winSize().height / 2 - 40});

  tap(logo, logo);        // no link
  // This link is read from the text like the others and is turned down when it is to be opened.
  tap(storeIcon, frog);   // not a web address
  // The reverse of the first tap: lifting on a picture doesn't count when the touch began
  // elsewhere.
  tap({5, 300}, frog);    // not on a picture
  EXPECT_EQ(opener->requested.size(), 1u);
}

TEST_F(CreditsScreenTest, BackLeadsToANewSettingsScreen) {
  enter();
  screen->selectorBackToSettings();
  // Forty frames are about 0.67 s, enough for the change of scene to finish.
  for (int frame = 0; frame < 40; ++frame) director.step(kFrame);
  engine::Node* running = director.runningScene();
  // The next line takes the first child, which must not be done on an empty list.
  ASSERT_TRUE(running && !running->children().empty());
  EXPECT_EQ(running->children().front()->className(), "SettingsScreen");
}

TEST_F(CreditsScreenTest, AMissingFileGivesAnEmptyScreen) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bsk-credits-empty";
  std::filesystem::create_directories(empty);
  // Set after SetUp and before the screen enters, because the text is read on entering.
  engine::Folders::shared().setResourceFolder(empty);
  enter();
  // A missing file is not the same as an empty text: that would parse to one empty line and lay
  // out one node.
  EXPECT_TRUE(contentChildren().empty());
  EXPECT_FLOAT_EQ(screen->scroll()->scrollContentSize().height, 400);
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace bsk
