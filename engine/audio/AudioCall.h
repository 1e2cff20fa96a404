#pragma once
// One call made on the audio engine, as the recording backend logs it for tests.

#include <string>

#include "engine/audio/SoundId.h"

namespace engine {

enum class AudioCallKind {
  PreloadEffect,   // file; loaded: whether it could be loaded
  UnloadEffect,    // file
  PlayEffect,      // file, params, id (kNoSound when unloadable), loaded, fromSource
  StopEffect,      // id; loaded: whether a sound was playing under it and stopped
  PauseEffect,     // id, file; loaded: whether a playing sound was held
  ResumeEffect,    // id, file; loaded: whether a held sound went on
  EffectsVolume,   // value
  PlayMusic,       // file, params.loop, loaded: whether the track could be started
  StopMusic,
  PauseMusic,
  ResumeMusic,
  RewindMusic,
  MusicVolume,     // value
  Mute,            // flag
  Enabled,         // flag
};

struct AudioCall {
  AudioCallKind kind = AudioCallKind::PlayEffect;
  double time = 0;  // the engine's clock when it was made, seconds
  std::string file;
  EffectParams params;
  SoundId id = 0;
  float value = 0;
  bool loaded = false;
  bool fromSource = false;
  bool flag = false;
};

}  // namespace engine
