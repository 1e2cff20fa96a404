/*
 * Sorts SDL events by type and turns them into touches for the dispatcher or lifecycle calls on
 * the application. Positions pass through toView first, and a point it rejects starts no touch.
 * The mouse and the pinned finger each keep a flag, so their moves and ends are sent only for a
 * touch that began; touch-screen fingers keep no such record and go by the event alone.
 */
#include "engine/app/SdlInput.h"

#include "engine/app/Application.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {
using One = std::vector<std::pair<int64_t, Vec2>>;
}

SdlInput::SdlInput(TouchDispatcher& touches, Application& app, PixelToView pixelToView)
    : touches_(touches), app_(app), pixelToView_(std::move(pixelToView)) {}

// Events that are taken but dropped, such as key repeats, also give true; only a type without a
// case gives false.
bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      if (e.button.button == SDL_BUTTON_LEFT) mouseDown({float(e.button.x), float(e.button.y)});
      if (e.button.button == SDL_BUTTON_RIGHT) pin({float(e.button.x), float(e.button.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button == SDL_BUTTON_LEFT) mouseUp({float(e.button.x), float(e.button.y)});
      if (e.button.button == SDL_BUTTON_RIGHT) unpin();
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseMove({float(e.motion.x), float(e.motion.y)});
      return true;
    case SDL_KEYDOWN:
      // Otherwise holding F11 would toggle fullscreen again with every repeat.
      if (e.key.repeat) return true;
      if (e.key.keysym.sym == SDLK_SPACE) pin(lastPointer_);
      if (e.key.keysym.sym == SDLK_F11 && onToggleFullscreen) onToggleFullscreen();
      return true;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_SPACE) unpin();
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, e.type);
      return true;
    case SDL_WINDOWEVENT:
      window(e.window);
      return true;
    case SDL_APP_LOWMEMORY:
      app_.memoryWarning();
      return true;
    case SDL_QUIT:
      app_.terminate();
      return true;
    default:
      return false;
  }
}

void SdlInput::mouseDown(Vec2 pixels) {
  // Kept even for a press on the bars, because the space bar pins at the last pointer position.
  lastPointer_ = pixels;
  const std::optional<Vec2> view = toView(pixels);
  if (!view) return;  // a press on the letterbox bars is no touch
  mouseDown_ = true;
  touches_.touchesBegan(One{{kMouseTouchId, *view}});
}

void SdlInput::mouseMove(Vec2 pixels) {
  lastPointer_ = pixels;
  if (!mouseDown_) return;
  // Moves outside the picture are dropped, so the touch stays at its last point inside.
  if (const std::optional<Vec2> view = toView(pixels)) touches_.touchesMoved(One{{kMouseTouchId, *view}});
}

void SdlInput::mouseUp(Vec2 pixels) {
  lastPointer_ = pixels;
  if (!mouseDown_) return;
  // Cleared wherever the release lands, so that later moves are not sent for a finished touch.
  mouseDown_ = false;
  const std::optional<Vec2> view = toView(pixels);
  // Released over the bars: the finger ends where it last was inside.
  if (view) {
    touches_.touchesEnded(One{{kMouseTouchId, *view}});
  } else {
    touches_.touchesCancelled(One{{kMouseTouchId, {}}});
  }
}

// The right button and the space bar share this one touch: while it is down a second pin is
// ignored, and releasing either of them ends it.
void SdlInput::pin(Vec2 pixels) {
  if (pinned_) return;
  const std::optional<Vec2> view = toView(pixels);
  if (!view) return;
  pinned_ = true;
  // Kept in view points, so the touch ends exactly where it began, however far the mouse has moved
  // since.
  pinnedAt_ = *view;
  touches_.touchesBegan(One{{kPinnedTouchId, pinnedAt_}});
}

void SdlInput::unpin() {
  if (!pinned_) return;
  pinned_ = false;
  touches_.touchesEnded(One{{kPinnedTouchId, pinnedAt_}});
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
  // The offset keeps fingers clear of the mouse and pinned ids: finger 3 becomes touch 103.
  const int64_t id = kFingerTouchIdBase + static_cast<int64_t>(f.fingerId);
  // An x of 0.5 in a window 800 wide gives 400. The size starts as 1 x 1, so it must be set before
  // fingers land correctly.
  const Vec2 pixels{f.x * windowPixels_.width, f.y * windowPixels_.height};
  const std::optional<Vec2> view = toView(pixels);
  if (type == SDL_FINGERDOWN) {
    if (view) touches_.touchesBegan(One{{id, *view}});
  } else if (type == SDL_FINGERMOTION) {
    if (view) touches_.touchesMoved(One{{id, *view}});
  } else if (view) {
    touches_.touchesEnded(One{{id, *view}});
  } else {
    touches_.touchesCancelled(One{{id, {}}});
  }
}

void SdlInput::window(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: app_.resignActive(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: app_.becomeActive(); break;
    case SDL_WINDOWEVENT_MINIMIZED: app_.enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED: app_.enterForeground(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      windowPixels_ = {float(w.data1), float(w.data2)};
      break;
    default: break;
  }
}

}  // namespace engine
