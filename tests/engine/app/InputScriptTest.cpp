/*
 * Feeds text to parseInputScript and checks the events it returns, sorted by frame, or the error
 * that replaces them when a line is malformed.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputScript, ParsesEveryKindOfLineInFrameOrder) {
  const InputScriptResult r = parseInputScript(
      "# a comment\n"
      "\n"
      "30 up 1 100.5 200\n"
      "10 down 1 100 200\n"
      "20 move 1 101 201\n"
      "10 tap-frame button-play.png\n"
      "40 focus-lost\n"
      "41 focus-gained\n"
      "42 background\n"
      "43 foreground\n"
      "44 memory-warning\n"
      "45 cancel 2 0 0\n"
      "46 advance 9990.5\n"
      "50 quit");
  ASSERT_TRUE(r.events) << r.error;
  const auto& e = *r.events;
  // Fourteen lines less the comment and the blank one.
  ASSERT_EQ(e.size(), 12u);
  EXPECT_EQ(e[10].action, ScriptAction::Advance);
  EXPECT_EQ(e[10].seconds, 9990.5f);
  // Stable by frame: the two frame-10 lines keep their order.
  EXPECT_EQ(e[0].action, ScriptAction::Down);
  EXPECT_EQ(e[0].viewPoint, Vec2(100, 200));
  EXPECT_EQ(e[1].action, ScriptAction::TapFrame);
  EXPECT_EQ(e[1].name, "button-play.png");
  EXPECT_EQ(e[3].action, ScriptAction::Up);
  EXPECT_EQ(e[3].viewPoint.x, 100.5f);
  EXPECT_EQ(e[3].line, 3);
  EXPECT_EQ(e.back().action, ScriptAction::Quit);
}

TEST(InputScript, BadLinesNameTheirLine) {
  const struct {
    const char* text;
    // One bad line refuses the whole script. `advance` needs a number of seconds above 0 and has
    // an upper limit too: 9990.5 passes above, 86401 does not.
    const char* expected;
  } cases[] = {
      {"10", "line 1"},
      {"x down 1 2 3", "line 1"},
      {"1 down 1 2", "line 1"},
      {"1 down a 2 3", "line 1"},
      {"1 down 1 2 y", "line 1"},
      {"1 jump", "line 1"},
      {"1 quit now", "line 1"},
      {"1 tap-frame", "line 1"},
      {"1 advance", "line 1"},
      {"1 advance 0", "line 1"},
      {"1 advance -5", "line 1"},
      {"1 advance nan", "line 1"},
      {"1 advance 86401", "line 1"},
      {"1 advance 2 3", "line 1"},
      {"1 down 1 2 3\n\n-4 up 1 2 3", "line 3"},
  };
  for (const auto& c : cases) {
    const InputScriptResult r = parseInputScript(c.text);
    EXPECT_FALSE(r.events) << c.text;
    // rfind from position 0 can match only at the start, so the message must begin with the line
    // number.
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << c.text << " -> " << r.error;
  }
}

}  // namespace
}  // namespace engine
