#pragma once
// The standard push button: a MultiLayerItem whose chosen ("tapped") layers shine or darken
// while it is pressed, that plays click sounds, reports how long it is held to a delegate
// and, on release inside it, sends its action to its target.
//
// Touches: a targeted handler at priority 1 that does not swallow, registered only while
// the button is on the running scene. The touch box is (0, 0) to the content size in the
// button's own space; visibility is not tested (screens hide and disable buttons together).
// A button that obeys the class-wide lock (the default) refuses presses while another
// layered widget holds it, and holds it itself while pressed; an exempt button ignores it.
//
// Ownership: the target and the delegate are held weakly; one that is gone is not called.
// A button that leaves the scene while pressed ends its press there: the lock is freed, the
// look restored and the delegate told of the release; no action is sent.
//
// The pressed look changes blend functions or colours of the existing layers (no sprite is
// made or swapped). Main thread only.

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/RGBAProtocol.h"
#include "engine/core/WeakDelegate.h"
#include "engine/touch/TouchDelegate.h"
#include "game/ui/MultiLayerButtonDelegate.h"
#include "game/ui/MultiLayerItem.h"

namespace bsk {

class MultiLayerButton : public MultiLayerItem, public engine::TargetedTouchDelegate {
 public:
  static constexpr int kTouchPriority = 1;
  static constexpr const char* kPressSound = "tap.caf";
  static constexpr const char* kReleaseSound = "tap2.caf";
  // Blend of a shining tapped layer.
  static constexpr engine::BlendFunc kShineBlend{engine::blend::kSrcAlpha, engine::blend::kDstAlpha};
  // Points the button moves by while pressed, with moveTaped.
  static constexpr engine::Vec2 kPressOffset{2, -2};

  template <class T>
  static engine::Ptr<MultiLayerButton> multiLayerButtonWithTarget(T* target, void (T::*selector)()) {
    engine::Ptr<MultiLayerButton> button = engine::create<MultiLayerButton>();
    if (button) button->setTarget(target, selector);
    return button;
  }

  MultiLayerButton() = default;
  ~MultiLayerButton() override;
  bool init() override;
  std::string className() const override { return "MultiLayerButton"; }

  // ---- Layers -----------------------------------------------------------------------------
  // The inherited addLayer adds a layer that does not react and leaves bounceScale unapplied.
  using MultiLayerItem::addLayer;
  // Adds the layer (as addLayer does); with `isTaped` it reacts to presses. Then the content
  // size is multiplied by bounceScale.
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer, bool isTaped) {
    if (!layer) return nullptr;
    if (isTaped) tapedNodes_.push_back(tapedLayerFor(layer.get()));
    MultiLayerItem::addLayer(layer);
    applyBounceScale();
    return layer.get();
  }
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer, engine::BlendFunc blend, bool isTaped) {
    if (layer) layer->setBlendFunc(blend);
    return addLayer(layer, isTaped);
  }
  // The layers that react to presses, in the order added.
  std::vector<engine::Node*> tapedNodes() const;

  // Stores the factor and multiplies the current content size by it at once; every later
  // add through the isTaped methods multiplies it again (the factor compounds).
  float bounceScale() const { return bounceScale_; }
  void setBounceScale(float scale);

  // ---- Target and delegate ----------------------------------------------------------------
  // The action is sent without argument; `target` is held weakly.
  template <class T>
  void setTarget(T* target, void (T::*selector)()) {
    static_assert(std::is_base_of_v<engine::Ref, T>);
    engine::Weak<T> weak(target);
    target_ = engine::Weak<engine::Ref>(static_cast<engine::Ref*>(target));
    selector_ = selector ? [weak, selector] {
      if (engine::Ptr<T> t = weak.lock()) (t.get()->*selector)();
    } : std::function<void()>();
  }
  void clearTarget();
  // Null once the target is gone.
  engine::Ptr<engine::Ref> target() const { return target_.lock(); }
  bool hasSelector() const { return static_cast<bool>(selector_); }

  // `delegate` is held weakly; null clears it.
  template <class T>
  void setButtonDelegate(T* delegate) { delegate_.set(delegate); }
  void setButtonDelegate(std::nullptr_t) { delegate_.reset(); }
  // Empty once the delegate is gone.
  engine::DelegatePtr<MultiLayerButtonDelegate> buttonDelegate() const { return delegate_.lock(); }

  // ---- Switches ---------------------------------------------------------------------------
  // A disabled button refuses presses and fires nothing; it looks the same.
  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }
  bool soundClick() const { return soundClick_; }
  void setSoundClick(bool on) { soundClick_ = on; }
  // Tapped layers shine (true) or darken to 80 % (false) while pressed.
  bool shineTaped() const { return shineTaped_; }
  void setShineTaped(bool on) { shineTaped_ = on; }
  bool moveTaped() const { return moveTaped_; }
  void setMoveTaped(bool on) { moveTaped_ = on; }
  // A button that sends its action as soon as the finger comes down on it and takes no
  // part in the touch after that (no lock, no look, no sounds, no delegate).
  bool sendEventOnTap() const { return sendEventOnTap_; }
  void setSendEventOnTap(bool on) { sendEventOnTap_ = on; }
  // False exempts the button from the class-wide lock.
  bool isEnableMultiTouchLocked() const { return enableMultiTouchLocked_; }
  void setEnableMultiTouchLocked(bool obeys) { enableMultiTouchLocked_ = obeys; }
  // True at release keeps the action from being sent; every press sets it back to false.
  bool ignoreAction() const { return ignoreAction_; }
  void setIgnoreAction(bool ignore) { ignoreAction_ = ignore; }

  bool isSelected() const { return selected_; }
  // Seconds the current (or last) press has lasted.
  float delayTime() const { return delayTime_; }

  // ---- Touches and frames -----------------------------------------------------------------
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;
  // Per-frame step of a press: adds the frame time (seconds) and reports the time held.
  void updateDelay(float dt);

 private:
  // A layer that reacts to presses, with its blend function reached through the type it
  // was added as (empty for layers that have none).
  struct TapedLayer {
    engine::Ptr<engine::Node> node;
    std::function<engine::BlendFunc()> blendFunc;
    std::function<void(engine::BlendFunc)> setBlendFunc;
    engine::RGBAProtocol* rgba = nullptr;
  };
  // What a pressed button restores, one entry per tapped layer.
  using SavedLook = std::variant<std::monostate, engine::BlendFunc, engine::Color3B>;

  template <class L>
  static TapedLayer tapedLayerFor(L* layer) {
    TapedLayer taped;
    taped.node = engine::Ptr<engine::Node>(layer);
    if constexpr (requires(L& l, engine::BlendFunc b) { l.setBlendFunc(b); l.blendFunc(); }) {
      taped.blendFunc = [layer] { return layer->blendFunc(); };
      taped.setBlendFunc = [layer](engine::BlendFunc b) { layer->setBlendFunc(b); };
    }
    taped.rgba = dynamic_cast<engine::RGBAProtocol*>(layer);
    return taped;
  }

  void applyBounceScale();
  bool isInside(const engine::Touch& touch) const;
  void showPressedLook();
  void restoreLook();
  // The common end of a press (release, cancel, leaving the scene), up to the action.
  void endPress();
  void sendAction();
  void playClick(const char* file);

  engine::Weak<engine::Ref> target_;
  std::function<void()> selector_;
  bool enable_ = true;
  bool soundClick_ = true;
  bool shineTaped_ = true;
  bool sendEventOnTap_ = false;
  float delayTime_ = 0;
  std::vector<TapedLayer> tapedNodes_;
  std::vector<SavedLook> resumedStatus_;
  float bounceScale_ = 1;
  bool selected_ = false;
  bool enableMultiTouchLocked_ = true;
  engine::WeakDelegate<MultiLayerButtonDelegate> delegate_;
  bool ignoreAction_ = false;
  bool moveTaped_ = false;
};

}  // namespace bsk
