// bsk_assets: builds the resource folder from assets/.
//   bsk_assets --source DIR --out DIR [--force] [--only data|fonts|art|sounds|movies]
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "tools/assets/AssetContext.h"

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
  bool ok = true;
  for (const auto& [name, step] : steps) {
    if (!only.empty() && only != name) continue;
    if (!step(ctx)) ok = false;
  }
  for (const std::string& e : ctx.errors) std::fprintf(stderr, "bsk_assets: %s\n", e.c_str());
  return ok ? 0 : 1;
}
