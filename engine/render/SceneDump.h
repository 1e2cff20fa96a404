#pragma once
// The running scene as JSON, for end-to-end scripts that find buttons by frame name and
// check what is on screen. One object per node:
//   "class" (className()), "tag", "z", "position" [x, y] (world points),
//   "bounds" [x, y, width, height] (world points, the box of the content),
//   "visible" (this node and all its parents), "opacity" (nodes with one), "frame" (the
//   sprite frame's name), "file" (the texture's file), "text" (DumpTextProvider),
//   "touchEnabled" (layers), "children" [...] in drawing order.
// Main thread.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;

class SceneDump {
 public:
  static nlohmann::json dump(const Node& root);
  // The Director's running scene; null JSON when none runs.
  static nlohmann::json dumpRunningScene();
  static std::string dumpRunningSceneText(int indent = 2);
};

}  // namespace engine
