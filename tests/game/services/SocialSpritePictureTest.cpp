/*
 * Checks that the picture made from a sprite for sharing holds the sprite's own pixels as four
 * bytes each, whatever its position and scale, and that no sprite gives an empty picture.
 */
#include <gtest/gtest.h>

#include "engine/render/GLTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/services/SocialCreditsActions.h"

namespace bsk {
namespace {

using engine::rendertest::solidImage;

class SocialSpritePictureTest : public engine::rendertest::GLTest {};

TEST_F(SocialSpritePictureTest, PictureIsTheDisplayedFrameAtItsWholePointSize) {
  // Left half red, right half blue, so a flipped or shifted read shows.
  engine::Image image(10, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      image.setPixel(x, y, x < 5 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{0, 0, 255, 255});
    }
  }
  auto texture = engine::make<engine::Texture2D>(std::move(image), false);
  auto sprite = engine::Sprite::createWithTexture(texture);
  sprite->setPosition(300, 200);  // where it sits on screen does not matter
  // At scale 3 the sprite covers 30 by 18 points, so a picture taken from the scaled sprite would
  // fail the 10 by 6 checks below.
  sprite->setScale(3);

  const engine::ShareImage picture = SocialCreditsActions::imageWithSprite(sprite.get());
  ASSERT_EQ(picture.width, 10);
  ASSERT_EQ(picture.height, 6);
  ASSERT_EQ(picture.rgba.size(), 10u * 6u * 4u);
  // Pixels lie row by row without padding: (8, 4) starts at byte (4 * 10 + 8) * 4 = 192.
  const auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 10 + static_cast<size_t>(x)) * 4;
    return engine::Color4B{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
  };
  EXPECT_TRUE(engine::rendertest::colorNear(at(1, 1), {255, 0, 0, 255}));
  EXPECT_TRUE(engine::rendertest::colorNear(at(8, 4), {0, 0, 255, 255}));
  EXPECT_EQ(sprite->position(), (engine::Vec2{300, 200})) << "the given sprite is left as it was";

  // A null sprite is allowed and gives an empty picture.
  EXPECT_TRUE(SocialCreditsActions::imageWithSprite(nullptr).empty());
}

}  // namespace
}  // namespace bsk
