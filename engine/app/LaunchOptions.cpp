/*
 * Turns the command-line arguments into a LaunchOptions, or into the message for the first problem
 * found. Two tables map an option's name to a small function that writes into the options: one for
 * plain switches, one for options that take the next argument as their value. Each value is
 * checked on its own as it is read. Rules that involve several options run after the last
 * argument, so the order of the options does not matter to them. The usage text is kept apart from
 * the tables and has to be changed along with them.
 */
#include "engine/app/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace engine {

namespace {

// Succeeds only if the whole text is a number that fits Number: "12x" stops before end and fails,
// and so does a value out of range. For a signed type a minus sign is accepted, so callers that
// need 0 or more test for it themselves.
template <class Number>
bool parseWhole(const std::string& text, Number& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "FRAME:FILE" with a frame of 0 or more and a non-empty file.
bool parseFrameFile(const std::string& text, FrameFile& out) {
  // The first colon splits the text, so the file name may hold more of them: "30:a:b.png" is frame
  // 30 and file "a:b.png". "30:" fails here for want of a file, and ":a.png" fails in parseWhole,
  // which refuses empty text.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  long frame = 0;
  if (!parseWhole(text.substr(0, colon), frame) || frame < 0) return false;
  // Written only once both parts are good, so a failure leaves the caller's value as it was.
  out = {frame, text.substr(colon + 1)};
  return true;
}

}  // namespace

// The limits and defaults in this text are typed by hand. The 10000 events and 30 seconds repeat
// the initial values in LaunchOptions, the seed's range repeats the check in parseLaunchOptions,
// and the 86400 seconds of advance repeat kLongestAdvance of the input script's parser. A change
// to one of them needs the same change here.
std::string launchOptionsUsage() {
  return "usage: bsk [options]\n"
         "  --device phone|phone-tall|tablet   the device to play as (default tablet)\n"
         "  --hidpi                            content scale 2 (\"-hd\" resources)\n"
         "  --fullscreen                       start in fullscreen (F11 toggles)\n"
         "  --data-dir DIR                     where the profile and service files live\n"
         "  --resources DIR                    the resource folder (default: the one installed or\n"
         "                                     built with bsk)\n"
         "  --headless                         no window, no GL, no audio; frames as fast as possible\n"
         "  --offscreen                        real rendering without a window\n"
         "  --frames N                         quit after N frames\n"
         "  --script FILE                      input by frame (the script lines are below)\n"
         "  --screenshot FRAME:FILE            write a PNG of that frame (repeatable)\n"
         "  --dump FRAME:FILE                  write the scene as JSON at that frame (repeatable)\n"
         "  --launch-level N                   launch as from a notification for item N\n"
         "  --dev SCREEN                       development: open a debug screen\n"
         "  --frame-times FILE                 development: write each frame's time to FILE\n"
         "  --real-time                        development: frames at 60 a second, as in a window\n"
         "  --seed N                           development: fix every random generator (0..4294967295)\n"
         "                                     so that a run repeats itself\n"
         "  --monkey SEED                      development: play headless from start-up with a seeded\n"
         "                                     stream of random touches and lifecycle events, then report\n"
         "                                     the events run, the screens and mini-games reached and any\n"
         "                                     failure (crash, assertion, sanitizer report, hang) with its\n"
         "                                     event; the same seed and device give the same run. Needs\n"
         "                                     --data-dir of a new or empty folder; opens no address and\n"
         "                                     reaches no network\n"
         "  --events N                         monkey: stop after N events (default 10000)\n"
         "  --watchdog SECONDS                 monkey: a frame longer than this is a hang (default 30)\n"
         "  --help                             this text\n"
         "\n"
         "An input script (--script) has one event a line, each starting with its frame. Frames count\n"
         "from 0; the events of frame F happen just before frame F is stepped, in the order of their\n"
         "lines. A screenshot of frame F shows it as drawn, a dump of frame F is taken right after it.\n"
         "Blank lines and lines starting with '#' are skipped.\n"
         "  F down|move|up|cancel ID X Y       finger ID (a whole number) goes down, moves, lifts or\n"
         "                                     is cancelled at X, Y: points of the device's screen\n"
         "                                     (phone 480 x 320, phone-tall 568 x 320, tablet\n"
         "                                     1024 x 768, also with --hidpi), origin top-left, Y down\n"
         "  F tap-frame NAME                   a tap on the centre of the first visible node that shows\n"
         "                                     the sprite frame NAME (an error at the end if none does)\n"
         "  F focus-lost|focus-gained          the game loses or regains the focus\n"
         "  F background|foreground            the game goes to the background or comes back\n"
         "  F memory-warning                   the system runs short of memory\n"
         "  F quit                             the run ends before frame F is stepped\n"
         "  F advance SECONDS                  frame F steps SECONDS (above 0, at most 86400) instead\n"
         "                                     of 1/60 s: the clocks jump ahead\n"
         "For example, a tap at the middle of a phone's screen at frame 30, then a quit:\n"
         "  30 down 1 240 160\n"
         "  31 up 1 240 160\n"
         "  90 quit\n";
}

// Expects the arguments without the program's name, which runLauncher leaves out. On failure the
// result has no options at all, even if earlier arguments were good. --help is a plain switch
// here: the remaining arguments and the combined rules are still checked, and the caller prints
// the text.
LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  std::string monkeyOnly;  // the last option given that only a monkey run takes
  auto fail = [](std::string message) { return LaunchOptionsResult{std::nullopt, std::move(message)}; };

  using Flag = std::function<void()>;
  // The functions in both tables hold references to the locals o and monkeyOnly, so the tables
  // must not outlive this call.
  const std::map<std::string, Flag> flags = {
      {"--hidpi", [&] { o.hidpi = true; }},         {"--fullscreen", [&] { o.fullscreen = true; }},
      {"--headless", [&] { o.headless = true; }},   {"--offscreen", [&] { o.offscreen = true; }},
      {"--help", [&] { o.help = true; }},          {"--real-time", [&] { o.realTime = true; }},
  };
  // Options with a value answer an error message, or "" when the value is good.
  using Valued = std::function<std::string(const std::string&)>;
  const std::map<std::string, Valued> valued = {
      {"--device",
       [&](const std::string& v) {
         // Both branches are character literals, which std::function converts to the std::string
         // it has to return. The other functions spell out std::string, since a lambda's return
         // statements must agree on one type.
         return DeviceProfile::byName(v, o.device) ? "" : "--device takes phone, phone-tall or tablet";
       }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return std::string(); }},
      {"--resources", [&](const std::string& v) { o.resourcesDir = v; return std::string(); }},
      {"--script", [&](const std::string& v) { o.script = v; return std::string(); }},
      {"--frames",
       [&](const std::string& v) {
         long n = 0;
         // 0 is a limit of its own and not the same as leaving the option out: the optional then
         // holds 0, and an unattended run steps no frame.
         if (!parseWhole(v, n) || n < 0) return std::string("--frames takes a whole number of 0 or more");
         o.frames = n;
         return std::string();
       }},
      {"--screenshot",
       [&](const std::string& v) {
         FrameFile f;
         if (!parseFrameFile(v, f)) return std::string("--screenshot takes FRAME:FILE");
         // Appended, so each use adds a picture. An option that assigns a single value instead
         // keeps its last one: "--frames 10 --frames 20" gives 20.
         o.screenshots.push_back(f);
         return std::string();
       }},
      {"--dump",
       [&](const std::string& v) {
         FrameFile f;
         if (!parseFrameFile(v, f)) return std::string("--dump takes FRAME:FILE");
         o.dumps.push_back(f);
         return std::string();
       }},
      {"--launch-level",
       [&](const std::string& v) {
         long n = 0;
         if (!parseWhole(v, n) || n < 0 || n > 1000) return std::string("--launch-level takes an item number");
         o.launchLevel = static_cast<int>(n);
         return std::string();
       }},
      {"--seed",
       [&](const std::string& v) {
         long n = 0;
         // Read as a long so that a negative or too large number can be told apart and refused;
         // within these bounds the cast to uint32_t loses nothing.
         if (!parseWhole(v, n) || n < 0 || n > 0xffffffffL) return std::string("--seed takes a whole number 0..4294967295");
         o.seed = static_cast<uint32_t>(n);
         return std::string();
       }},
      {"--dev",
       [&](const std::string& v) {
         o.developerScreens.push_back(v);
         return std::string();
       }},
      {"--monkey",
       [&](const std::string& v) {
         uint64_t seed = 0;
         // from_chars takes no minus sign for an unsigned type, so "-1" already fails here without
         // a test of its own.
         if (!parseWhole(v, seed)) return std::string("--monkey takes a seed (a whole number of 0 or more)");
         o.monkeySeed = seed;
         return std::string();
       }},
      {"--events",
       [&](const std::string& v) {
         long n = 0;
         if (!parseWhole(v, n) || n < 1) return std::string("--events takes a whole number of 1 or more");
         o.monkeyEvents = n;
         // Only noted here, because --monkey may still follow. The check after the loop reports it
         // if no seed was given.
         monkeyOnly = "--events";
         return std::string();
       }},
      {"--watchdog",
       [&](const std::string& v) {
         long n = 0;
         // At least one second, at most a day.
         if (!parseWhole(v, n) || n < 1 || n > 86400) return std::string("--watchdog takes seconds from 1 to 86400");
         o.watchdogSeconds = n;
         monkeyOnly = "--watchdog";
         return std::string();
       }},
      {"--frame-times", [&](const std::string& v) { o.frameTimes = v; return std::string(); }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      f->second();
      continue;
    }
    auto v = valued.find(arg);
    // Neither table knows the name. Arguments that are not options end up here as well, since
    // values are consumed together with their option below.
    if (v == valued.end()) return fail("unknown option '" + arg + "' (see --help)");
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    // Moves i on to the value, so the loop does not take it for an option. The value is used
    // whatever it looks like: after --script, even "--headless" is a file name.
    if (std::string error = v->second(args[++i]); !error.empty()) return fail(error);
  }
  // Tests whether a seed was given, not its value, so a seed of 0 starts a monkey run too.
  if (o.monkeySeed) {
    // Has to come before headless is set below; otherwise the general check would complain of a
    // --headless that the user never gave.
    if (o.offscreen) return fail("--monkey runs headless: leave out --offscreen");
    if (o.dataDir.empty()) return fail("--monkey needs --data-dir (a new or empty folder)");
    if (!o.script.empty()) return fail("--monkey makes its own input: leave out --script");
    // Set before the general checks, so that --monkey together with --screenshot is refused by the
    // last of them.
    o.headless = true;
  } else if (!monkeyOnly.empty()) {
    // Names the last such option: "--events 5 --watchdog 9" without a seed complains of
    // --watchdog.
    return fail(monkeyOnly + " needs --monkey");
  }
  if (o.headless && o.offscreen) return fail("--headless and --offscreen exclude each other");
  // Only pictures need a renderer. Dumps stay allowed in a headless run, as they describe the
  // scene in text.
  if (o.headless && !o.screenshots.empty()) return fail("--screenshot needs rendering: use --offscreen");
  return {o, ""};
}

}  // namespace engine
