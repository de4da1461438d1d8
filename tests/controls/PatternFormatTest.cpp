// Numbers shown by pattern, with the locale's decimal mark and a plain "-".
#include <gtest/gtest.h>

#include <limits>

#include "controls/PatternFormat.h"

namespace {

// One row: pattern, value, expected text and the language whose decimal mark is used.
struct Shown {
  const char* pattern;
  double value;
  const char* text;
  QLocale::Language language = QLocale::English;
};

// Prints pattern, value and expected text so a failing row is recognisable.
void PrintTo(const Shown& row, std::ostream* os) {
  *os << row.pattern << " " << row.value << " -> " << row.text;
}

class Pattern : public ::testing::TestWithParam<Shown> {};

// Calls the three-argument form, so the locale comes from the row and not from the default.
TEST_P(Pattern, ShowsTheNumber) {
  const Shown& row = GetParam();
  EXPECT_EQ(controls::FormatByPattern(row.value, row.pattern, QLocale(row.language)),
            QString::fromUtf8(row.text));
}

// From the rows: "#" before the mark drops a leading zero (0.25 shows ".25") while "0" keeps it
// (0.50 shows "0.50"). Zeros after the mark are kept decimals and each "#" allows one more, so
// 3.14159 shows as 3.142. "###" rounds 2.6 to 3, and "e" gives six decimals with a signed
// two-digit exponent.
INSTANTIATE_TEST_SUITE_P(
    Formats, Pattern,
    ::testing::Values(Shown{"-###.0##", 2.5, "2.5"}, Shown{"-###.0##", 12, "12.0"},
                      Shown{"-###.0##", 3.14159, "3.142"}, Shown{"-###.0##", 0.25, ".25"},
                      Shown{"-###.0##", -2.5, "-2.5"}, Shown{"-###.0##", 12345, "12345.0"},
                      Shown{"-###.0##", 2.5, "2,5", QLocale::French},
                      // The minus is the pattern's own "-", whatever the locale's sign.
                      Shown{"-###.0##", -2.5, "-2,5", QLocale::Swedish},
                      Shown{"-###.0##", -135, "-135٫0", QLocale::Persian},
                      Shown{"###.00", 5.31496062992126, "5.31"}, Shown{"###.00", 7.875, "7.88"},
                      Shown{"###.0", 135, "135.0"}, Shown{"###.0", 0, ".0"},
                      Shown{"###.0", -3, "-3.0"},      // the sign shows without "-"
                      Shown{"###.00", -0.001, ".00"},  // no sign on a rounded zero
                      Shown{"0.00", 0.5, "0.50"}, Shown{"###", 2.6, "3"},
                      Shown{"-#.000000e", 150, "1.500000e+02"},
                      Shown{"-#.000000e", -0.0015, "-1.500000e-03"},
                      Shown{"-#.000000e", 1.5, "1,500000e+00", QLocale::German}));

// The two-argument form. The largest double has 309 integer digits, plus ".0", which makes 311
// characters.
TEST(Pattern, TheLargestNumberStillShows) {
  const QString text = controls::FormatByPattern(std::numeric_limits<double>::max(), "-###.0##");
  EXPECT_EQ(text.size(), 311);
  EXPECT_TRUE(text.startsWith("17976931348623157"));
}

}  // namespace
