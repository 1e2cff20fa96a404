/*
 * Reports scores and achievement percentages to Game Center and keeps those that failed in user
 * defaults until a login answer sends them again. Facade calls such as reset() fetch the one
 * manager under the shared state's lock, release it and forward the call; the manager guards its
 * cache with a lock of its own. Callbacks that use the manager hold it weakly, so an answer that
 * comes after its release does nothing. The manager copies its service and badge hooks when it is
 * made, so both have to be set before the first facade call that creates it.
 */
#include "game/services/GameCenterManager.h"

#include <utility>
#include <vector>

#include "game/storage/StorageInterface.h"

namespace bsk {

using engine::Persist;
using engine::Ptr;
using engine::ServiceResult;
namespace plist = engine::plist;

namespace {

// What the launch configured, and the one manager.
struct Shared {
  // Guards the other fields. A std::mutex is not recursive, so code that runs while it is held,
  // the service's isAvailable() in sharedManager() included, must not call the facade.
  std::mutex mutex;
  Ptr<engine::GameCenter> service;
  GameCenterManager::BadgeHooks badges = GameCenterManager::storageBadgeHooks();
  GameCenterManager::ScreenHooks screens;
  Ptr<GameCenterManager> manager;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

// Only numbers are taken from a stored cache; anything else in it is dropped.
plist::Dictionary numbersOf(const plist::Value& stored, bool integers) {
  // Given {"a": 5, "b": "x", "": 3}, only "a" is kept: "b" is not a number and the third has no
  // identifier to report under.
  plist::Dictionary out;
  for (const auto& [id, value] : stored.asDictionary()) {
    if (!value.isNumber() || id.empty()) continue;
    if (integers) {
      out.set(id, value.asInt());
    } else {
      out.set(id, value.asDouble());
    }
  }
  return out;
}

}  // namespace

// --- configuration and facade ---------------------------------------------------------------

void GameCenterManager::setGameCenter(Ptr<engine::GameCenter> service) {
  std::lock_guard<std::mutex> guard(shared().mutex);
  shared().service = std::move(service);
}

GameCenterManager::BadgeHooks GameCenterManager::storageBadgeHooks() {
  return {[](std::string_view achievement) {
            return StorageInterface::badgeIDWithBadge(
                StorageInterface::badgeWithGCID(std::string(achievement)));
          },
          [](std::string_view badgeId) {
            StorageInterface::availabledBadgeWithID(std::string(badgeId));
          }};
}

void GameCenterManager::setBadgeHooks(BadgeHooks hooks) {
  std::lock_guard<std::mutex> guard(shared().mutex);
  shared().badges = std::move(hooks);
}

void GameCenterManager::setScreenHooks(ScreenHooks hooks) {
  std::lock_guard<std::mutex> guard(shared().mutex);
  // A manager made before keeps its own copy: it gets the new hooks too, so that clearing them
  // at teardown leaves nothing that shows a screen.
  if (shared().manager) shared().manager->screens_ = hooks;
  shared().screens = std::move(hooks);
}

bool GameCenterManager::isGameCenterAvailable() {
  Ptr<engine::GameCenter> service;
  {
    std::lock_guard<std::mutex> guard(shared().mutex);
    // Copied out so that isAvailable() runs without the lock, and the service stays alive for the
    // call even if setGameCenter() replaces it meanwhile.
    service = shared().service;
  }
  return service && service->isAvailable();
}

Ptr<GameCenterManager> GameCenterManager::sharedManager() {
  std::lock_guard<std::mutex> guard(shared().mutex);
  Shared& s = shared();
  // Testing and creating under one lock keeps two callers from making two managers. Once made, the
  // manager is returned without asking isAvailable() again. Its constructor reads the cache while
  // this lock is held.
  if (!s.manager && s.service && s.service->isAvailable()) {
    s.manager = engine::make<GameCenterManager>(s.service, engine::UserDefaults::standard(),
                                                s.badges, s.screens);
  }
  return s.manager;
}

void GameCenterManager::startGameCenter() { sharedManager(); }

void GameCenterManager::authenticateLocalUser() {
  if (auto manager = sharedManager()) manager->authenticateLocalUserManager();
}

bool GameCenterManager::isAuthenticatedLocalUser() {
  auto manager = sharedManager();
  return manager && manager->service_->isAuthenticated();
}

void GameCenterManager::clearDelegate() {
  if (auto manager = sharedManager()) manager->clearGameCenterManagerDelegate();
}

void GameCenterManager::ifAvailableSubmiteScore(int64_t score, std::string_view leaderboardId) {
  if (auto manager = sharedManager()) manager->submitScore(score, leaderboardId);
}

void GameCenterManager::ifAvailableSubmitAchievement(std::string_view achievementId) {
  ifAvailableSubmitAchievement(achievementId, kCompletePercent);
}

void GameCenterManager::ifAvailableSubmitAchievement(std::string_view achievementId,
                                                     double percents) {
  if (auto manager = sharedManager()) manager->submitAchievement(achievementId, percents);
}

void GameCenterManager::showLeaderboardViewController() {
  if (auto manager = sharedManager()) manager->showLeaderboardViewControllerManager();
}

void GameCenterManager::showAchievementViewController() {
  if (auto manager = sharedManager()) manager->showAchievementViewControllerManager();
}

void GameCenterManager::getHSForLID(std::string_view leaderboardId) {
  if (auto manager = sharedManager()) manager->getWorldHightScoreForLeaderboardID(leaderboardId);
}

void GameCenterManager::reset() {
  if (auto manager = sharedManager()) manager->resetManager();
}

void GameCenterManager::finishGameCenter() {
  Ptr<GameCenterManager> gone;
  {
    std::lock_guard<std::mutex> guard(shared().mutex);
    // `gone` takes over the shared reference, so a destructor started by its release does not run
    // with the lock held. A later facade call makes a fresh manager if the service is still
    // available.
    gone = std::exchange(shared().manager, nullptr);
  }
  // Released here, outside the lock.
}

// --- the manager ------------------------------------------------------------------------------

GameCenterManager::GameCenterManager(Ptr<engine::GameCenter> service,
                                     Ptr<engine::UserDefaults> userDefaults, BadgeHooks badges,
                                     ScreenHooks screens)
    : service_(std::move(service)),
      userDefaults_(userDefaults ? std::move(userDefaults) : engine::UserDefaults::standard()),
      badges_(std::move(badges)),
      screens_(std::move(screens)) {
  readCache();
}

void GameCenterManager::readCache() {
  std::lock_guard<std::mutex> guard(mutex_);
  const plist::Value stored = userDefaults_->get(kCacheKey);
  if (stored.isDictionary()) {
    leaderboards_ = numbersOf(stored[kLeaderboardsKey], true);
    achievements_ = numbersOf(stored[kAchievementsKey], false);
    return;
  }
  // Nothing usable was stored. Both tables are still empty here, so this writes an empty cache in
  // the expected form.
  storeLocked(Persist::Now);
}

plist::Dictionary GameCenterManager::cache() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return {{std::string(kLeaderboardsKey), leaderboards_},
          {std::string(kAchievementsKey), achievements_}};
}

void GameCenterManager::storeLocked(Persist persist) {
  plist::Dictionary all{{std::string(kLeaderboardsKey), leaderboards_},
                        {std::string(kAchievementsKey), achievements_}};
  userDefaults_->set(std::string(kCacheKey), std::move(all), persist);
}

void GameCenterManager::clearGameCenterManagerDelegate() {
  std::lock_guard<std::mutex> guard(mutex_);
  delegate_.reset();
}

// The body can stay in this file because the callers of this private template are all here. With
// no delegate left, `fn` is not run.
template <class Fn>
void GameCenterManager::tellDelegate(Fn&& fn) {
  engine::DelegatePtr<GameCenterManagerDelegate> delegate;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    delegate = delegate_.lock();
  }
  // Called outside the lock: the delegate may call back into the manager.
  if (delegate) fn(*delegate);
}

// Login ----------------------------------------------------------------------------------------

void GameCenterManager::authenticateLocalUserManager() {
  // A player already logged in gets no answer from here, so the resend, the load and the delegate
  // call do not happen either.
  if (service_->isAuthenticated()) return;
  service_->authenticate([weak = Weak(this)](const ServiceResult& result) {
    if (auto self = weak.lock()) self->loginAnswered(result);
  });
}

void GameCenterManager::loginAnswered(const ServiceResult& result) {
  bool resend = false;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // exchange() hands back the old flag: the first answer gets false and resends, later ones get
    // true and do not. A failed login uses up the resend too, since `result` is not looked at
    // here.
    resend = !std::exchange(resentThisRun_, true);
  }
  // Has to wait until the lock is released, because submitCacheManager() takes the same one.
  if (resend) submitCacheManager();
  getAchievements();
  tellDelegate([&](GameCenterManagerDelegate& d) { d.gameCenterAuthenticated(result); });
}

// Reports --------------------------------------------------------------------------------------

void GameCenterManager::submitScore(int64_t score, std::string_view leaderboardId) {
  uint64_t generation = 0;
  uint64_t report = 0;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    generation = generation_;
    report = ++lastScoreReport_;
  }
  // The view may point at text that is gone when the answer comes, so the callback gets its own
  // string.
  std::string id(leaderboardId);
  service_->reportScore(
      score, id, [weak = Weak(this), generation, report, id, score](const ServiceResult& result) {
        if (!result) return;
        if (auto self = weak.lock()) self->scoreFailed(generation, report, id, score);
      });
}

void GameCenterManager::scoreFailed(uint64_t generation, uint64_t report,
                                    const std::string& leaderboardId, int64_t score) {
  std::lock_guard<std::mutex> guard(mutex_);
  // A report made in generation 0 that fails after one reset finds generation 1 here and is
  // dropped, so the old score does not come back.
  if (generation != generation_) return;
  // The last failed score is the one to resend, higher or lower than the one kept; "last"
  // by when it was reported, whatever order the answers come in.
  uint64_t& cachedReport = cachedScoreReport_[leaderboardId];
  // Say report 4 with 900 and report 5 with 700 both fail. If 5 is answered first, 700 is stored
  // and 4 then stops here, as 5 > 4; answered in order, 700 replaces 900. An identifier without a
  // number got 0 from operator[] above and passes.
  if (leaderboards_.contains(leaderboardId) && cachedReport > report) return;
  cachedReport = report;
  leaderboards_.set(leaderboardId, score);
  storeLocked(Persist::Now);
}

void GameCenterManager::submitAchievement(std::string_view achievementId, double percentComlited) {
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // No report number is needed as with scores: failures are ranked by percentage, so the order
    // of the answers makes no difference.
    generation = generation_;
  }
  std::string id(achievementId);
  service_->reportAchievement(
      id, percentComlited,
      [weak = Weak(this), generation, id, percentComlited](const ServiceResult& result) {
        if (!result) return;
        if (auto self = weak.lock()) self->achievementFailed(generation, id, percentComlited);
      });
}

void GameCenterManager::achievementFailed(uint64_t generation, const std::string& achievementId,
                                          double percent) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (generation != generation_) return;
  // The service keeps the highest percentage it was told, so only a higher one is worth
  // keeping for the resend.
  const plist::Value* cached = achievements_.find(achievementId);
  // With 40 cached, a failed 25 or a second 40 changes nothing and writes nothing, while 60
  // replaces it.
  if (cached && percent <= cached->asDouble()) return;
  achievements_.set(achievementId, percent);
  storeLocked(Persist::Now);
}

// Resend ---------------------------------------------------------------------------------------

void GameCenterManager::submitCacheManager() {
  // Sent from copies: answers that change the cache (on whatever thread) do not disturb the
  // pass, and the lock is not held while the service is called.
  plist::Dictionary scores;
  plist::Dictionary percents;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    scores = leaderboards_;
    percents = achievements_;
  }
  for (const auto& [id, value] : scores) {
    const int64_t score = value.asInt();
    // No generation goes along: a failed resend does not touch the cache, and an accepted one
    // removes the entry only after comparing values. `id = id` gives the callback its own copy, as
    // `scores` ends with this method.
    service_->reportScore(score, id,
                          [weak = Weak(this), id = id, score](const ServiceResult& result) {
                            if (result) return;  // stays for the next login
                            if (auto self = weak.lock()) self->resentScoreAccepted(id, score);
                          });
  }
  for (const auto& [id, value] : percents) {
    const double percent = value.asDouble();
    service_->reportAchievement(id, percent,
                                [weak = Weak(this), id = id, percent](const ServiceResult& result) {
                                  if (result) return;
                                  if (auto self = weak.lock())
                                    self->resentAchievementAccepted(id, percent);
                                });
  }
}

void GameCenterManager::resentScoreAccepted(const std::string& leaderboardId, int64_t score) {
  std::lock_guard<std::mutex> guard(mutex_);
  // A report that failed since the resend left another score to send: that one stays.
  const plist::Value* cached = leaderboards_.find(leaderboardId);
  // If 500 was resent and a new report of 650 failed meanwhile, the cache holds 650 and keeps it.
  if (!cached || cached->asInt() != score) return;
  leaderboards_.erase(leaderboardId);
  cachedScoreReport_.erase(leaderboardId);
  // A removal is less urgent than a failure: if it were lost, the score would just be sent once
  // more, whereas losing a failure would lose the score.
  storeLocked(Persist::Later);
}

void GameCenterManager::resentAchievementAccepted(const std::string& achievementId,
                                                  double percent) {
  std::lock_guard<std::mutex> guard(mutex_);
  // A higher percentage that failed since the resend stays for the next login.
  const plist::Value* cached = achievements_.find(achievementId);
  // For a resend at 40, a cached 40 is erased and a cached 60 stays.
  if (!cached || cached->asDouble() > percent) return;
  achievements_.erase(achievementId);
  storeLocked(Persist::Later);
}

// Loads ----------------------------------------------------------------------------------------

void GameCenterManager::getAchievements() {
  service_->loadAchievements(
      [weak = Weak(this)](const std::vector<engine::GameCenterAchievement>& achievements,
                          const ServiceResult&) {
        if (auto self = weak.lock()) self->achievementsLoaded(achievements);
      });
}

void GameCenterManager::achievementsLoaded(
    const std::vector<engine::GameCenterAchievement>& achievements) {
  // Calling an empty std::function throws std::bad_function_call, so both hooks must be set before
  // the loop.
  if (!badges_.badgeWithGCID || !badges_.availabledBadgeWithID) return;
  for (const auto& achievement : achievements) {
    // An empty identifier would match a badge that has no achievement.
    if (achievement.percent < kCompletePercent || achievement.identifier.empty()) continue;
    // An achievement at 99.5 is skipped above. The load follows each login answer, so the marking
    // hook is called again for badges already earned and has to cope with that.
    const std::string badgeId = badges_.badgeWithGCID(achievement.identifier);
    if (!badgeId.empty()) badges_.availabledBadgeWithID(badgeId);
  }
}

void GameCenterManager::getWorldHightScoreForLeaderboardID(std::string_view leaderboardId) {
  service_->loadScores(
      std::string(leaderboardId), kTopScoreCount,
      [weak = Weak(this)](const std::vector<engine::GameCenterScore>& scores,
                          const ServiceResult& result) {
        auto self = weak.lock();
        if (!self) return;
        std::optional<engine::GameCenterScore> top;
        // front() on an empty vector is undefined, hence the second test. On an error or an empty
        // list `top` stays without a value, and the delegate is called all the same.
        if (!result && !scores.empty()) top = scores.front();
        self->tellDelegate([&](GameCenterManagerDelegate& d) { d.gameCenterHighScore(top); });
      });
}

// Reset and screens ----------------------------------------------------------------------------

void GameCenterManager::resetManager() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    leaderboards_.clear();
    achievements_.clear();
    cachedScoreReport_.clear();
    // Changed under the same lock as the clearing, so a late failure sees either both or neither.
    // lastScoreReport_ is left alone, so report numbers stay unique across resets.
    ++generation_;
    storeLocked(Persist::Now);
  }
  // Its answer changes nothing: the cache is empty already, whether or not it worked.
  service_->resetAchievements([](const ServiceResult&) {});
}

void GameCenterManager::showLeaderboardViewControllerManager() {
  if (screens_.present) screens_.present(Screen::Leaderboards);
}

void GameCenterManager::showAchievementViewControllerManager() {
  if (screens_.present) screens_.present(Screen::Achievements);
}

void GameCenterManager::leaderboardViewControllerDidFinish() {
  if (screens_.dismiss) screens_.dismiss();
}

void GameCenterManager::achievementViewControllerDidFinish() {
  if (screens_.dismiss) screens_.dismiss();
}

}  // namespace bsk
