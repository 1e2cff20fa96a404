// The checks of the tile maps among the level files (see DataChecks.h): what every map needs
// to be read by the game and opened in the map editor, and each mini-game's own rules.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/DataChecks.h"

namespace bsk::assets {
namespace {

// The property types the map editor writes, and what each value must be.
bool valueFitsType(const std::string& type, const Json& value) {
  if (type == "int") return value.is_number_integer();
  if (type == "float") return value.is_number();
  if (type == "bool") return value.is_boolean();
  if (type == "string" || type == "color" || type == "file") return value.is_string();
  if (type == "object") return value.is_number_integer();
  if (type == "class") return value.is_object();
  return false;
}

// A text entry, or "" when it is missing or not a text (the checks report that themselves).
std::string textAt(const Json& owner, const char* key) {
  const auto found = owner.find(key);
  return found != owner.end() && found->is_string() ? found->get<std::string>() : std::string();
}

class TileMapChecker {
 public:
  explicit TileMapChecker(Problems& problems) : problems_(problems) {}

  void fail(const std::string& at, const std::string& what) { problems_.push_back(at + ": " + what); }

  // The entry `key` of `owner` is a whole number of at least `least`; answers it.
  std::optional<int64_t> wholeNumber(const Json& owner, const std::string& at, const char* key, int64_t least) {
    const auto found = owner.find(key);
    if (found == owner.end()) {
      fail(at + key, "missing");
      return std::nullopt;
    }
    if (!found->is_number_integer() || found->get<int64_t>() < least) {
      fail(at + key, least > 0 ? "must be a whole number above 0" : "must be a whole number of 0 or more");
      return std::nullopt;
    }
    return found->get<int64_t>();
  }
  void text(const Json& owner, const std::string& at, const char* key, const char* expected = nullptr) {
    const auto found = owner.find(key);
    if (found == owner.end()) return fail(at + key, "missing");
    if (!found->is_string() || found->get_ref<const std::string&>().empty())
      return fail(at + key, "must be a text");
    if (expected && *found != expected) fail(at + key, std::string("must be \"") + expected + "\"");
  }

  // The editor's property list; answers the named property's value when it is there.
  std::map<std::string, const Json*> properties(const Json& owner, const std::string& at) {
    std::map<std::string, const Json*> named;
    const auto list = owner.find("properties");
    if (list == owner.end()) return named;
    if (!list->is_array()) {
      fail(at + "properties", "must be a list of {\"name\", \"type\", \"value\"}");
      return named;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& p = (*list)[i];
      const std::string where = at + "properties/" + std::to_string(i);
      const auto name = p.is_object() ? p.find("name") : p.end();
      const auto type = p.is_object() ? p.find("type") : p.end();
      const auto value = p.is_object() ? p.find("value") : p.end();
      if (!p.is_object() || name == p.end() || !name->is_string() || type == p.end() || !type->is_string() ||
          value == p.end()) {
        fail(where, "must be {\"name\": text, \"type\": text, \"value\": ...}");
        continue;
      }
      if (!valueFitsType(*type, *value))
        fail(where, "the value of \"" + name->get<std::string>() + "\" is not of type \"" + type->get<std::string>() + "\"");
      if (!named.emplace(*name, &*value).second) fail(where, "\"" + name->get<std::string>() + "\" is given twice");
    }
    return named;
  }

  void checkMap(const Json& map) {
    if (!map.is_object()) return fail("map", "must be a dictionary");
    text(map, "", "type", "map");
    text(map, "", "version");
    text(map, "", "orientation", "orthogonal");
    text(map, "", "renderorder", "right-down");
    const auto infinite = map.find("infinite");
    if (infinite == map.end() || *infinite != false)
      fail("infinite", "must be false: the game reads fixed-size layers, not chunks");
    width_ = wholeNumber(map, "", "width", 1).value_or(0);
    height_ = wholeNumber(map, "", "height", 1).value_or(0);
    wholeNumber(map, "", "tilewidth", 1);
    wholeNumber(map, "", "tileheight", 1);
    wholeNumber(map, "", "nextobjectid", 1);
    const int64_t nextLayer = wholeNumber(map, "", "nextlayerid", 1).value_or(0);

    const auto tilesets = map.find("tilesets");
    if (tilesets == map.end() || !tilesets->is_array()) {
      fail("tilesets", "must be a list");
    } else {
      for (size_t i = 0; i < tilesets->size(); ++i) checkTileset((*tilesets)[i], "tilesets/" + std::to_string(i));
    }
    const auto layers = map.find("layers");
    if (layers == map.end() || !layers->is_array() || layers->empty()) return fail("layers", "must be a list of layers");
    std::set<int64_t> ids;
    bool anyVisible = false;
    for (size_t i = 0; i < layers->size(); ++i) {
      const Json& layer = (*layers)[i];
      const std::string at = "layers/" + std::to_string(i);
      if (!layer.is_object()) {
        fail(at, "must be a dictionary");
        continue;
      }
      const std::string name = textAt(layer, "name");
      const std::string named = name.empty() ? at + "/" : at + " (\"" + name + "\")/";
      if (const auto id = wholeNumber(layer, named, "id", 1)) {
        if (!ids.insert(*id).second) fail(named + "id", "another layer has id " + std::to_string(*id));
        if (nextLayer > 0 && *id >= nextLayer) fail(named + "id", "must be below the map's nextlayerid");
      }
      anyVisible = checkLayer(layer, named) || anyVisible;
    }
    if (!anyVisible) fail("layers", "no layer is visible: the game would have no sublevel");
  }

  void checkTileset(const Json& tileset, const std::string& path) {
    if (!tileset.is_object()) return fail(path, "must be a dictionary");
    const std::string at = path + "/";
    if (tileset.contains("source"))
      return fail(at + "source", "external tile sets are not read by the game: embed the tile set in the map");
    text(tileset, at, "name");
    text(tileset, at, "image");
    for (const char* key : {"imagewidth", "imageheight", "tilewidth", "tileheight", "columns"})
      wholeNumber(tileset, at, key, 1);
    for (const char* key : {"margin", "spacing"}) wholeNumber(tileset, at, key, 0);
    const auto count = wholeNumber(tileset, at, "tilecount", 1);
    if (count && *count != 1)
      fail(at + "tilecount", "must be 1: the game shows only the first tile of a set, one picture a set");
    const auto first = wholeNumber(tileset, at, "firstgid", 1);
    if (first && !firstGids_.emplace(*first, path).second)
      fail(at + "firstgid", "another tile set starts at " + std::to_string(*first));
    const auto named = properties(tileset, at);
    const auto type = named.find("collisionType");
    if (type == named.end() || !type->second->is_number_integer() || type->second->get<int64_t>() < 0) {
      fail(at + "properties", "needs \"collisionType\", an int of 0 or more");
    } else if (first) {
      collisionTypes_[*first] = type->second->get<int64_t>();
      frames_[*first] = lastPathComponent(textAt(tileset, "image"));
    }
  }

  // Answers whether the layer is visible.
  bool checkLayer(const Json& layer, const std::string& at) {
    if (textAt(layer, "type") != "tilelayer") {
      fail(at + "type", "must be \"tilelayer\": the game reads tile layers only");
      return false;
    }
    text(layer, at, "name");
    const auto visible = layer.find("visible");
    if (visible == layer.end() || !visible->is_boolean()) fail(at + "visible", "must be true or false");
    const auto opacity = layer.find("opacity");
    if (opacity == layer.end() || !opacity->is_number() || *opacity < 0 || *opacity > 1)
      fail(at + "opacity", "must be a number from 0 to 1");
    for (const char* key : {"x", "y"}) {
      const auto offset = layer.find(key);
      if (offset == layer.end() || *offset != 0) fail(at + key, "must be 0");
    }
    const int64_t width = wholeNumber(layer, at, "width", 1).value_or(0);
    const int64_t height = wholeNumber(layer, at, "height", 1).value_or(0);
    if ((width && width != width_) || (height && height != height_))
      fail(at + "width", "a layer has the map's width and height");
    const auto named = properties(layer, at);
    const auto sublevel = named.find("sublevel");
    if (sublevel == named.end() || !sublevel->second->is_number_integer() || sublevel->second->get<int64_t>() < 0)
      fail(at + "properties", "needs \"sublevel\", an int of 0 or more");
    else if (visible != layer.end() && *visible == true)
      sublevels_.insert(sublevel->second->get<int64_t>());
    if (layer.contains("encoding") || layer.contains("compression"))
      fail(at + "encoding", "the game reads \"data\" as a plain list: save the layer data as CSV");
    const auto data = layer.find("data");
    if (data == layer.end() || !data->is_array()) {
      fail(at + "data", "must be a list of cells");
    } else if (static_cast<int64_t>(data->size()) != width * height) {
      fail(at + "data", std::to_string(width * height) + " cells expected, " + std::to_string(data->size()) + " given");
    } else {
      for (size_t i = 0; i < data->size(); ++i) {
        const Json& cell = (*data)[i];
        const std::string where = at + "data (row " + std::to_string(i / static_cast<size_t>(width)) + ", column " +
                                  std::to_string(i % static_cast<size_t>(width)) + ")";
        if (!cell.is_number_integer() || cell.get<int64_t>() < 0) {
          fail(where, "must be a whole number of 0 or more");
        } else if (cell != 0 && !firstGids_.contains(cell.get<int64_t>())) {
          // Flipped or rotated tiles carry flags in the high bits and match no tile set either.
          fail(where, std::to_string(cell.get<int64_t>()) + " is no tile set's firstgid (a flipped tile, or a "
                                                            "tile past a set's first): the game leaves it out");
        } else if (cell != 0) {
          cells_.push_back({cell.get<int64_t>(), static_cast<int64_t>(i % static_cast<size_t>(width)), where});
        }
      }
    }
    return visible != layer.end() && *visible == true;
  }

  // What a mini-game asks of its map beyond the common checks: how many sublevels have a
  // visible layer, the collision types it knows, and pictures among the frames it loads.
  struct GameRules {
    const char* game;  // "the ascent"
    size_t fewestSublevels, mostSublevels;
    int64_t lastCollisionType;
    const char* typesKnown;  // "0 to 5"
    const std::set<std::string>& frames;
    const char* framesFrom;  // "the sheets the ascent loads"
  };
  void checkGameRules(const GameRules& rules) {
    const size_t sublevels = sublevels_.size();
    if (sublevels < rules.fewestSublevels || sublevels > rules.mostSublevels)
      fail("layers", std::to_string(sublevels) + " sublevels with a visible layer; " + rules.game + " needs " +
                         std::to_string(rules.fewestSublevels) + " to " + std::to_string(rules.mostSublevels));
    for (const auto& [gid, type] : collisionTypes_) {
      if (type > rules.lastCollisionType)
        fail(firstGids_[gid] + "/properties", "collisionType " + std::to_string(type) + " is none " + rules.game +
                                                  " knows (" + rules.typesKnown + ")");
      if (!rules.frames.contains(frames_[gid]))
        fail(firstGids_[gid] + "/image", "\"" + frames_[gid] + "\" is no frame of " + rules.framesFrom);
    }
  }

  static std::string lastPathComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  struct Cell {
    int64_t gid, column;
    std::string where;
  };
  int64_t width_ = 0, height_ = 0;
  std::map<int64_t, std::string> firstGids_;
  std::map<int64_t, int64_t> collisionTypes_;
  std::map<int64_t, std::string> frames_;
  std::set<int64_t> sublevels_;  // of the visible layers
  std::vector<Cell> cells_;      // the tiles of every layer

 private:
  Problems& problems_;
};

constexpr int64_t kLevel22Lanes = 5;
constexpr size_t kLevel22FewestSublevels = 10, kLevel22MostSublevels = 20;
constexpr int64_t kLevel22LastCollisionType = 5;

// Column c of a map `width` columns wide has its centre at (c + 0.5) / width of the map; lane
// i at (2 i + 1) / (2 x 5). They meet when 2 x 5 x (2c + 1) = 2 x width x (2i + 1).
bool onLaneCentre(int64_t column, int64_t width) {
  for (int64_t lane = 0; lane < kLevel22Lanes; ++lane) {
    if (kLevel22Lanes * (2 * column + 1) == width * (2 * lane + 1)) return true;
  }
  return false;
}

constexpr size_t kLevel24FewestSublevels = 5, kLevel24MostSublevels = 15;
constexpr int64_t kLevel24Candy = 1, kLevel24LastCollisionType = 3;
// Map points are phone points (a tablet doubles them). The grid stands on the bottom edge,
// centred; the heads-up display takes the top 50 points of the 320-point phone screen.
constexpr int64_t kLevel24MostWidth = 480, kLevel24MostHeight = 320 - 50;
// Where the frog starts, above the grid's bottom edge in map points: half the phone's 320
// points, and half the tablet's 768 halved.
constexpr int64_t kLevel24FrogStartHeights[] = {160, 192};

// An integer entry, 0 when it is missing or of another type (the checks report that themselves).
int64_t integerAt(const Json& owner, const char* key) {
  const auto found = owner.find(key);
  return found != owner.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// The cells (column, row from the top) whose rectangles hold the point (x, y) of a map
// `rows` high, y from the bottom; a point on a border lies in the cells on both sides.
std::vector<std::pair<int64_t, int64_t>> cellsAt(int64_t x, int64_t y, int64_t tileWidth, int64_t tileHeight,
                                                 int64_t rows) {
  std::vector<int64_t> columns{x / tileWidth}, fromBottom{y / tileHeight};
  if (x % tileWidth == 0) columns.push_back(x / tileWidth - 1);
  if (y % tileHeight == 0) fromBottom.push_back(y / tileHeight - 1);
  std::vector<std::pair<int64_t, int64_t>> cells;
  for (int64_t column : columns)
    for (int64_t row : fromBottom) cells.emplace_back(column, rows - 1 - row);
  return cells;
}

}  // namespace

Problems checkTileMap(const Json& map) {
  Problems problems;
  TileMapChecker(problems).checkMap(map);
  return problems;
}

Problems checkLevel22TileMap(const Json& map, const std::set<std::string>& frames) {
  Problems problems;
  TileMapChecker checker(problems);
  checker.checkMap(map);
  if (!map.is_object()) return problems;
  checker.checkGameRules({"the ascent", kLevel22FewestSublevels, kLevel22MostSublevels, kLevel22LastCollisionType,
                          "0 to 5", frames, "the sheets the ascent loads"});
  for (const auto& cell : checker.cells_) {
    if (!onLaneCentre(cell.column, checker.width_))
      checker.fail(cell.where, "not on a lane centre: the five lanes lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width");
  }
  return problems;
}

Problems checkLevel24TileMap(const Json& map, const std::set<std::string>& frames) {
  Problems problems;
  TileMapChecker checker(problems);
  checker.checkMap(map);
  if (!map.is_object()) return problems;
  checker.checkGameRules({"the maze", kLevel24FewestSublevels, kLevel24MostSublevels, kLevel24LastCollisionType,
                          "0 scenery, 1 candy, 2 obstacle, 3 taken on touch", frames, "level_24"});
  const int64_t columns = checker.width_, rows = checker.height_;
  const int64_t tileWidth = integerAt(map, "tilewidth"), tileHeight = integerAt(map, "tileheight");
  if (columns * tileWidth > kLevel24MostWidth) checker.fail("width", "the grid is wider than the phone's 480 points");
  if (rows * tileHeight > kLevel24MostHeight)
    checker.fail("height", "the grid reaches under the heads-up display: 270 points high at most");

  // Every visible layer, one of which a sublevel may draw, needs a candy; the first sublevel's
  // leave the frog's starting cells empty.
  const auto layers = map.find("layers");
  if (layers == map.end() || !layers->is_array() || checker.sublevels_.empty()) return problems;
  const int64_t firstSublevel = *checker.sublevels_.begin();
  for (size_t i = 0; i < layers->size(); ++i) {
    const Json& layer = (*layers)[i];
    if (!layer.is_object() || !layer.contains("visible") || layer["visible"] != true) continue;
    const auto data = layer.find("data");
    if (data == layer.end() || !data->is_array() || static_cast<int64_t>(data->size()) != columns * rows) continue;
    const std::string name = textAt(layer, "name");
    const std::string at = name.empty() ? "layers/" + std::to_string(i) : "layers/" + std::to_string(i) + " (\"" + name + "\")";
    const auto typeOf = [&](const Json& cell) {
      const auto type = cell.is_number_integer() ? checker.collisionTypes_.find(cell.get<int64_t>())
                                                 : checker.collisionTypes_.end();
      return type == checker.collisionTypes_.end() ? int64_t{-1} : type->second;
    };
    if (std::none_of(data->begin(), data->end(), [&](const Json& cell) { return typeOf(cell) == kLevel24Candy; }))
      checker.fail(at, "holds no candy: its grid would end at once");
    Problems reported;  // checkMap has reported the layer's properties already
    const auto named = TileMapChecker(reported).properties(layer, at + "/");
    const auto sublevel = named.find("sublevel");
    if (sublevel == named.end() || *sublevel->second != firstSublevel || tileWidth <= 0 || tileHeight <= 0) continue;
    for (int64_t height : kLevel24FrogStartHeights) {
      for (const auto& [column, row] : cellsAt(columns * tileWidth / 2, height, tileWidth, tileHeight, rows)) {
        if (column < 0 || column >= columns || row < 0 || row >= rows) continue;
        if ((*data)[static_cast<size_t>(row * columns + column)] != 0)
          checker.fail(at + "/data (row " + std::to_string(row) + ", column " + std::to_string(column) + ")",
                       "the frog starts here: keep the cell empty in the first sublevel");
      }
    }
  }
  return problems;
}

}  // namespace bsk::assets
