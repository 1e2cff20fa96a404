/*
 * Runs a table of addresses through isOpenableUrl, then asks two openers through open(). The
 * system opener is given refused addresses only, so the run has no effect outside the test, while
 * the recording one notes what it was asked and what it accepted.
 */
#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"

namespace {

struct Case {
  const char* url;
  bool openable;
};

constexpr Case kCases[] = {
    {"http://example.com", true},
    {"https://example.com/page?x=1#top", true},
    {"HTTPS://Example.com/", true},
    {"https://user@example.com:8080/", true},
    {"itms://itunes.example.com/app/id123", true},
    {"itms-apps://itunes.example.com/app/id123", true},
    {"fb://profile/123", false},  // app addresses have no taker here
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com", false},
    {"mailto:someone@example.com", false},
    {"", false},
    {"example.com", false},
    {"://example.com", false},
    {"-https://example.com", false},
    {"https:example.com", false},
    {"https://", false},
    {"https:///path", false},
    {"https://:80/", false},
    {"https://example.com/a b", false},
    {"https://example.com/\n--help", false},
    {"itms-apps:", false},
};

TEST(UrlOpener, SchemeTableAndWellFormedness) {
  for (const Case& c : kCases) EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(UrlOpener, OverlongAddressesAreRefused) {
  // 20 characters plus 9000 make 9020; the address is otherwise well formed, so only its length
  // can refuse it.
  EXPECT_FALSE(engine::isOpenableUrl("https://example.com/" + std::string(9000, 'a')));
}

TEST(UrlOpener, SystemOpenerRefusesWithoutStartingAnything) {
  // Only refused addresses here: a test must not open a browser.
  auto opener = engine::makeSystemUrlOpener();
  EXPECT_FALSE(opener->open("file:///etc/passwd"));
  EXPECT_FALSE(opener->open("https://example.com/$(touch x)"));  // '$' is fine, but the space is not
}

TEST(UrlOpener, RecorderKeepsEveryRequestAndAnswersItsRule) {
  auto opener = engine::make<engine::RecordingUrlOpener>();
  EXPECT_FALSE(opener->open("fb://profile/1"));
  EXPECT_TRUE(opener->open("https://example.com/page"));
  EXPECT_EQ(opener->requested, (std::vector<std::string>{"fb://profile/1", "https://example.com/page"}));
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/page"}));

  // Replacing the rule turns down the address accepted just above, so the rule is asked on each
  // open().
  opener->takes = [](std::string_view) { return false; };
  EXPECT_FALSE(opener->open("https://example.com/page"));
}

}  // namespace
