#pragma once
// Shared set-up of the GL tests: an offscreen window and renderer, the Director reset
// around each test, and small helpers to make solid textures and read pixels back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderState.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::rendertest {

inline Image solidImage(int w, int h, Color4B c) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
  }
  return image;
}

// A fresh temporary folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("bsk-render-") + (info ? info->name() : "test") + "-" +
                       std::to_string(getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void clearCaches() { RenderCaches::removeAll(); }

// Tests that render real pixels. Skips, saying why, where no GL context can be made.
class GLTest : public ::testing::Test {
 protected:
  void SetUp() override { startWith(DeviceProfile::tablet(), 1024, 768); }

  void TearDown() override {
    Director::instance().reset();
    resetRenderState();
    renderer_.reset();
    window_.reset();
  }

  // Re-creates the window and renderer for another device or window size.
  void startWith(const DeviceProfile& device, int windowWidth, int windowHeight) {
    Director::instance().reset(device);
    clearCaches();
    renderer_.reset();
    window_.reset();
    GLWindow::Options options;
    options.offscreen = true;
    options.width = windowWidth;
    options.height = windowHeight;
    window_ = GLWindow::create(options);
    if (!window_) GTEST_SKIP() << "no offscreen GL context: " << GLWindow::lastError();
    renderer_ = std::make_unique<GLRenderer>(*window_);
    renderer_->setSwapOnEndFrame(false);
    Director::instance().setRenderer(renderer_.get());
  }

  // Runs `scene` for one frame and reads the window back (rows top first).
  Image render(Ptr<Scene> scene) {
    Director::instance().replaceScene(std::move(scene));
    Director::instance().step();
    return renderer_->readPixels();
  }

  std::unique_ptr<GLWindow> window_;
  std::unique_ptr<GLRenderer> renderer_;
};

// A pixel by bottom-left coordinates, as GL and the scene count them.
inline Color4B at(const Image& image, int x, int yFromBottom) {
  return image.pixel(x, image.height() - 1 - yFromBottom);
}

inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 2) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
           << int(expected.a) << ") within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::rendertest
