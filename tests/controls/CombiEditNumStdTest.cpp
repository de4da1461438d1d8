// The labelled entry: forwarding to its parts, the arrows, and its value reports.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ControlsTestSupport.h"
#include "controls/CombiEditNumStd.h"
#include "controls/TFont.h"

using controls_test::Listening;

namespace {

// Builds a labelled control, arranges it and shows it, then waits for the window to be exposed so
// mouse clicks and grabs reach drawn widgets.
class Labelled : public Listening {
 protected:
  void SetUp() override {
    Listening::SetUp();
    control.SetText("Length");
    // Resize is what places and shows the parts, as ShowsNoPartUntilArranged checks.
    control.Resize(3, 50);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  }
  // Clicks 2 px from the top edge for up or 2 px from the bottom edge for down, at x 5 inside the
  // 11 px wide arrows.
  void ClickArrow(bool up) {
    UpDownArrows* arrows = control.ArrowUDC();
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(5, up ? 2 : arrows->height() - 2));
  }
  QLineEdit* Field() const { return control.EditNumC()->EF(); }

  CombiEditNumStd control;
  // Records every CValueChanged; its first argument is the reported value as a double.
  QSignalSpy reports{&control, &CombiEditNumStd::CValueChanged};
};

// Before Resize, the value is 0 and all three parts are hidden, yet the arrows already have their
// 11 x 23 size.
TEST(CombiEditNumStd, ShowsNoPartUntilArranged) {
  CombiEditNumStd control;
  EXPECT_EQ(control.GetValue(), 0);
  EXPECT_FALSE(control.EditNumC()->isVisibleTo(&control));
  EXPECT_FALSE(control.STTextC()->isVisibleTo(&control));
  EXPECT_FALSE(control.ArrowUDC()->isVisibleTo(&control));
  EXPECT_EQ(control.ArrowUDC()->size(), QSize(11, 23));
  control.Resize(3, 50);
  EXPECT_TRUE(control.EditNumC()->isVisibleTo(&control));
  EXPECT_TRUE(control.ArrowUDC()->isVisibleTo(&control));
}

// No form of SetValue emits a report, including the one that sets a pattern, so the spy only
// counts what clicks and typing cause.
TEST_F(Labelled, NoSetValueFormReports) {
  control.SetValue(7);
  control.SetValue(2.5);
  control.SetValue(135.0, "###.00");
  EXPECT_TRUE(reports.isEmpty());
}

// "###.00" keeps two decimals, so 135 shows as "135.00". Stepping 0.5 gives 135.50, then two
// clicks down give 134.50, with one report for each of the three clicks.
TEST_F(Labelled, ANewPatternShowsAtOnceAndGovernsTheSteps) {
  control.SetValue(135.0, "###.00");
  EXPECT_EQ(Field()->text(), "135.00");
  control.SetStep(0.5);
  ClickArrow(true);
  EXPECT_EQ(Field()->text(), "135.50");
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports.at(0).at(0).toDouble(), 135.5);
  ClickArrow(false);
  ClickArrow(false);
  EXPECT_EQ(Field()->text(), "134.50");
  EXPECT_EQ(reports.size(), 3) << "one report per click";
}

// 9.5 plus 1 is capped at 10.0 and reported once. The second click at the maximum changes nothing,
// reports nothing and shows no warning box.
TEST_F(Labelled, UpAtTheMaximumStaysThere) {
  control.SetValue(9.5);
  control.SetMaxValue(10.0);
  control.SetStep(1.0);
  ClickArrow(true);
  ClickArrow(true);
  EXPECT_EQ(Field()->text(), "10.0");
  EXPECT_EQ(control.GetValue(), 10.0);
  EXPECT_EQ(reports.size(), 1);
  EXPECT_TRUE(boxes.isEmpty());
}

// Typing over the selection reports twice, once for "4" and once for "42".
TEST_F(Labelled, TypedValuesAreReportedAsTheControls) {
  control.SetValue(1.0);
  Field()->selectAll();
  QTest::keyClicks(Field(), "42");
  ASSERT_EQ(reports.size(), 2);
  EXPECT_EQ(reports.last().at(0).toDouble(), 42.0);
  EXPECT_EQ(control.GetValue(), 42.0);
}

// The arrows take no focus, so a click leaves the keyboard in the field.
TEST_F(Labelled, TheArrowsLeaveTheKeyboardInTheField) {
  Field()->setFocus();
  control.SetValue(1.0);
  control.SetStep(1.0);
  ClickArrow(true);
  EXPECT_EQ(control.ArrowUDC()->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(Field()->hasFocus());
}

// With one argument only the field is styled. With two, the first styles the field and the second
// styles the label.
TEST_F(Labelled, OneArgumentStylesTheFieldTwoStyleBoth) {
  const QFont label = control.STTextC()->ST()->font();
  control.SetTextBold(true);
  EXPECT_TRUE(Field()->font().bold());
  EXPECT_EQ(control.STTextC()->ST()->font(), label);
  control.SetTextBold(false, true);
  EXPECT_FALSE(Field()->font().bold());
  EXPECT_TRUE(control.STTextC()->ST()->font().bold());

  control.SetTextSize(18, 9);
  EXPECT_EQ(Field()->font().pixelSize(), 18);
  EXPECT_EQ(control.STTextC()->ST()->font().pixelSize(), 9);

  TFont field;
  field.Init();
  field.Colour = QColor(0, 128, 0);
  field.UnderLine = true;
  TFont legend = field;
  legend.Colour = QColor(0, 0, 255);
  control.SetTextFont(field, legend);
  EXPECT_EQ(Field()->palette().color(QPalette::Text), QColor(0, 128, 0));
  EXPECT_TRUE(Field()->font().underline());
  EXPECT_EQ(control.STTextC()->ST()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// Samples the middle of the top row of pixels, where the outline passed to Resize is drawn.
TEST_F(Labelled, TheOutlineFollowsTheResize) {
  control.Resize(3, 50, QColor(255, 0, 0));
  QImage image = control.grab().toImage();
  EXPECT_EQ(image.pixelColor(control.width() / 2, 0), QColor(255, 0, 0));
  control.Resize(3, 50);
  image = control.grab().toImage();
  EXPECT_NE(image.pixelColor(control.width() / 2, 0), QColor(255, 0, 0));
}

// With DispoLeg 1 the label sits left of the field. SetText alone keeps the old size; the next
// Resize widens the control and starts the field at the label's right edge.
TEST_F(Labelled, ALaterLabelWaitsForTheNextResize) {
  control.DispoLeg = 1;
  control.Resize(3, 50);
  const QSize arranged = control.size();
  control.SetText("A much longer legend than before");
  EXPECT_EQ(control.size(), arranged);
  control.Resize(3, 50);
  EXPECT_GT(control.width(), arranged.width());
  EXPECT_EQ(control.EditNumC()->x(), control.STTextC()->x() + control.STTextC()->width());
}

}  // namespace
