/*
 * Plays a two-player volleyball match as a Box2D world with sprites laid over it. init makes the
 * world, the pictures and then the moving bodies, which take their sizes and user pointers from
 * the sprites. Once the count-down has run out, update steps the world, holds the ball until its
 * serve, moves the pictures to their bodies and reads the listener's touching pairs for sounds and
 * points. Touches pull the frogs through mouse joints. A landed ball sets hitGoal_, and a chain of
 * sprite actions then resets the ball, starts the next serve wait and tests for the end.
 */
#include "game/minigames/Level21.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/SumoFrogSprite.h"
#include "game/minigames/DuelCountDown.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/storage/ResourceManager.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr const char* kUpdateKey = "Level21::update";
// The key must be the same in schedule and unschedule: stopGoAnim ends the count-down by this one,
// and the serve wait is restarted and ended by the next.
constexpr const char* kCountDownKey = "Level21::selectorCountDown";
constexpr const char* kServeWaitKey = "Level21::selCountForBallDrog";
constexpr const char* kFont = "dragu.fnt";
// 180 / pi, for turning Box2D's radians into the sprites' degrees.
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTiltedBoxAngle = 0.5759587f;  // 33 degrees
// A circle never shrinks to nothing when its picture is missing.
constexpr float kMinimumRadius = 0.01f;  // metres
// 2^31 - 1, the divisor that makes a fraction of a random number; the result stays within 0 to 1
// as long as the number does not exceed it.
constexpr double kRandRange = 2147483647.0;

std::string localized(std::string_view key) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  // Without a language manager the key itself serves as the text, so the result screen still gets
  // a title.
  return language ? language->localizedStringWithKey(key) : std::string(key);
}

engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// Box2D works in metres and the layer in points: a 480-point court is 15 m wide.
float metres(float points) { return points / Level21::kPointsPerMetre; }

// The wobble of a squashed frog or a landing ball: scale-tos of `seconds` each, to the scales
// given times `factor`.
engine::Ptr<engine::Sequence> wobble(float seconds, std::initializer_list<std::pair<float, float>> scales,
                                     float factor = 1) {
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
  // A scale-to sets an absolute scale, so the factor has to carry the piece scale: on a tablet a
  // frog's 0.7 becomes 0.84, the size it was built with.
  for (const auto& [x, y] : scales) steps.push_back(engine::ScaleTo::create(seconds, x * factor, y * factor));
  return engine::Sequence::create(std::move(steps));
}

// Box2D may report the two fixtures of a contact in either order, so both are tried.
bool isPair(const b2Body* a, const b2Body* b, const b2Body* first, const b2Body* second) {
  return (a == first && b == second) || (a == second && b == first);
}

}  // namespace

Level21::~Level21() {
  // The world frees its bodies, fixtures and joints and calls no listener while doing so.
  world_.reset();
  // The listener goes after the world, which holds a bare pointer to it.
  contactListener_.reset();
}

bool Level21::isTablet() const { return engine::Director::instance().device().isTablet(); }

// ---- Set-up ---------------------------------------------------------------------------------------

bool Level21::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  // Must be set before the sprites and bodies are built, since buildSprites and pieceSize multiply
  // by it.
  pieceScale_ = isTablet() ? kTabletPieceScale : 1.0f;
  // The lowest random bit picks the side of the first serve: an odd number gives the left half.
  isCountLeftPlusOne_ = (engine::rng::rand() & 1u) != 0;
  // The world has to exist before the contact listener is attached below and before the build
  // methods create bodies in it.
  initPhysics();

  setTouchEnabled(true);
  if (timerLabelBase()) timerLabelBase()->setVisible(false);
  if (timerBox()) timerBox()->setVisible(false);

  contactListener_ = std::make_unique<MyContactListener>();
  world_->SetContactListener(contactListener_.get());
  screenSize_ = engine::Director::instance().winSize();

  addSpritesheetPvrCcz(kSheet);
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  // Pictures that are not found are left out, so the list can hold fewer than kCloudFrameCount
  // entries or none; generateCloud copes with an empty one.
  cloudFrames_.clear();
  for (int i = 1; i <= kCloudFrameCount; ++i)
    if (engine::Ptr<engine::SpriteFrame> frame = cache.spriteFrameByName(TextFormat::frameName(kCloudFrameFormat, i)))
      cloudFrames_.push_back(frame);
  // Loaded ahead of buildEyes, which looks for the blink's frames.
  cache.addSpriteFramesWithFile(kEyesSheet);

  // Comes before the ball and frog bodies: they measure these sprites and keep their addresses as
  // user data.
  buildSprites();
  buildEyes();

  const float w = screenSize_.width, h = screenSize_.height;
  snood_ = spriteOf(kNetFrame);
  snood_->setAnchorPoint({0.3f, 0});
  snood_->setPosition(0.5f * w, 0);
  snood_->setScale(pieceScale_);  // as high against the frogs as on a phone
  addChild(snood_, 0);
  engine::Ptr<engine::Sprite> grass = spriteOf(kGrassFrame);
  grass->setAnchorPoint({0.5f, 0});
  grass->setPosition(0.5f * w, 0.1f * h);
  addChild(grass, 0);

  // The net's body takes its height from the scaled picture, so the ball bounces where the net is
  // seen to end.
  buildCourt(metres(pieceSize(*snood_).height));
  buildBall();
  buildFrogs();
  // Follows buildFrogs, because a rail counts its limits from where the frog stands when the joint
  // is made.
  buildRails();
  // The pictures stand on their bodies from the start: the help of a first entry pauses the
  // layer before its first frame step would place them.
  bodyPass();

  if (!isTablet() && background()) {
    const engine::Vec2 p = background()->position();
    background()->setPosition(p.x, p.y + kPhoneBackgroundLift);
  }

  // Half-transparent black over the court during the count-down; stopGoAnim takes it away.
  lockedLayer_ = engine::LayerColor::create({0, 0, 0, 128}, w, h);
  addChild(lockedLayer_, kLockedLayerZOrder);
  countDown_ = 1;
  countDownLabel_ = engine::make<LocalizedLabel>();
  // The label starts at one less than countDown_, here 0. If it cannot be set up with the font, a
  // plain label takes its place, so the calls below still have an object.
  if (!countDownLabel_->initWithString(TextFormat::format("%i", countDown_ - 1), kFont))
    countDownLabel_ = engine::create<LocalizedLabel>();
  countDownLabel_->setPosition(w / 2, h / 2);
  lockedLayer_->addChild(countDownLabel_);

  engine::Ptr<engine::Sprite> box = spriteOf(kScoreBoxFrame);
  box->setPosition(0.12f * w, 0.925f * h);
  goalsLabel_ = LocalizedLabel::labelWithString(TextFormat::format("%i:%i", 0, 0), kFont);
  if (!goalsLabel_) goalsLabel_ = engine::create<LocalizedLabel>();
  const engine::Size boxSize = box->contentSize();
  goalsLabel_->setPosition(boxSize.width / 2, boxSize.height / 2);
  box->addChild(goalsLabel_, 2);
  addChild(box, kScoreBoxZOrder);

  // Keeps touchesBegan from doing anything until stopGoAnim starts the match.
  levelStarted_ = false;
  return true;
}

void Level21::buildSprites() {
  auto add = [this](const char* frame, float scale, bool visible) {
    engine::Ptr<engine::Sprite> sprite = spriteOf(frame);
    // The device's piece scale multiplies the picture's own: a frog is drawn at 0.7 on a phone and
    // at 0.7 x 1.2 = 0.84 on a tablet.
    sprite->setScale(scale * pieceScale_);
    sprite->setVisible(visible);
    addChild(sprite, kSpriteZOrder);
    return sprite;
  };
  // The ball stays hidden through the count-down, although its body is already held at the serve
  // point; showBall reveals it.
  ballSprite_ = add(kBallFrame, kBallScale, false);
  ballSprite_->setTag(MyContactListener::kBallTag);
  leftFrogSprite_ = add(kRedFrogFrame, kFrogScale, true);
  rightFrogSprite_ = add(kBlueFrogFrame, kFrogScale, true);
  leftFrogCatchSprite_ = add(kRedCatchFrame, kFrogScale, false);
  rightFrogCatchSprite_ = add(kBlueCatchFrame, kFrogScale, false);
}

void Level21::buildEyes() {
  engine::Ptr<engine::Animation> blink = animationWithTemplate(kEyesFrameFormat, kEyesFrameDelay);
  // With no blink frames the frogs simply go without eyes.
  if (!blink || blink->frames().empty()) return;
  const engine::Size red = leftFrogSprite_->contentSize();
  // Both pairs sit where the red frog's face is; the blue frog's picture is its mirror.
  const std::pair<engine::Sprite*, float> frogs[] = {{leftFrogSprite_.get(), 0.464f}, {rightFrogSprite_.get(), 0.53f}};
  for (const auto& [frog, x] : frogs) {
    engine::Ptr<engine::Sprite> eyes = engine::create<engine::Sprite>();
    // The last blink frame is the resting picture for the first second, until the first blink
    // starts.
    eyes->setDisplayFrame(blink->frames().back());
    eyes->setPosition(x * red.width, 0.52f * red.height);
    eyes->setScale(kEyesScale);
    eyes->setFlipX(frog == rightFrogSprite_.get());
    // As children of the frog's picture the eyes move, wobble and hide with it. The catch pictures
    // get none.
    frog->addChild(eyes);
    eyes->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::Animate::create(blink, true))));
  }
}

void Level21::initPhysics() {
  // LevelLayer registered update as the per-frame update; this second, timed registration
  // makes the world step twice a frame.
  schedule(kUpdateKey, [this](float dt) { update(dt); }, 0);
  screenSize_ = engine::Director::instance().winSize();
  world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
  // A resting body may drop out of the simulation, which is why grab wakes the frog it takes hold
  // of.
  world_->SetAllowSleeping(true);

  const float w = metres(screenSize_.width), h = metres(screenSize_.height);
  // The floor lies at a tenth of the window's height. It is a body of its own, apart from the
  // ceiling and walls, because walkPairs gives points for the floor and just a sound for the
  // frame.
  groundBottomBody_ = staticBody({{{0, 0.1f * h}, {w, 0.1f * h}}}, 1, 0.2f, 0, kCourtCategory, kCourtMask);
  groundBody_ = staticBody({{{0, h}, {w, h}}, {{0, h}, {0, 0}}, {{w, h}, {w, 0}}}, 1, 0.2f, 0, kCourtCategory,
                           kCourtMask);
}

b2Body* Level21::staticBody(const std::vector<std::pair<b2Vec2, b2Vec2>>& edges, float density, float friction,
                            float restitution, uint16_t category, uint16_t mask) {
  b2BodyDef def;
  def.type = b2_staticBody;
  // With the body at the origin, the edges' coordinates are also world coordinates.
  def.position.Set(0, 0);
  b2Body* body = world_->CreateBody(&def);
  for (const auto& [from, to] : edges) {
    b2EdgeShape edge;
    // A two-sided edge stops bodies coming from either side, so the order of its end points does
    // not matter.
    edge.SetTwoSided(from, to);
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    // CreateFixture copies the shape, so the local edge may go out of scope afterwards.
    body->CreateFixture(&fixture);
  }
  return body;
}

void Level21::buildCourt(float netHeight) {
  const float w = metres(screenSize_.width), h = metres(screenSize_.height);
  // The filters keep the ball clear of both lines: its mask 0xFFFB lacks the lines' bit 0x0004. A
  // frog's circle meets them, since 0x0017 holds 0x0004 and the lines' mask is the circles'
  // 0x0008.
  horizontalLineBody_ = staticBody({{{0, h}, {w, h}}}, 0, 0.2f, 0.5f, kLineCategory, kLineMask);
  verticalLineBody_ = staticBody({{{0.5f * w, 0}, {0.5f * w, h}}}, 0, 0.2f, 0.5f, kLineCategory, kLineMask);
  // Two upright edges and a top, 2% of the court's width apart: on a 15 m court they stand at 7.35
  // m and 7.65 m.
  snoodBody_ = staticBody({{{0.49f * w, netHeight}, {0.49f * w, 0}},
                           {{0.51f * w, netHeight}, {0.51f * w, 0}},
                           {{0.49f * w, netHeight}, {0.51f * w, netHeight}}},
                          0, 0.2f, 0.5f, kNetCategory, kNetMask);
}

void Level21::buildBall() {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  // Just a starting place: while ballCanMove_ is false, holdBall moves the ball to the serve point
  // after each world step.
  def.position.Set(0.5f * metres(screenSize_.width), 0.5f * metres(screenSize_.height));
  // bodyPass knows the ball and the frogs by this pointer. It does not own the sprite, so the
  // sprite must live as long as the body is stepped.
  def.userData.pointer = reinterpret_cast<uintptr_t>(ballSprite_.get());
  ballBody_ = world_->CreateBody(&def);
  b2CircleShape circle;
  // The drawn radius in metres: a phone picture 50 points wide gives 25 x 0.76 = 19 points, about
  // 0.59 m.
  circle.m_radius = std::max(metres(pieceSize(*ballSprite_).width * 0.5f) * kBallScale, kMinimumRadius);
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.friction = 0.7f;
  fixture.restitution = 0.7f;
  fixture.filter.categoryBits = kBallCategory;
  fixture.filter.maskBits = kBallMask;
  ballBody_->CreateFixture(&fixture);
}

void Level21::buildFrogs() {
  // Half the picture's width without kFrogScale, so the smaller drawn frog starts a little clear
  // of the left edge.
  const float leftX = metres(pieceSize(*leftFrogSprite_).width * 0.5f);
  leftFrogBody_ = frogBody(*leftFrogSprite_, leftX, true, &leftFrogFixture_);
  // The blue frog's start is measured with its picture's height, not its width.
  const float rightX = metres(screenSize_.width - pieceSize(*rightFrogSprite_).height * 0.5f);
  rightFrogBody_ = frogBody(*rightFrogSprite_, rightX, false, &rightFrogFixture_);
}

b2Body* Level21::frogBody(engine::Sprite& sprite, float x, bool red, b2Fixture** mainFixture) {
  // The picture's size with the piece scale but without kFrogScale, which is applied below to the
  // main circle alone.
  const float w = pieceSize(sprite).width, h = pieceSize(sprite).height;
  const float side = red ? 1.0f : -1.0f;  // the blue frog is the red one mirrored
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(x, metres(h * 0.5f) + 0.002f * metres(screenSize_.height));
  // Ties the body to its sprite for bodyPass, which moves the catch picture along with it.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&sprite);
  b2Body* body = world_->CreateBody(&def);

  auto add = [body](const b2Shape& shape, float friction, float restitution, uint16_t category, uint16_t mask) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    return body->CreateFixture(&fixture);
  };
  // The centre is relative to the body, so the circles travel with the frog as one rigid piece.
  auto circle = [](float radius, b2Vec2 centre) {
    b2CircleShape shape;
    shape.m_radius = std::max(radius, kMinimumRadius);
    shape.m_p = centre;
    return shape;
  };
  // The three small circles have a radius of a fifth of the picture's width: 20 points for a
  // picture of 100.
  const float small = metres(w * 0.5f * 0.4f);
  *mainFixture = add(circle(metres(w * 0.5f * 0.9f) * kFrogScale, {0, 0}), 1, 0, kFrogCircleCategory, kFrogCircleMask);
  // Lies towards the net and adds no bounce of its own. The sideways offsets here are fixed
  // metres, while the heights grow with the picture.
  add(circle(small, {side * 0.6f, metres(h / 24)}), 5, 0, kFrogCircleCategory, kFrogCircleMask);
  // Lies on the side away from the net. Box2D takes the larger restitution of the two fixtures in
  // a contact, so against the ball's 0.7 this 1.3 counts and the ball leaves faster than it came.
  add(circle(small, {-side * 0.38f, metres(h * 0.125f)}), 5, 1.3f, kFrogCircleCategory, kFrogCircleMask);
  // The highest circle is also the liveliest, a little more so on the blue frog.
  add(circle(small, {0, metres(h / 6)}), 5, red ? 1.6f : 1.7f, kFrogCircleCategory, kFrogCircleMask);
  b2PolygonShape box;
  // Half sizes, so the box is 0.4 m by 1 m. It sits behind the frog's centre with its top leaning
  // away from the net. In the court category it meets the floor, the ball and the other frog's
  // circles, but neither the net nor the lines, whose masks lack bit 0x0001.
  box.SetAsBox(0.2f, 0.5f, {-side * 0.7f, 1.0f}, side * kTiltedBoxAngle);
  add(box, 0.2f, 1.3f, kCourtCategory, kCourtMask);
  return body;
}

engine::Size Level21::pieceSize(const engine::Sprite& sprite) const {
  const engine::Size art = sprite.contentSize();
  return {art.width * pieceScale_, art.height * pieceScale_};
}

Level21::RailLimits Level21::railLimits(float windowWidth, bool tallPhone) {
  // The tall phone's limits are used as they are, whatever the window's width.
  if (tallPhone) return {kRedRailLower, kRedRailUpperTall, kBlueRailLowerTall, kBlueRailUpper};
  // A 1024-point window gives k = 2.13, so the red frog may go from about -1.71 m to 7.96 m from
  // its start; 480 points give k = 1.
  const float k = windowWidth / kRailCourtWidth;
  return {kRedRailLower * k, kRedRailUpper * k, kBlueRailLower * k, kBlueRailUpper * k};
}

void Level21::buildRails() {
  const RailLimits limits = railLimits(screenSize_.width, engine::Director::instance().device().isTallPhone());
  leftRail_ = rail(leftFrogBody_, limits.redLower, limits.redUpper);
  rightRail_ = rail(rightFrogBody_, limits.blueLower, limits.blueUpper);
}

b2PrismaticJoint* Level21::rail(b2Body* frog, float lower, float upper) {
  b2PrismaticJointDef def;
  // Both bodies are anchored at the same world point, so the translation is 0 where the frog now
  // stands. The joint also locks height and rotation, leaving sideways movement only.
  def.Initialize(groundBottomBody_, frog, groundBottomBody_->GetWorldCenter(), b2Vec2(1, 0));
  // Joined bodies do not collide by default; the frog has to keep touching the floor, as walkPairs
  // looks for that contact.
  def.collideConnected = true;
  def.enableLimit = true;
  def.lowerTranslation = lower;
  def.upperTranslation = upper;
  def.enableMotor = false;
  return static_cast<b2PrismaticJoint*>(world_->CreateJoint(&def));
}

void Level21::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addStandardDelegate(this, 1);
}

// ---- Stage entry and pause -----------------------------------------------------------------------------

void Level21::onEnter() {
  for (int i = 0; i < kCloudCount; ++i) {
    engine::Ptr<engine::Sprite> cloud = generateCloud();
    const double x = static_cast<double>(ws().width) * engine::rng::rand() / kRandRange;
    // generateCloud puts a new cloud at the right edge; the first ones are spread over the whole
    // width instead, keeping the height they were given.
    cloud->setPosition(static_cast<float>(x), cloud->position().y);
    launchCloud(cloud.get());
  }
  // The first tick comes at once, the later ones a second apart.
  selectorCountDown();
  schedule(kCountDownKey, [this](float) { selectorCountDown(); }, 1.0f);
  LevelLayer::onEnter();
}

void Level21::paused(engine::Node* overlay) { LevelLayer::paused(overlay); }

void Level21::resumed(engine::Node* overlay) { LevelLayer::resumed(overlay); }

// ---- Touches ----------------------------------------------------------------------------------------------

void Level21::resetFrogs() {
  // Sets both frogs upright at a fixed height just above their start, whichever of them was
  // touched. Their x and their velocity are kept.
  const float h = screenSize_.height;
  const std::pair<b2Body*, engine::Sprite*> frogs[] = {{leftFrogBody_, leftFrogSprite_.get()},
                                                       {rightFrogBody_, rightFrogSprite_.get()}};
  for (const auto& [body, sprite] : frogs) {
    const float y = metres(pieceSize(*sprite).height * 0.5f) + 0.003f * metres(h);
    body->SetTransform(b2Vec2(body->GetPosition().x, y), 0);
  }
}

void Level21::squash(engine::Sprite& frog, engine::Sprite& catchPicture) {
  // A wobble still running would fight the new one over the scale. The eyes' blink runs on their
  // own sprites and goes on.
  frog.stopAllActions();
  catchPicture.stopAllActions();
  // Both pictures wobble, since the ball may cross the middle and swap them part-way; each needs
  // an action of its own.
  for (engine::Sprite* sprite : {&frog, &catchPicture})
    sprite->runAction(wobble(0.1f, {{0.63f, 0.77f}, {0.77f, 0.63f}, {kFrogScale, kFrogScale}}, pieceScale_));
}

void Level21::grab(b2Vec2 target, b2MouseJoint*& joint, b2Fixture* fixture, b2Body* body) {
  // A side has at most one joint, so a second finger there changes nothing. The finger must also
  // be inside the frog's main circle; touching its picture alone is not enough.
  if (joint || !fixture->TestPoint(target)) return;
  b2MouseJointDef def;
  // The frame serves as the fixed partner that a mouse joint asks for; it is not moved.
  def.bodyA = groundBody_;
  def.bodyB = body;
  // Lets the frog go on colliding with the walls and ceiling, which belong to bodyA.
  def.collideConnected = true;
  // The target starts at the touched point itself, so taking hold does not jerk the frog.
  def.target = target;
  // Scaled by mass, so the pull can accelerate a heavy or a light frog equally: 2 kg allows 2700
  // N.
  def.maxForce = kMaxForcePerKilogram * body->GetMass();
  // Works out stiffness and damping for the given frequency from the two bodies' masses, so the
  // frog must already have its fixtures.
  b2LinearStiffness(def.stiffness, def.damping, kDragFrequency, kDragDampingRatio, def.bodyA, def.bodyB);
  joint = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
  body->SetAwake(true);
}

void Level21::touchesBegan(const engine::TouchSet& touches) {
  if (!levelStarted_) return;
  resetFrogs();
  const engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 loc = director.convertToGL(touch->locationInView());
    // Both pictures are tested, shown or not, as they share a place. A hit starts the wobble and
    // remembers the point, by which touchesMoved finds this finger again.
    if (leftFrogSprite_->boundingBox().containsPoint(loc) || leftFrogCatchSprite_->boundingBox().containsPoint(loc)) {
      squash(*leftFrogSprite_, *leftFrogCatchSprite_);
      prevLastPointLeft_ = loc;
    }
    if (rightFrogSprite_->boundingBox().containsPoint(loc) ||
        rightFrogCatchSprite_->boundingBox().containsPoint(loc)) {
      squash(*rightFrogSprite_, *rightFrogCatchSprite_);
      prevLastPointRight_ = loc;
    }
    const b2Vec2 p(metres(loc.x), metres(loc.y));
    // The half of the court decides which frog can be grabbed; the exact middle counts as right.
    if (loc.x < screenSize_.width / 2) {
      grab(p, mouseJointLeft_, leftFrogFixture_, leftFrogBody_);
    } else {
      grab(p, mouseJointRight_, rightFrogFixture_, rightFrogBody_);
    }
  }
}

void Level21::touchesMoved(const engine::TouchSet& touches) {
  resetFrogs();
  const engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 loc = director.convertToGL(touch->locationInView());
    const engine::Vec2 prev = director.convertToGL(touch->previousLocationInView());
    const b2Vec2 target(metres(loc.x), metres(loc.y));
    // A finger is matched by its previous point, not by an identity: begun at (100, 60) and moved
    // to (110, 60), it matches the stored (100, 60), and (110, 60) is stored for the next move.
    // Fingers that match neither side are ignored.
    if (prev.x == prevLastPointLeft_.x && prev.y == prevLastPointLeft_.y) {
      prevLastPointLeft_ = loc;
      // The joint is null when the finger hit the picture but missed the frog's main circle.
      if (mouseJointLeft_) mouseJointLeft_->SetTarget(target);
    }
    if (prev.x == prevLastPointRight_.x && prev.y == prevLastPointRight_.y) {
      prevLastPointRight_ = loc;
      if (mouseJointRight_) mouseJointRight_->SetTarget(target);
    }
  }
}

void Level21::touchesEnded(const engine::TouchSet& touches) {
  resetFrogs();
  const engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 loc = director.convertToGL(touch->locationInView());
    // A reference to the member itself, so that the null below clears it.
    b2MouseJoint*& joint = loc.x < screenSize_.width / 2 ? mouseJointLeft_ : mouseJointRight_;
    if (!joint) continue;
    world_->DestroyJoint(joint);
    // Null is what grab and walkPairs read as "no finger here", so a destroyed joint must not stay
    // in the member.
    joint = nullptr;
  }
}

// ---- Frame step ---------------------------------------------------------------------------------------------

float Level21::dampingForSpeed(float speed, float current) {
  // 6 m/s gives 0.5 and 4 m/s gives 0; at exactly 5 the body keeps the damping it had.
  if (speed > kDampingSpeed) return kFastDamping;
  if (speed < kDampingSpeed) return 0;
  return current;
}

b2Vec2 Level21::servePoint() const {
  // The flag names the serving half: on a 480 x 320 window true gives (4.5, 7.5) m and false
  // (10.5, 7.5) m.
  const double s = isCountLeftPlusOne_ ? 0.3 : 0.7;
  const double w = screenSize_.width, h = screenSize_.height;
  return {static_cast<float>(w * s / kPointsPerMetre), static_cast<float>(h * 0.75 / kPointsPerMetre)};
}

void Level21::update(float dt) {
  if (!world_) return;
  ++frameSteps_;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // After the step, so that the fall gravity has just caused is undone before the pictures are
  // placed.
  if (!ballCanMove_) holdBall();
  showCatchPictures();
  bodyPass();
  // Must follow bodyPass, which sets the ball's damping from its speed and would overwrite the
  // brake.
  if (slowDownBall_) {
    ballBody_->SetLinearDamping(kBrakeDamping);
    ballBody_->SetAngularVelocity(kBrakeSpin);
  }
  // Last in the step: a landing found here starts the brake with the next call.
  walkPairs();
}

void Level21::holdBall() {
  ballBody_->SetLinearVelocity(b2Vec2(0, 0));
  // The angle is kept, so the waiting ball hangs in place and slowly turns.
  ballBody_->SetTransform(servePoint(), ballBody_->GetAngle());
  ballBody_->SetAngularVelocity(kHoldSpin);
}

void Level21::showCatchPictures() {
  // The frog on the ball's half shows its catch picture and the other its plain one; one of each
  // frog's two pictures is visible at a time.
  const bool left = ballBody_->GetPosition().x * kPointsPerMetre < ws().width / 2;
  leftFrogCatchSprite_->setVisible(left);
  leftFrogSprite_->setVisible(!left);
  rightFrogCatchSprite_->setVisible(!left);
  rightFrogSprite_->setVisible(left);
}

void Level21::bodyPass() {
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const auto* sprite = reinterpret_cast<const engine::Sprite*>(body->GetUserData().pointer);
    // The floor, frame, lines and net carry no sprite and are passed over.
    if (!sprite) continue;
    body->SetLinearDamping(dampingForSpeed(body->GetLinearVelocity().Length(), body->GetLinearDamping()));
    const b2Vec2 p = body->GetPosition();
    const float x = p.x * kPointsPerMetre, y = p.y * kPointsPerMetre;
    if (sprite == leftFrogSprite_.get()) {
      // The red pictures sit 8 points right of and 10 above the body, the blue ones mirrored. Both
      // of a frog's pictures are moved, so swapping them causes no jump.
      leftFrogSprite_->setPosition(x + 8, y + 10);
      leftFrogCatchSprite_->setPosition(x + 8, y + 10);
    } else if (sprite == rightFrogSprite_.get()) {
      rightFrogSprite_->setPosition(x - 8, y + 10);
      rightFrogCatchSprite_->setPosition(x - 8, y + 10);
    } else if (sprite == ballSprite_.get()) {
      // Box2D counts angles counter-clockwise, hence the minus: 0.5 rad becomes about -28.65
      // degrees.
      ballSprite_->setRotation(-(body->GetAngle() * kDegreesPerRadian));
      ballSprite_->setPosition(x, y);
    }
  }
}

void Level21::walkPairs() {
  // Nothing in the walk steps the world, so the list stays as it is while it is read.
  const std::vector<MyContact>& pairs = contactListener_->touchingPairs;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const b2Body* a = pairs[i].fixtureA->GetBody();
    const b2Body* b = pairs[i].fixtureB->GetBody();
    // A frog that nobody holds stops dead on the floor instead of sliding on; while it is dragged,
    // its speed is left to the joint.
    if (!mouseJointLeft_ && isPair(a, b, leftFrogBody_, groundBottomBody_)) leftFrogBody_->SetLinearVelocity({0, 0});
    if (!mouseJointRight_ && isPair(a, b, rightFrogBody_, groundBottomBody_))
      rightFrogBody_->SetLinearVelocity({0, 0});
    if (isPair(a, b, ballBody_, snoodBody_) || isPair(a, b, ballBody_, groundBody_) ||
        isPair(a, b, ballBody_, leftFrogBody_) || isPair(a, b, ballBody_, rightFrogBody_)) {
      const uint32_t r = engine::rng::rand();
      // The flag is cleared with the sound, so a contact that lasts over many steps is not heard
      // again on each of them.
      if (contactListener_->ballContactFlag && !hitGoal_) {
        // The remainder plus one picks the file's number: r = 12 gives 2 + 1 = 3.
        playSound(TextFormat::frameName(kBallSoundFormat, r % 5 + 1));
        contactListener_->ballContactFlag = false;
      }
    }
    // The ball stays on the floor for many steps; hitGoal_ lets the first of them score and blocks
    // the rest until setBallAutoPosition clears it.
    if (!hitGoal_ && isPair(a, b, groundBottomBody_, ballBody_)) {
      hitGoal_ = true;
      playSound(TextFormat::frameName(kWhistleSoundFormat, engine::rng::rand() % 3 + 1));
      slowDownBall_ = true;
      if (pointForRed(ballBody_->GetPosition().x * kPointsPerMetre, screenSize_.width)) {
        ++rightGoals_;
      } else {
        ++leftGoals_;
      }
      // The serve changes sides after each point, whoever won it. The ball does not jump yet,
      // because ballCanMove_ stays true until setBallAutoPosition.
      isCountLeftPlusOne_ = !isCountLeftPlusOne_;
      showScoreAndRestartRound();
    }
  }
}

void Level21::playSound(const std::string& file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// ---- Count-down and serve ------------------------------------------------------------------------------------

void Level21::selectorCountDown() {
  // The call-back holds a weak pointer, so it neither keeps the level alive nor touches one that
  // is gone.
  engine::Weak<Level21> weak(this);
  DuelCountDown::tick(countDown_, countDownLabel_.get(), ws().width, 0.6f, engine::CallFunc::create([weak] {
                        if (engine::Ptr<Level21> level = weak.lock()) level->stopGoAnim();
                      }));
}

void Level21::stopGoAnim() {
  // The match starts only when the count has reached 0; a call before that has no effect.
  if (countDown_ != 0) return;
  unschedule(kCountDownKey);
  // The ball is freed two one-second ticks from now, well after it has appeared and settled at 0.5
  // + 3 x 0.05 = 0.65 s.
  scheduleServeWait();
  if (lockedLayer_) lockedLayer_->removeFromParent(true);
  levelStarted_ = true;
  engine::Weak<Level21> weak(this);
  ballSprite_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([weak] {
        if (engine::Ptr<Level21> level = weak.lock()) level->showBall();
      }),
      wobble(0.05f, {{0.675f, 0.825f}, {0.825f, 0.675f}, {kBallSettledScale, kBallSettledScale}}, pieceScale_)));
}

void Level21::showBall() { ballSprite_->setVisible(true); }

void Level21::scheduleServeWait() {
  countForBall_ = kServeWaitTicks;
  // A wait still running is dropped first, so the count starts afresh with full ticks.
  unschedule(kServeWaitKey);
  schedule(kServeWaitKey, [this](float) { selCountForBallDrog(); }, 1.0f);
}

void Level21::selCountForBallDrog() {
  // From 2 the first tick leaves 1 and returns; the second reaches 0 and lets the ball fall.
  --countForBall_;
  if (countForBall_ != 0) return;
  ballCanMove_ = true;
  unschedule(kServeWaitKey);
}

void Level21::setBallAutoPosition() {
  ballBody_->SetLinearVelocity(b2Vec2(0, 0));
  // The ball leaves the floor before hitGoal_ is cleared; one still lying there would score again.
  ballBody_->SetTransform(servePoint(), ballBody_->GetAngle());
  hitGoal_ = false;
  ballCanMove_ = false;
  // With the brake off, bodyPass returns the resting ball's damping to 0, so the next serve is not
  // slowed.
  slowDownBall_ = false;
  scheduleServeWait();
}

// ---- Points and the end ------------------------------------------------------------------------------------------

void Level21::showScoreAndRestartRound() {
  // Ends the animation of an earlier point, together with its pending call to hideGoalLabel.
  goalsLabel_->stopAllActions();
  goalsLabel_->setVisible(true);
  goalsLabel_->setScale(0);
  goalsLabel_->setOpacity(255);
  // Red's points come first: they are the balls that landed on the right half.
  goalsLabel_->setString(TextFormat::format("%d:%d", rightGoals_, leftGoals_));
  engine::Weak<Level21> weak(this);
  // Runs for 0.2 + 0.15 + 2.0 + 0.15 + 0.18 = 2.68 s before hideGoalLabel, long after the ball has
  // been reset.
  goalsLabel_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
      wobble(0.05f, {{0.9f, 1.1f}, {1.1f, 0.9f}, {1.0f, 1.0f}}), engine::DelayTime::create(2.0f),
      engine::ScaleBy::create(0.05f, 0.9f, 1.1f), engine::ScaleBy::create(0.05f, 1.1f, 0.9f),
      engine::ScaleBy::create(0.05f, 1.0f, 1.0f), engine::DelayTime::create(0.18f), engine::CallFunc::create([weak] {
        if (engine::Ptr<Level21> level = weak.lock()) level->hideGoalLabel();
      })));
  restartBall();
}

void Level21::hideGoalLabel() {
  // The score stays visible at full opacity; what matters here is the second test for the end of
  // the match.
  goalsLabel_->setOpacity(255);
  if (leftGoals_ == kWinningGoals || rightGoals_ == kWinningGoals) finishLevel();
}

void Level21::restartBall() {
  engine::Weak<Level21> weak(this);
  // The landed ball wobbles and rests for 0.15 + 0.55 = 0.7 s, is put back at the serve point, and
  // wobbles 0.25 s more. The end test thus comes 0.95 s after the landing, ahead of the one in
  // hideGoalLabel.
  ballSprite_->runAction(engine::Sequence::create(
      wobble(0.05f, {{0.675f, 0.825f}, {0.825f, 0.675f}, {kBallSettledScale, kBallSettledScale}}, pieceScale_),
      engine::DelayTime::create(0.55f), engine::CallFunc::create([weak] {
        if (engine::Ptr<Level21> level = weak.lock()) level->setBallAutoPosition();
      }),
      wobble(0.05f, {{0.675f, 0.825f},
                     {0.825f, 0.675f},
                     {0.675f, 0.825f},
                     {0.825f, 0.675f},
                     {kBallSettledScale, kBallSettledScale}},
             pieceScale_),
      engine::CallFunc::create([weak] {
        if (engine::Ptr<Level21> level = weak.lock()) level->checkFinishLevel();
      })));
}

void Level21::checkFinishLevel() {
  if (leftGoals_ == kWinningGoals || rightGoals_ == kWinningGoals) finishLevel();
}

void Level21::finishLevel() {
  // Both end tests may come before the level has left the stage (a pause in between stretches
  // the fade's frames): the result screen is shown once.
  if (!claimHandOver()) return;
  std::fprintf(stderr, "bsk: %s ends with %d points (red %d, blue %d)\n", levelName().c_str(), score(), rightGoals_,
               leftGoals_);
  // The winner's frames come from this sheet, so it is loaded before the sprite is made.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kResultSheet);
  // rightGoals_ holds red's points, so red has won when leftGoals_ is the smaller.
  const bool redWon = leftGoals_ < rightGoals_;
  const std::string title = localized(redWon ? kRedWonKey : kBlueWonKey);
  engine::Ptr<SumoFrogSprite> winner = SumoFrogSprite::spriteWithSpriteFrameName(redWon ? kRedWinnerFrame : kBlueWinnerFrame);
  ScoreScreenSumo::showWithTag(tag(), winner.get(), nullptr, title, kResultBackground);
}

// ---- Clouds --------------------------------------------------------------------------------------------------------

engine::Ptr<engine::Sprite> Level21::generateCloud() {
  engine::Ptr<engine::Sprite> cloud;
  const uint32_t pick = engine::rng::rand();
  if (cloudFrames_.empty()) {
    // An empty sprite still drifts across and calls for its successor, so missing pictures do not
    // break the chain.
    cloud = engine::create<engine::Sprite>();
  } else {
    cloud = engine::Sprite::createWithSpriteFrame(cloudFrames_[pick % cloudFrames_.size()]);
  }
  // x is the cloud's left edge: at the window's width it is just out of sight on the right, and at
  // minus its own width just out of sight on the left.
  cloud->setAnchorPoint({0, 0.5f});
  // The remainder divided by the range stays below about 0.4, so clouds fly between 0.6 and 1.0 of
  // the window's height: 192 to 320 points of 320.
  const double lift = static_cast<double>(engine::rng::rand() % 858993458u) / kRandRange;
  cloud->setPosition(ws().width, static_cast<float>(ws().height * (0.6 + lift)));
  return cloud;
}

void Level21::launchCloud(engine::Sprite* cloud) {
  if (!cloud) return;
  addChild(engine::Ptr<engine::Node>(cloud), kCloudZOrder);
  // A whole number from 20 to 59 seconds: 55 gives 15 + 20 = 35. The time does not depend on the
  // distance, so a cloud that starts part-way across drifts more slowly.
  const float seconds = static_cast<float>(engine::rng::rand() % 40u + 20u);
  engine::Weak<Level21> weak(this);
  cloud->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, {-cloud->contentSize().width, cloud->position().y}),
      engine::CallFuncN::create([weak](engine::Node* node) {
        if (engine::Ptr<Level21> level = weak.lock()) level->nextCloud(node);
      })));
}

void Level21::nextCloud(engine::Node* cloud) {
  // One cloud goes and one comes, so the number in the sky stays the same.
  if (cloud) cloud->removeFromParent(true);
  // The local pointer keeps the new cloud alive until launchCloud has added it to the layer.
  engine::Ptr<engine::Sprite> next = generateCloud();
  launchCloud(next.get());
}

}  // namespace bsk
