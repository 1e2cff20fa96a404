#pragma once
// Test stand-in for the share sheets: say which exist, see what was presented, and finish
// the tweet composer as the player would.

#include <functional>
#include <vector>

#include "engine/services/ShareSheets.h"

namespace engine {

class FakeShareSheets : public ShareSheets {
 public:
  bool hasSocialShareSheet() const override { return shareSheetExists; }
  bool canSendTweet() const override { return tweetsCanBeSent; }
  void presentSocialShareSheet(const SharePost& post) override { sheets.push_back(post); }
  void presentTweetComposer(const SharePost& post, std::function<void(TweetResult)> done) override;

  // Calls the open composer's completion with `result` (once); false when none is open.
  bool finishTweet(TweetResult result);

  bool shareSheetExists = false;
  bool tweetsCanBeSent = false;
  std::vector<SharePost> sheets;  // presented compose sheets, in order
  std::vector<SharePost> tweets;  // presented composers, in order

 private:
  std::function<void(TweetResult)> pendingTweet_;
};

}  // namespace engine
