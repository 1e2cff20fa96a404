#pragma once
// What every step of the asset pipeline is given: where the sources are, where the resource
// folder goes, and a log for what went wrong.

#include <filesystem>
#include <string>
#include <vector>

namespace bsk::assets {

struct AssetContext {
  std::filesystem::path sourceDir;  // assets/
  std::filesystem::path outDir;     // the resource folder
  bool force = false;               // rebuild outputs even when they look current
  unsigned jobs = 0;                // threads the steps may use; 0: one per processor
  std::vector<std::string> errors;

  void fail(std::string message) { errors.push_back(std::move(message)); }
  // A context for work on another thread: the same folders and switches, errors of its own.
  // They are merged back in a fixed order, so the messages never depend on timing.
  AssetContext branch() const { return {sourceDir, outDir, force, jobs, {}}; }
  void merge(AssetContext&& other) {
    for (std::string& e : other.errors) errors.push_back(std::move(e));
  }
};

// The steps, each in its own file pair; each answers false after recording what failed.
bool buildData(AssetContext& ctx);    // game data, language tables, texts, settings
bool buildFonts(AssetContext& ctx);   // bitmap fonts and the bundled TrueType fonts
bool buildArt(AssetContext& ctx);     // sprite sheets and single images
bool buildSounds(AssetContext& ctx);  // effects and music
bool buildMovies(AssetContext& ctx);  // the intro movies

}  // namespace bsk::assets
