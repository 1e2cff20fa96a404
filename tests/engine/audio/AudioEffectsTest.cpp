/*
 * Drives a recording engine over WAV files that the tests write into a scratch folder, so that
 * lengths, slots and logged calls can be checked without any sound hardware. Time moves in steps
 * of 1/60 s that the tests hand to the engine, which lets them name the exact frame on which a
 * sound ends. The engine appends each request to a log, failed ones too, and the tests read it
 * back by kind to see what was asked and whether it took effect. Sounds are followed by id or
 * through a source object, and one test shares the engine with a second thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AudioFixture.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/audio/SoundIdAllocator.h"

namespace engine {
namespace {

using testing::runFrames;
using testing::ScratchFolder;
using testing::WavSpec;
using testing::writeWav;

class AudioEffectsTest : public ::testing::Test {
 protected:
  // The resolver has to be in place before a test names a file, since the engine finds files only
  // through it.
  void SetUp() override {
    engine->setResolver(testing::resolverFor(folder));
    writeWav(folder, "half.caf", {});  // 22050 frames at 44100 Hz: 0.5 s
  }
  int countOf(AudioCallKind kind) const { return static_cast<int>(engine->calls(kind).size()); }

  // Declared before the engine and so destroyed after it: the files are still there while the
  // engine goes away.
  ScratchFolder folder;
  Ptr<RecordingAudioEngine> engine = make<RecordingAudioEngine>();
};

// The bytes are WAV whatever the name says, so an engine that chose its reader by extension would
// fail on the .mp3 and .m4a cases.
TEST_F(AudioEffectsTest, DurationsAreExactToTheSampleWhateverTheExtension) {
  struct Case {
    const char* name;
    WavSpec spec;
  };
  // Frame counts just off a round length show up rounding: 22051 frames at 44100 Hz last about
  // 0.500023 s, not 0.5, and one frame at 8000 Hz lasts 0.000125 s.
  const Case cases[] = {
      {"mono16.caf", {44100, 1, 16, 22051, false}},
      {"stereo8.mp3", {22050, 2, 8, 7, false}},
      {"float.m4a", {48000, 2, 32, 48001, true}},
      {"one-frame.caf", {8000, 1, 16, 1, false}},
  };
  for (const Case& c : cases) {
    writeWav(folder, c.name, c.spec);
    const double exact = double(c.spec.frames) / c.spec.sampleRate;
    SCOPED_TRACE(c.name);
    const std::optional<SoundFileInfo> info = SoundFileInfo::read(folder / c.name);
    // The pointer is followed on the next line, so a failed read has to end the test here.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, c.spec.frames);
    // No length is negative, so the -1 for a missing answer can never pass as the exact value.
    EXPECT_DOUBLE_EQ(engine->durationOf(c.name).value_or(-1), exact);
    // Checked before the source is made, so only the length query could have loaded the file.
    EXPECT_FALSE(engine->isEffectLoaded(c.name)) << "asking the length loads nothing";
    Ptr<SoundSource> source = engine->soundSource(c.name);
    ASSERT_TRUE(source);
    EXPECT_DOUBLE_EQ(source->duration(), exact);
  }
  // Making a source and asking its length must not count as a play.
  EXPECT_TRUE(engine->calls(AudioCallKind::PlayEffect).empty());
}

TEST_F(AudioEffectsTest, UnloadableFilesAnswerNoSound) {
  // RIFF and WAVE stand where a reader looks for them, so this file passes a check of the
  // signature alone and has to fail on what follows.
  folder.write("garbage.caf", "RIFF....WAVEnot really");
  folder.write("empty.caf", "");
  // The two path cases lead out of the folder: half.caf does exist inside it, but "../half.caf"
  // must not reach it or anything else.
  for (const char* name : {"missing.caf", "garbage.caf", "empty.caf", "../half.caf", "/etc/passwd", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine->playEffect(name), kNoSound);
    EXPECT_FALSE(engine->preloadEffect(name));
    EXPECT_FALSE(engine->soundSource(name));
    EXPECT_FALSE(engine->durationOf(name));
    EXPECT_FALSE(engine->isEffectLoaded(name));
  }
  // The value a failed play answers can be handed straight back to the engine, so callers need not
  // test for it first.
  engine->stopEffect(kNoSound);
  EXPECT_FALSE(engine->isEffectPlaying(kNoSound));
  const std::vector<AudioCall> plays = engine->calls(AudioCallKind::PlayEffect);
  // Six names give six entries: a failed play is logged, while preloads, sources and length
  // queries add no play of their own.
  ASSERT_EQ(plays.size(), 6u);
  EXPECT_EQ(plays[0].file, "missing.caf");
  EXPECT_EQ(plays[0].id, kNoSound);
  EXPECT_FALSE(plays[0].loaded);
}

TEST_F(AudioEffectsTest, AnEffectPlaysForItsLengthInFramesAndIsLogged) {
  const SoundId id = engine->playEffect("half.caf", 1.5f, -0.25f, 0.75f);
  ASSERT_NE(id, kNoSound);
  // 0 has to stay free as well, because a source without a sound answers it as its id.
  ASSERT_NE(id, 0u);
  const std::vector<AudioCall> plays = engine->calls(AudioCallKind::PlayEffect);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].file, "half.caf");
  EXPECT_EQ(plays[0].params, (EffectParams{1.5f, -0.25f, 0.75f, false}));
  EXPECT_EQ(plays[0].id, id);
  EXPECT_FALSE(plays[0].fromSource);
  EXPECT_TRUE(engine->isEffectLoaded("half.caf")) << "playing loads the file into the cache";

  // 22050 / 44100 = 0.5 s, which is 30 frames of 1/60 s. Stepping 29 and then 1 pins the end to
  // one frame.
  runFrames(*engine, 29);
  EXPECT_TRUE(engine->isEffectPlaying(id));
  runFrames(*engine, 1);  // 30 frames = 0.5 s
  EXPECT_FALSE(engine->isEffectPlaying(id));

  const SoundId looping = engine->playEffect("half.caf", {1, 0, 1, true});
  // 600 frames are 10 s, twenty times the length of the file, so only looping can keep it going.
  runFrames(*engine, 600);
  EXPECT_TRUE(engine->isEffectPlaying(looping));
  engine->stopEffect(looping);
  EXPECT_FALSE(engine->isEffectPlaying(looping));
  const std::vector<AudioCall> stops = engine->calls(AudioCallKind::StopEffect);
  // One entry, not two: the first effect ran out by itself, and that is not logged as a stop.
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].id, looping);
  EXPECT_TRUE(stops[0].loaded);
  EXPECT_DOUBLE_EQ(stops[0].time, engine->now());
}

TEST_F(AudioEffectsTest, AStaleIdNeverStopsTheNewerSoundInItsSlot) {
  const SoundId first = engine->playEffect("half.caf");
  runFrames(*engine, 30);  // ended: its slot is free again
  const SoundId second = engine->playEffect("half.caf");
  ASSERT_NE(second, first);
  // The low six bits of an id are the slot and the bits above count its uses. Equal low bits in
  // two different ids mean the same slot in a later use, the case in which a stale id could hit
  // the wrong sound.
  ASSERT_EQ(second & 63u, first & 63u) << "the fixture wants the slot reused";

  engine->stopEffect(first);
  EXPECT_TRUE(engine->isEffectPlaying(second));
  EXPECT_FALSE(engine->isEffectPlaying(first));
  const std::vector<AudioCall> stops = engine->calls(AudioCallKind::StopEffect);
  // The stale request is logged all the same; its loaded flag tells that it had no effect.
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_FALSE(stops[0].loaded) << "the stale stop stopped nothing";
  engine->stopEffect(second);
  EXPECT_FALSE(engine->isEffectPlaying(second));
}

TEST_F(AudioEffectsTest, WhenEverySlotIsBusyTheOldestSoundIsCut) {
  std::vector<SoundId> ids;
  // These loop, so none can end and free a slot before the extra play needs one.
  for (int i = 0; i < AudioEngine::kSlots; ++i) ids.push_back(engine->playEffect("half.caf", {1, 0, 1, true}));
  const SoundId extra = engine->playEffect("half.caf");
  EXPECT_NE(extra, kNoSound);
  EXPECT_TRUE(engine->isEffectPlaying(extra));
  EXPECT_FALSE(engine->isEffectPlaying(ids.front()));
  // Only the first id gives way; each later one must still be playing.
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(engine->isEffectPlaying(ids[i]));
}

TEST(SoundIdAllocatorTest, IdsSkipTheNoSoundValue) {
  SoundIdAllocator ids(SoundIdAllocator::kMaxSlots);
  const int slot = static_cast<int>(kNoSound & 63u);  // the slot whose ids could collide
  // The slot reaches the bit pattern of kNoSound when its use count gets to kNoSound >> 6, so the
  // loop issues enough ids to go past that point.
  const uint32_t pastCollision = (kNoSound >> 6) + 2;  // generations
  int bad = 0;
  SoundId previous = 0;
  for (uint32_t i = 0; i < pastCollision; ++i) {
    const SoundId id = ids.issue(slot);
    // Failures are counted rather than expected one by one, which keeps a very long loop to a
    // single report. The comparison with the previous id catches only direct repeats.
    if (id == kNoSound || id == 0 || id == previous) ++bad;
    previous = id;
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(ids.slotOf(previous), slot);
  EXPECT_FALSE(ids.slotOf(kNoSound));
  EXPECT_FALSE(ids.slotOf(0));
}

TEST_F(AudioEffectsTest, EffectsVolumeAndMuteScaleWithoutStopping) {
  const SoundId id = engine->playEffect("half.caf", {1, 0, 1, true});
  engine->setEffectsVolume(0);
  engine->setEffectsVolume(2);
  EXPECT_FLOAT_EQ(engine->effectsVolume(), 1) << "volumes are clamped to 0..1";
  // Mute is apart from the volume: it adds no entry to the two volume calls counted below, and the
  // loop plays on unheard.
  engine->setMute(true);
  EXPECT_TRUE(engine->isEffectPlaying(id));
  const std::vector<AudioCall> volumes = engine->calls(AudioCallKind::EffectsVolume);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[0].value, 0);
}

TEST_F(AudioEffectsTest, ADisabledEngineStopsEffectsAndPlaysNone) {
  const SoundId id = engine->playEffect("half.caf", {1, 0, 1, true});
  engine->setEnabled(false);
  EXPECT_FALSE(engine->isEffectPlaying(id));
  // The file is loadable, so the refusal comes from the disabled state alone.
  EXPECT_EQ(engine->playEffect("half.caf"), kNoSound);
  engine->setEnabled(true);
  EXPECT_NE(engine->playEffect("half.caf"), kNoSound);
}

TEST_F(AudioEffectsTest, SoundSourcesPlayStopLoopAndOutliveAnUnload) {
  Ptr<SoundSource> source = engine->soundSource("half.caf");
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->isPlaying());
  source->stop();  // before any play: harmless

  source->play();
  const SoundId firstPlay = source->soundId();
  // The cache lets go of the file while the source is playing it; the source must go on, and must
  // even be able to start again afterwards.
  engine->unloadEffect("half.caf");
  EXPECT_FALSE(engine->isEffectLoaded("half.caf"));
  runFrames(*engine, 15);
  EXPECT_TRUE(source->isPlaying());
  source->play();  // restarts: the first play is stopped, the new one runs a whole length
  EXPECT_FALSE(engine->isEffectPlaying(firstPlay));
  // The restart came 15 frames in. Had the old position been kept, the sound would have ended
  // after 15 more frames instead of 30.
  runFrames(*engine, 29);
  EXPECT_TRUE(source->isPlaying());
  runFrames(*engine, 1);
  EXPECT_FALSE(source->isPlaying());

  source->setLooping(true);
  source->play();
  runFrames(*engine, 120);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  const std::vector<AudioCall> plays = engine->calls(AudioCallKind::PlayEffect);
  // The first play, the restart and the looped play; a restart is logged as a play of its own.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_TRUE(plays[2].fromSource);
  EXPECT_TRUE(plays[2].params.loop);

  source->play();
  const SoundId last = source->soundId();
  source = nullptr;  // letting go of a playing source stops its sound
  EXPECT_FALSE(engine->isEffectPlaying(last));
}

TEST_F(AudioEffectsTest, APausedSourceGoesOnWhereItWasHeld) {
  Ptr<SoundSource> source = engine->soundSource("half.caf");  // 30 frames long
  source->pause();  // not playing: nothing to hold
  EXPECT_FALSE(source->isPaused());
  source->play();
  const SoundId id = source->soundId();
  runFrames(*engine, 10);
  source->pause();
  source->pause();  // twice is once
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  runFrames(*engine, 120);  // held: its time does not run out
  EXPECT_TRUE(source->isPaused());
  // Playing a held source resumes the same sound: the id stays and no second play is logged.
  source->play();
  EXPECT_EQ(source->soundId(), id);
  EXPECT_TRUE(source->isPlaying());
  runFrames(*engine, 19);
  EXPECT_TRUE(source->isPlaying());
  runFrames(*engine, 1);  // 10 + 20 frames: its whole length
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(countOf(AudioCallKind::PlayEffect), 1);
  EXPECT_EQ(countOf(AudioCallKind::PauseEffect), 1);  // the second pause found none playing
  EXPECT_EQ(countOf(AudioCallKind::ResumeEffect), 1);

  // A held loop goes on looping; a held sound can be stopped; a stale id holds nothing.
  source->setLooping(true);
  source->play();
  // 45 frames are one whole pass and half of the next, so the loop is held in the middle of its
  // second pass.
  runFrames(*engine, 45);
  source->pause();
  runFrames(*engine, 200);
  source->play();
  runFrames(*engine, 200);
  EXPECT_TRUE(source->isPlaying());
  source->pause();
  source->stop();
  EXPECT_FALSE(source->isPaused());
  // This id belongs to the sound that ended long ago, so the engine has nothing to hold or resume
  // and answers false.
  EXPECT_FALSE(engine->pauseEffect(id));
  EXPECT_FALSE(engine->resumeEffect(id));
}

TEST_F(AudioEffectsTest, AHeldSoundKeepsItsSlot) {
  Ptr<SoundSource> held = engine->soundSource("half.caf");
  held->play();
  held->pause();
  // With the held sound these fill every slot exactly, so nothing has to be cut.
  for (int i = 0; i < AudioEngine::kSlots - 1; ++i) engine->playEffect("half.caf");
  runFrames(*engine, 60);  // the others are over; the held one is not
  // The second batch takes the freed slots. If the held sound counted as ended or as the oldest to
  // cut, one of these would take its place.
  for (int i = 0; i < AudioEngine::kSlots - 1; ++i) engine->playEffect("half.caf");
  EXPECT_TRUE(held->isPaused());
  held->play();
  EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioEffectsTest, TheWorkerPreloadsWhileTheMainThreadPlays) {
  // 441 frames at 22050 Hz are 0.02 s, a little more than one frame of 1/60 s, so each sound is
  // still going when the main thread stops it.
  for (int i = 0; i < 8; ++i) writeWav(folder, "fx" + std::to_string(i) + ".caf", {22050, 1, 16, 441, false});
  std::thread worker([this] {
    for (int round = 0; round < 40; ++round) {
      for (int i = 0; i < 8; ++i) engine->preloadEffect("fx" + std::to_string(i) + ".caf");
      // Unloading the even files in each round makes the main thread meet them both loaded and
      // unloaded. The odd ones are never unloaded, which the last check relies on.
      for (int i = 0; i < 8; i += 2) engine->unloadEffect("fx" + std::to_string(i) + ".caf");
    }
  });
  int played = 0;
  for (int round = 0; round < 320; ++round) {
    // A play must succeed even if the worker has just unloaded the file, so it has to load it
    // again itself.
    const SoundId id = engine->playEffect("fx" + std::to_string(round % 8) + ".caf");
    played += id != kNoSound;
    engine->advance(1.0f / 60.0f);
    engine->stopEffect(id);
  }
  worker.join();
  EXPECT_EQ(played, 320);
  for (int i = 1; i < 8; i += 2) EXPECT_TRUE(engine->isEffectLoaded("fx" + std::to_string(i) + ".caf"));
}

TEST_F(AudioEffectsTest, ASourceWhoseEngineIsGoneIsSilent) {
  Ptr<SoundSource> source = engine->soundSource("half.caf");
  // The source must not keep the engine alive, and has to notice that it is gone instead of
  // calling into it.
  engine = nullptr;
  source->play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->soundId(), 0u);
}

}  // namespace
}  // namespace engine
