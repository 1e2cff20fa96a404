/*
 * Passes hand-built SDL events to SdlInput::handle and checks the touches and lifecycle calls that
 * come out. Touches go through the Director's dispatcher to a recording layer, lifecycle calls
 * through the Application to a recording delegate, and both write short strings to compare. A
 * lambda plays the part of the window layout, turning window pixels into view points, or into
 * nothing on the bars.
 */
#include "engine/app/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class Recorder : public Layer {
 public:
  bool init() override {
    Layer::init();
    setTouchEnabled(true);
    return true;
  }
  void touchesBegan(const TouchSet& t) override { add("b", t); }
  void touchesMoved(const TouchSet& t) override { add("m", t); }
  void touchesEnded(const TouchSet& t) override { add("e", t); }
  void touchesCancelled(const TouchSet& t) override { add("c", t); }
  // Writes phase letter, touch id and view point for each touch. The id tells the fingers apart: 1
  // follows the left button, 2 is the pinned one.
  void add(const char* p, const TouchSet& t) {
    for (Touch* touch : t) {
      log += std::string(p) + std::to_string(touch->id()) + "(" +
             std::to_string(int(touch->locationInView().x)) + "," + std::to_string(int(touch->locationInView().y)) +
             ") ";
    }
  }
  std::string log;
};

class Lifecycle : public ApplicationDelegate {
 public:
  bool didFinishLaunching(const LaunchInfo&) override { return true; }
  void willResignActive() override { log += "resign "; }
  void didBecomeActive() override { log += "active "; }
  void didEnterBackground() override { log += "background "; }
  void willEnterForeground() override { log += "foreground "; }
  void didReceiveMemoryWarning() override { log += "memory "; }
  void willTerminate() override { log += "terminate "; }
  std::string log;
};

// SDL_Event is a union and `type` says which member counts, so each helper fills the one that fits
// its type. Here `which` is the mouse button and goes into button.button, not into SDL's field of
// the same name for the mouse id.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `input` is built with the fixture, before this runs, so the dispatcher it was given must
    // still be the one in use after reset().
    Director::instance().reset(DeviceProfile::phone());
    Application::instance().reset();
    Application::instance().setDelegate(&lifecycle);
    Ptr<Scene> scene = create<Scene>();
    recorder = create<Recorder>();
    scene->addChild(recorder);
    Director::instance().runWithScene(scene);
    // One frame is stepped so that the scene is running before input arrives.
    Director::instance().step();
  }
  void TearDown() override {
    Director::instance().reset();
    Application::instance().reset();
  }
  // A window twice the design size with 100-pixel bars left and right.
  SdlInput input{Director::instance().touchDispatcher(), Application::instance(),
                 [](Vec2 p) -> std::optional<Vec2> {
                   // Window x 300 gives (300 - 100) / 2 = 100 in the view; 1060 is the first pixel
                   // of the right bar and already outside.
                   if (p.x < 100 || p.x >= 1060) return std::nullopt;
                   return Vec2((p.x - 100) / 2, p.y / 2);
                 }};
  Ptr<Recorder> recorder;
  Lifecycle lifecycle;
};

TEST_F(SdlInputTest, MouseIsOneFingerInViewPoints) {
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200));
  input.handle(motion(320, 220));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 220));
  input.handle(motion(400, 400));  // no button: no touch
  EXPECT_EQ(recorder->log, "b1(100,100) m1(110,110) e1(110,110) ");
}

TEST_F(SdlInputTest, RightButtonOrSpacePinsASecondFinger) {
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 200));
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 200));
  input.handle(motion(520, 200));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 520, 200));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 520, 200));
  // Motion moves finger 1 alone: finger 2 lifts where it was pressed, at (100,100), though the
  // mouse is at 520 by then.
  EXPECT_EQ(recorder->log, "b2(100,100) b1(200,100) m1(210,100) e1(210,100) e2(100,100) ");

  recorder->log.clear();
  input.handle(motion(700, 100));
  // Key events carry no position, so the finger goes down at the last mouse position: (700,100)
  // becomes (300,50). Motion without a button makes no touch but must still be remembered for
  // this.
  input.handle(key(SDL_KEYDOWN, SDLK_SPACE));
  input.handle(key(SDL_KEYUP, SDLK_SPACE));
  EXPECT_EQ(recorder->log, "b2(300,50) e2(300,50) ");
}

TEST_F(SdlInputTest, PressesOnTheBarsAreNoTouchAndReleasesThereCancel) {
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 200));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 200));
  EXPECT_EQ(recorder->log, "");
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1100, 200));
  EXPECT_EQ(recorder->log.rfind("b1(100,100) c1", 0), 0u) << recorder->log;
}

TEST_F(SdlInputTest, WindowEventsDriveTheLifecycle) {
  Application::instance().launch({});
  // Drops the calls made by launch() itself.
  lifecycle.log.clear();
  for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                  SDL_WINDOWEVENT_FOCUS_GAINED}) {
    input.handle(windowEvent(w));
  }
  SDL_Event low{};
  low.type = SDL_APP_LOWMEMORY;
  input.handle(low);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.handle(quit);
  // Restoring the window and then gaining focus gives a single `active`.
  EXPECT_EQ(lifecycle.log, "resign background foreground active memory terminate ");
}

TEST_F(SdlInputTest, F11AsksForFullscreen) {
  int toggles = 0;
  // There is no window here, so F11 is checked through the callback alone: one key-down calls it
  // once.
  input.onToggleFullscreen = [&] { ++toggles; };
  input.handle(key(SDL_KEYDOWN, SDLK_F11));
  EXPECT_EQ(toggles, 1);
}

}  // namespace
}  // namespace engine
