/*
 * Steps a duel's count-down on a label: tick lowers the caller's counter, show resets the label
 * and fits the text, and a fade followed by the caller's action closes the step. The functions
 * keep no state of their own, so the counter and the label stay with the level.
 */
#include "game/minigames/DuelCountDown.h"

#include <algorithm>

#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"

namespace bsk {

std::string DuelCountDown::text(int countDown) {
  if (countDown != 0) return TextFormat::format("%i", countDown);
  engine::Ptr<LanguageManager> texts = LanguageManager::sharedManager();
  return texts ? texts->localizedStringWithKey(kGoKey) : std::string(kGoKey);
}

void DuelCountDown::show(LocalizedLabel& label, int countDown, float windowWidth) {
  label.stopAllActions();
  label.setOpacity(255);
  label.setString(text(countDown));
  const float width = label.contentSize().width;
  // With a window 480 wide, a text 400 wide gets 0.9 * 480 / 400 = 1.08 instead of 2.5. A width of
  // 0 skips the division.
  label.setScale(width > 0 ? std::min(kScale, kMaxWidth * windowWidth / width) : kScale);
}

engine::Ptr<LocalizedLabel> DuelCountDown::makeLabel(int start, const std::string& font, engine::Size window) {
  engine::Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(TextFormat::format("%i", start - 1), font);
  if (label) label->setPosition(window.width / 2, window.height / 2);
  return label;
}

void DuelCountDown::tick(int& countDown, LocalizedLabel* label, float windowWidth, float fadeSeconds,
                         engine::Ptr<engine::FiniteTimeAction> then) {
  // The count goes down even without a label, but `then` is not run in that case.
  --countDown;
  if (!label) return;
  show(*label, countDown, windowWidth);
  label->runAction(engine::Sequence::create(engine::FadeTo::create(fadeSeconds, 0), std::move(then)));
}

}  // namespace bsk
