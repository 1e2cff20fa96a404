/*
 * Turns up to three file names into sprites and passes them to initWithImages(), which places them
 * and chooses the one to show.
 */
#include "engine/render/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {

namespace {
Ptr<Node> pictureOf(const std::string& file) {
  // Null leaves the slot empty: a selected or disabled state without its own picture goes on
  // showing the normal one.
  if (file.empty()) return nullptr;
  return Sprite::createWithFile(file);
}
}  // namespace

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                         const std::string& disabledFile, Callback callback) {
  auto item = make<MenuItemImage>();
  // The call-back goes in together with the pictures, so the item is complete when create()
  // returns.
  item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback));
  return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
  // The normal picture always exists (possibly empty), so the item has something to show.
  Ptr<Node> normal = pictureOf(normalFile);
  if (!normal) normal = Sprite::createWithTexture(nullptr);
  return initWithImages(std::move(normal), pictureOf(selectedFile), pictureOf(disabledFile), std::move(callback));
}

}  // namespace engine
