/*
 * Does the bookkeeping for effects and music (voices, ids, volumes, pauses and a clock) and leaves
 * the sound itself to hooks such as startVoice and startMusicOutput. playEffect finds or loads a
 * buffer, playBuffer puts it into one of kSlots voices, and the returned id leads back to that
 * voice through ids_. Time moves only through advance(), and it decides when a sound is over
 * unless the hooks voiceBusy or musicBusy give an answer. Entry points take mutex_, while helpers
 * such as bufferFor, stopSlot and applyVolumes expect it to be held and must not lock it again.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <limits>

#include "engine/audio/SoundFileInfo.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/platform/Folders.h"

namespace engine {

namespace {

// Clock comparisons allow for float frame steps summed up (30 x 1/60 s is 0.50000004 s).
constexpr double kClockSlack = 1e-9;

// A local static is built on first use, so shared() also works while other statics are still being
// initialised.
std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

Ptr<AudioEngine>& sharedSlot() {
  static Ptr<AudioEngine> engine;
  return engine;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Creates and keeps a recording engine if none was set, so callers need no null check. After
// setShared(nullptr) the next call makes a fresh one.
Ptr<AudioEngine> AudioEngine::shared() {
  std::lock_guard<std::mutex> guard(sharedMutex());
  Ptr<AudioEngine>& engine = sharedSlot();
  if (!engine) engine = make<RecordingAudioEngine>();
  return engine;
}

void AudioEngine::setShared(Ptr<AudioEngine> engine) {
  std::lock_guard<std::mutex> guard(sharedMutex());
  sharedSlot() = std::move(engine);
}

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

// Affects later lookups only: buffers already cached under a name stay. An empty resolver brings
// back the lookup through Folders.
void AudioEngine::setResolver(Resolver resolver) {
  std::lock_guard<std::mutex> guard(mutex_);
  resolver_ = std::move(resolver);
}

// Called with mutex_ held, so a resolver that calls back into this engine would deadlock.
std::optional<std::filesystem::path> AudioEngine::resolve(const std::string& file) const {
  if (resolver_) return resolver_(file);
  return Folders::shared().resourcePath(file);
}

// Stamps the engine's own clock, so logged times follow the steps given to advance() and not real
// time.
AudioCall AudioEngine::call(AudioCallKind kind) const {
  AudioCall c;
  c.kind = kind;
  c.time = now_;
  return c;
}

// Takes only the length from the file, which is enough for the clock to time a voice.
std::shared_ptr<SoundBuffer> AudioEngine::loadBuffer(const std::string& file, const std::filesystem::path& path) {
  const std::optional<SoundFileInfo> info = SoundFileInfo::read(path);
  if (!info) return nullptr;
  return std::make_shared<SoundBuffer>(file, info->seconds());
}

// The cache key is the name as given, not the resolved path. Failures are not cached, so a missing
// file is looked up again on the next call.
std::shared_ptr<const SoundBuffer> AudioEngine::bufferFor(const std::string& file) {
  if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
  const std::optional<std::filesystem::path> path = resolve(file);
  if (!path) return nullptr;
  std::shared_ptr<const SoundBuffer> buffer = loadBuffer(file, *path);
  if (buffer) buffers_.emplace(file, buffer);
  return buffer;
}

// ---- Effects ------------------------------------------------------------------------------

bool AudioEngine::preloadEffect(const std::string& file) {
  std::lock_guard<std::mutex> guard(mutex_);
  AudioCall c = call(AudioCallKind::PreloadEffect);
  c.file = file;
  c.loaded = bufferFor(file) != nullptr;
  record(c);
  return c.loaded;
}

void AudioEngine::unloadEffect(const std::string& file) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Drops only the cache's share: a voice still playing the buffer holds its own and goes on.
  buffers_.erase(file);
  AudioCall c = call(AudioCallKind::UnloadEffect);
  c.file = file;
  record(c);
}

bool AudioEngine::isEffectLoaded(const std::string& file) const {
  std::lock_guard<std::mutex> guard(mutex_);
  return buffers_.contains(file);
}

// A failed load is logged here because playBuffer takes its file name from the buffer. The load
// comes before the enabled test in playBuffer, so a disabled engine still fills the cache.
SoundId AudioEngine::playEffect(const std::string& file, const EffectParams& params) {
  std::shared_ptr<const SoundBuffer> buffer;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    buffer = bufferFor(file);
    if (!buffer) {
      AudioCall c = call(AudioCallKind::PlayEffect);
      c.file = file;
      c.params = params;
      c.id = kNoSound;
      record(c);
      return kNoSound;
    }
  }
  // The lock is released by now, as playBuffer takes the same mutex itself.
  return playBuffer(buffer, params);
}

SoundId AudioEngine::playBuffer(const std::shared_ptr<const SoundBuffer>& buffer, const EffectParams& params,
                                bool fromSource) {
  std::lock_guard<std::mutex> guard(mutex_);
  AudioCall c = call(AudioCallKind::PlayEffect);
  c.file = buffer ? buffer->file() : std::string();
  c.params = params;
  c.fromSource = fromSource;
  c.id = kNoSound;
  // A refused sound is still logged, with kNoSound and loaded left false.
  if (!buffer || !enabled_) {
    record(c);
    return kNoSound;
  }
  // May stop the oldest voice to make room, in which case a StopEffect is logged ahead of this
  // PlayEffect.
  const int slot = freeSlot();
  Voice& voice = voices_[static_cast<size_t>(slot)];
  voice.buffer = buffer;
  voice.params = params;
  // A 1.5 s sound started at 2.0 ends at 3.5; a loop never ends by the clock.
  voice.endsAt = params.loop ? std::numeric_limits<double>::infinity() : now_ + buffer->seconds();
  voice.order = nextOrder_++;
  voice.active = true;
  // Issued after freeSlot, because stopSlot still has to read the slot's old id for its log entry.
  const SoundId id = ids_.issue(slot);
  startVoice(slot, *buffer, params, voiceVolume(voice));
  c.id = id;
  c.loaded = true;
  record(c);
  return id;
}

// The order of the tests matters. A paused voice keeps its slot even after the clock has passed
// its endsAt; next comes the backend's answer, if it has one, and the clock decides last.
bool AudioEngine::slotBusy(int slot) const {
  const Voice& voice = voices_[static_cast<size_t>(slot)];
  if (!voice.active) return false;
  if (voice.paused) return true;
  if (std::optional<bool> busy = voiceBusy(slot)) return *busy;
  return now_ + kClockSlack < voice.endsAt;
}

// Takes the first idle slot. If all are busy it stops the voice that started first, even a looping
// or paused one: with orders 7, 3 and 9 that is the voice with 3.
int AudioEngine::freeSlot() {
  int oldest = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!slotBusy(slot)) {
      // Clears what an ended sound left behind, including its share of the buffer.
      voices_[static_cast<size_t>(slot)] = Voice{};
      return slot;
    }
    if (voices_[static_cast<size_t>(slot)].order < voices_[static_cast<size_t>(oldest)].order) oldest = slot;
  }
  stopSlot(oldest);
  return oldest;
}

// The id and file are read for the log before the voice is reset, since the reset drops the
// buffer.
void AudioEngine::stopSlot(int slot) {
  Voice& voice = voices_[static_cast<size_t>(slot)];
  if (!voice.active) return;
  stopVoice(slot);
  AudioCall c = call(AudioCallKind::StopEffect);
  c.id = ids_.currentId(slot);
  c.file = voice.buffer ? voice.buffer->file() : std::string();
  c.loaded = true;
  record(c);
  voice = Voice{};
}

void AudioEngine::stopEffect(SoundId id) {
  std::lock_guard<std::mutex> guard(mutex_);
  const std::optional<int> slot = ids_.slotOf(id);
  // A sound that has run out may still be marked active; slotBusy sees that it is over, so the
  // call is logged as having stopped nothing.
  if (slot && slotBusy(*slot)) {
    stopSlot(*slot);
    return;
  }
  AudioCall c = call(AudioCallKind::StopEffect);
  c.id = id;
  record(c);  // stopped nothing
}

bool AudioEngine::isEffectPlaying(SoundId id) const {
  std::lock_guard<std::mutex> guard(mutex_);
  const std::optional<int> slot = busySlotOf(id);
  // A paused voice still counts as busy, so it has to be ruled out here.
  return slot && !voices_[static_cast<size_t>(*slot)].paused;
}

// Gives nothing for an id whose sound is over, so pause and resume cannot revive a finished voice.
std::optional<int> AudioEngine::busySlotOf(SoundId id) const {
  const std::optional<int> slot = ids_.slotOf(id);
  if (!slot || !slotBusy(*slot)) return std::nullopt;
  return slot;
}

// A slot of -1 means the id led to no busy voice; the entry then has no file name.
void AudioEngine::recordEffectCall(AudioCallKind kind, SoundId id, int slot, bool done) {
  AudioCall c = call(kind);
  c.id = id;
  if (slot >= 0 && voices_[static_cast<size_t>(slot)].buffer) c.file = voices_[static_cast<size_t>(slot)].buffer->file();
  c.loaded = done;
  record(c);
}

bool AudioEngine::pauseEffect(SoundId id) {
  std::lock_guard<std::mutex> guard(mutex_);
  const std::optional<int> slot = busySlotOf(id);
  Voice* voice = slot ? &voices_[static_cast<size_t>(*slot)] : nullptr;
  const bool pausing = voice && !voice->paused;
  if (pausing) {
    pauseVoice(*slot);
    // Keeps the time left, since the clock runs on during the pause. A sound ending at 3.5 and
    // paused at 3.0 has 0.5 left; resumed at 10.0, it ends at 10.5. For a loop the value stays
    // infinite.
    voice->leftWhenPaused = voice->endsAt - now_;
    voice->paused = true;
  }
  recordEffectCall(AudioCallKind::PauseEffect, id, slot.value_or(-1), pausing);
  return pausing;
}

bool AudioEngine::resumeEffect(SoundId id) {
  std::lock_guard<std::mutex> guard(mutex_);
  const std::optional<int> slot = busySlotOf(id);
  Voice* voice = slot ? &voices_[static_cast<size_t>(*slot)] : nullptr;
  const bool resuming = voice && voice->paused;
  if (resuming) {
    voice->paused = false;
    voice->endsAt = now_ + voice->leftWhenPaused;
    resumeVoice(*slot);
  }
  recordEffectCall(AudioCallKind::ResumeEffect, id, slot.value_or(-1), resuming);
  return resuming;
}

bool AudioEngine::isEffectPaused(SoundId id) const {
  std::lock_guard<std::mutex> guard(mutex_);
  const std::optional<int> slot = busySlotOf(id);
  return slot && voices_[static_cast<size_t>(*slot)].paused;
}

// Each stopped voice is logged as its own StopEffect; with nothing playing, nothing is logged.
void AudioEngine::stopAllEffects() {
  std::lock_guard<std::mutex> guard(mutex_);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotBusy(slot)) stopSlot(slot);
  }
}

float AudioEngine::effectsVolume() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
  std::lock_guard<std::mutex> guard(mutex_);
  effectsVolume_ = clamp01(volume);
  applyVolumes();
  AudioCall c = call(AudioCallKind::EffectsVolume);
  // Logs the clamped value: a request for 1.4 appears as 1.
  c.value = effectsVolume_;
  record(c);
}

// The gain is clamped before the multiplication, so a gain of 1.5 at effects volume 0.5 gives 0.5,
// not 0.75. Muting changes only the result, so the stored volumes are back after unmuting.
float AudioEngine::voiceVolume(const Voice& voice) const {
  return muted_ ? 0.0f : clamp01(voice.params.gain) * effectsVolume_;
}

float AudioEngine::musicOutputVolume() const { return muted_ ? 0.0f : musicVolume_; }

// Paused voices count as busy and get the new level too, so they resume at the right volume.
void AudioEngine::applyVolumes() {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotBusy(slot)) setVoiceVolume(slot, voiceVolume(voices_[static_cast<size_t>(slot)]));
  }
  if (music_.active) setMusicOutputVolume(musicOutputVolume());
}

Ptr<SoundSource> AudioEngine::soundSource(const std::string& file) {
  std::shared_ptr<const SoundBuffer> buffer;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    buffer = bufferFor(file);
  }
  if (!buffer) return nullptr;
  return make<SoundSource>(Weak<AudioEngine>(this), std::move(buffer));
}

// Tries the cheap ways first: a cached buffer, then the file's info, and a full load only if both
// fail. Nothing found here enters the cache.
std::optional<double> AudioEngine::durationOf(const std::string& file) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto it = buffers_.find(file); it != buffers_.end()) return it->second->seconds();
  const std::optional<std::filesystem::path> path = resolve(file);
  if (!path) return std::nullopt;
  if (std::optional<SoundFileInfo> info = SoundFileInfo::read(*path)) return info->seconds();
  // Not WAV: let the backend decode it (and forget it again).
  if (std::shared_ptr<SoundBuffer> buffer = loadBuffer(file, *path)) return buffer->seconds();
  return std::nullopt;
}

// ---- Music --------------------------------------------------------------------------------

bool AudioEngine::startMusicOutput(const std::filesystem::path& path, bool /*loop*/, float /*volume*/) {
  // With no output to open, an existing regular file is enough; a missing path or a folder fails.
  return std::filesystem::is_regular_file(path);
}

bool AudioEngine::playMusic(const std::string& file, bool loop) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (music_.active) stopMusicOutput();
  // The old track is gone before the new one is tried, so a failed start leaves no music at all.
  music_ = Music{};
  AudioCall c = call(AudioCallKind::PlayMusic);
  c.file = file;
  c.params.loop = loop;
  const std::optional<std::filesystem::path> path = resolve(file);
  if (path && startMusicOutput(*path, loop, musicOutputVolume())) {
    music_.file = file;
    music_.loop = loop;
    music_.active = true;
    // Looked up by resolved path, the key preloadMusic stores under, which saves reading the file
    // here.
    if (const auto preloaded = musicSeconds_.find(*path); preloaded != musicSeconds_.end()) {
      music_.seconds = preloaded->second;
    } else {
      const std::optional<SoundFileInfo> info = SoundFileInfo::read(*path);
      // Zero stands for an unknown length, which musicRunning treats as never running out.
      music_.seconds = info ? info->seconds() : 0.0;
    }
    // The track is started and then held at once, so that setEnabled(true) can let it go on.
    // `paused` stays false, because nobody asked for a pause.
    if (!enabled_) pauseMusicOutput();
    c.loaded = true;
  }
  record(c);
  return c.loaded;
}

void AudioEngine::preloadMusic(const std::string& file) {
  std::optional<std::filesystem::path> path;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    path = resolve(file);
    if (!path || musicSeconds_.contains(*path)) return;
  }
  // Outside the lock: the main thread keeps playing sounds meanwhile.
  const std::optional<SoundFileInfo> info = SoundFileInfo::read(*path);
  std::lock_guard<std::mutex> guard(mutex_);
  // An unreadable length is stored as 0, so the file is not read again by later preloads.
  musicSeconds_[*path] = info ? info->seconds() : 0.0;
}

void AudioEngine::stopMusic() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (music_.active) stopMusicOutput();
  music_ = Music{};
  record(call(AudioCallKind::StopMusic));
}

void AudioEngine::pauseMusic() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (music_.active && !music_.paused) {
    // A disabled engine already holds the output, so only the flag changes.
    if (enabled_) pauseMusicOutput();
    music_.paused = true;
  }
  record(call(AudioCallKind::PauseMusic));
}

void AudioEngine::resumeMusic() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (music_.active && music_.paused) {
    // While disabled this clears just the flag; setEnabled(true) then resumes the output.
    if (enabled_) resumeMusicOutput();
    music_.paused = false;
  }
  record(call(AudioCallKind::ResumeMusic));
}

void AudioEngine::rewindMusic() {
  std::lock_guard<std::mutex> guard(mutex_);
  // Tests the file name and not `active`: after a restart that failed the name is still there, so
  // another rewind can try again.
  if (!music_.file.empty()) {
    const bool paused = music_.paused;
    stopMusicOutput();
    const std::optional<std::filesystem::path> path = resolve(music_.file);
    music_.active = path && startMusicOutput(*path, music_.loop, musicOutputVolume());
    music_.elapsed = 0;
    music_.paused = paused;
    // The restart begins to sound, so a track that was paused, or belongs to a disabled engine, is
    // held again at its beginning.
    if (music_.active && (paused || !enabled_)) pauseMusicOutput();
  }
  record(call(AudioCallKind::RewindMusic));
}

bool AudioEngine::musicRunning() const {
  if (!music_.active || music_.paused || !enabled_) return false;
  if (std::optional<bool> busy = musicBusy()) return *busy;
  // Loops and tracks of unknown length never end by the clock. A 90 s track stops running once 90
  // s have elapsed, yet `active` stays true, so musicFile() still names it.
  return music_.loop || music_.seconds <= 0 || music_.elapsed + kClockSlack < music_.seconds;
}

bool AudioEngine::isMusicPlaying() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return musicRunning();
}

bool AudioEngine::isMusicPaused() const {
  std::lock_guard<std::mutex> guard(mutex_);
  // Music held only because the engine is disabled does not count as paused.
  return music_.active && music_.paused;
}

std::string AudioEngine::musicFile() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return music_.active ? music_.file : std::string();
}

float AudioEngine::musicVolume() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return musicVolume_;
}

void AudioEngine::setMusicVolume(float volume) {
  std::lock_guard<std::mutex> guard(mutex_);
  musicVolume_ = clamp01(volume);
  // While muted the new volume is stored but 0 goes to the output.
  if (music_.active) setMusicOutputVolume(musicOutputVolume());
  AudioCall c = call(AudioCallKind::MusicVolume);
  c.value = musicVolume_;
  record(c);
}

// ---- State ----------------------------------------------------------------------------------

bool AudioEngine::isMuted() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return muted_;
}

// Sounds go on silently and the clock still times them, unlike with setEnabled(false), which stops
// effects and holds music.
void AudioEngine::setMute(bool mute) {
  std::lock_guard<std::mutex> guard(mutex_);
  muted_ = mute;
  applyVolumes();
  AudioCall c = call(AudioCallKind::Mute);
  c.flag = mute;
  record(c);
}

bool AudioEngine::isEnabled() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return enabled_;
}

void AudioEngine::setEnabled(bool enabled) {
  std::lock_guard<std::mutex> guard(mutex_);
  AudioCall c = call(AudioCallKind::Enabled);
  c.flag = enabled;
  record(c);
  // Setting the same value again is logged but changes nothing.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    for (int slot = 0; slot < kSlots; ++slot) {
      // Effects are stopped for good and do not return when the engine is enabled again. Their
      // StopEffect entries follow the Enabled entry.
      if (slotBusy(slot)) stopSlot(slot);
    }
    // Leaves music_.paused alone, so a track paused by the caller stays paused after the engine is
    // enabled again.
    if (music_.active && !music_.paused) pauseMusicOutput();
  } else if (music_.active && !music_.paused) {
    resumeMusicOutput();
  }
}

// ---- Clock ----------------------------------------------------------------------------------

void AudioEngine::advance(float dt) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Zero and negative steps are ignored, so the clock cannot run backwards.
  if (dt <= 0) return;
  now_ += dt;
  // Music counts its own elapsed time, which stands still while it is paused or the engine is
  // disabled; voices compare their endsAt with now_ instead.
  if (music_.active && !music_.paused && enabled_) music_.elapsed += dt;
}

double AudioEngine::now() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return now_;
}

}  // namespace engine
