/*
 * Loads a source on first play and reuses it; a failed load leaves a null entry, so the next play
 * tries again.
 */
#include "game/level/FrogSound.h"

#include "game/ui/AudioFacade.h"

namespace bsk {

void FrogSound::play(const std::string& file) {
  engine::Ptr<engine::SoundSource>& source = sources_[file];
  if (!source) source = AudioFacade::sharedEngine()->soundSourceForFile(file);
  if (!source || source->isPlaying()) return;
  source->play();
}

}  // namespace bsk
