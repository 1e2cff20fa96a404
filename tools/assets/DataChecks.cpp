/*
 * Checks the pipeline's source data and gathers the problems as messages instead of stopping at
 * the first one. Four public checks cover game data, language tables, settings and credits; each
 * fills its own Checker, and take hands the list over at the end. Lookups such as stringAt and
 * integerAt give a fallback for wrong types, so one problem doesn't break the checks after it. In
 * the game data the levels go first, because they collect the badge uses that the catalogue check
 * then compares. formatConversions and isGameDataDate are the parsers behind the text and date
 * rules.
 */
#include "tools/assets/DataChecks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

namespace bsk::assets {
namespace {

// checkLanguages wants this exact set: it compares the number of entries and then looks for each
// name.
constexpr std::string_view kPluralVariants[] = {"like1", "like2", "like10"};
constexpr std::string_view kItemTypes[] = {"level", "mplevel", "facebook", "get_original",
                                           "coming_soon"};
// Settings whose names end so are service identifiers, keys, secrets or hosts: they stay
// empty in the repository and are filled in where the game is deployed.
constexpr std::string_view kSecretSuffixes[] = {"Key", "Secret", "Token", "AppID", "Host"};
constexpr std::string_view kSecretPrefixes[] = {"Attribution"};
constexpr std::string_view kVersionMark = "<*version*>";

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
bool startsWith(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}
template <size_t N>
bool isOneOf(std::string_view s, const std::string_view (&table)[N]) {
  for (std::string_view entry : table) {
    if (s == entry) return true;
  }
  return false;
}

bool isInteger(const Json& j) { return j.is_number_integer(); }  // also true for unsigned

// Lookups that never throw, whatever the source holds: a missing entry or one of another
// type answers the fallback (the checks report the wrong type separately).
const Json& entry(const Json& owner, const char* key) {
  // One shared null value, static so that the returned reference stays valid. It fails the type
  // tests of the helpers below, which sends them to their fallback.
  static const Json kNone;
  if (!owner.is_object()) return kNone;
  const auto it = owner.find(key);
  return it == owner.end() ? kNone : *it;
}
std::string stringAt(const Json& owner, const char* key) {
  const Json& v = entry(owner, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}
bool flagAt(const Json& owner, const char* key) {
  const Json& v = entry(owner, key);
  return v.is_boolean() && v.get<bool>();
}
// A real such as 3.0 is not an integer here and gives the fallback. Callers pick a fallback that
// suits their check: the 0 used for Count is itself refused as not positive.
int64_t integerAt(const Json& owner, const char* key, int64_t fallback) {
  const Json& v = entry(owner, key);
  return isInteger(v) ? v.get<int64_t>() : fallback;
}

// Problems are collected with the path of the entry they concern.
class Checker {
 public:
  void fail(const std::string& path, const std::string& what) {
    problems_.push_back(path + ": " + what);
  }
  // Reports at most one problem per key. mayBeEmpty waives only the last test; the key must still
  // exist and hold a string. Callers make sure first that the owner is a dictionary, or each key
  // would be reported as missing.
  void requireString(const Json& owner, const std::string& path, const char* key,
                     bool mayBeEmpty = false) {
    const std::string at = path + "/" + key;
    if (!owner.contains(key)) return fail(at, "missing");
    const Json& v = owner.at(key);
    if (!v.is_string()) return fail(at, "must be a string");
    if (!mayBeEmpty && v.get<std::string>().empty()) fail(at, "must not be empty");
  }
  void requireReal(const Json& owner, const std::string& path, const char* key) {
    const std::string at = path + "/" + key;
    if (!owner.contains(key)) return fail(at, "missing");
    if (!owner.at(key).is_number_float()) fail(at, "must be a real number (write 10.0)");
  }
  Problems take() { return std::move(problems_); }

 private:
  Problems problems_;
};

// Level07 passes, Level7 and Level100 do not. The length test must come first, since it makes sure
// that positions 5 and 6 exist.
bool isLevelName(std::string_view key) {
  return key.size() == 7 && startsWith(key, "Level") && std::isdigit(key[5]) &&
         std::isdigit(key[6]);
}

// Collects the badge IDs a level uses, checking each BadgeProperties record on the way.
void checkBadgeProperties(Checker& c, const Json& record, const std::string& at,
                          std::vector<std::pair<std::string, std::string>>& used) {
  if (!record.is_object()) return c.fail(at, "must be a dictionary {BadgeID, Count}");
  c.requireString(record, at, "BadgeID");
  if (integerAt(record, "Count", 0) <= 0) c.fail(at + "/Count", "must be a positive integer");
  // An ID that is empty or no string was reported above; leaving it out of used keeps the
  // catalogue check from reporting it again.
  if (!stringAt(record, "BadgeID").empty()) used.emplace_back(stringAt(record, "BadgeID"), at);
}

void checkLevel(Checker& c, const std::string& name, const Json& level,
                std::vector<std::pair<std::string, std::string>>& used) {
  const std::string at = "Levels/" + name;
  // A bad key is reported but the level is still checked, so one run shows its other problems too.
  if (!isLevelName(name)) c.fail(at, "level keys are \"Level\" and two digits");
  if (!level.is_object()) return c.fail(at, "must be a dictionary");
  c.requireString(level, at, "Title");
  c.requireString(level, at, "Description");
  if (level.contains("GameCenterID")) c.requireString(level, at, "GameCenterID");
  if (level.contains("HiddenItem") && !level.at("HiddenItem").is_boolean()) {
    c.fail(at + "/HiddenItem", "must be a boolean");
  }
  if (level.contains("LaunchDate")) {
    const Json& d = level.at("LaunchDate");
    if (!d.is_string() ||
        (!d.get<std::string>().empty() && !isGameDataDate(d.get<std::string>()))) {
      c.fail(at + "/LaunchDate", "must be \"\" or a date \"dd.MM.yyyy, HH:mm:ss\"");
    }
  }
  if (level.contains("Limited")) {
    const Json& lim = level.at("Limited");
    for (const char* end : {"begin", "end"}) {
      if (!lim.is_object() || !lim.contains(end) || !lim.at(end).is_string() ||
          !isGameDataDate(lim.at(end).get<std::string>())) {
        c.fail(at + "/Limited/" + end, "must be a date \"dd.MM.yyyy, HH:mm:ss\"");
      }
    }
  }
  if (level.contains("StarsScores")) {
    const Json& stars = level.at("StarsScores");
    if (!stars.is_array()) {
      c.fail(at + "/StarsScores", "must be an array of integers");
    } else {
      // Starting from 0 makes the first threshold at least 1. With 100, 200, 200 the third fails,
      // and the loop stops at the first problem, so a level gets one message for its thresholds.
      int64_t previous = 0;
      for (const Json& s : stars) {
        if (!isInteger(s)) {
          c.fail(at + "/StarsScores", "must hold integers only");
          break;
        }
        if (s.get<int64_t>() <= previous) {
          c.fail(at + "/StarsScores", "thresholds must be positive and strictly ascending");
          break;
        }
        previous = s.get<int64_t>();
      }
    }
  }
  if (level.contains("TrickBadge")) {
    checkBadgeProperties(c, level.at("TrickBadge"), at + "/TrickBadge", used);
  }
  if (level.contains("HighScoreBadge")) {
    checkBadgeProperties(c, level.at("HighScoreBadge"), at + "/HighScoreBadge", used);
  }
  if (level.contains("AccumCountBadges")) {
    const Json& accum = level.at("AccumCountBadges");
    if (!accum.is_array()) return c.fail(at + "/AccumCountBadges", "must be an array");
    for (size_t i = 0; i < accum.size(); ++i) {
      checkBadgeProperties(c, accum[i], at + "/AccumCountBadges/" + std::to_string(i), used);
    }
  }
}

// Compares three ways: IDs must be unique in the catalogue, each used ID must be listed and used
// once, and each listed ID must be used. It needs the complete list of uses, so all levels have to
// be checked before it runs.
void checkBadgeCatalogue(Checker& c, const Json& badges,
                         const std::vector<std::pair<std::string, std::string>>& used) {
  std::set<std::string> ids;
  for (size_t i = 0; i < badges.size(); ++i) {
    const Json& b = badges[i];
    const std::string at = "Badges/" + std::to_string(i);
    if (!b.is_object()) {
      c.fail(at, "must be a dictionary");
      continue;
    }
    for (const char* key :
         {"ID", "GameCenterID", "Title", "Description", "FileName", "BadgeImageURL"}) {
      c.requireString(b, at, key);
    }
    const std::string id = stringAt(b, "ID");
    if (id.empty()) continue;
    if (!ids.insert(id).second) c.fail(at, "badge ID \"" + id + "\" is in the catalogue twice");
  }
  std::map<std::string, std::string> firstUse;
  for (const auto& [id, where] : used) {
    if (!ids.contains(id)) c.fail(where, "badge \"" + id + "\" is not in the catalogue");
    // emplace keeps the first place an ID was used, so a later use can name it: a badge given by
    // Level01 and then by Level03 is reported at Level03.
    auto [it, fresh] = firstUse.emplace(id, where);
    if (!fresh) c.fail(where, "badge \"" + id + "\" is already given by " + it->second);
  }
  // A badge that no level gives can never be earned, yet the achievements screen shows it.
  for (const std::string& id : ids) {
    if (!firstUse.contains(id)) c.fail("Badges", "badge \"" + id + "\" is given by no level");
  }
}

void checkRanks(Checker& c, const Json& ranks) {
  if (ranks.empty()) return c.fail("Ranks", "at least one rank is needed");
  double previous = 0;
  for (size_t i = 0; i < ranks.size(); ++i) {
    const Json& r = ranks[i];
    const std::string at = "Ranks/" + std::to_string(i);
    if (!r.is_object()) {
      c.fail(at, "must be a dictionary");
      continue;
    }
    c.requireReal(r, at, "Experience");
    c.requireReal(r, at, "StarWeight");
    for (const char* key : {"Name", "RankImageFile", "RankImageURL"}) c.requireString(r, at, key);
    const Json& experience = entry(r, "Experience");
    if (!experience.is_number()) continue;
    const double e = experience.get<double>();
    if (i == 0 && e != 0) c.fail(at + "/Experience", "the first rank begins at 0.0");
    if (i > 0 && e <= previous) c.fail(at + "/Experience", "must rise from rank to rank");
    // Moves on even after a failure, so each rank is compared with its neighbour: for 0, 100, 50,
    // 75 only the 50 is reported.
    previous = e;
  }
}

void checkSequence(Checker& c, const Json& sequence, const Json& levels) {
  std::map<std::string, size_t> offered;
  int64_t previousStars = 0;
  for (size_t i = 0; i < sequence.size(); ++i) {
    const Json& item = sequence[i];
    const std::string at = "SelectScreenItemsSequence/" + std::to_string(i);
    if (!item.is_object()) {
      c.fail(at, "must be a dictionary");
      continue;
    }
    const std::string type = stringAt(item, "Type");
    if (!isOneOf(type, kItemTypes)) c.fail(at + "/Type", "unknown item type \"" + type + "\"");
    for (const char* key : {"HolderFileName", "LockFileName"}) c.requireString(item, at, key);
    if (item.contains("IconFileName")) c.requireString(item, at, "IconFileName", true);
    if (item.contains("Tag") && !isInteger(item.at("Tag")))
      c.fail(at + "/Tag", "must be an integer");
    if (type == "level" || type == "mplevel") {
      const int64_t tag = integerAt(item, "Tag", 0);
      char name[16];
      // Pads to two digits, as in the keys of Levels: tag 7 gives Level07. A Tag that is missing
      // or no integer reads as 0 and gives Level00.
      std::snprintf(name, sizeof name, "Level%.2i", static_cast<int>(tag));
      // Only a level that exists is entered as offered. The name is the key, so one level offered
      // as both level and mplevel counts as offered twice.
      if (!levels.contains(name)) {
        c.fail(at + "/Tag", "names no level of \"Levels\"");
      } else if (!offered.emplace(name, i).second) {
        c.fail(at + "/Tag", std::string(name) + " is offered twice");
      }
    }
    // Tells absence from a wrong type: without the entry the item counts as needing 0 stars, while
    // a present non-integer gives -1 and is refused.
    const int64_t stars =
        integerAt(item, "StarsCountForUnlock", item.contains("StarsCountForUnlock") ? -1 : 0);
    if (stars < 0) {
      c.fail(at + "/StarsCountForUnlock", "must be a non-negative integer");
    } else if (stars < previousStars) {
      c.fail(at + "/StarsCountForUnlock", "must not fall along the sequence");
    } else {
      // Only an accepted count moves the mark, so later items are held to the highest so far: in
      // 10, 5, 8 both the 5 and the 8 are reported.
      previousStars = stars;
    }
  }
  for (const auto& [name, level] : levels.items()) {
    if (!offered.contains(name) && !flagAt(level, "HiddenItem")) {
      c.fail("SelectScreenItemsSequence", name + " is not offered (hide it with HiddenItem)");
    }
  }
}

void checkText(Checker& c, const std::string& at, const Json& text) {
  if (!text.is_string()) return c.fail(at, "must be a text");
  const std::string& s = text.get_ref<const std::string&>();
  if (s.empty()) c.fail(at, "is empty (the game would show its empty-text marker)");
  if (s.find('\n') != std::string::npos) c.fail(at, "write line breaks as \\n, not as real ones");
  for (const std::string& conversion : formatConversions(s)) {
    if (conversion == "%?") c.fail(at, "holds a '%' that starts no conversion (write %%)");
  }
}

// The lists must match in order and spelling, because printf-style arguments are taken by
// position: "%d %s" against "%s %d" fails, and so does %i against %d. Values that aren't texts are
// left to the other checks.
void compareConversions(Checker& c, const std::string& at, const Json& text, const Json& ref) {
  if (!text.is_string() || !ref.is_string()) return;
  if (formatConversions(text.get<std::string>()) != formatConversions(ref.get<std::string>())) {
    c.fail(at, "placeholders differ from the reference language");
  }
}

bool isUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // The high bits of the lead byte give the length: 0xC3 shifted by 5 is 6, so one byte follows;
    // 0xE2 shifted by 4 is 0xE, so two follow. A byte of the form 10xxxxxx can't lead and is
    // refused.
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead >> 5) == 0x6) {
      extra = 1;
    } else if ((lead >> 4) == 0xE) {
      extra = 2;
    } else if ((lead >> 3) == 0x1E) {
      extra = 3;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before the loop would read past it.
    if (i + extra >= s.size() && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

// Lists the printf-style conversions in order, each as written. In "%-5.2f of 100%%" it reads the
// flag, the width 5, the precision 2 and the f, gives "%-5.2f", and takes the doubled percent sign
// as plain text.
std::vector<std::string> formatConversions(std::string_view text) {
  constexpr std::string_view kFlags = "-+ #0";
  constexpr std::string_view kLengths = "hlqLzjt";
  constexpr std::string_view kConversions = "diouxXeEfFgGaAcsSp@";
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && kFlags.find(text[j]) != std::string_view::npos) ++j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    }
    while (j < text.size() && kLengths.find(text[j]) != std::string_view::npos) ++j;
    if (j < text.size() && kConversions.find(text[j]) != std::string_view::npos) {
      found.emplace_back(text.substr(i, j - i + 1));
      i = j;
    } else {
      // i stays on the '%', so the scan goes on with the very next character and misses no
      // conversion behind a stray sign.
      found.emplace_back("%?");
    }
  }
  return found;
}

bool isGameDataDate(std::string_view t) {
  // dd.MM.yyyy, HH:mm:ss
  constexpr std::string_view kShape = "00.00.0000, 00:00:00";
  if (t.size() != kShape.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(t[i])) != 0;
    // A '0' in the shape asks for a digit; the other characters must match exactly.
    if ((kShape[i] == '0') != digit || (!digit && t[i] != kShape[i])) return false;
  }
  auto number = [&](size_t at, size_t len) {
    int n = 0;
    for (size_t i = at; i < at + len; ++i) n = n * 10 + (t[i] - '0');
    return n;
  };
  const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
  const int hour = number(12, 2), minute = number(15, 2), second = number(18, 2);
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be in range before it indexes kDays.
  if (month < 1 || month > 12 || day < 1) return false;
  // 2024 and 2000 are leap years and 1900 is not, so 29.02.2024 passes and 29.02.1900 fails, given
  // a valid time.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int monthDays = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= monthDays && hour <= 23 && minute <= 59 && second <= 59;
}

Problems checkGameData(const Json& data) {
  Checker c;
  if (!data.is_object()) {
    c.fail("game data", "must be a dictionary");
    return c.take();
  }
  const Json& levels = entry(data, "Levels");
  const Json& badges = entry(data, "Badges");
  const Json& ranks = entry(data, "Ranks");
  const Json& sequence = entry(data, "SelectScreenItemsSequence");
  if (!levels.is_object()) c.fail("Levels", "must be a dictionary of levels");
  if (!badges.is_array()) c.fail("Badges", "must be an array");
  if (!ranks.is_array()) c.fail("Ranks", "must be an array");
  if (!sequence.is_array()) c.fail("SelectScreenItemsSequence", "must be an array");
  // The sections refer to one another, so wrong types are reported together and nothing further
  // runs until all four have the right type.
  if (!levels.is_object() || !badges.is_array() || !ranks.is_array() || !sequence.is_array()) {
    return c.take();
  }
  std::vector<std::pair<std::string, std::string>> used;
  for (const auto& [name, level] : levels.items()) checkLevel(c, name, level, used);
  checkBadgeCatalogue(c, badges, used);
  checkRanks(c, ranks);
  checkSequence(c, sequence, levels);
  return c.take();
}

Problems checkLanguages(const Json& tables, const std::string& reference) {
  Checker c;
  if (!tables.is_object() || !tables.contains(reference) || !tables.at(reference).is_object()) {
    c.fail("languages", "the reference language \"" + reference + "\" is missing");
    return c.take();
  }
  const Json& ref = tables.at(reference);
  // The reference goes through the loop too: its comparison with itself passes, but its own texts
  // get checked.
  for (const auto& [code, table] : tables.items()) {
    if (!table.is_object()) {
      c.fail(code, "must be a strings table");
      continue;
    }
    for (const auto& [key, value] : table.items()) {
      const std::string at = code + "/" + key;
      if (!ref.contains(key)) {
        c.fail(at, "is not a key of \"" + reference + "\"");
        continue;
      }
      const Json& refValue = ref.at(key);
      if (value.is_object()) {
        if (!refValue.is_object())
          c.fail(at, "has plural variants where \"" + reference + "\" has a text");
        // With three entries and all three names found, no other name can be there; like1, like2,
        // like5 passes the count but is reported for lacking like10.
        if (value.size() != std::size(kPluralVariants)) {
          c.fail(at, "plural variants are exactly like1, like2 and like10");
        }
        for (std::string_view variant : kPluralVariants) {
          const std::string v(variant);
          if (!value.contains(v)) {
            c.fail(at + "/" + v, "missing");
            continue;
          }
          checkText(c, at + "/" + v, value.at(v));
          if (refValue.is_object() && refValue.contains(v)) {
            compareConversions(c, at + "/" + v, value.at(v), refValue.at(v));
          }
        }
      } else {
        checkText(c, at, value);
        if (refValue.is_object())
          c.fail(at, "is a text where \"" + reference + "\" has plural variants");
        compareConversions(c, at, value, refValue);
      }
    }
    for (const auto& [key, unused] : ref.items()) {
      if (!table.contains(key)) c.fail(code + "/" + key, "missing");
    }
  }
  return c.take();
}

Problems checkSettings(const Json& settings) {
  Checker c;
  if (!settings.is_object()) {
    c.fail("settings", "must be a dictionary");
    return c.take();
  }
  for (const auto& [key, value] : settings.items()) {
    // Decided before the URL rule, so a name that begins with Attribution and ends in URL must be
    // empty too, not an address.
    bool secret = false;
    for (std::string_view suffix : kSecretSuffixes) secret = secret || endsWith(key, suffix);
    for (std::string_view prefix : kSecretPrefixes) secret = secret || startsWith(key, prefix);
    if (secret) {
      // Empty means "", the integer 0 or an array of nothing but integer zeros, an array without
      // entries included. A boolean, even false, is refused.
      const bool empty =
          (value.is_string() && value.get<std::string>().empty()) ||
          (isInteger(value) && value.get<int64_t>() == 0) ||
          (value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) {
             return isInteger(v) && v.get<int64_t>() == 0;
           }));
      if (!empty) c.fail(key, "service identifiers, keys and hosts stay empty in the repository");
    } else if (endsWith(key, "URL")) {
      // The type test must come first, since get throws on a value that is no string.
      if (!value.is_string() || !startsWith(value.get<std::string>(), "https://")) {
        c.fail(key, "must be an https address");
      }
    } else if (!value.is_string() && !isInteger(value) && !value.is_boolean()) {
      c.fail(key, "must be a text, an integer or a boolean");
    }
  }
  return c.take();
}

Problems checkCredits(std::string_view text) {
  Checker c;
  if (!isUtf8(text)) c.fail("credits", "is not valid UTF-8");
  if (text.find(kVersionMark) == std::string_view::npos) {
    c.fail("credits", "has no " + std::string(kVersionMark) + " mark");
  }
  size_t lineNumber = 0;
  size_t start = 0;
  // On the last line find gives npos, so end becomes the text size and start passes it, which ends
  // the loop. A text that ends in a newline yields one more, empty line.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    if (line.find(kVersionMark) != std::string_view::npos) continue;  // replaced before use
    // "<*>" has both the head and the tail in three characters; without the size test the length
    // below would wrap round.
    if (!startsWith(line, "<*") || !endsWith(line, "*>") || line.size() < 4) continue;
    const std::string at = "credits line " + std::to_string(lineNumber);
    const std::string_view inner = line.substr(2, line.size() - 4);
    // When there is no bar, find gives npos and substr takes the whole inner part as the picture
    // name.
    const size_t bar = inner.find('|');
    const std::string_view picture = inner.substr(0, bar);
    if (picture.empty() || !endsWith(picture, ".png") ||
        picture.find('/') != std::string_view::npos) {
      c.fail(at, "a picture line names a .png picture of the resource folder");
    }
    if (bar != std::string_view::npos) {
      const std::string_view rest = inner.substr(bar + 1);
      // Only the part up to a second bar is the link; what follows it is not checked.
      const std::string_view link = rest.substr(0, rest.find('|'));
      if (!startsWith(link, "https://")) c.fail(at, "a picture's link must be an https address");
    }
  }
  return c.take();
}

}  // namespace bsk::assets
