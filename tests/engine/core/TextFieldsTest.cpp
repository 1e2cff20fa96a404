/*
 * Checks the text helpers against tables of input and expected result: cutting text at a
 * separator, at line ends and at white space, and reading the integer a part begins with.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/TextFields.h"

namespace {

using Parts = std::vector<std::string_view>;

TEST(TextFields, SplitKeepsEveryPartTheEmptyOnesToo) {
  struct Case {
    std::string_view text;
    std::string_view separator;
    Parts parts;
  };
  // Each separator found adds a part, so n of them give n + 1, and empty text gives one empty
  // part. An empty separator cuts nothing.
  const Case cases[] = {
      {"a,,b", ",", {"a", "", "b"}},
      {"", ",", {""}},
      {",", ",", {"", ""}},
      {"1 2\n---\n3\n---\n", "\n---\n", {"1 2", "3", ""}},
      {"a--b", "-", {"a", "", "b"}},
      {"no separator", "", {"no separator"}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::split(c.text, c.separator), c.parts) << c.text;
  // Only the newline is cut out, so the carriage return stays with its line.
  EXPECT_EQ(engine::splitLines("one\r\ntwo\n\nthree\n"), (Parts{"one\r", "two", "", "three", ""}));
}

TEST(TextFields, TokensStandAtEverySingleWhiteSpace) {
  EXPECT_EQ(engine::tokens("1  2"), (Parts{"1", "", "2"}));
  EXPECT_EQ(engine::tokens("a\tb\rc\vd\fe\nf"), (Parts{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(engine::tokens(""), (Parts{""}));
  EXPECT_EQ(engine::tokens(" x "), (Parts{"", "x", ""}));
}

TEST(TextFields, LeadingIntegerReadsTheDigitsAPartBeginsWithClampedToThirtyTwoBits) {
  struct Case {
    std::string_view part;
    std::optional<int32_t> value;
  };
  // Reading stops at the first character that is no digit, and a sign without digits gives no
  // value. The minimum is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {"12a", 12},          {"+7", 7},           {"-0", 0},
      {"-15x3", -15},       {"", std::nullopt},  {"-", std::nullopt},
      {"a1", std::nullopt}, {" 1", std::nullopt}, {"2147483647", 2147483647},
      {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1}, {"-99999999999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::leadingInteger(c.part), c.value) << c.part;
}

}  // namespace
