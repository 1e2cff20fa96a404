#pragma once
// The sounds a tappable frog makes, one sound source per file, kept for the frog's life so a
// sound is not cut off when the tap handler returns.
//
// Playing a file whose source still plays does nothing (a quick second tap does not restart
// the sound); a file the audio facade cannot load is silent. Main thread.

#include <map>
#include <string>

#include "engine/audio/SoundSource.h"

namespace bsk {

class FrogSound {
 public:
  void play(const std::string& file);

 private:
  std::map<std::string, engine::Ptr<engine::SoundSource>> sources_;
};

}  // namespace bsk
