#include <gtest/gtest.h>

#include <QString>
#include <clocale>
#include <cmath>
#include <limits>

#include "platform/TextToNumber.h"

using platform::TextToInt32;
using platform::TextToNumber;
using platform::ToInt32;

TEST(TextToNumber, ReadsLeadingNumberOrZero) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},       {"  2", 2},      {"\t 3", 3},  {"-1", -1}, {"+3", 3},
      {"1.9", 1.9},  {"1e1", 10},     {".5", 0.5},  {"abc", 0}, {"2abc", 2},
      {"7.0", 7},    {"07", 7},       {"7.5", 7.5}, {"?", 0},   {"1e", 1},
      {"1e+2", 100}, {"-.25", -0.25}, {"5.", 5},    {".", 0},   {"-", 0},
      {"x1", 0},     {"1,5", 1},      {"= 1", 0},   {"1 2", 1}, {"3E-1", 0.3},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TextToNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TextToNumber, HugeAndTinyValuesSaturate) {
  EXPECT_TRUE(std::isinf(TextToNumber(u"1e400")));
  EXPECT_GT(TextToNumber(u"1e400"), 0);
  EXPECT_LT(TextToNumber(u"-1e400"), 0);
  EXPECT_DOUBLE_EQ(TextToNumber(u"1e-400"), 0.0);
}

TEST(TextToNumber, IgnoresTheProcessLocale) {
  // A German C locale uses a decimal comma; the reading must not follow it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  EXPECT_DOUBLE_EQ(TextToNumber(u"7.5"), 7.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ToInt32, TruncatesTowardZeroAndSaturates) {
  const int32_t max = std::numeric_limits<int32_t>::max();
  const int32_t min = std::numeric_limits<int32_t>::min();
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {7.9, 7},
      {-7.9, -7},
      {0.0, 0},
      {2147483647.0, max},
      {1e99, max},
      {-1e99, min},
      {-2147483648.0, min},
      {std::numeric_limits<double>::infinity(), max},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
  EXPECT_EQ(TextToInt32(u"99999999999"), max);
  EXPECT_EQ(TextToInt32(u"1e99"), max);
  EXPECT_EQ(TextToInt32(u"-99999999999"), min);
  EXPECT_EQ(TextToInt32(u" 42abc"), 42);
}
