/*
 * Checks that a posted notification reaches the listeners of its name in the order they were
 * added, and that listeners can be removed by token, by owner, or by owner and name. An owner is
 * held weakly, so its listeners fall away once it is gone. The last test changes the list while a
 * post is running. Listeners write to a shared list of strings, which shows who ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/NotificationCenter.h"

namespace {

using engine::Notification;
using engine::NotificationCenter;

struct Owner : engine::Ref {};

class NotificationCenterTest : public ::testing::Test {
 protected:
  NotificationCenter center;
  std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, DeliversByNameWithUserInfoInRegistrationOrder) {
  center.addObserver("resign", [&](const Notification& n) {
    heard.push_back("a:" + std::any_cast<std::string>(n.userInfo));
  });
  center.addObserver("other", [&](const Notification&) { heard.push_back("other"); });
  center.addObserver("resign", [&](const Notification& n) {
    heard.push_back("b:" + std::any_cast<std::string>(n.userInfo));
  });
  // The payload is passed as std::string because any_cast needs the exact type; a bare literal
  // would make it throw.
  center.post("resign", std::string("x"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(NotificationCenterTest, RemovalByTokenOwnerAndOwnerWithName) {
  auto owner = engine::make<Owner>();
  const auto token = center.addObserver("n", [&](const Notification&) { heard.push_back("token"); });
  center.addObserver("n", owner.get(), [&](const Notification&) { heard.push_back("owned n"); });
  center.addObserver("m", owner.get(), [&](const Notification&) { heard.push_back("owned m"); });

  center.removeObserver(token);
  // Only the owner's listener for "n" goes; the one for "m" stays until the owner is removed
  // without a name.
  center.removeObserver(owner.get(), "n");
  center.post("n");
  center.post("m");
  EXPECT_EQ(heard, (std::vector<std::string>{"owned m"}));

  center.removeObserver(owner.get());
  EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, GoneOwnersAreSkippedAndForgotten) {
  auto owner = engine::make<Owner>();
  center.addObserver("n", owner.get(), [&](const Notification&) { heard.push_back("owned"); });
  owner.reset();
  center.post("n");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
  NotificationCenter::Token second = 0;
  auto owner = engine::make<Owner>();
  engine::Weak<Owner> watch = owner;
  center.addObserver("n", [&](const Notification&) {
    heard.push_back("first");
    center.removeObserver(second);  // a later listener of this same post
    center.addObserver("n", [&](const Notification&) { heard.push_back("added"); });
  });
  second = center.addObserver("n", [&](const Notification&) { heard.push_back("second"); });
  center.addObserver("n", owner.get(), [&](const Notification&) {
    // The centre must keep the owner alive for the length of the call, so the weak reference has
    // not expired inside it and has expired after the post.
    owner.reset();                             // the last outside reference
    center.removeObserver(watch.rawUnsafe());  // removes itself from inside its own call
    heard.push_back(watch.expired() ? "owner gone" : "owner alive");
  });

  center.post("n");
  // The removed second listener is skipped, and one added during a post waits for the next.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "owner alive"}));
  EXPECT_TRUE(watch.expired());

  heard.clear();
  center.post("n");
  // "first" adds another listener in this round, yet only the one from the previous post is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
