/*
 * Asks the player to rate the game, using a pop-up with an animated frog and three answer buttons
 * in place of the close cross. initWithColor builds the pop-up first, since the frog, answers and
 * text are all children of its background. Each answer updates the stored rate counter, if
 * affectToRateProgress_ allows it, and then closes the pop-up; yes also opens the review page
 * through the shared opener.
 */
#include "game/ui/RateItLayer.h"

#include <mutex>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ContainerActions.h"
#include "engine/core/TextFields.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

// Guards sharedOpener, which is read and replaced only under this lock.
std::mutex openerMutex;
engine::Ptr<engine::UrlOpener> sharedOpener;

// Where the frog sits, as fractions of the background's size.
constexpr float kFrogX = 0.12f;
constexpr float kFrogY = 0.18f;
constexpr float kAnswerX = 0.5f;

struct Answer {
  void (RateItLayer::*selector)();
  const char* frame;
  const char* key;
  float y;  // fraction of the background's height
};

// One row per button, from top to bottom: on a background 300 high they sit at y 156, 99 and 45.
constexpr Answer kAnswers[] = {
    {&RateItLayer::selectorYes, "rate-button1.png", "rate it yes", 0.52f},
    {&RateItLayer::selectorNo, "rate-button2.png", "rate it no", 0.33f},
    {&RateItLayer::selectorLater, "rate-button2.png", "rate it later", 0.15f},
};

}  // namespace

// With a null opener, a yes answer still counts and closes but opens no page.
void RateItLayer::setUrlOpener(engine::Ptr<engine::UrlOpener> opener) {
  std::lock_guard lock(openerMutex);
  sharedOpener = std::move(opener);
}

engine::Ptr<engine::UrlOpener> RateItLayer::urlOpener() {
  std::lock_guard lock(openerMutex);
  // The caller gets its own reference, so the opener stays alive for its use even if another
  // replaces it meanwhile.
  return sharedOpener;
}

engine::Ptr<RateItLayer> RateItLayer::rateItWithColor(engine::Color4B color, float width, float height) {
  auto layer = engine::make<RateItLayer>();
  if (!layer->initWithColor(color, width, height)) return nullptr;
  return layer;
}

RateItLayer::~RateItLayer() = default;

bool RateItLayer::initWithColor(engine::Color4B color, float width, float height) {
  if (!PopUpLayer::initWithColor(color, width, height)) return false;
  // Set again on each initialisation, so a caller that wants the counter left alone must clear it
  // afterwards.
  affectToRateProgress_ = true;
  textLabels_.clear();
  text_.reset();

  // Both sheets are loaded before the frog and answers, which look their frames up by name.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kButtonSheet);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFrogSheet);
  addFrog();
  for (const Answer& answer : kAnswers) addAnswer(answer.selector, answer.frame, answer.key, answer.y);

  // Hiding alone is not enough, because a button's touch test ignores visibility; the player has
  // to choose an answer.
  closeButton()->setEnable(false);
  closeButton()->setVisible(false);
  return true;
}

void RateItLayer::addFrog() {
  // The frames "rate-it0001.png", "rate-it0002.png", ... up to the first one missing.
  std::vector<engine::Ptr<engine::DisplayFrame>> frames;
  engine::Ptr<engine::SpriteFrame> first;
  // Numbering must have no gaps: with frames 1, 2 and 4 in the cache, only 1 and 2 play.
  for (int i = 1;; ++i) {
    engine::Ptr<engine::SpriteFrame> frame =
        engine::SpriteFrameCache::instance().spriteFrameByName(TextFormat::frameName(kFrogFrameFormat, i));
    if (!frame) break;
    if (!first) first = frame;
    frames.push_back(frame);
  }
  const engine::Size bg = bgSprite()->contentSize();
  // Without frame 1 the sprite is still requested by name, and the empty frame list means no
  // animation is started.
  engine::Ptr<engine::Sprite> frog = first ? engine::Sprite::createWithSpriteFrame(first)
                                           : engine::Sprite::createWithSpriteFrameName(
                                                 TextFormat::frameName(kFrogFrameFormat, 1));
  frog->setPosition(bg.width * kFrogX, bg.height * kFrogY);
  bgSprite()->addChild(frog);
  if (!frames.empty()) {
    frog->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), kFrogFrameDelay))));
  }
}

void RateItLayer::addAnswer(void (RateItLayer::*selector)(), const char* frame, const char* key, float y) {
  const engine::Size bg = bgSprite()->contentSize();
  engine::Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, selector);
  // The picture reacts to presses while the caption, added after it with false, keeps its look.
  button->addLayer(engine::Sprite::createWithSpriteFrameName(frame), true);
  auto label = LocalizedLabel::labelWithString(LanguageManager::sharedManager()->localizedStringWithKey(key),
                                               kAnswerFont);
  // A missing label leaves a button without a caption that still answers.
  if (label) {
    label->setScale(kAnswerScale);
    button->addLayer(label, false);
  }
  button->setPosition(bg.width * kAnswerX, bg.height * y);
  bgSprite()->addChild(button);
}

// Replaces the message, one label per line. Call it after initWithColor, as it needs the
// background. With nullopt it clears the stored text but leaves the labels already made in place.
void RateItLayer::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  if (!text_) return;
  // The background holds its own references, so emptying the list alone would leave the old lines
  // drawn.
  for (const engine::Ptr<engine::Node>& label : textLabels_) label->removeFromParent(true);
  textLabels_.clear();

  const engine::Size bg = bgSprite()->contentSize();
  const bool characters = LanguageManager::sharedManager()->currentLanguageIsCharacters();
  const std::vector<std::string_view> lines = engine::splitLines(*text_);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto label = LocalizedLabel::labelWithString(std::string(lines[i]), kTextFont);
    if (!label) continue;
    // Lines go downwards by index: the third sits 2 * kLineStep of the background's height below
    // the first. A line whose label could not be made still takes up its row.
    label->setPosition(bg.width * 0.5f, bg.height * kFirstLineY - static_cast<float>(i) * bg.height * kLineStep);
    if (characters) {
      label->setScale(kCharactersTextScale);
      label->setColor(kCharactersTextColor);
    }
    bgSprite()->addChild(label);
    textLabels_.push_back(label);
  }
}

// Yes and no both stop the counter, while later resets it.
void RateItLayer::selectorYes() {
  if (affectToRateProgress_) StorageInterface::stopRateCounter();
  if (engine::Ptr<engine::UrlOpener> opener = urlOpener()) {
    opener->open(engine::Settings::shared().string(kReviewPageSetting));
  }
  // Kept last: closing can release the last reference when this is called other than through a
  // button, so no member may be used after it.
  closePopUp();
}

void RateItLayer::selectorNo() {
  if (affectToRateProgress_) StorageInterface::stopRateCounter();
  closePopUp();
}

void RateItLayer::selectorLater() {
  if (affectToRateProgress_) StorageInterface::resetRateCounter();
  closePopUp();
}

}  // namespace bsk
