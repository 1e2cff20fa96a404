/*
 * Gives sprites a contact box that is made when first asked for, then compares two such boxes as
 * upright world rectangles. The contact test and the direction vector both go through
 * collisionBoxRect, which makes a missing box itself, so callers need no set-up step.
 */
#include "game/minigames/Level22CollisionSprite.h"

namespace bsk {

engine::Ptr<Level22CollisionSprite> Level22CollisionSprite::spriteWithSpriteFrame(
    engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level22CollisionSprite> sprite = engine::make<Level22CollisionSprite>();
  if (frame ? !sprite->initWithSpriteFrame(std::move(frame)) : !sprite->init()) return nullptr;
  return sprite;
}

engine::Vec2 Level22CollisionSprite::collisionBoxCentre() const {
  return {contentSize().width / 2, contentSize().height / 2};
}

engine::Node* Level22CollisionSprite::collisionBox() {
  if (!collisionBox_) {
    collisionBox_ = engine::create<engine::Node>();
    collisionBox_->setAnchorPoint({0.5f, 0.5f});
    collisionBox_->setContentSize(contentSize());
    collisionBox_->setPosition(collisionBoxCentre());
    addChild(collisionBox_);
  }
  return collisionBox_.get();
}

void Level22CollisionSprite::recentreCollisionBox() {
  // Before the box exists there is nothing to move, since collisionBox places it on the centre
  // when it makes it.
  if (collisionBox_) collisionBox_->setPosition(collisionBoxCentre());
}

engine::Rect Level22CollisionSprite::collisionBoxRect() {
  engine::Node* box = collisionBox();
  const engine::Vec2 centre = convertToWorldSpace(box->position());
  const engine::Size size{box->contentSize().width * box->scaleX(), box->contentSize().height * box->scaleY()};
  return {centre - engine::Vec2{size.width / 2, size.height / 2}, size};
}

bool Level22CollisionSprite::isContactWithSprite(Level22CollisionSprite& other) {
  const engine::Rect mine = collisionBoxRect(), theirs = other.collisionBoxRect();
  // Written as a negated test so that zero, negative and NaN sizes all count as empty.
  const auto empty = [](const engine::Rect& r) { return !(r.size.width > 0 && r.size.height > 0); };
  return !empty(mine) && !empty(theirs) && mine.intersectsRect(theirs);
}

engine::Vec2 Level22CollisionSprite::collisionVectorToSprite(Level22CollisionSprite& other) {
  const engine::Vec2 d = other.collisionBoxRect().center() - collisionBoxRect().center();
  const float length = d.length();
  // Boxes with one shared centre would divide by zero, so they give the zero vector.
  return length > 0 ? d / length : engine::Vec2{};
}

}  // namespace bsk
