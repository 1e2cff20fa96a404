// The game's screens drawn offscreen against the floor of drawing the same pictures: every
// measured frame of the real game (its update and drawing, finished on the GL side) is followed,
// in the same context, by a bare replay of the quads that frame put on the screen, batched by
// texture: one draw call for each texture (and one for the colour quads), one blend, the same
// positions, colours and texels. The replay runs twice and the second is timed, so that leaving
// the game's GL state falls out. The ratio of the two medians is what the scene graph, the
// batching and the state changes cost beyond the pixels themselves.
//
// Each case runs the launcher with the game's own delegate in a child process, reaching its
// screen as a player does (or through the launcher's options), and sees the frames through a
// renderer that passes every call on to the real one and records the quads. Quads wholly
// outside the screen or the scissor of the moment are not replayed, upright ones are cut to the
// scissor; those inside render targets never reach the recorder. Counters: game_us and ref_us
// (medians), ratio, draws (GL draw calls of a game frame), quads (handed to the renderer) and
// shown (of those, on the screen).
//
// With --shots=DIR the program measures nothing: it writes screenshots of every case at frames
// across its measured stretch into DIR ("<case>-<device>-<frame>.png"), so that two builds'
// pictures can be compared pixel for pixel (bsk_compare_resources).

#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Launcher.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Renderer.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/app/GameLaunch.h"
#include "game/minigames/BuiltInLevels.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kMeasuredFrames = 120;
// Screenshots of --shots, in frames after the settling.
constexpr int kShotFrames[] = {0, 20, 40, 60, 80, 119};

struct Device {
  const char* name;
  Size points;
};
constexpr Device kDevices[] = {{"phone", {480, 320}}, {"phone-tall", {568, 320}}, {"tablet", {1024, 768}}};

struct ScreenCase {
  std::string name;
  int settleFrames;               // frames until the screen is up, its pictures loaded
  std::vector<std::string> args;  // launcher options that reach it
  bool throughMainScreen;         // a first run makes the profile, as a player's later launch
  std::string (*script)(const Device&);
};

std::string noScript(const Device&) { return ""; }
// The help of a first entry opens with the mini-game; a tap on frame 4 closes it.
std::string closeHelp(const Device&) { return "4 down 2 20 20\n5 up 2 20 20\n"; }
std::string openAchievements(const Device&) { return "120 tap-frame achievements.png\n"; }
std::string openSettings(const Device&) { return "120 tap-frame settings.png\n"; }

// A slow drag across the level select's pages while the frames are measured, then the page
// snap: the pages come and go across the screen's edges.
std::string dragPages(const Device& device) {
  std::ostringstream script;
  const float y = device.points.height / 2, x0 = device.points.width * 0.8f, x1 = device.points.width * 0.2f;
  constexpr int kStart = 150, kFrames = 60;
  script << kStart << " down 1 " << x0 << ' ' << y << '\n';
  for (int i = 1; i <= kFrames; ++i) {
    script << kStart + i << " move 1 " << x0 + (x1 - x0) * float(i) / kFrames << ' ' << y << '\n';
  }
  script << kStart + kFrames + 1 << " up 1 " << x1 << ' ' << y << '\n';
  return script.str();
}

std::vector<ScreenCase> screenCases() {
  std::vector<ScreenCase> cases = {
      {"Splash", 10, {}, false, noScript},
      {"MainScreen", 150, {}, true, noScript},
      {"SelectLevelScreen", 150, {"--launch-level", "1"}, true, noScript},
      {"SelectLevelDrag", 150, {"--launch-level", "1"}, true, dragPages},
      {"ScoreScreen", 220, {"--dev", "test-layer"}, false, noScript},
      {"AchievementScreen", 220, {}, true, openAchievements},
      {"SettingsScreen", 180, {}, true, openSettings},
  };
  for (const bsk::BuiltInLevel& level : bsk::builtInLevels()) {
    cases.push_back({level.name, 40, {"--dev", "play:" + std::string(level.name)}, false, closeHelp});
  }
  return cases;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The quads of one texture (none: colour quads) that a frame put on the screen.
struct QuadGroup {
  Ptr<Texture2D> texture;
  std::vector<TexturedQuad> quads;
};

// `q` cut to `clip` when it is an upright rectangle of one colour (then the cut is exact, as the
// scissor would make it); any other quad stays whole.
TexturedQuad clipped(const TexturedQuad& q, const Rect& clip) {
  const bool upright = q.bl.position.y == q.br.position.y && q.tl.position.y == q.tr.position.y &&
                       q.bl.position.x == q.tl.position.x && q.br.position.x == q.tr.position.x;
  const bool oneColour = q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color;
  const float x0 = q.bl.position.x, x1 = q.br.position.x, y0 = q.bl.position.y, y1 = q.tl.position.y;
  if (!upright || !oneColour || x0 == x1 || y0 == y1) return q;
  auto cut = [](float a0, float a1, float lo, float hi, float& c0, float& c1) {
    // The new ends as fractions along a0 -> a1.
    const float from = std::clamp(a0 < a1 ? lo : hi, std::min(a0, a1), std::max(a0, a1));
    const float to = std::clamp(a0 < a1 ? hi : lo, std::min(a0, a1), std::max(a0, a1));
    c0 = (from - a0) / (a1 - a0);
    c1 = (to - a0) / (a1 - a0);
  };
  float u0, u1, v0, v1;
  cut(x0, x1, clip.minX(), clip.maxX(), u0, u1);
  cut(y0, y1, clip.minY(), clip.maxY(), v0, v1);
  auto at = [&](float fu, float fv) {
    const auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    QuadVertex v = q.bl;
    v.position = {lerp(x0, x1, fu), lerp(y0, y1, fv)};
    // Texture coordinates are affine over an upright rectangle.
    v.tex = {lerp(lerp(q.bl.tex.u, q.br.tex.u, fu), lerp(q.tl.tex.u, q.tr.tex.u, fu), fv),
             lerp(lerp(q.bl.tex.v, q.br.tex.v, fu), lerp(q.tl.tex.v, q.tr.tex.v, fu), fv)};
    return v;
  };
  return {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)};
}

// Passes every call on to the game's renderer; in the measured frames it records the quads on
// the screen, times the game's frame and then the replay.
class DrawRecorder : public Renderer {
 public:
  DrawRecorder(GLRenderer& gl, int settleFrames) : gl_(gl), settle_(settleFrames) {}

  void beginFrame() override {
    groups_.clear();
    groupOf_.clear();
    quads_ = shown_ = 0;
    scissors_.assign(1, Rect{{0, 0}, Director::instance().winSize()});
    gl_.beginFrame();
  }

  void endFrame() override {
    gl_.endFrame();
    glFinish();  // whether or not the renderer finishes offscreen itself
    const Clock::time_point drawn = Clock::now();
    if (frame_++ < settle_ || game_.size() >= kMeasuredFrames) {
      last_ = drawn;
      return;
    }
    game_.push_back(microseconds(drawn - last_));
    draws_.push_back(gl_.drawCallsThisFrame());
    quadCounts_.push_back(double(quads_));
    shownCounts_.push_back(double(shown_));
    // The first replay pays for leaving the game's GL state; the second is the floor.
    replay();
    const Clock::time_point start = Clock::now();
    replay();
    last_ = Clock::now();
    reference_.push_back(microseconds(last_ - start));
  }

  void drawFadeOverlay(Color3B color, float alpha) override {
    const Size s = Director::instance().winSize();
    const auto a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
    const Color4B c{color.r, color.g, color.b, a};
    recordColor({Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}, {c, c, c, c});
    gl_.drawFadeOverlay(color, alpha);
  }

  void drawQuads(Texture2D& texture, std::span<const TexturedQuad> quads, BlendFunc blend) override {
    for (const TexturedQuad& q : quads) record(&texture, q);
    gl_.drawQuads(texture, quads, blend);
  }

  void drawColorQuad(const std::array<Vec2, 4>& corners, const std::array<Color4B, 4>& colors,
                     BlendFunc blend) override {
    recordColor(corners, colors);
    gl_.drawColorQuad(corners, colors, blend);
  }

  void pushScissor(const Rect& designPixels) override {
    const float scale = Director::instance().contentScale();
    const Rect points{designPixels.origin / scale, designPixels.size / scale};
    const Rect& outer = scissors_.back();
    const float x0 = std::max(outer.minX(), points.minX()), y0 = std::max(outer.minY(), points.minY());
    const float x1 = std::min(outer.maxX(), points.maxX()), y1 = std::min(outer.maxY(), points.maxY());
    scissors_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    gl_.pushScissor(designPixels);
  }

  void popScissor() override {
    if (scissors_.size() > 1) scissors_.pop_back();
    gl_.popScissor();
  }

  // "game_us ref_us draws quads shown", medians of the measured frames.
  std::string summary() const {
    std::ostringstream out;
    out << median(game_) << ' ' << median(reference_) << ' ' << median(draws_) << ' ' << median(quadCounts_) << ' '
        << median(shownCounts_);
    return out.str();
  }
  bool complete() const { return game_.size() == kMeasuredFrames; }

 private:
  bool onScreen(const TexturedQuad& q) const {
    const Rect& shown = scissors_.back();
    if (shown.size.width <= 0 || shown.size.height <= 0) return false;
    const std::array<Vec2, 4> corners = {q.bl.position, q.br.position, q.tl.position, q.tr.position};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX > shown.minX() && minX < shown.maxX() && maxY > shown.minY() && minY < shown.maxY();
  }

  void record(Texture2D* texture, const TexturedQuad& q) {
    ++quads_;
    if (!onScreen(q)) return;
    ++shown_;
    auto [it, added] = groupOf_.try_emplace(texture, groups_.size());
    if (added) groups_.push_back({Ptr<Texture2D>(texture), {}});
    groups_[it->second].quads.push_back(scissors_.size() > 1 ? clipped(q, scissors_.back()) : q);
  }

  // A colour quad is replayed untextured, with its colours premultiplied like the rest.
  void recordColor(const std::array<Vec2, 4>& corners, const std::array<Color4B, 4>& colors) {
    std::array<QuadVertex, 4> v;
    for (size_t i = 0; i < 4; ++i) {
      const Color4B c = colors[i];
      v[i] = {corners[i], Color4B{uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), c.a},
              {0, 0}};
    }
    record(nullptr, {v[0], v[1], v[2], v[3]});
  }

  // The floor: a cleared screen, then the recorded quads grouped by texture, one draw call
  // for each group (their order is lost, their pixels and texels are the same), finished.
  void replay() {
    const Size points = Director::instance().winSize();
    const PixelRect viewport = gl_.viewport();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, points.width, 0, points.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const QuadGroup& group : groups_) {
      if (group.texture) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        group.texture->bind();  // through the texture, which knows what GL has bound
      }
      const QuadVertex* v = &group.quads.front().bl;
      glVertexPointer(2, GL_FLOAT, sizeof(QuadVertex), &v->position);
      glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), &v->color);
      glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &v->tex);
      while (indices_.size() < group.quads.size() * 6) {
        const auto base = static_cast<uint32_t>(indices_.size() / 6 * 4);
        for (uint32_t i : {0u, 1u, 2u, 1u, 3u, 2u}) indices_.push_back(base + i);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.quads.size() * 6), GL_UNSIGNED_INT, indices_.data());
      if (group.texture) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
      }
    }
    glFinish();
  }

  GLRenderer& gl_;
  int settle_;
  int frame_ = 0;
  Clock::time_point last_ = Clock::now();
  std::vector<QuadGroup> groups_;
  std::map<Texture2D*, size_t> groupOf_;
  size_t quads_ = 0, shown_ = 0;
  std::vector<Rect> scissors_;
  std::vector<uint32_t> indices_;
  std::vector<double> game_, reference_, draws_, quadCounts_, shownCounts_;
};

fs::path scratchFolder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("bsk-draw-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

enum class Run { Warm, Measure, Shots };

// Every generator from a fixed seed, whatever the game seeds it with: each run of a case draws
// the same numbers, so that two builds show the same pictures.
void fixRandomness() {
  auto seeded = [](uint32_t seed) {
    return [engine = std::make_shared<std::mt19937>(seed)] { return static_cast<uint32_t>((*engine)()); };
  };
  rng::setArc4Source(seeded(1));
  rng::setRandSource(seeded(2));
  rng::setRandomSource(seeded(3));
}

std::vector<std::string> launchArgs(const ScreenCase& screen, const Device& device, Run run, const fs::path& shots) {
  const std::string id = screen.name + "-" + device.name;
  const int frames = screen.settleFrames + (run == Run::Warm ? 0 : kMeasuredFrames);
  std::vector<std::string> args = {"bsk",          "--offscreen", "--device",          device.name,
                                   "--data-dir",   (scratchFolder() / id).string(), "--resources", BSK_RESOURCES,
                                   "--frames",     std::to_string(frames)};
  const std::string script = screen.script(device);
  if (!script.empty()) {
    const fs::path file = scratchFolder() / (id + ".script");
    std::ofstream(file) << script;
    args.insert(args.end(), {"--script", file.string()});
  }
  if (run == Run::Shots) {
    for (int after : kShotFrames) {
      const int frame = screen.settleFrames + after;
      args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" +
                                                   (shots / (id + "-" + std::to_string(frame) + ".png")).string()});
    }
  }
  args.insert(args.end(), screen.args.begin(), screen.args.end());
  return args;
}

// Runs the launcher in a child; when measuring, the child writes the recorder's summary to
// the pipe. Answers that line ("\n" for the other runs), or empty when the child failed.
std::string runChild(const ScreenCase& screen, const Device& device, Run run, const fs::path& shots = {}) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::vector<std::string> args = launchArgs(screen, device, run, shots);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::unique_ptr<DrawRecorder> recorder;
    fixRandomness();
    const int status = runLauncher(int(args.size()), argv.data(), [&](LaunchContext& context) {
      if (run == Run::Measure && context.renderer) {
        recorder = std::make_unique<DrawRecorder>(*context.renderer, screen.settleFrames);
        Director::instance().setRenderer(recorder.get());
      }
      return bsk::makeGameDelegate(context);
    });
    const std::string line = recorder && recorder->complete() ? recorder->summary() + "\n" : "\n";
    if (status == 0) {
      [[maybe_unused]] const ssize_t written = ::write(fds[1], line.data(), line.size());
    }
    std::_Exit(status);
  }
  ::close(fds[1]);
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) line.append(buffer, size_t(n));
  ::close(fds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return line;
}

void drawCase(benchmark::State& state, const ScreenCase& screen, const Device& device) {
  if (screen.throughMainScreen) runChild(screen, device, Run::Warm);
  for (auto _ : state) {
    std::istringstream line(runChild(screen, device, Run::Measure));
    double game = 0, reference = 0, draws = 0, quads = 0, shown = 0;
    if (!(line >> game >> reference >> draws >> quads >> shown)) {
      state.SkipWithError("the launcher failed (offscreen needs Mesa)");
      return;
    }
    state.SetIterationTime(game / 1e6);
    state.counters["game_us"] = game;
    state.counters["ref_us"] = reference;
    state.counters["ratio"] = reference > 0 ? game / reference : 0;
    state.counters["draws"] = draws;
    state.counters["quads"] = quads;
    state.counters["shown"] = shown;
  }
}

const std::vector<ScreenCase>& allCases() {
  static const std::vector<ScreenCase> cases = screenCases();
  return cases;
}

void registerAll() {
  const std::vector<ScreenCase>& cases = allCases();
  for (const ScreenCase& screen : cases) {
    for (const Device& device : kDevices) {
      benchmark::RegisterBenchmark(("Draw/" + screen.name + "/" + device.name).c_str(),
                                   [&screen, &device](benchmark::State& state) { drawCase(state, screen, device); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(1);
    }
  }
}

}  // namespace

// Answers the number of cases whose run failed.
int writeShots(const fs::path& folder) {
  fs::create_directories(folder);
  int failed = 0;
  for (const ScreenCase& screen : allCases()) {
    for (const Device& device : kDevices) {
      if (screen.throughMainScreen) runChild(screen, device, Run::Warm);
      if (runChild(screen, device, Run::Shots, fs::absolute(folder)).empty()) {
        std::fprintf(stderr, "%s on the %s: the launcher failed\n", screen.name.c_str(), device.name);
        ++failed;
      }
    }
  }
  return failed;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (const std::string_view arg = argv[i]; arg.starts_with("--shots=")) {
      const int failed = writeShots(std::string(arg.substr(8)));
      std::error_code ignored;
      fs::remove_all(scratchFolder(), ignored);
      return failed == 0 ? 0 : 1;
    }
  }
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(scratchFolder(), ignored);
  return 0;
}
