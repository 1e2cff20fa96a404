// The level-select screen: the lock state of each box, the selection of the centred box,
// the page dots, the launch-date countdown and its pop-up, the pop-ups freezing the screen,
// the rate prompt on entry and the launch of a mini-game on the worker thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../ui/ScreenTestSupport.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/GameDataRecords.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/RateItLayer.h"
#include "game/ui/SnowManager.h"
#include "game/ui/WaitLevelScreen.h"

namespace {

using bsk::SelectLevelScreen;
using bsk::StorageInterface;
using bsk::TouchMultiLayerItem;
using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;
using Clock = TouchMultiLayerItem::Clock;

// A negative offset gives a date already past, as Level05 uses. The text comes from the same
// ResourceManager helper family the game uses, so tests never spell out a date format themselves.
std::string dateFromNow(Clock::duration offset) { return bsk::ResourceManager::dateString(Clock::now() + offset); }

// Builds one entry of SelectScreenItemsSequence. The tag doubles as the icon number, padded to two
// digits, so tag 3 names level_icon_03.png. Only a two-player or "coming soon" entry needs to pass
// its own holder.
Value item(const char* type, int tag, int starsForUnlock, const char* holder = "level_holder.png") {
  char icon[32];
  std::snprintf(icon, sizeof icon, "level_icon_%02d.png", tag);
  return Dictionary{{"Type", type},
                    {"Tag", tag},
                    {"StarsCountForUnlock", starsForUnlock},
                    {"HolderFileName", holder},
                    {"LockFileName", "level_lock_holder.png"},
                    {"IconFileName", icon}};
}

// An empty launchDate stands for a level without a date; the lock-state table expects such boxes
// to be undated.
Value level(const char* title, const std::string& launchDate) {
  return Dictionary{{"Title", title}, {"LaunchDate", launchDate}, {"StarsScores", Array{10, 20, 30}}};
}

// A mini-game stand-in: remembers the thread its initialiser ran on.
class TestLevel : public engine::Layer {
 public:
  // engine::create runs this on the calling thread, so the stored id tells where the factory was
  // invoked.
  bool init() override {
    initThread = std::this_thread::get_id();
    return true;
  }
  std::string className() const override { return "TestLevel"; }
  // Static, because the test has no pointer to the level while it is being built. The worker
  // writes it, so read it only after waitForLevelBuilder. It is not reset between tests and keeps
  // the id of the last level built.
  static inline std::thread::id initThread;
};

// Each test runs against properties and a level factory installed in SetUp. Usually open() puts a
// screen on the running scene, the test then calls the screen's methods directly or moves the
// picker, and steps() advances the frames that timers, animations and transitions need.
class SelectLevelScreenTest : public uitest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bsk::LanguageManager::endLanguageManager();
    useSequence(defaultSequence());
    // The first function answers whether a level name has a class, the second builds the level.
    // The first captures the fixture and reads registeredLevel at each call, so a test can change
    // the name even after the screen is open.
    SelectLevelScreen::setLevelFactory({
        [this](const std::string& name) { return name == registeredLevel; },
        [](const std::string&) -> Ptr<engine::Node> { return engine::create<TestLevel>(); },
    });
  }
  void TearDown() override {
    // Waiting comes first, so that no level is still being built on the worker while the screen,
    // the director and the factory go away.
    SelectLevelScreen::waitForLevelBuilder();
    screen = nullptr;
    director.reset();
    // The installed factory holds a pointer to this fixture, so it must not stay registered once
    // the fixture is destroyed.
    SelectLevelScreen::setLevelFactory({});
    ScreenTest::TearDown();
  }

  // Items: 0 open level 1; 1 level 2 needing 5 stars; 2 level 3 available but not yet
  // shown open; 3 level 4 announced; 4 level 5 with a past date; 5 level 6 with a date that
  // does not parse; 6 level 7 announced and needing 5 stars; 7 a two-player level 8 needing
  // 5 stars; 8 "coming soon".
  static Array defaultSequence() {
    // The position in this array is the box index, and for the first eight entries the tag is that
    // index plus one. Tests and the rows of the lock-state table rely on these positions, so new
    // entries belong at the end.
    return Array{item("level", 1, 0),   item("level", 2, 5),  item("level", 3, 3),
                 item("level", 4, 0),   item("level", 5, 0),  item("level", 6, 0),
                 item("level", 7, 5),   item("mplevel", 8, 5, "level_holder_duel.png"),
                 item("coming_soon", 0, 0, "level_holder_extra.png")};
  }

  // May be called again within a test to swap the sequence, but only before the screen that should
  // show it is created. The level dates are computed anew on each call.
  void useSequence(Array sequence) {
    // The four dated levels cover the cases: far ahead, past, unreadable, and ahead on a box that
    // also needs stars. Keys carry the tag in two digits, so tag 4 finds Level04.
    Dictionary levels{
        {"Level01", level("LevelTitle01", "")},
        {"Level02", level("LevelTitle02", "")},
        {"Level03", level("LevelTitle03", "")},
        {"Level04", level("LevelTitle04", dateFromNow(std::chrono::hours(50)))},
        {"Level05", level("LevelTitle05", dateFromNow(-std::chrono::hours(1)))},
        {"Level06", level("LevelTitle06", "tomorrow, noon")},
        {"Level07", level("LevelTitle07", dateFromNow(std::chrono::hours(2)))},
        {"Level08", level("LevelTitle08", "")},
    };
    // Properties from SetUp or from an earlier call are dropped before the new ones are installed.
    bsk::DefaultProperties::endProperties();
    bsk::DefaultProperties::beginPropertiesWith(
        Dictionary{{"Levels", levels}, {"SelectScreenItemsSequence", std::move(sequence)}});
    // Level 3 needs stars the player has (3 of level 1) but its unlock has not been shown.
    StorageInterface::setForLevelName(bsk::levelName(1), 30, 3);
    // The flag records that a level's unlock has been shown. It is false for level 3, which leaves
    // its unlock pending, and true for level 8, which therefore has nothing left to show.
    StorageInterface::setTurnLevelTag(3, false);
    StorageInterface::setTurnLevelTag(8, true);
  }

  // The screen at `item` on the running scene, entered.
  SelectLevelScreen& open(int item, bool unlockAnimation = false) {
    // Lock states are already set when create returns; the single step afterwards lets the
    // director run a frame with the screen on stage.
    screen = SelectLevelScreen::create(item, unlockAnimation);
    scene->addChild(screen);
    director.step();
    return *screen;
  }

  // Boxes are addressed by index from 0, while the storage flags use the level tag, so box(2) goes
  // with turnLevelStatusWithTag(3).
  TouchMultiLayerItem& box(int index) {
    TouchMultiLayerItem* found = screen->itemAt(index);
    EXPECT_NE(found, nullptr) << index;
    return *found;
  }
  // A box without a padlock sprite and one whose sprite is hidden both count as showing none.
  static bool padlockShown(const TouchMultiLayerItem& b) { return b.lockSprite() && b.lockSprite()->isVisible(); }

  // The rate counter of this build at `value` (0: answered).
  static void setRateCounter(int value) {
    StorageInterface::rateCounterStatus();  // ties the counter to this build
    if (value == 0) {
      StorageInterface::stopRateCounter();
      return;
    }
    // The loop adds value - 1, which relies on the reset leaving the counter at 1. For 10 it
    // increments nine times.
    StorageInterface::resetRateCounter();
    for (int i = 1; i < value; ++i) StorageInterface::incRateCounter();
  }

  // Runs whole frames until the given time is covered, so the simulated time may overshoot by part
  // of a frame.
  void steps(float seconds) {
    for (float t = 0; t < seconds; t += engine::kFrameInterval) director.step();
  }

  // Counts direct children only, not deeper descendants; objects of classes derived from T count
  // too.
  template <class T>
  int childrenOf(const engine::Node& node) const {
    int count = 0;
    for (const Ptr<engine::Node>& child : node.children()) count += dynamic_cast<T*>(child.get()) != nullptr;
    return count;
  }

  // The one level name the default factory reports as having a class. A test that launches another
  // box must set it to that level's name.
  std::string registeredLevel = "Level01";
  // Owning pointer, so the screen stays usable before it is added to a scene and after it is
  // removed from one.
  Ptr<SelectLevelScreen> screen;
};

// ---- Lock states -----------------------------------------------------------------------------

TEST_F(SelectLevelScreenTest, EachBoxGetsTheLockStateOfItsStarsFlagAndDate) {
  // Opening at box 0 leaves box 2 unselected. Centring box 2 would show its unlock and clear the
  // state the table expects.
  open(0);
  // lockLayer and requirement ask whether the node exists, whereas padlock asks whether it is
  // visible.
  struct Row {
    int index;
    const char* what;
    bool lockLayer, padlock, requirement, locked, mustBeUnlocked, dated;
    const char* sound;
  };
  // The player has 3 stars. Level 3 needs exactly 3, so it can be unlocked but stays locked until
  // that is shown. Level 7 needs 5, yet its pending date takes precedence: no padlock, no star
  // label, not locked. Level 8 also needs 5 but is a two-player box, so stars do not lock it.
  const Row rows[] = {
      {0, "open", false, false, false, false, false, false, "unlock.caf"},
      {1, "star-locked", true, true, true, true, false, false, "unlock.caf"},
      {2, "available, unlock not shown", true, true, true, true, true, false, "unlock.caf"},
      {3, "announced", true, false, false, false, false, true, "newrank.caf"},
      {4, "past date", false, false, false, false, false, false, "unlock.caf"},
      {5, "unparsable date", false, false, false, false, false, false, "unlock.caf"},
      {6, "announced and star-locked", true, false, false, false, false, true, "newrank.caf"},
      {7, "two-player, never star-locked", false, false, false, false, false, false, "unlock.caf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TouchMultiLayerItem& b = box(row.index);
    EXPECT_EQ(b.lockLayer() != nullptr, row.lockLayer);
    EXPECT_EQ(padlockShown(b), row.padlock);
    EXPECT_EQ(b.starsCountLabel() != nullptr, row.requirement);
    EXPECT_EQ(b.isLocked(), row.locked);
    EXPECT_EQ(b.mustBeUnlocked(), row.mustBeUnlocked);
    EXPECT_EQ(b.launchDate().has_value(), row.dated);
    EXPECT_EQ(b.unlockSoundFileName(), row.sound);
    // Holds for these eight boxes; the "coming soon" box has tag 0 and is left out of the table.
    EXPECT_EQ(b.tag(), row.index + 1);
    // An announced box has a lock layer although isLocked is false, so the hidden icon is tied to
    // the layer and not to the lock flag.
    if (b.lockLayer()) {
      EXPECT_FALSE(b.iconLayer()->isVisible());
    }
  }
  EXPECT_EQ(box(1).starsCountLabel()->string(), "x 5");
}

TEST_F(SelectLevelScreenTest, TheAnimatedStartBoxOpensAfterTheTransitionEvenWhenStarLocked) {
  // A screen built for a scene change, as the notification path does: not yet on stage.
  screen = SelectLevelScreen::create(1, true);
  // Box 1 needs 5 stars and the player has 3. The unlockAnimation argument alone makes it due to
  // open, which is why it already has no padlock or star label.
  TouchMultiLayerItem& b = box(1);
  EXPECT_TRUE(b.mustBeUnlocked());
  EXPECT_FALSE(b.isLocked());
  EXPECT_FALSE(padlockShown(b));
  EXPECT_EQ(b.starsCountLabel(), nullptr);
  EXPECT_EQ(b.unlockSoundFileName(), "newrank.caf");
  EXPECT_EQ(screen->unlockItemNumber(), 1);
  // The launch-date timer must not run while the screen is off stage.
  EXPECT_FALSE(screen->isScheduled(engine::selectorKey(&SelectLevelScreen::updateLaunchTimer)));

  Ptr<engine::Scene> next = engine::create<engine::Scene>();
  next->addChild(screen);
  // The transition lasts 0.5 seconds. The check at 0.3 falls inside it, when nothing may be stored
  // yet; the one at 0.7 falls after it, when the unlock has begun and its flag is saved.
  director.replaceScene(next, 0.5f);
  steps(0.3f);
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(2));
  steps(0.4f);
  EXPECT_TRUE(StorageInterface::turnLevelStatusWithTag(2));
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"newrank.caf"});
  // The extra second lets the unlock animation finish, after which the icon must be showing.
  steps(1.0f);
  EXPECT_FALSE(b.isLocked());
  EXPECT_TRUE(b.iconLayer()->isVisible());
}

// ---- Selection -----------------------------------------------------------------------------

TEST_F(SelectLevelScreenTest, OnlyTheCentredBoxIsEnabledAndComingSoonNever) {
  open(3);
  // Collects the indices of all nine boxes that accept input, so a second enabled box would fail
  // the comparison as well as a missing one.
  auto enabled = [&] {
    std::vector<int> on;
    for (int i = 0; i < 9; ++i)
      if (box(i).enable()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(enabled(), std::vector<int>{3});
  EXPECT_EQ(screen->prevItemNumber(), 3);

  // A scroll without animation reports its selection immediately, so no frame is stepped before
  // the checks.
  screen->scrollPicker()->scrollToItemNumber(0, false);
  EXPECT_EQ(enabled(), std::vector<int>{0});
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 0);

  // The last box is selected and its number is stored, but it is not enabled by the selection.
  screen->scrollPicker()->scrollToItemNumber(8, false);
  EXPECT_EQ(enabled(), std::vector<int>{});

  // A report past the last box (the bounce) changes nothing and indexes nothing.
  screen->selectedItemPage(*screen->scrollPicker(), 9);
  screen->scrollItemPage(*screen->scrollPicker(), 9);
  screen->selectedItemPage(*screen->scrollPicker(), -1);
  EXPECT_EQ(screen->prevItemNumber(), 8);
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 8);
}

TEST_F(SelectLevelScreenTest, AStartIndexPastTheItemsOpensAtTheFirst) {
  // The nine items have indices 0 to 8, so 9 is the first invalid start index. The page marker
  // must agree with the fallback and sit on the first dot.
  open(9);
  EXPECT_EQ(screen->scrollPicker()->selectedItemNumber(), 0);
  EXPECT_TRUE(box(0).enable());
  EXPECT_EQ(screen->selectedDot()->position().x, screen->dots()[0]->position().x);
}

TEST_F(SelectLevelScreenTest, AnAvailableBoxOpensOnItsFirstSelectionAndStoresItsFlag) {
  open(0);
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(3));
  screen->scrollPicker()->scrollToItemNumber(2, false);
  // The flag is stored as soon as the box is selected, before any frame runs. The lock itself is
  // checked only after the 1.2 seconds given to the animation.
  EXPECT_TRUE(StorageInterface::turnLevelStatusWithTag(3));
  steps(1.2f);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"unlock.caf"});
  EXPECT_FALSE(box(2).isLocked());
  EXPECT_FALSE(box(2).mustBeUnlocked());

  // A star-locked box stays locked when selected.
  screen->scrollPicker()->scrollToItemNumber(1, false);
  steps(1.2f);
  EXPECT_TRUE(box(1).isLocked());
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(2));
}

TEST_F(SelectLevelScreenTest, DotsAndMarkerShrinkBeyondSixteenItems) {
  // 16 is the last count drawn at full size and 17 the first that shrinks, to 16/17 or about 0.94.
  // With 24 items the scale is 16/24, about 0.67.
  for (int count : {16, 17, 24}) {
    SCOPED_TRACE(count);
    Array sequence;
    for (int i = 0; i < count; ++i) sequence.push_back(item("level", 1, 0));
    useSequence(sequence);
    // The screen is not put on a scene, since the dots are laid out during creation.
    screen = SelectLevelScreen::create(0);
    const float expected = count > 16 ? 16.0f / static_cast<float>(count) : 1.0f;
    ASSERT_EQ(static_cast<int>(screen->dots().size()), count);
    EXPECT_FLOAT_EQ(screen->selectedDot()->scale(), expected);
    EXPECT_FLOAT_EQ(screen->dots().back()->scale(), expected);
    const float marker = screen->selectedDot()->contentSize().width;
    // contentSize is the marker's unscaled width, so the distance between neighbouring dots is
    // that width times the scale.
    EXPECT_FLOAT_EQ(screen->dots()[1]->position().x, expected * marker);
    // There is one gap fewer than there are dots: 24 items give 23 gaps, plus 1.
    EXPECT_FLOAT_EQ(screen->dotsNode()->contentSize().width, (count - 1) * expected * marker + 1);
  }
}

TEST_F(SelectLevelScreenTest, TheTitleFollowsTheItemUnderTheCentre) {
  open(0);
  const std::string first = bsk::LanguageManager::sharedManager()->localizedStringWithKey("LevelTitle01");
  // The title's lines, top line first.
  auto titleText = [&] {
    std::vector<std::pair<float, std::string>> lines;
    for (const Ptr<engine::Node>& line : screen->titleLevelLabel()->children()) {
      if (auto* label = dynamic_cast<bsk::LocalizedLabel*>(line.get())) lines.emplace_back(-line->position().y, label->string());
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& [y, line] : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
  };
  EXPECT_EQ(titleText(), first);
  const engine::Vec2 where = screen->titleLevelLabel()->position();
  screen->scrollPicker()->scrollToItemNumber(8, false);
  EXPECT_EQ(titleText(), bsk::LanguageManager::sharedManager()->localizedStringWithKey("coming soon new levels"));
  // A new text must not shift the title, and exactly one LabelSprite may remain on the screen, so
  // the previous title cannot be left under the new one.
  EXPECT_EQ(screen->titleLevelLabel()->position(), where);
  EXPECT_EQ(childrenOf<bsk::LabelSprite>(*screen), 1);
}

// ---- The launch date -----------------------------------------------------------------------

TEST_F(SelectLevelScreenTest, ADatedBoxOpensTheCountdownWhichClosesAndUnlocksAtTheDate) {
  // Level 4 is given a class, so the pending date is the only reason the release opens a countdown
  // instead of launching.
  registeredLevel = "Level04";
  open(3);
  screen->selectItem(box(3));
  ASSERT_NE(screen->launchDatePopUp(), nullptr);
  Ptr<engine::LabelBMFont> countdown = screen->updateTimerLabel();
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->tag(), 4);
  // 50 hours are 2 days and 2 hours, but a little time has passed since the date was made, so the
  // display has dropped to 2 days, 1 hour and some minutes. Only days and hours are compared,
  // because the rest keeps changing.
  EXPECT_EQ(countdown->string().substr(0, 6), "02:01:");  // 50 hours
  EXPECT_FALSE(box(3).enable());
  EXPECT_FALSE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_FALSE(screen->isLaunching());

  // The date of another box passing leaves this pop-up open.
  box(6).setLaunchDate(Clock::now() - std::chrono::seconds(1));
  steps(1.1f);
  EXPECT_NE(screen->launchDatePopUp(), nullptr);

  // The date is moved into the past instead of being waited for. The steps that follow give the
  // launch timer time to notice it, close the pop-up, clear the date and store the flag.
  box(3).setLaunchDate(Clock::now() - std::chrono::milliseconds(1));
  steps(1.1f);
  EXPECT_EQ(screen->launchDatePopUp(), nullptr);
  EXPECT_EQ(screen->updateTimerLabel(), nullptr);
  EXPECT_FALSE(box(3).launchDate().has_value());
  EXPECT_TRUE(StorageInterface::turnLevelStatusWithTag(4));
  EXPECT_TRUE(box(3).enable());
  steps(1.2f);
  // The lock layer still exists after the animation and is merely hidden, unlike on a box that was
  // open from the start, which has none.
  EXPECT_FALSE(box(3).lockLayer()->isVisible());
  EXPECT_TRUE(box(3).iconLayer()->isVisible());
  EXPECT_EQ(effectsPlayed().back(), "newrank.caf");
}

TEST_F(SelectLevelScreenTest, AStarLockedBoxWhoseDatePassesKeepsItsStarLock) {
  open(0);
  // Box 6 is both dated and short of stars. Once the date is gone the star lock it was covering
  // must appear, with padlock and label, and the sound changes from newrank.caf to unlock.caf.
  box(6).setLaunchDate(Clock::now() - std::chrono::seconds(1));
  steps(2.5f);
  TouchMultiLayerItem& b = box(6);
  EXPECT_FALSE(b.launchDate().has_value());
  EXPECT_TRUE(b.isLocked());
  EXPECT_TRUE(padlockShown(b));
  EXPECT_TRUE(b.lockLayer()->isVisible());
  ASSERT_NE(b.starsCountLabel(), nullptr);
  EXPECT_EQ(b.starsCountLabel()->string(), "x 5");
  EXPECT_EQ(b.unlockSoundFileName(), "unlock.caf");
  // Its unlock is still to be shown once the stars reach it.
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(7));
}

// ---- Pop-ups and the rate prompt ------------------------------------------------------------

TEST_F(SelectLevelScreenTest, TheRatePromptOnEntryFollowsTheCounter) {
  struct Row {
    int counterBefore;  // 0: answered
    int counterAfter;
    bool prompt;
  };
  // Entering adds one to the counter unless it is 0, which means answered and stays 0. The prompt
  // appears when the new value is above 10: 9 becomes 10 without a prompt, 10 becomes 11 with one.
  for (const Row row : {Row{0, 0, false}, Row{5, 6, false}, Row{9, 10, false}, Row{10, 11, true}, Row{30, 31, true}}) {
    SCOPED_TRACE(row.counterBefore);
    setRateCounter(row.counterBefore);
    open(0);
    EXPECT_EQ(StorageInterface::rateCounterStatus(), row.counterAfter);
    EXPECT_EQ(childrenOf<bsk::RateItLayer>(*screen), row.prompt ? 1 : 0);
    // Takes the old screen off the running scene, so the next row's screen does not share it.
    screen->removeFromParent();
  }
}

TEST_F(SelectLevelScreenTest, AnOpenPopUpFreezesTheScreenAndNoBoxLaunchesUnderIt) {
  // Entry raises the counter from 10 to 11, which opens the rate prompt used here as the pop-up.
  setRateCounter(10);
  open(0);
  ASSERT_EQ(childrenOf<bsk::RateItLayer>(*screen), 1);
  EXPECT_FALSE(box(0).enable());
  EXPECT_FALSE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_FALSE(screen->backMainSreenButton()->enable());

  // The call bypasses touch handling, and level 1 is open and has a class, so the refusal must
  // come from the frozen state of the screen.
  screen->selectItem(box(0));
  EXPECT_FALSE(screen->isLaunching());
  EXPECT_FALSE(SelectLevelScreen::isBuildingLevel());

  // Iterates over a copy of the child list, because answering the prompt may remove it from the
  // screen during the loop.
  for (const Ptr<engine::Node>& child : std::vector<Ptr<engine::Node>>(screen->children()))
    if (auto* prompt = dynamic_cast<bsk::RateItLayer*>(child.get())) prompt->selectorLater();
  director.step();
  EXPECT_TRUE(box(0).enable());
  EXPECT_TRUE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_TRUE(screen->backMainSreenButton()->enable());
}

TEST_F(SelectLevelScreenTest, ComingSoonShowsThePleaseRatePrompt) {
  open(8);
  screen->popUpLayerClosed(nullptr);  // as after a pop-up: the centred box is enabled again
  ASSERT_TRUE(box(8).enable());
  screen->selectItem(box(8));
  ASSERT_EQ(childrenOf<bsk::RateItLayer>(*screen), 1);
  for (const Ptr<engine::Node>& child : screen->children()) {
    if (auto* prompt = dynamic_cast<bsk::RateItLayer*>(child.get())) {
      // The prompt shown on entry has the same class, so the text is what tells this one apart.
      EXPECT_EQ(prompt->text(), bsk::LanguageManager::sharedManager()->localizedStringWithKey("please rate"));
    }
  }
}

// ---- The launch ----------------------------------------------------------------------------

TEST_F(SelectLevelScreenTest, ReleasingAnOpenBoxBuildsTheLevelOnTheWorkerAndSwitchesAfterOneSecond) {
  open(0);
  // A known starting volume leaves the fade room for the frames measured below.
  audio->setMusicVolume(1.0f);
  ASSERT_TRUE(director.touchDispatcher().hasDelegate(&box(0)));

  screen->selectItem(box(0));
  EXPECT_TRUE(screen->isLaunching());
  EXPECT_TRUE(SelectLevelScreen::isBuildingLevel());
  // Touch handling is withdrawn at once, from the box and from the back button, so no second input
  // can arrive during the wait.
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(&box(0)));
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(screen->backMainSreenButton().get()));
  EXPECT_FALSE(screen->scrollPicker()->scrollView()->isScrollEnabled());
  EXPECT_EQ(childrenOf<bsk::WaitLevelScreen>(*screen), 1);
  SelectLevelScreen::waitForLevelBuilder();
  // The preceding wait makes the id safe to read; a value different from this thread's shows that
  // the initialiser ran on the worker.
  EXPECT_NE(TestLevel::initThread, std::this_thread::get_id());

  // A second release does nothing.
  screen->selectItem(box(0));

  director.step();  // the fade's first frame starts its clock
  std::vector<float> volumes;
  for (int i = 0; i < 4; ++i) {
    director.step();
    volumes.push_back(audio->musicVolume());
  }
  // Four samples give three differences, each a drop of 0.0125 per frame.
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i - 1] - volumes[i], 0.0125f, 1e-4f);

  // Five frames have already run since the release, and with these 0.85 seconds the one-second
  // wait is not yet over. The next 0.1 seconds cross it.
  steps(0.85f);
  EXPECT_FALSE(director.isSceneChangePending() || director.isInTransition());
  // The worker finished long ago, yet the flag stays set: it covers the time until the level is
  // handed to the scene change, not just the thread's work.
  EXPECT_TRUE(SelectLevelScreen::isBuildingLevel());
  steps(0.1f);
  EXPECT_TRUE(director.isSceneChangePending() || director.isInTransition());
  EXPECT_FALSE(SelectLevelScreen::isBuildingLevel());
  // Lets the transition end, so that the running scene is the new one.
  steps(0.6f);
  ASSERT_NE(director.runningScene(), nullptr);
  ASSERT_EQ(director.runningScene()->children().size(), 1u);
  auto* shown = dynamic_cast<TestLevel*>(director.runningScene()->children()[0].get());
  ASSERT_NE(shown, nullptr);
  // TestLevel sets no tag of its own, so the launch must have given it the tag of the level.
  EXPECT_EQ(shown->tag(), 1);
}

// The loading overlay is opaque and covers the screen: the frames of the wait (and of the fade's
// first half, which shows this screen) draw the overlay alone, not the boxes under it as well.
TEST_F(SelectLevelScreenTest, TheWaitDrawsTheOverlayAlone) {
  open(0);
  engine::NullRenderer frame;
  director.setRenderer(&frame);
  director.step();
  // Quads for one frame of the normal screen, the reference for what the overlay has to save.
  const size_t screenQuads = frame.quadsDrawn;
  screen->selectItem(box(0));
  SelectLevelScreen::waitForLevelBuilder();
  frame.quadsDrawn = 0;
  director.step();
  // The renderer is a local of this test, so the director must let go of it before the function
  // returns.
  director.setRenderer(nullptr);
  bsk::WaitLevelScreen* wait = nullptr;
  for (const Ptr<engine::Node>& child : screen->children())
    if (auto* found = dynamic_cast<bsk::WaitLevelScreen*>(child.get())) wait = found;
  ASSERT_NE(wait, nullptr);
  engine::NullRenderer overlay;
  // Draws the overlay by itself into a second counter to learn its own cost.
  wait->visit(overlay, engine::AffineTransform::identity());
  // Guards the equality below: it would prove little if the full screen did not draw more than the
  // overlay.
  EXPECT_GT(screenQuads, overlay.quadsDrawn);
  EXPECT_EQ(frame.quadsDrawn, overlay.quadsDrawn);
}

TEST_F(SelectLevelScreenTest, TheMusicFadesToSilenceAndStops) {
  open(0);
  // At 0.0125 per frame, 0.03 falls to 0.0175, then 0.005, and runs out on the third fading frame,
  // well within the steps below. The fade must then stop the music and unschedule itself.
  audio->setMusicVolume(0.03f);
  screen->selectItem(box(0));
  steps(0.1f);
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_FALSE(screen->isScheduled(engine::selectorKey(&SelectLevelScreen::fadeVolume)));
}

TEST_F(SelectLevelScreenTest, ALevelWithoutAClassOrTheWrongBoxDoesNothing) {
  // No box in the sequence uses this name, so the open level 1 has no class. The release must
  // leave touch handling in place as well as not launch.
  registeredLevel = "Level99";
  open(0);
  screen->selectItem(box(0));
  EXPECT_FALSE(screen->isLaunching());
  EXPECT_TRUE(director.touchDispatcher().hasDelegate(&box(0)));

  // Level 5 is open and now has a class, which leaves its position away from the centre as the
  // only reason for the refusal.
  registeredLevel = "Level05";
  screen->selectItem(box(4));  // not the centred box
  EXPECT_FALSE(screen->isLaunching());
}

TEST_F(SelectLevelScreenTest, AMiniGameWhoseInitialiserFailsLeadsBackToAFreshLevelSelect) {
  // The first function claims a class for each name, so the launch starts; the failure shows only
  // when the second returns null on the worker.
  SelectLevelScreen::setLevelFactory({
      [](const std::string&) { return true; },
      [](const std::string&) -> Ptr<engine::Node> { return nullptr; },
  });
  open(4);
  screen->selectItem(box(4));
  ASSERT_TRUE(screen->isLaunching());
  SelectLevelScreen::waitForLevelBuilder();
  // Covers the one-second wait and the transition that follows it.
  steps(1.7f);
  EXPECT_FALSE(SelectLevelScreen::isBuildingLevel());
  ASSERT_NE(director.runningScene(), scene.get());
  ASSERT_EQ(director.runningScene()->children().size(), 1u);
  auto* fresh = dynamic_cast<SelectLevelScreen*>(director.runningScene()->children()[0].get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isLaunching());
  // The replacement screen opens at the box that was launched, and that box takes touches again,
  // so the player can retry or move on.
  EXPECT_EQ(fresh->scrollPicker()->selectedItemNumber(), 4);
  EXPECT_TRUE(director.touchDispatcher().hasDelegate(fresh->itemAt(4)));
}

TEST_F(SelectLevelScreenTest, AReleaseByTouchLaunchesTheCentredBox) {
  open(0);
  TouchMultiLayerItem& b = box(0);
  // Touches are given in world coordinates, so the middle of the box is converted from its own
  // space.
  const engine::Vec2 centre = b.convertToWorldSpace({b.contentSize().width / 2, b.contentSize().height / 2});
  ASSERT_TRUE(b.enable());
  down(centre);
  director.step();
  EXPECT_TRUE(b.isPressed());
  up(centre);
  // The launch is checked a few frames after the finger lifts, not directly on the release.
  steps(0.2f);
  EXPECT_TRUE(screen->isLaunching());
}

}  // namespace
