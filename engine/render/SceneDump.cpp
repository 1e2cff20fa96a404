/*
 * Turns a tree of nodes into nested JSON objects by walking it recursively, handing the world
 * transform and the visibility down from parent to child. Dumping the running scene, as JSON or as
 * text, goes through dump(), which starts from the transform of the root's parent, so a subtree is
 * also reported in world points. Keys that suit only some kinds of node are added after a
 * dynamic_cast finds that kind.
 */
#include "engine/render/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/core/Scene.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

nlohmann::json describe(const Node& node, const AffineTransform& parentToWorld, bool parentVisible) {
  const AffineTransform world = node.nodeToParentTransform().concat(parentToWorld);
  const bool visible = parentVisible && node.isVisible();
  // The position is given in the parent's space and so goes through parentToWorld, while the
  // content box below is in the node's own space and needs world.
  const Vec2 position = parentToWorld.apply(node.position());
  const Size size = node.contentSize();
  const Rect bounds = world.applyToRect({0, 0, size.width, size.height});

  nlohmann::json j;
  j["class"] = node.className();
  j["tag"] = node.tag();
  j["z"] = node.zOrder();
  j["position"] = {position.x, position.y};
  j["bounds"] = {bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
  j["visible"] = visible;
  if (const auto* rgba = dynamic_cast<const RGBAProtocol*>(&node)) j["opacity"] = rgba->opacity();
  if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
    if (std::string frame = sprite->frameName(); !frame.empty()) j["frame"] = frame;
    if (std::string file = sprite->fileName(); !file.empty()) j["file"] = file;
  }
  if (const auto* text = dynamic_cast<const DumpTextProvider*>(&node)) j["text"] = text->dumpText();
  if (const auto* layer = dynamic_cast<const Layer*>(&node)) j["touchEnabled"] = layer->isTouchEnabled();

  // Starts as an array so that a node without children gives [] and not null.
  nlohmann::json children = nlohmann::json::array();
  // Hidden nodes are walked too: their descendants are listed with "visible" false.
  for (const Ptr<Node>& child : node.children()) children.push_back(describe(*child, world, visible));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

nlohmann::json SceneDump::dump(const Node& root) {
  const AffineTransform parentToWorld =
      root.parent() ? root.parent()->nodeToWorldTransform() : AffineTransform::identity();
  return describe(root, parentToWorld, true);
}

nlohmann::json SceneDump::dumpRunningScene() {
  const Scene* scene = Director::instance().runningScene();
  return scene ? dump(*scene) : nlohmann::json();
}

// Without a running scene the text is "null".
std::string SceneDump::dumpRunningSceneText(int indent) { return dumpRunningScene().dump(indent); }

}  // namespace engine
