/*
 * Plays a ball-and-net match between two frogs frame by frame and checks its physics, touches,
 * scoring and ending; the contact listener is first tried alone with fixture pairs fed by hand.
 * The level tests go through enter(), which fixes the random draw, registers the pictures and adds
 * the level to the scene, and mostly through startMatch(), which runs on past the go text. From
 * there time is counted in frames of 1/60 s, and bodies are measured in metres at 32 points each.
 * Tests that loop over devices drop the level before they start the next device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/minigames/Level21.h"
#include "game/minigames/MyContactListener.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/text/LanguageManager.h"

namespace {

using bsk::Level21;
using bsk::MyContactListener;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFrogWidth = 90, kFrogHeight = 118;  // not square: the blue frog's start uses the height

// ---- The contact listener on its own --------------------------------------------------------------

class ContactWorld : public ::testing::Test {
 protected:
  // The ball's node alone gets the ball tag, and the floor has no node at all. The listener
  // therefore meets a null user pointer whenever the floor is part of a pair.
  void SetUp() override {
    ballNode->setTag(MyContactListener::kBallTag);
    ball = body(ballNode.get());
    frog = body(frogNode.get());
    floor = body(nullptr);
  }
  // Each call makes a separate body at the origin with one circle fixture. The bodies overlap, but
  // these tests do not step the world, so Box2D reports no contacts and the pairs come solely from
  // beginPair() and endPair().
  b2Fixture* body(engine::Node* userData) {
    b2BodyDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(userData);
    b2CircleShape circle;
    circle.m_radius = 1;
    return world.CreateBody(&def)->CreateFixture(&circle, 1);
  }

  b2World world{b2Vec2(0, 0)};
  // The bodies keep plain addresses of the nodes as user data, so the nodes are held here for as
  // long as the test runs.
  engine::Ptr<engine::Node> ballNode = engine::create<engine::Node>();
  engine::Ptr<engine::Node> frogNode = engine::create<engine::Node>();
  b2Fixture* ball = nullptr;
  b2Fixture* frog = nullptr;
  b2Fixture* floor = nullptr;
  MyContactListener listener;
};

// Four beginPair() calls must leave four records: the repeated frog and floor pair is stored
// again, not merged, and record 1 still has the floor as A and the ball as B. The flag is lowered
// by hand in between, since otherwise the ball as fixture A could not be seen to raise it.
TEST_F(ContactWorld, PairsKeepTheirOrderAndOnlyTheBallRaisesTheFlag) {
  listener.beginPair(frog, floor);
  EXPECT_FALSE(listener.ballContactFlag) << "a frog on the floor is no ball contact";
  listener.beginPair(floor, ball);
  EXPECT_TRUE(listener.ballContactFlag) << "the ball as fixture B counts too";
  listener.ballContactFlag = false;
  listener.beginPair(ball, frog);
  EXPECT_TRUE(listener.ballContactFlag);
  listener.beginPair(frog, floor);  // the same pair again
  ASSERT_EQ(listener.touchingPairs.size(), 4u);
  EXPECT_EQ(listener.touchingPairs[1], (bsk::MyContact{floor, ball}));
}

// Both ends with swapped fixtures leave the four records alone. The matching end then takes out
// record 0, so the equal record that was third survives, now behind the floor and ball pair.
TEST_F(ContactWorld, EndRemovesOnlyTheFirstEqualRecordInTheSameOrder) {
  for (auto [a, b] : {std::pair{frog, floor}, {floor, ball}, {frog, floor}, {ball, frog}}) listener.beginPair(a, b);
  listener.endPair(floor, frog);  // reversed: no record is equal
  listener.endPair(ball, floor);
  EXPECT_EQ(listener.touchingPairs.size(), 4u);
  listener.endPair(frog, floor);
  const std::vector<bsk::MyContact> left = {{floor, ball}, {frog, floor}, {ball, frog}};
  EXPECT_EQ(listener.touchingPairs, left);
}

// ---- The level ---------------------------------------------------------------------------------------

class Level21Test : public minigametest::MiniGameTest<Level21> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (int i = 1; i <= 5; ++i) writeSound("vball" + std::to_string(i) + ".caf", 0.1);
    for (int i = 1; i <= 3; ++i) writeSound("whistle" + std::to_string(i) + ".caf", 0.1);
    writeSound("claps5.caf", 0.1);
  }
  void TearDown() override {
    MiniGameTest::TearDown();
    // The random source is global; clearing it here keeps a fixed draw from reaching the next
    // test.
    engine::rng::setRandSource({});
  }

  // `draw` is every rand(): odd serves first from the left.
  // The art's sizes: a tablet takes the "-hd" pictures, twice as many points.
  void enter(uint32_t draw = 1, const engine::DeviceProfile& device = engine::DeviceProfile::phone(), int frames = 1) {
    start(device);
    // Set before the level is created, so that draws made while it is being built get the fixed
    // value too.
    engine::rng::setRandSource([draw] { return draw; });
    const float k = device.isTablet() ? 2.0f : 1.0f;
    addFrame(Level21::kBallFrame, 50 * k, 50 * k);
    for (const char* f : {Level21::kRedFrogFrame, Level21::kBlueFrogFrame, Level21::kRedCatchFrame,
                          Level21::kBlueCatchFrame})
      addFrame(f, kFrogWidth * k, kFrogHeight * k);
    addFrame(Level21::kNetFrame, 20 * k, 130 * k);
    addFrame(Level21::kGrassFrame, 568 * k, 16 * k);
    for (int i = 1; i <= 5; ++i) addFrame("level_21_cloud_" + std::to_string(i) + ".png", 100, 50);
    for (int i = 1; i <= 3; ++i) addFrame("red-eyes000" + std::to_string(i) + ".png", 60, 30);
    addFrame(Level21::kRedWinnerFrame, 110, 120);
    addFrame(Level21::kBlueWinnerFrame, 110, 120);
    level = engine::create<Level21>();
    ASSERT_TRUE(level);
    // The result screen hands this tag back through levelTag() when the match is over.
    level->setTag(21);
    scene->addChild(level);
    // With 0 frames a test sees the level as it was built, before any step has moved a body or a
    // picture.
    runFrames(frames);
  }
  // Past the go text (0.6 s): the frogs may be grabbed, the serve wait runs.
  void startMatch(uint32_t draw = 1, const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    enter(draw, device);
    // With the one frame from enter() this makes 41 frames, or 0.68 s. The ball is still held at
    // its serve point then, so a test has about two seconds before it falls.
    runFrames(40);
    ASSERT_TRUE(level->levelStarted());
  }

  // Takes layer points and converts them to the UI coordinates the dispatcher works in. The id
  // stands for one finger, so down, move and up must use the same id to be one touch.
  void move(engine::Vec2 p, int64_t id = 1) {
    director.touchDispatcher().touchesMoved({{id, director.convertToUI(p)}});
  }
  // The body's centre in layer points.
  static engine::Vec2 pointsOf(const b2Body* body) { return {body->GetPosition().x * 32, body->GetPosition().y * 32}; }
  // Runs frames until `done` or `limit` frames; answers the frames run.
  template <class F>
  int runUntil(F done, int limit) {
    // The condition is tested before each frame, so 0 means it held already. It is not tested
    // after the last frame: a result equal to `limit` counts as a failure even if that frame
    // fulfilled it.
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      runFrames(1);
    }
    return limit;
  }
  int countPrefix(const std::string& prefix) const {
    int n = 0;
    // rfind() with position 0 matches at the start of the name and nowhere else, so "whistle"
    // counts whistle1 to whistle3 alike and a test need not know which one was played.
    for (const std::string& f : played()) n += f.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  static std::string localized(const char* key) {
    // Without a language manager the key itself is the expected text.
    engine::Ptr<bsk::LanguageManager> language = bsk::LanguageManager::sharedManager();
    return language ? language->localizedStringWithKey(key) : std::string(key);
  }
  static void expectNear(engine::Vec2 a, engine::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
  }
  // Two fixtures meet when each one's mask holds the other's category; one missing bit on either
  // side is enough to keep them apart. Box2D also looks at the group index, which this helper
  // leaves out, so its answer equals Box2D's as long as the two fixtures share no group other than
  // zero.
  static bool collide(const b2Fixture* a, const b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
  }
  // The fixtures of a body in creation order (Box2D lists the newest first).
  static std::vector<b2Fixture*> fixtures(b2Body* body) {
    // The tests pick fixtures by index from this list, for example 3 for a frog's head and 4 for
    // its box. Creating the level's fixtures in another order would make them check the wrong
    // part.
    std::vector<b2Fixture*> list;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) list.insert(list.begin(), f);
    return list;
  }
};

// ---- The world -----------------------------------------------------------------------------------------

TEST_F(Level21Test, BodiesFollowTheArtAndTheWindow) {
  enter(1, engine::DeviceProfile::phone(), 0);
  const float W = 480, H = 320;
  // The 50-point picture has a radius of 25 points, or 0.78 m, and 0.76 of that gives 0.594 m. The
  // frog's circle follows in the same way: 90 * 0.45 = 40.5 points, or 1.266 m, times 0.7 is 0.886
  // m.
  EXPECT_FLOAT_EQ(level->ballBody()->GetFixtureList()->GetShape()->m_radius, 25.0f / 32 * 0.76f);
  EXPECT_FLOAT_EQ(level->leftFrogFixture()->GetShape()->m_radius, kFrogWidth * 0.45f / 32 * 0.7f);
  EXPECT_FLOAT_EQ(level->leftFrogBody()->GetPosition().x, kFrogWidth / 2 / 32);
  // Half the height, 59 points, puts the blue frog at 421 points or 13.16 m; half the width would
  // give 435 points. The two sizes differ in this test so that a mix-up shows.
  EXPECT_FLOAT_EQ(level->rightFrogBody()->GetPosition().x, (W - kFrogHeight / 2) / 32);
  // 59 / 32 = 1.844 m plus 0.64 points of clearance, which is 0.02 m, gives 1.864 m.
  EXPECT_NEAR(level->leftFrogBody()->GetPosition().y, kFrogHeight / 2 / 32 + 0.002f * H / 32, 1e-4);
  ASSERT_EQ(fixtures(level->leftFrogBody()).size(), 5u);
  EXPECT_EQ(fixtures(level->leftFrogBody()).front(), level->leftFrogFixture());
  // The net is as high as its picture, and a frog's head differs between the two.
  const b2EdgeShape* top = static_cast<const b2EdgeShape*>(fixtures(level->snoodBody())[2]->GetShape());
  EXPECT_FLOAT_EQ(top->m_vertex1.y, 130.0f / 32);
  EXPECT_FLOAT_EQ(fixtures(level->leftFrogBody())[3]->GetRestitution(), 1.6f);
  EXPECT_FLOAT_EQ(fixtures(level->rightFrogBody())[3]->GetRestitution(), 1.7f);
  // Before any frame step (the help of a first entry pauses the layer at once) the pictures
  // already stand on their bodies, not in the corner.
  const engine::Vec2 red = pointsOf(level->leftFrogBody()), blue = pointsOf(level->rightFrogBody());
  // The pictures stand 10 points above the body's centre and 8 points towards the net, so the x
  // offset changes sign between the two frogs.
  expectNear(level->leftFrogSprite()->position(), {red.x + 8, red.y + 10});
  expectNear(level->rightFrogCatchSprite()->position(), {blue.x - 8, blue.y + 10});
}

// Skips enter(), so no picture is registered and the sizes cannot come from the art. The match
// must still open within a second, keep a ball radius above zero and take a whole touch from down
// to up.
TEST_F(Level21Test, WithoutItsArtTheMatchStillBuildsStepsAndTakesTouches) {
  engine::rng::setRandSource([] { return 1u; });
  level = engine::create<Level21>();
  ASSERT_TRUE(level);
  scene->addChild(level);
  runFrames(60);
  EXPECT_TRUE(level->levelStarted());
  EXPECT_GT(level->ballBody()->GetFixtureList()->GetShape()->m_radius, 0) << "a circle never shrinks to nothing";
  down({10, 10});
  move({40, 10});
  up({40, 10});
  runFrames(10);
  EXPECT_TRUE(level->cloudFrames().empty());
}

TEST_F(Level21Test, FiltersLetEachPartMeetOnlyWhatItShould) {
  enter();
  b2Fixture* ball = level->ballBody()->GetFixtureList();
  b2Fixture* redCircle = level->leftFrogFixture();
  b2Fixture* blueCircle = level->rightFrogFixture();
  b2Fixture* redBox = fixtures(level->leftFrogBody())[4];
  b2Fixture* blueBox = fixtures(level->rightFrogBody())[4];
  b2Fixture* line = level->verticalLineBody()->GetFixtureList();
  b2Fixture* ceiling2 = level->horizontalLineBody()->GetFixtureList();
  // GetFixtureList() gives the newest fixture, so a single edge of the net stands for the whole
  // net here.
  b2Fixture* net = level->snoodBody()->GetFixtureList();
  b2Fixture* floor = level->groundBottomBody()->GetFixtureList();
  b2Fixture* frame = level->groundBody()->GetFixtureList();
  // The circles are what the net and the middle line stop, while the boxes pass both. The two
  // circles ignore each other, so the frogs block one another through the boxes: box against box,
  // and circle against the other frog's box.
  const struct {
    const char* what;
    b2Fixture* a;
    b2Fixture* b;
    bool meet;
  } cases[] = {
      {"ball, middle line", ball, line, false},      {"ball, second ceiling", ball, ceiling2, false},
      {"ball, net", ball, net, true},                {"ball, floor", ball, floor, true},
      {"ball, frame", ball, frame, true},            {"ball, frog circle", ball, redCircle, true},
      {"ball, frog box", ball, redBox, true},        {"frog circle, middle line", redCircle, line, true},
      {"frog circle, net", redCircle, net, true},    {"frog circle, floor", redCircle, floor, true},
      {"two frog circles", redCircle, blueCircle, false}, {"circle, other frog's box", redCircle, blueBox, true},
      {"two boxes", redBox, blueBox, true},          {"box, net", redBox, net, false},
      {"box, middle line", redBox, line, false},     {"box, floor", redBox, floor, true},
  };
  for (const auto& c : cases) EXPECT_EQ(collide(c.a, c.b), c.meet) << c.what;
}

// Two steps of 1/60 s in each frame make the world run at double speed: 10 frames last 1/6 s but
// move the bodies on by 1/3 s. The ball's speed must therefore change by 6 * 20 / 60 = 2 m/s.
TEST_F(Level21Test, EveryFrameStepsTheWorldTwiceByTheFrameTime) {
  startMatch();
  // Releases the ball without waiting for the serve; the two frames that follow let it start
  // falling before the first speed is read.
  level->setBallCanMove(true);
  runFrames(2);
  const int steps = level->frameSteps();
  const float vy = level->ballBody()->GetLinearVelocity().y;
  runFrames(10);
  EXPECT_EQ(level->frameSteps() - steps, 20);
  // Free fall under -6 m/s^2 for 20 steps of 1/60 s (still slower than 5 m/s: no damping).
  EXPECT_NEAR(level->ballBody()->GetLinearVelocity().y - vy, -6.0f * 20 * kFrame, 1e-3);
}

// Below 5 m/s the damping is 0 and above it 0.5. At exactly 5 the present value stays, so the same
// speed gives 0.5 or 0 depending on what was set before.
TEST_F(Level21Test, ABodyAtExactlyTheDampingSpeedKeepsItsDamping) {
  const struct {
    float speed, current, expected;
  } cases[] = {{4.99f, 0.5f, 0}, {5.0f, 0.5f, 0.5f}, {5.0f, 0, 0}, {5.01f, 0, 0.5f}};
  for (const auto& c : cases) EXPECT_EQ(Level21::dampingForSpeed(c.speed, c.current), c.expected) << c.speed;
}

TEST_F(Level21Test, RailsStopEachFrogAtItsLimitOnEveryDevice) {
  // Translations are signed along the x axis, so the blue frog's limit, reached by moving left, is
  // negative. On the tablet they become about 7.96 m and -7.47 m.
  const struct {
    engine::DeviceProfile device;
    float redUpper, blueLower;
  } cases[] = {{engine::DeviceProfile::phone(), 3.73f, -3.5f},
               {engine::DeviceProfile::phoneTall(), 5.0f, -4.77f},
               // The phone's limits scaled with the court, 1024 points for 480.
               {engine::DeviceProfile::tablet(), 3.73f * 1024 / 480, -3.5f * 1024 / 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.name);
    startMatch(1, c.device);
    const float W = c.device.screenPoints.width;
    const engine::Vec2 red = pointsOf(level->leftFrogBody()), blue = pointsOf(level->rightFrogBody());
    down(red, 1);
    down(blue, 2);
    ASSERT_TRUE(level->mouseJointLeft() && level->mouseJointRight());
    // Both fingers stop one point short of the middle, each in its own half. That pulls the frogs
    // beyond their limits, so the rails have to stop them, and lets each finger release its own
    // frog at the end.
    move({W / 2 - 1, red.y}, 1);
    move({W / 2 + 1, blue.y}, 2);
    runFrames(150);
    EXPECT_NEAR(level->leftRail()->GetJointTranslation(), c.redUpper, 0.05);
    EXPECT_NEAR(level->rightRail()->GetJointTranslation(), c.blueLower, 0.05);
    EXPECT_NEAR(level->leftFrogBody()->GetAngle(), 0, 0.02) << "the rail keeps the frog upright";
    up({W / 2 - 1, red.y}, 1);
    up({W / 2 + 1, blue.y}, 2);
    // The old level has to go before startMatch() sets up the next device and builds a new one.
    level.reset();
  }
}

TEST_F(Level21Test, EachFrogReachesItsServePointAndTheNetOnEveryDevice) {
  for (const engine::DeviceProfile& device :
       {engine::DeviceProfile::phone(), engine::DeviceProfile::phoneTall(), engine::DeviceProfile::tablet()}) {
    SCOPED_TRACE(device.name);
    const float W = device.screenPoints.width, H = device.screenPoints.height;
    // The pieces stand as tall against the court on every device.
    startMatch(1, device);
    // Sizes are compared as fractions of the court's height, so one number serves all devices: 118
    // * 0.7 / 320 = 0.258 for a frog and 50 * 0.38 / 320 = 0.059 for the ball's radius.
    EXPECT_NEAR(level->leftFrogSprite()->boundingBox().size.height / H, kFrogHeight * 0.7f / 320, 0.005);
    EXPECT_NEAR(level->ballBody()->GetFixtureList()->GetShape()->m_radius * 32 / H, 50 * 0.38f / 320, 0.001);
    const b2EdgeShape* netTop = static_cast<const b2EdgeShape*>(fixtures(level->snoodBody())[2]->GetShape());
    EXPECT_NEAR(netTop->m_vertex1.y * 32 / H, 130.0f / 320, 0.005);

    // Under the serve point of its half.
    engine::Vec2 red = pointsOf(level->leftFrogBody()), blue = pointsOf(level->rightFrogBody());
    down(red, 1);
    down(blue, 2);
    move({0.3f * W, red.y}, 1);
    move({0.7f * W, blue.y}, 2);
    runFrames(150);
    // On the phone the red frog goes from 45 to 144 points, which is 3.09 m and within the 3.73 m
    // of its rail. The blue one goes from 421 to 336 points, 2.66 m of its 3.5 m.
    EXPECT_NEAR(pointsOf(level->leftFrogBody()).x, 0.3f * W, 2);
    EXPECT_NEAR(pointsOf(level->rightFrogBody()).x, 0.7f * W, 2);

    // Stretched to the net: no ball drops between the frog and the net without meeting one.
    move({W / 2 - 1, red.y}, 1);
    move({W / 2 + 1, blue.y}, 2);
    runFrames(150);
    auto reach = [](b2Body* frog, bool towardsRight) {
      // Starts beyond any real position, so the first circle found replaces it. The loop then
      // keeps the edge nearest the net over all circles, and the result is turned from metres into
      // points.
      float edge = towardsRight ? -1e9f : 1e9f;
      for (b2Fixture* f = frog->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetFilterData().categoryBits != Level21::kFrogCircleCategory) continue;  // the box passes the net
        const b2AABB box = f->GetAABB(0);
        edge = towardsRight ? std::max(edge, box.upperBound.x) : std::min(edge, box.lowerBound.x);
      }
      return edge * 32;
    };
    const float ball = 2 * level->ballBody()->GetFixtureList()->GetShape()->m_radius * 32;
    // The net is taken to fill 0.49 to 0.51 of the width, 235.2 to 244.8 points on the phone. The
    // gap to the frog must be narrower than the ball, whose diameter there is 38 points.
    EXPECT_LT(0.49f * W - reach(level->leftFrogBody(), true), ball);
    EXPECT_LT(reach(level->rightFrogBody(), false) - 0.51f * W, ball);
    up({W / 2 - 1, red.y}, 1);
    up({W / 2 + 1, blue.y}, 2);
    level.reset();
  }
}

// ---- Touches -----------------------------------------------------------------------------------------------

TEST_F(Level21Test, BeforeTheGoTextEndsTouchesOnlyResetTheFrogsHeights) {
  enter();
  ASSERT_FALSE(level->levelStarted());
  const engine::Vec2 red = pointsOf(level->leftFrogBody());
  down(red);
  EXPECT_FALSE(level->mouseJointLeft());
  EXPECT_EQ(level->leftFrogSprite()->numberOfRunningActions(), 0u) << "no squash";
  EXPECT_EQ(level->prevLastPointLeft(), (engine::Vec2{0, 0}));
  // Both frogs are lifted to 4 m so that a reset can be seen. No frame runs between the touch and
  // the checks, so the new height comes from the touch handling and not from a fall.
  for (b2Body* frog : {level->leftFrogBody(), level->rightFrogBody()})
    frog->SetTransform(b2Vec2(frog->GetPosition().x, 4), 0);
  move({red.x + 20, red.y});
  // 59 / 32 + 0.96 / 32 = 1.874 m, a hundredth of a metre above the height at which the frogs were
  // built. A single finger resets both frogs.
  const float reset = kFrogHeight / 2 / 32 + 0.003f * 320 / 32;
  EXPECT_FLOAT_EQ(level->leftFrogBody()->GetPosition().y, reset);
  EXPECT_FLOAT_EQ(level->rightFrogBody()->GetPosition().y, reset);
  // Lifted again, because the move has already put the frog back and the end of the touch could
  // not show its own effect.
  level->rightFrogBody()->SetTransform(b2Vec2(level->rightFrogBody()->GetPosition().x, 4), 0);
  up({red.x + 20, red.y});
  EXPECT_FLOAT_EQ(level->rightFrogBody()->GetPosition().y, reset);
}

TEST_F(Level21Test, AFingerOnTheFrogGrabsAndSteersItAndTheHalfOfItsEndDecidesTheRelease) {
  startMatch();
  const engine::Vec2 red = pointsOf(level->leftFrogBody()), blue = pointsOf(level->rightFrogBody());
  down(red, 1);
  ASSERT_TRUE(level->mouseJointLeft());
  expectNear(level->prevLastPointLeft(), red);
  EXPECT_GT(level->leftFrogSprite()->numberOfRunningActions(), 0u) << "the frog squashes";
  EXPECT_GT(level->leftFrogCatchSprite()->numberOfRunningActions(), 0u);
  b2MouseJoint* first = level->mouseJointLeft();
  // A second finger on the held frog makes no second joint but becomes the steering one.
  const engine::Vec2 second{red.x + 2, red.y};
  down(second, 3);
  EXPECT_EQ(level->mouseJointLeft(), first);
  expectNear(level->prevLastPointLeft(), second);
  // Finger 3 made no joint, yet it steers the one finger 1 made, because the last finger put down
  // on the frog is the one followed. The target changes at once, while the body needs frames to
  // catch up.
  move({red.x + 60, red.y}, 3);
  EXPECT_FLOAT_EQ(level->mouseJointLeft()->GetTarget().x, (red.x + 60) / 32);
  runFrames(30);
  EXPECT_GT(pointsOf(level->leftFrogBody()).x, red.x + 40) << "the frog follows the finger";
  EXPECT_FLOAT_EQ(level->leftFrogSprite()->scaleX(), 0.7f);
  // That finger ends on the right half: it lets the blue frog go, not its own.
  down(blue, 2);
  ASSERT_TRUE(level->mouseJointRight());
  // The middle is at 240 points, so 300 lies on the right half. The lift there drops the blue
  // frog's joint, and the red frog stays held with its target at 300 points, or 9.375 m.
  move({300, red.y}, 3);
  up({300, red.y}, 3);
  EXPECT_FALSE(level->mouseJointRight());
  ASSERT_TRUE(level->mouseJointLeft());
  EXPECT_FLOAT_EQ(level->mouseJointLeft()->GetTarget().x, 300.0f / 32);
  up(red, 1);  // the first finger ends on the left half
  EXPECT_FALSE(level->mouseJointLeft());
}

// On the phone the circle has a radius of 28.35 points, while the picture, 63 points wide and
// shifted by 8, begins 23.5 points left of the body. A finger 26.35 points to the left is thus in
// the circle but outside the box.
TEST_F(Level21Test, TheBodyCircleGrabsAndTheSpriteBoxSteers) {
  startMatch();
  const engine::Vec2 red = pointsOf(level->leftFrogBody());
  const float radius = level->leftFrogFixture()->GetShape()->m_radius * 32;
  const engine::Rect box = level->leftFrogSprite()->boundingBox();
  // Inside the body circle, left of the picture's box: a grab without steering.
  const engine::Vec2 edge{red.x - radius + 2, red.y};
  ASSERT_LT(edge.x, box.origin.x);
  down(edge, 1);
  ASSERT_TRUE(level->mouseJointLeft());
  EXPECT_EQ(level->prevLastPointLeft(), (engine::Vec2{0, 0}));
  move({edge.x + 50, edge.y}, 1);
  EXPECT_FLOAT_EQ(level->mouseJointLeft()->GetTarget().x, edge.x / 32) << "the joint keeps its first target";
  // Inside the box, outside the circle: steering without a grab; the held joint follows it.
  const engine::Vec2 corner{box.origin.x + box.size.width - 2, box.origin.y + box.size.height - 2};
  ASSERT_GT(std::hypot(corner.x - red.x, corner.y - red.y), radius);
  down(corner, 2);
  expectNear(level->prevLastPointLeft(), corner);
  move({corner.x + 30, corner.y}, 2);
  EXPECT_FLOAT_EQ(level->mouseJointLeft()->GetTarget().x, (corner.x + 30) / 32);
}

TEST_F(Level21Test, AFrogLetGoOnTheFloorStopsAtOnce) {
  startMatch();
  const engine::Vec2 red = pointsOf(level->leftFrogBody());
  down(red);
  move({red.x + 100, red.y});
  runFrames(5);
  // Makes sure the frog is really moving, as the stop below would otherwise prove nothing.
  ASSERT_GT(level->leftFrogBody()->GetLinearVelocity().x, 1.0f);
  up({red.x + 100, red.y});
  runFrames(1);
  EXPECT_FLOAT_EQ(level->leftFrogBody()->GetLinearVelocity().Length(), 0);
}

// ---- The match ----------------------------------------------------------------------------------------------

TEST_F(Level21Test, TheGoTextOpensTheMatchAndTheFirstServeWaitsTwoTicks) {
  enter(0);  // even: the first serve from the right
  EXPECT_EQ(level->countDown(), 0);
  EXPECT_EQ(level->countDownLabel()->string(), localized(Level21::kGoKey));
  EXPECT_EQ(level->goalsLabel()->string(), "0:0");
  EXPECT_FALSE(level->timerBox()->isVisible());
  EXPECT_FALSE(level->ballSprite()->isVisible());
  // The right serve point is 336 points across and 240 up, or 10.5 m and 7.5 m.
  const b2Vec2 serve(480 * 0.7f / 32, 320 * 0.75f / 32);
  EXPECT_NEAR(level->ballBody()->GetPosition().x, serve.x, 1e-4) << "held at the serve point from the start";
  runFrames(40);  // 0.68 s
  EXPECT_TRUE(level->levelStarted());
  EXPECT_FALSE(level->lockedLayer()->parent());
  runFrames(40);  // 1.35 s: the ball showed at 1.1 s and wobbled
  EXPECT_TRUE(level->ballSprite()->isVisible());
  EXPECT_FLOAT_EQ(level->ballSprite()->scaleX(), 0.75f);
  // 146 frames have run by now and the height is still that of the serve point: showing the ball
  // does not release it.
  runFrames(65);  // 2.43 s
  EXPECT_FALSE(level->ballCanMove());
  EXPECT_NEAR(level->ballBody()->GetPosition().y, serve.y, 1e-4);
  runFrames(15);  // 2.68 s: two ticks after the go text faded
  EXPECT_TRUE(level->ballCanMove());
  EXPECT_EQ(level->timer(), 20000) << "the clock never runs";
}

TEST_F(Level21Test, TheGoTextShowsAsTranslatedEvenWithPercentSigns) {
  // Chosen before enter(), which builds the level and its label. The text must reach the label as
  // it is: run through a format, %d would ask for an argument and %% would shrink to one sign.
  bsk::LanguageManager::sharedManager()->selectLanguage(
      "en", engine::plist::Dictionary{{"en", engine::plist::Dictionary{{"countdown go", "GO %d%%"}}}});
  enter();
  EXPECT_EQ(level->countDownLabel()->string(), "GO %d%%");
}

TEST_F(Level21Test, APointBrakesTheBallAndServesFromTheOtherHalf) {
  startMatch(1);  // from the left: the ball falls beside the red frog
  ASSERT_LT(runUntil([&] { return level->hitGoal(); }, 400), 400);
  EXPECT_EQ(level->leftGoals(), 1) << "a ball on the left half is the blue player's";
  EXPECT_EQ(level->rightGoals(), 0);
  // The label puts rightGoals() first and leftGoals() second, so a ball that lands on the left
  // half changes the second number.
  EXPECT_EQ(level->goalsLabel()->string(), "0:1");
  EXPECT_EQ(countPrefix("whistle"), 1);
  EXPECT_FALSE(level->isCountLeftPlusOne());
  // Counts the frames from the whistle until the ball is set on the next serve point; 42 / 60 s is
  // the 0.70 s expected. The serve wait starts over after that, which is why the ball is free
  // again only 125 frames later.
  const int back = runUntil([&] { return !level->hitGoal(); }, 200);
  EXPECT_NEAR(back, 42, 2) << "0.70 s to the next serve point";
  EXPECT_EQ(countPrefix("whistle"), 1) << "no second point from the bouncing ball";
  EXPECT_NEAR(level->ballBody()->GetPosition().x, 480 * 0.7f / 32, 1e-3);
  EXPECT_FALSE(level->slowDownBall());
  EXPECT_FALSE(level->ballCanMove());
  runFrames(125);
  EXPECT_TRUE(level->ballCanMove());
  EXPECT_NEAR(level->goalsLabel()->scaleX(), 0.99f, 1e-4) << "the pop-up leaves the label at 0.99";
}

TEST_F(Level21Test, BallSoundsOncePerContactNeverFromTheFloorNorAfterTheWhistle) {
  startMatch();
  // The test feeds pairs by hand while the ball is still held for the serve, so no real landing or
  // bounce adds to the counts.
  MyContactListener* listener = level->contactListener();
  b2Fixture* ball = level->ballBody()->GetFixtureList();
  b2Fixture* net = level->snoodBody()->GetFixtureList();
  b2Fixture* floor = level->groundBottomBody()->GetFixtureList();
  listener->beginPair(net, ball);
  // The net pair stays in the list for three frames but gives one sound, because the flag is used
  // up by the first.
  runFrames(3);
  EXPECT_EQ(countPrefix("vball"), 1);
  EXPECT_FALSE(listener->ballContactFlag);
  listener->endPair(net, ball);
  listener->beginPair(ball, floor);
  runFrames(1);
  EXPECT_EQ(countPrefix("whistle"), 1);
  EXPECT_EQ(countPrefix("vball"), 1) << "the floor gives only the whistle";
  listener->beginPair(ball, net);
  listener->beginPair(floor, ball);
  runFrames(3);
  EXPECT_EQ(countPrefix("vball"), 1) << "no ball sound between the whistle and the serve";
  EXPECT_EQ(countPrefix("whistle"), 1);
  EXPECT_EQ(level->leftGoals() + level->rightGoals(), 1);
  // Three of the pairs fed by hand were not ended by an endPair(), so the list is emptied before
  // the level goes.
  listener->touchingPairs.clear();
}

TEST_F(Level21Test, TheFrogOnTheBallsHalfShowsItsCatchPictureAndTheMiddleIsRed) {
  startMatch(1);
  EXPECT_TRUE(level->leftFrogCatchSprite()->isVisible());
  EXPECT_FALSE(level->leftFrogSprite()->isVisible());
  EXPECT_TRUE(level->rightFrogSprite()->isVisible());
  level->setBallCanMove(true);
  // 240 points is exactly half of 480. With no sideways speed and no spin the ball keeps that x
  // through the frame, so the border case itself is tested: the middle counts as the right half.
  level->ballBody()->SetTransform(b2Vec2(240.0f / 32, 6), 0);
  level->ballBody()->SetLinearVelocity(b2Vec2(0, 0));
  level->ballBody()->SetAngularVelocity(0);
  runFrames(1);
  EXPECT_TRUE(level->rightFrogCatchSprite()->isVisible()) << "at the middle the blue frog catches";
  EXPECT_TRUE(level->leftFrogSprite()->isVisible());
  EXPECT_TRUE(Level21::pointForRed(240, 480));
  EXPECT_FALSE(Level21::pointForRed(239.99f, 480));
}

TEST_F(Level21Test, AMatchWithoutPlayersAlternatesServesAndEndsOnceOnTheResultScreen) {
  startMatch(1);
  // Nobody touches the frogs, so each serve scores on the half it falls on. Serves 1, 3, 5, 7 and
  // 9 land left and the other four right, which makes 5 to 4 after nine whistles, well within the
  // limit of one minute.
  ASSERT_LT(runUntil([&] { return level->handedOver(); }, 60 * 60), 60 * 60);
  EXPECT_EQ(level->leftGoals(), 5) << "every serve falls beside the frogs: the serves alternate";
  EXPECT_EQ(level->rightGoals(), 4);
  EXPECT_EQ(level->goalsLabel()->string(), "4:5");
  EXPECT_EQ(countPrefix("whistle"), 9);
  // Ending the match again must not bring a second result screen or a second applause, which the
  // single count of claps5.caf below confirms.
  level->finishLevel();  // a second end test finds the hand-over done
  runFrames(60);
  auto* screen = dynamic_cast<bsk::ScoreScreenSumo*>(director.runningScene()->children().front().get());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->levelTag(), 21);
  EXPECT_EQ(screen->winPicture()->displayFrame(),
            engine::SpriteFrameCache::instance().spriteFrameByName(Level21::kBlueWinnerFrame));
  EXPECT_FALSE(screen->drawPicture());
  EXPECT_EQ(count("claps5.caf"), 1);
}

TEST_F(Level21Test, APauseDuringTheServeWaitStopsTheWaitAndTheWorld) {
  startMatch();
  level->onMenu();
  const int steps = level->frameSteps();
  // Four seconds, longer than the whole serve wait: a wait that went on during the pause would
  // have released the ball by now.
  runFrames(240);
  EXPECT_EQ(level->frameSteps(), steps);
  EXPECT_FALSE(level->ballCanMove());
  level->pauseMenu()->selectorResume();
  // Together with the 41 frames before the pause this is 101 frames or 1.68 s of play, still too
  // early for the serve. The next 70 bring it to 2.85 s, past the release at about 2.7 s.
  runFrames(60);
  EXPECT_FALSE(level->ballCanMove());
  runFrames(70);
  EXPECT_TRUE(level->ballCanMove());
}

TEST_F(Level21Test, EightCloudsAreAlwaysOnTheirWay) {
  enter();  // every draw 1: 21 s a crossing
  auto clouds = [&] {
    int n = 0;
    // The level has other children as well, so clouds are told apart by their z order.
    for (const auto& child : level->children()) n += child->zOrder() == Level21::kCloudZOrder ? 1 : 0;
    return n;
  };
  EXPECT_EQ(clouds(), 8);
  // 21.5 s, half a second more than a crossing takes, so the clouds that left have been replaced.
  // All eight must then stand near the right edge, beyond 400 of 480 points.
  runFrames(21 * 60 + 30);
  EXPECT_EQ(clouds(), 8);
  for (const auto& child : level->children())
    if (child->zOrder() == Level21::kCloudZOrder) {
      EXPECT_GT(child->position().x, 400) << "a new cloud at the right";
    }
}

}  // namespace
