/*
 * Tests bsk::Level24 in two stages: first its static rules called directly, then a whole level
 * running on a phone screen. In the second stage a test describes its grids as rows of letters,
 * and enter() turns them into a tile map on disk, builds the level and runs one frame. The test
 * then taps, lets a counted number of frames pass at 60 a second, and reads back the frog, the
 * items, the fish and the clock. Random numbers come from a counter held by the fixture, so a test
 * can work out which fish it will get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/minigames/Level24.h"

namespace {

using bsk::CollisionSprite;
using bsk::Level24;
using engine::Vec2;

// A map cell and the pictures, points on a phone. The frog's radius is 0.25 x 40 = 10, an
// item's 0.4 x 40 = 16: they touch closer than 26 points.
constexpr float kCellWidth = 40, kCellHeight = 44;
constexpr float kFrogWidth = 40, kFrogHeight = 48;
constexpr float kTouching = 26;

// Compares each axis by itself. The default hundredth of a point leaves room for the rounding that
// a move spread over many frames gathers.
void expectNear(Vec2 a, Vec2 b, float tolerance = 0.01f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

// ---- Rules, without nodes -------------------------------------------------------------------------

TEST(Level24Rules, TheHeadingTurnsTheFrogsTopTowardsTheTap) {
  struct Case {
    Vec2 d;
    float degrees;
  };
  // Degrees run clockwise from straight up, with y growing upwards, and to the left they are
  // negative: (3, 0) is 90 and (-1, -1) is -135. This is atan2(x, y), not the usual atan2(y, x),
  // and the length of the vector plays no part.
  const Case cases[] = {{{0, 5}, 0}, {{3, 0}, 90}, {{0, -1}, 180}, {{-2, 0}, -90}, {{1, 1}, 45}, {{-1, -1}, -135}};
  for (const Case& c : cases) {
    // The check has to stop the test here, since reading an empty optional on the next line would
    // be undefined.
    ASSERT_TRUE(Level24::headingOf(c.d).has_value());
    EXPECT_NEAR(*Level24::headingOf(c.d), c.degrees, 1e-4) << c.d.x << ", " << c.d.y;
  }
  EXPECT_FALSE(Level24::headingOf({0, 0}).has_value()) << "a tap on the frog gives no direction";
}

// The arguments are the last swim, the item's radius, the frog's radius and the distance of their
// centres. The extra fifth is of the frog's radius, 10 / 5 = 2. In the second case the overlap is
// 26 - 25 = 1, so the push is 3 long and points up, against a swim that went down.
TEST(Level24Rules, APushGoesBackAlongTheLastSwimByTheOverlapAndAFifthOfTheFrog) {
  // Swimming right, centres 20 apart, radii 16 and 10: overlap 6, plus 2.
  expectNear(Level24::pushBack({80, 0}, 16, 10, 20), {-8, 0}, 1e-4f);
  // The length of the swim does not matter, only its way.
  expectNear(Level24::pushBack({0, -3}, 16, 10, 25), {0, 3}, 1e-4f);
  // A swim without length pushes nowhere.
  expectNear(Level24::pushBack({0, 0}, 16, 10, 20), {0, 0});
}

// The fraction is 0.1 plus the reduced draw divided by 2^31. The largest remainder, 429,496,728,
// adds just under 0.2, so the result stays within 0.1 and 0.3.
TEST(Level24Rules, FishSwimBetweenATenthAndThreeTenthsOfTheHeight) {
  EXPECT_FLOAT_EQ(Level24::fishHeightFraction(0), 0.1f);
  EXPECT_FLOAT_EQ(Level24::fishHeightFraction(429496729u), 0.1f) << "the draw is taken modulo 429,496,729";
  // At most, not less than: the sum is so close to 0.3 that it may round to the very float 0.3f.
  EXPECT_LE(Level24::fishHeightFraction(429496728u), 0.3f);
  EXPECT_GT(Level24::fishHeightFraction(429496728u), 0.299f);
}

TEST(Level24Rules, FishKindsGrowWithTheGridsAndNeverShrink) {
  struct Case {
    int nextIndex, current, kinds;
  };
  // The cases fit one more than the grid's number, at most 4, and never below the current count.
  // Grid 2 raises 2 kinds to 3, grid 4 stays at 4, and grid 1 met again with 4 kinds keeps 4.
  const Case cases[] = {{1, 2, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 4}, {1, 4, 4}, {2, 4, 4}, {1, 3, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Level24::fishVariantsAfter(c.nextIndex, c.current), c.kinds) << c.nextIndex << " " << c.current;
}

// ---- The level ----------------------------------------------------------------------------------------

// Grids of 5 x 5 cells, written top row first: '.' empty, 'a' candy, 'U' obstacle, 'o' removed
// on touch, 's' scenery. On the phone the grid spans x 140..340 from the bottom edge; the frog
// starts at (240, 160), in column 2 of row 1 (counted from the top).
std::string tileMap(const std::vector<std::vector<std::string>>& grids) {
  // Each grid becomes one tile layer, whose id and "sublevel" are its place counted from 1. That
  // is the numbering currentGridIndex() reports, so the tests can compare the two directly.
  std::string layers;
  for (size_t g = 0; g < grids.size(); ++g) {
    std::string data;
    for (const std::string& row : grids[g])
      for (char cell : row) {
        // The ids are the "firstgid" values of the four one-picture tilesets below, and 0 is an
        // empty cell. The letter thus picks the picture and, through the tileset's property, the
        // collision type: 'U' gives id 2 and type 2, but 's' gives id 4 and type 0.
        const char* id = cell == 'a' ? "1" : cell == 'U' ? "2" : cell == 'o' ? "3" : cell == 's' ? "4" : "0";
        data += std::string(data.empty() ? "" : ", ") + id;
      }
    layers += std::string(g ? ",\n" : "") + R"({"type": "tilelayer", "id": )" + std::to_string(g + 1) +
              R"(, "visible": true, "width": 5, "height": 5, "properties": [{"name": "sublevel", "type": "int", "value": )" +
              std::to_string(g + 1) + "}], \"data\": [" + data + "]}";
  }
  // The tile size repeats kCellWidth and kCellHeight. If one changes, the other must follow, and
  // so must the numbers in cell().
  return R"({"tilewidth": 40, "tileheight": 44, "tilesets": [
      {"firstgid": 1, "image": "candy.png", "properties": [{"name": "collisionType", "type": "int", "value": 1}]},
      {"firstgid": 2, "image": "urchin.png", "properties": [{"name": "collisionType", "type": "int", "value": 2}]},
      {"firstgid": 3, "image": "bubble.png", "properties": [{"name": "collisionType", "type": "int", "value": 3}]},
      {"firstgid": 4, "image": "shell.png", "properties": [{"name": "collisionType", "type": "int", "value": 0}]}],
    "layers": [)" +
         layers + "]}";
}

// The centre of a cell of the 5 x 5 test grid on the phone, scene points.
Vec2 cell(int column, int rowFromTop) {
  // The first centre is half a cell in from the grid's left edge, 140 + 20, and half a cell up,
  // 22. Rows count downwards while y grows upwards, hence 4 - row: cell(4, 0) is (320, 198) and
  // cell(2, 1) is (240, 154), 6 points below the frog's start.
  return {160 + 40.0f * static_cast<float>(column), 22 + 44.0f * static_cast<float>(4 - rowFromTop)};
}

// Its one candy lies about 89 points from the frog's start, well beyond touching. A test that
// needs a grid to stay in place uses it, because a grid with no candies left is replaced.
const std::vector<std::string> kCandyFarLeft = {"a....", ".....", ".....", ".....", "....."};

// Holds one level at a time. enter() may be called again within a test to begin afresh, but the
// draw counter and the scratch files carry on from one call to the next.
class Level24Test : public minigametest::MiniGameTest<Level24> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    resources = std::make_unique<bsk::testing::ScratchResources>();
    // The source answers 0, 1, 2 and so on, and must be in place before a level is created, as the
    // first fish draw from it during enter().
    engine::rng::setRandSource([this] { return draws++; });
  }
  // The base class lets go of the level first, while the source and the files it may use are still
  // there. The source captures this fixture, so it has to be cleared before the fixture is
  // destroyed.
  void TearDown() override {
    MiniGameTest::TearDown();
    engine::rng::setRandSource({});
    resources.reset();
  }

  // Registers three pictures for each animation. In the fish names the kind comes before the frame
  // number: fish_020001.png is kind 2, frame 1. A fish is 44 wide, which sets how far outside the
  // screen it starts.
  void addFrames() {
    for (const char* tile : {"candy.png", "urchin.png", "bubble.png", "shell.png"}) addFrame(tile, kCellWidth, kCellHeight);
    for (int i = 1; i <= 3; ++i) {
      addFrame("frog_swim_idle000" + std::to_string(i) + ".png", kFrogWidth, kFrogHeight);
      addFrame("frog_swim000" + std::to_string(i) + ".png", kFrogWidth, kFrogHeight);
      addFrame("tap_effect000" + std::to_string(i) + ".png", 48, 48);
      for (int kind = 1; kind <= 4; ++kind) addFrame("fish_0" + std::to_string(kind) + "000" + std::to_string(i) + ".png", 44, 28);
    }
  }

  // The level on a phone over a tile map of its own (none when `map` is empty).
  void enter(const std::string& map) {
    // The pictures and the map are put in place before the level is created, so it finds them
    // whenever it first looks. The single frame at the end already runs a collision check: what
    // touches the frog's start is gone when enter() returns.
    start(engine::DeviceProfile::phone());
    addFrames();
    if (!map.empty()) resources->write(Level24::kTilesFile, map);
    level = engine::create<Level24>();
    ASSERT_TRUE(level);
    scene->addChild(level);
    runFrames(1);
  }
  void enter(const std::vector<std::vector<std::string>>& grids) { enter(tileMap(grids)); }

  // Finger down and up with no frame between them, so the level sees the whole tap at one moment.
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // Collects the current grid's collision sprites and gives an empty list when there is no grid.
  // The pointers are not owning: ask again after running frames, since items taken meanwhile are
  // removed.
  std::vector<CollisionSprite*> items() const {
    std::vector<CollisionSprite*> out;
    if (!level->currentGridNode()) return out;
    for (const auto& child : level->currentGridNode()->children())
      if (auto* item = dynamic_cast<CollisionSprite*>(child.get())) out.push_back(item);
    return out;
  }
  // Brings the item's position from the grid's space to the scene's before comparing. Five points
  // is far less than half a cell, so a neighbour cannot match. An item's scale has no influence,
  // so one still growing in is found too.
  CollisionSprite* itemAt(Vec2 p) const {
    for (CollisionSprite* item : items())
      if (level->currentGridNode()->convertToWorldSpace(item->position()).distance(p) < 5) return item;
    return nullptr;
  }
  Vec2 frogAt() const { return level->frog()->position(); }
  // Recognises fish by their stacking order alone, so those still waiting outside the screen for
  // their delay count too. The list keeps the children's order, with the newest last.
  std::vector<engine::Sprite*> fishes() const {
    std::vector<engine::Sprite*> out;
    for (const auto& child : level->children())
      if (child->zOrder() == Level24::kFishZ) out.push_back(dynamic_cast<engine::Sprite*>(child.get()));
    return out;
  }
  int tapEffects() const {
    int n = 0;
    for (const auto& child : level->children()) n += child->zOrder() == Level24::kTapEffectZ ? 1 : 0;
    return n;
  }

  uint32_t draws = 0;
  std::unique_ptr<bsk::testing::ScratchResources> resources;
};

TEST_F(Level24Test, BuildsTheFirstGridStillAtTheBottomCentreWithTheFrogIdlingAndTheClockAt100) {
  // Five items of four sorts, of which only the two 'a' cells count as candies.
  enter({{"a...U", ".....", "..s..", "o....", "....a"}});
  bsk::GridNode* grid = level->currentGridNode();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->anchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(grid->position(), Vec2(240, 0));
  EXPECT_EQ(grid->zOrder(), Level24::kGridZ);
  ASSERT_EQ(items().size(), 5u);
  for (CollisionSprite* item : items()) {
    EXPECT_FLOAT_EQ(item->scale(), 1.0f) << "the first grid does not grow in";
    EXPECT_FLOAT_EQ(item->collisionRadius(), 16);
  }
  ASSERT_TRUE(itemAt(cell(4, 0)));
  EXPECT_EQ(itemAt(cell(4, 0))->colisionType(), 2u);
  EXPECT_EQ(level->candyCount(), 2);
  EXPECT_EQ(level->currentGridIndex(), 1);
  EXPECT_EQ(level->fishVariants(), 2);

  EXPECT_EQ(frogAt(), Vec2(240, 160));
  EXPECT_FLOAT_EQ(level->frog()->collisionRadius(), 10);
  EXPECT_TRUE(level->frog()->getActionByTag(Level24::kIdleTag));
  EXPECT_EQ(level->timer(), 100000);
  EXPECT_EQ(level->timerLabel()->string(), "100.00") << "the clock shows its 100 s before the first tap";
  // A full second passes without a tap: the clock must not move until the first tap sets the start
  // flag, while the fish are sent out regardless.
  runFrames(60);
  EXPECT_FALSE(level->startFlag());
  EXPECT_EQ(level->timer(), 100000);
  EXPECT_EQ(fishes().size(), static_cast<size_t>(Level24::kFishUnderWay));
}

TEST_F(Level24Test, ATapInTheGridSendsTheFrogToTheCellsCentreAndOneBesideItToTheTapPoint) {
  struct Case {
    Vec2 tapAt;
    Vec2 target;
  };
  // A cell reaches 20 points sideways and 22 up and down from its centre, so the offsets in the
  // first two cases stay just inside. The grid ends at x 140 on the left and y 220 at the top,
  // which puts the last two taps outside.
  const Case cases[] = {
      {cell(4, 4) + Vec2(15, -18), cell(4, 4)},  // anywhere in the cell
      {cell(0, 0) + Vec2(-19, 21), cell(0, 0)},
      {{100, 150}, {100, 150}},  // left of the grid
      {{300, 250}, {300, 250}},  // above it
  };
  for (const Case& c : cases) {
    // A new level for each case, so that every swim begins at (240, 160) with the clock unstarted.
    enter({kCandyFarLeft});
    const Vec2 from = frogAt();
    tap(c.tapAt);
    EXPECT_TRUE(level->startFlag());
    expectNear(level->frogVectorDirect(), c.target - from);
    EXPECT_EQ(tapEffects(), 1);
    runFrames(8);  // the turn is over
    // Cell and tap give different angles: in the first case the tap lies (95, -156) away, about
    // 148.7 degrees, and the cell's centre (80, -138), about 149.9. The tolerance tells them
    // apart.
    const std::optional<float> heading = Level24::headingOf(c.tapAt - from);
    EXPECT_NEAR(level->frog()->rotation(), *heading, 0.01f) << "it faces the tap, not the cell";
    runFrames(40);
    expectNear(frogAt(), c.target);
    runFrames(40);
    EXPECT_NEAR(level->frog()->rotation(), 0, 0.01f);
    EXPECT_EQ(tapEffects(), 0) << "the tap ring has played and gone";
    EXPECT_TRUE(level->frog()->getActionByTag(Level24::kIdleTag)) << "idle again after the stroke";
    EXPECT_LT(level->timer(), 100000);
  }
}

TEST_F(Level24Test, ASwimTakesEveryCandyAndBubbleOnTheWayPassesSceneryAndANewTapTurnsItAround) {
  // The candy in column 2 is 6 points from the frog's start, so the frame inside enter() already
  // takes it and two of the three candies are left before the first tap.
  enter({{".....", "a.aso", ".....", ".....", "....a"}, {"....a", ".....", ".....", ".....", "....."}});
  tap(cell(4, 1));  // right along row 1: a candy, scenery and a bubble
  runFrames(40);
  expectNear(frogAt(), cell(4, 1));
  EXPECT_FALSE(itemAt(cell(2, 1)));
  EXPECT_FALSE(itemAt(cell(4, 1)));
  EXPECT_TRUE(itemAt(cell(3, 1))) << "scenery stays";
  EXPECT_EQ(level->candyCount(), 2);

  // The second tap comes while this swim is running and must replace it. If both ran on, the frog
  // would miss the exact centre of cell (4, 4) or take the candy on the left.
  tap(cell(0, 1));
  runFrames(10);
  tap(cell(4, 4));  // turned around half way: the last candy is down right
  runFrames(45);
  EXPECT_TRUE(itemAt(cell(0, 1))) << "the swim to it was interrupted";
  expectNear(frogAt(), cell(4, 4));
  EXPECT_EQ(level->candyCount(), 1);
}

TEST_F(Level24Test, TheLastCandyBringsTheNextGridInAroundTheFrogAndTheGridsComeRound) {
  enter({{".....", ".....", ".....", "....a", "....."}, {"a....", ".....", ".....", ".....", "....."},
         {".....", ".....", ".....", ".....", "a...."}});
  tap(cell(4, 3));
  // Runs frame by frame to stop on the very frame that changes the grid, the only moment when the
  // new items are still nearly invisible. The limit of 45 ends the loop if the change never comes.
  for (int frame = 0; frame < 45 && level->currentGridIndex() == 1; ++frame) runFrames(1);
  EXPECT_EQ(level->currentGridIndex(), 2);
  EXPECT_EQ(level->candyCount(), 1);
  ASSERT_EQ(items().size(), 1u);
  ASSERT_TRUE(itemAt(cell(0, 0)));
  EXPECT_LT(itemAt(cell(0, 0))->scale(), 0.2f) << "the next grid grows in";
  // The candy is taken up to 26 points before its centre, so the grid changes in mid-swim. The
  // frog has to finish that swim to the old cell all the same.
  runFrames(20);
  expectNear(frogAt(), cell(4, 3), 0.5f);
  EXPECT_EQ(level->fishVariants(), 3);
  runFrames(30);
  EXPECT_NEAR(itemAt(cell(0, 0))->scale(), 1.0f, 1e-3);

  tap(cell(0, 0));
  runFrames(45);
  EXPECT_EQ(level->currentGridIndex(), 3);
  EXPECT_EQ(level->fishVariants(), 4);
  tap(cell(0, 4));
  runFrames(45);
  EXPECT_EQ(level->currentGridIndex(), 1) << "after the last grid the first comes again";
  EXPECT_TRUE(itemAt(cell(4, 3)));
  EXPECT_EQ(level->fishVariants(), 4) << "the kinds of fish do not go down";
}

TEST_F(Level24Test, AnObstaclePushesTheFrogBackOnceThenShrinksAway) {
  enter({{".....", "...Ua", ".....", ".....", "a...."}});
  CollisionSprite* urchin = itemAt(cell(3, 1));
  ASSERT_TRUE(urchin);
  tap(cell(4, 1));
  Vec2 pushed;
  // The type drops to 0 on the frame of contact, which makes it the signal to stop at. The pointer
  // stays usable because the obstacle remains in the grid while it shrinks.
  for (int frame = 0; frame < 40 && urchin->colisionType() == 2; ++frame) runFrames(1);
  ASSERT_EQ(urchin->colisionType(), 0u) << "it counts once";
  EXPECT_FALSE(level->frog()->getActionByTag(Level24::kSwimTag)) << "the swim stops";
  runFrames(3);  // the 0.03 s push is over
  pushed = frogAt();
  const Vec2 urchinAt = level->currentGridNode()->convertToWorldSpace(urchin->position());
  EXPECT_GT(pushed.distance(urchinAt), kTouching) << "out of the overlap";
  EXPECT_LT(pushed.x, urchinAt.x - kTouching + 0.1f) << "back the way it came";
  // From a contact at distance d the push is (26 - d) + 2, which ends 28 from the obstacle
  // whatever d was. The swim runs slightly downhill, from y 160 to 154, hence the tolerance of one
  // point.
  EXPECT_NEAR(pushed.distance(urchinAt), 16 + 10 + 2, 1.0f);
  runFrames(30);
  EXPECT_NEAR(level->frog()->rotation(), 0, 0.01f);
  EXPECT_EQ(frogAt(), pushed) << "pushed only once, the candy behind is not reached";
  EXPECT_EQ(level->candyCount(), 2);
  runFrames(15);  // 0.75 s after the contact
  EXPECT_FALSE(itemAt(cell(3, 1))) << "shrunk away and gone";
}

TEST_F(Level24Test, ATapAfterAPushTurnsTheFrogTheNewWayAtOnce) {
  enter({{".....", "...Ua", ".....", ".....", "a...."}});
  tap(cell(4, 1));
  while (itemAt(cell(3, 1))->colisionType() == 2) runFrames(1);
  // Still close after the contact, so that the turn back to upright which follows a push has not
  // finished when the new tap comes.
  runFrames(2);
  // Read before the tap, from the place where the frog is at that moment.
  const float heading = *Level24::headingOf(cell(2, 4) - frogAt());
  tap(cell(2, 4));  // down and left
  runFrames(8);
  // Rotations are compared by the full turn: 190 and -170 are the same way, and the remainder of
  // their difference, 360, is 0.
  EXPECT_NEAR(std::remainder(level->frog()->rotation() - heading, 360.0f), 0, 0.5f)
      << "the push's own turn back does not pull against the new one";
}

TEST_F(Level24Test, TheFirstFrameTakesWhatTouchesTheFrogsStartButAnObstacleThereCannotPush) {
  // The frog starts on a candy, a bubble beside it would not touch; an obstacle below it in
  // the second case.
  enter({{".....", "..a..", ".....", ".....", "a...."}});
  EXPECT_EQ(level->candyCount(), 1);
  EXPECT_FALSE(itemAt(cell(2, 1)));
  EXPECT_FALSE(level->startFlag()) << "no tap was made";

  // With no swim yet the last direction is the zero vector, for which pushBack() gives zero.
  // Dividing by its length would give NaN, which the last check of this test looks for.
  enter({{".....", "..U..", ".....", ".....", "a...."}});
  CollisionSprite* urchin = itemAt(cell(2, 1));
  ASSERT_TRUE(urchin);
  EXPECT_EQ(urchin->colisionType(), 0u) << "met at once";
  runFrames(5);
  EXPECT_EQ(frogAt(), Vec2(240, 160)) << "no swim yet, nowhere to be pushed";
  EXPECT_FALSE(std::isnan(level->frog()->rotation()));
}

TEST_F(Level24Test, ATapOnTheFrogItselfTurnsNothingAndSwimsToTheCellsCentre) {
  enter({kCandyFarLeft});
  // A tilt that is neither 0 nor a likely heading. From 0 one could not tell a frog that kept its
  // rotation from one that turned upright.
  level->frog()->setRotation(30);
  tap(frogAt());
  ASSERT_TRUE(level->startFlag());
  runFrames(6);
  EXPECT_NEAR(level->frog()->rotation(), 30, 0.01f) << "no direction to turn to";
  runFrames(34);
  expectNear(frogAt(), cell(2, 1));
  runFrames(32);
  EXPECT_NEAR(level->frog()->rotation(), 0, 0.01f);
}

TEST_F(Level24Test, AGridWithoutCandiesIsReplacedOnTheNextFrame) {
  // The only item is an obstacle, so the candy count is 0 from the start. The change of grid must
  // follow from the count, not from the act of taking a candy.
  enter({{".....", ".....", "....U", ".....", "....."}, {kCandyFarLeft}});
  runFrames(1);
  EXPECT_EQ(level->currentGridIndex(), 2);
  EXPECT_TRUE(itemAt(cell(0, 0)));
  EXPECT_EQ(level->candyCount(), 1);
}

TEST_F(Level24Test, WithoutAUsableTileMapTheFrogSwimsInEmptyWater) {
  // No file, JSON cut off in the middle, and valid JSON that is a list instead of an object. The
  // first must stay first: for an empty map enter() writes nothing and removes nothing.
  for (const std::string& map : {std::string(), std::string("{\"layers\": [tru"), std::string("[]")}) {
    enter(map);
    EXPECT_TRUE(level->tilesGrids().empty());
    EXPECT_FALSE(level->currentGridNode());
    tap({100, 100});
    runFrames(60);
    expectNear(frogAt(), {100, 100});
    EXPECT_LT(level->timer(), 100000);
    EXPECT_EQ(level->candyCount(), 0);
  }
}

TEST_F(Level24Test, FishCrossBehindTheGridFromTheirSixDraws) {
  // rand() answers 0, 1, 2, ...; the tile map's one grid takes the 0. The first fish draws
  // kind 1 % 2, band 2 (high), direction 3 (right), delay 1 + 4 % 3, crossing 5 + 5 % 10 and
  // height 0.1 + 6 / 2^31; the second 7, 8, 9 (the same way), delay 2 s, crossing 6 s.
  enter({kCandyFarLeft});
  const std::vector<engine::Sprite*> first = fishes();
  // Holding the fish keeps their memory from being reused, so a later fish cannot have the same
  // address and pass for an old one. It also lets the test ask for the parent after the removal.
  const std::vector<engine::Ptr<engine::Sprite>> fish(first.begin(), first.end());  // kept to compare
  ASSERT_EQ(fish.size(), 2u);
  EXPECT_EQ(fish[0]->frameName(), "fish_020001.png");
  EXPECT_TRUE(fish[0]->isFlipX()) << "kinds 1-3 face left as drawn: mirrored to swim right";
  // Half of the picture's 44 points: the fish waits just outside the left edge. The high band
  // measures the height fraction down from the top, 320 - 32 = 288.
  EXPECT_NEAR(fish[0]->position().x, -22, 0.01f);
  EXPECT_NEAR(fish[0]->position().y, 320 - 0.1f * 320, 0.01f);
  // Seven seconds: 2 of delay and 5 of the first fish's 10 s crossing. The second fish needs 2 + 6
  // = 8 s, so it is still on its way as well.
  runFrames(2 * 60 + 5 * 60);
  EXPECT_GT(fish[0]->position().x, 100) << "under way after its delay";
  runFrames(5 * 60 + 10);  // 12 s: both have crossed and sent the next ones
  const std::vector<engine::Sprite*> later = fishes();
  EXPECT_EQ(later.size(), 2u) << "two fish are always under way";
  for (engine::Sprite* f : later) EXPECT_TRUE(f != fish[0].get() && f != fish[1].get());
  EXPECT_FALSE(fish[0]->parent());
}

TEST_F(Level24Test, TheFourthFishIsMirroredOnceMoreThanTheOthers) {
  // Three grids placed make four kinds; the draws then pick the kind and the direction.
  enter({{".....", ".....", ".....", ".....", "....."}, {"....."}, {kCandyFarLeft}});
  // enter() and these two frames get past both grids without candies to the third, and the third
  // grid raises the kinds to 4.
  runFrames(2);  // the grids without candies are replaced frame by frame
  ASSERT_EQ(level->fishVariants(), 4);
  struct Case {
    uint32_t kind;
    uint32_t direction;
    bool flipped;
  };
  // Kinds count from 0 here, so 3 is the fourth fish, and an odd direction means right. The first
  // three are mirrored to swim right, the fourth to swim left.
  const Case cases[] = {{3, 0, true}, {3, 1, false}, {0, 1, true}, {2, 0, false}};
  for (const Case& c : cases) {
    std::vector<uint32_t> answers = {c.kind, 0, c.direction, 0, 0, 0};
    size_t next = 0;
    // The answers come in the order kind, band, direction, delay, crossing, height. The source
    // refers to this pass's local variables. No frames run here, so generateFish() alone draws
    // from it and the count of six is exact.
    engine::rng::setRandSource([&] { return answers[next++ % answers.size()]; });
    const std::vector<engine::Sprite*> before = fishes();
    level->generateFish();
    const std::vector<engine::Sprite*> after = fishes();
    ASSERT_EQ(after.size(), before.size() + 1);
    engine::Sprite* fish = after.back();  // the newest of its stacking order
    EXPECT_EQ(fish->isFlipX(), c.flipped) << "kind " << c.kind + 1 << ", direction " << c.direction;
    EXPECT_EQ(next, 6u) << "six draws a fish";
  }
}

}  // namespace
