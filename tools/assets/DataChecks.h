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

// The underwater maze's tile map "level24tiles.json", kept in the map editor's JSON form: a
// finite orthogonal map whose tile layers carry the integer property "sublevel" and whose
// tile sets are one picture each (the game matches a cell to a tile set by its first id), with
// the integer property "collisionType" and an image whose file name is a frame of `frames`
// (the sheet "level_24"). Then what the maze needs to play: 5 to 15 grids; types 0 to 3 only;
// a candy (type 1) in every layer a grid may be drawn from; grids that fit the 480-point width
// and lie below the heads-up display, so that every cell can be tapped (obstacles give way
// after one push, so every candy can then be reached); and, in the first grid, nothing in
// the cells the frog starts in on a phone and on a tablet.
Problems checkLevel24Tiles(const Json& map, const std::set<std::string>& frames);

}  // namespace bsk::assets
