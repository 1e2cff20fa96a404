#include "engine/plist/ParseGuard.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::plist {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr size_t kTrailerSize = 32;

// Object kinds of the binary format: the high half of an object's marker byte.
enum Kind : uint8_t {
  kSingleton = 0x0,  // 0x08 false, 0x09 true (null and fill are not used by the game)
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAsciiString = 0x5,
  kUtf16String = 0x6,
  kUid = 0x8,
  kArray = 0xA,
  kDictionary = 0xD,
};
constexpr uint8_t kFalse = 0x08;
constexpr uint8_t kTrue = 0x09;
constexpr uint8_t kExtendedCount = 0x0F;

bool isPowerOfTwoUpTo8(unsigned n) { return n == 1 || n == 2 || n == 4 || n == 8; }

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// A whole walk of a binary list from its top object. Each object is checked once: what it
// expands to (values, payload bytes, levels below it) is kept, so shared objects cost their
// checks once however often they are referenced.
class BinaryCheck {
 public:
  explicit BinaryCheck(std::string_view bytes)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

  bool run() {
    if (!readTrailer()) return false;
    state_.assign(objectCount_, State::Unseen);
    values_.assign(objectCount_, 0);
    payload_.assign(objectCount_, 0);
    levelsBelow_.assign(objectCount_, 0);
    return visit(topObject_, 0);
  }

 private:
  enum class State : uint8_t { Unseen, Open, Done };

  // Where an object's content lies and how many items (bytes, characters or references) it
  // counts.
  struct Header {
    uint8_t kind = 0;
    uint8_t info = 0;
    size_t contentStart = 0;
    uint64_t count = 0;
  };

  uint64_t readUnsigned(size_t at, size_t width) const {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = value << 8 | data_[at + i];
    return value;
  }

  bool readTrailer() {
    if (size_ < kBinaryMagic.size() + kTrailerSize + 1) return false;
    const size_t trailer = size_ - kTrailerSize;
    offsetWidth_ = data_[trailer + 6];
    referenceWidth_ = data_[trailer + 7];
    const uint64_t objects = readUnsigned(trailer + 8, 8);
    const uint64_t top = readUnsigned(trailer + 16, 8);
    const uint64_t table = readUnsigned(trailer + 24, 8);
    if (!isPowerOfTwoUpTo8(offsetWidth_) || !isPowerOfTwoUpTo8(referenceWidth_)) return false;
    if (objects == 0 || objects > ParseGuard::kMaxValues || top >= objects) return false;
    if (table < kBinaryMagic.size() || table >= trailer) return false;
    if (objects * offsetWidth_ > trailer - table) return false;
    objectCount_ = static_cast<size_t>(objects);
    topObject_ = static_cast<size_t>(top);
    tableStart_ = static_cast<size_t>(table);
    return true;
  }

  // Objects lie between the magic and the offset table.
  bool fits(size_t start, uint64_t length) const {
    return start <= tableStart_ && length <= tableStart_ - start;
  }

  bool readHeader(size_t index, Header& out) const {
    const uint64_t offset = readUnsigned(tableStart_ + index * offsetWidth_, offsetWidth_);
    if (offset < kBinaryMagic.size() || offset >= tableStart_) return false;
    const size_t at = static_cast<size_t>(offset);
    out.kind = data_[at] >> 4;
    out.info = data_[at] & 0x0F;
    out.contentStart = at + 1;
    out.count = out.info;
    const bool counted = out.kind == kData || out.kind == kAsciiString || out.kind == kUtf16String ||
                         out.kind == kArray || out.kind == kDictionary;
    if (!counted || out.info != kExtendedCount) return true;
    // The count follows as an integer object of 1, 2, 4 or 8 bytes.
    if (!fits(out.contentStart, 1)) return false;
    const uint8_t marker = data_[out.contentStart];
    if (marker >> 4 != kInteger || (marker & 0x0F) > 3) return false;
    const size_t width = size_t{1} << (marker & 0x0F);
    if (!fits(out.contentStart + 1, width)) return false;
    out.count = readUnsigned(out.contentStart + 1, width);
    out.contentStart += 1 + width;
    return true;
  }

  // Big-endian UTF-16 with every surrogate paired and no NUL (libplist's keys end at one).
  bool isCleanUtf16(size_t start, uint64_t units) const {
    for (uint64_t i = 0; i < units; ++i) {
      const auto unit = static_cast<uint16_t>(readUnsigned(start + i * 2, 2));
      if (unit == 0) return false;
      if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low half with no high half
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (i + 1 >= units) return false;
        const auto low = static_cast<uint16_t>(readUnsigned(start + (i + 1) * 2, 2));
        if (low < 0xDC00 || low > 0xDFFF) return false;
        ++i;
      }
    }
    return true;
  }

  bool hasNoNul(size_t start, uint64_t length) const {
    return std::find(data_ + start, data_ + start + length, 0) == data_ + start + length;
  }

  // A scalar's checks; `payload` is the bytes it adds to the parsed tree.
  bool checkScalar(const Header& h, uint64_t& payload) const {
    payload = 0;
    switch (h.kind) {
      case kSingleton:
        return h.info == kFalse || h.info == kTrue;
      case kInteger:
        return h.info <= 4 && fits(h.contentStart, uint64_t{1} << h.info);
      case kReal:
        return (h.info == 2 || h.info == 3) && fits(h.contentStart, uint64_t{1} << h.info);
      case kDate:
        return h.info == 3 && fits(h.contentStart, 8);
      case kUid:
        return isPowerOfTwoUpTo8(h.info + 1u) && fits(h.contentStart, h.info + 1u);
      case kData:
        payload = h.count;
        return fits(h.contentStart, h.count);
      case kAsciiString:
        payload = h.count;
        return fits(h.contentStart, h.count) && hasNoNul(h.contentStart, h.count);
      case kUtf16String:
        // Up to three bytes of UTF-8 per unit once converted.
        payload = saturatingAdd(h.count, saturatingAdd(h.count, h.count));
        return h.count <= tableStart_ / 2 && fits(h.contentStart, h.count * 2) &&
               isCleanUtf16(h.contentStart, h.count);
      default:
        return false;
    }
  }

  bool isString(size_t index) const {
    Header h;
    return readHeader(index, h) && (h.kind == kAsciiString || h.kind == kUtf16String);
  }

  // The references of a container: `count` of them, or twice that for a dictionary (its
  // keys, then its values).
  bool checkContainer(size_t index, const Header& h, int level) {
    const uint64_t references = h.kind == kDictionary ? h.count * 2 : h.count;
    if (h.count > tableStart_ || references > tableStart_ / referenceWidth_) return false;
    if (!fits(h.contentStart, references * referenceWidth_)) return false;
    uint64_t values = 1;
    uint64_t payload = 0;
    int below = 0;
    for (uint64_t r = 0; r < references; ++r) {
      const uint64_t child = readUnsigned(h.contentStart + r * referenceWidth_, referenceWidth_);
      if (child >= objectCount_) return false;
      const auto c = static_cast<size_t>(child);
      if (h.kind == kDictionary && r < h.count && !isString(c)) return false;
      if (!visit(c, level + 1)) return false;
      values = saturatingAdd(values, values_[c]);
      payload = saturatingAdd(payload, payload_[c]);
      below = std::max(below, levelsBelow_[c] + 1);
      if (values > ParseGuard::kMaxValues || payload > ParseGuard::kMaxPayloadBytes) return false;
    }
    values_[index] = values;
    payload_[index] = payload;
    levelsBelow_[index] = below;
    return true;
  }

  bool visit(size_t index, int level) {
    if (level > ParseGuard::kMaxDepth) return false;
    if (state_[index] == State::Open) return false;  // a cycle
    if (state_[index] == State::Done) return level + levelsBelow_[index] <= ParseGuard::kMaxDepth;
    state_[index] = State::Open;
    Header h;
    if (!readHeader(index, h)) return false;
    bool ok = false;
    if (h.kind == kArray || h.kind == kDictionary) {
      ok = checkContainer(index, h, level);
    } else {
      uint64_t payload = 0;
      ok = checkScalar(h, payload) && payload <= ParseGuard::kMaxPayloadBytes;
      values_[index] = 1;
      payload_[index] = payload;
    }
    state_[index] = State::Done;
    return ok;
  }

  const unsigned char* data_;
  size_t size_;
  unsigned offsetWidth_ = 0;
  unsigned referenceWidth_ = 0;
  size_t objectCount_ = 0;
  size_t topObject_ = 0;
  size_t tableStart_ = 0;
  std::vector<State> state_;
  std::vector<uint64_t> values_;
  std::vector<uint64_t> payload_;
  std::vector<int> levelsBelow_;
};

// ---- XML ----

constexpr std::string_view kTagNameEnds = " \t\r\n<>";
constexpr std::string_view kValueTags[] = {"string", "key",  "integer", "real",
                                           "true",   "false", "date",    "data"};

bool isContainerTag(std::string_view name) { return name == "array" || name == "dict"; }

bool isValueTag(std::string_view name) {
  return std::find(std::begin(kValueTags), std::end(kValueTags), name) != std::end(kValueTags);
}

// The position just past `terminator` from `from`, or npos.
size_t pastTerminator(std::string_view text, size_t from, std::string_view terminator) {
  const size_t at = text.find(terminator, from);
  return at == std::string_view::npos ? at : at + terminator.size();
}

// The '>' that closes a tag or declaration opened before `from`, skipping double-quoted
// values as libplist does; npos when there is none. A '<' first, or a '[' in a declaration
// (an inline document type, which could hide tags), also answers npos.
size_t closingBracket(std::string_view text, size_t from, bool declaration) {
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '>') return i;
    if (c == '<' || (declaration && c == '[')) return std::string_view::npos;
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool ParseGuard::admits(std::string_view bytes) {
  // libplist takes anything that begins "bplist" for binary (and then wants version "00").
  return bytes.starts_with("bplist") ? admitsBinary(bytes) : admitsXml(bytes);
}

bool ParseGuard::admitsBinary(std::string_view bytes) {
  return bytes.starts_with(kBinaryMagic) && BinaryCheck(bytes).run();
}

bool ParseGuard::admitsXml(std::string_view text) {
  int depth = 0;
  size_t values = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    ++i;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("!--")) {
      i = pastTerminator(text, i + 3, "-->");
    } else if (rest.starts_with("![CDATA[")) {
      i = pastTerminator(text, i + 8, "]]>");
    } else if (rest.starts_with("?")) {
      i = pastTerminator(text, i + 1, "?>");
    } else if (rest.starts_with("!")) {
      i = closingBracket(text, i, true);
      if (i != std::string_view::npos) ++i;
    } else {
      size_t nameEnd = text.find_first_of(kTagNameEnds, i);
      if (nameEnd == std::string_view::npos) return false;
      const size_t close = closingBracket(text, nameEnd, false);
      if (close == std::string_view::npos) return false;
      const bool empty = text[close - 1] == '/';
      std::string_view name = text.substr(i, nameEnd - i);
      if (empty && name.ends_with('/')) name.remove_suffix(1);
      i = close + 1;
      if (name.starts_with('/')) {
        if (isContainerTag(name.substr(1))) depth = std::max(0, depth - 1);
        continue;
      }
      if (isContainerTag(name) || isValueTag(name)) ++values;
      if (isContainerTag(name) && !empty) ++depth;
      if (depth > kMaxDepth || values > kMaxValues) return false;
    }
    if (i == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace engine::plist
