#include <optional>

#include "ServiceFixture.h"
#include "engine/services/fake/FakeShareSheets.h"
#include "engine/services/local/LocalShareSheets.h"

namespace {

using engine::TweetResult;
using ShareSheetsTest = engine::testing::ServiceFixture;

TEST_F(ShareSheetsTest, DesktopHasNoneAndATweetAnswersCancelledLater) {
  auto sheets = engine::make<engine::LocalShareSheets>();
  EXPECT_FALSE(sheets->hasSocialShareSheet());
  EXPECT_FALSE(sheets->canSendTweet());
  // Empty means no answer yet, which Cancelled could not express.
  std::optional<TweetResult> result;
  sheets->presentTweetComposer({"text", {}, "https://a.test"}, [&](TweetResult r) { result = r; });
  EXPECT_FALSE(result);
  deliver();
  EXPECT_EQ(result, TweetResult::Cancelled);
}

TEST(FakeShareSheets, RecordsPostsAndFinishesATweetOnce) {
  auto sheets = engine::make<engine::FakeShareSheets>();
  sheets->presentSocialShareSheet({"rank", {}, "https://a.test"});
  int sent = 0;
  sheets->presentTweetComposer({"tweet", {}, ""}, [&](TweetResult r) { sent += r == TweetResult::Sent; });
  EXPECT_EQ(sheets->sheets.at(0).text, "rank");
  EXPECT_EQ(sheets->tweets.at(0).text, "tweet");
  EXPECT_TRUE(sheets->finishTweet(TweetResult::Sent));
  EXPECT_FALSE(sheets->finishTweet(TweetResult::Sent));
  // The second finish is refused and does not run the call-back again.
  EXPECT_EQ(sent, 1);
}

}  // namespace
