/*
 * Pins down how Value and Dictionary behave when used carelessly: reads of the wrong type give the
 * caller's default, lookups that miss give None, and neither throws. Dictionary keeps the order in
 * which keys were first set, and its equality depends on that order. Numbers convert between types
 * within stated limits, with large unsigned values kept apart from negative ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/plist/Value.h"

namespace engine::plist {
namespace {

TEST(Dictionary, KeepsFirstSetOrderAndReplacesInPlace) {
  Dictionary d{{"b", 1}, {"a", 2}, {"c", 3}};
  // The new value has another type, yet "a" keeps its second place.
  d.set("a", "two");
  d.set("d", 4);
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_EQ(d.get("a"), Value("two"));

  EXPECT_TRUE(d.erase("b"));
  EXPECT_FALSE(d.erase("b"));
  d.set("b", 5);  // a key set again after erasing goes to the end
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(Dictionary, EqualityIsOrderSensitive) {
  Dictionary ab{{"a", 1}, {"b", 2}};
  Dictionary ba{{"b", 2}, {"a", 1}};
  EXPECT_NE(ab, ba);
  EXPECT_EQ(ab, (Dictionary{{"a", 1}, {"b", 2}}));
}

TEST(Dictionary, MissingKeyAnswersNone) {
  Dictionary d{{"a", 1}};
  // find() answers a null pointer for a missing key, get() a None value that can be read further.
  EXPECT_EQ(d.find("x"), nullptr);
  EXPECT_TRUE(d.get("x").isNone());
  EXPECT_FALSE(d.contains("x"));
}

TEST(Value, WrongTypeReadsAnswerTheDefault) {
  const Value s("text");
  const Value dict(Dictionary{{"k", 1}});
  EXPECT_EQ(s.asInt(7), 7);
  EXPECT_EQ(s.asDouble(1.5), 1.5);
  EXPECT_TRUE(s.asBool(true));
  EXPECT_EQ(s.asDate(Date{3}), Date{3});
  EXPECT_TRUE(s.asData().empty());
  EXPECT_TRUE(s.asArray().empty());
  EXPECT_TRUE(s.asDictionary().empty());
  EXPECT_EQ(dict.asString(), "");
  EXPECT_EQ(dict.asString("fallback"), "fallback");
  EXPECT_EQ(Value().asInt(-1), -1);
}

TEST(Value, NumbersReadAsAnyNumericType) {
  struct Case {
    Value value;
    bool asBool;
    int64_t asInt;
    double asDouble;
  };
  const Case cases[] = {
      {Value(true), true, 1, 1.0},
      {Value(false), false, 0, 0.0},
      {Value(42), true, 42, 42.0},
      {Value(-3), true, -3, -3.0},
      {Value(2.75), true, 2, 2.75},
      {Value(-2.75), true, -2, -2.75},  // truncates toward zero
      {Value(0.0), false, 0, 0.0},
      {Value(1e300), true, std::numeric_limits<int64_t>::max(), 1e300},  // clamps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asDouble);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    // No row expects 99, so a number that wrongly falls back to the default shows up.
    EXPECT_EQ(c.value.asInt(99), c.asInt);
    EXPECT_EQ(c.value.asDouble(99), c.asDouble);
  }
  // NaN has no nearest integer to clamp to, so the default is given.
  EXPECT_EQ(Value(std::nan("")).asInt(5), 5);
}

TEST(Value, UnsignedLargeValuesKeepTheirNumber) {
  constexpr uint64_t big = std::numeric_limits<uint64_t>::max();
  const Value v(big);
  EXPECT_TRUE(v.isInteger());
  EXPECT_TRUE(v.isUnsignedLarge());
  EXPECT_EQ(v.asUnsigned(), big);
  EXPECT_EQ(v.asInt(-7), -7);  // does not fit
  // Both have all 64 bits set; comparing raw bits would call them equal.
  EXPECT_NE(v, Value(int64_t{-1}));

  // Small unsigned values are plain integers and compare equal to them.
  EXPECT_FALSE(Value(uint64_t{5}).isUnsignedLarge());
  EXPECT_EQ(Value(uint64_t{5}), Value(5));
  // A negative number has no unsigned reading, so the default 3 comes back instead of a wrapped
  // value.
  EXPECT_EQ(Value(-1).asUnsigned(3), 3u);
}

TEST(Value, LookupsNeverFail) {
  const Value v(Dictionary{{"list", Array{1, "two"}}});
  EXPECT_EQ(v["list"][1], Value("two"));
  EXPECT_TRUE(v["list"][2].isNone());
  EXPECT_TRUE(v["list"][-1].isNone());
  // Each miss gives None, which can be indexed again, so a long chain needs no checks on the way.
  EXPECT_TRUE(v["missing"]["deeper"][0].isNone());
  EXPECT_TRUE(Value(3)["key"].isNone());
}

TEST(Value, MakeContainerReplacesOtherTypes) {
  Value v(3);
  // The returned reference is to the dictionary inside v, so setting through it changes v itself.
  v.makeDictionary().set("a", 1);
  EXPECT_EQ(v["a"], Value(1));
  v.makeDictionary().set("b", 2);  // an existing dictionary is kept
  EXPECT_EQ(v.asDictionary().size(), 2u);
  // Asking for the other container discards the dictionary and both its keys; the new array starts
  // empty.
  v.makeArray().push_back(true);
  EXPECT_EQ(v.asArray().size(), 1u);
}

}  // namespace
}  // namespace engine::plist
