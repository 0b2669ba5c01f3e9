// The input script's reader: what each event type carries, and random or mutated lines that
// must be refused or read, never abort.
#include "InputScript.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

using thunk::app::ParseInputScript;
using thunk::app::ScriptedEvent;

// The script is written out of order on purpose, with frame 40 before 30 and 35, so the indexes
// below check the sorting as well as the fields.
TEST(InputScript, EveryTypeCarriesItsFieldsAndEventsRunInFrameOrder) {
  const std::string script =
      R"({"frame":40,"type":"up","x":620,"y":1100,"id":2})" "\n"
      R"({"frame":30,"type":"down","x":540.5,"y":1500})" "\n"
      R"({"frame":35,"type":"drag","x":-20,"y":1e6})" "\n"
      R"({"frame":50,"type":"key","key":"Escape"})" "\n"
      R"({"frame":50,"type":"text","text":"héllo"})" "\n"
      R"({"frame":60,"type":"focus","value":false})" "\n"
      R"({"frame":61,"type":"pause","value":true})" "\n"
      R"({"frame":62,"type":"clock","seconds":-3600.5})" "\n"
      R"({"frame":63,"type":"utcOffset","offset":"-09:30"})" "\n"
      R"({"frame":64,"type":"shot","file":"a.png"})" "\n"
      R"({"frame":65,"type":"tap","target":"Screens/GuiCanvas/DownButtonGroup/ModesButton"})" "\n"
      R"({"frame":2147483647,"type":"quit","unknown":1})" "\n";
  auto events = ParseInputScript(script);
  // ASSERT stops the test here, since the lines below dereference the result and index up to 11.
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 12u);
  const auto& e = *events;
  // The script's second line comes first, as frame 30 is the lowest.
  EXPECT_EQ(e[0].frame, 30);
  EXPECT_EQ(e[0].input.type, engine::InputEventType::Down);
  EXPECT_FLOAT_EQ(e[0].input.position.x, 540.5f);
  // That line has no "id", so the pointer falls back to 0.
  EXPECT_EQ(e[0].input.pointerId, 0);
  EXPECT_EQ(e[1].input.type, engine::InputEventType::Drag);
  // 1e6 is exactly the largest coordinate allowed, so the limit itself must be accepted.
  EXPECT_FLOAT_EQ(e[1].input.position.y, 1e6f);
  EXPECT_EQ(e[2].input.type, engine::InputEventType::Up);
  EXPECT_EQ(e[2].input.pointerId, 2);
  // Two events share frame 50 and must keep their script order, key before text. A sort that is
  // not stable could swap them.
  EXPECT_EQ(e[3].input.type, engine::InputEventType::Key);
  EXPECT_EQ(e[3].input.key, "Escape");
  EXPECT_EQ(e[4].input.type, engine::InputEventType::Text);
  // A text event carries its text in the same field as a key event's name, and the accented letter
  // must come through unchanged.
  EXPECT_EQ(e[4].input.key, "héllo");
  EXPECT_EQ(e[5].kind, ScriptedEvent::Kind::Focus);
  EXPECT_FALSE(e[5].value);
  EXPECT_EQ(e[6].kind, ScriptedEvent::Kind::Pause);
  EXPECT_TRUE(e[6].value);
  EXPECT_EQ(e[7].kind, ScriptedEvent::Kind::Clock);
  EXPECT_DOUBLE_EQ(e[7].seconds, -3600.5);
  EXPECT_EQ(e[8].kind, ScriptedEvent::Kind::UtcOffset);
  // The sign covers hours and minutes alike: -(9 * 60 + 30) = -570. Applying it to the hours only
  // would give -510.
  EXPECT_EQ(e[8].offsetMinutes, -570);
  EXPECT_EQ(e[9].kind, ScriptedEvent::Kind::Shot);
  EXPECT_EQ(e[9].path, "a.png");
  EXPECT_EQ(e[10].kind, ScriptedEvent::Kind::Tap);
  EXPECT_EQ(e[10].path, "Screens/GuiCanvas/DownButtonGroup/ModesButton");
  EXPECT_EQ(e[11].kind, ScriptedEvent::Kind::Quit);
  // The largest frame a 32-bit int holds is accepted, and the line's extra "unknown" field does
  // not cause a refusal.
  EXPECT_EQ(e[11].frame, 2147483647);
  for (const char* bad : {R"({"frame":1,"type":"shot"})", R"({"frame":1,"type":"tap","target":""})"}) {
    // The refusal is expected, so its message is kept off the console and the console is switched
    // back on right after.
    engine::Log::SetConsole(false);
    EXPECT_FALSE(ParseInputScript(bad)) << bad;
    engine::Log::SetConsole(true);
  }
}

// Lines built from pieces of real events and JSON's odd corners, then mutated byte by byte.
TEST(InputScript, RandomAndMutatedLinesAreReadOrRefusedWithoutAborting) {
  const std::vector<std::string> seeds = {
      R"({"frame":30,"type":"down","x":540,"y":1500,"id":1})",
      R"({"frame":31,"type":"drag","x":600.25,"y":1200})",
      R"({"frame":40,"type":"up","x":620,"y":1100})",
      R"({"frame":50,"type":"key","key":"Escape"})",
      R"({"frame":50,"type":"text","text":"a"})",
      R"({"frame":60,"type":"focus","value":false})",
      R"({"frame":61,"type":"clock","seconds":360})",
      R"({"frame":62,"type":"utcOffset","offset":"+03:00"})",
      R"({"frame":70,"type":"quit"})",
      R"({"frame":71,"type":"shot","file":"a.png"})",
      R"({"frame":72,"type":"tap","target":"Screens/GuiCanvas"})",
  };
  const std::vector<std::string> values = {"0",    "-1",   "1e20", "-1e308", "1e400", "2147483648", "18446744073709551616",
                                           "4294967306", "0.5", "true", "null", "\"\"", "\"x\"", "[]", "{}",
                                           "[[[[[[]]]]]]", "\"\\u0000\"", "-0", "9223372036854775807", "1E-400"};
  const std::vector<std::string> names = {"frame", "type", "x", "y", "id", "key", "text", "value", "seconds", "offset",
                                          "file", "target"};
  // The seed is fixed and the standard defines this generator's output, so a failing line comes up
  // again on the next run.
  std::mt19937 random(1234);
  // Returns a copy, so a picked seed can be mutated without changing the list. The list must not
  // be empty, as its size is the divisor.
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  engine::Log::SetConsole(false);
  int read = 0, refused = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    // Even rounds damage a real line, odd rounds build an object from random fields.
    if (i % 2 == 0) {
      line = pick(seeds);
      for (int m = 1 + static_cast<int>(random() % 4); m > 0; --m) {
        // The position may equal the length, which is a valid place to insert but not to erase or
        // overwrite, hence the checks in cases 1 and 2.
        const size_t at = random() % (line.size() + 1);
        switch (random() % 4) {
          case 0: line.insert(at, 1, static_cast<char>(random() % 256)); break;
          case 1: if (at < line.size()) line.erase(at, 1); break;
          case 2: if (at < line.size()) line[at] = static_cast<char>(random() % 256); break;
          default: line.insert(at, pick(values)); break;
        }
      }
    } else {
      line = "{";
      // Adds 0 to 5 fields, each ending in a comma that the closing "type" field makes valid. A
      // third of the values are field names as strings. Names may repeat, "type" included, so
      // duplicate keys are tried too.
      for (int m = static_cast<int>(random() % 6); m > 0; --m)
        line += "\"" + pick(names) + "\":" + (random() % 3 == 0 ? "\"" + pick(names) + "\"" : pick(values)) + ",";
      line += "\"type\":\"" + std::string(pick(std::vector<std::string>{"down", "drag", "up", "key", "text", "focus",
                                                                        "pause", "clock", "utcOffset", "quit", "shot", "tap"})) +
              "\"}";
    }
    // Made anew each round, so the count below covers this line's messages only.
    engine::LogCapture log;
    std::optional<std::vector<ScriptedEvent>> events;
    ASSERT_NO_THROW(events = ParseInputScript(line)) << line;
    if (events) {
      ++read;
      for (const auto& e : *events) {
        EXPECT_GE(e.frame, 0) << line;
        // Checked for every kind of event, so those without a pointer must hold a valid id as
        // well.
        EXPECT_TRUE(e.input.pointerId >= 0 && e.input.pointerId <= 9) << line;
      }
    } else {
      ++refused;
      // A refusal must give exactly one message, neither silence nor a list.
      ASSERT_EQ(log.Lines().size(), 1u) << line;
      // A mutation may have split the line in two.
      EXPECT_TRUE(log.ContainsPrefix("Input script line 1: ") || log.ContainsPrefix("Input script line 2: ")) << line;
    }
  }
  engine::Log::SetConsole(true);
  // Guards the test itself: if nearly all 20000 lines fell on one side, the other path would go
  // almost untested.
  EXPECT_GT(read, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
