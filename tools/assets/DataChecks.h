#pragma once
// Checks of the authored data sources, run by the data step before anything is written: a
// source that breaks a rule fails the build with one message per problem, each naming the
// entry ("Levels/Level04/StarsScores: ..."). An empty list means the source is good.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assets/DataJson.h"

namespace bsk::assets {

using Problems = std::vector<std::string>;

// The printf conversions of a text in order, each as written ("%@", "%i", "%.2i", "%05.2f");
// "%%" is a literal percent sign and no conversion. A "%" that starts no valid conversion
// comes back as "%?" so that a broken format never matches a good one.
std::vector<std::string> formatConversions(std::string_view text);

// A game-data date, "dd.MM.yyyy, HH:mm:ss", with its fields in range (day checked against
// the month, leap years included).
bool isGameDataDate(std::string_view text);

// The game data: "Levels", "Badges", "Ranks" and "SelectScreenItemsSequence".
Problems checkGameData(const Json& data);

// The language tables: language code to strings table. Every language has exactly the keys
// of `reference` with the same kind of value (text or plural variants "like1", "like2",
// "like10") and the same conversions in the same order; no text is empty, and line breaks
// are written as the two characters backslash and "n".
Problems checkLanguages(const Json& tables, const std::string& reference);

// The settings: service identifiers, keys, secrets and the report host are empty (strings
// "" and integers 0) in the repository; addresses are https.
Problems checkSettings(const Json& settings);

// The credits text: valid UTF-8, the "<*version*>" mark, and picture lines
// "<*file.png|link*>" naming a picture (and an https link when there is one).
Problems checkCredits(std::string_view text);

// A tile map as the game reads it and as the map editor writes it (its JSON map format): a
// finite orthogonal map, right-down, of whole positive sizes; embedded tile sets of one
// image tile each, whose "firstgid" is what the layers' cells name and whose "collisionType"
// property is a whole number of 0 or more; tile layers of the map's size whose "data" is a
// plain list of width x height cells, each 0 or a tile set's "firstgid", and whose integer
// property "sublevel" places them; unique layer ids below "nextlayerid"; properties written
// as the editor writes them, {"name", "type", "value"} with the value of that type; and at
// least one visible layer. Every map among the level files gets these checks; a mini-game's
// own map checks add theirs to them.
Problems checkTileMap(const Json& map);

// The underwater ascent's map: the checks above, 10 to 20 sublevels with a visible layer,
// every tile on one of the five lane centres (at 0.1 + 0.2 i of the map's width), collision
// types the game knows (0 to 5), and pictures among `frames` (the frames of the sheets the
// mini-game loads).
Problems checkLevel22TileMap(const Json& map, const std::set<std::string>& frames);

// The underwater maze's map: the checks above; 5 to 15 sublevels with a visible layer;
// collision types the maze knows (0 to 3); pictures among `frames` (the frames of "level_24");
// a candy (type 1) in every visible layer, since any of a sublevel's may be drawn; grids that
// fit the phone's 480-point width and stay below its heads-up display (270 points high at
// most), so that every cell can be tapped and, obstacles giving way after one push, every
// candy reached; and nothing in the cells the frog starts in on a phone and on a tablet, in
// the first sublevel.
Problems checkLevel24TileMap(const Json& map, const std::set<std::string>& frames);

}  // namespace bsk::assets
