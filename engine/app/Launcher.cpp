#include "engine/app/Launcher.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/EngineShowcase.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/InputScript.h"
#include "engine/app/Monkey.h"
#include "engine/app/MonkeyWatchdog.h"
#include "engine/app/SdlInput.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLWindow.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/SceneDump.h"
#include "engine/services/local/LocalServices.h"

namespace engine {

namespace {

bool readScript(const std::filesystem::path& path, std::vector<ScriptEvent>& out) {
  if (path.empty()) return true;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "bsk: cannot read the script %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  InputScriptResult parsed = parseInputScript(text.str());
  if (!parsed.events) {
    std::fprintf(stderr, "bsk: %s: %s\n", path.c_str(), parsed.error.c_str());
    return false;
  }
  out = std::move(*parsed.events);
  return true;
}

// Found from the executable's own folder: an install puts the resource folder where
// BSK_RESOURCES_FROM_BINDIR leads ("../share/brisklet"), the build beside the executable's
// folder ("<build>/resources" for "<build>/game/bsk").
std::filesystem::path defaultResourceFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path bin = exe.parent_path();
  for (const std::filesystem::path& folder : {bin / BSK_RESOURCES_FROM_BINDIR, bin.parent_path() / "resources"}) {
    if (std::filesystem::is_regular_file(folder / Settings::kFileName, ec)) return folder.lexically_normal();
  }
  return {};
}

// Empty: none given and none beside the executable.
std::filesystem::path resourceFolderOf(const LaunchOptions& options) {
  return options.resourcesDir.empty() ? defaultResourceFolder() : options.resourcesDir;
}

// Names from code and data go through the folder lookup ("-hd" first, nothing outside the
// resource folder). A path that lookup already answered (a font's page beside its font) comes
// back in full and is kept when it still lies inside the resource folder.
std::string resolveResource(const std::string& name) {
  const std::filesystem::path asGiven(name);
  if (asGiven.is_absolute()) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Folders::shared().resourceFolder(), ec);
    const std::filesystem::path full = std::filesystem::weakly_canonical(asGiven, ec);
    if (ec || root.empty()) return {};
    const auto [rootEnd, fullPos] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    return rootEnd == root.end() && std::filesystem::is_regular_file(full, ec) ? full.string() : std::string();
  }
  const std::optional<std::filesystem::path> path = Folders::shared().resourcePath(name);
  return path ? path->string() : std::string();
}

void setUpStorage(const LaunchOptions& options) {
  Folders& folders = Folders::shared();
  if (!options.dataDir.empty()) folders.setDataFolder(options.dataDir);
  const std::filesystem::path resources = resourceFolderOf(options);
  if (!resources.empty()) folders.setResourceFolder(resources);
  // A tablet draws the "-hd" art at one pixel per point (see FileResolver).
  const DeviceProfile device = options.effectiveDevice();
  const bool hdArt = device.isTablet() || device.contentScale >= 2;
  folders.setContentScale(hdArt ? 2.0f : 1.0f);
  FileResolver::setHdPixelsPerPoint(device.isTablet() ? 1.0f : 2.0f);
  FileResolver::set(resolveResource);
  if (!resources.empty()) FontLibrary::instance().setFontFolders({folders.resourceFolder()});
  UserDefaults::setStandard(FileUserDefaults::inFolder(folders.dataFolder()));
  Settings::setShared(Settings::load(folders));
}

// The centre of the first visible node in drawing order that shows `frame`.
std::optional<Vec2> findFrameCentre(const nlohmann::json& node, const std::string& frame) {
  if (node.is_null()) return std::nullopt;
  if (node.value("visible", false) && node.value("frame", std::string()) == frame && node.contains("bounds")) {
    const auto& b = node["bounds"];
    return Vec2(b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2);
  }
  if (node.contains("children")) {
    for (const auto& child : node["children"]) {
      if (auto found = findFrameCentre(child, frame)) return found;
    }
  }
  return std::nullopt;
}

FrameHooks makeHooks(GLRenderer* renderer) {
  FrameHooks hooks;
  hooks.findFrameCentre = [](const std::string& frame) {
    return findFrameCentre(SceneDump::dumpRunningScene(), frame);
  };
  hooks.dump = [](const std::filesystem::path& file) {
    std::ofstream out(file);
    out << SceneDump::dumpRunningSceneText() << "\n";
    return static_cast<bool>(out);
  };
  if (renderer) {
    hooks.screenshot = [renderer](const std::filesystem::path& file) {
      renderer->requestScreenshot(file);
      return true;
    };
    hooks.finishFrame = [renderer] { renderer->finish(); };
  }
  return hooks;
}

// Window pixels (origin top-left) to view points (origin top-left) through the letterbox.
SdlInput::PixelToView pixelToView(GLWindow& window, GLRenderer& renderer) {
  return [&window, &renderer](Vec2 p) -> std::optional<Vec2> {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    if (w <= 0 || h <= 0) return std::nullopt;
    const float sx = float(window.drawableWidth()) / float(w), sy = float(window.drawableHeight()) / float(h);
    const PixelRect vp = renderer.viewport();
    if (vp.width <= 0 || vp.height <= 0) return std::nullopt;
    const float px = p.x * sx;
    const float pyFromTop = p.y * sy;
    const float top = float(window.drawableHeight() - (vp.y + vp.height));
    const float u = (px - float(vp.x)) / float(vp.width), v = (pyFromTop - top) / float(vp.height);
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return std::nullopt;
    const Size points = Director::instance().winSize();
    return Vec2(u * points.width, v * points.height);
  };
}

// Windowed: frames at a fixed 1/60 s, driven by the wall clock; a jump drops the backlog.
void runWindowed(FrameDriver& driver, GLWindow& window, GLRenderer& renderer) {
  SdlInput input(Director::instance().touchDispatcher(), Application::instance(), pixelToView(window, renderer));
  input.onToggleFullscreen = [&window] { window.setFullscreen(!window.isFullscreen()); };
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double backlog = 0;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        input.handle(event);
        continue;
      }
      window.handleEvent(event);
      input.handle(event);
    }
    if (Application::instance().terminated()) return;
    const auto now = Clock::now();
    const double wall = std::chrono::duration<double>(now - last).count();
    last = now;
    if (wall > 0.25) {
      // Suspended, dragged or stopped in a debugger: no catching up.
      backlog = 0;
      Application::instance().significantTimeChange();
    } else {
      backlog += wall;
    }
    int frames = 0;
    while (backlog >= kFrameInterval && frames < 4) {
      if (!driver.tick(kFrameInterval)) return;
      backlog -= kFrameInterval;
      ++frames;
    }
    if (frames == 0) SDL_Delay(1);
  }
}

// Offscreen pictures have the device's own pixels; a phone's window opens at twice its size,
// since 480 x 320 is small on a desktop.
Size windowPixels(const DeviceProfile& device, bool offscreen) {
  const float scale = offscreen || device.isTablet() ? device.contentScale : std::max(2.0f, device.contentScale);
  return device.screenPoints * scale;
}

void runUnattended(FrameDriver& driver, const LaunchOptions& options) {
  // A monkey run ends after its events.
  const long limit = options.frames ? *options.frames : options.monkeySeed ? LONG_MAX : kDefaultUnattendedFrames;
  using Clock = std::chrono::steady_clock;
  const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameInterval));
  auto due = Clock::now();
  while (driver.frame() < limit && driver.tick(kFrameInterval)) {
    if (!options.realTime) continue;
    // Late frames are caught up as a window's loop does; a long stall is not.
    due += interval;
    const auto now = Clock::now();
    if (now - due > std::chrono::milliseconds(250)) due = now;
    std::this_thread::sleep_until(due);
  }
}

// ---- monkey runs ----

// A monkey run starts in a folder of its own: nothing of a player's is written over, and the
// same seed meets the same files.
bool isNewOrEmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return !ec;
  return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

uint32_t mixedSeed(uint64_t seed, uint64_t stream) {
  uint64_t z = seed + stream * 0x9e3779b97f4a7c15ull;  // splitmix64
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<uint32_t>(z ^ (z >> 31));
}

// The game's generators draw from streams of the monkey's seed, whatever the game seeds them
// with, so that the seed decides the whole run. The main thread and the level-building worker
// (which builds one mini-game at a time) each have a stream of their own, so that the order in
// which the two happen to draw cannot change a run.
void seedGameGenerators(uint64_t seed) {
  const std::thread::id mainThread = std::this_thread::get_id();
  auto streams = [seed, mainThread](uint64_t which) {
    return [mainThread, onMain = std::mt19937(mixedSeed(seed, 2 * which)),
            offMain = std::mt19937(mixedSeed(seed, 2 * which + 1))]() mutable {
      return static_cast<uint32_t>(std::this_thread::get_id() == mainThread ? onMain() : offMain());
    };
  };
  rng::setArc4Source(streams(1));
  rng::setRandSource(streams(2));
  rng::setRandomSource(streams(3));
}

// The options besides the seed and the events that shape a run, for the replay line.
std::string replayOptions(const LaunchOptions& options) {
  std::string text = "--device " + std::string(options.device.name);
  if (!options.resourcesDir.empty()) text += " --resources " + options.resourcesDir.string();
  if (options.hidpi) text += " --hidpi";
  if (options.launchLevel) text += " --launch-level " + std::to_string(*options.launchLevel);
  for (const std::string& screen : options.developerScreens) text += " --dev " + screen;
  return text;
}

// "" when every `--dev` screen is the engine's own or one the game has, else the message.
// Without a check (a benchmark's launch) the delegate is left to judge the screens itself.
std::string unknownDeveloperScreen(const LaunchOptions& options, const DeveloperScreenCheck& check) {
  if (!check) return "";
  for (const std::string& screen : options.developerScreens) {
    if (screen == EngineShowcase::kDeveloperScreen) continue;
    const std::string error = check(screen);
    if (!error.empty()) return "--dev " + screen + ": " + error;
  }
  return "";
}

// Pictures come and go in blocks of megabytes. With fixed thresholds each such block is a
// mapping of its own that goes back to the system when it is freed; glibc's own thresholds grow
// with the largest block freed, and the blocks after it then stay in the heap's high-water mark.
void returnLargeBlocksToTheSystem() {
  constexpr int kLargeBlock = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, kLargeBlock);
}

}  // namespace

int runLauncher(int argc, char** argv, const DelegateFactory& makeDelegate,
                const DeveloperScreenCheck& checkDeveloperScreen) {
  returnLargeBlocksToTheSystem();
  const LaunchOptionsResult parsed = parseLaunchOptions({argv + 1, argv + argc});
  if (!parsed.options) {
    std::fprintf(stderr, "bsk: %s\n", parsed.error.c_str());
    return 2;
  }
  const LaunchOptions& options = *parsed.options;
  if (options.help) {
    std::cout << launchOptionsUsage();
    return 0;
  }
  if (const std::string error = unknownDeveloperScreen(options, checkDeveloperScreen); !error.empty()) {
    std::fprintf(stderr, "bsk: %s\n", error.c_str());
    return 2;
  }
  std::vector<ScriptEvent> script;
  if (!readScript(options.script, script)) return 2;
  if (options.seed) rng::fixSeeds(*options.seed);
  std::unique_ptr<MonkeyWatchdog> watchdog;
  if (options.monkeySeed) {
    if (!isNewOrEmptyFolder(options.dataDir)) {
      std::fprintf(stderr, "bsk: --monkey needs a new or empty --data-dir; %s is not\n", options.dataDir.c_str());
      return 2;
    }
    // Without its pictures and data the game would run on quietly and show next to nothing.
    std::error_code ec;
    if (const std::filesystem::path resources = resourceFolderOf(options);
        resources.empty() || !std::filesystem::is_directory(resources, ec)) {
      std::fprintf(stderr, "bsk: --monkey found no resource folder (give --resources DIR)\n");
      return 2;
    }
    watchdog = std::make_unique<MonkeyWatchdog>(*options.monkeySeed, std::chrono::seconds(options.watchdogSeconds),
                                                replayOptions(options));
    watchdog->launchBegins();
    seedGameGenerators(*options.monkeySeed);
  }

  setUpStorage(options);
  const DeviceProfile device = options.effectiveDevice();
  Director& director = Director::instance();
  director.setDevice(device);

  std::unique_ptr<GLWindow> window;
  std::unique_ptr<GLRenderer> renderer;
  if (!options.headless) {
    GLWindow::Options w;
    const Size pixels = windowPixels(device, options.offscreen);
    w.width = static_cast<int>(pixels.width);
    w.height = static_cast<int>(pixels.height);
    w.offscreen = options.offscreen;
    w.fullscreen = options.fullscreen;
    w.vsync = !options.offscreen;
    window = GLWindow::create(w);
    if (!window) {
      std::fprintf(stderr, "bsk: cannot open a window: %s; --offscreen or --headless run without one\n",
                   GLWindow::lastError().c_str());
      return 1;
    }
    renderer = std::make_unique<GLRenderer>(*window);
    director.setRenderer(renderer.get());
  }
  RenderCaches::registerWithDirector();
  // Headless runs have no audio device: the recording engine times and logs the sounds.
  AudioEngine::setShared(makeAudioEngine(options.headless ? AudioBackend::Recording : AudioBackend::SdlMixer));

  // A monkey opens nothing: its addresses are only counted.
  Ptr<RecordingUrlOpener> monkeyOpener = options.monkeySeed ? make<RecordingUrlOpener>() : nullptr;
  const Ptr<UrlOpener> opener = monkeyOpener ? Ptr<UrlOpener>(monkeyOpener) : makeSystemUrlOpener();
  Services services =
      makeLocalServices(Folders::shared().dataFolder(), Settings::shared().string("SocialNetworkAppID"), opener);
  LaunchContext context{options, services, renderer.get(), opener, {}};
  std::unique_ptr<ApplicationDelegate> delegate = makeDelegate(context);
  std::unique_ptr<Monkey> monkey;
  if (options.monkeySeed) {
    monkey = std::make_unique<Monkey>(*options.monkeySeed, options.monkeyEvents, std::move(context.monkey));
    monkey->setWatchdog(watchdog.get());
  }
  Application& app = Application::instance();
  app.setDelegate(delegate.get());
  LaunchInfo info;
  if (options.launchLevel) {
    info.notification = LocalNotification{{{"LaunchLevelNumber", *options.launchLevel}}};
  } else if (monkey) {
    info.notification = monkey->launchNotification();
  }
  app.launch(info);
  if (std::find(options.developerScreens.begin(), options.developerScreens.end(),
                EngineShowcase::kDeveloperScreen) != options.developerScreens.end()) {
    director.replaceScene(EngineShowcase::createScene());
  }

  FrameHooks hooks = makeHooks(renderer.get());
  if (monkey) {
    hooks.beforeFrame = [&monkey](long frame) { return monkey->beforeFrame(frame); };
    hooks.afterFrame = [&monkey](long frame) { monkey->afterFrame(frame); };
  }
  FrameDriver driver(options, std::move(script), std::move(hooks));
  if (window && !window->isOffscreen()) {
    runWindowed(driver, *window, *renderer);
  } else {
    runUnattended(driver, options);
  }
  if (monkey) {
    if (!monkey->finished() && app.terminated()) {
      monkey->fail("the game ended by itself");
      watchdog->reportFailure("the game ended by itself");
    }
    monkey->addNote("addresses the game asked to open (none opened): " +
                    std::to_string(monkeyOpener->requested.size()));
    watchdog->teardownBegins();
  }

  if (!options.frameTimes.empty()) std::fprintf(stderr, "bsk: %s\n", driver.frameTimes().summary().c_str());
  app.terminate();
  director.end();
  app.setDelegate(nullptr);
  delegate.reset();
  // The store's writer may still hold the game's last changes: they reach the disk before the
  // process ends, and the writer ends with the store.
  UserDefaults::standard()->synchronize();
  UserDefaults::setStandard(nullptr);
  director.setRenderer(nullptr);
  AudioEngine::setShared(nullptr);
  renderer.reset();
  window.reset();
  int status = driver.errors().empty() ? 0 : 1;
  if (monkey) {
    const MonkeyReport report = monkey->report();
    std::cout << report.text() << std::flush;
    if (!report.failure.empty()) status = 1;
  }
  return status;
}

}  // namespace engine
