// Where the labelled entry puts its label, field and arrows, and its own size.
#include <gtest/gtest.h>

#include "controls/Arrangement.h"

using controls::Arrangement;
using controls::ArrangementInput;

namespace {

// One table row: the name gtest prints, the input handed to controls::Arrange, and the whole
// Arrangement it must equal.
struct Case {
  const char* name;
  ArrangementInput input;
  Arrangement expected;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

// Label (left, top), field (left, top), arrows (left, top), width, height.
Arrangement Placed(int ll, int lt, int fl, int ft, int al, int at, int w, int h) {
  // Fills the Arrangement in declaration order: label left and top, field left and top, arrows
  // left and top, width, height.
  return {ll, lt, fl, ft, al, at, w, h};
}

// Margin 3, arrows 11 x 23, field 60 x 31, label 40 x 18 unless the row says otherwise.
ArrangementInput Input(int leg, int arrow, QSize label = {40, 18}, QSize field = {60, 31},
                       QSize arrows = {11, 23}, int margin = 3) {
  // The aggregate takes the margin third, after the two choices and before the three sizes,
  // although it is the last parameter of Input.
  return {leg, arrow, margin, label, field, arrows};
}

class Arrange : public ::testing::TestWithParam<Case> {};

TEST_P(Arrange, PlacesThePartsAndSizesTheControl) {
  const Case& row = GetParam();
  const Arrangement a = controls::Arrange(row.input);
  // Each member is optional, so value_or(-999) prints -999 for any member Arrange left unset.
  EXPECT_EQ(a, row.expected) << "label " << a.labelLeft.value_or(-999) << ","
                             << a.labelTop.value_or(-999) << " field " << a.fieldLeft.value_or(-999)
                             << "," << a.fieldTop.value_or(-999) << " arrows "
                             << a.arrowsLeft.value_or(-999) << "," << a.arrowsTop.value_or(-999)
                             << " size " << a.width.value_or(-999) << "x"
                             << a.height.value_or(-999);
}

// Sets only the three tops and the height and leaves the lefts and the width empty, as Arrange
// does for an arrow side it does not know.
Arrangement TopsOnly(int lt, int ft, int at, int h) {
  Arrangement a;
  a.labelTop = lt;
  a.fieldTop = ft;
  a.arrowsTop = at;
  a.height = h;
  return a;
}

// The rows read the label place 0 as above, 1 as left, 2 as right and 3 as below, and the arrow
// side 0 as right and 1 as left. A label place of 4 or -1 leaves every member empty. An arrow side
// of 2 still sets the tops.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Arrange,
    ::testing::Values(
        Case{"AboveArrowsRight", Input(0, 0), Placed(21, 4, 4, 22, 64, 26, 91, 58)},
        Case{"AboveArrowsLeft", Input(0, 1), Placed(21, 4, 21, 22, 7, 26, 91, 58)},
        Case{"AboveWideLabel", Input(0, 0, {100, 18}), Placed(4, 4, 17, 22, 77, 26, 114, 58)},
        Case{"BelowArrowsLeftTallArrows", Input(3, 1, {100, 18}, {60, 21}),
             Placed(4, 27, 31, 5, 17, 4, 114, 50)},
        Case{"LeftInOneRow", Input(1, 0), Placed(4, 10, 44, 4, 104, 8, 124, 39)},
        Case{"RightInOneRow", Input(2, 0), Placed(84, 10, 21, 4, 7, 8, 129, 39)},
        Case{"LabelAsWideAsTheRow", Input(0, 0, {74, 18}), Placed(4, 4, 4, 22, 64, 26, 88, 58)},
        Case{"LabelOneNarrower", Input(0, 0, {73, 18}), Placed(4, 4, 4, 22, 64, 26, 91, 58)},
        Case{"EqualFieldAndArrows", Input(0, 0, {40, 18}, {60, 23}),
             Placed(21, 4, 4, 22, 64, 22, 91, 50)},
        Case{"RowTieGoesToTheLabel", Input(1, 0, {40, 23}, {60, 23}, {11, 23}, 2),
             Placed(3, 3, 43, 3, 103, 3, 122, 29)},
        Case{"UnknownArrowSideSetsTopsOnly", Input(0, 2), TopsOnly(4, 22, 26, 58)},
        Case{"UnknownLabelPlaceSetsNothing", Input(4, 0), Arrangement{}},
        Case{"NegativeLabelPlaceSetsNothing", Input(-1, 0), Arrangement{}},
        Case{"NoMargin", Input(0, 0, {40, 18}, {60, 31}, {11, 23}, 0),
             Placed(18, 1, 1, 19, 61, 23, 82, 52)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
