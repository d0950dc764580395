// The scripted back end is the user of every component test: it must hand
// input over only while the program waits, let pauses pass in full, keep its
// clock virtual and fail a run that waits on an empty script.
#include "platform/host/scripted/scripted_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace zent::platform {
namespace {

std::vector<KeyWord> TakeAll(ScriptedHost& host) {
  std::vector<KeyWord> keys;
  HostInput input;
  while (!host.ScriptEmpty()) {
    host.Wait(1000, /*forInput=*/true);
    if (host.TakeInput(input)) keys.push_back(input.key);
  }
  return keys;
}

TEST(ScriptedHost, HandsOverOneInputEachTimeTheProgramWaitsForIt) {
  ScriptedHost host;
  host.Key(keys::kEnter).Key(keys::kEsc);
  HostInput input;
  // Before the program waits, nothing is typed yet.
  EXPECT_FALSE(host.TakeInput(input));
  host.Wait(50, /*forInput=*/true);
  ASSERT_TRUE(host.TakeInput(input));
  EXPECT_EQ(input.key, keys::kEnter);
  // The next key only after the next wait: no type-ahead.
  EXPECT_FALSE(host.TakeInput(input));
  host.Wait(50, /*forInput=*/true);
  ASSERT_TRUE(host.TakeInput(input));
  EXPECT_EQ(input.key, keys::kEsc);
  EXPECT_FALSE(host.DeliversTypeAhead());
}

TEST(ScriptedHost, TheClockMovesOnlyWhileTheProgramWaits) {
  struct Case {
    const char* name;
    int64_t idleMs;     // the user's idle time scripted before a key
    int64_t pauseMs;    // a pause the program makes first (not for input)
    int64_t elapsedMs;  // the clock after the pause and the wait for the key
  };
  const Case cases[] = {
      {"a pause longer than the idle time", 300, 700, 700},
      {"a pause shorter than the idle time", 900, 700, 900},
      {"no idle time", 0, 700, 700},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    if (c.idleMs > 0) host.Wait(c.idleMs);
    host.Key(keys::kEnter);
    host.Wait(c.pauseMs, /*forInput=*/false);
    EXPECT_EQ(host.ElapsedMs(), c.pauseMs) << c.name;
    // The key waits its turn behind the pause and what is left of the idle time.
    EXPECT_EQ(TakeAll(host), std::vector<KeyWord>{keys::kEnter}) << c.name;
    EXPECT_EQ(host.ElapsedMs(), c.elapsedMs) << c.name;
  }
}

TEST(ScriptedHost, WaitingOnAnEmptyScriptEndsTheRun) {
  ScriptedHost host;
  host.Wait(10, /*forInput=*/false);  // a pause needs no script
  EXPECT_THROW(host.Wait(10, /*forInput=*/true), ScriptExhausted);
}

TEST(ScriptedHost, TypedTextArrivesAsCp437Keys) {
  ScriptedHost host;
  host.Type("aZ\xC3\xA9");  // a, Z, e-acute
  const std::vector<KeyWord> keys = TakeAll(host);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(KeyChar(keys[0]), 'a');
  EXPECT_EQ(KeyChar(keys[1]), 'Z');
  EXPECT_EQ(KeyChar(keys[2]), 0x82);
}

TEST(ScriptedHost, RecordsEachToneWithItsTimes) {
  ScriptedHost host;
  host.Sound(440);
  host.Wait(100, /*forInput=*/false);
  host.Sound(880);  // a new tone ends the one before
  host.Wait(50, /*forInput=*/false);
  host.NoSound();
  ASSERT_EQ(host.Tones().size(), 2u);
  EXPECT_EQ(host.Tones()[0].hz, 440u);
  EXPECT_EQ(host.Tones()[0].endMs - host.Tones()[0].startMs, 100);
  EXPECT_EQ(host.Tones()[1].hz, 880u);
  EXPECT_EQ(host.Tones()[1].endMs - host.Tones()[1].startMs, 50);
}

}  // namespace
}  // namespace zent::platform
