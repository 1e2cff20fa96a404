#include "game/minigames/DuelCountDown.h"

#include <algorithm>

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
  label.setScale(width > 0 ? std::min(kScale, kMaxWidth * windowWidth / width) : kScale);
}

}  // namespace bsk
