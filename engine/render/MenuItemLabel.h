#pragma once
// A menu item shown by a label (any node with colour, such as LabelBMFont or LabelTTF).
// While selected it grows to kSelectedZoom of its scale; while disabled its label takes
// the disabled colour. The item is as large as the label.

#include "engine/core/RGBAProtocol.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem, public RGBAProtocol, public DumpTextProvider {
 public:
  static constexpr float kSelectedZoom = 1.2f;
  static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

  static Ptr<MenuItemLabel> create(Ptr<Node> label, Callback callback = {});
  bool initWithLabel(Ptr<Node> label, Callback callback);

  std::string className() const override { return "MenuItemLabel"; }

  Node* label() const { return label_.get(); }
  void setLabel(Ptr<Node> label);
  Color3B disabledColor() const { return disabledColor_; }
  void setDisabledColor(Color3B color);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  // The label's colour while enabled.
  Color3B color() const override { return color_; }
  void setColor(Color3B color) override;
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;

  // The label's text when it has one.
  std::string dumpText() const override;

 private:
  void applyLabelColor();

  Ptr<Node> label_;
  Color3B color_ = colors::white;
  Color3B disabledColor_ = kDefaultDisabledColor;
  uint8_t opacity_ = 255;
  float unselectedScale_ = 1;
};

}  // namespace engine
