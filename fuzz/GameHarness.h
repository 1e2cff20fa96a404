#pragma once
// A headless game for the fuzz targets that drive screens and mini-games: the director on a
// phone with no renderer, the recording audio engine, a memory profile, and a resource
// folder of this process made of links to the build's resources, so that a target may put
// its input in place of one file without touching the build. Made once per process; its
// folders go at exit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace bsk::fuzz {

class GameHarness {
 public:
  static GameHarness& instance();

  const std::filesystem::path& resources() const { return resources_; }
  const std::filesystem::path& data() const { return data_; }
  // Writes `bytes` as the resource `name`, in place of the build's file.
  void putResource(const std::string& name, std::string_view bytes) const;

  // Runs `node` as the only child of a new running scene.
  void show(const engine::Ptr<engine::Node>& node) const;
  // Frames of 1/60 s (posted work and delayed calls included).
  void frames(int count) const;
  // Fingers at fractions of the screen (0-1 from the bottom-left).
  void down(int64_t id, float fx, float fy) const;
  void move(int64_t id, float fx, float fy) const;
  void up(int64_t id, float fx, float fy) const;
  // A tap and a few frames, then a two-finger tap and a drag: what most screens react to.
  void playAWhile(uint32_t seed) const;
  // An empty running scene again; the run loop and the audio calls emptied.
  void clear() const;

 private:
  GameHarness();
  engine::Vec2 uiPoint(float fx, float fy) const;

  std::filesystem::path work_;
  std::filesystem::path resources_;
  std::filesystem::path data_;
};

}  // namespace bsk::fuzz
