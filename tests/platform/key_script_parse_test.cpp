/*
 * Feeds script texts to parseKeyScript and checks the steps it appends, or the message it returns
 * for a script it refuses. An empty message means success. Keys, waits, snapshots and mouse events
 * share one list of steps in script order, with the kind of a step telling which of its fields
 * count. Nothing is played here, so no clock, window or file is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_script.h"

namespace {

// Parses a script that should hold keys alone and returns their bytes. The checks do not stop the
// test: after a parse error or a step of another kind it goes on and returns what it has, and the
// message shows the script.
std::vector<int> keyBytes(const std::string& script) {
  std::vector<KeyScriptStep> steps;
  const std::string error = parseKeyScript(script, steps);
  EXPECT_EQ(error, "") << script;
  std::vector<int> bytes;
  for (const KeyScriptStep& step : steps) {
    EXPECT_EQ(step.kind, KeyScriptStep::key) << script;
    bytes.push_back(step.byte);
  }
  return bytes;
}

TEST(KeyScriptParse, EveryKeyName) {
  // An extended key is two key steps, 0 and then its scan code, so {UP} gives 0, 0x48. Names may
  // be in either case, {{ stands for one brace while a lone closing brace stands for itself, and
  // line ends are dropped. Characters beyond ASCII become their code page 437 bytes: ä is 0x84.
  const struct {
    const char* script;
    std::vector<int> bytes;
  } cases[] = {
      {"ab 1", {'a', 'b', ' ', '1'}},
      {"{ENTER}{ESC}{BS}{TAB}", {13, 27, 8, 9}},
      {"{UP}{DOWN}{LEFT}{RIGHT}", {0, 0x48, 0, 0x50, 0, 0x4B, 0, 0x4D}},
      {"{HOME}{END}{PGUP}{PGDN}{INS}{DEL}", {0, 0x47, 0, 0x4F, 0, 0x49, 0, 0x51, 0, 0x52, 0, 0x53}},
      {"{F1}{F2}{F3}{F4}{F5}", {0, 0x3B, 0, 0x3C, 0, 0x3D, 0, 0x3E, 0, 0x3F}},
      {"{F6}{F7}{F8}{F9}{F10}", {0, 0x40, 0, 0x41, 0, 0x42, 0, 0x43, 0, 0x44}},
      {"{enter}{f10}", {13, 0, 0x44}},
      {"{{x}", {'{', 'x', '}'}},
      {"a\r\nb\n", {'a', 'b'}},
      {"ä°", {0x84, 0xF8}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyBytes(c.script), c.bytes) << c.script;
}

TEST(KeyScriptParse, WaitsAndSnapshotsAreSteps) {
  std::vector<KeyScriptStep> steps;
  ASSERT_EQ(parseKeyScript("a{WAIT:250}{SNAP:shot one.png}b", steps), "");
  // Stops the test here on a wrong count, since the checks below index the steps directly.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].kind, KeyScriptStep::wait);
  EXPECT_EQ(steps[1].milliseconds, 250u);
  EXPECT_EQ(steps[2].kind, KeyScriptStep::snapshot);
  EXPECT_EQ(steps[2].path, "shot one.png");
  EXPECT_EQ(steps[3].byte, 'b');
}

// Clicks at points of the 640x480 picture and wheel turns of either sign.
TEST(KeyScriptParse, MouseEventsAreSteps) {
  std::vector<KeyScriptStep> steps;
  // The clicks sit on the first and last valid points, so 0 to 639 and 0 to 479 are inclusive. A
  // wheel count may carry a plus sign, and {WHEEL:+1} gives 1 notch.
  ASSERT_EQ(parseKeyScript("{CLICK:0:0}{click:639:479}{WHEEL:3}{WHEEL:-100}{WHEEL:+1}a", steps),
            "");
  ASSERT_EQ(steps.size(), 6u);
  struct Expected {
    MouseEvent::Kind kind;
    int x, y, notches;
  };
  // Fields an event has no use for are compared too: a click has 0 notches, a wheel turn sits at
  // 0, 0.
  const Expected expected[] = {{MouseEvent::click, 0, 0, 0},
                               {MouseEvent::click, 639, 479, 0},
                               {MouseEvent::wheel, 0, 0, 3},
                               {MouseEvent::wheel, 0, 0, -100},
                               {MouseEvent::wheel, 0, 0, 1}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(steps[i].kind, KeyScriptStep::mouse) << i;
    EXPECT_EQ(steps[i].event.kind, expected[i].kind) << i;
    EXPECT_EQ(steps[i].event.x, expected[i].x) << i;
    EXPECT_EQ(steps[i].event.y, expected[i].y) << i;
    EXPECT_EQ(steps[i].event.notches, expected[i].notches) << i;
  }
  EXPECT_EQ(steps[5].byte, 'a');
}

TEST(KeyScriptParse, BadTokensAreNamedInTheMessage) {
  // Several cases lie one step outside a range: 640 and 480 for a click, 0 and 101 for the wheel.
  // Others have a missing, extra or malformed number, an unknown or empty name, or no closing
  // brace; \xff alone is not valid UTF-8.
  const char* cases[] = {"{FOO}",       "{F11}",         "{WAIT:}",       "{WAIT:1x}",
                         "{WAIT:-5}",   "{SNAP:}",       "ab{ENTER",      "{}",
                         "\xff",        "{CLICK:640:0}", "{CLICK:0:480}", "{CLICK:-1:0}",
                         "{CLICK:10}",  "{CLICK:1:2:3}", "{CLICK:a:b}",   "{CLICK:}",
                         "{WHEEL:0}",   "{WHEEL:101}",   "{WHEEL:}",      "{WHEEL:--1}",
                         "{WHEEL:1.5}", "{CLICK:+1:0}",  "{CLICK:0:-0}"};  // no sign on a point
  for (const char* script : cases) {
    std::vector<KeyScriptStep> steps;
    const std::string error = parseKeyScript(script, steps);
    EXPECT_NE(error, "") << script;
    // The message names the variable even though the parser is given only the text, so a user can
    // tell which setting to correct.
    EXPECT_NE(error.find("KOR_KEYS"), std::string::npos) << error;
  }
  std::vector<KeyScriptStep> steps;
  EXPECT_NE(parseKeyScript("x{FOO}", steps).find("{FOO}"), std::string::npos);
}

}  // namespace
