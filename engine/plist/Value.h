#pragma once
// Property-list values: dictionary (key order kept), array, string, integer, real,
// boolean, date and data. Reads are typed and safe: asking a value for the wrong type,
// a missing key or an index past the end answers the given default (or an empty value),
// never throws and never crashes. Numbers read as any numeric type (an integer read as a
// real and the other way round, booleans as 0/1), as the game's data expects.
//
// Integers are signed 64-bit. A file may also hold an unsigned integer above INT64_MAX;
// such a value is kept as unsigned (type Integer, isUnsignedLarge()) so that it reads and
// writes back unchanged. asInt() answers the fallback for it (it does not fit), asUnsigned()
// and asDouble() answer it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::plist {

class Value;

// Seconds since 1970-01-01 00:00:00 UTC.
struct Date {
  double secondsSince1970 = 0;
  bool operator==(const Date&) const = default;
};

using Data = std::vector<uint8_t>;
using Array = std::vector<Value>;

// A dictionary that keeps the order its keys were first set in.
class Dictionary {
 public:
  using Entry = std::pair<std::string, Value>;

  Dictionary();
  Dictionary(std::initializer_list<Entry> entries);
  Dictionary(const Dictionary&);
  Dictionary(Dictionary&&) noexcept;
  Dictionary& operator=(const Dictionary&);
  Dictionary& operator=(Dictionary&&) noexcept;
  ~Dictionary();

  size_t size() const;
  bool empty() const;
  bool contains(std::string_view key) const;
  // Null when missing.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // The value, or an empty (none) value when missing.
  const Value& get(std::string_view key) const;
  // Replaces in place, or appends a new key at the end.
  void set(std::string key, Value value);
  bool erase(std::string_view key);
  void clear();
  std::vector<std::string> keys() const;

  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;

  bool operator==(const Dictionary& o) const;

 private:
  std::vector<Entry> entries_;
};

enum class Type { None, Dictionary, Array, String, Integer, Real, Boolean, Date, Data };

class Value {
 public:
  Value() = default;
  // Out of line: copying and moving the variant inline trips GCC 12's maybe-uninitialized
  // warning in callers (a false alarm that -Werror turns into a failed build).
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();
  Value(bool b) : v_(b) {}
  Value(int i) : v_(int64_t{i}) {}
  Value(unsigned i) : v_(int64_t{i}) {}
  Value(int64_t i) : v_(i) {}
  // Kept as a signed integer when it fits, else as an unsigned large value.
  Value(uint64_t i);
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s ? s : "")) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Date d) : v_(d) {}
  Value(Data d) : v_(std::move(d)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Dictionary d) : v_(std::move(d)) {}

  Type type() const {
    return v_.index() == kUnsignedIndex ? Type::Integer : static_cast<Type>(v_.index());
  }
  bool isNone() const { return type() == Type::None; }
  bool isDictionary() const { return type() == Type::Dictionary; }
  bool isArray() const { return type() == Type::Array; }
  bool isString() const { return type() == Type::String; }
  bool isInteger() const { return type() == Type::Integer; }
  // An integer above INT64_MAX (only ever read from a file or made from a uint64_t).
  bool isUnsignedLarge() const { return v_.index() == kUnsignedIndex; }
  bool isReal() const { return type() == Type::Real; }
  bool isBoolean() const { return type() == Type::Boolean; }
  bool isNumber() const { return isInteger() || isReal() || isBoolean(); }
  bool isDate() const { return type() == Type::Date; }
  bool isData() const { return type() == Type::Data; }

  bool asBool(bool fallback = false) const;
  int64_t asInt(int64_t fallback = 0) const;
  // Integers >= 0 (and booleans, and reals in range); the fallback for negatives.
  uint64_t asUnsigned(uint64_t fallback = 0) const;
  double asDouble(double fallback = 0) const;
  const std::string& asString() const;  // "" when not a string
  std::string asString(std::string_view fallback) const;
  Date asDate(Date fallback = {}) const;
  const Data& asData() const;              // empty when not data
  const Array& asArray() const;            // empty when not an array
  const Dictionary& asDictionary() const;  // empty when not a dictionary

  // Mutable access; a value of another type is replaced by an empty container first.
  Array& makeArray();
  Dictionary& makeDictionary();

  // Lookups that never fail: missing answers a none value.
  const Value& operator[](std::string_view key) const;
  const Value& operator[](size_t index) const;
  const Value& operator[](int index) const;

  bool operator==(const Value& o) const { return v_ == o.v_; }

  static const Value& none();

 private:
  // The order of the alternatives follows Type; the unsigned large integer comes last.
  std::variant<std::monostate, Dictionary, Array, std::string, int64_t, double, bool, Date, Data,
               uint64_t>
      v_;
  static constexpr size_t kUnsignedIndex = 9;
};

}  // namespace engine::plist
