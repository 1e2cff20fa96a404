#pragma once
// Checks of the authored data sources, run by the data step before anything is written: a
// source that breaks a rule fails the build with one message per problem, each naming the
// entry ("Levels/Level04/StarsScores: ..."). An empty list means the source is good.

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

}  // namespace bsk::assets
