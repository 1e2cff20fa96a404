/*
 * Checks the prompt that asks for a rating: its layout, its text lines and what each answer does.
 * The answers change a stored counter, may open a review page and close the prompt, so each test
 * starts with defaults held in memory, a fixed build version and an opener that only records
 * addresses. The prompt closes like any other pop-up, and a delegate counts how often that is
 * reported. The stores, settings and opener are shared by the process, which is why the tear-down
 * puts each of them back.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/RateItLayer.h"

namespace bsk {
namespace {

// Only the closing is counted; the call on entering falls to the delegate's default.
class CloseCounter : public engine::Ref, public PopUpLayerDelegate {
 public:
  void popUpLayerClosed(PopUpLayer*) override { ++closed; }
  int closed = 0;
};

class RateItLayerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileResolver::set([](const std::string& name) { return (uitest::resourceFolder() / name).string(); });
    // Storage in memory must be in place before the profile manager begins, so that no test reads
    // or writes a real profile.
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    ProfileManager::beginProfileManager();
    DefaultProperties::beginPropertiesWith(engine::plist::Value());
    StorageInterface::overrideBuildVersion("1.0");
    StorageInterface::rateCounterStatus();  // ties the counter to this version
    useLanguage("en");
    // The review address comes from the settings, and the answer "yes" is later checked against
    // this same text.
    engine::Settings::setShared(
        engine::Settings(engine::plist::Dictionary{{"ReviewPageURL", "https://brisklet.invalid/store/review"}}));
    RateItLayer::setUrlOpener(opener);
  }
  // Undoes the set-up: the opener and the sheets the prompt loaded first, then texts and storage,
  // and the defaults only after the managers have ended.
  void TearDown() override {
    RateItLayer::setUrlOpener(nullptr);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(RateItLayer::kButtonSheet);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(RateItLayer::kFrogSheet);
    engine::Settings::setShared(engine::Settings());
    LanguageManager::endLanguageManager();
    StorageInterface::overrideBuildVersion("");
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    UiTest::TearDown();
    engine::FileResolver::set(nullptr);
  }
  // Both languages get the same texts, so a test that switches from "en" to "ja" sees only the
  // difference in how the text is shown.
  static void useLanguage(const std::string& code) {
    const engine::plist::Dictionary strings{{"rate it yes", "Yes"}, {"rate it no", "No"}, {"rate it later", "Later"}};
    auto manager = LanguageManager::sharedManager();
    manager->selectLanguage(code, engine::plist::Dictionary{{"en", strings}, {"ja", strings}});
    manager->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
  }
  // The delegate is set before the prompt joins the scene. The scene and the returned pointer both
  // hold the prompt, so a test can still look at it after it has closed.
  engine::Ptr<RateItLayer> shownPrompt() {
    auto prompt = RateItLayer::rateItWithColor({0, 0, 0, 180}, 1024, 768);
    prompt->setPopUpLayerDelegate(counter.get());
    scene->addChild(prompt, 100);
    return prompt;
  }
  // The answer buttons on the background, top to bottom.
  static std::vector<MultiLayerButton*> answers(const RateItLayer& prompt) {
    std::vector<MultiLayerButton*> buttons;
    for (const auto& child : prompt.bgSprite()->children()) {
      auto* button = dynamic_cast<MultiLayerButton*>(child.get());
      // The cross is also a button on the background, so it is left out by comparing pointers.
      if (button && button != prompt.closeButton().get()) buttons.push_back(button);
    }
    return buttons;
  }

  // GoogleTest builds a new fixture for each test, so the recorded addresses and the closing count
  // start empty.
  engine::Ptr<engine::RecordingUrlOpener> opener = engine::make<engine::RecordingUrlOpener>();
  engine::Ptr<CloseCounter> counter = engine::make<CloseCounter>();
};

// An ordinary pop-up can be closed by its cross, but here the user has to pick an answer, so the
// cross is both hidden and disabled.
TEST_F(RateItLayerTest, BuildsThreeAnswersAndAnimatedFrogWithTheCrossOff) {
  auto prompt = shownPrompt();
  EXPECT_TRUE(prompt->affectToRateProgress());
  EXPECT_FALSE(prompt->text());
  const engine::Size bg = prompt->bgSprite()->contentSize();
  const auto buttons = answers(*prompt);
  ASSERT_EQ(buttons.size(), 3u);
  // Heights as fractions of the background, falling from one button to the next.
  const float ys[] = {0.52f, 0.33f, 0.15f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->position(), (engine::Vec2{bg.width * 0.5f, bg.height * ys[i]})) << i;
  }
  // The frog plays the "rate-it%.4i.png" frames forever.
  engine::Sprite* frog = nullptr;
  for (const auto& child : prompt->bgSprite()->children()) {
    // There is no accessor for the frog, so it is found by its exact place on the background.
    // Moving it in the layout means changing these fractions as well.
    if (child->position() == engine::Vec2{bg.width * 0.12f, bg.height * 0.18f}) frog = dynamic_cast<engine::Sprite*>(child.get());
  }
  ASSERT_NE(frog, nullptr);
  const auto& cache = engine::SpriteFrameCache::instance();
  EXPECT_TRUE(frog->isFrameDisplayed(cache.spriteFrameByName("rate-it0001.png").get()));
  // Three steps of 0.04 s, 0.12 s in all, are enough to leave the first frame.
  for (int i = 0; i < 3; ++i) director.step(0.04f);
  EXPECT_FALSE(frog->isFrameDisplayed(cache.spriteFrameByName("rate-it0001.png").get())) << "the animation runs";
  EXPECT_EQ(frog->numberOfRunningActions(), 1u);

  EXPECT_FALSE(prompt->closeButton()->isVisible());
  EXPECT_FALSE(prompt->closeButton()->enable());

  // The cross neither shows nor reacts: a tap on its place leaves the prompt up.
  const engine::Vec2 cross = prompt->bgSprite()->convertToWorldSpace(prompt->closeButton()->position());
  // Hiding and disabling are seen from outside here: a real tap at the cross's place must neither
  // remove the prompt nor reach the delegate.
  director.step(1.0f / 60);
  down(cross);
  up(cross);
  EXPECT_EQ(prompt->parent(), scene.get());
  EXPECT_EQ(counter->closed, 0);
}

// Each line break starts a new label 0.07 of the background's height lower, so the two lines stand
// at 0.89 and 0.82.
TEST_F(RateItLayerTest, TextLinesStepDownAndANewTextReplacesThem) {
  auto prompt = shownPrompt();
  const engine::Size bg = prompt->bgSprite()->contentSize();
  prompt->setText("Do you like it?\nRate us");
  ASSERT_EQ(prompt->textLabels().size(), 2u);
  const engine::Vec2 first = prompt->textLabels()[0]->position();
  const engine::Vec2 second = prompt->textLabels()[1]->position();
  EXPECT_FLOAT_EQ(first.y, bg.height * 0.89f);
  EXPECT_FLOAT_EQ(first.y - second.y, bg.height * 0.07f);
  EXPECT_FLOAT_EQ(second.x, bg.width * 0.5f);
  // Watches the first old line without holding it, so that it can be seen to be destroyed, not
  // just dropped from the list.
  engine::Weak<engine::Node> old(prompt->textLabels()[0].get());

  prompt->setText("One line");
  ASSERT_EQ(prompt->textLabels().size(), 1u);
  EXPECT_EQ(old.lock(), nullptr) << "the old lines left the background";
  EXPECT_EQ(static_cast<LocalizedLabel&>(*prompt->textLabels()[0]).dumpText(), "One line");

  // No text and an empty text differ: the first leaves the labels as they are, the second replaces
  // them with a single empty one.
  prompt->setText(std::nullopt);  // keeps the lines shown
  EXPECT_EQ(prompt->textLabels().size(), 1u);
  prompt->setText("");
  EXPECT_EQ(prompt->textLabels().size(), 1u) << "an empty text makes one empty line";
}

// "ja" is in the list of character languages that useLanguage sets, and this alone changes the
// label's scale and colour.
TEST_F(RateItLayerTest, CharacterLanguagesShowTheTextSmallerInYellow) {
  useLanguage("ja");
  auto prompt = shownPrompt();
  prompt->setText("A");
  ASSERT_EQ(prompt->textLabels().size(), 1u);
  auto& label = static_cast<LocalizedLabel&>(*prompt->textLabels()[0]);
  EXPECT_FLOAT_EQ(label.scale(), 0.6f);
  EXPECT_EQ(label.color(), (engine::Color3B{255, 220, 0}));
}

TEST_F(RateItLayerTest, AnswersSteerTheRateCounterAndClose) {
  struct Case {
    const char* name;
    // A pointer to the answer's method, which lets one loop run the different answers through the
    // same checks.
    void (RateItLayer::*answer)();
    bool affect;
    int counterAfter;  // from 5
    bool opensReview;
  };
  // With the counter in play, "yes" and "no" set it to 0, while "later" puts it back to 1 so that
  // counting goes on. With it switched off the 5 stays, but "yes" still opens the page.
  const Case cases[] = {
      {"yes", &RateItLayer::selectorYes, true, 0, true},
      {"no", &RateItLayer::selectorNo, true, 0, false},
      {"later", &RateItLayer::selectorLater, true, 1, false},
      {"yes, counter untouched", &RateItLayer::selectorYes, false, 5, true},
      {"later, counter untouched", &RateItLayer::selectorLater, false, 5, false},
  };
  for (const Case& c : cases) {
    StorageInterface::resetRateCounter();
    // The reset leaves the counter at 1, so four increments bring it to the 5 that each case
    // starts from.
    for (int i = 0; i < 4; ++i) StorageInterface::incRateCounter();
    ASSERT_EQ(StorageInterface::rateCounterStatus(), 5);
    opener->requested.clear();
    // The opener and the closing count live on through the loop, so both are cleared for each
    // case.
    counter->closed = 0;
    auto prompt = shownPrompt();
    prompt->setAffectToRateProgress(c.affect);
    ((*prompt).*c.answer)();
    EXPECT_EQ(StorageInterface::rateCounterStatus(), c.counterAfter) << c.name;
    EXPECT_EQ(opener->requested, c.opensReview ? std::vector<std::string>{"https://brisklet.invalid/store/review"}
                                               : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(counter->closed, 1) << c.name;
    // The local pointer keeps the prompt alive after it has left the scene, which makes this check
    // possible.
    EXPECT_EQ(prompt->parent(), nullptr) << c.name;
  }
}

// With no opener the page cannot be shown, but the answer still counts: the counter goes to 0 and
// the prompt closes once.
TEST_F(RateItLayerTest, YesWithoutAnOpenerStillAnswersAndCloses) {
  RateItLayer::setUrlOpener(nullptr);
  auto prompt = shownPrompt();
  prompt->selectorYes();
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 0);
  EXPECT_EQ(counter->closed, 1);
}

}  // namespace
}  // namespace bsk
