#pragma once
// The box of one item on the level-select screen: a MultiLayerItem (shadow, holder with the
// stars, icon, lock) that takes its own touches. A press sinks the box by moving its layers
// apart, a release springs them back and then tells the delegate selectItem; a locked box
// shakes its padlock instead; a box that has just become available plays an unlock
// animation that swaps the lock for the icon.
//
// Touches: a targeted handler at priority 1 that does not swallow, registered from onEnter
// to onExit. The touch box is (0, 0) to the content size in the box's own space. A press
// takes the class-wide lock shared with the buttons; a box refuses presses while another
// widget holds it. Moving the finger changes nothing; lifting it anywhere releases the box.
// A cancelled touch (the picker began a drag) puts the layers back at once and tells the
// delegate nothing. A box that leaves the scene while pressed ends its press the same way,
// so the lock is never left taken.
//
// Ownership: the delegate and the shadow layer (a child) are held weakly; the other layers,
// padlock parts and the label are kept. Main thread only.

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Renderer.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/core/WeakDelegate.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/TouchMultiLayerItemDelegate.h"

namespace bsk {

class TouchMultiLayerItem : public MultiLayerItem, public engine::TargetedTouchDelegate {
 public:
  using Clock = std::chrono::system_clock;

  static constexpr int kTouchPriority = 1;
  static constexpr const char* kTapSound = "tap.caf";
  static constexpr const char* kTap2Sound = "tap2.caf";
  static constexpr const char* kLockSound = "lock.caf";
  static constexpr const char* kDefaultUnlockSound = "unlock.caf";
  // Points the layers move by while pressed; the shadow moves the other way.
  static constexpr engine::Vec2 kSinkOffset{3, -3};
  static constexpr float kSinkDuration = 0.05f;        // seconds, both ways
  static constexpr float kShakeStepDuration = 0.1f;    // seconds, five steps
  static constexpr float kUnlockOpenDelay = 0.1f;      // seconds before the padlock opens
  static constexpr float kUnlockFadeDelay = 0.3f;      // seconds the open padlock shows
  static constexpr float kIconPopDuration = 0.3f;      // seconds of the icon's scale-in

  TouchMultiLayerItem() = default;
  ~TouchMultiLayerItem() override;
  bool init() override;
  std::string className() const override { return "TouchMultiLayerItem"; }

  // ---- Layers -----------------------------------------------------------------------------
  using MultiLayerItem::addLayer;
  // Adds the layer as MultiLayerItem does; with `isShadow` it becomes the shadow layer.
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer, bool isShadow) {
    L* added = MultiLayerItem::addLayer(layer);
    if (added && isShadow) shadowLayer_ = engine::Weak<engine::Node>(added);
    return added;
  }
  // The same, with the layer's blend function set first.
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer, bool isShadow, engine::BlendFunc blend) {
    if (layer) layer->setBlendFunc(blend);
    return addLayer(layer, isShadow);
  }

  // ---- Unlocking --------------------------------------------------------------------------
  // Animated: needs the icon, the lock layer (a sprite) and all four padlock parts, and
  // does nothing without them; the box is open 0.7 s later. Not animated: needs the icon
  // and the lock layer; the box is open at once.
  void setUnlockedStatusWithAnimation(bool animated);

  // ---- Touches ----------------------------------------------------------------------------
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;

  // Steps run by the box's actions (public so that the actions can reach them).
  void selectorFinishRelease();
  void endAnimLockRotate();
  void openLock();
  void fadeLock();
  void finishScaleAnimation();
  void cancelTouch();

  // ---- Properties -------------------------------------------------------------------------
  template <class T>
  void setLevelItemDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void setLevelItemDelegate(std::nullptr_t) { delegate_.reset(); }
  bool hasLevelItemDelegate() const { return delegate_.isSet(); }

  engine::Ptr<engine::Node> shadowLayer() const { return shadowLayer_.lock(); }
  void setShadowLayer(engine::Node* layer) { shadowLayer_ = engine::Weak<engine::Node>(layer); }
  const engine::Ptr<engine::Node>& iconLayer() const { return iconLayer_; }
  void setIconLayer(engine::Ptr<engine::Node> layer) { iconLayer_ = std::move(layer); }
  const engine::Ptr<engine::Node>& lockLayer() const { return lockLayer_; }
  void setLockLayer(engine::Ptr<engine::Node> layer) { lockLayer_ = std::move(layer); }
  const engine::Ptr<engine::Sprite>& lockBaseUnderSprite() const { return lockBaseUnderSprite_; }
  void setLockBaseUnderSprite(engine::Ptr<engine::Sprite> s) { lockBaseUnderSprite_ = std::move(s); }
  const engine::Ptr<engine::Sprite>& lockSprite() const { return lockSprite_; }
  void setLockSprite(engine::Ptr<engine::Sprite> s) { lockSprite_ = std::move(s); }
  const engine::Ptr<engine::Sprite>& lockSpriteUnlock() const { return lockSpriteUnlock_; }
  void setLockSpriteUnlock(engine::Ptr<engine::Sprite> s) { lockSpriteUnlock_ = std::move(s); }
  const engine::Ptr<engine::Sprite>& lockBaseOverSprite() const { return lockBaseOverSprite_; }
  void setLockBaseOverSprite(engine::Ptr<engine::Sprite> s) { lockBaseOverSprite_ = std::move(s); }
  const engine::Ptr<engine::LabelBMFont>& starsCountLabel() const { return starsCountLabel_; }
  void setStarsCountLabel(engine::Ptr<engine::LabelBMFont> l) { starsCountLabel_ = std::move(l); }

  // A disabled box claims no touch.
  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }
  bool isLocked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  bool soundClick() const { return soundClick_; }
  void setSoundClick(bool on) { soundClick_ = on; }
  bool mustBeUnlocked() const { return mustBeUnlocked_; }
  void setMustBeUnlocked(bool due) { mustBeUnlocked_ = due; }
  const std::string& unlockSoundFileName() const { return unlockSoundFileName_; }
  void setUnlockSoundFileName(std::string file) { unlockSoundFileName_ = std::move(file); }
  // When the box's mini-game is announced; empty when it is not.
  const std::optional<Clock::time_point>& launchDate() const { return launchDate_; }
  void setLaunchDate(std::optional<Clock::time_point> date) { launchDate_ = date; }

  // Whether the box holds a touch now (pressed, not yet released or cancelled).
  bool isPressed() const { return pressed_; }

 private:
  bool isInside(const engine::Touch& touch) const;
  void sink();
  void springBack();
  void shakeLock();
  // Frees the lock a press took (at most once per press).
  void endPress();
  template <class F>
  void tellDelegate(F&& call);

  engine::WeakDelegate<TouchMultiLayerItemDelegate> delegate_;
  engine::Weak<engine::Node> shadowLayer_;
  engine::Ptr<engine::Node> iconLayer_;
  engine::Ptr<engine::Node> lockLayer_;
  engine::Ptr<engine::Sprite> lockBaseUnderSprite_;
  engine::Ptr<engine::Sprite> lockSprite_;
  engine::Ptr<engine::Sprite> lockSpriteUnlock_;
  engine::Ptr<engine::Sprite> lockBaseOverSprite_;
  engine::Ptr<engine::LabelBMFont> starsCountLabel_;
  bool enable_ = true;
  bool locked_ = false;
  bool soundClick_ = true;
  bool mustBeUnlocked_ = false;
  bool pressed_ = false;
  std::string unlockSoundFileName_ = kDefaultUnlockSound;
  std::optional<Clock::time_point> launchDate_;
};

}  // namespace bsk
