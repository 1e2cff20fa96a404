#pragma once
// Small resource and time helpers shared by the screens and mini-games. Static members only.
//
//   Tall-screen names   on the 568-point phone, "bg.png" becomes "bg-568h.png" when that
//                       resource (or sprite frame) exists; elsewhere names stay as given.
//   Grid text files     integer grids: grids split by "\n---\n", rows by "\n", cells by any
//                       white space; see loadGrids().
//   Dates               "dd.MM.yyyy, HH:mm:ss" in the system's time zone.
//   Countdowns          "DD:HH:MM:SS" from a number of seconds.
//   Tile maps           loadTilesWithFile(), see TileGrid.h.
//
// Threads: all of these may run on the level-building worker.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/plist/Value.h"

namespace bsk {

class TileGrid;

using GridRow = std::vector<int32_t>;
using Grid = std::vector<GridRow>;

class ResourceManager {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::string_view kTallSuffix = "-568h";

  ResourceManager() = delete;

  // The tall variant of a resource file name when the screen is the tall phone's and the
  // variant is in the resource folder; else the name.
  static std::string resouceNameTo568h(const std::string& fileName);
  // The same for a sprite frame already in the frame cache.
  static std::string frameNameTo568h(const std::string& frameName);
  // "bg.png" -> "bg-568h.png" (the suffix goes before the last extension of the file name).
  static std::string tallScreenVariant(std::string_view fileName);

  // The bytes of a regular file; none when it is missing, not a file or cannot be read.
  static std::optional<std::string> readFile(const std::filesystem::path& path);

  // The grids of a grid text file (a full path). A missing or unreadable file, or one that is
  // not UTF-8, answers no grids. Every line is a row, a blank one too; a cell that starts
  // with an optional sign and a digit gives that leading integer (clamped to 32 bits), any
  // other cell is dropped.
  static std::vector<Grid> loadGrids(const std::filesystem::path& path);
  // The same over text already read.
  static std::vector<Grid> parseGrids(std::string_view text);

  // Shuffles in place from the unseeded random() generator: position i swaps with
  // i + random() % (n - i), for every i.
  template <class T>
  static void shuffleArray(std::vector<T>& items) {
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t j = i + engine::rng::random() % (n - i);
      if (i != j) std::swap(items[i], items[j]);
    }
  }

  // The moment a "dd.MM.yyyy, HH:mm:ss" text names in the system time zone; none when the
  // text does not match or names no real date (31.02).
  static std::optional<Clock::time_point> dateWithString(std::string_view text);
  // True when now lies within [begin, end]; false when either text does not parse.
  static bool isDateIntervalBegin(std::string_view begin, std::string_view end);
  static bool isDateIntervalBegin(std::string_view begin, std::string_view end,
                                  Clock::time_point now);
  // Days, hours, minutes and seconds of a whole number of seconds (truncated; negative and
  // NaN count as 0, beyond 32 bits as the largest), "%.2u:%.2u:%.2u:%.2u".
  static std::string formatedDateStringWithTimeInterval(double seconds);
  // The same numbers under "days", "hours", "minutes", "seconds".
  static engine::plist::Dictionary dictionaryDateStringWithTimeInterval(double seconds);
  // The inverse of dateWithString (tests and tools).
  static std::string dateString(Clock::time_point when);

  // The tile map `fileName` from the resource folder, one grid per sublevel in ascending
  // order; see TileGrid.h. A missing or malformed file, or one without a visible sublevel,
  // answers no grids and writes one line naming the file and the problem on the log.
  static std::vector<engine::Ptr<TileGrid>> loadTilesWithFile(const std::string& fileName);
  // The same over JSON text already read. Without grids, `problem` (when given) says why.
  static std::vector<engine::Ptr<TileGrid>> parseTiles(std::string_view jsonText,
                                                       std::string* problem = nullptr);
};

}  // namespace bsk
