// The flying frog's night sky drawn offscreen on the three devices: high up, the stars shine
// over the sky strips (they are drawn after them), and the pictures land in
// <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/minigames/Level04.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/LookTestSupport.h"

namespace {

using engine::Ptr;

class Level04LookTest : public looktest::LookTest {
 protected:
  // The layers where a climb of `distance` leaves them (each scrolls at its own rate).
  static void climbTo(bsk::Level04& level, double distance) {
    const std::pair<engine::Node*, double> layers[] = {
        {level.background1(), 0.125}, {level.layerMoon(), 0.125}, {level.background12(), 0.125},
        {level.layerUfo(), 0.5},      {level.background11(), 1.0}, {level.background5(), 4.0},
    };
    for (const auto& [layer, rate] : layers) layer->setPosition(layer->position().x, static_cast<float>(-rate * distance));
    level.setDistance(distance);
  }
  // The summed brightness of an image (rows of RGBA).
  static double brightness(const engine::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const engine::Color4B p = image.pixel(x, y);
        sum += p.r + p.g + p.b;
      }
    return sum;
  }
};

TEST_F(Level04LookTest, HighUpTheStarsShineOverTheSkyOnEveryDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(device.name);
    if (!start(device, "en")) GTEST_SKIP() << "no offscreen GL";
    bsk::StorageInterface::scoreCounterWithLevel("Level04");  // entered before: no help over it
    Ptr<bsk::Level04> level = engine::create<bsk::Level04>();
    ASSERT_TRUE(level);
    level->setTag(4);
    Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    scene->addChild(level);
    render(scene);
    level->onStart();  // the frame step sets the stars' opacity from the height

    // The stars are fully out from 8000 on; a tablet's sky is twice as tall, and its night
    // comes at twice the height.
    climbTo(*level, device.isTablet() ? 16000 : 8000);
    frame();
    // Everything held still, so that the two pictures differ by the stars alone.
    engine::Director::instance().pause();
    level->stars()->setVisible(false);
    const double dark = brightness(frame());
    level->stars()->setVisible(true);
    const engine::Image night = frame();
    engine::Director::instance().resume();
    save(night, "level04-night-" + std::string(device.name));
    for (const Ptr<engine::Node>& star : level->stars()->children())
      EXPECT_EQ(dynamic_cast<engine::Sprite*>(star.get())->opacity(), 255);
    const double pixels = static_cast<double>(night.width()) * night.height();
    EXPECT_GT((brightness(night) - dark) / pixels, 0.1) << "the stars add no light to the sky";
    engine::Director::instance().reset(device);
  }
}

}  // namespace
