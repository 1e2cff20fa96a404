/*
 * Keeps the run's state in one process-wide struct, because signal handlers and the sanitizer
 * callback receive no object pointer. The constructor fills that struct, installs the handlers and
 * then starts the watch thread; during the run the counters and a ring of recent lines are updated
 * in place. A report starts from a signal, a sanitizer's death, reportFailure or the watch
 * thread's own fallback, and all four end in writeFailure. Whichever flips `reported` first writes
 * the text, and the others stay silent.
 */
#include "engine/app/MonkeyWatchdog.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// The sanitizers' runtime, when the build links one (weak: absent otherwise).
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace engine {

namespace {

struct FatalSignal {
  int number;
  const char* text;
};
// The position in this table is also the index into Shared::previous, so installing, looking up
// and restoring must use the same order.
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "signal SIGSEGV (a bad memory access)"},
    {SIGBUS, "signal SIGBUS (a bad memory access)"},
    {SIGFPE, "signal SIGFPE (an arithmetic fault)"},
    {SIGILL, "signal SIGILL (an illegal instruction)"},
    {SIGABRT, "signal SIGABRT (an assertion, an uncaught exception or another abort)"},
};
constexpr size_t kSignalCount = std::size(kFatalSignals);

constexpr int kRecentLines = 16;
constexpr size_t kLineBytes = 200;
constexpr size_t kTextBytes = 400;
constexpr size_t kAltStackBytes = 64 * 1024;
// How long the hung thread has to write its own report before the watch thread ends the run.
constexpr auto kHangReportGrace = std::chrono::seconds(10);

enum Phase : int { kLaunch, kFrames, kTeardown };

// What the signal handlers read: plain storage and lock-free atomics only.
struct Shared {
  std::atomic<bool> active{false};  // a watchdog is installed
  std::atomic<bool> everActive{false};
  std::atomic<bool> reported{false};
  std::atomic<bool> hang{false};
  std::atomic<int> phase{kLaunch};
  std::atomic<long> event{0};
  std::atomic<long> frame{-1};
  std::atomic<int64_t> busySince{0};  // steady-clock nanoseconds of the watched step; 0: none
  // Counts the lines ever noted, not those held: the newest sits at (recentCount - 1) %
  // kRecentLines.
  std::atomic<long> recentCount{0};
  uint64_t seed = 0;
  char replay[kTextBytes] = {};
  // The watch thread finishes this text before it sets `hang`, so a handler that sees the flag
  // reads a complete string.
  char hangText[kTextBytes] = {};
  char recent[kRecentLines][kLineBytes] = {};
  struct sigaction previous[kSignalCount] = {};
  pthread_t mainThread{};
};

// The constructor calls this before it installs a handler, so the static is never first built
// inside a signal.
Shared& shared() {
  static Shared s;
  return s;
}

// Static because the destructor leaves it registered as the thread's alternate stack.
alignas(16) char altStack[kAltStackBytes];

int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// ---- async-signal-safe writing ----

void put(const char* text) {
  size_t left = std::strlen(text);
  // write may take only part of the text, so the loop goes on from the first unsent byte. An error
  // drops the rest.
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Digits come out lowest first, so the buffer is filled from its end: 407 stores 7, 0, 4 and
// prints from the 4. The largest 64-bit value has 20 digits, which fits with the terminator.
void putNumber(unsigned long long value) {
  char digits[24];
  char* p = digits + sizeof digits;
  *--p = '\0';
  // The test comes last so that 0 still prints one digit.
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  put(p);
}

// The caller must have won the exchange on `reported`. Runs inside signal handlers, hence put and
// putNumber instead of stdio.
void writeFailure(const char* what) {
  Shared& s = shared();
  // Read once, so that the heading and the replay command name the same event.
  const long event = s.event.load();
  put("bsk monkey: FAILURE: ");
  put(what);
  switch (s.phase.load()) {
    case kLaunch: put(" during the launch"); break;
    case kTeardown:
      put(" after the run, at event ");
      putNumber(static_cast<unsigned long long>(event));
      break;
    default:
      put(" at event ");
      putNumber(static_cast<unsigned long long>(event));
      put(" (frame ");
      // The frame is -1 until the first frameBegins; without the clamp the cast would print it as
      // a huge number.
      putNumber(static_cast<unsigned long long>(std::max(0L, s.frame.load())));
      put(")");
  }
  put(" of seed ");
  putNumber(s.seed);
  put("\n");
  // Pairs with the release store in noteLine: once a count is seen, the text stored before it is
  // visible too.
  const long count = s.recentCount.load(std::memory_order_acquire);
  if (count > 0) put("bsk monkey: the last events:\n");
  // Oldest first. With count 20, i runs from 4 to 19 and reads slots 4 to 15, then 0 to 3.
  for (long i = std::max(0L, count - kRecentLines); i < count; ++i) {
    put("  ");
    put(s.recent[i % kRecentLines]);
    put("\n");
  }
  put("bsk monkey: to replay: bsk --monkey ");
  putNumber(s.seed);
  put(" --events ");
  // A failure before the first event leaves the index at 0; the command then asks for 1.
  putNumber(static_cast<unsigned long long>(std::max(1L, event)));
  put(s.replay);
  put(" --data-dir NEW_FOLDER\n");
}

const FatalSignal* fatalSignal(int number, size_t* index) {
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (kFatalSignals[i].number == number) {
      *index = i;
      return &kFatalSignals[i];
    }
  }
  return nullptr;
}

// The two handler fields may share storage, so SA_SIGINFO has to be checked before sa_handler
// means anything.
bool isDefault(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// Runs on the thread that got the signal. For a hang that is the main thread, so the call stack
// shows where it is stuck, and hangText replaces the SIGABRT wording.
void onFatalSignal(int number, siginfo_t* info, void* context) {
  Shared& s = shared();
  size_t index = 0;
  const FatalSignal* signal = fatalSignal(number, &index);
  struct sigaction previous {};
  if (signal) previous = s.previous[index];
  if (!s.reported.exchange(true)) {
    writeFailure(s.hang.load() ? s.hangText : signal ? signal->text : "a fatal signal");
    // A sanitizer's handler prints a better call stack of its own.
    if (isDefault(previous)) {
      void* frames[64];
      put("bsk monkey: call stack:\n");
      backtrace_symbols_fd(frames, backtrace(frames, static_cast<int>(std::size(frames))), STDERR_FILENO);
    }
  }
  // End as the process would have without us.
  sigaction(number, &previous, nullptr);
  // The previous action is back in place by now, so a second fault inside that handler does not
  // come here again.
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) previous.sa_sigaction(number, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(number);
  }
  ::signal(number, SIG_DFL);
  // Reached when the previous handler returned or there was none to call. The signal is blocked
  // while this handler runs, so the raised one is delivered on return and takes the default
  // action.
  raise(number);
}

// Tests everActive because the destructor clears `active`, and a leak report at exit comes later
// than that.
void onSanitizerDeath() {
  Shared& s = shared();
  if (s.everActive.load() && !s.reported.exchange(true)) writeFailure("a sanitizer report (above)");
}

// Every sanitizer runtime in the process: with GCC, ASan and UBSan each carry their own copy of
// the common part and die through their own, so each needs the callback.
void setSanitizerDeathCallbacks() {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        // Returning 0 keeps the iteration going to the next library.
        if (!name || !std::strstr(name, "san.so")) return 0;
        // RTLD_NOLOAD gives a handle only for a library already in the process, so the search
        // loads nothing. dlclose below just returns that reference.
        if (void* runtime = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
          using Setter = void (*)(void (*)());
          if (auto set = reinterpret_cast<Setter>(dlsym(runtime, "__sanitizer_set_death_callback"))) {
            set(onSanitizerDeath);
          }
          dlclose(runtime);
        }
        return 0;
      },
      nullptr);
}

// Cuts text that is too long and always terminates it. `size` must be at least 1, or size - 1
// wraps around.
void copyText(char* to, size_t size, std::string_view text) {
  const size_t n = std::min(size - 1, text.size());
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

}  // namespace

MonkeyWatchdog::MonkeyWatchdog(uint64_t seed, std::chrono::milliseconds limit, std::string_view replayOptions)
    : limit_(limit) {
  Shared& s = shared();
  s.seed = seed;
  s.reported = false;
  s.hang = false;
  s.phase = kLaunch;
  s.event = 0;
  s.frame = -1;
  s.busySince = 0;
  s.recentCount = 0;
  // The leading space lets writeFailure put the options straight after the event number; without
  // options nothing is added.
  copyText(s.replay, sizeof s.replay, std::string(replayOptions.empty() ? "" : " ") + std::string(replayOptions));
  // Hang signals go to this thread, so the constructor must run on the one whose frames are
  // watched.
  s.mainThread = pthread_self();

  // Loads the unwinder now: the first backtrace may allocate, which a handler must not.
  void* warmUp[2];
  backtrace(warmUp, 2);
  stack_t current{};
  // An alternate stack that is already set up is kept.
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t ours{};
    ours.ss_sp = altStack;
    ours.ss_size = sizeof altStack;
    sigaltstack(&ours, nullptr);  // a stack overflow still gets its report
  }
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i].number, &action, &s.previous[i]);
  setSanitizerDeathCallbacks();
  s.active = true;
  s.everActive = true;
  // Started last, so watch() finds the state reset and the handlers installed.
  thread_ = std::thread([this] { watch(); });
}

MonkeyWatchdog::~MonkeyWatchdog() {
  {
    // Set under the mutex, so the change cannot fall between the test of stopping_ in watch() and
    // its wait.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined before the handlers are put back, so that watch() cannot send its SIGABRT to the
  // previous ones.
  thread_.join();
  Shared& s = shared();
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i].number, &s.previous[i], nullptr);
  s.busySince = 0;
  s.active = false;
}

// Has no matching end call: the clock runs on until another step restarts it or frameEnds clears
// it.
void MonkeyWatchdog::launchBegins() {
  shared().phase = kLaunch;
  shared().busySince = nowNanoseconds();
}

void MonkeyWatchdog::teardownBegins() {
  shared().phase = kTeardown;
  shared().busySince = nowNanoseconds();
}

void MonkeyWatchdog::frameBegins(long frame) {
  Shared& s = shared();
  s.phase = kFrames;
  s.frame = frame;
  // Stored after phase and frame, so a watch thread that sees the new start time also sees which
  // step it belongs to.
  s.busySince = nowNanoseconds();
}

// Zero means nothing is being watched, so time spent between frames never counts towards the
// limit.
void MonkeyWatchdog::frameEnds() { shared().busySince = 0; }

void MonkeyWatchdog::noteEvent(long index) { shared().event = index; }

void MonkeyWatchdog::noteLine(std::string_view text) {
  Shared& s = shared();
  const long count = s.recentCount.load(std::memory_order_relaxed);
  // The text goes in before the count is published. Two writers at once would pick the same slot.
  copyText(s.recent[count % kRecentLines], kLineBytes, text);
  s.recentCount.store(count + 1, std::memory_order_release);
}

void MonkeyWatchdog::reportFailure(std::string_view what) {
  Shared& s = shared();
  if (s.reported.exchange(true)) return;
  char text[kTextBytes];
  // writeFailure needs a terminated string, which a string_view does not promise.
  copyText(text, sizeof text, what);
  writeFailure(text);
}

// Holds the mutex except while waiting. It polls every 200 ms, so a hang is noticed slightly after
// the limit.
void MonkeyWatchdog::watch() {
  Shared& s = shared();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(200));
    const int64_t since = s.busySince.load();
    if (stopping_ || since == 0) continue;
    const auto running = std::chrono::nanoseconds(nowNanoseconds() - since);
    if (running < limit_) continue;
    // Whole seconds, rounded down: a limit of 2500 ms is reported as 2 s.
    const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(limit_).count());
    const char* step = s.phase == kLaunch ? "the launch" : s.phase == kTeardown ? "the teardown" : "a frame";
    std::snprintf(s.hangText, sizeof s.hangText, "a hang (%s has not returned after %ld s)", step, seconds);
    s.hang = true;
    // The hung thread writes the report itself, with its own call stack.
    pthread_kill(s.mainThread, SIGABRT);
    // Normally the process ends during this wait, from the hung thread's handler. If the step
    // returns after all and the destructor runs, the watch just stops.
    if (wake_.wait_for(lock, kHangReportGrace, [this] { return stopping_; })) return;
    if (!s.reported.exchange(true)) writeFailure(s.hangText);
    // Skips static destructors and exit handlers, which might wait for something the stuck thread
    // holds.
    std::_Exit(134);
  }
}

}  // namespace engine
