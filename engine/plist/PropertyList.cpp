/*
 * Turns property-list bytes into a Value tree and back, with libplist trees living only for the
 * length of a call. On the way in, parse checks size, asks ParseGuard, lets libplist build its
 * tree, and toValue copies that tree recursively into Values; one node that can't be converted
 * makes the whole parse answer nullopt. On the way out, toNode builds a libplist tree from a Value
 * and serialize writes it as text or binary. readFile and writeFile only add file access around
 * these two.
 */
#include "engine/plist/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/plist/ParseGuard.h"

namespace engine::plist {

namespace {

// libplist counts dates in seconds from 2001-01-01 00:00:00 UTC.
constexpr double kSeconds1970To2001 = 978307200.0;
constexpr double kMicrosPerSecond = 1e6;
// libplist takes 32-bit lengths.
constexpr size_t kMaxBytes = std::numeric_limits<uint32_t>::max();

// Frees a whole tree, so a Node may own only a root or a detached copy. Children got from an array
// or dictionary belong to their parent and stay plain plist_t; wrapping one would free it twice.
struct NodeDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// ---- libplist to Value ----

// libplist 2.2 keeps every integer as 64 bits plus a flag, not public, telling a negative
// value from an unsigned one above INT64_MAX; its XML writer shows which it is.
bool writesAsNegative(plist_t node) {
  // The copy holds this one integer, so the search below can't match any other number. If no text
  // comes out, the answer is false and the caller keeps the value as unsigned.
  Node copy(plist_copy(node));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(copy.get(), &xml, &length);
  bool negative = xml && std::string_view(xml, length).find("<integer>-") != std::string_view::npos;
  plist_to_xml_free(xml);
  return negative;
}

// Up to INT64_MAX the bits have one meaning. Above it they have two: all 64 bits set is either -1
// or 18446744073709551615, and only then is the slower look at the XML text needed.
Value integerFrom(plist_t node) {
  uint64_t bits = 0;
  plist_get_uint_val(node, &bits);
  if (bits <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return Value(static_cast<int64_t>(bits));
  }
  if (writesAsNegative(node)) return Value(static_cast<int64_t>(bits));
  return Value(bits);
}

// Shifts from the 2001 epoch to the 1970 one: sec 0 and usec 500000 give 978307200.5. dateNode
// does the reverse.
Date dateFrom(plist_t node) {
  int32_t sec = 0;
  int32_t usec = 0;
  plist_get_date_val(node, &sec, &usec);
  return Date{static_cast<double>(sec) + static_cast<double>(usec) / kMicrosPerSecond +
              kSeconds1970To2001};
}

std::optional<Value> toValue(plist_t node, int depth);

// One item that can't be converted fails the whole array, so a caller never gets a shortened list
// with shifted indices. The reference items points into out, which must not be given another value
// while it is being filled.
std::optional<Value> arrayFrom(plist_t node, int depth) {
  Value out{Array{}};
  Array& items = out.makeArray();
  uint32_t count = plist_array_get_size(node);
  items.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::optional<Value> item = toValue(plist_array_get_item(node, i), depth + 1);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return out;
}

// The key text is allocated for us on each step and must be freed here, while the item still
// belongs to the tree. If a key comes up twice, set keeps its first position and the last value.
std::optional<Value> dictionaryFrom(plist_t node, int depth) {
  Value out{Dictionary{}};
  Dictionary& entries = out.makeDictionary();
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(node, &it);
  if (!it) return out;
  bool ok = true;
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(node, it, &key, &item);
    // A null item marks the end of the dictionary.
    if (!item) {
      std::free(key);
      break;
    }
    std::optional<Value> value = toValue(item, depth + 1);
    // Must come before the free below: set takes its own copy of the key text.
    if (value && key) entries.set(key, std::move(*value));
    std::free(key);
    if (!value) {
      // Leaves the loop instead of returning, so that the iterator is still freed.
      ok = false;
      break;
    }
  }
  std::free(it);
  if (!ok) return std::nullopt;
  return out;
}

// The root has depth 0, so a node at depth 256 is still converted and one at 257 is refused. A
// null node answers nullopt too, which is how parse reports that libplist built no tree.
std::optional<Value> toValue(plist_t node, int depth) {
  if (!node || depth > ParseGuard::kMaxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Value(b != 0);
    }
    case PLIST_UINT:
      return integerFrom(node);
    // Value has no type for a UID, so it becomes a plain integer.
    case PLIST_UID: {
      uint64_t uid = 0;
      plist_get_uid_val(node, &uid);
      return Value(uid);
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      // The length comes from libplist instead of a search for a NUL, and a null pointer gives an
      // empty string.
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      return Value(std::string(s ? s : "", s ? length : 0));
    }
    case PLIST_DATE:
      return Value(dateFrom(node));
    case PLIST_DATA: {
      uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      const auto* first = reinterpret_cast<const uint8_t*>(bytes);
      return Value(bytes ? Data(first, first + length) : Data{});
    }
    case PLIST_ARRAY:
      return arrayFrom(node, depth);
    case PLIST_DICT:
      return dictionaryFrom(node, depth);
    // A kind without a counterpart in Type fails the whole parse instead of being dropped
    // silently.
    default:
      return std::nullopt;
  }
}

// ---- Value to libplist ----

plist_t unsignedLargeNode(uint64_t value) {
  // The only public way to make libplist 2.2 keep an integer above INT64_MAX as unsigned is
  // to read it from text.
  std::string xml = "<plist version=\"1.0\"><integer>" + std::to_string(value) + "</integer></plist>";
  // Stays null if the text can't be parsed; the containers then skip the entry as they do a none
  // value.
  plist_t node = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
  return node;
}

// Splits the time into whole seconds and microseconds counted forward from them. Floor keeps the
// second part from being negative before 2001: -0.25 becomes -1 s and 750000 us, which dateFrom
// adds up to -0.25 again.
plist_t dateNode(Date date) {
  double since2001 = date.secondsSince1970 - kSeconds1970To2001;
  // NaN and infinities can't be cast to an integer, so they are written as the 2001 epoch itself.
  if (!std::isfinite(since2001)) since2001 = 0;
  constexpr double lowest = std::numeric_limits<int32_t>::lowest();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  double whole = std::floor(since2001);
  // Clamped before the cast, since converting a double outside the int32_t range is undefined.
  if (whole < lowest) whole = lowest;
  if (whole > highest) whole = highest;
  double micros = std::round((since2001 - whole) * kMicrosPerSecond);
  // After a clamp the remainder is no longer a fraction of a second: 3e9 s gives whole 2147483647
  // and a remainder of about 8.5e14 us, which is dropped.
  if (micros >= kMicrosPerSecond || micros < 0) micros = 0;
  return plist_new_date(static_cast<int32_t>(whole), static_cast<int32_t>(micros));
}

plist_t toNode(const Value& value);

// Appending hands the child over to the array, so it must not be freed separately. Skipped none
// values close the gap: [1, none, 3] is written as [1, 3].
plist_t arrayNode(const Array& items) {
  plist_t node = plist_new_array();
  for (const Value& item : items) {
    if (plist_t child = toNode(item)) plist_array_append_item(node, child);
  }
  return node;
}

plist_t dictionaryNode(const Dictionary& entries) {
  plist_t node = plist_new_dict();
  for (const auto& [key, item] : entries) {
    // The dictionary takes ownership of the child. Entries are added in their stored order, which
    // becomes the order in the file.
    if (plist_t child = toNode(item)) plist_dict_set_item(node, key.c_str(), child);
  }
  return node;
}

// Null for a none value: it has no form in a file, so containers leave it out.
plist_t toNode(const Value& value) {
  switch (value.type()) {
    case Type::None:
      return nullptr;
    case Type::Dictionary:
      return dictionaryNode(value.asDictionary());
    case Type::Array:
      return arrayNode(value.asArray());
    case Type::String:
      return plist_new_string(value.asString().c_str());
    case Type::Integer:
      // Has to be tested first: asInt() answers its fallback, 0, for such a value. A negative
      // integer goes through the cast below as its 64-bit pattern, which integerFrom turns back
      // into the same number.
      if (value.isUnsignedLarge()) return unsignedLargeNode(value.asUnsigned());
      return plist_new_uint(static_cast<uint64_t>(value.asInt()));
    case Type::Real:
      return plist_new_real(value.asDouble());
    case Type::Boolean:
      return plist_new_bool(value.asBool() ? 1 : 0);
    case Type::Date:
      return dateNode(value.asDate());
    case Type::Data: {
      const Data& bytes = value.asData();
      return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
  }
  return nullptr;
}

}  // namespace

std::optional<Value> parse(std::string_view bytes) {
  // The upper bound keeps the cast to uint32_t below exact; a longer input would be parsed as if
  // cut short.
  if (bytes.empty() || bytes.size() > kMaxBytes) return std::nullopt;
  // libplist recurses, expands shared objects and aborts on some damage: it sees only what
  // the guard admits.
  if (!ParseGuard::admits(bytes)) return std::nullopt;
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
  // Owns the tree from here on, so it is freed once toValue has copied everything out of it.
  Node root(raw);
  return toValue(root.get(), 0);
}

std::optional<Value> readFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Uses the error_code form so that a missing path answers nullopt instead of throwing;
  // directories are refused here as well.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return parse(bytes);
}

std::string serialize(const Value& value, Format format) {
  Node root(toNode(value));
  if (!root) return {};
  // libplist allocates the output buffer, so the text is copied into out and the buffer released
  // with the call that matches the format. A buffer left null gives "".
  char* bytes = nullptr;
  uint32_t length = 0;
  std::string out;
  if (format == Format::Binary) {
    plist_to_bin(root.get(), &bytes, &length);
    if (bytes) out.assign(bytes, length);
    plist_to_bin_free(bytes);
  } else {
    plist_to_xml(root.get(), &bytes, &length);
    if (bytes) out.assign(bytes, length);
    plist_to_xml_free(bytes);
  }
  return out;
}

bool writeFile(const std::filesystem::path& path, const Value& value, Format format) {
  // Serialized before the file is opened: opening truncates it, so a value with no file form
  // leaves the existing content untouched.
  std::string bytes = serialize(value, format);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check after it also catches a write that fails
  // only at that point.
  out.close();
  return !out.fail();
}

}  // namespace engine::plist
