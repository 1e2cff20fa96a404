/*
 * Keeps one lifecycle state and passes each accepted change on to the delegate, if there is one.
 * The transition methods test the current state first and return when the move does not fit, so
 * repeated events are harmless to the delegate. Going to or from the background passes through
 * Inactive by way of resignActive and becomeActive.
 */
#include "engine/app/Application.h"

#include "engine/core/Director.h"
#include "engine/platform/UserDefaults.h"

namespace engine {

Application& Application::instance() {
  static Application app;
  return app;
}

bool Application::launch(const LaunchInfo& info) {
  state_ = ApplicationState::Inactive;
  const bool ok = delegate_ ? delegate_->didFinishLaunching(info) : true;
  // Runs even when the delegate answered false; that answer is only handed back to the caller.
  becomeActive();
  return ok;
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  // Set before the callback, so the delegate already reads the new state.
  state_ = ApplicationState::Inactive;
  if (delegate_) delegate_->willResignActive();
}

void Application::becomeActive() {
  if (state_ != ApplicationState::Inactive) return;
  state_ = ApplicationState::Active;
  if (delegate_) delegate_->didBecomeActive();
}

void Application::enterBackground() {
  // An active application resigns first, so the delegate hears willResignActive before
  // didEnterBackground. The check below then stops a call made in the background or after
  // termination.
  resignActive();
  if (state_ != ApplicationState::Inactive) return;
  state_ = ApplicationState::Background;
  if (delegate_) delegate_->didEnterBackground();
  // A game in the background may be ended without notice: what it stored is on disk first.
  UserDefaults::standard()->synchronize();
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  state_ = ApplicationState::Inactive;
  if (delegate_) delegate_->willEnterForeground();
  becomeActive();
}

void Application::memoryWarning() {
  if (delegate_) delegate_->didReceiveMemoryWarning();
}

void Application::significantTimeChange() {
  // The next frame must not see the jump as elapsed play time.
  Director::instance().setNextDeltaTimeZero(true);
  if (delegate_) delegate_->significantTimeChange();
}

void Application::receiveLocalNotification(const LocalNotification& notification) {
  if (delegate_) delegate_->didReceiveLocalNotification(notification);
}

void Application::terminate() {
  if (state_ == ApplicationState::Terminated) return;
  if (delegate_) delegate_->willTerminate();
  // Set after the callback: during willTerminate the state is still the earlier one.
  state_ = ApplicationState::Terminated;
}

void Application::reset() {
  delegate_ = nullptr;
  state_ = ApplicationState::Inactive;
}

}  // namespace engine
