#pragma once
// Plays a movie file from the resources over the scene, inside the GL view's bounds, with
// no controls: the intro movies.
//
// Use: make the player, observe its notifications, attach() its nodes over the scene, then
// play(). The view (MoviePlayerView) shows the frames; the tap catcher above it
// (MoviePlayerTapCatcher) stops the movie on a touch-down, or runs the action its owner
// gives it. The owner detaches the nodes and lets go of the player once it has finished.
//
// Notifications, through NotificationCenter::main(), userInfo a MoviePlayerEvent naming the
// player (observers listening to one player compare it):
//   kMoviePlayerLoadStateDidChangeNotification  the first frame is decoded and showing
//                                               (loadState Playable)
//   kMoviePlayerPlaybackDidFinishNotification   once per player: the movie ran to its end
//                                               (PlaybackEnded), was stopped (UserExited),
//                                               or could not be played (PlaybackError)
// A missing or broken file finishes at once: play() posts the finished notification before
// it returns. Every notification is posted with the player kept alive, so an observer may
// let go of it.
//
// Timing: the movie advances with the frame clock (the director's scheduler, one step a
// frame, not while the director is paused); frames are decoded on the main thread as their
// time comes, late ones skipped, and the one showing is uploaded as a texture when drawn.
// Headless (no GL), the frames are still decoded and timed, so the finished notification
// arrives after the movie's length. The movies carry no sound.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/MoviePlayerDecoder.h"
#include "engine/render/MoviePlayerTapCatcher.h"
#include "engine/render/MoviePlayerView.h"

namespace engine {

inline constexpr const char* kMoviePlayerPlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* kMoviePlayerLoadStateDidChangeNotification = "MoviePlayerLoadStateDidChangeNotification";

enum class MovieLoadState { Unknown, Playable };
enum class MovieFinishReason { PlaybackEnded, PlaybackError, UserExited };

class MoviePlayer;

struct MoviePlayerEvent {
  MoviePlayer* player = nullptr;
  MovieLoadState loadState = MovieLoadState::Unknown;
  MovieFinishReason reason = MovieFinishReason::PlaybackEnded;  // finished notifications
};

class MoviePlayer : public Ref {
 public:
  // `file` is a resource name with its extension ("intro-ipad.mp4"). Never null: a file
  // that is missing or cannot be decoded gives a player that finishes at once.
  static Ptr<MoviePlayer> createWithFile(const std::string& file);
  static Ptr<MoviePlayer> createWithPath(const std::filesystem::path& path);
  ~MoviePlayer() override;

  // Starts, or goes on after pause(). Does nothing once finished.
  void play();
  void pause();
  // Ends playback and posts the finished notification (UserExited) unless it has finished.
  void stop();

  bool isPlaying() const { return playing_; }
  bool isFinished() const { return finished_; }
  bool canPlay() const { return decoder_ != nullptr; }
  MovieLoadState loadState() const { return loadState_; }
  // Seconds; 0 for a movie that cannot be played.
  double duration() const { return endTime_; }
  double currentTime() const { return clock_; }
  // The picture's size in pixels (0 x 0 when unknown).
  Size naturalSize() const;
  // Frames put on the view so far.
  int framesShown() const { return framesShown_; }

  MoviePlayerView* view() const { return view_.get(); }
  MoviePlayerTapCatcher* tapCatcher() const { return tapCatcher_.get(); }
  // Adds the view at `z` and the tap catcher above it to `parent` (usually the running scene).
  void attach(Node* parent, int z);
  // Takes both out of their parent.
  void detach();

  // One frame of the clock (the scheduler calls it while playing).
  void advance(float dt);

 private:
  explicit MoviePlayer(std::unique_ptr<MoviePlayerDecoder> decoder);

  void showFrame(MovieFrame frame);
  void finish(MovieFinishReason reason);
  void post(const char* name, MovieFinishReason reason);
  void startClock();
  void stopClock();

  std::unique_ptr<MoviePlayerDecoder> decoder_;
  std::optional<MovieFrame> pending_;  // decoded, its time not yet come
  Ptr<MoviePlayerView> view_;
  Ptr<MoviePlayerTapCatcher> tapCatcher_;
  MovieLoadState loadState_ = MovieLoadState::Unknown;
  double clock_ = 0;
  double endTime_ = 0;
  double lastFrameTime_ = 0;
  int framesShown_ = 0;
  bool started_ = false;
  bool playing_ = false;
  bool finished_ = false;
};

}  // namespace engine
