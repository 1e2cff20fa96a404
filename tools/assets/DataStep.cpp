// The data step: the game data, the language tables, the settings and the credits text.
// Sources (assets/):
//   data/game_data.json          -> DefaultProperties.plist and DefaultPropertiesHD.plist
//   data/languages/<code>.json   -> Languages.plist (one strings table per language)
//   data/settings.json           -> Settings.plist
//   text/credits_en.txt          -> credits_en.txt
//   levels/<file>                -> <file> (the mini-games' grid text files and tile maps, as
//                                   they are; each mini-game reads its own, and every tile
//                                   map, "*.json", is checked first)
// Every source is checked first (DataChecks.h); a source with problems writes nothing and
// fails the build with one message per problem.

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plist/PropertyList.h"
#include "tools/assets/AssetContext.h"
#include "tools/assets/DataChecks.h"
#include "tools/assets/DataJson.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {
namespace {

namespace fs = std::filesystem;

// The languages of the tables in the order the settings screen cycles through them; the
// first is the reference every other table must match.
constexpr const char* kLanguages[] = {"en", "ru", "uk", "ja", "zh-Hant"};

// The phone and the tablet read the same game data under their own names.
constexpr const char* kGameDataOutputs[] = {"DefaultProperties.plist", "DefaultPropertiesHD.plist"};

// An output is current when it is newer than its sources and than the tool itself (a new
// tool may write the same sources differently).
bool outputIsCurrent(const AssetContext& ctx, std::vector<fs::path> sources,
                     const fs::path& output) {
  std::error_code ec;
  if (ctx.force || !fs::exists(output, ec)) return false;
  const auto built = fs::last_write_time(output, ec);
  if (ec) return false;
  const fs::path tool = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) sources.push_back(tool);
  for (const fs::path& source : sources) {
    const auto changed = fs::last_write_time(source, ec);
    if (ec || changed > built) return false;
  }
  return true;
}

bool reportProblems(AssetContext& ctx, const fs::path& source, const Problems& problems) {
  for (const std::string& p : problems) ctx.fail(source.string() + ": " + p);
  return problems.empty();
}

bool writePlist(AssetContext& ctx, const fs::path& output, const Json& source) {
  if (!engine::plist::writeFile(output, toPlistValue(source), engine::plist::Format::Xml)) {
    ctx.fail(output.string() + ": cannot be written");
    return false;
  }
  return true;
}

bool buildGameData(AssetContext& ctx) {
  const fs::path source = ctx.sourceDir / "data" / "game_data.json";
  bool current = true;
  for (const char* name : kGameDataOutputs)
    current = current && outputIsCurrent(ctx, {source}, ctx.outDir / name);
  if (current) return true;
  std::string error;
  const std::optional<Json> data = readJsonFile(source, error);
  if (!data) {
    ctx.fail(error);
    return false;
  }
  if (!reportProblems(ctx, source, checkGameData(*data))) return false;
  bool ok = true;
  for (const char* name : kGameDataOutputs) ok = writePlist(ctx, ctx.outDir / name, *data) && ok;
  return ok;
}

bool buildLanguages(AssetContext& ctx) {
  std::vector<fs::path> sources;
  for (const char* code : kLanguages) {
    sources.push_back(ctx.sourceDir / "data" / "languages" / (std::string(code) + ".json"));
  }
  const fs::path output = ctx.outDir / "Languages.plist";
  if (outputIsCurrent(ctx, sources, output)) return true;
  Json tables = Json::object();
  bool ok = true;
  for (size_t i = 0; i < sources.size(); ++i) {
    std::string error;
    std::optional<Json> table = readJsonFile(sources[i], error);
    if (!table) {
      ctx.fail(error);
      ok = false;
      continue;
    }
    tables[kLanguages[i]] = std::move(*table);
  }
  if (!ok) return false;
  if (!reportProblems(ctx, sources.front().parent_path(), checkLanguages(tables, kLanguages[0]))) {
    return false;
  }
  return writePlist(ctx, output, tables);
}

bool buildSettings(AssetContext& ctx) {
  const fs::path source = ctx.sourceDir / "data" / "settings.json";
  const fs::path output = ctx.outDir / "Settings.plist";
  if (outputIsCurrent(ctx, {source}, output)) return true;
  std::string error;
  const std::optional<Json> settings = readJsonFile(source, error);
  if (!settings) {
    ctx.fail(error);
    return false;
  }
  if (!reportProblems(ctx, source, checkSettings(*settings))) return false;
  return writePlist(ctx, output, *settings);
}

bool buildCredits(AssetContext& ctx) {
  const fs::path source = ctx.sourceDir / "text" / "credits_en.txt";
  const fs::path output = ctx.outDir / "credits_en.txt";
  if (outputIsCurrent(ctx, {source}, output)) return true;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    ctx.fail(source.string() + ": cannot be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!reportProblems(ctx, source, checkCredits(text.str()))) return false;
  std::error_code ec;
  fs::copy_file(source, output, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    ctx.fail(output.string() + ": cannot be written (" + ec.message() + ")");
    return false;
  }
  return true;
}

// The frames of the sheets named, as the art step draws them.
std::set<std::string> framesOfSheets(std::initializer_list<std::string_view> sheets) {
  std::set<std::string> frames;
  for (const SheetSpec& sheet : allSheets()) {
    if (std::find(sheets.begin(), sheets.end(), sheet.name) == sheets.end()) continue;
    for (const FrameSpec& frame : sheet.frames) frames.insert(frame.name);
  }
  return frames;
}

Problems checkLevel22Map(const Json& map) { return checkLevel22TileMap(map, framesOfSheets({"level_22", "level_24"})); }
Problems checkLevel24Map(const Json& map) { return checkLevel24TileMap(map, framesOfSheets({"level_24"})); }

// A mini-game's own checks of its tile map; any other map gets the checks every map needs.
struct TileMapRule {
  const char* file;
  Problems (*check)(const Json&);
};
constexpr TileMapRule kTileMapRules[] = {
    {"level22tiles.json", checkLevel22Map},
    {"level24tiles.json", checkLevel24Map},
};

bool checkLevelFile(AssetContext& ctx, const fs::path& source) {
  if (source.extension() != ".json") return true;
  std::string error;
  const std::optional<Json> map = readJsonFile(source, error);
  if (!map) {
    ctx.fail(error);
    return false;
  }
  Problems (*check)(const Json&) = checkTileMap;
  for (const TileMapRule& rule : kTileMapRules) {
    if (source.filename() == rule.file) check = rule.check;
  }
  return reportProblems(ctx, source, check(*map));
}

bool buildLevelFiles(AssetContext& ctx) {
  const fs::path folder = ctx.sourceDir / "levels";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;
  bool ok = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path output = ctx.outDir / entry.path().filename();
    if (outputIsCurrent(ctx, {entry.path()}, output)) continue;
    if (!checkLevelFile(ctx, entry.path())) {
      ok = false;
      continue;
    }
    fs::copy_file(entry.path(), output, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      ctx.fail(output.string() + ": cannot be written (" + ec.message() + ")");
      ok = false;
    }
  }
  return ok;
}

// The checks never throw on what a source holds; this only keeps a fault of the tool itself
// from ending the build without a word.
bool runPart(AssetContext& ctx, const char* part, bool (*build)(AssetContext&)) {
  try {
    return build(ctx);
  } catch (const std::exception& e) {
    ctx.fail(std::string(part) + ": " + e.what());
    return false;
  }
}

}  // namespace

bool buildData(AssetContext& ctx) {
  // Each part is built even when an earlier one failed, so that one run reports every problem.
  bool ok = runPart(ctx, "game data", buildGameData);
  ok = runPart(ctx, "language tables", buildLanguages) && ok;
  ok = runPart(ctx, "settings", buildSettings) && ok;
  ok = runPart(ctx, "credits", buildCredits) && ok;
  ok = runPart(ctx, "level files", buildLevelFiles) && ok;
  return ok;
}

}  // namespace bsk::assets
