#pragma once
// Turns SDL events into touches and application lifecycle calls. Main thread.
//
// Touches: the left mouse button is one finger; holding the right mouse button, or the space
// bar, keeps a second finger pinned where the pointer was when it went down, so two-finger
// and two-player games can be played with a mouse. Touch-screen fingers are real touches.
// Window: focus lost/gained -> resign/become active; minimised/restored -> background/
// foreground; low memory -> memory warning; quit -> terminate. F11 asks for fullscreen.

#include <SDL.h>

#include <functional>
#include <optional>

#include "engine/core/Geometry.h"

namespace engine {

class TouchDispatcher;
class Application;

class SdlInput {
 public:
  // Maps window pixels (origin top-left) to view points (origin top-left); nullopt for a
  // point outside the letterboxed picture.
  using PixelToView = std::function<std::optional<Vec2>(Vec2 windowPixels)>;

  SdlInput(TouchDispatcher& touches, Application& app, PixelToView pixelToView);

  // Answers whether the event was one of ours.
  bool handle(const SDL_Event& event);
  // Called for F11.
  std::function<void()> onToggleFullscreen;
  // The window's pixel size, for touch-screen fingers (SDL gives them normalised).
  void setWindowPixels(Size pixels) { windowPixels_ = pixels; }

  static constexpr int64_t kMouseTouchId = 1;
  static constexpr int64_t kPinnedTouchId = 2;
  static constexpr int64_t kFingerTouchIdBase = 100;

 private:
  void mouseDown(Vec2 pixels);
  void mouseMove(Vec2 pixels);
  void mouseUp(Vec2 pixels);
  void pin(Vec2 pixels);
  void unpin();
  void finger(const SDL_TouchFingerEvent& f, Uint32 type);
  void window(const SDL_WindowEvent& w);
  std::optional<Vec2> toView(Vec2 pixels) const { return pixelToView_(pixels); }

  TouchDispatcher& touches_;
  Application& app_;
  PixelToView pixelToView_;
  Size windowPixels_{1, 1};
  bool mouseDown_ = false;
  bool pinned_ = false;
  Vec2 pinnedAt_;
  Vec2 lastPointer_;
};

}  // namespace engine
