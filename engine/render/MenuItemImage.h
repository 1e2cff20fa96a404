#pragma once
// A picture menu item made from image files (through the TextureCache and FileResolver,
// so "-hd" files are used at content scale 2). A missing file gives an empty picture: the
// item then has size 0 and cannot be hit, but nothing fails. An empty name means none.

#include <string>

#include "engine/render/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
 public:
  static Ptr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile = {},
                                   const std::string& disabledFile = {}, Callback callback = {});
  // Same, with a weakly held target and member.
  template <class T>
  static Ptr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                   void (T::*method)(MenuItem*)) {
    Ptr<MenuItemImage> item = create(normalFile, selectedFile);
    item->setTarget(target, method);
    return item;
  }

  bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                     const std::string& disabledFile, Callback callback);

  std::string className() const override { return "MenuItemImage"; }
};

}  // namespace engine
