/*
 * Feeds finger events to a TouchDispatcher and compares the exact order of the calls its handlers
 * receive. Handlers write to one shared log, which take() returns and empties, so each check
 * covers only the events since the last one. Targeted handlers are offered each new touch singly
 * and may claim it, while standard handlers get sets of touches after them. Many tests change the
 * list of handlers, or drop a handler, from inside a call-back, because that is where order and
 * lifetime are easiest to break.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "engine/touch/TouchDispatcher.h"

using engine::make;
using engine::Ptr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchSet;
using engine::Vec2;

namespace {

using Log = std::vector<std::string>;

// Logs "<name>.<phase>:<id>,<id>..."; claims a began touch when `claims` says so.
class Handler : public engine::Ref,
                public engine::TargetedTouchDelegate,
                public engine::StandardTouchDelegate {
 public:
  // The log and the counter belong to the fixture and must outlive the handler; the counter may be
  // null.
  Handler(std::string name, Log* log, int* destroyed = nullptr)
      : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~Handler() override {
    if (destroyed_) ++*destroyed_;
  }

  // onBegan runs before the claim is returned, so a test can remove the handler first and still
  // have it answer true.
  bool touchBegan(Touch& t) override {
    write("began", t);
    if (onBegan) onBegan(t);
    return claims(t);
  }
  void touchMoved(Touch& t) override { write("moved", t); }
  void touchEnded(Touch& t) override { write("ended", t); }
  void touchCancelled(Touch& t) override { write("cancelled", t); }
  void touchesBegan(const TouchSet& s) override { write("began", s); }
  void touchesMoved(const TouchSet& s) override { write("moved", s); }
  void touchesEnded(const TouchSet& s) override { write("ended", s); }
  void touchesCancelled(const TouchSet& s) override { write("cancelled", s); }

  std::function<bool(Touch&)> claims = [](Touch&) { return true; };
  std::function<void(Touch&)> onBegan;
  // Raw pointers, kept for comparing identity; they do not keep a touch alive.
  std::vector<Touch*> seen;

 private:
  void write(const char* phase, Touch& t) {
    seen.push_back(&t);
    log_->push_back(name_ + "." + phase + ":" + std::to_string(t.id()));
  }
  // The ids follow the order of the set, so the log also shows how the dispatcher sorts the
  // touches.
  void write(const char* phase, const TouchSet& s) {
    std::string ids;
    for (Touch* t : s) ids += (ids.empty() ? "" : ",") + std::to_string(t->id());
    log_->push_back(name_ + "." + phase + ":" + ids);
  }
  std::string name_;
  Log* log_;
  int* destroyed_;
};

class TouchDispatch : public ::testing::Test {
 protected:
  // The dispatcher holds no strong reference, so the caller must keep the returned pointer for as
  // long as the handler should be called.
  Ptr<Handler> targeted(const std::string& name, int priority, bool swallows = false) {
    Ptr<Handler> h = make<Handler>(name, &log, &destroyed);
    dispatcher.addTargetedDelegate(h.get(), priority, swallows);
    return h;
  }
  Ptr<Handler> standard(const std::string& name, int priority) {
    Ptr<Handler> h = make<Handler>(name, &log, &destroyed);
    dispatcher.addStandardDelegate(h.get(), priority);
    return h;
  }
  void down(int64_t id, Vec2 at = {1, 1}) { dispatcher.touchesBegan({{id, at}}); }
  void move(int64_t id, Vec2 at = {2, 2}) { dispatcher.touchesMoved({{id, at}}); }
  void up(int64_t id, Vec2 at = {2, 2}) { dispatcher.touchesEnded({{id, at}}); }
  // Leaves an empty log behind, which is why some tests call it just to discard the events of
  // their setup.
  Log take() { return std::exchange(log, {}); }

  TouchDispatcher dispatcher;
  Log log;
  int destroyed = 0;
};

}  // namespace

TEST_F(TouchDispatch, TargetedByPriorityAndRegistrationThenStandard) {
  auto s = standard("s-128", -128);
  auto t1 = targeted("t1", 1);
  auto t0a = targeted("t0a", 0);
  auto tMenu = targeted("t-128", -128);
  auto t0b = targeted("t0b", 0);
  for (auto* h : {t1.get(), t0a.get(), tMenu.get(), t0b.get()}) h->claims = [](Touch&) { return false; };
  down(1);
  // Lower numbers come first and equal ones keep their order of registration (t0a before t0b). The
  // standard handler comes last although it was added first and has the lowest number, because
  // priorities count only within a kind.
  EXPECT_EQ(take(), (Log{"t-128.began:1", "t0a.began:1", "t0b.began:1", "t1.began:1", "s-128.began:1"}));
}

TEST_F(TouchDispatch, LaterPhasesGoOnlyToTheClaimer) {
  auto claimer = targeted("claimer", 0);
  auto passer = targeted("passer", 1);
  auto s = standard("s", 0);
  // Finger 1 has a claimer and finger 2 has none, so later phases of finger 2 reach the standard
  // handler alone.
  claimer->claims = [](Touch& t) { return t.id() == 1; };
  passer->claims = [](Touch&) { return false; };
  dispatcher.touchesBegan({{1, {1, 1}}, {2, {5, 5}}});
  take();
  dispatcher.touchesMoved({{1, {2, 2}}, {2, {6, 6}}});
  // The claimer does not swallow, so the standard handler still sees finger 1, together with
  // finger 2 in one call.
  EXPECT_EQ(take(), (Log{"claimer.moved:1", "s.moved:1,2"}));
  up(1);
  EXPECT_EQ(take(), (Log{"claimer.ended:1", "s.ended:1"}));
  dispatcher.touchesCancelled({{2, {6, 6}}});
  EXPECT_EQ(take(), (Log{"s.cancelled:2"}));
  move(1);  // gone: ignored
  up(7);    // never down: ignored
  EXPECT_EQ(take(), Log{});
}

TEST_F(TouchDispatch, SwallowingHidesTheClaimedTouchFromLowerHandlers) {
  auto menu = targeted("menu", -128, true);
  auto game = targeted("game", 0);
  auto s = standard("s", 0);
  menu->claims = [](Touch& t) { return t.id() == 1; };
  dispatcher.touchesBegan({{1, {1, 1}}, {2, {5, 5}}});
  // The menu is offered both fingers and claims only 1. That one goes no further; 2 passes on to
  // the game, which claims it by default, and to the standard handler.
  EXPECT_EQ(take(), (Log{"menu.began:1", "menu.began:2", "game.began:2", "s.began:2"}));
  dispatcher.touchesMoved({{1, {2, 2}}, {2, {6, 6}}});
  EXPECT_EQ(take(), (Log{"menu.moved:1", "game.moved:2", "s.moved:2"}));
  dispatcher.touchesEnded({{1, {2, 2}}});
  EXPECT_EQ(take(), (Log{"menu.ended:1"}));
}

TEST_F(TouchDispatch, HandlersAddedDuringADispatchWaitForItsEndAndRemovedOnesStopAtOnce) {
  auto first = targeted("first", 0);
  auto second = targeted("second", 1);
  auto s = standard("s", 0);
  first->claims = [](Touch&) { return false; };
  second->claims = [](Touch&) { return false; };
  Ptr<Handler> late;
  first->onBegan = [&](Touch&) {
    // The hook runs again for the second finger and must not repeat the changes.
    if (late) return;
    late = make<Handler>("late", &log);
    late->claims = [](Touch&) { return false; };
    dispatcher.addTargetedDelegate(late.get(), -1, false);
    dispatcher.removeDelegate(second.get());
    dispatcher.removeDelegate(s.get());
    // hasDelegate follows a change at once, even for the added handler, which gets no call before
    // the running dispatch is over.
    EXPECT_FALSE(dispatcher.hasDelegate(second.get()));
    EXPECT_TRUE(dispatcher.hasDelegate(late.get()));
  };
  down(1);
  EXPECT_EQ(take(), (Log{"first.began:1"}));  // no call-back reaches a removed handler
  down(2);
  // The new handler has priority -1, so from the next touch on it comes before first.
  EXPECT_EQ(take(), (Log{"late.began:2", "first.began:2"}));
}

TEST_F(TouchDispatch, RemovedHandlersForgetTheirClaimedTouches) {
  auto h = targeted("h", 0);
  down(1);
  dispatcher.removeDelegate(h.get());
  // The same handler returns as a new entry without its claim on finger 1, so the rest of that
  // touch is not delivered to it.
  dispatcher.addTargetedDelegate(h.get(), 0, false);
  take();
  move(1);
  up(1);
  EXPECT_EQ(take(), Log{});

  // The same, removed from inside its own call-back.
  h->onBegan = [&](Touch&) { dispatcher.removeDelegate(h.get()); };
  // The handler removes itself and then still returns true; that late claim must not pass to the
  // entry added below.
  down(2);
  h->onBegan = nullptr;
  dispatcher.addTargetedDelegate(h.get(), 0, false);
  take();
  up(2);
  EXPECT_EQ(take(), Log{});
}

TEST_F(TouchDispatch, ASwallowingHandlerThatLeavesWhileClaimingKeepsTheFingerFromTheRest) {
  auto below = targeted("below", 1);
  auto s = standard("s", 0);
  auto catcher = targeted("catcher", 0, true);
  // Its true comes after it has left the dispatcher, yet the swallowing must hold for the whole
  // touch. Otherwise the handlers below would get a finger that was meant for the catcher, or its
  // move and end.
  catcher->onBegan = [&](Touch&) { dispatcher.removeDelegate(catcher.get()); };
  down(1);
  move(1);
  up(1);
  EXPECT_EQ(take(), (Log{"catcher.began:1"}));
  down(2);  // the next finger finds the handlers left
  EXPECT_EQ(take(), (Log{"below.began:2", "s.began:2"}));

  // One that does not swallow lets the touch go on, as before.
  auto passer = targeted("passer", 0, false);
  passer->onBegan = [&](Touch&) { dispatcher.removeDelegate(passer.get()); };
  down(3);
  EXPECT_EQ(take(), (Log{"passer.began:3", "below.began:3", "s.began:3"}));
}

TEST_F(TouchDispatch, RemoveAllOutsideAndDuringADispatch) {
  auto a = targeted("a", 0);
  auto b = targeted("b", 1);
  a->claims = [](Touch&) { return false; };
  // b is registered and next in line, but must not be called once the list is emptied under the
  // running dispatch.
  a->onBegan = [&](Touch&) { dispatcher.removeAllDelegates(); };
  down(1);
  EXPECT_EQ(take(), (Log{"a.began:1"}));
  EXPECT_FALSE(dispatcher.hasDelegate(a.get()));
  down(2);
  EXPECT_EQ(take(), Log{});

  auto c = standard("c", 0);
  dispatcher.removeAllDelegates();
  down(3);
  EXPECT_EQ(take(), Log{});
}

TEST_F(TouchDispatch, CancelAllTouchesLetsEveryFingerGo) {
  auto h = targeted("h", 0);
  auto s = standard("s", 0);
  dispatcher.touchesBegan({{5, {1, 1}}, {3, {2, 2}}});
  take();
  dispatcher.cancelAllTouches();
  // The fingers came down as 5 and 3 but are cancelled in order of id. The targeted handler gets a
  // call for each finger, the standard one a single call with both.
  EXPECT_EQ(take(), (Log{"h.cancelled:3", "h.cancelled:5", "s.cancelled:3,5"}));
  EXPECT_TRUE(dispatcher.activeTouches().empty());
  move(3);
  up(5);
  EXPECT_EQ(take(), Log{});
}

TEST_F(TouchDispatch, TouchObjectPersistsAndLocationsComeBackBitForBit) {
  auto h = targeted("h", 0);
  // The values are chosen to show small changes: 1e-40f is subnormal and would be lost by flushing
  // to zero, and -0.0f equals 0.0f under ==. Hence the comparison by bits below.
  const Vec2 begin{0.1f, 767.99994f}, moved{123.456f, 1e-40f}, end{-0.0f, 3.3333333f};
  dispatcher.touchesBegan({{9, begin}});
  ASSERT_EQ(dispatcher.activeTouches().size(), 1u);
  Touch* touch = dispatcher.activeTouches()[0].get();
  EXPECT_EQ(std::bit_cast<uint64_t>(touch->locationInView()), std::bit_cast<uint64_t>(begin));
  dispatcher.touchesMoved({{9, moved}});
  EXPECT_EQ(std::bit_cast<uint64_t>(touch->locationInView()), std::bit_cast<uint64_t>(moved));
  EXPECT_EQ(std::bit_cast<uint64_t>(touch->previousLocationInView()), std::bit_cast<uint64_t>(begin));
  // Holds the touch past its end, so that its last location can still be read through the raw
  // pointer.
  Ptr<Touch> keep(touch);
  dispatcher.touchesEnded({{9, end}});
  EXPECT_EQ(std::bit_cast<uint64_t>(touch->locationInView()), std::bit_cast<uint64_t>(end));
  // One Touch object serves all three phases, so handlers may recognise a finger by its address.
  EXPECT_EQ(h->seen, (std::vector<Touch*>{touch, touch, touch}));
}

TEST_F(TouchDispatch, DeadHandlersAreSkipped) {
  auto alive = targeted("alive", 1);
  targeted("dead", 0);  // the dispatcher does not keep it
  auto deadStandard = standard("deadStandard", 0);
  deadStandard.reset();
  // Both are destroyed although they are still registered, which shows that registering does not
  // keep a handler alive.
  EXPECT_EQ(destroyed, 2);
  down(1);
  EXPECT_EQ(take(), (Log{"alive.began:1"}));
}

TEST_F(TouchDispatch, HandlerDroppedInsideItsOwnCallBackLivesUntilItReturns) {
  Ptr<Handler> h = targeted("h", 0);
  Handler* raw = h.get();
  bool usable = false;
  raw->onBegan = [&](Touch&) {
    dispatcher.removeDelegate(raw);
    h.reset();  // the last strong reference goes, as when a screen is replaced
    // raw is read after the last outside reference has gone, and the running lambda is itself
    // stored in the handler. The dispatcher must therefore hold the handler for the length of the
    // call; the count goes from 0 here to 1 once down() returns.
    usable = destroyed == 0 && !raw->seen.empty();
  };
  down(1);
  EXPECT_TRUE(usable);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(TouchDispatch, RegisteringAgainReplacesTheOldEntry) {
  auto h = targeted("h", 5);
  auto other = targeted("other", 0);
  other->claims = [](Touch&) { return false; };
  h->claims = [](Touch&) { return false; };
  dispatcher.addTargetedDelegate(h.get(), -5, false);
  down(1);
  // Moved from 5 to -5, h now comes before other, and its single line shows that the old entry is
  // gone.
  EXPECT_EQ(take(), (Log{"h.began:1", "other.began:1"}));
}

TEST_F(TouchDispatch, FingersThatTouchWhileEventsAreOffStayUnseen) {
  auto h = targeted("h", 0);
  auto s = standard("s", 0);
  dispatcher.setDispatchEvents(false);
  down(1);
  dispatcher.setDispatchEvents(true);
  // The finger's start was not dispatched, so its move and end are dropped too; handlers do not
  // get a later phase without a began.
  move(1);
  up(1);
  EXPECT_EQ(take(), Log{});
  down(2);
  up(2);
  EXPECT_EQ(take(), (Log{"h.began:2", "s.began:2", "h.ended:2", "s.ended:2"}));
}

TEST_F(TouchDispatch, TouchCancelledFromInsideItsBeganCallBackGoesNoFurther) {
  auto opener = targeted("opener", 0);
  auto below = targeted("below", 1);
  opener->claims = [](Touch&) { return false; };
  opener->onBegan = [&](Touch&) { dispatcher.cancelAllTouches(); };  // a modal view takes over
  down(1);
  // The opener hears no cancelled either, since it had not claimed the touch.
  EXPECT_EQ(take(), (Log{"opener.began:1"}));  // the handlers below never see the cancelled touch
  opener->onBegan = nullptr;
  down(1);  // the same finger id again is a new touch
  move(1);
  EXPECT_EQ(take(), (Log{"opener.began:1", "below.began:1", "below.moved:1"}));
}
