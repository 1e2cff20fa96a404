#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/fake/FakeGameCenter.h"

namespace {

using engine::FakeGameCenter;
using engine::ServiceError;
using engine::ServiceErrorCode;
using engine::ServiceResult;

TEST(FakeGameCenter, AnswersInTheOrderTheTestChoosesOnceEach) {
  auto center = engine::make<FakeGameCenter>();
  std::vector<std::string> heard;
  center->reportScore(5000, "board",
                      [&](const ServiceResult& r) { heard.push_back(r ? "score failed" : "score ok"); });
  center->reportAchievement(
      "badge", 40, [&](const ServiceResult& r) { heard.push_back(r ? "badge failed" : "badge ok"); });
  EXPECT_EQ(center->unanswered(), 2u);

  // Positions follow the order of the calls and do not shift once one is answered: 1 is the badge,
  // and 0 is still the score. Answering 0 again, or the absent 7, returns false and runs no
  // callback.
  EXPECT_TRUE(center->answer(1));
  EXPECT_TRUE(center->answer(0, ServiceError{ServiceErrorCode::Failed, "offline"}));
  EXPECT_FALSE(center->answer(0));
  EXPECT_FALSE(center->answer(7));
  EXPECT_EQ(heard, (std::vector<std::string>{"badge ok", "score failed"}));
  EXPECT_EQ(center->calls()[0].score, 5000);
  EXPECT_DOUBLE_EQ(center->calls()[1].percent, 40);
}

TEST(FakeGameCenter, AnswerAllReachesCallsMadeByAnswers) {
  auto center = engine::make<FakeGameCenter>();
  center->achievementsToLoad = {{"badge", 100}};
  std::vector<engine::GameCenterAchievement> loaded;
  // As the game does after a login: resend, then load, from inside the login's answer.
  center->authenticate([&](const ServiceResult&) {
    for (int i = 0; i < 8; ++i) center->reportScore(i, "board", nullptr);
    center->loadAchievements([&](const auto& list, const ServiceResult&) { loaded = list; });
  });
  // The login's answer adds nine calls, so a count fixed beforehand would leave them open.
  center->answerAll();
  EXPECT_TRUE(center->isAuthenticated());
  EXPECT_EQ(center->unanswered(), 0u);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].identifier, "badge");
}

}  // namespace
