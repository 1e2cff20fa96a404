// Sprites blended over a known background with every blend pair the game uses. The
// window has no alpha channel, so factors that read the destination alpha read 1.

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

class SpriteBlendTest : public rendertest::GLTest {};

struct BlendCase {
  const char* name;
  BlendFunc blend;
  Color4B expected;
};

// Source texel (200, 100, 50) at alpha 128 (0.502), straight; background (100, 150, 200).
const BlendCase kBlendCases[] = {
    {"alpha", {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}, {150, 125, 125, 255}},
    {"premultiplied", {blend::kOne, blend::kOneMinusSrcAlpha}, {250, 175, 150, 255}},
    {"multiply", {blend::kDstColor, blend::kOneMinusSrcAlpha}, {128, 134, 139, 255}},
    {"additive", {blend::kSrcAlpha, blend::kOne}, {200, 200, 225, 255}},
    // Destination alpha reads 1: the same as additive, not the source alone.
    {"glow", {blend::kSrcAlpha, blend::kDstAlpha}, {200, 200, 225, 255}},
    {"screen", {blend::kOneMinusDstColor, blend::kOne}, {222, 191, 211, 255}},
};

class BlendTest : public rendertest::GLTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, SpriteOverBackground) {
  const BlendCase& c = GetParam();
  auto scene = create<Scene>();
  scene->addChild(LayerColor::create({100, 150, 200, 255}));
  auto texture = TextureCache::instance().addImage(rendertest::solidImage(8, 8, {200, 100, 50, 128}), "solid", false);
  auto sprite = Sprite::createWithTexture(texture);
  sprite->setScale(20);
  sprite->setPosition(512, 384);
  sprite->setBlendFunc(c.blend);
  scene->addChild(sprite);

  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 512, 384), c.expected)) << c.name;
  EXPECT_TRUE(colorNear(at(frame, 10, 10), {100, 150, 200, 255})) << "background outside the sprite";
}

INSTANTIATE_TEST_SUITE_P(GamePairs, BlendTest, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A PNG is premultiplied when loaded and drawn with the matching default blend: over the
// background it must look like the straight-alpha picture, not darker (double
// multiplication) nor brighter (premultiplied data under a straight blend).
TEST_F(SpriteBlendTest, PngDefaultBlendMatchesStraightAlpha) {
  rendertest::TempDir dir;
  ASSERT_TRUE(rendertest::solidImage(8, 8, {200, 100, 50, 128}).savePng(dir.file("half.png")));
  auto scene = create<Scene>();
  scene->addChild(LayerColor::create({100, 150, 200, 255}));
  auto sprite = Sprite::createWithFile(dir.file("half.png"));
  ASSERT_TRUE(sprite->texture());
  EXPECT_TRUE(sprite->texture()->hasPremultipliedAlpha());
  EXPECT_EQ(sprite->blendFunc(), BlendFunc::premultiplied());
  sprite->setScale(20);
  sprite->setPosition(512, 384);
  scene->addChild(sprite);

  EXPECT_TRUE(colorNear(at(render(scene), 512, 384), {150, 125, 125, 255}));
}

// Tint and opacity multiply the texture for both kinds of alpha.
TEST_F(SpriteBlendTest, TintAndOpacityOnStraightAndPremultipliedTextures) {
  auto scene = create<Scene>();
  scene->addChild(LayerColor::create({0, 0, 0, 255}));
  auto white = rendertest::solidImage(4, 4, {255, 255, 255, 255});
  auto straight = Sprite::createWithTexture(TextureCache::instance().addImage(white, "w-straight", false));
  auto premultiplied = Sprite::createWithTexture(TextureCache::instance().addImage(white, "w-pre", true));
  for (auto& [sprite, x] : {std::pair{straight, 300.0f}, std::pair{premultiplied, 700.0f}}) {
    sprite->setScale(20);
    sprite->setPosition(x, 384);
    sprite->setColor({255, 0, 128});
    sprite->setOpacity(128);
    scene->addChild(sprite);
  }
  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 300, 384), {128, 0, 64, 255}));
  EXPECT_TRUE(colorNear(at(frame, 700, 384), {128, 0, 64, 255}));
}

}  // namespace
}  // namespace engine
