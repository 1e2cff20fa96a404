/*
 * Runs a printf-like formatter against tables of pattern, arguments and expected text. The first
 * table holds the specifiers that get filled; the second holds input that has to come out as
 * written, because a pattern is data and may not match its arguments. Two further tests call the
 * formatter with plain typed values and check the stricter frame-name entry, which answers an
 * empty string where the formatter would leave odd text in place. Rows share no state, so their
 * order is free.
 */
#include "game/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bsk {
namespace {

using Arguments = std::vector<TextFormat::Argument>;

// One row: the name appears only in the failure message, so it should tell the rows of a table
// apart.
struct FormatCase {
  const char* name;
  std::string text;
  Arguments arguments;
  std::string expected;
};

std::string filled(const FormatCase& c) { return TextFormat::format(c.text, c.arguments); }

TEST(TextFormat, FillsTheGamesPlaceholders) {
  // Precision acts before width. For "%05.3d" and 7 the precision makes "007" and the width then
  // adds two spaces, not zeros. For "%06.1f" and -1.25 the exact tie rounds to the even digit,
  // giving "-1.2", and zeros go in after the sign: "-001.2". Width counts letters, not UTF-8
  // bytes, so a two-letter Cyrillic word in a field of three gets one space.
  const std::vector<FormatCase> cases = {
      {"plus", "+%d", {5}, "+5"},
      {"progress", "%i/%i", {3, 12}, "3/12"},
      {"level", "Level%.2i", {7}, "Level07"},
      {"level wide", "Level%.2i", {123}, "Level123"},
      {"string", "Rank: %@", {"Tadpole"}, "Rank: Tadpole"},
      {"utf-8 string", "«%@»", {"Лягушка"}, "«Лягушка»"},
      {"strings", "%@ %i: %@", {"Level", 4, "Pop"}, "Level 4: Pop"},
      {"percent", "100%%", {}, "100%"},
      {"percent before", "%d%%", {40}, "40%"},
      {"real", "%05.2f", {3.14159}, "03.14"},
      {"real wide", "%05.2f", {42.5}, "42.50"},
      {"real default precision", "%f", {0.5}, "0.500000"},
      {"real no decimals", "%.0f", {2.5}, "2"},
      {"real negative padded", "%06.1f", {-1.25}, "-001.2"},
      {"integer as real", "%.1f", {3}, "3.0"},
      {"real as integer truncates", "%d", {-2.9}, "-2"},
      {"number in %@", "x %@", {12}, "x 12"},
      {"real in %@", "%@", {0.25}, "0.25"},
      {"zero padded", "walk%02d.png", {3}, "walk03.png"},
      {"zero padded negative", "%04d", {-7}, "-007"},
      {"precision on negative", "%.3i", {-7}, "-007"},
      {"precision beats zero flag", "%05.3d", {7}, "  007"},
      {"plus flag", "%+d", {7}, "+7"},
      {"left aligned", "[%-4d]", {7}, "[7   ]"},
      {"string width", "[%5@]", {"ab"}, "[   ab]"},
      {"string width counts letters", "[%3@]", {"ёж"}, "[ ёж]"},
      {"unsigned", "%.2u:%.2u", {5, 30}, "05:30"},
      {"smallest integer", "%d", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
      {"huge unsigned", "%d", {std::numeric_limits<uint64_t>::max()}, "9223372036854775807"},
      {"precision zero of zero", "[%.0d]", {0}, "[]"},
      {"line break kept", "%@\n%@", {"a", "b"}, "a\nb"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(filled(c), c.expected) << c.name;
}

// Translated texts come from data: nothing in them may read memory, take an argument it
// does not own or ask for a huge field.
TEST(TextFormat, LeavesEverythingElseAsText) {
  // Two kinds of leftover differ in what they consume. An unsupported specifier takes no argument,
  // so "%s %d" with 5 gives "%s 5". A supported one with an argument of the wrong type stays as
  // text but uses that argument up, so "%d and %@" with "x" and "y" gives "%d and y".
  const std::vector<FormatCase> cases = {
      {"printf string", "%s", {"boom"}, "%s"},
      {"printf store", "a%nb", {1}, "a%nb"},
      {"hex", "%x", {255}, "%x"},
      {"pointer", "%p", {1}, "%p"},
      {"positional", "%1$d", {1}, "%1$d"},
      {"length modifier", "%ld", {1}, "%ld"},
      {"huge width", "%99999d", {1}, "%99999d"},
      {"huge precision", "%.1000f", {1.0}, "%.1000f"},
      {"trailing percent", "50%", {1}, "50%"},
      {"lone percent", "%", {}, "%"},
      {"percent then text", "50% off", {1}, "50% off"},
      {"space is not a flag", "50 % de", {1}, "50 % de"},
      {"unknown does not take the argument", "%s %d", {5}, "%s 5"},
      {"missing argument stays", "%i/%i", {3}, "3/%i"},
      {"no arguments", "Level%.2i %@", {}, "Level%.2i %@"},
      {"filled text is not read again", "%@ %d", {"%d%n", 5}, "%d%n 5"},
      {"surplus arguments ignored", "+%d", {1, 2, "x"}, "+1"},
      {"string for a number stays", "%d and %@", {"x", "y"}, "%d and y"},
      {"string for a real stays", "%05.2f", {"x"}, "%05.2f"},
      {"nan has no integer", "%d", {std::numeric_limits<double>::quiet_NaN()}, "%d"},
      {"infinity as real", "%05.1f", {std::numeric_limits<double>::infinity()}, "  inf"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(filled(c), c.expected) << c.name;

  // The longest real there is fits: 309 digits and 99 decimals.
  const std::string largest = TextFormat::format("%.99f", std::numeric_limits<double>::max());
  // The largest double is about 1.797e308, hence 309 digits, one point and 99 decimals: 409
  // characters.
  EXPECT_EQ(largest.size(), 309u + 1 + 99);
  EXPECT_EQ(largest.substr(0, 4), "1797");
}

TEST(TextFormat, TakesTypedArgumentsDirectly) {
  const std::string rank = "Frog";
  const unsigned short small = 9;
  EXPECT_EQ(TextFormat::format("%@ %i %.1f %d", rank, 42L, 1.5f, small), "Frog 42 1.5 9");
  EXPECT_EQ(TextFormat::format("plain"), "plain");
  // The cast selects the C string type; a null one fills in as empty text.
  EXPECT_EQ(TextFormat::format("%@", static_cast<const char*>(nullptr)), "");
}

TEST(TextFormat, FrameNamesTakeExactlyOneInteger) {
  struct FrameCase {
    const char* pattern;
    int64_t number;
    std::string expected;
  };
  // In "half%%%d.png" the first two percent signs become one literal sign and "%d" takes the
  // number, giving "half%1.png". The last percent of "frog%d%" rejects the whole pattern here,
  // although format keeps a trailing percent as text.
  const std::vector<FrameCase> cases = {
      {"loading-frog%.4i.png", 7, "loading-frog0007.png"},
      {"loading-frog%.4i.png", 12345, "loading-frog12345.png"},
      {"walk%02d.png", 3, "walk03.png"},
      {"bubble%d.png", 11, "bubble11.png"},
      {"zorb_bubble%04i.png", 2, "zorb_bubble0002.png"},
      {"astrofrog0%03d.png", 5, "astrofrog0005.png"},
      {"half%%%d.png", 1, "half%1.png"},
      // No integer, or anything besides it: no name.
      {"loading-frog.png", 1, ""},
      {"cloud%@.png", 1, ""},
      {"frog%d-%d.png", 1, ""},
      {"frog%s.png", 1, ""},
      {"frog%n%d.png", 1, ""},
      {"frog%.2f.png", 1, ""},
      {"frog%99999d.png", 1, ""},
      {"frog%d%", 1, ""},
      {"", 1, ""},
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(TextFormat::frameName(c.pattern, c.number), c.expected) << c.pattern;
  }
}

}  // namespace
}  // namespace bsk
