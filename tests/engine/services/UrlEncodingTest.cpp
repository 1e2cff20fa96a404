/*
 * Checks percent-encoding in both directions, and that decoding leaves broken escapes alone.
 */
#include <gtest/gtest.h>

#include "engine/services/UrlEncoding.h"

namespace {

TEST(UrlEncoding, EscapesAllButUnreservedBytes) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Encoding works on UTF-8 bytes, so one letter such as ü becomes two escapes, %C3%BC.
  const Case cases[] = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b&c=d?e/f#g+h%", "a%20b%26c%3Dd%3Fe%2Ff%23g%2Bh%25"},
      {"Grüß", "Gr%C3%BC%C3%9F"},
      {"line\nbreak", "line%0Abreak"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::percentEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(engine::percentDecode(c.encoded), c.text) << c.encoded;
  }
}

TEST(UrlEncoding, MalformedEscapesStayAsWritten) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  // In "%%41" the first sign has no two hex digits after it and stays, then %41 becomes A.
  const Case cases[] = {
      {"100%", "100%"}, {"%4", "%4"}, {"%zz", "%zz"}, {"%%41", "%A"}, {"a+b", "a+b"}, {"%2f%2F", "//"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::percentDecode(c.text), c.decoded) << c.text;
}

}  // namespace
