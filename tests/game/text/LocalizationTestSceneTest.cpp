// The localization test scene: its menu, the run through every text of the current language
// (one at a time, in key order, each for a moment), a language change between runs, a second
// start mid-run, and leaving the scene mid-run.

#include "game/text/LocalizationTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/GLTestSupport.h"
#include "engine/render/MenuItem.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {
namespace {

using engine::DeviceProfile;
using engine::Director;
using engine::Ptr;
using engine::plist::Dictionary;

// One step of this length outlasts the display time of a text, so a step whose action is already
// counting ends that text. The extra thousandth keeps the comparison clear of an exact tie.
constexpr float kFrame = LocalizationTestScene::kTextTime + 0.001f;

// The texts of "en" are chosen for the run: "hello" has one line, and "two" holds a backslash
// followed by the letter n, not a real line break. The scene has to turn that pair into a break,
// since the tests expect two labels for it. "ru" and "ja" have one key each, so a changed language
// shows up in the key list as well as in the text.
void useLanguage(const std::string& code) {
  Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  manager->selectLanguage(code, Dictionary{{"en", Dictionary{{"hello", "Hello"}, {"two", "Top\\nBottom"}}},
                                           {"ru", Dictionary{{"privet", "Privet"}}},
                                           {"ja", Dictionary{{"konnichiwa", "Konnichiwa"}}}});
  manager->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
}

// The shown block's lines, top line first.
std::vector<std::string> shownLines(const LocalizationTestScene& scene) {
  std::vector<std::string> lines;
  Ptr<LabelSprite> block = scene.shownLabel();
  // With nothing on screen the result is an empty list, which callers can compare like any other.
  if (!block) return lines;
  // Lines come out in the order of the block's children, and a child that is not a LocalizedLabel
  // is passed over.
  for (const auto& child : block->children()) {
    if (auto* label = dynamic_cast<LocalizedLabel*>(child.get())) lines.push_back(label->string());
  }
  return lines;
}

// Every text the scene shows from start() to its stop, frame by frame.
std::vector<std::vector<std::string>> runThrough(LocalizationTestScene& scene) {
  // Calls start() itself, so it also restarts a scene that is already running. A text can stay up
  // for more than one frame, so a block is recorded only when its pointer differs from the one of
  // the frame before. With "hello" and "two" that gives two entries, however many frames each
  // takes.
  std::vector<std::vector<std::string>> seen;
  scene.start();
  LabelSprite* last = nullptr;
  // The limit of 20 frames ends the loop if the scene never stops. Two texts need far fewer.
  for (int frame = 0; frame < 20 && scene.shownLabel(); ++frame) {
    // A new action starts counting on the frame after it is run.
    if (scene.shownLabel().get() != last) seen.push_back(shownLines(scene));
    // This raw pointer may outlive its block after the step, so it is only compared and never
    // followed.
    last = scene.shownLabel().get();
    Director::instance().step(kFrame);
  }
  return seen;
}

class LocalizationTestSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset(DeviceProfile::phone());
    // The language has to be chosen before the scene is made and run, because the menu test reads
    // the scene's keys without calling start().
    useLanguage("en");
    scene_ = engine::create<LocalizationTestScene>();
    Director::instance().runWithScene(scene_);
    // A step of zero seconds lets the director take up the scene without using up any display
    // time.
    Director::instance().step(0);
  }
  void TearDown() override {
    // The factory is set on the class, not on one scene, so it would carry over into the next test
    // and keep the scene it captured alive.
    LocalizationTestScene::setBackSceneFactory({});
    scene_ = nullptr;
    Director::instance().reset();
    LanguageManager::endLanguageManager();
    engine::BMFontCache::instance().removeAll();
    engine::rendertest::clearCaches();
  }

  // A strong reference of the fixture's own. A test that checks the scene's release must drop it
  // first.
  Ptr<LocalizationTestScene> scene_;
};

// Also fixes the child order the other tests index by: child 0 is Back, at a tenth of the width,
// and child 1 is Start, at nine tenths.
TEST_F(LocalizationTestSceneTest, MenuHasBackAndStartAtTheBottomCorners) {
  const engine::Size ws = Director::instance().winSize();
  EXPECT_EQ(scene_->ws(), ws);
  ASSERT_TRUE(scene_->menu());
  EXPECT_EQ(scene_->menu()->position(), (engine::Vec2{0, 0}));
  ASSERT_EQ(scene_->menu()->childrenCount(), 2u);
  EXPECT_EQ(scene_->menu()->children()[0]->position(), (engine::Vec2{ws.width * 0.1f, ws.height * 0.1f}));
  EXPECT_EQ(scene_->menu()->children()[1]->position(), (engine::Vec2{ws.width * 0.9f, ws.height * 0.1f}));
  EXPECT_EQ(scene_->keys(), (std::vector<std::string>{"hello", "two"}));
}

TEST_F(LocalizationTestSceneTest, StartShowsEveryTextOnceInKeyOrderThenStops) {
  auto* start = dynamic_cast<engine::MenuItem*>(scene_->menu()->children()[1].get());
  ASSERT_TRUE(start);
  // Goes through the menu item rather than start(), which proves that the button is wired to the
  // run.
  start->activate();
  ASSERT_TRUE(scene_->shownLabel());
  EXPECT_EQ(scene_->shownLabel()->position(), (engine::Vec2{scene_->ws().width / 2, scene_->ws().height / 2}));

  // The first text is still up here, so this is a restart, and the count of two shows that it
  // began again at the first key.
  const auto seen = runThrough(*scene_);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"Hello"}));
  ASSERT_EQ(seen[1].size(), 2u) << "one label per line";
  // After the run the index equals the number of keys, one past the last key shown.
  EXPECT_EQ(scene_->index(), 2u);
  EXPECT_FALSE(scene_->shownLabel());
  EXPECT_EQ(scene_->childrenCount(), 1u) << "only the menu is left";

  // Running again starts from the first key.
  EXPECT_EQ(runThrough(*scene_).size(), 2u);
}

TEST_F(LocalizationTestSceneTest, ALanguageChangeShowsTheNewLanguagesTexts) {
  struct Case {
    const char* language;
    std::vector<std::string> keys;
    std::string text;
    bool trueType;
  };
  const Case cases[] = {
      {"ru", {"privet"}, "Privet", false},
      {"ja", {"konnichiwa"}, "Konnichiwa", true},
      {"xx", {}, "", false},  // a language without strings: nothing to show
  };
  // The cases share one scene that is never rebuilt, so start() itself must pick up the new
  // language's keys.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    useLanguage(c.language);
    scene_->start();
    EXPECT_EQ(scene_->keys(), c.keys);
    // Without keys, start() must end at once and leave no block, so the checks on a block's child
    // do not apply.
    if (c.keys.empty()) {
      EXPECT_FALSE(scene_->shownLabel());
      continue;
    }
    Ptr<LabelSprite> block = scene_->shownLabel();
    ASSERT_TRUE(block);
    ASSERT_EQ(block->childrenCount(), 1u);
    auto* label = dynamic_cast<LocalizedLabel*>(block->children()[0].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), c.text);
    EXPECT_EQ(label->ttfOnly(), c.trueType);
    // Gives up the test's reference before stepping, so the block is not kept alive from here once
    // the scene removes it.
    block = nullptr;
    // Two steps for one text: the action begins counting in the first and runs out in the second.
    Director::instance().step(kFrame);
    Director::instance().step(kFrame);
    EXPECT_FALSE(scene_->shownLabel());
  }
}

TEST_F(LocalizationTestSceneTest, StartingAgainMidRunReplacesTheShownText) {
  // The second call comes before any step, so the first run's text and its waiting action are both
  // still in place and have to be replaced.
  scene_->start();
  scene_->start();
  EXPECT_EQ(scene_->childrenCount(), 2u) << "the menu and one text";
  int shown = 0;
  LabelSprite* last = nullptr;
  for (int frame = 0; frame < 20 && scene_->shownLabel(); ++frame) {
    if (scene_->shownLabel().get() != last) ++shown;
    last = scene_->shownLabel().get();
    // Checked on every frame, since a leftover first run could add its next text later and not
    // right after start().
    EXPECT_EQ(scene_->childrenCount(), 2u);
    Director::instance().step(kFrame);
  }
  EXPECT_EQ(shown, 2) << "one run, not two interleaved";
}

TEST_F(LocalizationTestSceneTest, BackOpensTheSettingsSceneOrStaysWithoutOne) {
  auto* back = dynamic_cast<engine::MenuItem*>(scene_->menu()->children()[0].get());
  ASSERT_TRUE(back);
  back->activate();
  // Gives a scene change the chance to take effect. Without the step, the check that the scene
  // stayed would prove nothing.
  Director::instance().step(0);
  EXPECT_EQ(Director::instance().runningScene(), scene_.get());

  Ptr<engine::Scene> settings = engine::create<engine::Scene>();
  // The factory returns the same scene on each call, so the running scene can be compared by
  // pointer.
  LocalizationTestScene::setBackSceneFactory([settings] { return settings; });
  back->activate();
  Director::instance().step(0);
  EXPECT_EQ(Director::instance().runningScene(), settings.get());
}

TEST_F(LocalizationTestSceneTest, LeavingMidRunReleasesTheScene) {
  scene_->start();
  engine::Weak<LocalizationTestScene> left(scene_);
  // The fixture's reference goes before the scene is replaced. Otherwise the weak reference could
  // not expire, whatever the director and the waiting action do.
  scene_ = nullptr;
  Director::instance().replaceScene(engine::create<engine::Scene>());
  // Several frames let both the scene swap and the interrupted text's action play out, and after
  // that nothing may still hold the old scene.
  for (int frame = 0; frame < 4; ++frame) Director::instance().step(kFrame);
  EXPECT_TRUE(left.expired());
}

}  // namespace
}  // namespace bsk
