/*
 * Answers a tweet request through the main run loop; without a completion, nothing is posted.
 */
#include "engine/services/local/LocalShareSheets.h"

#include "engine/core/RunLoop.h"

namespace engine {

void LocalShareSheets::presentTweetComposer(const SharePost&, std::function<void(TweetResult)> done) {
  if (!done) return;
  RunLoop::main().post([done = std::move(done)] { done(TweetResult::Cancelled); });
}

}  // namespace engine
