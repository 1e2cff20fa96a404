/*
 * Turns file names, text files, dates and second counts into the forms the screens use, with no
 * state of its own, so calls do not depend on one another. The name helpers build the tall variant
 * first and answer it only when the lookup finds it. Grid loading runs from readFile() through
 * parseGrids() to one parseRow() per line, and bad input comes out as an empty result, not an
 * exception. Dates go both ways through one fixed pattern in local time, and both countdown
 * formats share countdown(), so their numbers agree.
 */
#include "game/storage/ResourceManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/TextFields.h"
#include "engine/platform/Folders.h"
#include "engine/render/SpriteFrameCache.h"

namespace bsk {

namespace {

constexpr std::string_view kGridSeparator = "\n---\n";
// Serves twice in dateWithString(): its length is the only length accepted, and its characters
// that are not letters must stand in the text unchanged. The digit offsets there and the strftime
// format in dateString() follow this layout, so the three change together.
constexpr std::string_view kDatePattern = "dd.MM.yyyy, HH:mm:ss";
constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kSecondsPerMinute = 60;

bool isTallScreen() { return engine::Director::instance().device().isTallPhone(); }

// Compares against ASCII only, so the answer does not depend on the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Cells are split at any run of white space, as the level files are written.
GridRow parseRow(std::string_view text) {
  GridRow row;
  for (std::string_view cell : engine::tokens(text)) {
    // A dropped cell leaves no gap: "1 x 3" gives {1, 3}, so later cells move left and rows of one
    // grid can differ in length.
    if (auto value = engine::leadingInteger(cell)) row.push_back(*value);
  }
  return row;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values
// above U+10FFFF.
bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    // The smallest value that needs this many bytes. The bytes C0 80 decode to 0, which is below
    // 0x80, and are refused as an overlong form.
    uint32_t minimum = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the text
    // never leads past it.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Reads `count` decimal digits at `text[at]`.
std::optional<int> digitsAt(std::string_view text, size_t at, size_t count) {
  // Makes no bounds check: the caller guarantees that at + count lies within the text, as
  // dateWithString() does by testing the length first.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

uint32_t wholeSeconds(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN
  // Converting a double that does not fit the integer type is undefined, so the limit is tested
  // before the cast.
  if (seconds >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
    return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(seconds);
}

struct Countdown {
  uint32_t days, hours, minutes, seconds;
};

// Example: 93784 seconds are 1 day with 7384 left, which give 2 hours, 3 minutes and 4 seconds.
Countdown countdown(double interval) {
  const uint32_t count = wholeSeconds(interval);
  const uint32_t rest = count % kSecondsPerDay;
  return {count / kSecondsPerDay, rest / kSecondsPerHour,
          (rest % kSecondsPerHour) / kSecondsPerMinute,
          (rest % kSecondsPerHour) % kSecondsPerMinute};
}

}  // namespace

std::string ResourceManager::tallScreenVariant(std::string_view fileName) {
  const size_t slash = fileName.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = fileName.rfind('.');
  // A dot in a folder name, or one that starts the file name, is not an extension: "a.b/bg"
  // becomes "a.b/bg-568h" and ".bg" becomes ".bg-568h".
  if (dot == std::string_view::npos || dot <= nameStart) dot = fileName.size();
  std::string variant(fileName.substr(0, dot));
  variant += kTallSuffix;
  variant += fileName.substr(dot);
  return variant;
}

std::string ResourceManager::resouceNameTo568h(const std::string& fileName) {
  // Tested first, so other devices pay for no file lookup.
  if (!isTallScreen()) return fileName;
  std::string variant = tallScreenVariant(fileName);
  return engine::Folders::shared().resourceExists(variant) ? variant : fileName;
}

std::string ResourceManager::frameNameTo568h(const std::string& frameName) {
  if (!isTallScreen()) return frameName;
  std::string variant = tallScreenVariant(frameName);
  return engine::SpriteFrameCache::instance().spriteFrameByName(variant) ? variant : frameName;
}

std::optional<std::string> ResourceManager::readFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code form keeps a failed lookup from throwing. The test also turns folders away
  // before fopen, which can open one for reading on some platforms.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // C stdio: no exceptions, whatever the stream library is configured to do.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    bytes.append(buffer, count);
  // fread answers 0 both at the end and on an error; only ferror tells them apart, and without it
  // a partly read file would pass as complete. An empty file gives an empty string, not none.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

std::vector<Grid> ResourceManager::loadGrids(const std::filesystem::path& path) {
  const auto text = readFile(path);
  return text ? parseGrids(*text) : std::vector<Grid>{};
}

std::vector<Grid> ResourceManager::parseGrids(std::string_view text) {
  if (!isValidUtf8(text)) return {};
  std::vector<Grid> grids;
  // Grids are cut apart before lines, because the separator holds the line breaks around the
  // dashes: "1 2\n---\n3" gives two grids of one row each, with no blank row between them.
  for (std::string_view gridText : engine::split(text, kGridSeparator)) {
    Grid grid;
    for (std::string_view rowText : engine::splitLines(gridText)) grid.push_back(parseRow(rowText));
    grids.push_back(std::move(grid));
  }
  return grids;
}

std::optional<ResourceManager::Clock::time_point> ResourceManager::dateWithString(
    std::string_view text) {
  if (text.size() != kDatePattern.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const char expected = kDatePattern[i];
    // A letter in the pattern marks a place for a digit, which digitsAt() checks below; here only
    // the dots, comma, space and colons are compared.
    if (std::isalpha(static_cast<unsigned char>(expected))) continue;
    if (text[i] != expected) return std::nullopt;
  }
  const auto day = digitsAt(text, 0, 2), month = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4);
  const auto hour = digitsAt(text, 12, 2), minute = digitsAt(text, 15, 2),
             second = digitsAt(text, 18, 2);
  if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
  if (*day < 1 || *day > 31 || *month < 1 || *month > 12 || *hour > 23 || *minute > 59 ||
      *second > 59) {
    return std::nullopt;
  }
  std::tm fields{};
  fields.tm_mday = *day;
  fields.tm_mon = *month - 1;
  fields.tm_year = *year - 1900;
  fields.tm_hour = *hour;
  fields.tm_min = *minute;
  fields.tm_sec = *second;
  fields.tm_isdst = -1;  // the zone's own rule for that day
  const std::time_t when = std::mktime(&fields);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime moves a day that does not exist (31.02) into the next month.
  if (fields.tm_mday != *day || fields.tm_mon != *month - 1) return std::nullopt;
  return Clock::from_time_t(when);
}

std::string ResourceManager::dateString(Clock::time_point when) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm fields{};
  // localtime_r fills the caller's own struct, where localtime would share one buffer between
  // threads.
  if (!localtime_r(&seconds, &fields)) return {};
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M:%S", &fields);
  return text;
}

bool ResourceManager::isDateIntervalBegin(std::string_view begin, std::string_view end) {
  return isDateIntervalBegin(begin, end, Clock::now());
}

bool ResourceManager::isDateIntervalBegin(std::string_view begin, std::string_view end,
                                          Clock::time_point now) {
  // Both texts are parsed on each call, and an interval whose end lies before its begin contains
  // no moment.
  const auto from = dateWithString(begin);
  const auto to = dateWithString(end);
  if (!from || !to) return false;
  // The texts hold whole seconds: the current second counts as the boundary's.
  const auto nowSecond = std::chrono::floor<std::chrono::seconds>(now);
  return nowSecond >= *from && nowSecond <= *to;
}

std::string ResourceManager::formatedDateStringWithTimeInterval(double seconds) {
  const Countdown parts = countdown(seconds);
  // The largest count, 4294967295, gives "49710:06:28:15", so the days may take more than two
  // digits and still fit the buffer.
  char text[48];
  std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u:%.2u", parts.days, parts.hours, parts.minutes,
                parts.seconds);
  return text;
}

engine::plist::Dictionary ResourceManager::dictionaryDateStringWithTimeInterval(double seconds) {
  const Countdown parts = countdown(seconds);
  return engine::plist::Dictionary{{"days", parts.days},
                                   {"hours", parts.hours},
                                   {"minutes", parts.minutes},
                                   {"seconds", parts.seconds}};
}

}  // namespace bsk
