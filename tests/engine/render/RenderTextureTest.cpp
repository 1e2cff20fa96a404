// Drawing into a texture and reading it back; screenshots of whole frames.

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

constexpr Color4B kRed{255, 0, 0, 255};
// Blue at half alpha. Reading back 255 and not 128 in the blue channel shows that colour is not
// multiplied by alpha.
constexpr Color4B kClear{0, 0, 255, 128};

class RenderTextureTest : public rendertest::GLTest {};

TEST_F(RenderTextureTest, ReadBackIsTopRowFirstWithRealAlpha) {
  auto rt = RenderTexture::create(64, 32);
  ASSERT_TRUE(rt);
  // Scene y runs upwards, so a layer over y 0 to 16 lands in image rows 16 to 31.
  auto bottomHalf = LayerColor::create({255, 0, 0, 255}, 64, 16);
  rt->beginWithClear(0, 0, 1, 128 / 255.0f);
  rt->visitNode(*bottomHalf);
  rt->end();

  const Image image = rt->newImage();
  ASSERT_EQ(image.width(), 64);
  ASSERT_EQ(image.height(), 32);
  EXPECT_TRUE(colorNear(image.pixel(10, 31), kRed)) << "bottom row";
  EXPECT_TRUE(colorNear(image.pixel(10, 0), kClear)) << "top row keeps the cleared alpha";

  rendertest::TempDir dir;
  ASSERT_TRUE(rt->saveToFile(dir.file("rt.png")));
  const std::optional<Image> png = Image::loadFile(dir.file("rt.png"));
  ASSERT_TRUE(png);
  // PNG is lossless, so these can be compared exactly, without a tolerance.
  EXPECT_EQ(png->pixel(10, 31), image.pixel(10, 31));
  EXPECT_EQ(png->pixel(10, 0), image.pixel(10, 0));
}

TEST_F(RenderTextureTest, ContentScale2DoublesThePixelsNotThePicture) {
  startWith(DeviceProfile::phone().withContentScale(2), 960, 640);
  // A skip inside a helper only returns from that helper, so the test has to leave by itself.
  if (IsSkipped()) return;
  auto rt = RenderTexture::create(20, 10);
  ASSERT_TRUE(rt);
  auto leftHalf = LayerColor::create({255, 0, 0, 255}, 10, 10);
  rt->beginWithClear(0, 0, 0, 0);
  rt->visitNode(*leftHalf);
  rt->end();
  const Image image = rt->newImage();
  // 20 points become 40 pixels, and the layer's edge at 10 points falls on pixel 20; the samples
  // at 18 and 22 lie on either side of it.
  ASSERT_EQ(image.width(), 40);
  EXPECT_TRUE(colorNear(image.pixel(18, 10), kRed));
  EXPECT_TRUE(colorNear(image.pixel(22, 10), {0, 0, 0, 0}));
}

// The node shows its texture upright in the scene, and a frame can be saved as a PNG.
TEST_F(RenderTextureTest, ShownInTheSceneUprightAndScreenshotMatches) {
  auto rt = RenderTexture::create(100, 100);
  ASSERT_TRUE(rt);
  auto top = LayerColor::create({255, 0, 0, 255}, 100, 50);
  top->setPosition(0, 50);
  rt->beginWithClear(0, 1, 0, 1);
  rt->visitNode(*top);
  rt->end();

  auto scene = create<Scene>();
  rt->setPosition(300, 200);
  scene->addChild(rt);
  rendertest::TempDir dir;
  // Asked for before the frame is drawn, as the file is read right after that one render.
  renderer_->requestScreenshot(dir.path() / "shot.png");
  const Image frame = render(scene);
  // The texture covers 300 to 400 by 200 to 300, so y 280 is 80 up in it, inside the red layer
  // that starts at 50.
  EXPECT_TRUE(colorNear(at(frame, 350, 280), kRed)) << "upper half";
  EXPECT_TRUE(colorNear(at(frame, 350, 220), {0, 255, 0, 255})) << "lower half";

  const std::optional<Image> shot = Image::loadFile(dir.path() / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1024);
  EXPECT_TRUE(colorNear(at(*shot, 350, 280), kRed));
}

}  // namespace
}  // namespace engine
