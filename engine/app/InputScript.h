#pragma once
// The launcher's input script: touches and lifecycle events by frame.
//
//   FRAME down|move|up|cancel ID X Y   a finger, X and Y in points, origin top-left
//   FRAME tap-frame NAME               tap the centre of the first visible node showing frame NAME
//   FRAME focus-lost|focus-gained|background|foreground|memory-warning|quit
//   FRAME advance SECONDS              step frame FRAME by SECONDS (above 0, at most a
//                                      day) instead of the frame interval: the clocks jump
//                                      ahead, as for a play of a long clock cut short
// Blank lines and lines starting with '#' are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

enum class ScriptAction {
  Down, Move, Up, Cancel, TapFrame,
  FocusLost, FocusGained, Background, Foreground, MemoryWarning, Quit, Advance,
};

struct ScriptEvent {
  long frame = 0;
  ScriptAction action = ScriptAction::Down;
  int64_t touchId = 0;
  Vec2 viewPoint;       // points, origin top-left
  std::string name;     // the frame name of tap-frame
  float seconds = 0;    // the step of advance
  int line = 0;         // where it came from, for messages
};

struct InputScriptResult {
  std::optional<std::vector<ScriptEvent>> events;  // in frame order (stable)
  std::string error;                               // "line N: …" when events is empty
};

InputScriptResult parseInputScript(std::string_view text);

}  // namespace engine
