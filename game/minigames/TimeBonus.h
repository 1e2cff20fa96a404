#pragma once
// The time bonus the mini-games grant for a finished grid or set: "time-pick.caf" plays, the
// "time" animation (an alarm clock, 28 frames at 1/30 s) rings once at a point, the labels
// "+N" and the localized word for seconds ("sec_variant" in the plural variant for N) pop up
// above and below it, and the level's clock gains N x 1000 ms.
//
// Everything is added to the `parent` node the level gives (its clock background), in the
// parent's space, points. The animation comes from the shared animation cache under "time";
// a level loads the "time" sheet and calls addAnimation() first. A missing animation, frame,
// font or text leaves that piece empty and the rest still runs.
//
// Offsets from the point, (phone, tablet): the clock sprite at -(2, 1) / -(4, 2), the "+N"
// label at +(0, 15) / +(0, 30), the seconds label at -(0, 10) / -(0, 20). Both labels start
// at opacity 0 and scale 0, fade in for 0.1 s, stay 0.5 s, fade out for 0.1 s and remove
// themselves, while they scale to 0.9 in 0.2 s and on to 1.0 in 0.4 s.
//
// Main thread, except addAnimation(), which the level-building worker may call.

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class SoundSource;
}  // namespace engine

namespace bsk {

class TimeBonus {
 public:
  static constexpr const char* kSound = "time-pick.caf";
  static constexpr const char* kAnimationName = "time";
  static constexpr const char* kSheetName = "time";
  static constexpr const char* kFrameFormat = "time00%02d.png";
  static constexpr const char* kFirstFrame = "time0001.png";
  static constexpr int kFrameCount = 28;
  static constexpr float kFrameDelay = 1.0f / 30.0f;  // seconds per frame
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kSecondsKey = "sec_variant";
  static constexpr const char* kPlusFormat = "+%d";
  // Points below the top edge of a phone screen.
  static constexpr int kPhoneTopMargin = 30;
  // The tablet's point, 240 x 2.1333334 and 320 x 2.4 - 60 (its own layout numbers).
  static constexpr float kTabletX = 512.0f;
  static constexpr float kTabletY = 708.0f;

  // Label timings, seconds.
  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kFadeOutSeconds = 0.1f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kGrowScale = 0.9f;
  static constexpr float kSettleSeconds = 0.4f;

  // Builds the "time" animation from the frames "time00%02d.png" 1 to 28 that are loaded
  // and stores it in the shared animation cache under "time" (replacing one stored before);
  // with none of them loaded the cache is left as it is.
  static void addAnimation();

  // The top centre of the screen where the levels show their bonus, in points: on a phone
  // x = (int) width / 2 (integer division) and y = (int) height - 30; on a tablet (512, 708).
  static engine::Vec2 bonusPoint();

  // "+N", and the seconds word in the current language's plural variant for N.
  static std::string plusText(int seconds);
  static std::string secondsText(int seconds);
  static int64_t milliseconds(int seconds) { return static_cast<int64_t>(seconds) * 1000; }

  // Plays the sound and shows the clock and both labels under `parent` at `point` (the
  // parent's space). Changes no clock: see grant().
  static void show(engine::Node& parent, int seconds, engine::Vec2 point);

  // show(), then the level's clock (milliseconds, LevelLayer::timer/setTimer) plus N x 1000.
  template <class Level>
  static void grant(Level& level, engine::Node& parent, int seconds, engine::Vec2 point) {
    show(parent, seconds, point);
    level.setTimer(level.timer() + static_cast<decltype(level.timer())>(milliseconds(seconds)));
  }

  // The top-of-screen copy some grid games use: the clock sprite shows the level's own clock
  // animation (its first frame, played once, then removed) at (0.5, 0.9) of the window at
  // `clockZ` (with the glowing blend of the shared copy), the "+N" ("+%i") label at (0.5, 0.95) and the seconds word at (0.5, 0.89) at
  // `labelZ`, all on `layer` itself. The labels start at opacity 0 and scale 0, fade in for
  // 0.3 s while they scale to 0.9 in 0.2 s and on to 1.0 in 0.4 s, and go 0.6 s after they came
  // (no hold, no fade-out). The sound plays through a source the caller keeps until it ends:
  // it is returned (none when the sound cannot be loaded).
  static engine::Ptr<engine::SoundSource> showAtTop(engine::Node& layer, int seconds,
                                                    engine::Ptr<engine::Animation> clockAnimation, int clockZ,
                                                    int labelZ);
  // The labels-only copy: no sound, no clock, the two labels as showAtTop() places and
  // animates them, the "+N" label at `plusZ`, the seconds word at `secondsZ`.
  static void showLabelsAtTop(engine::Node& layer, int seconds, int plusZ, int secondsZ);

  template <class Level>
  static engine::Ptr<engine::SoundSource> grantAtTop(Level& level, int seconds,
                                                     engine::Ptr<engine::Animation> clockAnimation, int clockZ,
                                                     int labelZ) {
    engine::Ptr<engine::SoundSource> sound = showAtTop(level, seconds, std::move(clockAnimation), clockZ, labelZ);
    level.setTimer(level.timer() + static_cast<decltype(level.timer())>(milliseconds(seconds)));
    return sound;
  }
  template <class Level>
  static void grantLabelsAtTop(Level& level, int seconds, int plusZ, int secondsZ) {
    showLabelsAtTop(level, seconds, plusZ, secondsZ);
    level.setTimer(level.timer() + static_cast<decltype(level.timer())>(milliseconds(seconds)));
  }

  static constexpr const char* kTopPlusFormat = "+%i";
  // Window fractions of the top-of-screen copy.
  static constexpr double kTopX = 0.5;
  static constexpr double kTopClockY = 0.9;
  static constexpr double kTopPlusY = 0.95;
  static constexpr double kTopSecondsY = 0.89;
  static constexpr float kTopFadeInSeconds = 0.3f;

  // The pieces show() adds, for a level that places them itself (tests name them too).
  static constexpr int kClockTag = 0x7B01;
  static constexpr int kPlusLabelTag = 0x7B02;
  static constexpr int kSecondsLabelTag = 0x7B03;
};

}  // namespace bsk
