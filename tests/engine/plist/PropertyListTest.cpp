/*
 * Checks that values survive being written as a property list and read back, in XML and in binary,
 * and that bad input gives nullopt instead of a partial value. One sample value holding every type
 * feeds the round trips, the truncated input and the file tests. The byte builders in
 * HostilePropertyLists.h supply the lists that must be refused, as well as those that sit right at
 * the nesting limit. The file tests repeat the round trip through writeFile and readFile in a
 * folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "HostilePropertyLists.h"
#include "engine/plist/ParseGuard.h"
#include "engine/plist/PropertyList.h"

namespace engine::plist {
namespace {

// One of every type, nested, with keys deliberately out of alphabetical order.
Value everyType(Date date) {
  // "zeta" comes before "alpha" so that a writer or reader that sorts keys fails the comparison.
  Dictionary inner{{"zeta", 1}, {"alpha", Array{true, false, "x"}}};
  // The numbers sit at the edges: the largest uint64_t does not fit an int64_t, and 0.1f widened
  // to double is a different number from 0.1, so a real written with too few digits comes back
  // unequal.
  return Value(Dictionary{
      {"string", "frogs & <lily> pads \xc3\xa9"},
      {"empty", ""},
      {"int", 42},
      {"negative", -7},
      {"int64", std::numeric_limits<int64_t>::max()},
      {"int64min", std::numeric_limits<int64_t>::min()},
      {"unsigned", std::numeric_limits<uint64_t>::max()},
      {"real", 0.1},
      {"float", static_cast<double>(0.1f)},
      {"wholeReal", 3.0},  // must stay a real, not turn into an integer
      {"yes", true},
      {"no", false},
      {"date", date},
      {"data", Data{0, 1, 2, 255, 0}},
      {"emptyData", Data{}},
      {"array", Array{1, 2.5, "three", Array{}, Dictionary{}}},
      {"dict", inner},
  });
}

// Each TEST_P of this suite runs once for each Format listed in the instantiation below, and reads
// it with GetParam().
class RoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(RoundTrip, KeepsEveryTypeAndKeyOrder) {
  // XML dates carry whole seconds; binary keeps fractions.
  const Date date{GetParam() == Format::Binary ? 1700000000.25 : 1700000000.0};
  const Value original = everyType(date);
  const std::string bytes = serialize(original, GetParam());
  ASSERT_FALSE(bytes.empty());

  // parse() is not told the format; it has to recognise it from the bytes.
  std::optional<Value> back = parse(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, original);  // equality checks types and dictionary order
  EXPECT_TRUE((*back)["wholeReal"].isReal());
  EXPECT_TRUE((*back)["yes"].isBoolean());
  EXPECT_EQ((*back)["unsigned"].asUnsigned(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ((*back)["dict"].asDictionary().keys(), (std::vector<std::string>{"zeta", "alpha"}));
}

TEST_P(RoundTrip, DatesBeforeTheLibraryEpoch) {
  // 1999-12-31T23:59:59Z and the Unix epoch lie before libplist's 2001 origin.
  for (double seconds : {946684799.0, 0.0}) {
    // Counted from 2001 these dates are negative: 946684799 - 978307200 = -31622401, and the Unix
    // epoch becomes -978307200. Reading the offset as unsigned, or dropping its sign, would move
    // them past 2001.
    std::optional<Value> back = parse(serialize(Value(Array{Date{seconds}}), GetParam()));
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].asDate().secondsSince1970, seconds);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values(Format::Xml, Format::Binary),
                         [](const auto& info) {
                           // The returned word ends the test's name, as in
                           // Formats/RoundTrip.KeepsEveryTypeAndKeyOrder/Xml; GoogleTest accepts
                           // only letters, digits and underscores here, and each name must be
                           // unique.
                           return info.param == Format::Xml ? "Xml" : "Binary";
                         });

TEST(PropertyList, ReadsXmlWrittenElsewhere) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>Levels</key>
  <dict>
    <key>Level02</key><dict><key>Stars</key><integer>3</integer></dict>
    <key>Level01</key><dict><key>HiddenItem</key><true/></dict>
  </dict>
  <key>RankStatus</key><real>12.5</real>
  <key>When</key><date>2000-01-01T00:00:00Z</date>
  <key>Blob</key><data>AAEC/w==</data>
  <key>Big</key><integer>18446744073709551615</integer>
</dict>
</plist>)";
  std::optional<Value> v = parse(xml);
  ASSERT_TRUE(v);
  // Level02 stands first in the text, so file order has to win over alphabetical order.
  EXPECT_EQ((*v)["Levels"].asDictionary().keys(), (std::vector<std::string>{"Level02", "Level01"}));
  EXPECT_EQ((*v)["Levels"]["Level02"]["Stars"], Value(3));
  EXPECT_EQ((*v)["Levels"]["Level01"]["HiddenItem"], Value(true));
  EXPECT_EQ((*v)["RankStatus"], Value(12.5));
  EXPECT_EQ((*v)["When"].asDate().secondsSince1970, 946684800.0);
  EXPECT_EQ((*v)["Blob"].asData(), (Data{0, 1, 2, 255}));
  // 18446744073709551615 is 2^64 - 1, above the int64_t range, so it must be held as unsigned.
  EXPECT_TRUE((*v)["Big"].isUnsignedLarge());
}

TEST(PropertyList, WritesUnsignedAndNegativeIntegersAsSuch) {
  // The two numbers share one 64-bit pattern, all ones; only the kept signedness tells them apart
  // in the text.
  const std::string xml = serialize(Value(Array{std::numeric_limits<uint64_t>::max(), -1}));
  EXPECT_NE(xml.find("<integer>18446744073709551615</integer>"), std::string::npos);
  EXPECT_NE(xml.find("<integer>-1</integer>"), std::string::npos);
}

TEST(PropertyList, NoneValuesAreLeftOut) {
  // None has no form in a property list, so its key goes with it; a None at the top leaves nothing
  // to write and gives an empty string.
  std::optional<Value> back = parse(serialize(Value(Dictionary{{"a", Value()}, {"b", 1}})));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Value(Dictionary{{"b", 1}}));
  EXPECT_EQ(serialize(Value()), "");
}

TEST(PropertyList, MalformedInputAnswersNullopt) {
  // Forty bytes are exactly room for the 8-byte header and a 32-byte trailer, but the real trailer
  // stood at the end and is cut off, so object bytes lie where the trailer is looked for.
  const std::string truncatedBinary = serialize(everyType(Date{}), Format::Binary).substr(0, 40);
  const std::string cases[] = {
      "",
      "not a property list",
      "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
      "<plist><dict><key>a</key><integer>1</integer></array></plist>",
      std::string("bplist00\0\0\0", 11),
      truncatedBinary,
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(parse(bytes));
  }
}

// Each of these crashed, overflowed the stack or ran out of memory inside libplist.
TEST(PropertyList, HostileListsAreRefusedBeforeTheLibraryParsesThem) {
  using namespace hostile;
  // A dictionary of one pair whose key and value both refer to object 1, the integer 1; a key has
  // to be a string.
  const std::string numberKeyed = binaryList({"\xD1" + reference(1) + reference(1), "\x10\x01"});
  // binaryShared(20) stands for 2^20 integers and 2^20 - 1 arrays, close to 2^21 values, from only
  // 21 objects. The last string announces 255 characters and brings five.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"binary key holding a NUL", binaryNulKey()},
      {"binary nested 100000 levels", binaryNested(100'000)},
      {"XML nested 200000 levels", xmlNested(200'000)},
      {"binary expanding to 2^40 values", binaryShared(40)},
      // Found by fuzzing: two million values took tens of seconds to write back.
      {"binary expanding to 2^21 values", binaryShared(20)},
      {"binary array holding itself", binaryList({"\xA1" + reference(0)})},
      {"binary reference past the table", binaryList({"\xA1" + reference(7)})},
      {"binary dictionary keyed by a number", numberKeyed},
      {"binary string running past the table", binaryList({"\x5F\x10\xFFshort"})},
  };
  for (const auto& c : cases) EXPECT_FALSE(parse(c.bytes)) << c.what;
}

TEST(PropertyList, NestingUpToTheLimitAndModestSharingStillParse) {
  using namespace hostile;
  // binaryNested(n) wraps n arrays around an empty one, n + 1 in all, while xmlNested(n) writes n
  // array elements inside the plist element. For both, n = kMaxDepth is the last that parses.
  constexpr int kLimit = ParseGuard::kMaxDepth;
  EXPECT_TRUE(parse(binaryNested(kLimit)));
  EXPECT_FALSE(parse(binaryNested(kLimit + 1)));
  EXPECT_TRUE(parse(xmlNested(kLimit)));
  EXPECT_FALSE(parse(xmlNested(kLimit + 1)));
  const std::optional<Value> shared = parse(binaryShared(12));  // 4096 integers
  ASSERT_TRUE(shared);
  // Twelve indexes for twelve levels; any mix of 0 and 1 ends at the same shared integer.
  EXPECT_EQ((*shared)[1][0][1][0][0][1][0][0][1][1][0][1].asInt(), 1);
}

// Gives each test an empty folder named after the process and the test, so tests running at the
// same time do not touch each other's files.
class PropertyListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("bsk-plist-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PropertyListFiles, WriteThenReadBothFormats) {
  const Value v = everyType(Date{1600000000});
  for (Format f : {Format::Xml, Format::Binary}) {
    // Both rounds use one path, so the binary write also has to replace the XML file completely.
    ASSERT_TRUE(writeFile(dir_ / "a.plist", v, f));
    EXPECT_EQ(readFile(dir_ / "a.plist"), v);
  }
}

TEST_F(PropertyListFiles, MissingUnreadableOrMalformedFilesAnswerNullopt) {
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before
  // readFile looks.
  std::ofstream(dir_ / "bad.plist") << "<plist><dict><key>";
  EXPECT_FALSE(readFile(dir_ / "missing.plist"));
  EXPECT_FALSE(readFile(dir_));  // a folder
  EXPECT_FALSE(readFile(dir_ / "bad.plist"));
  // writeFile does not create the missing parent folder; it answers false.
  EXPECT_FALSE(writeFile(dir_ / "no-such-folder" / "a.plist", Value(1)));
}

}  // namespace
}  // namespace engine::plist
