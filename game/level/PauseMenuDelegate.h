#pragma once
// What an in-level overlay tells the level it stops: the pause menu and the help overlay
// send paused(overlay) once they have paused the level's tree, and resumed(overlay) once
// they have resumed it. Mini-games override them (calling the base first) to stop and
// restart their own sounds and inputs. Main thread only.

namespace engine {
class Node;
}

namespace bsk {

class PauseMenuDelegate {
 public:
  virtual ~PauseMenuDelegate() = default;
  virtual void paused(engine::Node* overlay) = 0;
  virtual void resumed(engine::Node* overlay) = 0;
};

}  // namespace bsk
