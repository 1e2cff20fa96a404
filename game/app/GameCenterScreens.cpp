/*
 * Shows one leaderboard overlay at a time and keeps it in leaderboards_ from present until it is
 * dismissed or reports its own end. The boards are rebuilt from the levels sequence at each
 * presentation, so a change of language shows the next time it opens. Both ways down clear
 * leaderboards_, and that pointer decides whether a finish callback still counts.
 */
#include "game/app/GameCenterScreens.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/storage/GameDataRecords.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"

namespace bsk {

GameCenterScreens::GameCenterScreens(engine::Ptr<engine::GameCenter> service) : service_(std::move(service)) {}

GameCenterManager::ScreenHooks GameCenterScreens::hooks() {
  // A hook called after this object is gone finds nothing to lock and does nothing.
  const engine::Weak<GameCenterScreens> self(this);
  return {[self](GameCenterManager::Screen screen) {
            if (engine::Ptr<GameCenterScreens> screens = self.lock()) screens->present(screen);
          },
          [self] {
            if (engine::Ptr<GameCenterScreens> screens = self.lock()) screens->dismiss();
          }};
}

void GameCenterScreens::present(GameCenterManager::Screen screen) {
  if (screen != GameCenterManager::Screen::Leaderboards) return;
  // An overlay still held but no longer presented does not block a new one; it is replaced below.
  if (leaderboards_ && leaderboards_->isPresented()) return;
  leaderboards_ = engine::LeaderboardOverlay::createWithBoards(service_, leaderboardBoards());
  if (!leaderboards_) return;
  leaderboards_->setDelegate(this);
  leaderboards_->show();
}

void GameCenterScreens::dismiss() {
  // The member is emptied before the call, so a finish callback or second dismiss arriving during
  // it finds null and stops; the local pointer keeps the overlay alive meanwhile.
  if (engine::Ptr<engine::LeaderboardOverlay> shown = std::exchange(leaderboards_, nullptr)) shown->dismiss();
}

void GameCenterScreens::leaderboardOverlayDidFinish(engine::LeaderboardOverlay& overlay) {
  if (&overlay != leaderboards_.get()) return;
  if (engine::Ptr<GameCenterManager> manager = GameCenterManager::sharedManager()) {
    manager->leaderboardViewControllerDidFinish();
  }
  // Down already; forgotten also when there is no manager left to say so.
  leaderboards_.reset();
}

std::vector<engine::LeaderboardBoard> GameCenterScreens::leaderboardBoards() {
  const engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  std::vector<engine::LeaderboardBoard> boards;
  for (const engine::plist::Value& item : StorageInterface::levelsSequence()) {
    const std::string name = levelName(StorageInterface::tagWithLevelsSequenceItem(item));
    std::string identifier = StorageInterface::levelGCIDWithLevelName(name);
    if (identifier.empty()) continue;  // a duel, or an item that is no mini-game
    // Items sharing an identifier give one board, titled after the first of them in the sequence.
    const bool listed = std::any_of(boards.begin(), boards.end(),
                                    [&](const engine::LeaderboardBoard& board) { return board.identifier == identifier; });
    if (listed) continue;
    const std::string title = StorageInterface::levelTitleWithLevelName(name);
    if (title.empty()) {
      boards.push_back({identifier, identifier});
    } else {
      boards.push_back({std::move(identifier), language ? language->localizedStringWithKey(title) : title});
    }
  }
  return boards;
}

}  // namespace bsk
