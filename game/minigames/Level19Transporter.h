#pragma once
// One conveyor belt of the toy factory, built around its own origin: the frame (two mirrored
// halves meeting at the origin, H points high), the upper run `topNode` on top of it and the
// lower run `bottomNode` under it (each four pieces side by side, neighbours overlapping by
// 1 point), the motor plate in front and the legs behind. A move slides both runs by a
// quarter of their length (one piece) per step, the upper run to the right and the lower to
// the left, and afterwards tells the delegate, when there is one.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/WeakDelegate.h"
#include "game/minigames/Level19TransporterDelegate.h"

namespace bsk {

class Level19Transporter : public engine::Node {
 public:
  static constexpr const char* kMotorFrame = "level-19-transporter00.png";
  static constexpr const char* kTopFrame = "level-19-transporter01.png";
  static constexpr const char* kBodyFrame = "level-19-transporter02.png";
  static constexpr const char* kBottomFrame = "level-19-transporter03.png";
  static constexpr const char* kLegsFrame = "level-19-transporter04.png";
  static constexpr int kPieces = 4;
  static constexpr float kMotorHeightOfBody = 0.63f;

  bool init() override;
  std::string className() const override { return "Level19Transporter"; }

  // Both runs back to x = 0, then each moves by `steps` pieces over `seconds`.
  void moveTransporter(float steps, float seconds);

  engine::Node* topNode() const { return topNode_.get(); }
  engine::Node* bottomNode() const { return bottomNode_.get(); }
  // Held weakly; empty once the delegate is gone.
  engine::DelegatePtr<Level19TransporterDelegate> transporterDelegate() const { return delegate_.lock(); }
  template <class T>
  void setTransporterDelegate(T* delegate) { delegate_.set(delegate); }

 private:
  static engine::Ptr<engine::Node> run(const char* frame);
  void finishMove();

  engine::Ptr<engine::Node> topNode_;
  engine::Ptr<engine::Node> bottomNode_;
  engine::WeakDelegate<Level19TransporterDelegate> delegate_;
};

}  // namespace bsk
