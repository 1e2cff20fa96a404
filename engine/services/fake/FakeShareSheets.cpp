/*
 * Records tweet posts and holds one composer completion until finishTweet() runs it.
 */
#include "engine/services/fake/FakeShareSheets.h"

#include <utility>

namespace engine {

void FakeShareSheets::presentTweetComposer(const SharePost& post, std::function<void(TweetResult)> done) {
  tweets.push_back(post);
  pendingTweet_ = std::move(done);
}

bool FakeShareSheets::finishTweet(TweetResult result) {
  // Emptied before the call, so a composer presented from inside the completion stays pending.
  auto done = std::exchange(pendingTweet_, nullptr);
  if (!done) return false;
  done(result);
  return true;
}

}  // namespace engine
