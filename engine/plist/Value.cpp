/*
 * Holds the storage of property-list values and the rules for reading them as another type. A
 * Value is a variant whose index doubles as its Type, and the numeric readers switch on that index
 * to convert between integers, reals and booleans. Readers that find nothing suitable answer the
 * caller's fallback or a shared constant empty object. Dictionary is a plain vector of pairs
 * searched from the front, which keeps key order at the price of lookups that grow with its size.
 */
#include "engine/plist/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::plist {

namespace {

// Variant indices of the scalar alternatives (they follow Type).
constexpr size_t kIntegerIndex = static_cast<size_t>(Type::Integer);
// These must keep matching both the enum and the variant: Real is 5 in each. A type inserted in
// one but not the other would make the switches below read the wrong alternative.
constexpr size_t kRealIndex = static_cast<size_t>(Type::Real);
constexpr size_t kBooleanIndex = static_cast<size_t>(Type::Boolean);

// The readers that return references hand these out on a type mismatch, so they have to outlive
// the call.
const std::string kEmptyString;
const Data kEmptyData;
const Array kEmptyArray;
const Dictionary kEmptyDictionary;

// Truncates toward zero; NaN has no integer value, out-of-range values clamp.
template <typename Int>
bool realToInt(double d, Int& out) {
  // Leaves out untouched, so the caller has to look at the result before using it.
  if (std::isnan(d)) return false;
  constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
  // 2^63 (or 2^64): the first double past the largest value of Int.
  constexpr double pastMax = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
  // Both bounds are tested before the cast, because casting a double outside the range of Int is
  // undefined. For int64_t, -2.7 gives -2 and 1e19 gives INT64_MAX; for uint64_t, lowest is 0, so
  // negatives clamp to 0.
  if (d <= lowest) {
    out = std::numeric_limits<Int>::lowest();
  } else if (d >= pastMax) {
    out = std::numeric_limits<Int>::max();
  } else {
    out = static_cast<Int>(d);
  }
  return true;
}

}  // namespace

// ---- Dictionary ----

Dictionary::Dictionary() = default;
// Goes through set, so a repeated key keeps its first place and its last value: a=1, b=2, a=3
// gives a=3, b=2.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) set(e.first, e.second);
}
// Defaulted here because the header defines Dictionary while Value is only declared, and copying
// or destroying the entries needs the full type.
Dictionary::Dictionary(const Dictionary&) = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary&) = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;
Dictionary::~Dictionary() = default;

size_t Dictionary::size() const { return entries_.size(); }
bool Dictionary::empty() const { return entries_.empty(); }
bool Dictionary::contains(std::string_view key) const { return find(key) != nullptr; }

const Value* Dictionary::find(std::string_view key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [key](const Entry& e) { return e.first == key; });
  return it == entries_.end() ? nullptr : &it->second;
}

// Shares the const search; the cast is valid because this overload runs only on a non-const
// dictionary. The pointer goes stale once a new key is appended or an entry erased, as the vector
// may move its elements.
Value* Dictionary::find(std::string_view key) {
  return const_cast<Value*>(static_cast<const Dictionary*>(this)->find(key));
}

const Value& Dictionary::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value::none();
}

// Replacing a value leaves its key where it was. Both arguments are taken by value, so the value
// may be a copy of an entry of this same dictionary.
void Dictionary::set(std::string key, Value value) {
  if (Value* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::erase(std::string_view key) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [key](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  // Later entries move up by one, so the remaining keys keep their order.
  entries_.erase(it);
  return true;
}

void Dictionary::clear() { entries_.clear(); }

std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.first);
  return out;
}

std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return entries_.begin(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return entries_.end(); }

// Order matters: two dictionaries with the same pairs in another order differ, as their
// files would.
bool Dictionary::operator==(const Dictionary& o) const { return entries_ == o.entries_; }

// ---- Value ----

Value::Value(const Value&) = default;
// The move is noexcept so that a growing Array moves its values instead of copying them. Copies
// are deep, since containers hold their values directly.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Each number gets one representation: 9223372036854775807 is stored as signed,
// 9223372036854775808 as unsigned. Equality depends on this, as variants holding different
// alternatives never compare equal, even for the same number.
Value::Value(uint64_t i) {
  if (i <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    v_ = static_cast<int64_t>(i);
  } else {
    v_ = i;
  }
}

bool Value::asBool(bool fallback) const {
  switch (v_.index()) {
    case kIntegerIndex: return std::get<int64_t>(v_) != 0;
    case kRealIndex: return std::get<double>(v_) != 0;
    case kBooleanIndex: return std::get<bool>(v_);
    // This alternative holds only numbers above INT64_MAX, so it can't be zero.
    case kUnsignedIndex: return true;
    default: return fallback;
  }
}

// A real is truncated and clamped by realToInt, so 1e30 reads as INT64_MAX; only NaN gives the
// fallback among reals.
int64_t Value::asInt(int64_t fallback) const {
  switch (v_.index()) {
    case kIntegerIndex: return std::get<int64_t>(v_);
    case kRealIndex: {
      int64_t out = 0;
      return realToInt(std::get<double>(v_), out) ? out : fallback;
    }
    case kBooleanIndex: return std::get<bool>(v_) ? 1 : 0;
    default: return fallback;  // unsigned large values do not fit
  }
}

uint64_t Value::asUnsigned(uint64_t fallback) const {
  switch (v_.index()) {
    case kIntegerIndex: {
      int64_t i = std::get<int64_t>(v_);
      return i < 0 ? fallback : static_cast<uint64_t>(i);
    }
    case kRealIndex: {
      double d = std::get<double>(v_);
      uint64_t out = 0;
      // The sign is tested first, since realToInt would clamp a negative to 0 instead of giving
      // the fallback. Even -0.5 gives the fallback. NaN passes the first test and is caught by the
      // second.
      return (d < 0 || !realToInt(d, out)) ? fallback : out;
    }
    case kBooleanIndex: return std::get<bool>(v_) ? 1 : 0;
    case kUnsignedIndex: return std::get<uint64_t>(v_);
    default: return fallback;
  }
}

// Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
double Value::asDouble(double fallback) const {
  switch (v_.index()) {
    case kIntegerIndex: return static_cast<double>(std::get<int64_t>(v_));
    case kRealIndex: return std::get<double>(v_);
    case kBooleanIndex: return std::get<bool>(v_) ? 1.0 : 0.0;
    case kUnsignedIndex: return static_cast<double>(std::get<uint64_t>(v_));
    default: return fallback;
  }
}

// The reference points into this value and lasts only until the value is changed or destroyed.
// Numbers are not turned into text; they read as "".
const std::string& Value::asString() const {
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : kEmptyString;
}

// Returns a copy, because the fallback is only a view and has no string to refer to.
std::string Value::asString(std::string_view fallback) const {
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : std::string(fallback);
}

Date Value::asDate(Date fallback) const {
  const Date* d = std::get_if<Date>(&v_);
  return d ? *d : fallback;
}

const Data& Value::asData() const {
  const Data* d = std::get_if<Data>(&v_);
  return d ? *d : kEmptyData;
}

const Array& Value::asArray() const {
  const Array* a = std::get_if<Array>(&v_);
  return a ? *a : kEmptyArray;
}

const Dictionary& Value::asDictionary() const {
  const Dictionary* d = std::get_if<Dictionary>(&v_);
  return d ? *d : kEmptyDictionary;
}

// An existing array is kept with its items; anything else stored here is lost. The reference is
// invalid once the value is given another type.
Array& Value::makeArray() {
  if (!isArray()) v_ = Array{};
  return std::get<Array>(v_);
}

Dictionary& Value::makeDictionary() {
  if (!isDictionary()) v_ = Dictionary{};
  return std::get<Dictionary>(v_);
}

// Answering none() instead of failing lets lookups be chained: if "a" is missing, v["a"]["b"][3]
// passes none along and ends as none.
const Value& Value::operator[](std::string_view key) const {
  const Dictionary* d = std::get_if<Dictionary>(&v_);
  return d ? d->get(key) : none();
}

const Value& Value::operator[](size_t index) const {
  const Array* a = std::get_if<Array>(&v_);
  return (a && index < a->size()) ? (*a)[index] : none();
}

const Value& Value::operator[](int index) const {
  // Negative indices stop here, before the cast would turn them into huge positive ones.
  return index < 0 ? none() : (*this)[static_cast<size_t>(index)];
}

// One constant object shared by all failed lookups, created on first use, so references to it stay
// valid after the call.
const Value& Value::none() {
  static const Value kNone;
  return kNone;
}

}  // namespace engine::plist
