// Alerts: the delegate learns which button was pressed, nothing under an alert gets a touch
// while it is up, a second alert waits its turn, and the delegate may take the alert down
// (or put another up) from inside its own call-back.

#include <nlohmann/json.hpp>

#include "OverlayFixture.h"
#include "engine/render/SceneDump.h"
#include "engine/ui/AlertView.h"
#include "engine/ui/LeaderboardOverlay.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Writes each call-back as "name tag:index", so tests with two alerts can tell them apart. The
// hook runs after the line is written, so whatever it sets off is logged after the click.
class AlertRecorder : public Ref, public AlertViewDelegate {
 public:
  void clickedButtonAtIndex(AlertView& alert, int index) override {
    events.push_back("clicked " + std::to_string(alert.tag()) + ":" + std::to_string(index));
    if (onClick) onClick(alert, index);
  }
  void willDismissWithButtonIndex(AlertView& alert, int index) override {
    events.push_back("will " + std::to_string(alert.tag()) + ":" + std::to_string(index));
  }
  void didDismissWithButtonIndex(AlertView& alert, int index) override {
    events.push_back("did " + std::to_string(alert.tag()) + ":" + std::to_string(index));
  }
  std::vector<std::string> events;
  std::function<void(AlertView&, int)> onClick;
};

class AlertViewTest : public OverlayFixture {
 protected:
  // The fixture owns the recorder, which keeps the delegate alive for the whole test.
  Ptr<AlertView> makeAlert(int tag, std::string cancel, std::vector<std::string> others) {
    Ptr<AlertView> alert = AlertView::create("Reset", "Start the game over?", std::move(cancel), std::move(others));
    alert->setTag(tag);
    alert->setDelegate(recorder.get());
    return alert;
  }
  Ptr<AlertRecorder> recorder = make<AlertRecorder>();
};

TEST_F(AlertViewTest, TheDelegateGetsTheIndexOfThePressedButton) {
  struct Case {
    std::string cancel;
    std::vector<std::string> others;
    int pressed;
    std::string title;
  };
  // The cancel button takes index 0 and the others follow it. Without a cancel title the others
  // start at 0 themselves, so index 2 of One, Two, Three is Three.
  const Case cases[] = {
      {"Cancel", {"OK"}, 0, "Cancel"},
      {"Cancel", {"OK"}, 1, "OK"},
      {"", {"One", "Two", "Three"}, 2, "Three"},
      {"Cancel", {"One", "Two"}, 0, "Cancel"},
      {"Close", {}, 0, "Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    recorder->events.clear();
    Ptr<AlertView> alert = makeAlert(5, c.cancel, c.others);
    alert->show();
    ASSERT_NE(alert->buttonAtIndex(c.pressed), nullptr);
    EXPECT_EQ(alert->buttonAtIndex(c.pressed)->title(), c.title);
    tap(alert->buttonAtIndex(c.pressed));
    const std::string i = "5:" + std::to_string(c.pressed);
    // The order is fixed: the click first, then the two steps of the dismissal, all with the same
    // index.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"clicked " + i, "will " + i, "did " + i}));
    EXPECT_FALSE(alert->isShown());
    EXPECT_EQ(alert->parent(), nullptr);
  }
}

TEST_F(AlertViewTest, ButtonsStandInARowOfTwoOrAColumnWithCancelAtTheBottom) {
  Ptr<AlertView> pair = makeAlert(1, "Cancel", {"OK"});
  pair->show();
  const Vec2 cancel = pair->buttonAtIndex(0)->position(), ok = pair->buttonAtIndex(1)->position();
  EXPECT_LT(cancel.x, ok.x);
  EXPECT_EQ(cancel.y, ok.y);
  // Only one alert is up at a time, so the pair must go before the column can be shown.
  pair->dismissWithClickedButtonIndex(0, false);

  Ptr<AlertView> column = makeAlert(2, "Cancel", {"A", "B"});
  column->show();
  const float a = column->buttonAtIndex(1)->position().y, b = column->buttonAtIndex(2)->position().y;
  // y grows upwards here, so a larger y is higher: A, then B, then Cancel at the bottom.
  EXPECT_GT(a, b);
  EXPECT_GT(b, column->buttonAtIndex(0)->position().y);
  EXPECT_EQ(column->cancelButtonIndex(), 0);
  // The buttons have indexes 0 to 2; one past the end gives an empty title instead of failing.
  EXPECT_EQ(column->buttonTitleAtIndex(3), "");
}

TEST_F(AlertViewTest, NothingUnderAnAlertGetsATouchUntilItIsDismissed) {
  dispatcher().touchesBegan({{3, {100, 100}}});  // a finger already on the menu
  Ptr<AlertView> alert = makeAlert(1, "Cancel", {"OK"});
  alert->show();
  // Showing the alert cancels the touch that was under way, so the menu is not left waiting for
  // its end.
  EXPECT_EQ(menu->phases, (std::vector<std::string>{"began", "cancelled"}));
  dispatcher().touchesEnded({{3, {100, 100}}});

  menu->phases.clear();
  game->phases.clear();
  // The scroller covers the whole window, so the touch at 100, 100 would surely start tracking if
  // the alert let it through.
  Ptr<ScrollView> scroller = ScrollView::create({{0, 0}, Director::instance().winSize()});
  scroller->addToView();
  dispatcher().touchesBegan({{4, {100, 100}}});
  EXPECT_FALSE(scroller->isTracking());  // the scroll views over the GL view are under it too
  dispatcher().touchesEnded({{4, {100, 100}}});
  scroller->removeFromView();
  tapAt({100, 100});                        // beside the panel
  tapAt(viewCentreOf(*alert->buttonAtIndex(0)) + Vec2{0, -40});  // on the panel, off the buttons
  EXPECT_TRUE(menu->phases.empty());
  EXPECT_TRUE(game->phases.empty());
  EXPECT_TRUE(recorder->events.empty());

  tap(alert->buttonAtIndex(1));
  tapAt({100, 100});
  // Just one pair of phases: the same spot reaches the menu again, while the tap that closed the
  // alert did not.
  EXPECT_EQ(menu->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(AlertViewTest, ASecondAlertWaitsUntilTheFirstIsDismissed) {
  Ptr<AlertView> first = makeAlert(1, "OK", {});
  Ptr<AlertView> second = makeAlert(2, "OK", {});
  first->show();
  second->show();
  second->show();  // already waiting: stays where it is
  EXPECT_TRUE(first->isShown());
  EXPECT_FALSE(second->isShown());
  // One waiting although show was called twice, so the alert will not come up a second time.
  EXPECT_EQ(AlertQueue::instance().waiting(), 1u);
  EXPECT_EQ(second->parent(), nullptr);

  tap(first->buttonAtIndex(0));
  // The dismissal of the first alert brings up the next within the same tap, without a further
  // step of the director.
  EXPECT_TRUE(second->isShown());
  EXPECT_EQ(second->parent(), scene.get());
  tap(second->buttonAtIndex(0));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"clicked 1:0", "will 1:0", "did 1:0", "clicked 2:0",
                                                        "will 2:0", "did 2:0"}));
  EXPECT_EQ(AlertQueue::instance().current(), nullptr);

  // A waiting alert dismissed before its turn never comes up.
  first->show();
  second->show();
  // Dismissing takes the alert out of the queue, so nothing is left to come up when the first one
  // goes.
  second->dismissWithClickedButtonIndex(0, false);
  first->dismissWithClickedButtonIndex(0, false);
  EXPECT_FALSE(second->isShown());
  EXPECT_EQ(AlertQueue::instance().current(), nullptr);
}

TEST_F(AlertViewTest, TheDelegateMayDismissAndShowAnotherFromInsideItsCallBack) {
  Weak<AlertView> gone;
  Ptr<AlertView> next = makeAlert(2, "OK", {});
  recorder->onClick = [&](AlertView& alert, int index) {
    // This runs inside the button's own tap, which would dismiss the alert as well. The expected
    // events hold one will and one did, so the second dismissal must do nothing.
    alert.dismissWithClickedButtonIndex(index, true);
    // The next alert is asked for while the tap on the old one is still being handled.
    next->show();
  };
  {
    Ptr<AlertView> alert = makeAlert(1, "Cancel", {"Reset"});
    gone = alert;
    alert->show();
    // A raw pointer into the alert, taken before the test gives up its own reference; it is valid
    // only while the alert is up.
    OverlayButton* reset = alert->buttonAtIndex(1);
    alert = nullptr;  // the queue and the stack keep it while it is up
    tap(reset);
  }
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"clicked 1:1", "will 1:1", "did 1:1"}));
  // Nothing may hold on to the alert once its tap has finished, or it would leak.
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(next->isShown());

  // Without this the next click would run the hook again and call show on the alert it had just
  // dismissed.
  recorder->onClick = nullptr;
  tap(next->buttonAtIndex(0));
  EXPECT_FALSE(next->isShown());
}

TEST_F(AlertViewTest, AnAlertWithoutADelegateStillGoesDownAndStaysOverANewScene) {
  Ptr<AlertView> alert = AlertView::create("Note", "", "OK");
  alert->show();
  Ptr<Scene> other = engine::create<Scene>();
  Director::instance().replaceScene(other);
  // The new scene takes over during a step, and the alert must have moved to it by then.
  Director::instance().step();
  EXPECT_EQ(alert->parent(), other.get());
  tapAt({100, 100});
  // The alert still blocks the touches after the move, so a change of scene does not open a gap.
  EXPECT_TRUE(menu->phases.empty());
  tap(alert->buttonAtIndex(0));
  EXPECT_FALSE(alert->isShown());
  EXPECT_EQ(alert->parent(), nullptr);
}

TEST_F(AlertViewTest, AnOverlayPutUpOverAnAlertTakesTheTouchesUntilItCloses) {
  Ptr<AlertView> alert = makeAlert(1, "OK", {});
  alert->show();
  Ptr<LeaderboardOverlay> board = LeaderboardOverlay::create(nullptr, "frogs");
  board->show();
  // The overlay shown later must be drawn above the alert, to match the order in which touches are
  // taken.
  EXPECT_GT(board->zOrder(), alert->zOrder());
  // The left end of the alert's wide button, beside the board's "Done".
  const Vec2 onAlertButton = viewCentreOf(*alert->buttonAtIndex(0)) + Vec2{-100, 0};
  tapAt(onAlertButton);
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_TRUE(board->isPresented());
  tap(board->doneButton());
  tapAt(onAlertButton);
  // The same point, blocked a moment ago, hits the alert's button once the board has closed.
  EXPECT_EQ(recorder->events.front(), "clicked 1:0");
}

TEST_F(AlertViewTest, TheSceneDumpShowsTheButtonsByTitleWhereTheyCanBeTapped) {
  Ptr<AlertView> alert = makeAlert(1, "Cancel", {"OK"});
  alert->show();
  const std::string text = SceneDump::dumpRunningSceneText();
  EXPECT_NE(text.find("\"AlertView\""), std::string::npos);
  EXPECT_NE(text.find("\"OK\""), std::string::npos);

  // Find "OK" as a script would: by its text, then tap the middle of its bounds.
  std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& n) {
    // Searches depth first and needs both the class and the text to match, so a label that reads
    // OK is not taken for the button.
    if (n.value("class", "") == "OverlayButton" && n.value("text", "") == "OK") return &n;
    for (const auto& child : n["children"]) {
      if (const nlohmann::json* hit = find(child)) return hit;
    }
    // The lambda's return type is deduced, so the null has to be cast to the type of the other
    // returns.
    return static_cast<const nlohmann::json*>(nullptr);
  };
  const nlohmann::json dump = SceneDump::dumpRunningScene();
  const nlohmann::json* ok = find(dump);
  ASSERT_NE(ok, nullptr);
  const auto& b = (*ok)["bounds"];
  // Bounds are x, y, width and height, so the middle lies half the size from the corner: 100, 50,
  // 80, 40 gives 140, 70.
  const Vec2 centre{b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
  // Bounds are in the scene's coordinates and taps in the view's, so the point is converted first.
  tapAt(Director::instance().convertToUI(centre));
  EXPECT_EQ(recorder->events.front(), "clicked 1:1");
}

}  // namespace
}  // namespace engine
