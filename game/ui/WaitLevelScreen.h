#pragma once
// The loading overlay a screen lays over itself (z 100) before it builds the next scene:
// the background, the "loading" text and the jumping frog. It takes no touches; callers
// that must block input switch their own handlers off. With stopMusic on, entering stops
// the music (leaving a play whose level music must end). While it shows, each frame uploads
// some of the textures the next scene is made of (TextureUploads), so that scene's first
// frame stalls on none.

#include <string>

#include "engine/core/Layer.h"

namespace bsk {

class WaitLevelScreen : public engine::Layer {
 public:
  static constexpr const char* kFrogSheet = "loading-frog.plist";
  static constexpr const char* kFrogFrames = "loading-frog%.4i.png";
  static constexpr float kFrogFrameDelay = 0.05f;  // seconds
  static constexpr const char* kBackground = "background.png";
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kTextKey = "loading";

  bool init() override;
  std::string className() const override { return "WaitLevelScreen"; }
  void onEnter() override;
  void update(float dt) override;

  bool stopMusic() const { return stopMusic_; }
  void setStopMusic(bool stop) { stopMusic_ = stop; }

 private:
  bool stopMusic_ = false;
};

}  // namespace bsk
