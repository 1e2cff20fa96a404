#pragma once
// A tap target of a mini-game: an optional picture and a touch box of its own.
//
// The box (width x height points) is centred on the item's position in its menu's space;
// the item's scale, rotation and anchor do not change it. The item fires when a touch comes
// down inside the box (see bsk::Menu): it calls its selector on its target with itself. The
// target is held weakly; a gone or missing target makes firing do nothing. Main thread.

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace bsk {

class MenuItem : public engine::Node {
 public:
  // What firing calls: the target (alive for the call) and the item.
  using Selector = std::function<void(engine::Ref& target, MenuItem& item)>;

  template <class T>
  static Selector selectorFor(void (T::*method)(MenuItem*)) {
    return [method](engine::Ref& target, MenuItem& item) {
      if (auto* object = dynamic_cast<T*>(&target)) (object->*method)(&item);
    };
  }

  // An item showing the frame `frameName`; its box is the frame's size with the fractions
  // dropped. A frame missing from the cache gives an empty picture and a box of 0 x 0.
  template <class T>
  static engine::Ptr<MenuItem> itemFromNormalImage(const std::string& frameName, T* target,
                                                   void (T::*method)(MenuItem*)) {
    return create(frameName, 0, 0, target, selectorFor(method));
  }
  // An invisible item with the given box (points).
  template <class T>
  static engine::Ptr<MenuItem> itemFromWidth(int width, int height, T* target, void (T::*method)(MenuItem*)) {
    return create("", width, height, target, selectorFor(method));
  }
  // The general form: an empty frame name means no picture and the given box.
  static engine::Ptr<MenuItem> create(const std::string& frameName, int width, int height, engine::Ref* target,
                                      Selector selector);

  bool initFromNormalImage(const std::string& frameName, int width, int height, engine::Ref* target,
                           Selector selector);

  std::string className() const override { return "MenuItem"; }

  // Whether (x, y), in the menu's space, lies in the box (edges included).
  bool containsPoint(engine::Vec2 point) const;
  // Calls the selector on the target, when both are there.
  void activate();

  const engine::Ptr<engine::Sprite>& sprite() const { return sprite_; }
  // Replaces the picture child (null removes it); the box stays as it is.
  void setSprite(engine::Ptr<engine::Sprite> sprite);
  engine::Ref* target() const { return target_.lock().get(); }
  void setTarget(engine::Ref* target) { target_ = engine::Weak<engine::Ref>(target); }
  const Selector& selector() const { return selector_; }
  void setSelector(Selector selector) { selector_ = std::move(selector); }
  template <class T>
  void setSelector(void (T::*method)(MenuItem*)) {
    selector_ = selectorFor(method);
  }
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }

 private:
  engine::Ptr<engine::Sprite> sprite_;
  engine::Weak<engine::Ref> target_;
  Selector selector_;
  int width_ = 0;
  int height_ = 0;
  bool enable_ = true;
};

}  // namespace bsk
