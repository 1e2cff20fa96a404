// The service stand-ins' JSON files: the input is the game service's state file and, after
// "\n===\n", the social session; both stand-ins are made over them and asked everything.
#include <unistd.h>

#include <fstream>

#include "FuzzInput.h"
#include "engine/core/RunLoop.h"
#include "engine/services/local/LocalGameCenter.h"
#include "engine/services/local/LocalSocialClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bsk-fuzz-services-" + std::to_string(::getpid()));
  // Removing the folder keeps state saved under the previous input from being read under this one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::vector<std::string_view> files = bsk::fuzz::parts(bsk::fuzz::text(data, size), "\n===\n");
  const char* names[] = {"game_center.json", "social_session.json"};
  // Both bounds matter: an input without the separator writes only the first file and leaves the
  // second absent, and parts after the second are ignored.
  for (size_t i = 0; i < files.size() && i < std::size(names); ++i)
    std::ofstream(folder / names[i], std::ios::binary).write(files[i].data(), static_cast<std::streamsize>(files[i].size()));

  auto center = engine::make<engine::LocalGameCenter>(folder);
  center->authenticate(nullptr);
  engine::RunLoop::main().advance(0);
  for (const std::string board : {"board", "Level01"}) center->localScores(board);
  center->loadAchievements([](const std::vector<engine::GameCenterAchievement>&, const engine::ServiceResult&) {});
  center->reportScore(7, "board", nullptr);
  center->reportAchievement("badge", 50, nullptr);
  center->loadScores("board", 3, nullptr);
  center->resetAchievements(nullptr);

  auto social = engine::make<engine::LocalSocialClient>("1234", folder, nullptr);
  social->isSessionValid();
  social->logout();
  engine::RunLoop::main().advance(0);
  // Drops whatever is still queued, so no work from this input runs during the next.
  engine::RunLoop::main().reset();
  return 0;
}
