/*
 * Assembles a conveyor belt from sprite frames and slides its two runs in opposite directions.
 * init builds both runs and keeps them as members, so it must succeed before moveTransporter is
 * called. The two slides share one duration, and the lower one alone carries the end-of-move call
 * that reaches the delegate.
 */
#include "game/minigames/Level19Transporter.h"

#include "engine/actions/ContainerActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/render/Sprite.h"
#include "game/minigames/CustomEaseBackOut.h"

namespace bsk {

namespace {

// The same frame is added twice: anchor x 1 ends one half at `at`, anchor x 0 starts the other
// there.
void addHalves(engine::Node& belt, const char* frame, engine::Vec2 at, int z) {
  for (const engine::Vec2 anchor : {engine::Vec2{1, 0.5f}, engine::Vec2{0, 0.5f}}) {
    engine::Ptr<engine::Sprite> half = engine::Sprite::createWithSpriteFrameName(frame);
    half->setAnchorPoint(anchor);
    half->setPosition(at);
    belt.addChild(half, z);
  }
}

}  // namespace

engine::Ptr<engine::Node> Level19Transporter::run(const char* frame) {
  engine::Ptr<engine::Node> node = engine::create<engine::Node>();
  float width = 0, height = 0;
  std::vector<engine::Ptr<engine::Sprite>> pieces;
  for (int k = 0; k < kPieces; ++k) {
    engine::Ptr<engine::Sprite> piece = engine::Sprite::createWithSpriteFrameName(frame);
    piece->setAnchorPoint({0, 0.5f});
    width = piece->contentSize().width;
    height = piece->contentSize().height;
    pieces.push_back(piece);
  }
  node->setContentSize({kPieces * width, height});
  for (int k = 0; k < kPieces; ++k) {
    const float fk = static_cast<float>(k);
    // Each piece starts 1 point further left than plain tiling: 100-point pieces sit at 0, 99, 198
    // and 297, in a node 400 wide.
    pieces[static_cast<size_t>(k)]->setPosition({fk * width - fk, height / 2});
    node->addChild(pieces[static_cast<size_t>(k)]);
  }
  return node;
}

bool Level19Transporter::init() {
  if (!Node::init()) return false;
  addHalves(*this, kBodyFrame, {0, 0}, 2);
  // Never added to the belt; it only supplies the height that places the other parts.
  engine::Ptr<engine::Sprite> probe = engine::Sprite::createWithSpriteFrameName(kBodyFrame);
  const float bodyHeight = probe->contentSize().height;

  topNode_ = run(kTopFrame);
  topNode_->setAnchorPoint({0.5f, 0});
  topNode_->setPosition({0, bodyHeight / 2});
  addChild(topNode_, 3);

  bottomNode_ = run(kBottomFrame);
  bottomNode_->setAnchorPoint({0.5f, 1});
  bottomNode_->setPosition({0, -bodyHeight / 2});
  addChild(bottomNode_, 4);

  engine::Ptr<engine::Sprite> motor = engine::Sprite::createWithSpriteFrameName(kMotorFrame);
  motor->setPosition({0, kMotorHeightOfBody * bodyHeight});
  addChild(motor, 5);
  addHalves(*this, kLegsFrame, {0, -bodyHeight / 2}, 1);
  return true;
}

void Level19Transporter::moveTransporter(float steps, float seconds) {
  const float quarter = 1.0f / kPieces;
  topNode_->stopAllActions();
  // MoveBy is relative, so without this reset successive moves would add up. With a 400-point run,
  // 1 step ends at x = 100.
  topNode_->setPosition({0, topNode_->position().y});
  topNode_->runAction(CustomEaseBackOut::actionWithAction(
      engine::MoveBy::create(seconds, {steps * quarter * topNode_->contentSize().width, 0})));
  // Stopping here also drops a pending finishMove, so an interrupted move is not reported.
  bottomNode_->stopAllActions();
  bottomNode_->setPosition({0, bottomNode_->position().y});
  bottomNode_->runAction(engine::Sequence::create(
      CustomEaseBackOut::actionWithAction(
          engine::MoveBy::create(seconds, {-steps * quarter * bottomNode_->contentSize().width, 0})),
      engine::CallFunc::create(this, &Level19Transporter::finishMove)));
}

void Level19Transporter::finishMove() {
  delegate_.with([this](Level19TransporterDelegate& d) { d.finishMoveTransporter(this); });
}

}  // namespace bsk
