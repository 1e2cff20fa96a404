// The tile-map loader of ResourceManager.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/TileGrid.h"

namespace bsk {

using nlohmann::json;

namespace {

// A custom property of a layer or tileset: {"name": value} or [{"name", "value"}, ...].
const json* property(const json& owner, std::string_view name) {
  const auto properties = owner.find("properties");
  if (properties == owner.end()) return nullptr;
  if (properties->is_object()) {
    const auto found = properties->find(name);
    return found == properties->end() ? nullptr : &*found;
  }
  if (properties->is_array()) {
    for (const json& entry : *properties) {
      if (entry.is_object() && entry.value("name", std::string()) == name &&
          entry.contains("value")) {
        return &entry["value"];
      }
    }
  }
  return nullptr;
}

// A number, or a text that begins with one ("3", " 3"); none otherwise.
std::optional<int64_t> integerOf(const json* value) {
  if (!value) return std::nullopt;
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e15) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

int64_t integerField(const json& owner, std::string_view key) {
  const auto found = owner.find(key);
  return found == owner.end() ? 0 : integerOf(&*found).value_or(0);
}

double numberField(const json& owner, std::string_view key) {
  const auto found = owner.find(key);
  return found != owner.end() && found->is_number() ? found->get<double>() : 0.0;
}

std::string lastPathComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Tileset {
  int64_t firstGid = 0;
  uint32_t collisionType = 0;
  std::string frameName;
};

std::vector<Tileset> readTilesets(const json& map) {
  std::vector<Tileset> tilesets;
  const auto list = map.find("tilesets");
  if (list == map.end() || !list->is_array()) return tilesets;
  for (const json& entry : *list) {
    if (!entry.is_object()) continue;
    Tileset tileset;
    tileset.firstGid = integerField(entry, "firstgid");
    const int64_t type = integerOf(property(entry, "collisionType")).value_or(0);
    tileset.collisionType =
        static_cast<uint32_t>(std::clamp<int64_t>(type, 0, std::numeric_limits<uint32_t>::max()));
    const auto image = entry.find("image");
    if (image != entry.end() && image->is_string())
      tileset.frameName = lastPathComponent(image->get<std::string>());
    tilesets.push_back(std::move(tileset));
  }
  return tilesets;
}

// The layers of each sublevel, ascending; each sublevel's visible layers in map order.
std::vector<std::vector<const json*>> visibleLayersBySublevel(const json& map) {
  std::vector<std::pair<int64_t, std::vector<const json*>>> sublevels;
  const auto layers = map.find("layers");
  if (layers == map.end() || !layers->is_array()) return {};
  for (const json& layer : *layers) {
    if (!layer.is_object()) continue;
    const auto sublevel = integerOf(property(layer, "sublevel"));
    if (!sublevel) continue;  // a layer of no sublevel takes no part
    auto entry = std::find_if(sublevels.begin(), sublevels.end(),
                              [&](const auto& s) { return s.first == *sublevel; });
    if (entry == sublevels.end()) entry = sublevels.insert(sublevels.end(), {*sublevel, {}});
    const auto visible = layer.find("visible");
    if (visible != layer.end() && visible->is_boolean() && visible->get<bool>())
      entry->second.push_back(&layer);
  }
  std::stable_sort(sublevels.begin(), sublevels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<const json*>> ordered;
  for (auto& [number, candidates] : sublevels) {
    if (!candidates.empty()) ordered.push_back(std::move(candidates));
  }
  return ordered;
}

engine::Ptr<TileGrid> gridOfLayer(const json& layer, const std::vector<Tileset>& tilesets,
                                  float itemWidth, float itemHeight) {
  auto grid = engine::make<TileGrid>();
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
  if (data == layer.end() || !data->is_array() || columns == 0) return grid;
  // A short "data" array leaves its missing cells empty.
  const size_t cells = std::min<size_t>(data->size(), static_cast<size_t>(rows * columns));
  auto& frames = engine::SpriteFrameCache::instance();
  for (size_t index = 0; index < cells; ++index) {
    const int64_t id = integerOf(&(*data)[index]).value_or(0);
    if (id == 0) continue;
    const auto tileset = std::find_if(tilesets.begin(), tilesets.end(),
                                      [&](const Tileset& t) { return t.firstGid == id; });
    if (tileset == tilesets.end()) continue;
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

}  // namespace

std::vector<engine::Ptr<TileGrid>> ResourceManager::loadTilesWithFile(const std::string& fileName) {
  const auto path = engine::Folders::shared().resourcePath(fileName);
  if (!path) return {};
  const auto text = readFile(*path);
  return text ? parseTiles(*text) : std::vector<engine::Ptr<TileGrid>>{};
}

std::vector<engine::Ptr<TileGrid>> ResourceManager::parseTiles(std::string_view jsonText) {
  const json map = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (!map.is_object()) return {};
  const double deviceFactor = engine::Director::instance().device().isTablet() ? 2.0 : 1.0;
  const auto itemWidth = static_cast<float>(numberField(map, "tilewidth") * deviceFactor);
  const auto itemHeight = static_cast<float>(numberField(map, "tileheight") * deviceFactor);
  const std::vector<Tileset> tilesets = readTilesets(map);

  std::vector<engine::Ptr<TileGrid>> grids;
  for (const auto& candidates : visibleLayersBySublevel(map)) {
    const json& chosen = *candidates[engine::rng::rand() % candidates.size()];
    grids.push_back(gridOfLayer(chosen, tilesets, itemWidth, itemHeight));
  }
  return grids;
}

}  // namespace bsk
