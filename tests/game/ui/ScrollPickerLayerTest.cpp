// The scroll layer and the paged picker: the scroll view over the layer, the content
// following the offset with parallax, the item row and its paging arithmetic, the reports
// to the delegate, taps and drags reaching the level boxes on the pages, and scrolling
// switched off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "game/ui/ScrollLayer.h"
#include "game/ui/ScrollPickerLayer.h"
#include "game/ui/TouchMultiLayerItem.h"

namespace {

using bsk::ScrollLayer;
using bsk::ScrollPickerLayer;
using bsk::TouchMultiLayerItem;
using engine::Ptr;
using engine::Size;
using engine::Vec2;
using uitest::blankLayer;

// Logs both kinds of report in one list, so a test can check how they interleave as well as what
// they carry. The picker is given only a raw pointer to it; the fixture's Ptr is what keeps it
// alive, which the gone-delegate test relies on.
class PickerWatcher : public engine::Ref, public bsk::ScrollPickerLayerDelegate {
 public:
  void selectedItemPage(ScrollPickerLayer&, int32_t item) override { log.emplace_back("selected", item); }
  void scrollItemPage(ScrollPickerLayer&, int32_t item) override { log.emplace_back("scroll", item); }
  // The items of one kind of report, oldest first. With no such report the result is empty, so a
  // caller that takes back() needs at least one.
  std::vector<int32_t> all(const std::string& kind) const {
    std::vector<int32_t> items;
    for (const auto& [k, i] : log)
      if (k == kind) items.push_back(i);
    return items;
  }
  std::vector<std::pair<std::string, int32_t>> log;
};

// Notes boxes by tag. buildPicker sets the tag to the page index, so the numbers in both lists can
// be read as pages.
class BoxWatcher : public engine::Ref, public bsk::TouchMultiLayerItemDelegate {
 public:
  void selectItem(TouchMultiLayerItem& item) override { selected.push_back(item.tag()); }
  void pushItem(TouchMultiLayerItem& item) override { pushed.push_back(item.tag()); }
  std::vector<int> selected, pushed;
};

class ScrollPickerLayerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ws = director.winSize();
    pickerWatcher = engine::make<PickerWatcher>();
    boxWatcher = engine::make<BoxWatcher>();
  }
  // The picker goes before the base tear-down, while the director and scene of UiTest are still
  // up. The watchers are released later, with the fixture, so they outlive it.
  void TearDown() override {
    picker = nullptr;
    UiTest::TearDown();
  }

  // The picker as a screen builds it: one 100 x 60 box per page, `count` of them.
  void buildPicker(float parallax, float lastPageK, int count) {
    // The extent is a little lower than the layer (0.59 against 0.6 of the window), which leaves
    // no height to scroll. Its width is only a start: addItem works out a new one.
    picker = ScrollPickerLayer::initWithScrollContentSize({ws.width, ws.height * 0.59f});
    picker->setContentSize({ws.width, ws.height * 0.6f});
    // Centres the layer vertically: in a window 768 high it is 460.8 high and stands at 153.6, so
    // its middle is at 384. Items stand at half the layer's height, which is why a touch at
    // screenCentre() meets the current box.
    picker->setPosition({0, ws.height * 0.5f - picker->contentSize().height * 0.5f});
    // Parallax and last-page divisor both enter the scroll extent, so they are set before the
    // first item is added.
    picker->setParallaxScrollX(parallax);
    picker->setLastPageK(lastPageK);
    picker->setScrollPickerLayerDelegate(pickerWatcher.get());
    for (int i = 0; i < count; ++i) {
      Ptr<TouchMultiLayerItem> box = engine::create<TouchMultiLayerItem>();
      box->addLayer(blankLayer(100, 60));
      box->setTag(i);
      box->setLevelItemDelegate(boxWatcher.get());
      // The step between items is in content points, where a page of offset counts only `parallax`
      // times. At 0.65 and 1024 points the items are 665.6 apart, and an offset of 1024 moves the
      // content by just that much.
      picker->addItem(box, ws.width * parallax);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  // Runs frames until the scroll view is idle, none if it already is. The limit of 600 keeps a
  // view that does not come to rest from hanging the test; the expectations after the call then
  // have to catch it.
  void settle() {
    for (int i = 0; i < 600 && picker->scrollView()->state() != engine::ScrollView::State::Idle; ++i) frames(1);
  }
  // A drag of `by` scene points in `steps` moves one frame apart, lifted at once.
  void swipe(Vec2 from, Vec2 by, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      move(from + by * (static_cast<float>(i) / steps));
    }
    up(from + by);
  }
  Vec2 screenCentre() const { return {ws.width * 0.5f, ws.height * 0.5f}; }
  // Where item k stands on the screen now (scene points).
  Vec2 itemOnScreen(size_t k) const {
    // An item's position is relative to its parent, so the parent converts it; the result includes
    // the shift that scrolling gave the content. `k` must be a valid index.
    const engine::Node& item = *picker->items()[k];
    return item.parent()->convertToWorldSpace(item.position());
  }

  Size ws;
  Ptr<PickerWatcher> pickerWatcher;
  Ptr<BoxWatcher> boxWatcher;
  Ptr<ScrollPickerLayer> picker;
};

TEST_F(ScrollPickerLayerTest, TheScrollViewCoversTheLayerAndTheContentFollowsTheOffsetWithParallax) {
  Ptr<ScrollLayer> layer = ScrollLayer::initWithScrollContentSize({1000, 1200});
  layer->setParallaxScrollX(0.5f);
  layer->setParallaxScrollY(2.0f);
  // Set again because the parallax was still at its initial value at creation. The extent is the
  // content size divided by the parallax: 1000 / 0.5 = 2000 and 1200 / 2 = 600, while the content
  // node keeps 1000 x 1200.
  layer->setScrollContentSize({1000, 1200});
  EXPECT_EQ(layer->scrollContentSize(), (Size{2000, 600}));
  EXPECT_EQ(layer->contentNode()->contentSize(), (Size{1000, 1200}));
  EXPECT_EQ(layer->contentNode()->anchorPoint(), (Vec2{0, 1}));

  layer->setContentSize({400, 300});
  layer->setPosition({100, 200});
  // Top-left corner (100, 500) in scene points is (100, 268) in view points.
  EXPECT_EQ(layer->scrollView()->frame().origin, (Vec2{100, ws.height - 500}));
  EXPECT_EQ(layer->scrollView()->frame().size, (Size{400, 300}));
  EXPECT_EQ(layer->contentNode()->position(), (Vec2{0, 300}));

  // The offset times the parallax moves the content from its rest at (0, 300): 60 * 0.5 = 30 to
  // the left and 40 * 2 = 80 up, giving (-30, 380).
  layer->scrollView()->setContentOffset({60, 40});
  EXPECT_EQ(layer->contentNode()->position(), (Vec2{-30, 380}));

  // The scroll view takes touches only while the layer is on the stage.
  EXPECT_FALSE(layer->scrollView()->isInView());
  scene->addChild(layer);
  EXPECT_TRUE(layer->scrollView()->isInView());
  // A reference of the test's own, so the view can still be used after the layer is destroyed.
  Ptr<engine::ScrollView> view = layer->scrollView();
  layer->removeFromParent();
  EXPECT_FALSE(view->isInView());
  layer = nullptr;
  view->setContentOffset({0, 0});  // the layer is gone: its delegate link is too
}

TEST_F(ScrollPickerLayerTest, ItemsStandOnePerPageAndTheLastRestsWhereTheExtentEnds) {
  struct Case {
    const char* screen;
    float parallax, lastPageK, lastFromCentre;  // in layer widths
  };
  // The last column follows from the extent. In layer widths, for 0.65 and 8, item 4 stands at 0.5
  // + 4 * 0.65 = 3.1 and the extent is (3.1 + 0.125) / 0.65 = 4.9615. The furthest offset, 3.9615,
  // moves the content by 2.575, so the item rests at 0.525, which is 0.025 past the centre. For 1
  // and 2 the same sum gives 0.
  const Case cases[] = {
      {"level select", 0.65f, 8, 0.025f},
      {"achievements", 1, 2, 0},
  };
  constexpr int kItems = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    pickerWatcher->log.clear();
    buildPicker(c.parallax, c.lastPageK, kItems);
    const float w = picker->contentSize().width;
    ASSERT_EQ(picker->items().size(), static_cast<size_t>(kItems));
    // Adding items leaves the last one selected, so tests that begin at the first page scroll to
    // item 0 themselves.
    EXPECT_EQ(picker->selectedItemNumber(), kItems - 1);
    EXPECT_EQ(picker->items()[0]->position(), (Vec2{w * 0.5f, picker->contentSize().height * 0.5f}));
    EXPECT_NEAR(picker->items()[1]->position().x - picker->items()[0]->position().x, c.parallax * w, 1e-3);
    EXPECT_NEAR(picker->scrollContentSize().width,
                (picker->items().back()->position().x + w / c.lastPageK) / c.parallax, 1e-2);
    EXPECT_FLOAT_EQ(picker->scrollContentSize().height, ws.height * 0.59f);
    scene->addChild(picker);

    // The last item is left out because its page can lie past the furthest offset: in the first
    // case 4 widths against 3.9615.
    for (int k = 0; k < kItems - 1; ++k) {
      picker->scrollToItemNumber(k, false);
      EXPECT_NEAR(picker->scrollView()->contentOffset().x, k * w, 1e-2) << "item " << k;
      EXPECT_NEAR(itemOnScreen(static_cast<size_t>(k)).x, screenCentre().x, 1e-2) << "item " << k;
    }
    picker->scrollToItemNumber(kItems - 1, false);
    EXPECT_NEAR(itemOnScreen(kItems - 1).x - screenCentre().x, c.lastFromCentre * w, 1e-2);
    EXPECT_EQ(picker->selectedItemNumber(), kItems - 1);
    EXPECT_EQ(picker->selectedItem(), picker->items().back().get());
    picker->removeFromParent();
  }
}

TEST_F(ScrollPickerLayerTest, AScrollToAnItemReportsItAndAnIndexPastTheItemsDoesNothing) {
  buildPicker(0.65f, 8, 4);
  picker->scrollToItemNumber(2, false);
  // A reference, so the later checks see reports added after this point.
  const auto& log = pickerWatcher->log;
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], (std::pair<std::string, int32_t>{"selected", 2}));
  EXPECT_EQ(log.back(), (std::pair<std::string, int32_t>{"scroll", 2}));
  EXPECT_GE(std::count(log.begin(), log.end(), std::pair<std::string, int32_t>{"scroll", 2}), 2);

  const Vec2 offset = picker->scrollView()->contentOffset();
  const size_t reports = log.size();
  // With four items the valid indexes are 0 to 3, so 4 is the first one past the end. The frames
  // run afterwards would show an animated scroll that had been started by mistake.
  for (int32_t bad : {4, 100, -1}) {
    picker->scrollToItemNumber(bad, false);
    picker->scrollToItemNumber(bad, true);
  }
  frames(30);
  EXPECT_EQ(log.size(), reports);
  EXPECT_EQ(picker->scrollView()->contentOffset(), offset);
  EXPECT_EQ(picker->selectedItemNumber(), 2);

  // An empty picker keeps the extent given at creation and has no item to hand out.
  Ptr<ScrollPickerLayer> empty = ScrollPickerLayer::initWithScrollContentSize({300, 200});
  EXPECT_EQ(empty->scrollContentSize(), (Size{300, 200}));
  EXPECT_TRUE(empty->scrollView()->isPagingEnabled());
  EXPECT_EQ(empty->selectedItem(), nullptr);
  // With no items both calls must simply return; there is nothing to expect beyond getting past
  // them.
  empty->scrollToItemNumber(0, true);
  empty->moveToNearItem(*empty->scrollView(), 1);
}

TEST_F(ScrollPickerLayerTest, ATapOnABoxReachesItThroughTheScrollView) {
  buildPicker(1, 2, 3);
  scene->addChild(picker);
  picker->scrollToItemNumber(1, false);
  down(screenCentre());
  up(screenCentre());
  frames(10);
  EXPECT_EQ(boxWatcher->pushed, (std::vector<int>{1}));
  EXPECT_EQ(boxWatcher->selected, (std::vector<int>{1}));
  EXPECT_NEAR(picker->scrollView()->contentOffset().x, ws.width, 1e-2);
}

TEST_F(ScrollPickerLayerTest, ADragThatStartsOnABoxCancelsItsPressAndPagesOn) {
  buildPicker(0.65f, 8, 3);
  scene->addChild(picker);
  picker->scrollToItemNumber(0, false);
  pickerWatcher->log.clear();

  // 300 points in six moves is 50 a frame. On a page of 1024 points that is about 0.29, still
  // nearer to item 0, yet the picker is expected to go on to item 1.
  swipe(screenCentre(), {-300, 0}, 6);
  // The box did get the press before the drag took over. The cancel must therefore undo all of it:
  // the shared multi-touch lock, the pressed state and the layer's place at the middle of the 100
  // x 60 box, without a selection.
  EXPECT_EQ(boxWatcher->pushed, (std::vector<int>{0}));
  EXPECT_FALSE(bsk::MultiLayerItem::multiTouchIsLocked());
  const TouchMultiLayerItem& box = static_cast<const TouchMultiLayerItem&>(*picker->items()[0]);
  EXPECT_FALSE(box.isPressed());
  EXPECT_EQ(box.children()[0]->position(), (Vec2{50, 30}));
  settle();
  frames(10);
  EXPECT_TRUE(boxWatcher->selected.empty());
  EXPECT_NEAR(picker->scrollView()->contentOffset().x, ws.width, 1e-2);
  EXPECT_EQ(pickerWatcher->all("selected"), (std::vector<int32_t>{1}));
  EXPECT_EQ(pickerWatcher->all("scroll").back(), 1);
  EXPECT_EQ(picker->selectedItemNumber(), 1);
}

TEST_F(ScrollPickerLayerTest, BouncingReportsZeroAtTheLeftEndAndMayPassTheLastItemAtTheRight) {
  buildPicker(1, 2, 2);
  scene->addChild(picker);
  picker->scrollToItemNumber(0, false);
  pickerWatcher->log.clear();
  down(screenCentre());
  for (int i = 1; i <= 20; ++i) {
    frames(1);
    move(screenCentre() + Vec2{40.0f * i, 0});  // far past the left end
  }
  EXPECT_LT(picker->scrollView()->contentOffset().x, 0);
  up(screenCentre() + Vec2{800, 0});
  settle();
  // Offsets left of zero are reported as item 0, not as a negative page.
  for (int32_t item : pickerWatcher->all("scroll")) EXPECT_EQ(item, 0);
  EXPECT_EQ(pickerWatcher->all("selected"), (std::vector<int32_t>{0}));
  EXPECT_EQ(picker->scrollView()->contentOffset().x, 0);

  // A picker whose extent goes on past its items reports the pages there too; the item it
  // hands out for them is none.
  picker->setScrollContentSize({ws.width * 4, picker->contentNode()->contentSize().height});
  picker->scrollView()->setContentOffset({ws.width * 3, 0});
  EXPECT_EQ(picker->selectedItemNumber(), 3);
  EXPECT_EQ(pickerWatcher->all("scroll").back(), 3);
  EXPECT_EQ(picker->selectedItem(), nullptr);
}

TEST_F(ScrollPickerLayerTest, WithScrollingSwitchedOffADragMovesNothingAndTheBoxGetsTheTouch) {
  buildPicker(0.65f, 8, 3);
  scene->addChild(picker);
  picker->scrollToItemNumber(0, false);
  pickerWatcher->log.clear();
  picker->scrollView()->setScrollEnabled(false);

  swipe(screenCentre(), {-300, 0}, 6);
  settle();
  frames(10);
  EXPECT_EQ(picker->scrollView()->contentOffset(), (Vec2{0, 0}));
  EXPECT_TRUE(pickerWatcher->log.empty());
  EXPECT_EQ(picker->selectedItemNumber(), 0);
  EXPECT_EQ(boxWatcher->pushed, (std::vector<int>{0}));  // lifted off the box: still released there
  EXPECT_FALSE(bsk::MultiLayerItem::multiTouchIsLocked());
}

TEST_F(ScrollPickerLayerTest, MoveToNearItemTakesTheNearestOrItsNeighbourInTheGivenDirection) {
  buildPicker(1, 2, 3);
  scene->addChild(picker);
  const float w = picker->contentSize().width;
  struct Case {
    float offset;  // in layer widths
    int32_t direction, item;
  };
  // A positive direction takes the item before the nearest, a negative one the item after it: at
  // 1.2 the nearest is 1, so 1 gives 0 and -1 gives 2. The result stays within the items, so 2.2
  // with -1 remains 2 and 0.2 with 1 remains 0.
  const Case cases[] = {
      {0, 0, 0},   {0.3f, 0, 0}, {0.5f, 0, 1},  // a tie goes to the later item
      {0.7f, 0, 1}, {1, 1, 1},   {1, -1, 1},    // exactly on an item: the direction is ignored
      {1.2f, 1, 0}, {1.2f, -1, 2}, {2.2f, -1, 2}, {0.2f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " direction " << c.direction);
    picker->scrollView()->setContentOffset({c.offset * w, 0});
    // Cleared after the offset is placed, so that only reports from moveToNearItem and later are
    // compared.
    pickerWatcher->log.clear();
    picker->moveToNearItem(*picker->scrollView(), c.direction);
    EXPECT_EQ(pickerWatcher->all("selected"), (std::vector<int32_t>{c.item}));
    settle();
    EXPECT_NEAR(picker->scrollView()->contentOffset().x, c.item * w, 1e-2);
  }
}

TEST_F(ScrollPickerLayerTest, AGoneDelegateIsNotCalled) {
  buildPicker(1, 2, 2);
  scene->addChild(picker);
  // Drops the last reference. Paging must go on without a listener: the swipe to the right still
  // brings the picker from item 1 back to 0.
  pickerWatcher = nullptr;
  EXPECT_FALSE(picker->hasScrollPickerLayerDelegate());
  picker->scrollToItemNumber(1, false);
  swipe(screenCentre(), {300, 0}, 6);
  settle();
  EXPECT_EQ(picker->selectedItemNumber(), 0);
}

}  // namespace
