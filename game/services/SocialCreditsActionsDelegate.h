#pragma once
// What the sharing object tells the screen that started a tweet (the results screen, the
// badge card). Every call is optional. Main thread.

namespace bsk {

class SocialCreditsActionsDelegate {
 public:
  virtual ~SocialCreditsActionsDelegate() = default;
  // The tweet composer is about to be shown.
  virtual void twitterStart() {}
  // The player sent the tweet.
  virtual void twitterDone() {}
  // The player cancelled the tweet.
  virtual void twitterCancel() {}
};

}  // namespace bsk
