#pragma once
// A bare dimmed layer with the localized "loading" text in its middle, shown while the
// microblog composer is being opened. It has no background picture and no close cross:
// whoever put it up closes it with closePopUp. Main thread.

#include <string>

#include "game/ui/PopUpLayer.h"

namespace bsk {

class WaitingPopUpLayer : public PopUpLayer {
 public:
  static constexpr const char* kTextKey = "loading";
  static constexpr const char* kFont = "dragu.fnt";

  static engine::Ptr<WaitingPopUpLayer> waitingPopUpWithColor(engine::Color4B color, float width, float height);

  std::string className() const override { return "WaitingPopUpLayer"; }

  using PopUpLayer::initWithColor;
  bool initWithColor(engine::Color4B color, float width, float height) override;
  bool init() override { return initWithColor({0, 0, 0, 0}, 0, 0); }
};

}  // namespace bsk
