// The tile-map loader of ResourceManager.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/TileGrid.h"

namespace bsk {

using nlohmann::json;

namespace {

// The largest tile side a map may give, in points; beyond it the numbers are nonsense.
constexpr double kMaxTileSide = 4096;

// What makes a whole map unusable. Thrown and caught only inside this file.
struct Malformed {
  // Reaches the caller through parseTiles() as `problem` and then the log, so it names the entry
  // at fault.
  std::string what;
};

// A custom property of a layer or tileset: {"name": value} or [{"name", "value"}, ...], the
// latter as the map editor writes it. `owner` names the entry in messages ("layers[2]").
const json* property(const json& entry, std::string_view name, const std::string& owner) {
  // The answer points into `entry` and is valid only as long as the parsed map lives. Null means
  // that the property is absent, which callers treat as a default or as a layer to skip.
  const auto properties = entry.find("properties");
  if (properties == entry.end()) return nullptr;
  if (properties->is_object()) {
    const auto found = properties->find(name);
    return found == properties->end() ? nullptr : &*found;
  }
  if (!properties->is_array())
    throw Malformed{owner + ": \"properties\" is neither a list nor a dictionary"};
  for (const json& item : *properties) {
    const auto key = item.is_object() ? item.find("name") : item.end();
    if (!item.is_object() || key == item.end() || !key->is_string())
      throw Malformed{owner + ": a property without a text \"name\""};
    // The first entry with this name and a "value" wins, and entries after it are not looked at.
    // The text check above has to come first, since get_ref throws on another type.
    if (key->get_ref<const std::string&>() == name && item.contains("value")) return &item["value"];
  }
  return nullptr;
}

// A number, or a text that begins with one ("3", " 3"); none otherwise.
std::optional<int64_t> integerOf(const json* value) {
  if (!value) return std::nullopt;
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    // Keeps the cast below within 64 bits. Fractions are cut towards zero: 2.9 gives 2 and -2.9
    // gives -2.
    if (!std::isfinite(d) || std::abs(d) > 1e15) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // strtoll moves `end` only when it has read a number, so an unmoved `end` means the text
    // starts with none. What follows the digits is ignored: "3b" gives 3.
    if (end == text.c_str()) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

// Answers 0 both for a missing key and for a value that holds no number; callers cannot tell the
// two apart.
int64_t integerField(const json& owner, std::string_view key) {
  const auto found = owner.find(key);
  return found == owner.end() ? 0 : integerOf(&*found).value_or(0);
}

// A tile side in points: 0 when the map gives none.
double tileSide(const json& map, std::string_view key) {
  const auto found = map.find(key);
  if (found == map.end()) return 0;
  // A value that is not a number becomes -1, so the one range test below refuses it together with
  // negative and oversized sides.
  const double side = found->is_number() ? found->get<double>() : -1;
  if (!(side >= 0 && side <= kMaxTileSide))
    throw Malformed{"\"" + std::string(key) + "\" is not a tile size in points"};
  return side;
}

// The entries of a list the map must hold as a list; none when it is missing.
const json* listField(const json& map, std::string_view key) {
  const auto found = map.find(key);
  // Missing and wrongly typed are kept apart: null lets the caller decide (a map may lack
  // "tilesets" but not "layers"), while another type makes the whole map unusable.
  if (found == map.end()) return nullptr;
  if (!found->is_array()) throw Malformed{"\"" + std::string(key) + "\" is not a list"};
  return &*found;
}

std::string entryName(std::string_view list, size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Frames are looked up by bare file name, so the folders in the map's image path are dropped:
// "../art/red.png" gives "red.png".
std::string lastPathComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Stands for a single kind of tile: gridOfLayer() compares cell ids with firstGid alone, so an id
// further into a tileset's range finds nothing.
struct Tileset {
  // A tileset left at 0 is never used, because cell id 0 means an empty cell and is skipped before
  // the search.
  int64_t firstGid = 0;
  uint32_t collisionType = 0;
  std::string frameName;
};

std::vector<Tileset> readTilesets(const json& map) {
  std::vector<Tileset> tilesets;
  const json* list = listField(map, "tilesets");
  if (!list) return tilesets;
  for (size_t index = 0; index < list->size(); ++index) {
    const json& entry = (*list)[index];
    const std::string name = entryName("tilesets", index);
    if (!entry.is_object()) throw Malformed{name + " is not a dictionary"};
    Tileset tileset;
    tileset.firstGid = integerField(entry, "firstgid");
    // A missing or unreadable type counts as 0, and the clamp below turns a negative one into 0
    // instead of letting it wrap to a huge unsigned number.
    const int64_t type = integerOf(property(entry, "collisionType", name)).value_or(0);
    tileset.collisionType =
        static_cast<uint32_t>(std::clamp<int64_t>(type, 0, std::numeric_limits<uint32_t>::max()));
    // Without a text "image" the name stays empty, and tiles of this set are made without a sprite
    // frame.
    const auto image = entry.find("image");
    if (image != entry.end() && image->is_string())
      tileset.frameName = lastPathComponent(image->get<std::string>());
    tilesets.push_back(std::move(tileset));
  }
  return tilesets;
}

// The layers of each sublevel, ascending; each sublevel's visible layers in map order.
std::vector<std::vector<const json*>> visibleLayersBySublevel(const json& map) {
  const json* layers = listField(map, "layers");
  if (!layers) throw Malformed{"no \"layers\" list"};
  // A list of pairs in order of first appearance, sorted at the end. The layer pointers refer into
  // `map`, so the result must not outlive it. Example: visible layers with sublevels 2, 1, 2 come
  // out as {second layer}, {first layer, third layer}.
  std::vector<std::pair<int64_t, std::vector<const json*>>> sublevels;
  for (size_t index = 0; index < layers->size(); ++index) {
    const json& layer = (*layers)[index];
    const std::string name = entryName("layers", index);
    if (!layer.is_object()) throw Malformed{name + " is not a dictionary"};
    const auto sublevel = integerOf(property(layer, "sublevel", name));
    if (!sublevel) continue;  // a layer of no sublevel takes no part
    auto entry = std::find_if(sublevels.begin(), sublevels.end(),
                              [&](const auto& s) { return s.first == *sublevel; });
    if (entry == sublevels.end()) entry = sublevels.insert(sublevels.end(), {*sublevel, {}});
    // Only an explicit true makes a layer a candidate; a missing "visible" counts as hidden.
    const auto visible = layer.find("visible");
    if (visible != layer.end() && visible->is_boolean() && visible->get<bool>())
      entry->second.push_back(&layer);
  }
  std::stable_sort(sublevels.begin(), sublevels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<const json*>> ordered;
  for (auto& [number, candidates] : sublevels) {
    // A sublevel with hidden layers only is left out, so readMap() can pick from any list it gets.
    // It also means that a position in the result is not the sublevel's number: with 2 hidden,
    // sublevels 1 and 3 become entries 0 and 1.
    if (!candidates.empty()) ordered.push_back(std::move(candidates));
  }
  return ordered;
}

engine::Ptr<TileGrid> gridOfLayer(const json& layer, const std::vector<Tileset>& tilesets,
                                  float itemWidth, float itemHeight) {
  auto grid = engine::make<TileGrid>();
  // The clamps fit the grid's int fields and also keep rows * columns below within 64 bits.
  const int64_t rows =
      std::clamp<int64_t>(integerField(layer, "height"), 0, std::numeric_limits<int>::max());
  const int64_t columns =
      std::clamp<int64_t>(integerField(layer, "width"), 0, std::numeric_limits<int>::max());
  grid->tilesRows = static_cast<int>(rows);
  grid->tilesColumns = static_cast<int>(columns);
  grid->tilesItemWidth = itemWidth;
  grid->tilesItemHeight = itemHeight;
  grid->tilesWidth =
      static_cast<float>(static_cast<double>(itemWidth) * static_cast<double>(columns));
  grid->tilesHeight =
      static_cast<float>(static_cast<double>(itemHeight) * static_cast<double>(rows));

  const auto data = layer.find("data");
  // With no columns the divisions below would divide by zero. The grid is still answered with its
  // sizes set, only without tiles.
  if (data == layer.end() || !data->is_array() || columns == 0) return grid;
  // A short "data" array leaves its missing cells empty.
  const size_t cells = std::min<size_t>(data->size(), static_cast<size_t>(rows * columns));
  auto& frames = engine::SpriteFrameCache::instance();
  for (size_t index = 0; index < cells; ++index) {
    const int64_t id = integerOf(&(*data)[index]).value_or(0);
    // Empty cells and ids without a tileset add nothing, so `items` is shorter than the cell count
    // and an index in it says nothing about the place; use the tile's position for that.
    if (id == 0) continue;
    const auto tileset = std::find_if(tilesets.begin(), tilesets.end(),
                                      [&](const Tileset& t) { return t.firstGid == id; });
    if (tileset == tilesets.end()) continue;
    // Example with 5 columns, 3 rows and 32-point tiles: index 7 is data row 1, column 2. Its
    // centre lies at x = 32 * 2 + 16 = 80 and y = 32 * (3 - 1 - 1) + 16 = 48.
    const auto row = static_cast<int64_t>(index) / columns;
    const auto column = static_cast<int64_t>(index) % columns;
    auto tile = engine::make<GridTile>();
    tile->setCollisionType(tileset->collisionType);
    tile->setTileSize({itemWidth, itemHeight});
    if (!tileset->frameName.empty())
      tile->setSpriteFrame(frames.spriteFrameByName(tileset->frameName));
    // Data rows run from the top; grid rows count from the bottom.
    tile->setTilePosition({itemWidth * static_cast<float>(column) + itemWidth / 2,
                           itemHeight * static_cast<float>(rows - 1 - row) + itemHeight / 2});
    grid->items.push_back(std::move(tile));
  }
  return grid;
}

std::vector<engine::Ptr<TileGrid>> readMap(std::string_view jsonText) {
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into a message of our own. `map` must live to the end of this function, since the layer lists
  // point into it.
  const json map = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (map.is_discarded()) throw Malformed{"not valid JSON"};
  if (!map.is_object()) throw Malformed{"not a JSON dictionary"};
  // Tablets lay the map out at twice the size: a 32-point tile becomes 64. The size limit applies
  // to the map's own number, before doubling.
  const double deviceFactor = engine::Director::instance().device().isTablet() ? 2.0 : 1.0;
  const auto itemWidth = static_cast<float>(tileSide(map, "tilewidth") * deviceFactor);
  const auto itemHeight = static_cast<float>(tileSide(map, "tileheight") * deviceFactor);
  const std::vector<Tileset> tilesets = readTilesets(map);
  const auto sublevels = visibleLayersBySublevel(map);
  if (sublevels.empty()) throw Malformed{"no visible layer with a \"sublevel\" property"};

  std::vector<engine::Ptr<TileGrid>> grids;
  for (const auto& candidates : sublevels) {
    // Several visible layers of one sublevel are alternatives, and one is drawn at random. One
    // number is taken per sublevel, even when there is a single candidate.
    const json& chosen = *candidates[engine::rng::rand() % candidates.size()];
    grids.push_back(gridOfLayer(chosen, tilesets, itemWidth, itemHeight));
  }
  return grids;
}

void logProblem(const std::string& fileName, const std::string& problem) {
  std::fprintf(stderr, "bsk: tile map %s: %s; the play has no tiles\n", fileName.c_str(),
               problem.c_str());
}

}  // namespace

std::vector<engine::Ptr<TileGrid>> ResourceManager::loadTilesWithFile(const std::string& fileName) {
  const auto path = engine::Folders::shared().resourcePath(fileName);
  if (!path) {
    logProblem(fileName, "not found among the resources");
    return {};
  }
  const auto text = readFile(*path);
  if (!text) {
    logProblem(fileName, "cannot be read");
    return {};
  }
  std::string problem;
  std::vector<engine::Ptr<TileGrid>> grids = parseTiles(*text, &problem);
  // Empty always means failure here: readMap() throws when there is no sublevel and otherwise
  // answers one grid for each. A map whose grids hold no tiles is a success and logs nothing.
  if (grids.empty()) logProblem(fileName, problem);
  return grids;
}

std::vector<engine::Ptr<TileGrid>> ResourceManager::parseTiles(std::string_view jsonText,
                                                               std::string* problem) {
  std::string why;
  // Exceptions from reading the map end here, so callers only need to test for an empty result.
  try {
    return readMap(jsonText);
  } catch (const Malformed& malformed) {
    why = malformed.what;
  } catch (const std::exception& unexpected) {
    // The reader checks types before it reads them; this keeps a slip from ending the game.
    why = std::string("unexpected content (") + unexpected.what() + ")";
  }
  // Written on failure only; after a success the caller's string keeps what it held.
  if (problem) *problem = why;
  return {};
}

}  // namespace bsk
