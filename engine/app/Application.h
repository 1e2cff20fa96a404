#pragma once
// The application object: its lifecycle state and the game's delegate. Main thread only.
//
// State moves as on a phone: active -> (resign) inactive -> (background) background ->
// (foreground) inactive -> (become active) active. A call that does not fit the state (a
// second resign, a foreground while active) is ignored, so the delegate sees each change once.

#include "engine/app/ApplicationDelegate.h"

namespace engine {

enum class ApplicationState { Active, Inactive, Background, Terminated };

class Application {
 public:
  static Application& instance();

  void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
  ApplicationDelegate* delegate() const { return delegate_; }
  ApplicationState state() const { return state_; }
  bool isActive() const { return state_ == ApplicationState::Active; }

  bool launch(const LaunchInfo& info);
  void resignActive();
  void becomeActive();
  void enterBackground();
  void enterForeground();
  void memoryWarning();
  void significantTimeChange();
  void receiveLocalNotification(const LocalNotification& notification);
  void terminate();
  bool terminated() const { return state_ == ApplicationState::Terminated; }

  // Back to a fresh process (tests).
  void reset();

 private:
  ApplicationDelegate* delegate_ = nullptr;  // not owned: the launcher keeps it
  ApplicationState state_ = ApplicationState::Inactive;
};

}  // namespace engine
