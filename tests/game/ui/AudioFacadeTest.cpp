// The audio facade: the memory of the music file last started, effects that cannot be
// loaded, state changes passed on once, and one instance however many threads ask.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "game/ui/AudioFacade.h"

namespace {

using engine::AudioCallKind;
using uitest::UiTest;

class AudioFacadeTest : public UiTest {
 protected:
  engine::Ptr<bsk::AudioFacade> facade = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    facade = bsk::AudioFacade::sharedEngine();
    // Cleared after the facade is fetched, so calls recorded during the setup stay out of the
    // counts and a test can demand an empty list.
    audio->clearCalls();
  }
  void TearDown() override {
    // The fixture gives up its reference before the base class tears down.
    facade = nullptr;
    UiTest::TearDown();
  }
  size_t musicStarts() const { return audio->calls(AudioCallKind::PlayMusic).size(); }
  // What a screen does on entering: start its track unless that file is remembered.
  void enterScreenWithMusic(const std::string& track) {
    // The remembered path decides, not whether music is sounding. A track that failed to start is
    // remembered too, so entering a second screen with it would not try again.
    if (facade->bgFilePathPlayed() != track) facade->playBackgroundMusic(track, true);
  }
};

TEST_F(AudioFacadeTest, MusicRestartsOnlyWhenTheTrackDiffers) {
  enterScreenWithMusic("music1.m4a");
  enterScreenWithMusic("music1.m4a");  // a second menu screen
  EXPECT_EQ(musicStarts(), 1u);
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());

  enterScreenWithMusic("music.m4a");  // a mini-game
  enterScreenWithMusic("music.m4a");  // replayed
  // An assertion that ends the test, since back() below needs a recorded call.
  ASSERT_EQ(musicStarts(), 2u);
  EXPECT_EQ(audio->musicFile(), "music.m4a");
  EXPECT_TRUE(audio->calls(AudioCallKind::PlayMusic).back().params.loop);
}

TEST_F(AudioFacadeTest, OnlyPlayAndStopChangeTheRememberedFile) {
  EXPECT_EQ(facade->bgFilePathPlayed(), "");
  facade->playBackgroundMusic("music1.m4a");
  facade->pauseBackgroundMusic();
  // Called between pause and resume to show that none of these calls touches the remembered path.
  facade->setBackgroundMusicVolume(0);
  facade->resumeBackgroundMusic();
  facade->rewindBackgroundMusic();
  EXPECT_EQ(facade->bgFilePathPlayed(), "music1.m4a");
  // Music volume 0 alone does not stop the track.
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());

  facade->stopBackgroundMusic();
  EXPECT_EQ(facade->bgFilePathPlayed(), "");
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  // Stopping emptied the remembered path, so the same track differs from it and starts again: one
  // start before the stop, one after.
  enterScreenWithMusic("music1.m4a");
  EXPECT_EQ(musicStarts(), 2u);
}

TEST_F(AudioFacadeTest, AFileThatFailsToPlayIsStillRemembered) {
  facade->playBackgroundMusic("no-such-track.m4a", true);
  EXPECT_EQ(facade->bgFilePathPlayed(), "no-such-track.m4a");
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
}

TEST_F(AudioFacadeTest, EffectsThatCannotBeLoadedAnswerNoSound) {
  // The number is spelled out once, so a changed constant fails here even though the comparisons
  // by name would still pass.
  EXPECT_EQ(facade->playEffect("missing.caf"), 267312043u);
  EXPECT_EQ(facade->playEffect("missing.caf", 1.5f, -1, 0.5f), bsk::AudioFacade::kNoSound);
  EXPECT_EQ(facade->playEffect("missing.caf", true), bsk::AudioFacade::kNoSound);
  // The next test plays "tap.caf" with success; with the parent folder in front of it the same
  // name yields no sound.
  EXPECT_EQ(facade->playEffect("../tap.caf"), bsk::AudioFacade::kNoSound);
  EXPECT_EQ(facade->soundSourceForFile("missing.caf"), nullptr);
  facade->stopEffect(bsk::AudioFacade::kNoSound);  // harmless
  facade->preloadEffect("missing.caf");
  facade->unloadEffect("missing.caf");
}

TEST_F(AudioFacadeTest, EffectsPlayWithTheirParametersAndStopByTheirId) {
  const engine::SoundId plain = facade->playEffect("tap.caf");
  const engine::SoundId shaped = facade->playEffect("tap2.caf", 1.5f, -0.5f, 0.25f);
  const engine::SoundId looping = facade->playEffect("tap.caf", true);
  // Three ids that differ from the no-sound answer; without this the checks below could run on
  // effects that never started.
  for (engine::SoundId id : {plain, shaped, looping}) EXPECT_NE(id, bsk::AudioFacade::kNoSound);

  const std::vector<engine::AudioCall> plays = audio->calls(AudioCallKind::PlayEffect);
  ASSERT_EQ(plays.size(), 3u);
  // The short form fills in 1, 0, 1 and no loop. The long form passes its three numbers on in the
  // order given, and the form with a bool changes the loop flag alone.
  EXPECT_EQ(plays[0].params, (engine::EffectParams{1, 0, 1, false}));
  EXPECT_EQ(plays[1].params, (engine::EffectParams{1.5f, -0.5f, 0.25f, false}));
  EXPECT_EQ(plays[2].params, (engine::EffectParams{1, 0, 1, true}));

  // Stopped by id: "tap.caf" was also started by the first call, so the file name would not tell
  // the two apart.
  facade->stopEffect(looping);
  EXPECT_FALSE(audio->isEffectPlaying(looping));

  engine::Ptr<engine::SoundSource> source = facade->soundSourceForFile("tap.caf");
  ASSERT_NE(source, nullptr);
  EXPECT_GT(source->duration(), 0);
}

TEST_F(AudioFacadeTest, EffectsVolumeZeroLeavesTheMusicPlaying) {
  facade->playBackgroundMusic("music1.m4a");
  facade->setEffectsVolume(0);
  EXPECT_EQ(facade->effectsVolume(), 0);
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());
  // The two volumes are kept apart: effects at 0 leave the music at its starting 1.
  EXPECT_EQ(facade->backgroundMusicVolume(), 1);
}

TEST_F(AudioFacadeTest, MuteAndEnabledReachTheEngineOnlyWhenTheyChange) {
  // Unmuted and enabled are the starting values, so setting them again must record nothing.
  facade->setMute(false);
  facade->setEnabled(true);
  EXPECT_TRUE(audio->calls().empty());

  facade->setMute(true);
  facade->setMute(true);
  facade->setEnabled(false);
  facade->setEnabled(false);
  // Each setter ran twice with the same new value and one call came through. Passing on repeats
  // would give 2.
  EXPECT_EQ(audio->calls(AudioCallKind::Mute).size(), 1u);
  EXPECT_EQ(audio->calls(AudioCallKind::Enabled).size(), 1u);
  EXPECT_TRUE(facade->mute());
  EXPECT_FALSE(facade->enabled());
  EXPECT_FALSE(facade->willPlayBackgroundMusic());
}

TEST_F(AudioFacadeTest, ThreadsAskingAtOnceShareOneInstance) {
  // The old instance is ended and the fixture's reference dropped before the threads start, so
  // that they compete to create the new one rather than find it ready.
  bsk::AudioFacade::end();
  facade = nullptr;
  std::vector<bsk::AudioFacade*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] {
      engine::Ptr<bsk::AudioFacade> shared = bsk::AudioFacade::sharedEngine();
      shared->preloadEffect("tap.caf");
      // The vector has its full size beforehand and each thread writes its own slot, so no lock is
      // needed. The index is captured by value because the loop goes on changing it while the
      // threads run.
      seen[i] = shared.get();
    });
  }
  // Joining comes before the slots are read; it makes the threads' writes visible here.
  for (std::thread& t : threads) t.join();
  // Only the addresses are compared, never followed, as the threads have let go of their
  // references by now.
  for (bsk::AudioFacade* f : seen) EXPECT_EQ(f, bsk::AudioFacade::sharedEngine().get());
}

}  // namespace
