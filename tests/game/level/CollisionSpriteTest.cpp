/*
 * Checks that sprites collide as circles, with a centre placed through the parent's transform and
 * a radius taken from the picture's size. The fixture registers named frames of known size, the
 * sprites are made from those names, and the expected positions and distances follow from the
 * sizes by hand. Sprites without a picture, the smaller circle of the sumo frog and the scaling of
 * phone points to a tablet are covered as well.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "game/level/CollisionSprite.h"
#include "game/level/DevicePoint.h"
#include "game/level/SumoFrogSprite.h"

namespace {

using CollisionSpriteTest = leveltest::LevelTest;

TEST_F(CollisionSpriteTest, DefaultCirclesTouchStrictlyInsideTheSumOfTheRadii) {
  addFrame("road.png", 100, 60);
  engine::Ptr<bsk::CollisionSprite> a = bsk::CollisionSprite::spriteWithSpriteFrameName("road.png");
  engine::Ptr<bsk::CollisionSprite> b = bsk::CollisionSprite::spriteWithSpriteFrameName("road.png");
  ASSERT_TRUE(a && b);
  // The radius equals the picture's 60 point side, not half of it, so two of these touch below a
  // distance of 120. At exactly 120 they do not.
  EXPECT_FLOAT_EQ(a->collisionRadius(), 60);
  EXPECT_EQ(a->collisionAnchor(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(a->colisionType(), 0u);
  scene->addChild(a);
  scene->addChild(b);

  struct Case {
    float distance;
    bool collide;
  };
  for (const Case c : {Case{119, true}, Case{120, false}, Case{0, true}}) {
    a->setPosition(50, 50);
    b->setPosition(50 + c.distance, 50);
    EXPECT_EQ(a->collisionWithSprite(*b), c.collide) << c.distance;
    EXPECT_EQ(b->collisionWithSprite(*a), c.collide) << c.distance;  // symmetric
  }
}

TEST_F(CollisionSpriteTest, CentresGoThroughTheParentsTransformButOffsetsAndRadiiStayUnscaled) {
  addFrame("car.png", 40, 20);
  engine::Ptr<engine::Node> road = engine::create<engine::Node>();
  road->setScale(2);
  scene->addChild(road);
  engine::Ptr<bsk::CollisionSprite> car = bsk::CollisionSprite::spriteWithSpriteFrameName("car.png");
  car->setPosition(50, 50);  // bottom-left (30, 40) in the road, (60, 80) in the world
  car->setScale(5);          // the sprite's own scale changes nothing
  car->setCollisionAnchor({1, 0});
  road->addChild(car);
  // In the parent's coordinates: half of 40 by 20 is taken off the centre (50, 50). The sprite's
  // own scale of 5 is ignored.
  EXPECT_EQ(car->positionAtBottomLeft(), engine::Vec2(30, 40));
  EXPECT_EQ(car->positionAtCenter(), engine::Vec2(50, 50));
  // The bottom-left corner is (60, 80) in the world, and anchor (1, 0) adds the unscaled width of
  // 40. Scaling that offset by the parent would give 140 instead of 100.
  EXPECT_EQ(car->collisionCenterInWorld(), engine::Vec2(100, 80));

  // The world centre (100, 80) with radius 20, against a bare point-sized probe of radius 0.
  engine::Ptr<bsk::CollisionSprite> probe = engine::create<bsk::CollisionSprite>();
  EXPECT_FLOAT_EQ(probe->collisionRadius(), 0);
  scene->addChild(probe);
  // The probe is 19.9 away, inside the car's radius of 20, and then exactly 20 away, which no
  // longer counts. A radius doubled by the parent would touch in both places.
  probe->setPosition(119.9f, 80);
  EXPECT_TRUE(car->collisionWithSprite(*probe));
  probe->setPosition(120, 80);
  EXPECT_FALSE(car->collisionWithSprite(*probe));
}

TEST_F(CollisionSpriteTest, BottomLeftAndCentreFollowTheAnchor) {
  addFrame("log.png", 100, 60);
  engine::Ptr<bsk::CollisionSprite> log = bsk::CollisionSprite::spriteWithSpriteFrameName("log.png");
  // This anchor is the top-left corner, so the bottom lies 60 below y = 100, at 40, and the centre
  // is 50 right of and 30 above that corner.
  log->setAnchorPoint({0, 1});
  log->setPosition(10, 100);
  EXPECT_EQ(log->positionAtBottomLeft(), engine::Vec2(10, 40));
  EXPECT_EQ(log->positionAtCenter(), engine::Vec2(60, 70));
}

TEST_F(CollisionSpriteTest, MissingPicturesGiveEmptySpritesOfRadiusZero) {
  for (engine::Ptr<bsk::CollisionSprite> sprite :
       {bsk::CollisionSprite::spriteWithSpriteFrameName("missing.png"), bsk::CollisionSprite::spriteWithFile("missing.png"),
        bsk::CollisionSprite::spriteWithTexture(nullptr), bsk::CollisionSprite::spriteWithSpriteFrame(nullptr)}) {
    // A missing picture gives a usable sprite and not null, whichever of the four ways it is made.
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->collisionRadius(), 0);
    EXPECT_EQ(sprite->className(), "CollisionSprite");
  }
}

TEST_F(CollisionSpriteTest, ASumoFrogHasFourTenthsOfTheDefaultRadiusAndStartsFree) {
  addFrame("sumo-red.png", 100, 100);
  engine::Ptr<bsk::SumoFrogSprite> frog = bsk::SumoFrogSprite::spriteWithSpriteFrameName("sumo-red.png");
  EXPECT_FLOAT_EQ(frog->collisionRadius(), 40);
  EXPECT_FALSE(frog->isLocked());
}

TEST_F(CollisionSpriteTest, PhonePointsAreScaledOnATabletOnly) {
  // The fixture starts as a tablet. The axes scale separately, x by 1024/480 and y by 768/320, so
  // -5 becomes -12 in y.
  EXPECT_EQ(bsk::scalePointForDevice({240, 160}), engine::Vec2(512, 384));
  EXPECT_EQ(bsk::scalePointForDevice({0, -5}), engine::Vec2(0, -12));
  start(engine::DeviceProfile::phone());
  EXPECT_EQ(bsk::scalePointForDevice({240, 160}), engine::Vec2(240, 160));
  start(engine::DeviceProfile::phoneTall());
  EXPECT_EQ(bsk::scalePointForDevice({0, -5}), engine::Vec2(0, -5));
}

}  // namespace
