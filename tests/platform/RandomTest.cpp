/*
 * Checks the bounds of InRange and the factory hook that lets a test swap in its own Random.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

TEST(Random, InRangeIncludesBothBounds) {
  auto random = platform::NewRandom();
  std::set<int> seen;
  // 2000 draws over three values make it very unlikely that a bound is never seen.
  for (int i = 0; i < 2000; ++i) {
    const int n = random->InRange(0, 2);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 2);
    seen.insert(n);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(random->InRange(5, 5), 5);
  // Reversed bounds are expected to still give a value between them.
  const int reversed = random->InRange(9, 7);
  EXPECT_TRUE(reversed >= 7 && reversed <= 9);
}

TEST(Random, TestsCanScriptTheGenerators) {
  struct Scripted : platform::Random {
    int InRange(int, int) override { return 57; }
  };
  platform::SetRandomFactory([] { return std::make_unique<Scripted>(); });
  EXPECT_EQ(platform::NewRandom()->InRange(0, 100), 57);
  // Null restores the default generator; otherwise later tests would keep getting 57.
  platform::SetRandomFactory(nullptr);
  EXPECT_LE(platform::NewRandom()->InRange(0, 1), 1);
}
