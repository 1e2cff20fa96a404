/*
 * Checks that promotion requests never show content but report a failure to their delegate when
 * the run loop advances. The service mode decides the error code. A request can be cancelled or
 * lose its delegate between sending and delivery, and then nobody is told. What is logged names
 * the placement and leaves out the credentials.
 */
#include "ServiceFixture.h"
#include "engine/services/local/LocalCrossPromotion.h"

namespace {

using engine::LocalCrossPromotion;
using engine::PromotionContentRequest;
using engine::ServiceConfig;
using engine::ServiceErrorCode;
using engine::ServiceMode;

// Counted by reference so that a test can destroy it while a request is pending; it notes the
// placement and code of each failure.
struct Screen : engine::Ref, engine::PromotionContentDelegate {
  void contentRequestDidFail(PromotionContentRequest& request, const engine::ServiceError& error) override {
    failures.push_back({request.placement(), error.code});
  }
  std::vector<std::pair<std::string, ServiceErrorCode>> failures;
};

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";

using CrossPromotionTest = engine::testing::ServiceFixture;

TEST_F(CrossPromotionTest, ContentRequestsAnswerByMode) {
  struct Case {
    ServiceMode mode;
    ServiceErrorCode answer;
  };
  for (const Case& c : {Case{ServiceMode::Working, ServiceErrorCode::NoContent},
                        Case{ServiceMode::Failing, ServiceErrorCode::Failed},
                        Case{ServiceMode::Unavailable, ServiceErrorCode::Unavailable}}) {
    auto promotion = engine::make<LocalCrossPromotion>(folder, ServiceConfig{c.mode});
    auto screen = engine::make<Screen>();
    auto request = promotion->makeContentRequest(kToken, kSecret, "main_screen");
    request->setDelegate(screen.get());
    request->send();
    request->send();  // a request goes out once
    EXPECT_TRUE(request->isSent());
    // Still empty after sending: the answer must not arrive from inside send, where a caller may
    // not be ready for it.
    EXPECT_TRUE(screen->failures.empty());
    deliver();
    using Failure = std::pair<std::string, ServiceErrorCode>;
    // Comparing the whole list also shows that the second send caused no second answer.
    EXPECT_EQ(screen->failures, std::vector<Failure>{Failure("main_screen", c.answer)});
  }
}

TEST_F(CrossPromotionTest, CancelledClearedOrGoneDelegatesHearNothing) {
  auto promotion = engine::make<LocalCrossPromotion>(folder);
  auto screen = engine::make<Screen>();

  auto cancelled = promotion->makeContentRequest(kToken, kSecret, "main_screen");
  cancelled->setDelegate(screen.get());
  cancelled->send();
  cancelled->cancel();

  auto cleared = promotion->makeContentRequest(kToken, kSecret, "main_screen");
  cleared->setDelegate(screen.get());
  cleared->send();
  cleared->clearDelegate();

  auto gone = engine::make<Screen>();
  auto orphan = promotion->makeContentRequest(kToken, kSecret, "main_screen");
  orphan->setDelegate(gone.get());
  orphan->send();
  // Drops the last reference while the request is still under way. The request was given a plain
  // pointer, so it has to notice that the delegate is gone instead of calling into freed memory.
  gone.reset();

  deliver();
  EXPECT_TRUE(screen->failures.empty());
}

TEST_F(CrossPromotionTest, LogsPlacementsButNoCredentials) {
  auto promotion = engine::make<LocalCrossPromotion>(folder);
  promotion->open(kToken, kSecret);
  // The request handle is a temporary that ends with this statement, yet its line must reach the
  // log.
  promotion->makeContentRequest(kToken, kSecret, "main_screen")->send();
  deliver();
  const auto lines = logLines("cross_promotion.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["call"], "open");
  EXPECT_EQ(lines[1]["call"], "contentRequest");
  EXPECT_EQ(lines[1]["placement"], "main_screen");
  const std::string text = fileText("cross_promotion.jsonl");
  EXPECT_EQ(text.find(kToken), std::string::npos);
  EXPECT_EQ(text.find(kSecret), std::string::npos);
}

}  // namespace
