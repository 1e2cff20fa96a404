#pragma once
// A menu item shown by pictures: the normal one, and optionally one while selected and one
// while disabled (the normal picture stands in for a missing one). The pictures are the
// item's children, placed at its origin; the item is as large as the normal picture.
// Colour and opacity go to all three pictures.

#include "engine/core/RGBAProtocol.h"
#include "engine/render/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem, public RGBAProtocol {
 public:
  static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected = nullptr, Ptr<Node> disabled = nullptr,
                                    Callback callback = {});
  bool initWithImages(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, Callback callback);

  std::string className() const override { return "MenuItemSprite"; }

  Node* normalImage() const { return normal_.get(); }
  Node* selectedImage() const { return selected_.get(); }
  Node* disabledImage() const { return disabled_.get(); }
  void setNormalImage(Ptr<Node> image);
  void setSelectedImage(Ptr<Node> image);
  void setDisabledImage(Ptr<Node> image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  Color3B color() const override { return color_; }
  void setColor(Color3B color) override;
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;

 private:
  void replaceImage(Ptr<Node>& slot, Ptr<Node> image);
  // Shows the one picture that fits the state.
  void updateImagesVisibility();

  Ptr<Node> normal_, selected_, disabled_;
  Color3B color_ = colors::white;
  uint8_t opacity_ = 255;
};

}  // namespace engine
