#pragma once
// What the level-piece tests share: a fresh director on a chosen device with a running
// scene, the recording audio engine behind a fresh audio facade that finds WAV files the
// test writes, picture-less sprite frames of a given size, and fingers in scene points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/audio/AudioFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/RenderState.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/ui/AudioFacade.h"

namespace leveltest {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override { start(engine::DeviceProfile::tablet()); }
  void TearDown() override {
    director.reset();
    // The scene's nodes unload their sounds as they go: before the facade and engine do.
    scene = nullptr;
    engine::rendertest::resetRenderState();
    bsk::AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
  }

  // Starts over on `device` (tests of phone values call it first thing).
  void start(const engine::DeviceProfile& device) {
    director.reset(device);
    audio = engine::make<engine::RecordingAudioEngine>();
    audio->setResolver(engine::testing::resolverFor(folder));
    engine::AudioEngine::setShared(audio);
    bsk::AudioFacade::end();
    scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    director.step(0);
  }

  // A sound file of `seconds` (44.1 kHz mono).
  void writeSound(const std::string& name, double seconds) {
    engine::testing::WavSpec spec;
    spec.frames = static_cast<uint32_t>(seconds * spec.sampleRate);
    engine::testing::writeWav(folder, name, spec);
  }

  // A frame without a picture, `width` x `height` points, in the frame cache.
  static engine::Ptr<engine::SpriteFrame> addFrame(const std::string& name, float width, float height) {
    auto frame = engine::make<engine::SpriteFrame>(nullptr, engine::Rect{0, 0, width, height});
    engine::SpriteFrameCache::instance().addSpriteFrame(frame, name);
    return frame;
  }

  // The files played so far (effects and sound sources), in order.
  std::vector<std::string> played() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::PlayEffect)) files.push_back(call.file);
    return files;
  }
  int stops() const {
    int count = 0;
    for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::StopEffect)) count += call.loaded ? 1 : 0;
    return count;
  }

  // Frames of 1/60 s; the audio clock advances with them.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      director.step(1.0f / 60.0f);
      audio->advance(1.0f / 60.0f);
    }
  }

  void down(engine::Vec2 p, int64_t id = 1) {
    director.touchDispatcher().touchesBegan({{id, director.convertToUI(p)}});
  }
  void up(engine::Vec2 p, int64_t id = 1) {
    director.touchDispatcher().touchesEnded({{id, director.convertToUI(p)}});
  }

  engine::testing::ScratchFolder folder;
  engine::Director& director = engine::Director::instance();
  engine::Ptr<engine::RecordingAudioEngine> audio;
  engine::Ptr<engine::Scene> scene;
};

}  // namespace leveltest
