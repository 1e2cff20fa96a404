#pragma once
// What the widget tests share: a fresh director with a running scene, the recording audio
// engine behind a fresh audio facade (resolving names in the build's resource folder),
// fingers on the touch dispatcher, and blank layers of a given size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "BuildFolder.h"
#include "engine/audio/AudioCall.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderState.h"
#include "engine/render/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerItem.h"

namespace uitest {

inline std::filesystem::path resourceFolder() { return bsk::test::builtResources(); }

// A sprite without a picture, sized by hand: enough for layout, blends and colours.
inline engine::Ptr<engine::Sprite> blankLayer(float width, float height) {
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName("no-such-frame.png");
  sprite->setContentSize({width, height});
  return sprite;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director.reset(engine::DeviceProfile::tablet());
    audio = engine::make<engine::RecordingAudioEngine>();
    audio->setResolver([](const std::string& name) -> std::optional<std::filesystem::path> {
      const std::filesystem::path path = resourceFolder() / name;
      if (name.find('/') != std::string::npos || !std::filesystem::exists(path)) return std::nullopt;
      return path;
    });
    engine::AudioEngine::setShared(audio);
    bsk::AudioFacade::end();
    bsk::MultiLayerItem::setLockMultiTouch(false);
    scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    director.step();
  }
  void TearDown() override {
    director.reset();
    // The scene's nodes unload their sounds as they go: before the facade and engine do.
    scene = nullptr;
    engine::rendertest::resetRenderState();
    bsk::AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
    bsk::MultiLayerItem::setLockMultiTouch(false);
  }

  engine::TouchDispatcher& touches() { return director.touchDispatcher(); }
  // Scene points (origin bottom-left), turned into the view points the platform reports.
  void down(engine::Vec2 p, int64_t id = 1) { touches().touchesBegan({{id, director.convertToUI(p)}}); }
  void move(engine::Vec2 p, int64_t id = 1) { touches().touchesMoved({{id, director.convertToUI(p)}}); }
  void up(engine::Vec2 p, int64_t id = 1) { touches().touchesEnded({{id, director.convertToUI(p)}}); }
  void cancel(engine::Vec2 p, int64_t id = 1) { touches().touchesCancelled({{id, director.convertToUI(p)}}); }

  // The files of the effects played so far, in order.
  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::PlayEffect)) files.push_back(call.file);
    return files;
  }

  engine::Director& director = engine::Director::instance();
  engine::Ptr<engine::RecordingAudioEngine> audio;
  engine::Ptr<engine::Scene> scene;
};

}  // namespace uitest
