#pragma once
// No share sheets on the desktop: both queries answer false. Should the game present one
// anyway, nothing is shown and a tweet answers Cancelled (later, on the main thread).

#include "engine/services/ShareSheets.h"

namespace engine {

class LocalShareSheets : public ShareSheets {
 public:
  bool hasSocialShareSheet() const override { return false; }
  bool canSendTweet() const override { return false; }
  void presentSocialShareSheet(const SharePost&) override {}
  void presentTweetComposer(const SharePost& post, std::function<void(TweetResult)> done) override;
};

}  // namespace engine
