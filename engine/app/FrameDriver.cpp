/*
 * Runs one frame per tick: scripted input, screenshot requests, the director and audio step,
 * dumps, then timing. Script events reach the game through the same TouchDispatcher and
 * Application calls that carry touches and lifecycle changes. The frame counter ties everything
 * together, choosing the due events and captures, and it moves on only when a tick completes.
 * Failed captures, unfound frames and an unwritable log are collected in errors_ and printed, and
 * the run goes on.
 */
#include "engine/app/FrameDriver.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {
// Touch id of the synthetic finger of tap-frame lines; far from the ids scripts use.
constexpr int64_t kTapTouchId = 1'000'000'007;

// What the frame showed, for the frame-times log: a scene of its own class (the splash), else
// the class of its first child (the screen layer).
std::string sceneLabel() {
  const Director& director = Director::instance();
  const Scene* scene = director.runningScene();
  if (!scene) return "-";
  const auto& children = scene->children();
  // A scene of the plain class says nothing about the screen, so its first child names it; during
  // a transition the label gets a suffix, as in "Scene+fade" for a plain scene without children.
  const bool plain = scene->className() == "Scene";
  std::string label = plain && !children.empty() ? children.front()->className() : scene->className();
  if (director.isInTransition()) label += "+fade";
  return label;
}
}  // namespace

FrameDriver::FrameDriver(const LaunchOptions& options, std::vector<ScriptEvent> script, FrameHooks hooks)
    : options_(options), script_(std::move(script)), hooks_(std::move(hooks)) {
  if (!options_.frameTimes.empty() && !times_.openLog(options_.frameTimes)) {
    errors_.push_back("could not write the frame times " + options_.frameTimes.string());
    std::fprintf(stderr, "bsk: %s\n", errors_.back().c_str());
  }
}

bool FrameDriver::tick(float dt) {
  if (quit_ || Application::instance().terminated()) return false;
  // With a limit of 3, frames 0, 1 and 2 run and the tick that finds frame_ at 3 answers false.
  if (options_.frames && frame_ >= *options_.frames) return false;
  if (hooks_.beforeFrame && !hooks_.beforeFrame(frame_)) return false;
  // Taken after beforeFrame, so the time spent in that hook is not counted, while the script and
  // the captures are.
  const auto begin = std::chrono::steady_clock::now();
  const Texture2D::UploadCounts uploadsBefore = Texture2D::uploadCounts();
  applyScript();
  // Checked again because a script line may just have ended the run; the frame is then neither
  // stepped nor counted.
  if (quit_ || Application::instance().terminated()) return false;
  captures(options_.screenshots, hooks_.screenshot, "screenshot");
  // An advance line replaces dt for this step only; clearing it gives the next frame its own dt
  // again. The audio gets the same step, so both clocks stay together.
  const float step = advance_.value_or(dt);
  advance_.reset();
  Director::instance().step(step);
  // Sounds keep their own clock: a headless sound ends after its length in frames.
  AudioEngine::shared()->advance(step);
  captures(options_.dumps, hooks_.dump, "scene dump");
  if (hooks_.afterFrame) hooks_.afterFrame(frame_);
  timeFrame(begin, uploadsBefore);
  ++frame_;
  return true;
}

void FrameDriver::timeFrame(std::chrono::steady_clock::time_point begin, const Texture2D::UploadCounts& before) {
  // Must come before the end time is taken, or queued drawing would be missing from the logged
  // duration.
  if (times_.logging() && hooks_.finishFrame) hooks_.finishFrame();
  const auto end = std::chrono::steady_clock::now();
  FrameTime time;
  time.frame = frame_;
  time.begin = begin;
  time.micros = std::chrono::duration<double, std::micro>(end - begin).count();
  if (times_.logging()) {
    const Texture2D::UploadCounts after = Texture2D::uploadCounts();
    // The counters are running totals, so the frame's share is the difference: 12 textures before
    // and 15 after means 3 uploads.
    time.uploads = after.textures - before.textures;
    time.uploadBytes = after.bytes - before.bytes;
    time.scene = sceneLabel();
  }
  times_.add(time);
}

// Walks forward through script_ and stops at the first event of a later frame, so the events must
// be ordered by frame. next_ remembers the position, and each event is applied once.
void FrameDriver::applyScript() {
  while (next_ < script_.size() && script_[next_].frame <= frame_) apply(script_[next_++]);
}

void FrameDriver::apply(const ScriptEvent& e) {
  TouchDispatcher& touches = Director::instance().touchDispatcher();
  Application& app = Application::instance();
  const std::vector<std::pair<int64_t, Vec2>> one{{e.touchId, e.viewPoint}};
  switch (e.action) {
    case ScriptAction::Down: touches.touchesBegan(one); break;
    case ScriptAction::Move: touches.touchesMoved(one); break;
    case ScriptAction::Up: touches.touchesEnded(one); break;
    case ScriptAction::Cancel: touches.touchesCancelled(one); break;
    case ScriptAction::TapFrame: tapFrame(e); break;
    case ScriptAction::FocusLost: app.resignActive(); break;
    case ScriptAction::FocusGained: app.becomeActive(); break;
    case ScriptAction::Background: app.enterBackground(); break;
    case ScriptAction::Foreground: app.enterForeground(); break;
    case ScriptAction::MemoryWarning: app.memoryWarning(); break;
    // Only stored here; tick uses it after the whole script of the frame is applied, so the last
    // of several advance lines counts.
    case ScriptAction::Advance: advance_ = e.seconds; break;
    case ScriptAction::Quit:
      app.terminate();
      quit_ = true;
      break;
  }
}

void FrameDriver::tapFrame(const ScriptEvent& e) {
  // A missing hook is treated like a frame that was not found: the error is recorded and no touch
  // is sent.
  const std::optional<Vec2> centre = hooks_.findFrameCentre ? hooks_.findFrameCentre(e.name) : std::nullopt;
  if (!centre) {
    errors_.push_back("frame " + std::to_string(frame_) + " (script line " + std::to_string(e.line) +
                      "): no visible node shows '" + e.name + "'");
    std::fprintf(stderr, "bsk: %s\n", errors_.back().c_str());
    return;
  }
  TouchDispatcher& touches = Director::instance().touchDispatcher();
  // The hook answers in scene points, while the dispatcher is fed view points, as with the
  // scripted touches.
  const Vec2 view = Director::instance().convertToUI(*centre);
  // Press and release go out back to back, so the whole tap happens before this frame is stepped.
  touches.touchesBegan({{kTapTouchId, view}});
  touches.touchesEnded({{kTapTouchId, view}});
}

void FrameDriver::captures(const std::vector<FrameFile>& list,
                           const std::function<bool(const std::filesystem::path&)>& hook, const char* what) {
  // The whole list is scanned, so its order does not matter and one frame may have several files.
  // An absent hook counts as a failed write.
  for (const FrameFile& f : list) {
    if (f.frame != frame_) continue;
    if (!hook || !hook(f.file)) {
      errors_.push_back(std::string("could not write the ") + what + " " + f.file.string());
      std::fprintf(stderr, "bsk: %s\n", errors_.back().c_str());
    }
  }
}

}  // namespace engine
