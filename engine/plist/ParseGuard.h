#pragma once
// A bounded look at property-list bytes before libplist parses them.
//
// libplist trusts what it reads: it recurses once per level of nesting (a file nested deep
// enough overflows the stack while parsing or freeing), builds a fresh node for every
// reference to a shared binary object (a small file can expand without bound), and aborts on
// some malformed binary content (a dictionary key holding a NUL). The guard refuses all of
// these, without recursing on the input, so that only well-formed lists of a sane size reach
// the library:
//   - binary ("bplist00"): the trailer, the offset table and every object reachable from the
//     top are checked in full: sizes within the file, references within the table, no
//     cycles, keys that are strings, strings without NUL and with valid UTF-16, and only the
//     object kinds the game's types can hold;
//   - XML (anything else): the tags are scanned for the nesting of arrays and dictionaries
//     and the number of values, skipping what the library skips (comments, processing
//     instructions, CDATA, the document type, quoted attribute values).
// Nesting deeper than kMaxDepth, more than kMaxValues values (a shared binary object counted
// at each use) or more than kMaxPayloadBytes of strings and data after expansion is refused.
// Pure and thread-safe.

#include <cstddef>
#include <string_view>

namespace engine::plist {

class ParseGuard {
 public:
  // Containers inside containers; the game's deepest file nests a handful of levels.
  static constexpr int kMaxDepth = 256;
  // Values of the whole tree, and bytes of its strings and data: the game's largest list
  // holds about 4,000 values and 50 KB of text. A profile is written whole on every change,
  // so a list far past these would make each change slow.
  static constexpr size_t kMaxValues = 100'000;
  static constexpr size_t kMaxPayloadBytes = size_t{4} << 20;

  ParseGuard() = delete;

  // True when the bytes may be handed to libplist.
  static bool admits(std::string_view bytes);
  static bool admitsBinary(std::string_view bytes);
  static bool admitsXml(std::string_view bytes);
};

}  // namespace engine::plist
