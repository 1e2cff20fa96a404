/*
 * Compares MD5 digests in upper-case hex with known values and checks that a zero byte does not
 * end the input.
 */
#include <gtest/gtest.h>

#include "engine/platform/Md5.h"

namespace {

struct Vector {
  const char* text;
  const char* digest;
};

// RFC 1321's test suite, in upper case as the ad network wants it.
constexpr Vector kVectors[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(Md5, KnownVectorsInUpperCaseHex) {
  for (const Vector& v : kVectors) EXPECT_EQ(engine::md5Hex(v.text), v.digest) << '"' << v.text << '"';
}

TEST(Md5, EmbeddedZeroBytesAreDigested) {
  // Length 3 covers a, the zero byte and b; stopping at the zero would give the digest of "a".
  EXPECT_NE(engine::md5Hex(std::string_view("a\0b", 3)), engine::md5Hex("a"));
}

}  // namespace
