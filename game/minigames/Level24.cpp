/*
 * Runs a swimming game in which taps steer a frog over grids of items. A tap goes through tapAt,
 * which picks a target, stops the running swim and starts tagged actions on the frog. Each update
 * then compares the frog with the items of the current grid: candies are taken, obstacles push it
 * back. candyCount_ links the two halves: building a grid raises it, contacts lower it, and at
 * zero the next grid is put up. Fish are decoration that renews itself through action callbacks.
 * Callbacks hold the level weakly, so they do nothing once it is gone.
 */
#include "game/minigames/Level24.h"

#include <cmath>
#include <numbers>

#include "engine/actions/ActionCopy.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Null for a missing or empty animation, and also when the first entry is not a SpriteFrame,
// because the cast then fails.
engine::Ptr<engine::SpriteFrame> firstFrame(const engine::Ptr<engine::Animation>& animation) {
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation->frames().front().get()));
}

bool hasFrames(const engine::Ptr<engine::Animation>& animation) { return animation && !animation->frames().empty(); }

// The same frames stretched or squeezed to last `seconds`.
engine::Ptr<engine::Animation> lasting(const engine::Animation& animation, float seconds) {
  // The animation must have frames, which callers check with hasFrames first. Ten frames that have
  // to last 0.5 s get 0.05 s each.
  const float delay = seconds / static_cast<float>(animation.frames().size());
  return engine::Animation::create(animation.frames(), delay);
}

// A sequence call that reaches the level only while it lives: the actions of its children
// never keep it alive.
engine::Ptr<engine::CallFunc> callLevel(Level24* level, void (Level24::*method)()) {
  return engine::CallFunc::create([weak = engine::Weak<Level24>(level), method] {
    if (engine::Ptr<Level24> alive = weak.lock()) (alive.get()->*method)();
  });
}

// Ends a sequence by removing the node that ran it; the node arrives as the callback's argument,
// so nothing has to be captured for it.
engine::Ptr<engine::CallFuncN> removeLater(Level24* level) {
  return engine::CallFuncN::create([weak = engine::Weak<Level24>(level)](engine::Node* node) {
    if (engine::Ptr<Level24> alive = weak.lock()) alive->removeNode(node);
  });
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------

std::optional<float> Level24::headingOf(engine::Vec2 d) {
  // A tap exactly on the frog has no direction; the empty result makes swimTo keep the present
  // rotation.
  if (d.x == 0 && d.y == 0) return std::nullopt;
  // x is passed first, so 0 degrees is straight up and angles grow clockwise: (1, 0) gives 90, (0,
  // -1) gives 180 and (-1, 0) gives -90.
  return std::atan2(d.x, d.y) * kDegreesPerRadian;
}

// The move goes against the swim, not away from the item's centre. Its length is the overlap of
// the two circles plus a margin: radii 30 and 20 at distance 45 overlap by 5, to which kPushMargin
// * 20 is added.
engine::Vec2 Level24::pushBack(engine::Vec2 swim, float itemRadius, float frogRadius, float distance) {
  const float length = swim.length();
  // Dividing by such a length would put NaN or infinity into the frog's position, so there is no
  // push at all.
  if (length == 0 || !std::isfinite(length)) return {};
  const engine::Vec2 u = swim / length;
  return -u * (itemRadius + frogRadius - distance + kPushMargin * frogRadius);
}

// Maps a random draw to a share of the screen height from 0.1 to about 0.3: the remainder stays
// below a fifth of 2147483648. A draw of 214748364 gives about 0.2.
float Level24::fishHeightFraction(uint32_t draw) {
  return 0.1f + static_cast<float>(draw % 429496729u) / 2147483648.0f;
}

// Here nextIndex is the number of the grid just put up, counted from 1: the second grid allows at
// least three kinds of fish, the third at least four. Taking the maximum keeps the kinds already
// reached when the grids start over.
int Level24::fishVariantsAfter(int nextIndex, int current) {
  if (nextIndex == 2) return std::max(current, 3);
  if (nextIndex == 3) return std::max(current, 4);
  return current;
}

// ---- Building ---------------------------------------------------------------------------------

bool Level24::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  reorderChild(background(), kBackgroundZ);
  setTouchEnabled(true);
  for (const char* sheet : kSheets) addSpritesheetPvrCcz(sheet);

  addBubbles();
  // Must come before addFrog, which takes the frog's picture from the idle animation, and before
  // the first generateFish, which gives up without frames.
  loadAnimations();
  addFrog();

  tilesGrids_ = ResourceManager::loadTilesWithFile(kTilesFile);
  // These values have to be set before the first grid goes up, since putNextGridWithAnimation
  // reads the index and the fish kinds and adds to the candy count.
  fishVariants_ = kFirstFishVariants;
  candyCount_ = 0;
  currentGridIndex_ = 0;
  frogVectorDirect_ = {};
  currentGridNode_ = nullptr;
  putNextGridWithAnimation(false);
  // Each call starts a chain in which a fish that has crossed asks for its successor, so the
  // number started here is also the number kept going.
  for (int i = 0; i < kFishUnderWay; ++i) generateFish();
  // Shown at once: the clock reads 100 s before the first tap, not the base's 20.
  setTimerTime(kStartTimeMs);
  return true;
}

void Level24::addBubbles() {
  const engine::Size w = ws();
  engine::Ptr<engine::ParticleSystem> bubbles = engine::ParticleSystem::create(kBubbleCount);
  if (engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(kBubbleTexture))
    bubbles->setTexture(texture);
  bubbles->setStartColor({1, 1, 1, 1});
  bubbles->setEndColor({1, 1, 1, 1});
  bubbles->setStartSize(kBubbleSize);
  bubbles->setStartSizeVar(kBubbleSizeVar);
  bubbles->setEndSize(kBubbleSize);
  bubbles->setEndSizeVar(0);
  bubbles->setLife(kBubbleLife);
  bubbles->setLifeVar(0);
  bubbles->setAngle(kBubbleAngle);
  bubbles->setAngleVar(kBubbleAngleVar);
  bubbles->setDuration(engine::ParticleSystem::kDurationInfinity);
  bubbles->setPosVar({w.width, 0});
  bubbles->setSpeed(kBubbleSpeed);
  bubbles->setSpeedVar(kBubbleSpeedVar);
  bubbles->setGravity({0, kBubbleGravity});
  bubbles->setEmitterMode(engine::ParticleSystem::EmitterMode::Gravity);
  // With a fixed life, this rate replaces particles as fast as they expire: 50 particles living 5
  // s need 10 new ones a second.
  bubbles->setEmissionRate(static_cast<float>(bubbles->totalParticles()) / bubbles->life());
  bubbles->setPosition({0.5f * w.width, 0});
  addChild(bubbles, kBubblesZ);
}

void Level24::loadAnimations() {
  touchAnimation_ = animationWithTemplate(kTapFrames, kFrameDelay);
  idleFrogAnimation_ = animationWithTemplate(kIdleFrames, kFrameDelay);
  swimFrogAnimation_ = animationWithTemplate(kSwimFrames, kFrameDelay);
  for (size_t i = 0; i < kFishFrames.size(); ++i) fishAnimations_[i] = animationWithTemplate(kFishFrames[i], kFrameDelay);
}

void Level24::addFrog() {
  const engine::Size w = ws();
  frog_ = CollisionSprite::spriteWithSpriteFrame(firstFrame(idleFrogAnimation_));
  // Scales the radius the sprite already has, so applying it a second time would shrink or grow
  // the circle again.
  frog_->setCollisionRadius(kFrogRadiusFactor * frog_->collisionRadius());
  frog_->setPosition({0.5f * w.width, 0.5f * w.height});
  addChild(frog_, kFrogZ);
  runIdleAnimation();
}

// ---- Grids --------------------------------------------------------------------------------------

engine::Ptr<GridNode> Level24::nextGridNodeWithIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tilesGrids_.size()) return nullptr;
  const engine::Ptr<TileGrid>& grid = tilesGrids_[static_cast<size_t>(index)];
  engine::Ptr<GridNode> node = GridNode::nodeWithTilesGrid(grid);
  for (const engine::Ptr<GridTile>& tile : grid->items) {
    node->addChild(itemOfTile(*tile));
    // Building a grid already counts its candies, so a node made here has to be put on screen;
    // otherwise contactPass could never bring the count back to zero.
    if (tile->collisionType() == kCandy) ++candyCount_;
  }
  return node;
}

engine::Ptr<CollisionSprite> Level24::itemOfTile(const GridTile& tile) {
  engine::Ptr<CollisionSprite> item = CollisionSprite::spriteWithSpriteFrame(tile.spriteFrame());
  item->setPosition(tile.tilePosition());
  item->setColisionType(tile.collisionType());
  item->setCollisionRadius(kItemRadiusFactor * item->collisionRadius());
  return item;
}

// Expects candyCount_ to be 0 on entry, as it is in init and update, because the new grid's
// candies are added to it. Whatever is left of the old grid goes away with its node.
void Level24::putNextGridWithAnimation(bool animated) {
  if (currentGridNode_) {
    currentGridNode_->removeFromParent(true);
    currentGridNode_ = nullptr;
  }
  if (tilesGrids_.empty()) return;
  // The index is advanced after use and wraps only here: with three grids it rests at 3 while the
  // last one is played, then returns to 0.
  if (currentGridIndex_ >= static_cast<int>(tilesGrids_.size())) currentGridIndex_ = 0;
  currentGridNode_ = nextGridNodeWithIndex(currentGridIndex_);
  const engine::Size w = ws();
  currentGridNode_->setAnchorPoint({0.5f, 0});
  currentGridNode_->setPosition({0.5f * w.width, 0});
  addChild(currentGridNode_, kGridZ);
  for (const engine::Ptr<engine::Node>& child : currentGridNode_->children())
    if (auto* item = dynamic_cast<CollisionSprite*>(child.get())) showItem(*item, animated);
  ++currentGridIndex_;
  fishVariants_ = fishVariantsAfter(currentGridIndex_, fishVariants_);
}

void Level24::showItem(CollisionSprite& item, bool animated) {
  if (animated) {
    item.setScale(0);
    item.runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
  }
  // The second move undoes the first, so the item sways about its cell without drifting however
  // long it repeats.
  engine::Ptr<engine::MoveBy> bob = engine::MoveBy::create(kBobSeconds, {0, kBobOfHeight * item.contentSize().height});
  engine::Ptr<engine::MoveBy> back = engine::reverseAs(*bob);
  item.runAction(engine::RepeatForever::create(engine::Sequence::create(bob, back)));
}

// ---- Taps -----------------------------------------------------------------------------------------

void Level24::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

bool Level24::touchBegan(engine::Touch& touch) {
  // Once the time is up or the level handed over, the touch is still claimed but moves nothing.
  if (timedOut() || handedOver()) return true;
  tapAt(convertToNodeSpace(engine::Director::instance().convertToGL(touch.locationInView())));
  return true;
}

void Level24::tapAt(engine::Vec2 point) {
  onStart();
  const engine::Vec2 from = frog_->position();
  const engine::Vec2 target = targetOf(point);
  // Kept for pushFrogBackFrom, which needs the direction of the swim when an obstacle stops it.
  frogVectorDirect_ = target - from;
  // The old actions have to end before the new ones start, or two moves and two turns would pull
  // the frog at once.
  stopFrogSwim();
  // The frog faces the finger itself but swims to the target, which may be the centre of the
  // touched cell.
  swimTo(target, headingOf(point - from));
  showTapEffect(point);
}

engine::Vec2 Level24::targetOf(engine::Vec2 touch) const {
  // A touch inside the grid is moved to the centre of its cell; elsewhere, or without a grid, it
  // is used as it is. The point goes from layer to world to grid space and back again, since the
  // grid has its own origin.
  if (!currentGridNode_) return touch;
  const engine::Vec2 local = currentGridNode_->convertToNodeSpace(convertToWorldSpace(touch));
  const engine::Size size = currentGridNode_->contentSize();
  // The upper bounds are exclusive: a point exactly at the width or height would already belong to
  // a column or row past the last.
  if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return touch;
  const engine::Vec2 centre = currentGridNode_->cellPosAtRow(currentGridNode_->cellRowAtPos(local),
                                                             currentGridNode_->cellColumnAtPos(local));
  return convertToNodeSpace(currentGridNode_->convertToWorldSpace(centre));
}

void Level24::stopFrogSwim() {
  // Repeats per tag until none is found, as several running actions may carry the same tag.
  for (int tag : {kSwimTag, kSwimAnimationTag, kIdleTag, kPushTag})
    while (frog_->getActionByTag(tag)) frog_->stopActionByTag(tag);
}

void Level24::swimTo(engine::Vec2 target, std::optional<float> heading) {
  // Without a direction the frog keeps the way it faces.
  const float turn = heading.value_or(frog_->rotation());
  // Turn, swim, then straighten up. The strokes run beside this as a second sequence with its own
  // tag, so a push can end the movement while the strokes play on and still lead back to the idle
  // animation.
  engine::Ptr<engine::Sequence> swim = engine::Sequence::create(
      engine::RotateTo::create(kTurnSeconds, turn),
      engine::EaseInOut::create(engine::MoveTo::create(kSwimSeconds, target), kSwimEaseRate),
      engine::RotateTo::create(kTurnBackSeconds, 0));
  swim->setTag(kSwimTag);
  frog_->runAction(swim);

  // Waits out the turn so that the strokes cover just the movement; they are stretched to
  // kSwimSeconds for the same reason.
  std::vector<engine::Ptr<engine::FiniteTimeAction>> strokes{engine::DelayTime::create(kTurnSeconds)};
  if (hasFrames(swimFrogAnimation_))
    strokes.push_back(engine::Animate::create(lasting(*swimFrogAnimation_, kSwimSeconds), true));
  strokes.push_back(callLevel(this, &Level24::runIdleAnimation));
  engine::Ptr<engine::Sequence> animation = engine::Sequence::create(std::move(strokes));
  animation->setTag(kSwimAnimationTag);
  frog_->runAction(animation);
}

void Level24::showTapEffect(engine::Vec2 at) {
  if (!hasFrames(touchAnimation_)) return;
  engine::Ptr<engine::Sprite> effect = engine::Sprite::createWithSpriteFrame(firstFrame(touchAnimation_));
  // Screen-like blending that brightens without passing full white: 0.5 drawn over 0.5 gives 0.5 *
  // (1 - 0.5) + 0.5 = 0.75.
  effect->setBlendFunc({engine::blend::kOneMinusDstColor, engine::blend::kOne});
  effect->setPosition(at);
  addChild(effect, kTapEffectZ);
  effect->runAction(engine::Sequence::create(engine::Animate::create(touchAnimation_, false), removeLater(this)));
}

// Starts the endless idle loop, first ending one that is still running so that two never change
// the frog's frame together. It also serves as the callback at the end of a swim.
void Level24::runIdleAnimation() {
  if (!frog_) return;
  while (frog_->getActionByTag(kIdleTag)) frog_->stopActionByTag(kIdleTag);
  if (!hasFrames(idleFrogAnimation_)) return;
  engine::Ptr<engine::RepeatForever> idle =
      engine::RepeatForever::create(engine::Animate::create(idleFrogAnimation_, false));
  idle->setTag(kIdleTag);
  frog_->runAction(idle);
}

// ---- Frames ------------------------------------------------------------------------------------------

void Level24::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut() || handedOver()) return;
  // Contacts come before the candy check, so taking the last candy brings the next grid in the
  // same frame, yet only after the walk over the old one has finished.
  contactPass();
  if (candyCount_ == 0 && !tilesGrids_.empty()) putNextGridWithAnimation(true);
}

void Level24::contactPass() {
  if (!currentGridNode_) return;
  // A snapshot: items taken during the pass leave the grid, not the walk.
  const std::vector<engine::Ptr<engine::Node>> items = currentGridNode_->children();
  for (const engine::Ptr<engine::Node>& node : items) {
    auto* item = dynamic_cast<CollisionSprite*>(node.get());
    // The parent test passes over an item that has left the grid since the snapshot was taken.
    if (!item || item->parent() != currentGridNode_.get() || !item->collisionWithSprite(*frog_)) continue;
    switch (item->colisionType()) {
      case kRemovable:
        item->removeFromParent(true);
        break;
      case kObstacle:
        pushFrogBackFrom(*item);
        break;
      case kCandy:
        item->removeFromParent(true);
        --candyCount_;
        break;
      default:
        break;
    }
  }
}

// Stops the swim, moves the frog back and shrinks the obstacle away. Stopping the swim also
// cancels its closing turn, so the push brings its own turn back to 0.
void Level24::pushFrogBackFrom(CollisionSprite& obstacle) {
  // The obstacle's position is relative to the grid and the frog's to the layer; both must be in
  // layer space before their distance means anything.
  const engine::Vec2 at = convertToNodeSpace(currentGridNode_->convertToWorldSpace(obstacle.position()));
  const float distance = at.distance(frog_->position());
  while (frog_->getActionByTag(kSwimTag)) frog_->stopActionByTag(kSwimTag);
  const engine::Vec2 back =
      pushBack(frogVectorDirect_, obstacle.collisionRadius(), frog_->collisionRadius(), distance);
  // Tagged so that the next tap ends it like a swim: its turn would fight the new one.
  engine::Ptr<engine::Spawn> push = engine::Spawn::create(engine::MoveBy::create(kPushSeconds, back),
                                                          engine::RotateTo::create(kTurnBackSeconds, 0));
  push->setTag(kPushTag);
  frog_->runAction(push);

  obstacle.setColisionType(kScenery);  // it counts once
  obstacle.runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kShrinkSeconds, 0)),
                                              removeLater(this)));
}

// ---- Fish -----------------------------------------------------------------------------------------------

void Level24::generateFish() {
  // The lower bound of 1 keeps the remainder defined; with three variants the kind is 0, 1 or 2.
  const size_t kind = engine::rng::rand() % static_cast<uint32_t>(std::max(fishVariants_, 1));
  const bool low = engine::rng::rand() % 2 == 1;
  const bool right = engine::rng::rand() % 2 == 1;
  // Waits 1, 2 or 3 s and then crosses in 5 to 14 s, so a fish hands over to its successor after 6
  // to 17 s.
  const float delay = 1.0f + static_cast<float>(engine::rng::rand() % 3);
  const float crossing = 5.0f + static_cast<float>(engine::rng::rand() % 10);
  const engine::Ptr<engine::Animation>& animation = fishAnimations_[std::min(kind, fishAnimations_.size() - 1)];
  const float r = fishHeightFraction(engine::rng::rand());
  // Returning here ends this chain of fish, as no sequence is left to ask for the next one.
  if (!hasFrames(animation)) return;

  const engine::Size w = ws();
  engine::Ptr<engine::Sprite> fish = engine::Sprite::createWithSpriteFrame(firstFrame(animation));
  // The fourth kind is drawn facing the other way.
  bool mirrored = kind == 3;
  // Kinds 0 to 2 are thus flipped when swimming right, kind 3 when swimming left.
  if (right) mirrored = !mirrored;
  fish->setFlipX(mirrored);
  const float half = fish->contentSize().width / 2;
  // Measures the same share from the bottom or the top: at height 1000, r = 0.2 gives 200 or 800,
  // and the middle stays free.
  const float y = low ? r * w.height : w.height - r * w.height;
  // Half a width beyond the edge hides the fish at both ends: one 100 wide on a 1000 wide screen
  // travels from -50 to 1050.
  const engine::Vec2 start{right ? -half : w.width + half, y};
  const engine::Vec2 end{right ? w.width + half : -half, y};
  fish->setPosition(start);
  addChild(fish, kFishZ);
  fish->runAction(engine::RepeatForever::create(engine::Animate::create(animation, false)));
  // The successor is requested before the removal, because removing the fish with cleanup also
  // stops the sequence that is running on it.
  fish->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(crossing, end),
                                           callLevel(this, &Level24::generateFish), removeLater(this)));
}

void Level24::removeNode(engine::Node* node) {
  // Cleanup ends the node's actions too, including the endless ones such as a fish's animation.
  if (node) node->removeFromParent(true);
}

}  // namespace bsk
