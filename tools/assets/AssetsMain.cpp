// bsk_assets: builds the resource folder from assets/.
//   bsk_assets --source DIR --out DIR [--force] [--only data|fonts|art|sounds|movies] [--jobs N]
// The steps run side by side (they write different files), the art on N threads (default: one
// per processor); messages come in step order whatever the timing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/AssetContext.h"
#include "tools/assets/Parallel.h"

// Reads the options into one context, runs the wanted steps at the same time, each on its own
// branch of that context, and merges the results back in table order. The exit status is 0 when
// the steps that ran all succeeded, 1 when one of them failed and 2 on bad arguments. An option
// that lacks its value falls through to the unknown-option message.
int main(int argc, char** argv) {
  bsk::assets::AssetContext ctx;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--source" && i + 1 < argc) {
      ctx.sourceDir = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      ctx.outDir = argv[++i];
    } else if (arg == "--force") {
      ctx.force = true;
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--jobs" && i + 1 < argc) {
      char* end = nullptr;
      const long jobs = std::strtol(argv[++i], &end, 10);
      // strtol stops at the first character it can't read, so "8x" leaves end on the x and is
      // refused. An argument with no characters reads as 0 and fails the range check.
      if (*end != '\0' || jobs < 1 || jobs > 1024) {
        std::fprintf(stderr, "bsk_assets: --jobs wants a number from 1 to 1024\n");
        return 2;
      }
      ctx.jobs = static_cast<unsigned>(jobs);
    } else {
      std::fprintf(stderr, "bsk_assets: unknown option '%s'\n", arg.c_str());
      return 2;
    }
  }
  if (ctx.sourceDir.empty() || ctx.outDir.empty()) {
    std::fprintf(stderr, "bsk_assets: --source and --out are required\n");
    return 2;
  }
  std::filesystem::create_directories(ctx.outDir);

  const std::pair<const char*, std::function<bool(bsk::assets::AssetContext&)>> steps[] = {
      {"data", bsk::assets::buildData},   {"fonts", bsk::assets::buildFonts},
      {"art", bsk::assets::buildArt},     {"sounds", bsk::assets::buildSounds},
      {"movies", bsk::assets::buildMovies},
  };
  std::vector<size_t> chosen;
  for (size_t i = 0; i < std::size(steps); ++i) {
    if (only.empty() || only == steps[i].first) chosen.push_back(i);
  }
  std::vector<bsk::assets::AssetContext> done(std::size(steps), ctx.branch());
  // One char per step, not vector<bool>, whose packed bits threads could not write side by side
  // without a race. Steps not chosen keep their 1 and an empty error list, so they don't affect
  // the result.
  std::vector<char> stepOk(std::size(steps), 1);
  bsk::assets::runInParallel(chosen, static_cast<unsigned>(chosen.size()),
                             [&](size_t i) { stepOk[i] = steps[i].second(done[i]); });
  bool ok = true;
  for (size_t i = 0; i < std::size(steps); ++i) {
    ctx.merge(std::move(done[i]));
    ok = ok && stepOk[i];
  }
  for (const std::string& e : ctx.errors) std::fprintf(stderr, "bsk_assets: %s\n", e.c_str());
  return ok ? 0 : 1;
}
