#pragma once
// The game's pop-up: a layer of the given size filled with a translucent colour that dims
// the screen, a background picture centred on the window and a close cross on it.
//
// The pop-up takes no touches; its delegate (held weakly) hears popUpLayerDidEnter each time
// it enters the running scene and popUpLayerClosed once, from closePopUp, before it leaves
// its parent. A pop-up closed from its own cross stays alive until that touch returns.
// Main thread.

#include <string>

#include "engine/core/WeakDelegate.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/PopUpLayerDelegate.h"

namespace bsk {

class PopUpLayer : public engine::LayerColor {
 public:
  static constexpr const char* kDefaultBackground = "achiev_info.png";
  static constexpr const char* kCloseCrossFile = "achiev_info_cross.png";
  // Where the cross sits, as fractions of the background's size in its own coordinates.
  static constexpr float kCrossX = 0.91f;
  static constexpr float kCrossY = 0.88f;

  // Ready-made pop-ups, as the init functions below build them.
  static engine::Ptr<PopUpLayer> popUpWithColor(engine::Color4B color, float width, float height,
                                               const std::string& bgSpriteFileName);
  static engine::Ptr<PopUpLayer> popUpWithColor(engine::Color4B color, float width, float height);

  PopUpLayer() = default;
  ~PopUpLayer() override;
  std::string className() const override { return "PopUpLayer"; }

  // Colour bytes, size in points, the background's picture file (a file of its own).
  virtual bool initWithColor(engine::Color4B color, float width, float height,
                             const std::string& bgSpriteFileName);
  // With the background "achiev_info.png".
  virtual bool initWithColor(engine::Color4B color, float width, float height);
  bool initWithColor(engine::Color4B color) { return initWithColor(color, 0, 0); }
  bool init() override { return initWithColor({0, 0, 0, 0}); }

  void onEnter() override;
  // Tells the delegate popUpLayerClosed, then leaves the parent with cleanup. A second call
  // does nothing.
  void closePopUp();

  template <class T>
  void setPopUpLayerDelegate(T* delegate) { delegate_.set(delegate); }
  void setPopUpLayerDelegate(std::nullptr_t) { delegate_.reset(); }
  // Empty once the delegate is gone.
  engine::DelegatePtr<PopUpLayerDelegate> popUpLayerDelegate() const { return delegate_.lock(); }

  const engine::Ptr<engine::Sprite>& bgSprite() const { return bgSprite_; }
  const engine::Ptr<MultiLayerButton>& closeButton() const { return closeButton_; }
  const std::string& bgSpriteFileName() const { return bgSpriteFileName_; }
  void setBgSpriteFileName(std::string name) { bgSpriteFileName_ = std::move(name); }

 private:
  engine::WeakDelegate<PopUpLayerDelegate> delegate_;
  engine::Ptr<engine::Sprite> bgSprite_;
  engine::Ptr<MultiLayerButton> closeButton_;
  std::string bgSpriteFileName_;
  bool closed_ = false;
};

}  // namespace bsk
