// A full frame (update + draw, finished on the GPU side) of 1,000 sprites offscreen at
// 1024x768, drawn through one SpriteBatchNode or each on its own (merged by the renderer,
// or not).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLWindow.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"

namespace {

using namespace engine;

constexpr int kSprites = 1000;

// Moves its sprites a little every frame, like a busy mini-game.
class Mover : public Node {
 public:
  std::vector<Sprite*> sprites;
  void update(float) override {
    for (size_t i = 0; i < sprites.size(); ++i) {
      Vec2 p = sprites[i]->position();
      p.x = p.x > 1024 ? 0 : p.x + 1 + static_cast<float>(i % 3);
      sprites[i]->setPosition(p);
      sprites[i]->setRotation(sprites[i]->rotation() + 1);
    }
  }
};

Ptr<Texture2D> spriteTexture() {
  Image image(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      image.setPixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 128,
                            static_cast<uint8_t>((x + y) % 2 ? 255 : 128)});
    }
  }
  image.premultiplyAlpha();
  return TextureCache::instance().addImage(image, "bench-sprite", true);
}

void runFrames(benchmark::State& state, bool batched, bool mergeDraws) {
  Director::instance().reset();
  GLWindow::Options options;
  options.offscreen = true;
  options.width = 1024;
  options.height = 768;
  std::unique_ptr<GLWindow> window = GLWindow::create(options);
  if (!window) {
    state.SkipWithError(("no offscreen GL context: " + GLWindow::lastError()).c_str());
    return;
  }
  GLRenderer renderer(*window);
  renderer.setSwapOnEndFrame(false);
  renderer.setMergeDraws(mergeDraws);
  Director::instance().setRenderer(&renderer);

  Ptr<Texture2D> texture = spriteTexture();
  auto scene = create<Scene>();
  auto mover = create<Mover>();
  Ptr<Node> parent = batched ? Ptr<Node>(SpriteBatchNode::createWithTexture(texture)) : create<Node>();
  for (int i = 0; i < kSprites; ++i) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
    mover->sprites.push_back(sprite.get());
    parent->addChild(sprite);
  }
  scene->addChild(parent);
  scene->addChild(mover);
  mover->scheduleUpdate();
  Director::instance().replaceScene(scene);
  Director::instance().step();

  for (auto _ : state) Director::instance().step();  // endFrame waits for GL to finish
  state.counters["draw_calls"] = renderer.drawCallsThisFrame();

  Director::instance().reset();
  TextureCache::instance().removeAllTextures();
}

void BM_Frame1000SpritesBatched(benchmark::State& state) { runFrames(state, true, true); }
// Sprites each drawn on their own; the renderer merges them since they share a texture.
void BM_Frame1000SpritesUnbatched(benchmark::State& state) { runFrames(state, false, true); }
// The same with merging off: one GL draw per sprite.
void BM_Frame1000SpritesUnbatchedUnmerged(benchmark::State& state) { runFrames(state, false, false); }

// Wall-clock time: the GL work runs on llvmpipe's own threads.
BENCHMARK(BM_Frame1000SpritesBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame1000SpritesUnbatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame1000SpritesUnbatchedUnmerged)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
