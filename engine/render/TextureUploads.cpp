#include "engine/render/TextureUploads.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::mutex gMutex;
std::vector<Texture2D*> gWaiting;  // in the order they were made

// The oldest waiting texture that is not being destroyed, with a reference of its own.
Ptr<Texture2D> oldestWaiting() {
  std::lock_guard<std::mutex> lock(gMutex);
  for (Texture2D* texture : gWaiting) {
    // A texture whose count reached 0 leaves the list from its destructor.
    if (texture->tryRetain()) return Ptr<Texture2D>::adopt(texture);
  }
  return nullptr;
}

}  // namespace

void TextureUploads::made(Texture2D* texture) {
  std::lock_guard<std::mutex> lock(gMutex);
  gWaiting.push_back(texture);
}

void TextureUploads::gone(Texture2D* texture) {
  std::lock_guard<std::mutex> lock(gMutex);
  const auto found = std::find(gWaiting.begin(), gWaiting.end(), texture);
  if (found != gWaiting.end()) gWaiting.erase(found);
}

size_t TextureUploads::waiting() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gWaiting.size();
}

size_t TextureUploads::uploadNow(std::chrono::microseconds budget) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  const Clock::time_point deadline =
      budget >= std::chrono::duration_cast<std::chrono::microseconds>(Clock::time_point::max() - now)
          ? Clock::time_point::max()
          : now + budget;
  while (Ptr<Texture2D> texture = oldestWaiting()) {
    // Leaves the list once it is all up; a large one may take several calls.
    if (!texture->uploadUntil(deadline) || std::chrono::steady_clock::now() >= deadline) break;
  }
  return waiting();
}

size_t TextureUploads::uploadSome(std::chrono::microseconds budget) {
  Renderer* renderer = Director::instance().renderer();
  return renderer ? renderer->uploadWaitingTextures(budget) : 0;
}

}  // namespace engine
