// The numeric entry field's bounds: the warning in the user's language, red text until the
// next change, and no new value from a text outside them.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

using controls_test::EntryField;

namespace {

// With minimum 50, typing "150" warns at "1" and at "15", beeping each time and turning the text
// red. "150" is accepted, restores black and gives the only report.
TEST_F(EntryField, TypingUpToTheMinimumWarnsAtEachShortNumber) {
  field.SetValue(0);
  field.SetMinValue(50);
  field.EF()->clear();
  changes.clear();
  Type("1");
  EXPECT_EQ(TextColour(), QColor(255, 0, 0));
  Type("50");
  EXPECT_EQ(boxes, (QStringList{"The value (1) is less than the minimum allowed (50)",
                                "The value (15) is less than the minimum allowed (50)"}));
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(TextColour(), QColor(0, 0, 0)) << "the design colour, not the theme's";
  EXPECT_EQ(field.GetValue(), 150);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.last().at(0).toDouble(), 150.0);
}

// The stray "x" is dropped with one beep, and 999 is above 100, so it warns and beeps again. The
// text stays "999" but the value stays 7 and nothing is reported.
TEST_F(EntryField, AnOutOfRangePasteKeepsTheOldValue) {
  field.SetValue(7);
  field.SetMaxValue(100);
  field.EF()->selectAll();
  Paste("999x");
  EXPECT_EQ(boxes, QStringList{"The value (999) is greater than the maximum allowed (100)"});
  EXPECT_EQ(field.EF()->text(), "999");
  EXPECT_EQ(field.GetValue(), 7);
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_EQ(beeps, 2) << "one for the stray character, one after the warning";
}

// One row: whole or real, the pasted text, the value afterwards, and the expected warning text.
struct Bound {
  const char* name;
  bool real;
  const char* text;
  double value;         // the field's value afterwards
  const char* warning;  // empty: accepted
};

void PrintTo(const Bound& row, std::ostream* os) { *os << row.name; }

class Bounds : public EntryField, public ::testing::WithParamInterface<Bound> {};

// Minimum 50, maximum 100, starting from 75.
TEST_P(Bounds, OnlyStrictlyOutsideWarns) {
  const Bound& row = GetParam();
  if (row.real) {
    field.SetValue(75.0);
    field.SetMinValue(50.0);
    field.SetMaxValue(100.0);
  } else {
    field.SetValue(75);
    field.SetMinValue(50);
    field.SetMaxValue(100);
  }
  // Selecting everything first makes the paste replace the starting 75.
  field.EF()->selectAll();
  Paste(QString::fromUtf8(row.text));
  const QString warning = QString::fromUtf8(row.warning);
  EXPECT_EQ(boxes, warning.isEmpty() ? QStringList{} : QStringList{warning});
  // Red text appears only with a warning; an accepted value shows the design black.
  EXPECT_EQ(TextColour(), warning.isEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(field.GetValue(), row.value);
}

// Both bounds are inclusive. An empty paste is not checked and leaves 0. Real warnings print in
// six-decimal exponent form, and "100,5" reads as 100.5 under the English locale.
INSTANTIATE_TEST_SUITE_P(
    Field, Bounds,
    ::testing::Values(
        Bound{"WholeEqualMinimum", false, "50", 50, ""},
        Bound{"WholeEqualMaximum", false, "100", 100, ""},
        Bound{"WholeBelow", false, "49", 75,
              "The value (49) is less than the minimum allowed (50)"},
        Bound{"WholeAbove", false, "101", 75,
              "The value (101) is greater than the maximum allowed (100)"},
        Bound{"WholeEmptyIsNotTested", false, "", 0, ""},
        Bound{"RealEqualMinimum", true, "50", 50, ""},
        Bound{"RealEqualMaximum", true, "100.0", 100, ""},
        Bound{"RealBelow", true, "49.5", 75,
              "The value (4.950000e+01) is less than the minimum allowed (5.000000e+01)"},
        Bound{"RealAbove", true, "100,5", 75,
              "The value (1.005000e+02) is greater than the maximum allowed (1.000000e+02)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new LangageIndex takes effect only after SetLangage. Index 7 is not a known language, so the
// German warning from the row before stays.
TEST_F(EntryField, WarnsInTheLanguageOfTheLastSetLangage) {
  const std::pair<int, const char*> warnings[] = {
      {1, "La valeur (1) est inférieure au minimum permis (50)"},
      {2, "Der Wert (1) ist kleiner als die minimal zulässige (50)"},
      {7, "Der Wert (1) ist kleiner als die minimal zulässige (50)"},  // unknown: unchanged
      {0, "The value (1) is less than the minimum allowed (50)"},
  };
  field.SetValue(60);
  field.SetMinValue(50);
  for (const auto& [langage, warning] : warnings) {
    LangageIndex = langage;
    field.SetLangage();
    boxes.clear();
    // setText triggers the same range check as typing, so "1" warns in the current language.
    field.EF()->setText("1");
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8(warning)}) << langage;
    // Restoring 60 puts the field back in range before the next language is tried.
    field.SetValue(60);
  }
}

// A colour set with SetTextColor lasts only until the next change, which brings back the design
// black.
TEST_F(EntryField, ATypedColourLastsUntilTheNextChange) {
  field.SetTextColor(QColor(0, 0, 255));
  EXPECT_EQ(TextColour(), QColor(0, 0, 255));
  Type("4");
  EXPECT_EQ(TextColour(), QColor(0, 0, 0));
}

}  // namespace
