/*
 * Checks the single music track of the recording engine: starting a file replaces the old track,
 * and pause, rewind, looping, volume and disabling act on whichever track is current. The tests
 * write short tracks of known length and step the engine by frames of 1/60 s, so a track's end
 * falls on a known frame. Failed plays are read back from the engine's log.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AudioFixture.h"

namespace engine {
namespace {

using testing::runFrames;
using testing::ScratchFolder;
using testing::writeWav;

class AudioMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine->setResolver(testing::resolverFor(folder));
    writeWav(folder, "music1.m4a", {22050, 1, 16, 22050, false});  // 1 s
    writeWav(folder, "music.m4a", {22050, 2, 16, 11025, false});   // 0.5 s
    writeWav(folder, "click.caf", {});
  }
  // Outlives the engine, being declared first, so the tracks stay on disk until the engine is
  // gone.
  ScratchFolder folder;
  Ptr<RecordingAudioEngine> engine = make<RecordingAudioEngine>();
};

TEST_F(AudioMusicTest, PlayingAFileReplacesTheTrack) {
  EXPECT_TRUE(engine->playMusic("music1.m4a", true));
  EXPECT_EQ(engine->musicFile(), "music1.m4a");
  EXPECT_TRUE(engine->playMusic("music.m4a", false));
  EXPECT_EQ(engine->musicFile(), "music.m4a");
  EXPECT_TRUE(engine->isMusicPlaying());
  // The new track lasts 11025 / 22050 = 0.5 s, or 30 frames. The replaced one would have run for
  // 60, so ending on the 30th shows that the new length counts.
  runFrames(*engine, 29);
  EXPECT_TRUE(engine->isMusicPlaying()) << "the new track starts from its beginning";
  runFrames(*engine, 1);
  EXPECT_FALSE(engine->isMusicPlaying()) << "a track that does not loop ends after its length";

  const std::vector<AudioCall> plays = engine->calls(AudioCallKind::PlayMusic);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].file, "music1.m4a");
  EXPECT_TRUE(plays[0].params.loop);
  EXPECT_EQ(plays[1].file, "music.m4a");
  EXPECT_FALSE(plays[1].params.loop);
}

// A builder thread reads the track's length ahead; the track then runs for just that length,
// and a missing file preloaded is no harm.
TEST_F(AudioMusicTest, APreloadedTrackKeepsItsLength) {
  std::thread builder([this] {
    engine->preloadMusic("music.m4a");
    engine->preloadMusic("nothing.m4a");
  });
  // Joined before the play, so the preload is complete and the test does not depend on timing.
  builder.join();
  EXPECT_TRUE(engine->playMusic("music.m4a", false));
  runFrames(*engine, 29);
  EXPECT_TRUE(engine->isMusicPlaying());
  runFrames(*engine, 1);
  EXPECT_FALSE(engine->isMusicPlaying());
  // The earlier preload of the missing file must not leave anything behind that makes it look
  // playable.
  EXPECT_FALSE(engine->playMusic("nothing.m4a"));
}

TEST_F(AudioMusicTest, AMissingTrackStopsTheOldOneAndAnswersFalse) {
  engine->playMusic("music1.m4a");
  // The old track is stopped even though nothing can take its place, so the engine ends up with no
  // track and an empty file name.
  EXPECT_FALSE(engine->playMusic("nothing.m4a"));
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_EQ(engine->musicFile(), "");
  const std::vector<AudioCall> plays = engine->calls(AudioCallKind::PlayMusic);
  // Both requests are logged; the loaded flag on the second tells the failure.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FALSE(plays[1].loaded);
  engine->pauseMusic();  // with no track: harmless
  engine->resumeMusic();
  engine->rewindMusic();
  EXPECT_FALSE(engine->isMusicPlaying());
}

TEST_F(AudioMusicTest, PauseResumeRewindAndStop) {
  engine->playMusic("music1.m4a", false);
  runFrames(*engine, 30);
  engine->pauseMusic();
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_TRUE(engine->isMusicPaused());
  runFrames(*engine, 600);  // paused time does not count
  engine->resumeMusic();
  // 30 + 29 = 59 of the 60 frames have been played, so the track is one frame short of its end
  // when it is rewound.
  runFrames(*engine, 29);
  EXPECT_TRUE(engine->isMusicPlaying());
  engine->rewindMusic();
  runFrames(*engine, 59);
  EXPECT_TRUE(engine->isMusicPlaying()) << "rewound: a whole length again";
  runFrames(*engine, 1);
  EXPECT_FALSE(engine->isMusicPlaying());

  engine->playMusic("music1.m4a", true);
  // Ten lengths of the one-second track, which only looping can outlast.
  runFrames(*engine, 600);
  EXPECT_TRUE(engine->isMusicPlaying());
  engine->stopMusic();
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_EQ(engine->musicFile(), "");
}

TEST_F(AudioMusicTest, VolumesAreSeparateAndZeroStopsNothing) {
  engine->playMusic("music1.m4a");
  const SoundId effect = engine->playEffect("click.caf", {1, 0, 1, true});
  engine->setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(engine->musicVolume(), 0.25f);
  // Below the range: the value is clamped to 0 rather than refused.
  engine->setMusicVolume(-3);
  EXPECT_FLOAT_EQ(engine->musicVolume(), 0);
  EXPECT_TRUE(engine->isMusicPlaying()) << "music volume 0 alone does not stop the track";
  EXPECT_TRUE(engine->isEffectPlaying(effect));
  engine->setMusicVolume(1);
  engine->setEffectsVolume(0);
  EXPECT_TRUE(engine->isMusicPlaying()) << "effects volume 0 leaves the music alone";
  EXPECT_FLOAT_EQ(engine->musicVolume(), 1);
  const std::vector<AudioCall> volumes = engine->calls(AudioCallKind::MusicVolume);
  // The three music settings only: the effects volume is logged under a kind of its own.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_FLOAT_EQ(volumes[0].value, 0.25f);
}

TEST_F(AudioMusicTest, DisablingPausesTheTrackUntilEnabled) {
  engine->playMusic("music1.m4a");
  // Disabling holds the track instead of dropping it, so enabling brings it back without a new
  // play.
  engine->setEnabled(false);
  EXPECT_FALSE(engine->isMusicPlaying());
  engine->setEnabled(true);
  EXPECT_TRUE(engine->isMusicPlaying());

  engine->pauseMusic();  // a pause of the game's own outlasts a disable and enable
  // The game's pause and the disabled state are separate holds, and the track sounds only when
  // neither is on. Enabling lifts just one of them, so resumeMusic is still needed.
  engine->setEnabled(false);
  engine->setEnabled(true);
  EXPECT_FALSE(engine->isMusicPlaying());
  engine->resumeMusic();
  EXPECT_TRUE(engine->isMusicPlaying());
}

}  // namespace
}  // namespace engine
