/*
 * Turns script text into events sorted by frame, or into one error that names the first bad line.
 * parseInputScript cuts the text into lines, words splits each line at whitespace, and parseLine
 * checks the words and fills one event. A bad line discards the events read before it, so a caller
 * gets the whole script or none of it.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace engine {

namespace {

struct Keyword {
  std::string_view word;
  ScriptAction action;
};

// The words of a line, in the order of ScriptAction.
constexpr Keyword kKeywords[] = {
    {"down", ScriptAction::Down},
    {"move", ScriptAction::Move},
    {"up", ScriptAction::Up},
    {"cancel", ScriptAction::Cancel},
    {"tap-frame", ScriptAction::TapFrame},
    {"focus-lost", ScriptAction::FocusLost},
    {"focus-gained", ScriptAction::FocusGained},
    {"background", ScriptAction::Background},
    {"foreground", ScriptAction::Foreground},
    {"memory-warning", ScriptAction::MemoryWarning},
    {"quit", ScriptAction::Quit},
    {"advance", ScriptAction::Advance},
};

constexpr float kLongestAdvance = 86400;  // seconds

bool isTouch(ScriptAction a) {
  return a == ScriptAction::Down || a == ScriptAction::Move || a == ScriptAction::Up ||
         a == ScriptAction::Cancel;
}

// The whole text has to be the number: "12x" fails because ptr stops before end, and a value out
// of T's range fails too. from_chars takes no leading space or plus sign.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Answers "" for a good line and fills `event`; else the reason.
std::string parseLine(const std::vector<std::string>& w, ScriptEvent& event) {
  if (w.size() < 2) return "expected FRAME and an action";
  if (!parseNumber(w[0], event.frame) || event.frame < 0) return "the frame must be a whole number of 0 or more";
  auto k = std::find_if(std::begin(kKeywords), std::end(kKeywords), [&](const Keyword& kw) { return kw.word == w[1]; });
  if (k == std::end(kKeywords)) return "unknown action '" + w[1] + "'";
  event.action = k->action;
  if (isTouch(event.action)) {
    if (w.size() != 5) return "a touch line is FRAME " + w[1] + " ID X Y";
    float x = 0, y = 0;
    if (!parseNumber(w[2], event.touchId)) return "the touch id must be a whole number";
    // from_chars also reads "inf" and "nan" as floats, so finiteness needs its own check.
    if (!parseNumber(w[3], x) || !parseNumber(w[4], y) || !std::isfinite(x) || !std::isfinite(y)) {
      return "X and Y must be numbers";
    }
    event.viewPoint = {x, y};
    return "";
  }
  if (event.action == ScriptAction::TapFrame) {
    if (w.size() != 3) return "a tap line is FRAME tap-frame NAME";
    event.name = w[2];
    return "";
  }
  if (event.action == ScriptAction::Advance) {
    // Written as !(seconds > 0) so that nan is refused too; infinity fails the upper bound.
    if (w.size() != 3 || !parseNumber(w[2], event.seconds) || !(event.seconds > 0) ||
        event.seconds > kLongestAdvance) {
      return "an advance line is FRAME advance SECONDS, above 0 and at most a day";
    }
    return "";
  }
  if (w.size() != 2) return "'" + w[1] + "' takes nothing after it";
  return "";
}

}  // namespace

InputScriptResult parseInputScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  int lineNumber = 0;
  size_t start = 0;
  // Text that ends in a newline gives one more, empty line, which is skipped. After the last line
  // start is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> w = words(line);
    // Skipped lines are already counted, so messages give the line's place in the file. A '#'
    // counts only at the start of the first word: "5 quit # end" is an error.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptEvent event;
    event.line = lineNumber;
    if (std::string error = parseLine(w, event); !error.empty()) {
      return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + error};
    }
    events.push_back(std::move(event));
  }
  // Lines may come in any frame order. Frames 5, 2, 5 become 2, then the first 5, then the second.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return {std::move(events), ""};
}

}  // namespace engine
