#pragma once
// Runs a step in a forked child, so that a step that hangs or changes process-wide limits
// cannot take the test binary with it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace engine::testing {

// The child's exit status, or nullopt when it was still running after `limit` (it is then
// killed) or did not exit normally.
inline std::optional<int> runInChild(const std::function<int()>& step,
                                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) ::_exit(step());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace engine::testing
