// The repeating timer whose clock a test can take.
#include <gtest/gtest.h>

#include "TestSounds.h"
#include "platform/Ticker.h"

// With its own clock the ticker fires by itself; WaitUntil allows 20000 for two ticks.
TEST(Ticker, FollowsTheClockUntilStopped) {
  platform::Ticker ticker(1, nullptr);
  int ticks = 0;
  QObject::connect(&ticker, &platform::Ticker::Tick, [&] { ++ticks; });
  ticker.Start();
  EXPECT_TRUE(ticker.Running());
  EXPECT_TRUE(testing_support::WaitUntil([&] { return ticks >= 2; }, 20000));
  ticker.Stop();
  EXPECT_FALSE(ticker.Running());
}

TEST(Ticker, WithItsClockTakenTicksOnlyWhenTheTestTicksWhileItRuns) {
  platform::Ticker ticker(1, nullptr);
  int ticks = 0;
  QObject::connect(&ticker, &platform::Ticker::Tick, [&] { ++ticks; });
  ticker.Start();
  ticker.TakeClockForTests();
  EXPECT_TRUE(ticker.Running());
  // Once its clock is taken, no tick arrives on its own, even over a wait of 100.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return ticks > 0; }, 100));
  EXPECT_TRUE(ticker.TickForTests());
  EXPECT_EQ(ticks, 1);
  ticker.Stop();
  // While stopped, TickForTests returns false and emits nothing. After Start it ticks again, and
  // the clock stays taken.
  EXPECT_FALSE(ticker.TickForTests());
  ticker.Start();
  EXPECT_TRUE(ticker.TickForTests());
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(testing_support::WaitUntil([&] { return ticks > 2; }, 100));
}
