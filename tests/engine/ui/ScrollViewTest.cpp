// The scroll view over the GL view: taps reach the handlers below it, drags take the touch
// back and scroll, paging snaps by offset and velocity, edges bounce only where the content
// is larger than the frame, and the owner hears of motion and of rest.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Menu.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// A game handler under the scroll view (priority 0), recording what reaches it.
class LowerHandler : public Ref, public TargetedTouchDelegate {
 public:
  bool touchBegan(Touch& t) override {
    phases.push_back("began");
    lastId = t.id();
    if (std::exchange(cancelAllOnBegan, false)) Director::instance().touchDispatcher().cancelAllTouches();
    return true;
  }
  bool cancelAllOnBegan = false;  // as a handler does that puts a modal view up on touch-down
  void touchMoved(Touch&) override { phases.push_back("moved"); }
  void touchEnded(Touch& t) override {
    phases.push_back("ended");
    endedAt = t.locationInView();
  }
  void touchCancelled(Touch&) override { phases.push_back("cancelled"); }
  std::vector<std::string> phases;
  int64_t lastId = 0;
  Vec2 endedAt;
};

class Recorder : public Ref, public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& v) override {
    ++scrolls;
    offsets.push_back(v.contentOffset());
  }
  void scrollViewWillBeginDragging(ScrollView&) override { ++dragsBegun; }
  void scrollViewDidEndDecelerating(ScrollView&) override { ++rests; }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { ++animationsEnded; }
  int scrolls = 0, dragsBegun = 0, rests = 0, animationsEnded = 0;
  std::vector<Vec2> offsets;
};

// Frame 400 x 300 at (100, 100) in view points; content four pages wide, as high as the frame.
constexpr Rect kFrame{100, 100, 400, 300};
constexpr Vec2 kInside{300, 250};
constexpr int64_t kFinger = 1;

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    lower = make<LowerHandler>();
    dispatcher().addTargetedDelegate(lower.get(), 0, true);
    view = ScrollView::create(kFrame);
    view->setContentSize({1600, 300});
    view->setPagingEnabled(true);
    view->setDelegate(recorder.get());
    view->addToView();
  }
  void TearDown() override {
    view = nullptr;
    Director::instance().reset();
  }

  static TouchDispatcher& dispatcher() { return Director::instance().touchDispatcher(); }
  static void down(Vec2 at) { dispatcher().touchesBegan({{kFinger, at}}); }
  static void move(Vec2 at) { dispatcher().touchesMoved({{kFinger, at}}); }
  static void up(Vec2 at) { dispatcher().touchesEnded({{kFinger, at}}); }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // Drags by `by` in `steps` moves, one frame apart, and lifts the finger at once.
  static void swipe(Vec2 from, Vec2 by, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      move(from + by * (static_cast<float>(i) / steps));
    }
    up(from + by);
  }
  // Steps until the view stops moving (at most ten seconds).
  void settle() {
    for (int i = 0; i < 600 && view->state() != ScrollView::State::Idle; ++i) frames(1);
  }

  Ptr<LowerHandler> lower;
  Ptr<Recorder> recorder = make<Recorder>();
  Ptr<ScrollView> view;
};

TEST_F(ScrollViewTest, PagingTargetTakesTheNearestPageUnlessAFlickTurnsIt) {
  struct Case {
    float offset, velocity, page;
  };
  // Pages are 400 wide; the last page starts at 1200 (the largest offset).
  const Case cases[] = {
      {0, 0, 0},         {190, 0, 0},          {210, 0, 400},     {400, 0, 400},
      {50, 300, 400},    {350, -300, 0},       {450, 150, 400},   {790, -150, 800},
      {1250, 0, 1200},   {1190, 900, 1200},    {-40, -900, 0},    {810, 900, 1200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->pagingTarget({c.offset, 0}, {c.velocity, 0}).x, c.page)
        << "offset " << c.offset << " velocity " << c.velocity;
  }
  // The vertical axis does not scroll here: it stays at rest whatever the velocity.
  EXPECT_EQ(view->pagingTarget({0, 40}, {0, 900}).y, 0);
}

TEST_F(ScrollViewTest, ASlowDragPastHalfAPageSnapsForwardAndRestsOnce) {
  swipe(kInside, {-260, 0}, 26);  // 10 points a frame: slower than a flick
  frames(20);                      // the finger rested before lifting: no velocity left
  settle();
  EXPECT_EQ(view->contentOffset(), (Vec2{400, 0}));
  EXPECT_EQ(recorder->rests, 1);
  frames(60);
  EXPECT_EQ(recorder->rests, 1);
  EXPECT_EQ(recorder->offsets.back(), (Vec2{400, 0}));
}

TEST_F(ScrollViewTest, AShortFlickTurnsThePageAndAShortSlowDragReturns) {
  swipe(kInside, {-80, 0}, 4);  // 20 points a frame = 1200 points/s
  settle();
  EXPECT_EQ(view->contentOffset(), (Vec2{400, 0}));
  EXPECT_EQ(recorder->rests, 1);

  down(kInside);
  for (int i = 1; i <= 8; ++i) {
    frames(10);
    move(kInside + Vec2{-10.0f * i, 0});  // 60 points/s
  }
  up(kInside + Vec2{-80, 0});
  settle();
  EXPECT_EQ(view->contentOffset(), (Vec2{400, 0}));
  EXPECT_EQ(recorder->rests, 2);
}

TEST_F(ScrollViewTest, ATapIsHandedOnAsBeganAndEndedWithoutScrolling) {
  down(kInside);
  move(kInside + Vec2{4, 3});  // inside the slop
  up(kInside + Vec2{4, 3});
  EXPECT_EQ(lower->phases, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_TRUE(ScrollView::isHandedOnTouchId(lower->lastId));
  EXPECT_EQ(lower->endedAt, (kInside + Vec2{4, 3}));
  EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
  EXPECT_EQ(recorder->rests, 0);
  EXPECT_TRUE(dispatcher().activeTouches().empty());
}

TEST_F(ScrollViewTest, TouchesOutsideTheFrameAndSecondFingersGoStraightDown) {
  down({50, 50});
  up({50, 50});
  EXPECT_EQ(lower->lastId, kFinger);

  down(kInside);
  dispatcher().touchesBegan({{2, kInside}});
  EXPECT_EQ(lower->lastId, 2);
  dispatcher().touchesEnded({{2, kInside}});
  up(kInside);
  EXPECT_EQ(lower->phases,
            (std::vector<std::string>{"began", "ended", "began", "began", "ended", "ended"}));
}

TEST_F(ScrollViewTest, ADragPastTheSlopCancelsTheHandedOnTouchAndScrolls) {
  down(kInside);
  move(kInside + Vec2{-6, 0});
  move(kInside + Vec2{-12, 0});  // past the 10-point slop: the drag starts here
  EXPECT_TRUE(view->isDragging());
  move(kInside + Vec2{-112, 0});
  EXPECT_EQ(lower->phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
  EXPECT_EQ(view->contentOffset(), (Vec2{100, 0}));
  EXPECT_EQ(recorder->dragsBegun, 1);
  up(kInside + Vec2{-112, 0});
  EXPECT_EQ(lower->phases.size(), 3u);  // no ended for the cancelled touch
}

TEST_F(ScrollViewTest, EdgesBounceOnlyOnAxesWhoseContentExceedsTheFrame) {
  struct Case {
    Size content;
    bool stretchesX, stretchesY;
  };
  const Case cases[] = {
      {{1600, 300}, true, false},
      {{400, 900}, false, true},
      {{1600, 900}, true, true},
      {{400, 300}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.content.width << " x " << c.content.height);
    view->setContentSize(c.content);
    view->setPagingEnabled(false);
    view->setContentOffset({0, 0});
    swipe(kInside, {150, 120}, 10);  // towards the top-left end: offsets below 0
    const Vec2 stretched = view->contentOffset();
    EXPECT_EQ(stretched.x < 0, c.stretchesX);
    EXPECT_EQ(stretched.y < 0, c.stretchesY);
    EXPECT_GT(stretched.x, -150);  // stretching resists the finger
    EXPECT_GT(stretched.y, -120);
    settle();
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
    dispatcher().cancelAllTouches();
  }
}

TEST_F(ScrollViewTest, WithoutBouncingTheOffsetStopsAtTheEnds) {
  view->setBounces(false);
  swipe(kInside, {150, 0}, 10);
  EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
  view->setContentOffset({1200, 0});
  swipe(kInside, {-150, 0}, 10);
  EXPECT_EQ(view->contentOffset(), (Vec2{1200, 0}));
}

TEST_F(ScrollViewTest, ScrollingDisabledHandsEveryPhaseOnAndNeverMoves) {
  view->setScrollEnabled(false);
  swipe(kInside, {-200, 0}, 4);
  settle();
  EXPECT_EQ(lower->phases, (std::vector<std::string>{"began", "moved", "moved", "moved", "moved", "ended"}));
  EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
  EXPECT_EQ(recorder->scrolls, 0);
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeastDistanceWithinTheContent) {
  struct Case {
    Vec2 from;
    Rect rect;
    Vec2 expected;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0, 200, 300}, {0, 0}},        // already shown
      {{0, 0}, {800, 0, 400, 300}, {800, 0}},      // a page to the right: its right edge shows
      {{0, 0}, {700, 0, 200, 100}, {500, 0}},
      {{800, 0}, {100, 0, 200, 300}, {100, 0}},    // to the left: its left edge shows
      {{0, 0}, {1500, 0, 400, 300}, {1200, 0}},    // past the end: clamped
      {{0, 0}, {200, 0, 1000, 300}, {200, 0}},     // wider than the frame: its left part
  };
  view->setPagingEnabled(false);
  for (const Case& c : cases) {
    view->setContentOffset(c.from);
    view->scrollRectToVisible(c.rect, false);
    EXPECT_EQ(view->contentOffset(), c.expected) << "rect x " << c.rect.origin.x;
  }
}

TEST_F(ScrollViewTest, AnAnimatedScrollArrivesOverFramesAndReportsItsEnd) {
  view->scrollRectToVisible({800, 0, 400, 300}, true);
  EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
  frames(10);
  const float midway = view->contentOffset().x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 800);
  frames(15);
  EXPECT_EQ(view->contentOffset(), (Vec2{800, 0}));
  EXPECT_EQ(recorder->animationsEnded, 1);
  EXPECT_EQ(recorder->rests, 0);
  EXPECT_EQ(view->state(), ScrollView::State::Idle);
}

TEST_F(ScrollViewTest, WithoutPagingAFlickCoastsToRestAndATouchCatchesIt) {
  view->setPagingEnabled(false);
  swipe(kInside, {-90, 0}, 3);
  const float atRelease = view->contentOffset().x;
  frames(10);
  EXPECT_TRUE(view->isDecelerating());
  EXPECT_GT(view->contentOffset().x, atRelease);

  // A finger on moving content stops it and is not handed on.
  lower->phases.clear();
  down(kInside);
  const float caught = view->contentOffset().x;
  frames(10);
  EXPECT_EQ(view->contentOffset().x, caught);
  up(kInside);
  EXPECT_TRUE(lower->phases.empty());
  EXPECT_EQ(recorder->rests, 1);

  // Left alone, a flick slows down and stops within the content.
  swipe(kInside, {-90, 0}, 3);
  settle();
  EXPECT_EQ(recorder->rests, 2);
  EXPECT_GT(view->contentOffset().x, caught);
  EXPECT_LE(view->contentOffset().x, 1200);
}

TEST_F(ScrollViewTest, AMenuItemUnderTheViewFiresOnATapButNotWhenADragStartsOnIt) {
  int fired = 0;
  Ptr<MenuItem> item = MenuItem::create([&](MenuItem&) { ++fired; });
  item->setContentSize({100, 100});
  Ptr<Menu> menu = Menu::create({item});
  menu->setPosition(0, 0);
  // The item's centre at view point kInside (scene y is the window height minus view y).
  item->setPosition(Director::instance().convertToGL(kInside));
  Ptr<Scene> scene = engine::create<Scene>();
  scene->addChild(menu);
  Director::instance().runWithScene(scene);
  frames(1);

  down(kInside);
  EXPECT_TRUE(item->isSelected());
  up(kInside);
  EXPECT_EQ(fired, 1);

  down(kInside);
  move(kInside + Vec2{-30, 0});
  EXPECT_FALSE(item->isSelected());  // the drag took the touch back
  move(kInside + Vec2{-40, 0});
  up(kInside + Vec2{-40, 0});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(view->contentOffset(), (Vec2{10, 0}));
}

TEST_F(ScrollViewTest, AHandlerBelowThatCancelsEveryTouchOnTouchDownLeavesTheViewWorking) {
  lower->cancelAllOnBegan = true;
  down(kInside);
  up(kInside);
  EXPECT_FALSE(view->isTracking());
  swipe(kInside, {-100, 0}, 5);
  EXPECT_GT(view->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, RemovingTheViewCancelsTheHandedOnTouch) {
  down(kInside);
  view->removeFromView();
  EXPECT_EQ(lower->phases, (std::vector<std::string>{"began", "cancelled"}));
  up(kInside);
  down(kInside);  // no longer over the view: the real finger reaches the handler
  EXPECT_EQ(lower->lastId, kFinger);
}

}  // namespace
}  // namespace engine
