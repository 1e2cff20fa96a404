/*
 * Makes small one-colour clips with ffmpeg, plays them while the test steps the Director by hand,
 * and checks what the player posts, shows and does with touches. An observer hears the load state
 * and finished notifications and keeps them in order, so a test can ask how many came and with
 * which reason. The Director and the notification centre are shared by the whole process, so the
 * main fixture resets both before and after its tests. Two further groups decode the movies in the
 * build's resources and draw a clip through GL.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "GLTestSupport.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/MoviePlayer.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {
namespace {

using rendertest::TempDir;

// Runs ffmpeg (no shell) to make a movie of one colour; false when ffmpeg is not there.
bool makeMovie(const std::filesystem::path& out, const std::string& color, const std::string& size,
               const std::string& seconds, const std::string& rate) {
  const std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                         "color=c=" + color + ":s=" + size + ":d=" + seconds + ":r=" + rate,
                                         "-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-an", out.string()};
  // execvp wants a null-terminated array of non-const pointers. They point into the strings of
  // args, so args must stay alive and unchanged until the exec.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    // Reached only when execvp fails, for example with no ffmpeg on the path. _exit leaves the
    // child without running the test process's exit handlers or flushing its copied streams, and
    // the 127 makes the parent return false.
    _exit(127);
  }
  int status = 0;
  // A failed fork gives -1, and the test before the || then keeps waitpid from being called with
  // it.
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(out);
}

struct Heard {
  std::string name;
  MoviePlayerEvent event;
};

// Listens to both notifications of every player.
class MovieObserver {
 public:
  // The handlers capture this, so the observer must not move or die while they are registered; the
  // fixture resets the centre in TearDown, before its members are destroyed.
  void listen() {
    for (const char* name : {kMoviePlayerLoadStateDidChangeNotification, kMoviePlayerPlaybackDidFinishNotification}) {
      NotificationCenter::main().addObserver(name, [this](const Notification& n) {
        heard.push_back({n.name, std::any_cast<MoviePlayerEvent>(n.userInfo)});
      });
    }
  }
  int count(const char* name) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [name](const Heard& h) { return h.name == name; }));
  }
  int finished() const { return count(kMoviePlayerPlaybackDidFinishNotification); }
  // Searches from the newest entry back and gives null when nothing has finished. The pointer goes
  // into heard, so the next notification or a clear() can leave it dangling.
  const Heard* lastFinished() const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
      if (it->name == kMoviePlayerPlaybackDidFinishNotification) return &*it;
    }
    return nullptr;
  }
  std::vector<Heard> heard;
};

class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    NotificationCenter::main().reset();
    // Comes after the reset, so the handlers are added to a centre that starts out fresh.
    observer.listen();
    movie = dir.path() / "intro.mp4";
    // A skip in SetUp keeps the test body from running, but TearDown still runs.
    if (!makeMovie(movie, "red", "32x16", "0.5", "10")) GTEST_SKIP() << "ffmpeg cannot make the fixture";
  }
  void TearDown() override {
    Director::instance().reset();
    NotificationCenter::main().reset();
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }

  TempDir dir;
  std::filesystem::path movie;
  MovieObserver observer;
};

TEST_F(MoviePlayerTest, PlaysToItsEndAndPostsFinishedAfterItsLength) {
  Ptr<MoviePlayer> player = MoviePlayer::createWithPath(movie);
  ASSERT_TRUE(player->canPlay());
  EXPECT_EQ(player->naturalSize(), Size(32, 16));
  EXPECT_NEAR(player->duration(), 0.5, 0.02);

  player->play();
  // No step has run yet, so the load state must be posted from inside play(), and the first frame
  // must already be in the view.
  ASSERT_EQ(observer.heard.size(), 1u);
  EXPECT_EQ(observer.heard[0].name, kMoviePlayerLoadStateDidChangeNotification);
  EXPECT_EQ(observer.heard[0].event.player, player.get());
  EXPECT_EQ(observer.heard[0].event.loadState, MovieLoadState::Playable);
  ASSERT_TRUE(player->view()->frame());
  // The tolerance of 12 leaves room for what lossy encoding and the YUV conversion do to pure red.
  EXPECT_TRUE(rendertest::colorNear(player->view()->frame()->pixels().pixel(16, 8), {255, 0, 0, 255}, 12));

  steps(28);  // under 0.45 s of movie time
  EXPECT_FALSE(player->isFinished());
  EXPECT_TRUE(player->isPlaying());
  steps(5);  // past 0.5 s
  ASSERT_EQ(observer.finished(), 1);
  EXPECT_EQ(observer.lastFinished()->event.player, player.get());
  EXPECT_EQ(observer.lastFinished()->event.reason, MovieFinishReason::PlaybackEnded);
  // 0.5 s at 10 frames a second gives 5 frames.
  EXPECT_EQ(player->framesShown(), 5) << "every frame of a 10 fps movie is shown at 60 Hz";
  EXPECT_TRUE(player->isFinished());

  steps(30);
  player->stop();
  player->play();
  EXPECT_EQ(observer.finished(), 1) << "finished is posted once";
}

// The 120 paused steps are 2 s at 60 Hz, four times the clip's length, so a clock that ran on
// would finish the movie during the pause. The played steps, 10 + 40, are about 0.83 s and do
// reach the end.
TEST_F(MoviePlayerTest, PausedTimeDoesNotCount) {
  Ptr<MoviePlayer> player = MoviePlayer::createWithPath(movie);
  player->play();
  steps(10);
  player->pause();
  steps(120);
  EXPECT_FALSE(player->isFinished());
  player->play();
  steps(40);
  EXPECT_EQ(observer.finished(), 1);
  // Resuming after a pause must not post the load state again.
  EXPECT_EQ(observer.count(kMoviePlayerLoadStateDidChangeNotification), 1);
}

TEST_F(MoviePlayerTest, BrokenOrMissingFilesFinishAtOnce) {
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // player opens it.
  std::ofstream(dir.path() / "garbage.mp4") << "not a movie at all, just words";
  std::ofstream(dir.path() / "empty.mp4");
  // Only the twelve bytes that open a WAVE file: a real container signature with no chunks after
  // it.
  const std::vector<char> wav = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::ofstream(dir.path() / "sound.mp4", std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
  for (const char* name : {"missing.mp4", "garbage.mp4", "empty.mp4", "sound.mp4"}) {
    SCOPED_TRACE(name);
    // Cleared for each file, so the size checked below counts this player's notifications alone.
    observer.heard.clear();
    Ptr<MoviePlayer> player = MoviePlayer::createWithPath(dir.path() / name);
    // A bad file still gives a player object; the failure shows in canPlay() and in the finish
    // reason.
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->canPlay());
    player->play();
    ASSERT_EQ(observer.heard.size(), 1u) << "finished before play() returns, no load state";
    EXPECT_EQ(observer.heard[0].name, kMoviePlayerPlaybackDidFinishNotification);
    EXPECT_EQ(observer.heard[0].event.reason, MovieFinishReason::PlaybackError);
    EXPECT_TRUE(player->isFinished());
    steps(2);
  }
  Ptr<MoviePlayer> unsafe = MoviePlayer::createWithFile("../../etc/passwd");
  EXPECT_FALSE(unsafe->canPlay());
}

TEST_F(MoviePlayerTest, ATouchDownOnTheTapCatcherStopsTheMovieAndIsSwallowed) {
  // Takes each touch it is offered and counts it, so the count tells whether a touch got past the
  // movie.
  struct Below : Node, TargetedTouchDelegate {
    bool touchBegan(Touch&) override {
      ++touches;
      return true;
    }
    int touches = 0;
  };
  Ptr<Scene> scene = create<Scene>();
  Ptr<Below> below = create<Below>();
  Director::instance().touchDispatcher().addTargetedDelegate(below.get(), -128, true);
  Director::instance().runWithScene(scene);
  // Lets the scene start running before the movie is attached to it.
  steps(1);

  Ptr<MoviePlayer> player = MoviePlayer::createWithPath(movie);
  player->attach(scene.get(), 1000);
  player->play();
  steps(3);
  Director::instance().touchDispatcher().touchesBegan({{1, {500, 300}}});
  // Has to be an ASSERT, since lastFinished() is null when nothing has finished.
  ASSERT_EQ(observer.finished(), 1);
  EXPECT_EQ(observer.lastFinished()->event.reason, MovieFinishReason::UserExited);
  EXPECT_EQ(below->touches, 0);
  Director::instance().touchDispatcher().touchesEnded({{1, {500, 300}}});

  // An owner's own action replaces the stop; a detached catcher takes no touches.
  player->detach();
  Ptr<MoviePlayer> second = MoviePlayer::createWithPath(movie);
  second->attach(scene.get(), 1000);
  int taps = 0;
  second->tapCatcher()->setAction([&taps] { ++taps; });
  second->play();
  Director::instance().touchDispatcher().touchesBegan({{2, {10, 10}}});
  Director::instance().touchDispatcher().touchesEnded({{2, {10, 10}}});
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(second->isFinished());
  second->detach();
  EXPECT_FALSE(Director::instance().touchDispatcher().hasDelegate(second->tapCatcher()));
  Director::instance().touchDispatcher().touchesBegan({{3, {10, 10}}});
  // The count goes from 0 to 1: touches 1 and 2 stopped at a catcher, and touch 3 is the first to
  // come through.
  EXPECT_EQ(below->touches, 1);
}

// Needs no ffmpeg, as it reads movies already in the build's resources; a missing one fails the
// test instead of skipping it.
TEST(BuiltMoviesTest, TheIntroMoviesDecode) {
  const std::filesystem::path resources = bsk::test::builtResources();
  for (const char* name : {"intro-iphone.mp4", "intro-ipad.mp4"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(resources / name)) << resources;
    std::unique_ptr<MoviePlayerDecoder> decoder = MoviePlayerDecoder::open(resources / name);
    ASSERT_TRUE(decoder);
    EXPECT_GT(decoder->duration(), 1.0);
    int frames = 0;
    // Below zero, so that a first frame at time 0 passes the strict comparison.
    double last = -1;
    while (std::optional<MovieFrame> frame = decoder->nextFrame()) {
      EXPECT_GT(frame->time, last) << "frames come in presentation order";
      last = frame->time;
      ++frames;
    }
    // Catches a decoder that drops the tail: at 10 frames a second, for instance, only one missing
    // frame fits in the 0.1 s allowed.
    EXPECT_NEAR(frames * decoder->frameInterval(), decoder->duration(), 0.1);
  }
}

class MoviePlayerDrawTest : public rendertest::GLTest {};

// The scale is the smaller of 1024 / 64 = 16 and 768 / 24 = 32. The picture is then 384 high and
// spans y 192 to 576, so the samples at 50 and 700 lie in the bars.
TEST_F(MoviePlayerDrawTest, TheFrameFillsTheViewWithItsProportionsKept) {
  TempDir dir;
  const std::filesystem::path movie = dir.path() / "wide.mp4";
  if (!makeMovie(movie, "blue", "64x24", "0.3", "10")) GTEST_SKIP() << "ffmpeg cannot make the fixture";
  Ptr<Scene> scene = create<Scene>();
  Ptr<MoviePlayer> player = MoviePlayer::createWithPath(movie);
  player->attach(scene.get(), 1000);
  player->play();
  const Image pixels = render(scene);
  // 64 x 24 in 1024 x 768: 1024 x 384, centred, black above and below.
  EXPECT_TRUE(rendertest::colorNear(rendertest::at(pixels, 512, 384), {0, 0, 255, 255}, 12));
  EXPECT_TRUE(rendertest::colorNear(rendertest::at(pixels, 512, 700), {0, 0, 0, 255}, 2));
  EXPECT_TRUE(rendertest::colorNear(rendertest::at(pixels, 512, 50), {0, 0, 0, 255}, 2));
}

}  // namespace
}  // namespace engine
