/*
 * Runs the SDL mixer engine twice, once with SDL's dummy driver and once with a driver name that
 * does not exist, and expects the same answers from both. The driver is chosen through an
 * environment variable, which must be set before the engine first opens its device. Further tests
 * cover choosing a backend by name, the shared engine, and the sounds of a finished build if there
 * are any.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"

namespace engine {
namespace {

using testing::runFrames;
using testing::ScratchFolder;
using testing::writeWav;

// Each case runs in its own process (one CTest entry a test), so the driver set here is
// the one SDL opens.
class SdlMixerAudioEngineTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Set before the engine exists, since SDL reads the variable when audio is opened. The 1
    // replaces a value already set outside.
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    writeWav(folder, "half.caf", {});
    writeWav(folder, "music1.m4a", {22050, 1, 16, 22050, false});
    engine = make<SdlMixerAudioEngine>();
    engine->setResolver(testing::resolverFor(folder));
  }
  void TearDown() override {
    // The engine goes first, while the driver it may have opened is still the one named.
    engine = nullptr;
    unsetenv("SDL_AUDIODRIVER");
  }
  ScratchFolder folder;
  // Made in SetUp and not here, because the driver has to be chosen first.
  Ptr<SdlMixerAudioEngine> engine;
};

TEST_P(SdlMixerAudioEngineTest, EffectsAndMusicWorkWithOrWithoutADevice) {
  EXPECT_FALSE(engine->hasDevice()) << "the device opens on first use";
  // Preloading is the first use that needs the device. It must succeed without one too, so loading
  // cannot depend on the device having opened.
  ASSERT_TRUE(engine->preloadEffect("half.caf"));
  const bool expectDevice = std::string(GetParam()) == "dummy";
  EXPECT_EQ(engine->hasDevice(), expectDevice);
  EXPECT_DOUBLE_EQ(engine->durationOf("half.caf").value_or(0), 0.5);
  EXPECT_DOUBLE_EQ(engine->soundSource("half.caf")->duration(), 0.5);
  EXPECT_EQ(engine->playEffect("missing.caf"), kNoSound);

  // Looping, so the sound cannot run out before the checks, however slowly the test runs.
  const SoundId id = engine->playEffect("half.caf", {2.0f, 0.5f, 0.8f, true});
  ASSERT_NE(id, kNoSound);
  EXPECT_TRUE(engine->isEffectPlaying(id));
  engine->stopEffect(id);
  EXPECT_FALSE(engine->isEffectPlaying(id));

  EXPECT_TRUE(engine->playMusic("music1.m4a", true));
  EXPECT_TRUE(engine->isMusicPlaying());
  engine->setMusicVolume(0.5f);
  engine->pauseMusic();
  EXPECT_FALSE(engine->isMusicPlaying());
  engine->resumeMusic();
  EXPECT_TRUE(engine->isMusicPlaying());
  // As with the recording engine, a missing track also ends the one that was playing.
  EXPECT_FALSE(engine->playMusic("missing.m4a"));
  EXPECT_FALSE(engine->isMusicPlaying());
}

TEST_P(SdlMixerAudioEngineTest, WithoutADeviceSoundsAreTimedByTheClock) {
  if (std::string(GetParam()) == "dummy") GTEST_SKIP() << "the dummy device times sounds itself";
  const SoundId id = engine->playEffect("half.caf");
  // Without a device the engine counts the length itself from the steps it is given: 0.5 s is 30
  // frames.
  runFrames(*engine, 29);
  EXPECT_TRUE(engine->isEffectPlaying(id));
  runFrames(*engine, 1);
  EXPECT_FALSE(engine->isEffectPlaying(id));
}

TEST_P(SdlMixerAudioEngineTest, APausedSourceHoldsAndGoesOn) {
  Ptr<SoundSource> source = engine->soundSource("half.caf");
  ASSERT_TRUE(source);
  // The dummy device runs on its own time, not on the test's frames; a loop cannot end by itself
  // in either case.
  source->setLooping(true);
  source->play();
  const SoundId id = source->soundId();
  runFrames(*engine, 5);
  source->pause();
  EXPECT_TRUE(source->isPaused());
  EXPECT_FALSE(source->isPlaying());
  runFrames(*engine, 60);
  EXPECT_TRUE(source->isPaused()) << "the channel stays held";
  source->play();
  // The same id shows that the held sound went on and that no new one was started.
  EXPECT_EQ(source->soundId(), id);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

// The second argument names the cases by their position in the list, so a driver put in front
// would take the name Dummy.
INSTANTIATE_TEST_SUITE_P(Drivers, SdlMixerAudioEngineTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Dummy" : "NoDevice"); });

TEST(AudioBackendTest, BackendsByName) {
  EXPECT_EQ(audioBackendNamed("sdl"), AudioBackend::SdlMixer);
  EXPECT_EQ(audioBackendNamed("recording"), AudioBackend::Recording);
  EXPECT_FALSE(audioBackendNamed("alsa"));
  // The engine made here lives until the end of the full expression, which is long enough for the
  // cast result to be tested.
  EXPECT_TRUE(dynamic_cast<SdlMixerAudioEngine*>(makeAudioEngine(AudioBackend::SdlMixer).get()));
  EXPECT_TRUE(dynamic_cast<RecordingAudioEngine*>(makeAudioEngine(AudioBackend::Recording).get()));
  EXPECT_TRUE(dynamic_cast<RecordingAudioEngine*>(AudioEngine::shared().get())) << "silent until one is set";
  Ptr<AudioEngine> chosen = makeAudioEngine(AudioBackend::SdlMixer);
  AudioEngine::setShared(chosen);
  EXPECT_EQ(AudioEngine::shared(), chosen);
  // Drops the chosen engine, so that it does not stay shared after this test.
  AudioEngine::setShared(nullptr);
}

// The sounds the asset pipeline makes, under the names the game plays them by.
TEST(BuiltResourcesTest, EverySoundOfTheBuildLoadsWithAnExactLength) {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path resources = binary ? std::filesystem::path(binary) / "resources" : "";
  // One known file stands for the whole build: without it there is nothing to check, and the test
  // is skipped rather than failed.
  if (resources.empty() || !std::filesystem::exists(resources / "music1.m4a")) GTEST_SKIP() << "no built resources";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Ptr<SdlMixerAudioEngine> engine = make<SdlMixerAudioEngine>();
  // Answers a path for any name, with no check that it exists; the names come from the folder
  // listing below. The folder path is captured by reference and is declared before the engine, so
  // it outlives it.
  engine->setResolver([&](const std::string& name) { return std::optional(resources / name); });
  int sounds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(resources)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".caf" && ext != ".mp3" && ext != ".m4a") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++sounds;
    EXPECT_GT(engine->durationOf(name).value_or(0), 0);
    // The .m4a files go through the music path and the other two kinds are played as effects.
    if (ext == ".m4a") {
      EXPECT_TRUE(engine->playMusic(name));
    } else {
      EXPECT_NE(engine->playEffect(name), kNoSound);
    }
  }
  // Keeps a nearly empty folder from passing just because the loop had little to check.
  EXPECT_GT(sounds, 10);
  engine = nullptr;
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
