/*
 * Checks how settings are merged from three layers and read back by type. The resource folder's
 * file gives the base, the data folder's file overrides it, and environment variables override
 * both. Typed reads take a default for values that are missing or do not fit. Further tests cover
 * the mapping from keys to variable names and the masking of secrets in the printed description.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScratchFolder.h"
#include "engine/platform/Settings.h"
#include "engine/plist/PropertyList.h"

namespace engine {
namespace {

using plist::Dictionary;
using plist::Value;

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.setDataFolder(dir_ / "data");
    folders_.setResourceFolder(dir_ / "res");
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "res");
  }
  // ASSERT_TRUE returns only from this helper: a failed write marks the test as failed, but the
  // test body goes on.
  void writeSettings(const std::filesystem::path& folder, Dictionary values) {
    ASSERT_TRUE(plist::writeFile(folder / Settings::kFileName, Value(std::move(values))));
  }
  // The returned function reads env_ at the time of each call, so a test may fill the map later,
  // but the function must not outlive the fixture.
  Folders::Environment environment() const {
    return [this](std::string_view name) -> std::optional<std::string> {
      auto it = env_.find(std::string(name));
      if (it == env_.end()) return std::nullopt;
      return it->second;
    };
  }
  testing::ScratchFolder dir_;
  Folders folders_;
  std::map<std::string, std::string> env_;
};

TEST_F(SettingsFiles, DataFolderThenEnvironmentOverrideTheResourceFile) {
  writeSettings(dir_ / "res", {{"AdNetworkHost", "ads.invalid"},
                               {"StoreAppID", 123},
                               {"AttributionEnabled", true},
                               {"ShareRatio", 0.5},
                               {"WebSite", "https://pond.invalid"}});
  writeSettings(dir_ / "data", {{"AdNetworkHost", "local.invalid"}, {"StoreAppID", 456}});
  env_ = {{"BSK_SETTING_STORE_APP_ID", "789"},
          {"BSK_SETTING_ATTRIBUTION_ENABLED", "no"},
          {"BSK_SETTING_SHARE_RATIO", "not a number"},
          {"BSK_SETTING_UNKNOWN", "ignored"}};

  // For StoreAppID the layers hold 123, 456 and "789", and the last wins. WebSite is in the
  // resource file alone and passes through unchanged.
  Settings s = Settings::load(folders_, environment());
  EXPECT_EQ(s.string("AdNetworkHost"), "local.invalid");
  EXPECT_EQ(s.value("StoreAppID"), Value(789));  // keeps the integer type
  EXPECT_EQ(s.value("AttributionEnabled"), Value(false));
  EXPECT_EQ(s.value("ShareRatio"), Value("not a number"));  // unparsable: kept as text
  // The bad override has replaced 0.5, so the read falls back to the caller's default and not to
  // the lower layer.
  EXPECT_EQ(s.real("ShareRatio", -1), -1);
  EXPECT_EQ(s.string("WebSite"), "https://pond.invalid");
  // A variable that matches no key from the files adds no setting.
  EXPECT_FALSE(s.contains("UNKNOWN"));
  // Overridden keys keep their place from the resource file, so the order is that of the first
  // layer.
  EXPECT_EQ(s.all().keys(), (std::vector<std::string>{"AdNetworkHost", "StoreAppID",
                                                      "AttributionEnabled", "ShareRatio",
                                                      "WebSite"}));
}

TEST_F(SettingsFiles, MissingOrMalformedFilesAreEmpty) {
  // The text breaks off inside a key and there is no resource file, so neither layer yields a
  // value.
  dir_.write("data/Settings.plist", "<plist><dict><key>");
  Settings s = Settings::load(folders_, environment());
  EXPECT_TRUE(s.all().empty());
  EXPECT_EQ(s.string("AdNetworkHost", "none"), "none");
  EXPECT_EQ(s.integer("StoreAppID", 7), 7);
}

TEST(Settings, TypedReadsParseText) {
  const Settings s(Dictionary{{"n", "42"}, {"r", "2.5"}, {"b", "YES"}, {"bad", "4x"}, {"i", 3}});
  EXPECT_EQ(s.integer("n"), 42);
  EXPECT_EQ(s.real("r"), 2.5);
  EXPECT_TRUE(s.boolean("b"));
  // "4x" must be refused as a whole, not read as 4.
  EXPECT_EQ(s.integer("bad", -1), -1);
  EXPECT_EQ(s.real("i"), 3.0);
  // Conversion goes one way: text is parsed into numbers, but the integer 3 is not turned into
  // text.
  EXPECT_EQ(s.string("i", "fallback"), "fallback");
}

TEST(Settings, EnvironmentNames) {
  // A run of capitals is one word up to the capital that starts the next, so FlurryAPIKey splits
  // into FLURRY, API and KEY. A digit stays with the word before it, and a dot becomes an
  // underscore.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"AdNetworkHost", "BSK_SETTING_AD_NETWORK_HOST"},
      {"FlurryAPIKey", "BSK_SETTING_FLURRY_API_KEY"},
      {"StoreAppID", "BSK_SETTING_STORE_APP_ID"},
      {"phoneForm2Url", "BSK_SETTING_PHONE_FORM2_URL"},
      {"already_snake", "BSK_SETTING_ALREADY_SNAKE"},
      {"dotted.key", "BSK_SETTING_DOTTED_KEY"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(Settings::environmentName(key), name) << key;
}

TEST(Settings, DescribeMasksSecrets) {
  // Password sits in a nested dictionary, so masking has to reach below the top level.
  const Settings s(Dictionary{{"AdNetworkHost", "ads.invalid"},
                              {"AnalyticsApiKey", "k-12345"},
                              {"OfferWallSecretKey", "s-67890"},
                              {"AccessToken", "t-abcde"},
                              {"Service", Dictionary{{"Id", "svc"}, {"Password", "p-fghij"}}},
                              {"Port", 443}});
  const std::string text = s.describe();
  for (std::string_view secret : {"k-12345", "s-67890", "t-abcde", "p-fghij"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(text.find("AdNetworkHost = \"ads.invalid\""), std::string::npos) << text;
  // The mask has eight asterisks for a value of seven characters, so it does not give the length
  // away.
  EXPECT_NE(text.find("AnalyticsApiKey = ********"), std::string::npos) << text;
  EXPECT_NE(text.find("Id = \"svc\""), std::string::npos) << text;
  EXPECT_NE(text.find("Port = 443"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
