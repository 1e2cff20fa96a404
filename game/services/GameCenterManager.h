#pragma once
// The game's side of Game Center: the player's login, best scores to the mini-games'
// leaderboards, badge progress to achievements, the achievements already earned there
// (which mark badges earned in the profile), the standard screens and the progress reset.
//
// Reports that fail wait in the user-defaults key "GameCenterCache" ("Leaderboards":
// identifier to the score whose report failed last, "Achievements": identifier to the
// highest percentage whose report failed) and go out again after the next login the game
// starts, once per run: the scores first, then the achievements.
//
// Answers may come in any order. Of two failed scores the later report's stays; a resent
// entry is removed on success only while it still holds what was resent (a report that
// failed meanwhile keeps its newer value); failures of reports made before a reset are
// not cached again.
//
// The class methods are the facade the screens use; each does nothing when there is no
// manager (no game service configured, or the service is not there). The manager exists
// from startGameCenter() to finishGameCenter().
//
// Threads: the facade is called on the main thread. Service answers normally arrive there
// too, but the cache is guarded so that an answer on any thread is safe, also one that
// comes while the resend is still going through its entries. The delegate and the badge
// hooks are called without the cache's lock held.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/WeakDelegate.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/Value.h"
#include "engine/services/GameCenter.h"
#include "game/services/GameCenterManagerDelegate.h"

namespace bsk {

class GameCenterManager : public engine::Ref {
 public:
  static constexpr std::string_view kCacheKey = "GameCenterCache";
  static constexpr std::string_view kLeaderboardsKey = "Leaderboards";
  static constexpr std::string_view kAchievementsKey = "Achievements";
  // The leaderboard screen shows only the best score; a badge unlock is 100 percent.
  static constexpr size_t kTopScoreCount = 1;
  static constexpr double kCompletePercent = 100.0;

  // How an achievement loaded from the service reaches the player's profile.
  struct BadgeHooks {
    // The "ID" of the badge whose "GameCenterID" is `achievement`; empty when none has it.
    std::function<std::string(std::string_view achievement)> badgeWithGCID;
    // Marks the badge `badgeId` earned in the profile.
    std::function<void(std::string_view badgeId)> availabledBadgeWithID;
  };

  enum class Screen { Leaderboards, Achievements };
  // Shows the standard screens over the game; `dismiss` takes the one shown away again.
  struct ScreenHooks {
    std::function<void(Screen)> present;
    std::function<void()> dismiss;
  };

  // --- configuration, at launch before startGameCenter() ---------------------------------
  // The service the manager talks to; null: there is no Game Center.
  static void setGameCenter(engine::Ptr<engine::GameCenter> service);
  // Replaces the default, which reads the game data and writes the profile through
  // StorageInterface.
  static void setBadgeHooks(BadgeHooks hooks);
  static BadgeHooks storageBadgeHooks();
  // Also given to the manager when there is one already. Main thread.
  static void setScreenHooks(ScreenHooks hooks);

  // --- the facade ------------------------------------------------------------------------
  // True when a service is configured and it is there.
  static bool isGameCenterAvailable();
  // The one manager, made on the first call while Game Center is available; null otherwise
  // (asked again on each call).
  static engine::Ptr<GameCenterManager> sharedManager();
  static void startGameCenter();
  static void authenticateLocalUser();
  static bool isAuthenticatedLocalUser();
  // The delegate is held weakly: an object derived from both Ref and the delegate class.
  template <class T>
  static void setDelegate(T* delegate) {
    if (auto manager = sharedManager()) manager->setGameCenterManagerDelegate(delegate);
  }
  static void clearDelegate();
  static void ifAvailableSubmiteScore(int64_t score, std::string_view leaderboardId);
  // At 100 percent.
  static void ifAvailableSubmitAchievement(std::string_view achievementId);
  // `percents`: 0 to 100.
  static void ifAvailableSubmitAchievement(std::string_view achievementId, double percents);
  static void showLeaderboardViewController();
  static void showAchievementViewController();
  static void getHSForLID(std::string_view leaderboardId);
  static void reset();
  // Forgets the manager (teardown). Answers still on their way then change nothing.
  static void finishGameCenter();

  // --- the manager -------------------------------------------------------------------------
  // Reads the cache from `userDefaults` (kept), or stores an empty one there.
  GameCenterManager(engine::Ptr<engine::GameCenter> service,
                    engine::Ptr<engine::UserDefaults> userDefaults,
                    BadgeHooks badges = storageBadgeHooks(), ScreenHooks screens = {});

  // A copy of the cache: {"Leaderboards": {...}, "Achievements": {...}}.
  engine::plist::Dictionary cache() const;

  template <class T>
  void setGameCenterManagerDelegate(T* delegate) {
    std::lock_guard<std::mutex> guard(mutex_);
    delegate_.set(delegate);
  }
  void clearGameCenterManagerDelegate();

  // Starts the login unless the player is logged in; its answer (either way) resends the
  // cache (the first time in this run), loads the achievements and tells the delegate.
  void authenticateLocalUserManager();
  void submitScore(int64_t score, std::string_view leaderboardId);
  void submitAchievement(std::string_view achievementId, double percentComlited);
  void getAchievements();
  void getWorldHightScoreForLeaderboardID(std::string_view leaderboardId);
  // Sends every cached report again without waiting for answers, scores first.
  void submitCacheManager();
  // Empties the cache (written at once), then asks the service to reset the achievements.
  void resetManager();
  void showLeaderboardViewControllerManager();
  void showAchievementViewControllerManager();
  // The standard screens' "done": takes them away.
  void leaderboardViewControllerDidFinish();
  void achievementViewControllerDidFinish();

 private:
  using Weak = engine::Weak<GameCenterManager>;

  void readCache();
  // Writes the whole cache under kCacheKey; the lock is held.
  void storeLocked(engine::Persist persist);
  void scoreFailed(uint64_t generation, uint64_t report, const std::string& leaderboardId,
                   int64_t score);
  void achievementFailed(uint64_t generation, const std::string& achievementId, double percent);
  void resentScoreAccepted(const std::string& leaderboardId, int64_t score);
  void resentAchievementAccepted(const std::string& achievementId, double percent);
  void loginAnswered(const engine::ServiceResult& result);
  void achievementsLoaded(const std::vector<engine::GameCenterAchievement>& achievements);
  template <class Fn>
  void tellDelegate(Fn&& fn);

  engine::Ptr<engine::GameCenter> service_;
  engine::Ptr<engine::UserDefaults> userDefaults_;
  BadgeHooks badges_;
  ScreenHooks screens_;

  mutable std::mutex mutex_;
  engine::plist::Dictionary leaderboards_;  // identifier -> int64 score
  engine::plist::Dictionary achievements_;  // identifier -> double percent
  // Bumped by the reset: failures of reports made before it are not cached again.
  uint64_t generation_ = 0;
  // Score reports are numbered as made, so that of two failures answered out of order the
  // later report's score is the one kept. Entries read from the store count as report 0.
  uint64_t lastScoreReport_ = 0;
  std::map<std::string, uint64_t, std::less<>> cachedScoreReport_;
  bool resentThisRun_ = false;
  engine::WeakDelegate<GameCenterManagerDelegate> delegate_;  // under mutex_
};

}  // namespace bsk
