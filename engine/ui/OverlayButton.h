#pragma once
// A push button of the engine's overlays (alert buttons, the leaderboard's "Done"): a
// filled rectangle with a centred title, lit while a finger is on it. The overlay that owns
// it does the touch handling and decides what a press means (ModalLayer); the button's tag
// tells its buttons apart. The scene dump reports the title as the node's "text", so
// end-to-end scripts find a button by its title and tap the centre of its bounds.
//
// Size in points; anchored at its centre. Main thread.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/LayerColor.h"

namespace engine {

class OverlayButton : public Node, public DumpTextProvider {
 public:
  static constexpr Color4B kNormalColor{72, 84, 104, 255};
  static constexpr Color4B kHighlightedColor{40, 110, 200, 255};
  static constexpr const char* kFontName = "Helvetica-Bold";
  static constexpr float kFontSize = 17;  // points

  static Ptr<OverlayButton> create(const std::string& title, Size size);
  bool initWithTitle(const std::string& title, Size size);

  std::string className() const override { return "OverlayButton"; }
  std::string dumpText() const override { return title_; }

  const std::string& title() const { return title_; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // Whether a point in world space (scene points) falls on the button.
  bool containsWorldPoint(Vec2 worldPoint) const;

 private:
  std::string title_;
  bool highlighted_ = false;
  Ptr<LayerColor> background_;
};

}  // namespace engine
