#pragma once
// The game's side of the application lifecycle. The launcher turns window and system events
// (focus, minimise, low memory, quit, a clock jump) into these calls, on the main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

// A local notification's payload: integer values by key ("LaunchLevelNumber").
struct LocalNotification {
  std::map<std::string, int64_t> userInfo;
};

struct LaunchInfo {
  std::optional<LocalNotification> notification;  // the one that launched the application
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(const LaunchInfo& info) = 0;
  virtual void willResignActive() {}
  virtual void didBecomeActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didReceiveMemoryWarning() {}
  virtual void willTerminate() {}
  virtual void significantTimeChange() {}
  virtual void didReceiveLocalNotification(const LocalNotification& /*notification*/) {}
  virtual bool openURL(const std::string& /*url*/) { return false; }
};

}  // namespace engine
