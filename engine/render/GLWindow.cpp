#include "engine/render/GLWindow.h"

#include <SDL2/SDL.h>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
std::string gLastError;

void fail(const char* what) { gLastError = std::string(what) + ": " + SDL_GetError(); }

// Video drivers that show nothing: with no display SDL falls back to them on its own.
bool showsNothing(const char* driver) {
  const std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}
}  // namespace

const std::string& GLWindow::lastError() { return gLastError; }

std::unique_ptr<GLWindow> GLWindow::create(const Options& options) {
  if (options.offscreen) {
    // Stronger than the environment: offscreen means no display whatever SDL_VIDEODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Video stays initialised for the life of the process: shutting it down unloads the GL
  // driver, and windows come and go (tests make one per case). SDL_Quit at exit ends it.
  // The same for the GL library, which SDL would unload with the last GL window.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      fail("SDL video");
      return nullptr;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      fail("GL library");
      return nullptr;
    }
  }
  if (!options.offscreen && showsNothing(SDL_GetCurrentVideoDriver())) {
    // A window meant to be seen would open invisibly and run on unseen.
    gLastError = std::string("there is no display (the video system runs its ") + SDL_GetCurrentVideoDriver() +
                 " driver)";
    return nullptr;
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!options.offscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

  std::unique_ptr<GLWindow> window(new GLWindow());
  window->offscreen_ = options.offscreen;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    fail("SDL window");
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    fail("GL context");
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
  Texture2D::contextChanged();
  return window;
}

GLWindow::~GLWindow() {
  if (context_) {
    SDL_GL_DeleteContext(context_);
    Texture2D::contextChanged();
  }
  if (window_) SDL_DestroyWindow(window_);
}

int GLWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GLWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GLWindow::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool GLWindow::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GLWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void GLWindow::swap() { SDL_GL_SwapWindow(window_); }

bool GLWindow::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    setFullscreen(!isFullscreen());
    return true;
  }
  return false;
}

void GLWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace engine
