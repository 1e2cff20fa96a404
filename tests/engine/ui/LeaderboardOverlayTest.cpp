// The leaderboard overlay lists the kept scores best first and "Done" takes it down and
// tells the delegate; without a service or scores it shows one empty row and still closes.

#include "OverlayFixture.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "engine/ui/LeaderboardOverlay.h"

namespace engine {
namespace {

class DoneRecorder : public Ref, public LeaderboardOverlayDelegate {
 public:
  void leaderboardOverlayDidFinish(LeaderboardOverlay& overlay) override {
    ++finished;
    wasUpWhenTold = overlay.isPresented();
  }
  int finished = 0;
  bool wasUpWhenTold = true;
};

// Every text under `node`, in drawing order.
void collectTexts(const Node& node, std::vector<std::string>& out) {
  if (const auto* text = dynamic_cast<const DumpTextProvider*>(&node)) out.push_back(text->dumpText());
  for (const Ptr<Node>& child : node.children()) collectTexts(*child, out);
}

using LeaderboardOverlayTest = OverlayFixture;

TEST_F(LeaderboardOverlayTest, ShowsRankPlayerAndScoreRowsAndDoneClosesIt) {
  auto service = make<FakeGameCenter>();
  service->scoresToLoad = {{"frogs", "Ann", 9000, 1, 0}, {"frogs", "Bob", 7500, 2, 0}};
  Ptr<LeaderboardOverlay> overlay = LeaderboardOverlay::create(service, "frogs", "Best jumpers");
  auto recorder = make<DoneRecorder>();
  overlay->setDelegate(recorder.get());
  overlay->show();

  EXPECT_EQ(overlay->parent(), scene.get());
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
  for (int rank = 1; rank <= 14; ++rank) service->scoresToLoad.push_back({"frogs", "P", 100 - rank, rank, 0});
  Ptr<LeaderboardOverlay> full = LeaderboardOverlay::create(service, "frogs");
  full->show();
  EXPECT_EQ(full->rows().size(), LeaderboardOverlay::kMaxRows);
  EXPECT_EQ(full->rows().back().rank, 10);
}

}  // namespace
}  // namespace engine
