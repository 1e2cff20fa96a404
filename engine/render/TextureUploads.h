#pragma once
// The textures made and not yet uploaded to GL, so that the next screen's pictures go up
// while something else is on screen (the splash, the loading overlay, a fade's first half)
// instead of in the frame that first draws them, which would stall.
//
// Every Texture2D joins the list when it is made (any thread: the level-building worker
// makes whole screens) and leaves it when it is uploaded or destroyed. The list holds no
// reference: a texture that nobody keeps any more is not uploaded for nothing.

#include <chrono>
#include <cstddef>

namespace engine {

class Texture2D;

class TextureUploads {
 public:
  // Main thread: uploads through the director's renderer (Renderer::uploadWaitingTextures),
  // which knows whether there is GL at all; answers how many still wait (0 without GL).
  static size_t uploadSome(std::chrono::microseconds budget);
  static void uploadAll() { uploadSome(std::chrono::microseconds::max()); }
  // Made, not gone, not all up yet.
  static size_t waiting();

  // The GL renderer's side (main thread, its context current): uploads, oldest first, until
  // `budget` has passed, at least a part of one when any waits (large pictures go up in bands
  // over several calls).
  static size_t uploadNow(std::chrono::microseconds budget);
  // Texture2D's own bookkeeping (any thread).
  static void made(Texture2D* texture);
  static void gone(Texture2D* texture);
};

}  // namespace engine
