#pragma once
// Steps the frames of a run and feeds it the launcher's script, screenshots and dumps.
//
// Frame numbers count from 0. The script events of frame F are applied just before frame F
// is stepped; an advance line makes that one step as long as it says. A screenshot of frame F is requested just before it is stepped (the renderer
// writes it when the frame is drawn); a dump of frame F is taken right after it. With a frame
// limit N the run ends after frame N-1.
//
// Every tick is timed (FrameTimes): the run's median and maximum frame, and with the launcher's
// frame-times file a line per frame.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameTimes.h"
#include "engine/app/InputScript.h"
#include "engine/app/LaunchOptions.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct FrameHooks {
  // The centre, in scene points, of the first visible node showing a sprite frame.
  std::function<std::optional<Vec2>(const std::string& frameName)> findFrameCentre;
  // Asks for a picture of the frame about to be drawn; false when none can be taken.
  std::function<bool(const std::filesystem::path&)> screenshot;
  // Writes the scene as it is after the frame.
  std::function<bool(const std::filesystem::path&)> dump;
  // Input made during the run (the monkey): called before frame F's script; false ends the run.
  std::function<bool(long frame)> beforeFrame;
  // Called after frame F is stepped and dumped.
  std::function<void(long frame)> afterFrame;
  // Waits until the frame's drawing is done (GL work is queued), so that a timed frame holds
  // its own drawing; called only when frame times are logged.
  std::function<void()> finishFrame;
};

class FrameDriver {
 public:
  FrameDriver(const LaunchOptions& options, std::vector<ScriptEvent> script, FrameHooks hooks);

  // Applies frame F's script, requests its screenshots, steps the director by dt, then takes
  // F's dumps.
  // Answers false once the run is over (a quit line, the frame limit, the app terminated).
  bool tick(float dt);
  long frame() const { return frame_; }
  // What went wrong while running (a frame that was never found, a file not written).
  const std::vector<std::string>& errors() const { return errors_; }
  const FrameTimes& frameTimes() const { return times_; }

 private:
  void applyScript();
  void apply(const ScriptEvent& e);
  void tapFrame(const ScriptEvent& e);
  void timeFrame(std::chrono::steady_clock::time_point begin, const Texture2D::UploadCounts& before);
  void captures(const std::vector<FrameFile>& list,
                const std::function<bool(const std::filesystem::path&)>& hook, const char* what);

  LaunchOptions options_;
  std::vector<ScriptEvent> script_;
  size_t next_ = 0;
  FrameHooks hooks_;
  long frame_ = 0;
  bool quit_ = false;
  std::optional<float> advance_;  // the step of this frame, from an advance line
  std::vector<std::string> errors_;
  FrameTimes times_;
};

}  // namespace engine
