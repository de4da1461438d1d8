// The self-sizing label and the font record.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>

#include "controls/STText.h"
#include "controls/TFont.h"

namespace {

// One row: the float text advance, the line height, the bold flag and the integer width expected.
struct Width {
  double stringWidth;
  int textHeight;
  bool bold;
  int width;
};

class LabelWidth : public ::testing::TestWithParam<Width> {};

TEST_P(LabelWidth, AddsABoldAllowanceAndDropsTheFraction) {
  const Width& row = GetParam();
  // The rows show bold adding 0.3 times the height, then the fraction dropped: 50 + 4.5 gives 54,
  // 0 + 6 gives 6, and a plain 50.7 gives 50.
  EXPECT_EQ(controls::LabelWidth(row.stringWidth, row.textHeight, row.bold), row.width);
}

INSTANTIATE_TEST_SUITE_P(Label, LabelWidth,
                         ::testing::Values(Width{50.0, 15, true, 54}, Width{50.0, 15, false, 50},
                                           Width{50.7, 15, false, 50}, Width{0.0, 20, true, 6}));

// A fresh label uses a 12 px font. Its inner text sits at the origin, with the truncated advance
// as its width and the font height as its height, and the label takes exactly that size.
TEST(STText, SizesItselfToItsTextInItsOwnFont) {
  STText label;
  label.SetText("Set the red stroke length(in mm)");
  const QFont font = label.ST()->font();
  EXPECT_EQ(font.pixelSize(), 12);
  const int height = QFontMetrics(font).height();
  EXPECT_EQ(label.ST()->geometry(),
            QRect(0, 0, int(QFontMetricsF(font).horizontalAdvance(label.ST()->text())), height));
  EXPECT_EQ(label.size(), label.ST()->size());

  // Setting bold alone does not resize. Only the next SetText measures again, adding 0.3 times the
  // height for the bold text.
  label.SetTextBold(true);
  EXPECT_EQ(label.size(), label.ST()->size()) << "a style waits for the next SetText";
  const QSize plain = label.size();
  label.SetText(label.ST()->text());
  EXPECT_EQ(
      label.ST()->width(),
      int(QFontMetricsF(label.ST()->font()).horizontalAdvance(label.ST()->text()) + 0.3 * height));
  EXPECT_GT(label.width(), plain.width());
}

// The margin applies only from the next SetText, on every side: margin 3 adds 6 in each direction.
// An empty text keeps its height at width 0, and ReSetText does not resize.
TEST(STText, TheMarginComesWithTheNextText) {
  STText label;
  label.SetText("abc");
  const QSize text = label.ST()->size();
  label.SetTextMargin(3);
  EXPECT_EQ(label.size(), text);
  label.SetText("abc");
  EXPECT_EQ(label.size(), text + QSize(6, 6));
  EXPECT_EQ(label.ST()->pos(), QPoint(3, 3));

  label.SetTextMargin(4);
  label.SetText("");
  EXPECT_EQ(label.ST()->size(), QSize(0, text.height())) << "an empty text keeps the height";
  EXPECT_EQ(label.size(), QSize(8, text.height() + 8));
  label.ReSetText("a much longer text");
  EXPECT_EQ(label.size(), QSize(8, text.height() + 8));
}

// SetTextFont changes the size, style and colour but keeps the measured size. SetText with a font
// measures again, giving the height of the new font.
TEST(STText, ARecordStylesTheLabelWithoutResizing) {
  STText label;
  label.SetText("abc");
  const QSize before = label.size();
  TFont font;
  font.Init();
  font.Size = 20;
  font.Italic = true;
  font.Colour = QColor(255, 0, 0);
  label.SetTextFont(font);
  EXPECT_EQ(label.size(), before);
  EXPECT_EQ(label.ST()->font().pixelSize(), 20);
  EXPECT_TRUE(label.ST()->font().italic());
  EXPECT_EQ(label.ST()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  label.SetText("abc", font);
  EXPECT_EQ(label.ST()->height(), QFontMetrics(label.ST()->font()).height());
}

// Init restores "System", size 0, no bold, italic or underline, and black. A default-constructed
// record has an empty name instead.
TEST(TFont, InitGivesTheDefaultStyleBack) {
  TFont font{"Serif", 14, true, true, true, QColor(1, 2, 3)};
  font.Init();
  EXPECT_EQ(font.Name, "System");
  EXPECT_EQ(font.Size, 0);
  EXPECT_FALSE(font.Bold || font.Italic || font.UnderLine);
  EXPECT_EQ(font.Colour, QColor(0, 0, 0));
  const TFont fresh;
  EXPECT_TRUE(fresh.Name.isEmpty());
}

}  // namespace
