// The leaderboard overlay lists the kept scores best first and "Done" takes it down and
// tells the delegate; without a service or scores it shows one empty row and still closes.
// Given several boards, its arrows move between them, each with its own scores; the panel
// and its texts stay within the window on every device.

#include "OverlayFixture.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "engine/ui/LeaderboardOverlay.h"

#include <cmath>
#include <functional>

#include "engine/render/LabelTTF.h"

namespace engine {
namespace {

// Reads the overlay's state inside the callback itself, so a test can tell whether the overlay was
// already down when its delegate heard of it.
class DoneRecorder : public Ref, public LeaderboardOverlayDelegate {
 public:
  void leaderboardOverlayDidFinish(LeaderboardOverlay& overlay) override {
    ++finished;
    wasUpWhenTold = overlay.isPresented();
  }
  int finished = 0;
  // Starts true, so the later EXPECT_FALSE also fails when the callback never ran.
  bool wasUpWhenTold = true;
};

// Every text under `node`, in drawing order.
void collectTexts(const Node& node, std::vector<std::string>& out) {
  // A node's own text goes in before those of its children, and siblings follow in children()
  // order. The expected lists below therefore fix the order of the nodes as well as their words.
  if (const auto* text = dynamic_cast<const DumpTextProvider*>(&node)) out.push_back(text->dumpText());
  for (const Ptr<Node>& child : node.children()) collectTexts(*child, out);
}

using LeaderboardOverlayTest = OverlayFixture;

TEST_F(LeaderboardOverlayTest, ShowsRankPlayerAndScoreRowsAndDoneClosesIt) {
  auto service = make<FakeGameCenter>();
  service->scoresToLoad = {{"frogs", "Ann", 9000, 1, 0}, {"frogs", "Bob", 7500, 2, 0}};
  Ptr<LeaderboardOverlay> overlay = LeaderboardOverlay::create(service, "frogs", "Best jumpers");
  auto recorder = make<DoneRecorder>();
  // Only the raw pointer is handed over; the local Ptr keeps the recorder alive until the end of
  // the test.
  overlay->setDelegate(recorder.get());
  overlay->show();

  EXPECT_EQ(overlay->parent(), scene.get());
  // The row index counts from 0 while the rank shown counts from 1, so row 1 is rank 2.
  EXPECT_EQ(overlay->rowTexts(1), (std::vector<std::string>{"2", "Bob", "7500"}));
  std::vector<std::string> texts;
  collectTexts(*overlay, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"Best jumpers", "1", "Ann", "9000", "2", "Bob", "7500", "Done", "Done"}));

  tapAt({20, 20});  // modal: the scene under it gets nothing
  EXPECT_TRUE(menu->phases.empty());
  tap(overlay->doneButton());
  EXPECT_EQ(recorder->finished, 1);
  EXPECT_FALSE(recorder->wasUpWhenTold);
  EXPECT_EQ(overlay->parent(), nullptr);
  tapAt({20, 20});
  // The menu handler claims each touch that reaches it, so two phases mean that only this last tap
  // got through. Had the tap on "Done" leaked too, there would be four.
  EXPECT_EQ(menu->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(LeaderboardOverlayTest, WithoutScoresOrServiceItShowsTheEmptyRowAndCapsLongBoards) {
  Ptr<LeaderboardOverlay> empty = LeaderboardOverlay::create(nullptr, "frogs");
  empty->show();
  std::vector<std::string> texts;
  collectTexts(*empty, texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), LeaderboardOverlay::kEmptyText), texts.end());
  EXPECT_TRUE(empty->rows().empty());
  tap(empty->doneButton());  // no delegate: closes all the same
  EXPECT_FALSE(empty->isPresented());

  auto service = make<FakeGameCenter>();
  // Ranks 1 to 14 with scores 99 down to 86, more than the overlay lists.
  for (int rank = 1; rank <= 14; ++rank) service->scoresToLoad.push_back({"frogs", "P", 100 - rank, rank, 0});
  Ptr<LeaderboardOverlay> full = LeaderboardOverlay::create(service, "frogs");
  full->show();
  EXPECT_EQ(full->rows().size(), LeaderboardOverlay::kMaxRows);
  // The cut is made at the bottom of the board: ranks 11 to 14 are left out and the best ten stay.
  EXPECT_EQ(full->rows().back().rank, 10);
}

// A world-space box of a node.
Rect worldBox(const Node& node) {
  // Converts two opposite corners and sorts them, so the box has a positive size even if the
  // transform mirrors the node: corners (30, 50) and (10, 20) give origin (10, 20) and size 20 x
  // 30. Two corners are enough only while nodes are not rotated.
  const Size s = node.contentSize();
  const Vec2 a = node.convertToWorldSpace({0, 0});
  const Vec2 b = node.convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool within(const Rect& inner, const Rect& outer) {
  // Absorbs float rounding from the conversions: an edge at -0.005 still counts as inside a window
  // that starts at 0. Touching edges count as inside.
  constexpr float kSlack = 0.01f;
  return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
         inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// The order matters to the tests: "pond" is index 0 and "moon" index 2, so moving on from "moon"
// has to wrap.
std::vector<LeaderboardBoard> threeBoards() {
  return {{"pond", "Pond"}, {"sky", "Sky"}, {"moon", "Moon"}};
}

TEST_F(LeaderboardOverlayTest, TheArrowsMoveBetweenTheBoardsEachWithItsOwnScores) {
  auto service = make<FakeGameCenter>();
  // One score for "pond", two for "moon" and none for "sky", so each board must show a different
  // number of rows.
  service->scoresToLoad = {{"pond", "Ann", 300, 1, 0}, {"moon", "Bob", 70, 1, 0}, {"moon", "Cy", 60, 2, 0}};
  Ptr<LeaderboardOverlay> overlay = LeaderboardOverlay::createWithBoards(service, threeBoards());
  auto recorder = make<DoneRecorder>();
  overlay->setDelegate(recorder.get());
  overlay->show();
  ASSERT_NE(overlay->previousButton(), nullptr);
  ASSERT_NE(overlay->nextButton(), nullptr);

  // Walks the tree afresh on each call, so it gives what is on the overlay at that moment.
  auto shown = [&] {
    std::vector<std::string> texts;
    collectTexts(*overlay, texts);
    return texts;
  };
  EXPECT_EQ(overlay->leaderboard(), "pond");
  EXPECT_EQ(shown(), (std::vector<std::string>{"Pond", "1", "Ann", "300", "<", "<", ">", ">", "Done", "Done"}));

  tap(overlay->nextButton());
  EXPECT_EQ(overlay->title(), "Sky");
  // The service still holds three scores, but none of them is for this board.
  EXPECT_TRUE(overlay->rows().empty());
  tap(overlay->nextButton());
  EXPECT_EQ(overlay->title(), "Moon");
  EXPECT_EQ(overlay->rowTexts(1), (std::vector<std::string>{"2", "Cy", "60"}));
  const std::vector<std::string> moon = shown();
  EXPECT_EQ(std::count(moon.begin(), moon.end(), "Ann"), 0);  // the old rows are gone

  // Round from the last to the first, and back.
  tap(overlay->nextButton());
  // Index 2 goes on to 0; the next tap takes 0 back to 2.
  EXPECT_EQ(overlay->boardIndex(), 0u);
  tap(overlay->previousButton());
  EXPECT_EQ(overlay->title(), "Moon");

  // A score kept since the board was last shown appears when it comes up again.
  service->scoresToLoad.push_back({"sky", "Dee", 5, 1, 0});
  // "sky" was empty on the first visit, so this row shows only if the scores are asked for again
  // when the board comes up.
  tap(overlay->previousButton());
  EXPECT_EQ(overlay->rowTexts(0), (std::vector<std::string>{"1", "Dee", "5"}));

  EXPECT_TRUE(overlay->isPresented());
  // Five moves between boards have neither closed the overlay nor told the delegate.
  EXPECT_EQ(recorder->finished, 0);
  tap(overlay->doneButton());
  EXPECT_EQ(recorder->finished, 1);
  EXPECT_FALSE(overlay->isPresented());
}

TEST_F(LeaderboardOverlayTest, TheFirstBoardShownIsTheNamedOneOrElseTheFirst) {
  const struct {
    const char* first;
    size_t index;
  } cases[] = {{"moon", 2}, {"", 0}, {"no-such-board", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // No service is needed to choose the board, as the choice rests on the ids alone.
    Ptr<LeaderboardOverlay> overlay = LeaderboardOverlay::createWithBoards(nullptr, threeBoards(), c.first);
    overlay->show();
    EXPECT_EQ(overlay->boardIndex(), c.index);
    // Taken down in each pass, so that overlays do not pile up on one another.
    overlay->dismiss();
  }

  Ptr<LeaderboardOverlay> none = LeaderboardOverlay::createWithBoards(nullptr, {});
  none->show();
  EXPECT_EQ(none->title(), LeaderboardOverlay::kDefaultTitle);
  EXPECT_EQ(none->previousButton(), nullptr);  // one board: no arrows
  EXPECT_EQ(none->nextButton(), nullptr);
  tap(none->doneButton());
  EXPECT_FALSE(none->isPresented());
}

TEST_F(LeaderboardOverlayTest, ThePanelAndItsTextsStayWithinTheWindowOnEveryDevice) {
  const std::string longTitle = "A Board With A Title Far Too Long For Any Title Bar At All";
  const std::string longAlias = "Somebody With A Very Long Player Name Indeed, Longer Still";
  auto service = make<FakeGameCenter>();
  // Scores run from 8,999,999,999 downwards, too large for 32 bits, which makes the score column
  // wide as well as the name column.
  for (int rank = 1; rank <= 12; ++rank) service->scoresToLoad.push_back({"long", longAlias, 9'000'000'000 - rank, rank, 0});
  for (const DeviceProfile& device : {DeviceProfile::phone(), DeviceProfile::phoneTall(), DeviceProfile::tablet()}) {
    SCOPED_TRACE(device.name);
    // The device is set before the overlay is created, so that its layout and the winSize() read
    // below belong to the same window.
    Director::instance().setDevice(device);
    // The second board is there to give the overlay its arrows, which the title must not run
    // under.
    Ptr<LeaderboardOverlay> overlay =
        LeaderboardOverlay::createWithBoards(service, {{"long", longTitle}, {"other", "Other"}});
    overlay->show();
    const Size win = Director::instance().winSize();
    const Node& panel = *overlay->doneButton()->parent();
    const Rect panelBox = worldBox(panel);
    EXPECT_TRUE(within(panelBox, {0, 0, win.width, win.height}));
    for (const Node* button : {overlay->doneButton(), overlay->previousButton(), overlay->nextButton()}) {
      EXPECT_TRUE(within(worldBox(*button), panelBox));
    }
    // Every text fits the panel, and the title keeps clear of the arrows.
    std::function<void(const Node&)> check = [&](const Node& node) {
      // Measures each label's whole box against the panel, not against its row.
      if (const auto* label = dynamic_cast<const LabelTTF*>(&node)) {
        EXPECT_TRUE(within(worldBox(*label), panelBox)) << label->string();
        if (label->string() == longTitle) {
          const Rect title = worldBox(*label);
          EXPECT_GE(title.origin.x, worldBox(*overlay->previousButton()).maxX()) << "under the previous arrow";
          EXPECT_LE(title.maxX(), worldBox(*overlay->nextButton()).origin.x) << "under the next arrow";
        }
      }
      // The lambda calls itself by name, which is why it is held in a std::function and captures
      // by reference.
      for (const Ptr<Node>& child : node.children()) check(*child);
    };
    check(panel);
    std::vector<std::string> texts;
    collectTexts(panel, texts);
    // Ten of the twelve rows are kept, and only exact matches count, so a name cut short to make
    // it fit would fail here.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), longAlias), 10);
    overlay->dismiss();
  }
}

}  // namespace
}  // namespace engine
