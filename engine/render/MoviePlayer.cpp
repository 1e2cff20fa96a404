/*
 * Drives a decoder from the scheduler's clock and puts the frames that are due on a view node. The
 * first play() decodes one frame to show and one to hold; advance() then adds up the time, swaps
 * frames as they fall due and watches for the end. A stop, the natural end and a failed start all
 * go through finish(), after which play(), stop() and advance() do nothing. The scheduler and the
 * tap action hold the player weakly, so neither keeps it alive.
 */
#include "engine/render/MoviePlayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"

namespace engine {

namespace {

constexpr const char* kClockKey = "MoviePlayer.advance";
// Frame times compared with the clock allow for float frame steps summed up.
constexpr double kClockSlack = 1e-6;

}  // namespace

Ptr<MoviePlayer> MoviePlayer::createWithFile(const std::string& file) {
  const std::optional<std::filesystem::path> path = Folders::shared().resourcePath(file);
  return createWithPath(path ? *path : std::filesystem::path());
}

Ptr<MoviePlayer> MoviePlayer::createWithPath(const std::filesystem::path& path) {
  // A name that was not found arrives as an empty path and gives no decoder; play() reports that
  // as PlaybackError.
  std::unique_ptr<MoviePlayerDecoder> decoder = path.empty() ? nullptr : MoviePlayerDecoder::open(path);
  return Ptr<MoviePlayer>::adopt(new MoviePlayer(std::move(decoder)));
}

MoviePlayer::MoviePlayer(std::unique_ptr<MoviePlayerDecoder> decoder)
    : decoder_(std::move(decoder)),
      view_(create<MoviePlayerView>()),
      tapCatcher_(create<MoviePlayerTapCatcher>()) {
  // Stays 0 when the file tells no length; advance() then ends on the last frame and fills it in.
  if (decoder_) endTime_ = decoder_->duration();
  Weak<MoviePlayer> self(this);
  tapCatcher_->setAction([self] {
    if (Ptr<MoviePlayer> player = self.lock()) player->stop();
  });
}

// The clock is registered under this object's address, so the entry must go before the object
// does.
MoviePlayer::~MoviePlayer() { stopClock(); }

Size MoviePlayer::naturalSize() const {
  if (!decoder_) return {};
  return {float(decoder_->width()), float(decoder_->height())};
}

void MoviePlayer::attach(Node* parent, int z) {
  if (!parent) return;
  // A node has one parent at a time, so a repeated attach() first takes both out of the old one.
  detach();
  parent->addChild(view_, z);
  parent->addChild(tapCatcher_, z + 1);
}

void MoviePlayer::detach() {
  view_->removeFromParent();
  tapCatcher_->removeFromParent();
}

void MoviePlayer::startClock() {
  Weak<MoviePlayer> self(this);
  Director::instance().scheduler().schedule(
      this, kClockKey,
      [self](float dt) {
        if (Ptr<MoviePlayer> player = self.lock()) player->advance(dt);
      },
      0, kRepeatForever, 0, false);
}

void MoviePlayer::stopClock() { Director::instance().scheduler().unschedule(this, kClockKey); }

void MoviePlayer::play() {
  if (finished_ || playing_) return;
  Ptr<MoviePlayer> keep(this);
  if (!started_) {
    started_ = true;
    std::optional<MovieFrame> first = decoder_ ? decoder_->nextFrame() : std::nullopt;
    if (!first) {
      finish(MovieFinishReason::PlaybackError);
      return;
    }
    showFrame(std::move(*first));
    pending_ = decoder_->nextFrame();
    loadState_ = MovieLoadState::Playable;
    playing_ = true;
    startClock();
    // Posted last, with the clock already running, so that an observer calling pause() or stop()
    // from here has the final word.
    post(kMoviePlayerLoadStateDidChangeNotification, MovieFinishReason::PlaybackEnded);
    return;
  }
  playing_ = true;
  startClock();
}

void MoviePlayer::pause() {
  if (!playing_) return;
  playing_ = false;
  stopClock();
}

void MoviePlayer::stop() {
  if (finished_) return;
  Ptr<MoviePlayer> keep(this);
  finish(MovieFinishReason::UserExited);
}

void MoviePlayer::advance(float dt) {
  if (!playing_) return;
  Ptr<MoviePlayer> keep(this);
  // A negative step counts as 0, so the movie's time does not run back.
  clock_ += std::max(0.0f, dt);
  // Only the newest frame that is due is shown; the ones it overtook are dropped.
  std::optional<MovieFrame> due;
  // With frames at 0.04, 0.08 and 0.12 s and the clock at 0.1, the first is dropped, the second
  // shown and the third stays pending.
  while (pending_ && pending_->time <= clock_ + kClockSlack) {
    due = std::move(pending_);
    pending_ = decoder_->nextFrame();
  }
  if (due) showFrame(std::move(*due));
  // The container's length decides; without one, the last frame stays for its own
  // interval once the file is read to its end.
  const bool pastLength = endTime_ > 0 && clock_ + kClockSlack >= endTime_;
  // The decoder exists here, since playback only begins after a first frame. A last frame at 2.0 s
  // with an interval of 0.04 ends the movie at 2.04.
  const bool pastLastFrame = !pending_ && clock_ + kClockSlack >= lastFrameTime_ + decoder_->frameInterval();
  if (pastLength || (endTime_ <= 0 && pastLastFrame)) {
    if (endTime_ <= 0) endTime_ = clock_;
    finish(MovieFinishReason::PlaybackEnded);
  }
}

void MoviePlayer::showFrame(MovieFrame frame) {
  lastFrameTime_ = frame.time;
  view_->setFrame(make<Texture2D>(std::move(frame.image), true, 1.0f));
  ++framesShown_;
}

void MoviePlayer::finish(MovieFinishReason reason) {
  // The state is settled before the post, so an observer that calls stop() or play() cannot bring
  // about a second finished notification.
  finished_ = true;
  playing_ = false;
  pending_.reset();
  stopClock();
  post(kMoviePlayerPlaybackDidFinishNotification, reason);
}

void MoviePlayer::post(const char* name, MovieFinishReason reason) {
  MoviePlayerEvent event;
  event.player = this;
  event.loadState = loadState_;
  event.reason = reason;
  NotificationCenter::main().post(name, event);
}

}  // namespace engine
