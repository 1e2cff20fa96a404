/*
 * Builds one headless game per process over a private resource folder and drives it by frames and
 * touches. The constructor sets folders, stores, audio and managers in place once; after that a
 * caller swaps a resource, shows a node or scene, plays and clears. Frames and touches all go
 * through the shared director, so calls act on whatever scene it is running.
 */
#include "GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"

namespace bsk::fuzz {

namespace fs = std::filesystem;

namespace {

// Kept outside the harness because the exit handler captures nothing. The harness finishes
// construction after the handler is registered, so it is destroyed before the handler runs; this
// path was initialised earlier and outlives both.
fs::path removeAtExit;

// Links where the file system allows (the build and the temporary folder usually share one),
// else copies: either way writing a replacement first removes the entry, never the build's
// file.
void linkOrCopy(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    // The iterator does not descend, so files in subfolders are not carried over.
    if (!entry.is_regular_file()) continue;
    const fs::path target = to / entry.path().filename();
    std::error_code ec;
    fs::create_hard_link(entry.path(), target, ec);
    if (ec) fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
  }
}

// As the launcher resolves names: the folder lookup, and paths it already answered.
std::string resolve(const std::string& name) {
  if (fs::path(name).is_absolute()) return name;
  const auto path = engine::Folders::shared().resourcePath(name);
  return path ? path->string() : std::string();
}

}  // namespace

GameHarness& GameHarness::instance() {
  static GameHarness harness;
  return harness;
}

GameHarness::GameHarness() {
  // The process id gives fuzz processes that run side by side a folder each.
  work_ = fs::temp_directory_path() / ("bsk-fuzz-" + std::to_string(::getpid()));
  resources_ = work_ / "resources";
  data_ = work_ / "data";
  // A folder left by an earlier process with the same id must go first, since a hard link cannot
  // be made over an existing name.
  fs::remove_all(work_);
  linkOrCopy(BSK_FUZZ_RESOURCES, resources_);
  fs::create_directories(data_);
  removeAtExit = work_;
  std::atexit([] {
    // With an error code a failed removal is ignored; an exception leaving an exit handler would
    // terminate the process.
    std::error_code ec;
    fs::remove_all(removeAtExit, ec);
  });

  engine::Folders& folders = engine::Folders::shared();
  folders.setDataFolder(data_);
  folders.setResourceFolder(resources_);
  folders.setContentScale(1.0f);
  engine::FileResolver::setHdPixelsPerPoint(2.0f);
  engine::FileResolver::set(resolve);
  engine::FontLibrary::instance().setFontFolders({resources_.string()});
  // The memory store is in place before the profile manager begins below.
  engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
  engine::Settings::setShared(engine::Settings::load(folders));
  engine::Director::instance().reset(engine::DeviceProfile::phone());
  engine::AudioEngine::setShared(engine::make<engine::RecordingAudioEngine>());
  ProfileManager::beginProfileManager();
  DefaultProperties::beginProperties();
  LanguageManager::beginLanguageManager();
  registerBuiltInLevels();
  clear();
}

void GameHarness::putResource(const std::string& name, std::string_view bytes) const {
  const fs::path file = resources_ / name;
  std::error_code ec;
  fs::remove(file, ec);  // a link to the build's file: never written through
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameHarness::show(const engine::Ptr<engine::Node>& node) const {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  // A null node leaves the scene empty, which is what clear() relies on.
  if (node) scene->addChild(node);
  engine::Director::instance().replaceScene(scene);
  frames(1);
}

void GameHarness::frames(int count) const {
  for (int i = 0; i < count; ++i) engine::Director::instance().step(1.0f / 60.0f);
}

engine::Vec2 GameHarness::uiPoint(float fx, float fy) const {
  engine::Director& director = engine::Director::instance();
  const engine::Size size = director.winSize();
  return director.convertToUI({fx * size.width, fy * size.height});
}

void GameHarness::down(int64_t id, float fx, float fy) const {
  engine::Director::instance().touchDispatcher().touchesBegan({{id, uiPoint(fx, fy)}});
}
void GameHarness::move(int64_t id, float fx, float fy) const {
  engine::Director::instance().touchDispatcher().touchesMoved({{id, uiPoint(fx, fy)}});
}
void GameHarness::up(int64_t id, float fx, float fy) const {
  engine::Director::instance().touchDispatcher().touchesEnded({{id, uiPoint(fx, fy)}});
}

void GameHarness::playAWhile(uint32_t seed) const {
  // Taps over a 4 x 3 grid of the screen in an order the seed picks.
  for (uint32_t i = 0; i < 12; ++i) {
    // 5 and 12 share no factor, so the twelve taps reach twelve different cells: seed 0 gives 0,
    // 5, 10, 3, 8, 1 and so on, and another seed shifts the start.
    const uint32_t cell = (i * 5 + seed) % 12;
    // The half puts the tap in the middle of its cell: cell 5 is column 1, row 1, so fx is 0.375
    // and fy is 0.5.
    const float fx = (static_cast<float>(cell % 4) + 0.5f) / 4;
    const float fy = (static_cast<float>(cell / 4) + 0.5f) / 3;
    down(1, fx, fy);
    frames(2);
    up(1, fx, fy);
    frames(6);
  }
  down(1, 0.3f, 0.4f);
  down(2, 0.7f, 0.6f);
  frames(2);
  up(1, 0.3f, 0.4f);
  up(2, 0.7f, 0.6f);
  down(3, 0.1f, 0.5f);
  for (int step = 1; step <= 8; ++step) {
    // Eight steps of 0.1 take the finger from 0.1 to 0.9, where it is lifted.
    move(3, 0.1f + 0.1f * static_cast<float>(step), 0.5f);
    frames(1);
  }
  up(3, 0.9f, 0.5f);
  frames(30);
}

void GameHarness::clear() const {
  show(nullptr);
  frames(1);
  // Emptied last, because the frames above can still post work.
  engine::RunLoop::main().reset();
}

}  // namespace bsk::fuzz
