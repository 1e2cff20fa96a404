#pragma once
// Decodes a movie file's video, frame by frame, into RGBA pictures (FFmpeg's libavformat,
// libavcodec and libswscale). Sound tracks are ignored: our movies have none.
//
// Only local files are opened (FFmpeg's "file" protocol alone), so a name from data can
// never make it fetch or run anything. Any thread, one thread at a time.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/Image.h"

namespace engine {

struct MovieFrame {
  Image image;        // RGBA, rows top first, the movie's pixel size
  double time = 0;    // presentation time from the movie's start, seconds
};

class MoviePlayerDecoder {
 public:
  // Null when the file is missing, has no video or cannot be decoded.
  static std::unique_ptr<MoviePlayerDecoder> open(const std::filesystem::path& path);
  ~MoviePlayerDecoder();
  MoviePlayerDecoder(const MoviePlayerDecoder&) = delete;
  MoviePlayerDecoder& operator=(const MoviePlayerDecoder&) = delete;

  int width() const;   // pixels
  int height() const;
  // Length from the container, seconds; 0 when it does not say.
  double duration() const;
  // Time one frame is shown, seconds (from the frame rate; 1/25 when unknown).
  double frameInterval() const;

  // The next frame in presentation order; nullopt at the end or on a decoding error.
  std::optional<MovieFrame> nextFrame();

 private:
  struct State;
  explicit MoviePlayerDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
