// Stepping the numeric entry field up and down within its bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ControlsTestSupport.h"

using controls_test::EntryField;

namespace {

// The 32-bit integer limits, for rows whose text, step or bound sits at the edge of the
// whole-number range.
constexpr std::int32_t kMax32 = INT32_MAX;
constexpr std::int32_t kMin32 = INT32_MIN;

// One whole-number case: the text put into the line edit before the step, the step, optional
// bounds that are set only when present, the direction (positive means Increase, anything else
// Decrease) and the text expected afterwards.
struct WholeStep {
  const char* name;
  const char* text;
  std::int32_t step;
  std::optional<std::int32_t> minimum, maximum;
  int direction;
  const char* shown;
};

// gtest prints a parameter through PrintTo, so a failing case is named by its row name instead of
// by the struct's raw bytes.
void PrintTo(const WholeStep& row, std::ostream* os) { *os << row.name; }

// The EntryField fixture supplies field, boxes and changes; the parameter interface adds one
// WholeStep row for each instance.
class WholeSteps : public EntryField, public ::testing::WithParamInterface<WholeStep> {};

TEST_P(WholeSteps, StepsWithinTheBounds) {
  const WholeStep& row = GetParam();
  field.SetValue(0);
  field.SetStep(row.step);
  if (row.minimum) field.SetMinValue(*row.minimum);
  if (row.maximum) field.SetMaxValue(*row.maximum);
  // The text goes straight into the line edit, so the step starts from what is shown rather than
  // from the stored 0. The FromEmpty row steps "" up by 1 and shows "1".
  field.EF()->setText(row.text);
  // Boxes raised while the field was being set up are dropped, so the final check sees only boxes
  // raised by the step itself.
  boxes.clear();
  row.direction > 0 ? field.Increase() : field.Decrease();
  EXPECT_EQ(field.EF()->text(), row.shown);
  // The stored value must equal the shown text read back as a number, so display and value cannot
  // drift apart.
  EXPECT_EQ(field.GetValue(), QString(row.shown).toDouble());
  EXPECT_TRUE(boxes.isEmpty());
}

// Traces: 18+5=23 is clamped to the maximum 20. With minimum 10 above maximum 5, both directions
// give 10. Step -2 upward from 3 gives 5, so only the step's size counts. INT32_MAX+1 and
// INT32_MIN-1 stay at the limit instead of wrapping. A step of INT32_MIN upward from 0 gives
// INT32_MAX. 2147483600+100 passes the maximum and is clamped to INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Field, WholeSteps,
    ::testing::Values(WholeStep{"UpToTheMaximum", "18", 5, {}, 20, +1, "20"},
                      WholeStep{"UpAtTheMaximum", "20", 5, {}, 20, +1, "20"},
                      WholeStep{"DownToTheMinimum", "12", 5, 10, {}, -1, "10"},
                      WholeStep{"MinimumAboveMaximumUp", "7", 1, 10, 5, +1, "10"},
                      WholeStep{"MinimumAboveMaximumDown", "7", 1, 10, 5, -1, "10"},
                      WholeStep{"NegativeStepCountsUp", "3", -2, {}, {}, +1, "5"},
                      WholeStep{"FromEmpty", "", 1, {}, {}, +1, "1"},
                      WholeStep{"FromLoneSign", "-", 1, {}, {}, -1, "-1"},
                      WholeStep{"ZeroStepShowsAgain", "4", 0, {}, {}, +1, "4"},
                      WholeStep{"PastTheTopSaturates", "2147483647", 1, {}, {}, +1, "2147483647"},
                      WholeStep{
                          "PastTheBottomSaturates", "-2147483648", 1, {}, {}, -1, "-2147483648"},
                      WholeStep{"MostNegativeStep", "0", kMin32, {}, {}, +1, "2147483647"},
                      WholeStep{"BoundAtTheEdge", "2147483600", 100, {}, kMax32, +1, "2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// Like WholeStep, but with a display pattern, and with the expected value kept apart from the
// shown text, because the pattern rounds what is shown.
struct RealStep {
  const char* name;
  const char* pattern;
  const char* text;
  double step;
  std::optional<double> minimum, maximum;
  int direction;
  const char* shown;
  double value;
};

void PrintTo(const RealStep& row, std::ostream* os) { *os << row.name; }

class RealSteps : public EntryField, public ::testing::WithParamInterface<RealStep> {};

TEST_P(RealSteps, StepsWithinTheBoundsInThePattern) {
  const RealStep& row = GetParam();
  // The pattern is assigned before the value, step and bounds, so every text the field writes for
  // this row uses it.
  field.AFormat = row.pattern;
  field.SetValue(0.0);
  field.SetStep(row.step);
  if (row.minimum) field.SetMinValue(*row.minimum);
  if (row.maximum) field.SetMaxValue(*row.maximum);
  field.EF()->setText(row.text);
  boxes.clear();
  row.direction > 0 ? field.Increase() : field.Decrease();
  EXPECT_EQ(field.EF()->text(), row.shown);
  // DOUBLE_EQ allows a few ULPs, which values such as 200 / 25.4 need once they have passed
  // through the field.
  EXPECT_DOUBLE_EQ(field.GetValue(), row.value);
  EXPECT_TRUE(boxes.isEmpty()) << "a step never warns about its own result";
}

INSTANTIATE_TEST_SUITE_P(
    Field, RealSteps,
    ::testing::Values(
        RealStep{"Up", "-###.0##", "1.5", 0.5, {}, {}, +1, "2.0", 2.0},
        RealStep{"DownBelowZero", "-###.0##", ".25", 0.5, {}, {}, -1, "-.25", -0.25},
        RealStep{"FromEmpty", "-###.0##", "", 0.5, {}, {}, +1, ".5", 0.5},
        RealStep{"FromLoneSign", "-###.0##", "-", 0.5, {}, {}, -1, "-.5", -0.5},
        RealStep{"NegativeStepCountsUp", "-###.0##", "1", -0.5, {}, {}, +1, "1.5", 1.5},
        RealStep{"ZeroStepReformats", "###.00", "2,5", 0, {}, {}, +1, "2.50", 2.5},
        // The clamped maximum shows rounded above itself; no warning, the value is exact.
        RealStep{
            "ClampedMaximumRoundsUp", "###.0", "7.5", 0.5, {}, 200 / 25.4, +1, "7.9", 200 / 25.4},
        RealStep{
            "ClampedMinimumRoundsDown", "###.00", "2", 0.5, 50 / 25.4, {}, -1, "1.97", 50 / 25.4},
        RealStep{"MinimumAboveMaximum", "-###.0##", "7", 1, 10.0, 5.0, +1, "10.0", 10.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first Increase takes 18+5 to the maximum 20 and reports one change with 20. The second stays
// at 20, so no further report is made.
TEST_F(EntryField, AClampedStepIsReportedWhenItsValueIsNew) {
  field.SetValue(18);
  field.SetStep(5);
  field.SetMaxValue(20);
  field.Increase();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.at(0).at(0).toDouble(), 20.0);
  field.Increase();
  EXPECT_EQ(changes.size(), 1);
}

// Resize(0, 100) still gives a margin of 5 on every side: the width is 100+2×5=110 and the height
// is the edit's height plus 10. The edit's height is 1.5 font lines, truncated to an int.
TEST_F(EntryField, ResizeKeepsAMarginOfAtLeastFive) {
  field.Resize(0, 100);
  EXPECT_EQ(field.Margin, 5);
  EXPECT_EQ(field.EF()->geometry().topLeft(), QPoint(5, 5));
  EXPECT_EQ(field.EF()->width(), 100);
  EXPECT_EQ(field.size(), QSize(110, field.EF()->height() + 10));
  EXPECT_EQ(field.EF()->height(), int(1.5 * QFontMetrics(field.EF()->font()).height()));
}

// A fresh field has the pattern "-###.0##" and the Whole kind. A real SetValue switches the kind
// to Real and shows "3.0", and reports no change.
TEST_F(EntryField, OpeningSwitchesEarlierBoundsOffAndSetsThePattern) {
  EXPECT_EQ(field.AFormat, "-###.0##");
  EXPECT_EQ(field.Type(), controls::EntryKind::Whole);
  field.SetValue(3.0);
  EXPECT_EQ(field.EF()->text(), "3.0");
  EXPECT_EQ(field.Type(), controls::EntryKind::Real);
  EXPECT_TRUE(changes.isEmpty());
}

}  // namespace
