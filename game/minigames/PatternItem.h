#pragma once
// One cell of the jet-pack course: a sprite on the ring of 35 x 14 recycled cells that shows
// the item type of its place in the pattern it currently holds. Its hit box is `width` by
// `height` points around its position (halves in integer division); `enable` says whether
// flying into it still counts. Main thread, apart from creation in the level's init.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class PatternItem : public engine::Sprite {
 public:
  // A cell showing the named frame (an empty sprite when the frame is missing).
  static engine::Ptr<PatternItem> spriteWithSpriteFrameName(const std::string& name);
  std::string className() const override { return "PatternItem"; }

  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  int x() const { return x_; }  // column 0..34
  void setX(int x) { x_ = x; }
  int y() const { return y_; }  // pattern row 0..13, 0 at the top
  void setY(int y) { y_ = y; }
  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  int currentPatternIndex() const { return currentPatternIndex_; }
  void setCurrentPatternIndex(int index) { currentPatternIndex_ = index; }
  int collisionType() const { return collisionType_; }
  void setCollisionType(int type) { collisionType_ = type; }

 private:
  bool enable_ = false;
  int width_ = 0;
  int height_ = 0;
  int x_ = 0;
  int y_ = 0;
  int type_ = 0;
  int currentPatternIndex_ = 0;
  int collisionType_ = 0;
};

}  // namespace bsk
