#pragma once
// The help overlay of a mini-game: a half-dark layer over the window with the help picture
// (the background sprite carrying the mini-game's picture and its text lines) centred on it.
// Any touch closes it.
//
// Touches: a targeted handler at kTouchPriority (above every in-level handler and menu),
// registered from onEnter to onExit, that claims and swallows every touch. The touch that
// begins sends the close event to the target at once (the level resumes), hides the
// overlay and takes no more touches; the overlay leaves its parent when that touch ends or
// is cancelled, so no phase of the closing touch reaches the level behind it.
//
// The target is held weakly; a target that is gone is not called. Main thread only.

#include <functional>
#include <string>

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "game/ui/BaseLayer.h"

namespace bsk {

class TooltipLayer : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -160;
  static constexpr uint8_t kShadeOpacity = 100;  // of 255

  static engine::Ptr<TooltipLayer> layerWithTooltipSprite(engine::Ptr<engine::Sprite> sprite);
  bool init() override { return initWithTooltipSprite(nullptr); }
  // A null sprite gives the shade alone.
  bool initWithTooltipSprite(engine::Ptr<engine::Sprite> sprite);
  std::string className() const override { return "TooltipLayer"; }

  engine::Sprite* tooltipSprite() const { return tooltipSprite_.get(); }

  // The object told when the overlay closes, and the member it is sent (no argument).
  template <class T>
  void setTargetCloseEvent(T* target) {
    targetCloseEvent_ = engine::Weak<engine::Ref>(static_cast<engine::Ref*>(target));
  }
  engine::Ptr<engine::Ref> targetCloseEvent() const { return targetCloseEvent_.lock(); }
  template <class T>
  void setSelectorCloseEvent(void (T::*selector)()) {
    selectorCloseEvent_ = [selector](engine::Ref* target) {
      if (T* t = dynamic_cast<T*>(target)) (t->*selector)();
    };
  }
  bool hasSelectorCloseEvent() const { return static_cast<bool>(selectorCloseEvent_); }

  // True from the closing touch on.
  bool isClosing() const { return closing_; }

  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;

 private:
  void sendCloseEvent();
  void leave();

  engine::Ptr<engine::Sprite> tooltipSprite_;
  engine::Weak<engine::Ref> targetCloseEvent_;
  std::function<void(engine::Ref*)> selectorCloseEvent_;
  bool closing_ = false;
};

}  // namespace bsk
