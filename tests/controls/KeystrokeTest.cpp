// What the numeric entry field keeps of what is typed or pasted, and what it reports.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

using controls::EntryKind;
using controls_test::EntryField;

namespace {

// One row: the characters typed one at a time, then a paste, and the expected text, value, beeps
// and report count.
struct Keystrokes {
  const char* name;
  EntryKind kind;
  const char* typed;   // one character at a time
  const char* pasted;  // then all at once
  const char* shown;
  double value;
  int beeps;
  int reports;
  QLocale::Language language = QLocale::English;
};

// Prints the row by name in failure messages.
void PrintTo(const Keystrokes& row, std::ostream* os) { *os << row.name; }

class KeystrokeTable : public EntryField, public ::testing::WithParamInterface<Keystrokes> {};

TEST_P(KeystrokeTable, KeepsWhatCanBeANumber) {
  const Keystrokes& row = GetParam();
  QLocale::setDefault(QLocale(row.language));
  // Only Real rows get a double value before typing; Whole rows keep the field as constructed.
  if (row.kind == EntryKind::Real) field.SetValue(0.0);
  // An empty field whose 0 has been reported already.
  Type("0");
  // Typing "0" spends the first-entry report, and clearing the field and the spy leaves each row
  // counting only its own reports.
  field.EF()->clear();
  changes.clear();
  Type(QString::fromUtf8(row.typed));
  Paste(QString::fromUtf8(row.pasted));
  EXPECT_EQ(field.EF()->text(), QString::fromUtf8(row.shown));
  EXPECT_DOUBLE_EQ(field.GetValue(), row.value);
  EXPECT_EQ(beeps, row.beeps);
  // For example "1.5e-3" reports three times, at 1, 1.5 and 0.0015. The "." and the "e-" change no
  // value, and a Whole "1.5" gives 1 and 15, with one beep for the refused mark.
  EXPECT_EQ(changes.size(), row.reports);
  if (!changes.isEmpty()) {
    // The last report must carry the value the field ends with.
    EXPECT_DOUBLE_EQ(changes.last().at(0).toDouble(), row.value);
  }
  EXPECT_TRUE(boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Field, KeystrokeTable,
    ::testing::Values(
        Keystrokes{"WholeRefusesDecimalMark", EntryKind::Whole, "1.5", "", "15", 15, 1, 2},
        Keystrokes{"WholeTakesPlus", EntryKind::Whole, "+5", "", "+5", 5, 0, 1},
        Keystrokes{"WholeRefusesTrailingSign", EntryKind::Whole, "5-", "", "5", 5, 1, 1},
        Keystrokes{"WholeRefusesSecondSign", EntryKind::Whole, "--5", "", "-5", -5, 1, 1},
        Keystrokes{"WholeLoneSignReadsZero", EntryKind::Whole, "-", "", "-", 0, 0, 0},
        Keystrokes{"WholePasteLosesEveryStray", EntryKind::Whole, "", "1x2y", "12", 12, 1, 1},
        Keystrokes{"WholePasteTrailingStray", EntryKind::Whole, "", "12x", "12", 12, 1, 1},
        Keystrokes{"RealExponent", EntryKind::Real, "1.5e-3", "", "1.5e-3", 0.0015, 0, 3},
        Keystrokes{"RealLeadingMark", EntryKind::Real, ".5", "", ".5", 0.5, 0, 1},
        Keystrokes{"RealSignedLeadingMark", EntryKind::Real, "-.5", "", "-.5", -0.5, 0, 1},
        Keystrokes{"RealTrailingMark", EntryKind::Real, "5.", "", "5.", 5, 0, 1},
        Keystrokes{"RealComma", EntryKind::Real, "1,5", "", "1,5", 1.5, 0, 2},
        Keystrokes{"RealSignThenExponent", EntryKind::Real, "-e5", "", "-e5", 0, 0, 0},
        Keystrokes{"RealSecondMark", EntryKind::Real, "1.2.3", "", "1.23", 1.23, 1, 3},
        Keystrokes{"RealSecondExponent", EntryKind::Real, "1e5e", "", "1e5", 1e5, 1, 2},
        Keystrokes{"RealExponentFirst", EntryKind::Real, "e5", "", "5", 5, 1, 1},
        Keystrokes{"RealExponentTwoSigns", EntryKind::Real, "1e+-", "", "1e+", 1, 1, 1},
        Keystrokes{"RealNeverInfinite", EntryKind::Real, "1e999", "", "1e99", 1e99, 1, 3},
        Keystrokes{"RealPasteLosesEveryStray", EntryKind::Real, "", "1x2y", "12", 12, 1, 1},
        Keystrokes{"FrenchPoint", EntryKind::Real, "", "1.5", "1.5", 1.5, 0, 1, QLocale::French},
        Keystrokes{"FrenchComma", EntryKind::Real, "", "1,5", "1,5", 1.5, 0, 1, QLocale::French},
        Keystrokes{"EnglishCommaIsDecimal", EntryKind::Real, "", "1,500", "1,500", 1.5, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A paste loses every stray character with a single beep, and the caret is left at index 1, where
// the first stray "x" stood.
TEST_F(EntryField, CaretStandsWhereTheFirstStrayWas) {
  Paste("1x2y3");
  EXPECT_EQ(field.EF()->text(), "123");
  EXPECT_EQ(field.EF()->cursorPosition(), 1);
  EXPECT_EQ(beeps, 1);
}

// The first entry is reported even though it equals the starting 0. "00" reads as the same 0 and
// is not reported again.
TEST_F(EntryField, FirstEntryIsAlwaysReportedEvenZero) {
  Type("0");
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.at(0).at(0).toDouble(), 0.0);
  Type("0");  // 00: still 0
  EXPECT_EQ(changes.size(), 1);
}

}  // namespace
