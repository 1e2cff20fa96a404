#pragma once
// The system's share sheets: the social network's compose sheet and the tweet composer.
// The game asks whether each exists (and, for tweets, can send now) and takes its web paths
// when not. Main thread; the composer's completion arrives later on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// A picture for a post: rendered pixels (RGBA, 8 bits each, rows top first) and/or a
// picture file of the resources.
struct ShareImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  std::string resourceFile;
  bool empty() const { return rgba.empty() && resourceFile.empty(); }
};

struct SharePost {
  std::string text;
  ShareImage image;
  std::string url;
};

enum class TweetResult { Cancelled, Sent };

class ShareSheets : public Ref {
 public:
  virtual bool hasSocialShareSheet() const = 0;
  virtual bool canSendTweet() const = 0;
  virtual void presentSocialShareSheet(const SharePost& post) = 0;
  // `done` is called once, when the player has sent or cancelled.
  virtual void presentTweetComposer(const SharePost& post, std::function<void(TweetResult)> done) = 0;
};

}  // namespace engine
