#pragma once
// A big frog that takes five taps, shrinking its scale factor with each one (0.92, 0.84,
// 0.76, 0.68, 0.6). Its hit box stands on its position: width centred on x, height upwards,
// both in tablet points divided by 2 on a phone.

#include <string>

#include "game/level/Frog.h"

namespace bsk {

class FrogBig : public Frog {
 public:
  static constexpr const char* kPictureFile = "frog_big.png";

  // initWithFile("frog_big.png").
  bool init() override;
  bool initWithFile(const std::string& file);
  std::string className() const override { return "FrogBig"; }

  bool inBorder(float x, float y) const override;
  void onTap() override;

  int tapCount() const { return tapCount_; }
  void setTapCount(int count) { tapCount_ = count; }
  int tapCountMax() const { return tapCountMax_; }
  void setTapCountMax(int count) { tapCountMax_ = count; }
  float width() const { return width_; }
  void setWidth(float width) { width_ = width; }
  float height() const { return height_; }
  void setHeight(float height) { height_ = height; }
  float originalWidth() const { return originalWidth_; }
  void setOriginalWidth(float width) { originalWidth_ = width; }
  float originalHeight() const { return originalHeight_; }
  void setOriginalHeight(float height) { originalHeight_ = height; }
  float scaleFactorMin() const { return scaleFactorMin_; }
  void setScaleFactorMin(float factor) { scaleFactorMin_ = factor; }
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float factor) { scaleFactor_ = factor; }

 private:
  int tapCount_ = 0;
  int tapCountMax_ = 5;
  float width_ = 120;
  float height_ = 140;
  float originalWidth_ = 120;
  float originalHeight_ = 140;
  float scaleFactorMin_ = 0.6f;
  float scaleFactor_ = 1;
};

}  // namespace bsk
