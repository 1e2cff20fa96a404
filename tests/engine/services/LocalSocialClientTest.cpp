/*
 * Drives the local social client through login, logout, return addresses and dialogs, with the
 * player and the browser replaced by settings and a recording opener. Answers are posted to the
 * main run loop, so a test calls deliver() before it looks at what the delegate heard. The session
 * lives in a file in the test's folder, and a second client over the same folder shows what was
 * really stored.
 */
#include <sys/stat.h>

#include "../platform/ChildProcess.h"
#include "ServiceFixture.h"
#include "engine/services/local/LocalSocialClient.h"

namespace {

using engine::LocalSocialClient;
using engine::LocalSocialConfig;
using engine::Ptr;
using engine::RecordingUrlOpener;
using engine::ServiceMode;

constexpr const char* kAppId = "1234";

// Keeps the call-backs in order of arrival; the clients of one test share it, so loops clear it
// between rounds.
struct Sharer : engine::Ref, engine::SocialLoginDelegate {
  void fbDidLogin() override { heard.push_back("login"); }
  void fbDidNotLogin(bool cancelled) override { heard.push_back(cancelled ? "cancelled" : "failed"); }
  void fbDidLogout() override { heard.push_back("logout"); }
  std::vector<std::string> heard;
};

class LocalSocialClientTest : public engine::testing::ServiceFixture {
 protected:
  Ptr<LocalSocialClient> makeClient(LocalSocialConfig config = {}, std::string appId = kAppId) {
    auto client = engine::make<LocalSocialClient>(appId, folder, opener, config);
    client->setLoginDelegate(sharer.get());
    return client;
  }
  Ptr<RecordingUrlOpener> opener = engine::make<RecordingUrlOpener>();
  Ptr<Sharer> sharer = engine::make<Sharer>();
};

TEST_F(LocalSocialClientTest, GrantedLoginArrivesLaterAndIsRemembered) {
  {
    // The inner scope destroys this client, so the checks after it can only find the session
    // through the folder.
    auto client = makeClient();
    EXPECT_FALSE(client->isSessionValid());
    client->login();
    EXPECT_TRUE(sharer->heard.empty());
    EXPECT_FALSE(client->isSessionValid());
    deliver();
    EXPECT_EQ(sharer->heard, std::vector<std::string>{"login"});
    EXPECT_TRUE(client->isSessionValid());
  }
  EXPECT_TRUE(makeClient()->isSessionValid());
  EXPECT_FALSE(makeClient({}, "9999")->isSessionValid());  // another app's session
  // The stored session is still there, but an unavailable service does not report it.
  EXPECT_FALSE(makeClient({.mode = ServiceMode::Unavailable})->isSessionValid());

  auto client = makeClient();
  client->logout();
  deliver();
  EXPECT_EQ(sharer->heard.back(), "logout");
  EXPECT_FALSE(makeClient()->isSessionValid());
}

// A wrong-typed value threw at every start, and a FIFO hung it.
TEST_F(LocalSocialClientTest, AWrongTypedOrUnreadableSessionIsNoSession) {
  std::filesystem::create_directories(folder);
  const auto file = folder / "social_session.json";
  // In turn: a number as app id, a string where a flag belongs, an array as app id, and JSON that
  // is cut short.
  for (const char* text : {R"({"appId": 5})", R"({"appId": "1234", "valid": "yes"})", R"({"appId": ["1234"]})", "{"}) {
    std::ofstream(file) << text;
    EXPECT_FALSE(makeClient()->isSessionValid()) << text;
  }
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Opening a FIFO for reading blocks until a writer comes, so the check runs in a child process;
  // 0 stands for no session.
  EXPECT_EQ(engine::testing::runInChild([this] { return makeClient()->isSessionValid() ? 1 : 0; }), 0);
  auto client = makeClient();
  client->login();
  deliver();
  // A new client reads the folder again, so the login must have put a readable session in place of
  // the FIFO.
  EXPECT_TRUE(makeClient()->isSessionValid());
}

TEST_F(LocalSocialClientTest, RefusedLogins) {
  struct Case {
    LocalSocialConfig config;
    const char* heard;
  };
  for (const Case& c :
       {Case{{.playerGrantsLogin = false}, "cancelled"}, Case{{.mode = ServiceMode::Failing}, "failed"},
        Case{{.mode = ServiceMode::Unavailable}, "failed"}}) {
    sharer->heard.clear();
    auto client = makeClient(c.config);
    client->login();
    deliver();
    EXPECT_EQ(sharer->heard, std::vector<std::string>{c.heard});
    // Back to the default settings, so that a false answer means no session was kept and does not
    // come from the Unavailable or Failing mode.
    client->setConfig({});
    EXPECT_FALSE(client->isSessionValid());
  }
}

TEST_F(LocalSocialClientTest, LoginReturnAddress) {
  struct Case {
    std::string url;
    bool taken;
    std::vector<std::string> heard;
  };
  const std::string base = std::string("fb") + kAppId + "://authorize";
  // An address counts as ours only when its scheme is "fb" plus the app id, here fb1234. A token
  // means login even with expires_in=0, error_reason=user_denied means cancelled, and another
  // error means failed.
  const Case cases[] = {
      {base + "#access_token=secret&expires_in=0", true, {"login"}},
      {base + "?error_reason=user_denied", true, {"cancelled"}},
      {base + "?error=server", true, {"failed"}},
      {"fb9999://authorize#access_token=x", false, {}},
      {"https://example.com/", false, {}},
  };
  for (const Case& c : cases) {
    sharer->heard.clear();
    auto client = makeClient();
    // The return value comes at once, while the delegate hears the outcome only after deliver().
    EXPECT_EQ(client->handleOpenUrl(c.url), c.taken) << c.url;
    deliver();
    EXPECT_EQ(sharer->heard, c.heard) << c.url;
  }
  EXPECT_EQ(fileText("social_session.json").find("secret"), std::string::npos);
}

TEST_F(LocalSocialClientTest, FeedDialogOpensItsAddressInTheBrowser) {
  auto client = makeClient({.dialogBaseUrl = "https://social.test/dialog/"});
  client->dialog(
      "feed",
      {{"name", "Brisklet"}, {"description", "New rank: Tree frog & co"}, {"link", "https://a.test/p?x=1"}});
  ASSERT_EQ(opener->opened.size(), 1u);
  // The parameters come out sorted by name with app_id among them, not in the order given above,
  // and their values are percent-encoded.
  EXPECT_EQ(opener->opened[0],
            "https://social.test/dialog/feed?app_id=1234&description=New%20rank%3A%20Tree%20frog%20%26%20co"
            "&link=https%3A%2F%2Fa.test%2Fp%3Fx%3D1&name=Brisklet");

  makeClient({.mode = ServiceMode::Unavailable})->dialog("feed", {});
  // Still the one request from the first dialog: an unavailable client does not even ask the
  // opener.
  EXPECT_EQ(opener->requested.size(), 1u);
}

TEST_F(LocalSocialClientTest, GoneOrClearedDelegateHearsNothing) {
  auto client = makeClient();
  client->login();
  sharer.reset();
  deliver();  // must not touch the gone delegate
  // The login itself does not depend on anyone listening.
  EXPECT_TRUE(client->isSessionValid());

  auto other = engine::make<Sharer>();
  client->setLoginDelegate(other.get());
  // Here the delegate is still alive, so its silence comes from the clearing and not from its end.
  client->clearLoginDelegate();
  client->login();
  deliver();
  EXPECT_TRUE(other->heard.empty());
}

}  // namespace
