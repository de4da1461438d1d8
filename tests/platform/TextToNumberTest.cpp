/*
 * Tests for TextToNumber, TextToInt32 and ToInt32. They cover reading the leading number of a text
 * and yielding zero when there is none, and reading huge or tiny values as infinity or zero
 * according to the value's size. They also check that the process's numeric locale is ignored, and
 * that doubles become int32 by truncating toward zero, clamping to the int32 range and turning NaN
 * into zero. Each table test loops over its cases and tags a failure with the input text.
 */
#include <gtest/gtest.h>

#include <QString>
#include <clocale>
#include <cmath>
#include <limits>

#include "platform/TextToNumber.h"

using platform::TextToInt32;
using platform::TextToNumber;
using platform::ToInt32;

// Only whitespace, tabs included, may come before the number, so "= 1" and "x1" read 0. Reading
// stops at the first character that cannot extend the number: "1,5" and "1 2" read 1, and "1e"
// reads 1 because the exponent has no digits. A lone "." or "-" reads 0.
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

// Each case's out-of-range result depends on the whole value, not on the exponent alone. "0." with
// 400 zeros and then "1" is 1e-401, and "e+500" lifts it to 1e99. "1" with 400 zeros is 1e400,
// which stays infinite even after e-10.
TEST(TextToNumber, OutOfRangeIsToldByMagnitudeNotByTheExponentSign) {
  const std::string zeros(400, '0');
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::string text;
    double expected;
  } cases[] = {
      {"0." + zeros + "1", 0.0},
      {"-." + zeros + "1", -0.0},
      {"1" + zeros + "e-10", inf},
      {"-1" + zeros + "e-5", -inf},
      {"0.001e-400", 0.0},
      {"0." + zeros + "1e+500", 1e99},
      {"1e99999999999999999999", inf},
      {"1e-99999999999999999999", 0.0},
  };
  for (const auto& c : cases) {
    const double read = TextToNumber(QString::fromStdString(c.text));
    // EXPECT_EQ is used because the expected values are exact infinities and zeros. The signbit
    // check is separate because -0.0 == 0.0 compares equal. Only the first 40 characters tag a
    // failure, so the 400-zero texts do not flood the output.
    EXPECT_EQ(read, c.expected) << c.text.substr(0, 40);
    EXPECT_EQ(std::signbit(read), std::signbit(c.expected)) << c.text.substr(0, 40);
  }
}

TEST(TextToNumber, IgnoresTheProcessLocale) {
  // A German C locale uses a decimal comma; the reading must not follow it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text setlocale returns may be overwritten by the next setlocale call, so it is copied
  // before the locale is switched.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  EXPECT_DOUBLE_EQ(TextToNumber(u"7.5"), 7.5);
  // The earlier check is an EXPECT, so this restore runs even when that check fails.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// For example, 7.9 gives 7 and -7.9 gives -7. Values at or beyond the int32 range, infinity
// included, clamp to the nearest limit, and NaN gives 0. TextToInt32 reads first and then clamps,
// so "99999999999" becomes max.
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
