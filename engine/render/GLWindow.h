#pragma once
// The SDL2 window and its OpenGL 2.1 context (fixed-function pipeline; runs on Mesa's
// llvmpipe). Offscreen mode uses SDL's "offscreen" video driver (EGL, no display needed):
// tests, screenshots and benchmarks render real pixels there.
//
// The colour buffer has no alpha channel (the game was drawn on a 16-bit colour surface):
// blends that read the destination alpha read 1. The window may be resized freely; F11
// toggles full screen. Main thread only; one window at a time.

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GLWindow {
 public:
  struct Options {
    std::string title = "Brisklet";
    int width = 1024;  // window pixels
    int height = 768;
    bool offscreen = false;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
  };

  // Null when no window or GL context can be made, or when a window to be seen is asked for
  // and there is no display; lastError() says why.
  static std::unique_ptr<GLWindow> create(const Options& options);
  static const std::string& lastError();
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  // Drawable size in pixels (may differ from the window size on scaled desktops).
  int drawableWidth() const;
  int drawableHeight() const;
  void setSize(int width, int height);
  bool isFullscreen() const;
  void setFullscreen(bool on);
  bool isOffscreen() const { return offscreen_; }
  void swap();
  // Window events this class acts on (F11); answers true when it used the event.
  bool handleEvent(const SDL_Event& event);
  void makeCurrent();
  SDL_Window* sdlWindow() const { return window_; }

 private:
  GLWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
};

}  // namespace engine
