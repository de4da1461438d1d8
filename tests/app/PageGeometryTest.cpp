#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <functional>

#include "app/App.h"

namespace {

// A Letter page with margins of one inch left and right and half an inch at top and bottom; at
// 300 dpi it is 2550 x 3300 pixels upright, of which 1950 x 3000 are printable, and 3300 x 2550
// lying, of which 2700 x 2250 are printable.
QPageLayout Letter(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(72, 36, 72, 36),
                     QPageLayout::Point);
}

// The default printer's page read for an orientation.
std::function<void(App&)> DefaultPrinterIn(int orientation) {
  return [orientation](App& app) {
    app.Orientation = orientation;
    app.DefaultPrinter();
  };
}

struct PageRow {
  const char* name;
  bool needsNoPrinter;  // the default printer's page is the fallback only without a printer
  std::function<void(App&)> read;
  bool printerExist;
  int resolution;
  int printableWidth, printableHeight;
  int pageWidth, pageHeight;  // 0: left as they were
  int pageTop, pageLeft;
};

void PrintTo(const PageRow& row, std::ostream* os) { *os << row.name; }

const PageRow kRows[] = {
    {"DefaultPrinterPortraitWithoutAPrinter", true, DefaultPrinterIn(1), false, 72, 559, 783, 0, 0,
     0, 0},
    {"DefaultPrinterLandscapeWithoutAPrinter", true, DefaultPrinterIn(2), false, 72, 783, 559, 0, 0,
     0, 0},
    // Any orientation other than landscape falls back to the portrait page.
    {"DefaultPrinterAnyOtherOrientationWithoutAPrinter", true, DefaultPrinterIn(0), false, 72, 559,
     783, 0, 0, 0, 0},
    {"PortraitPageAsReported", false,
     [](App& app) { app.ReadPage(Letter(QPageLayout::Portrait), 300, false); }, false, 300, 1950,
     3000, 2550, 3300, -150, -300},
    // The landscape read takes its pairs crosswise: the page's width becomes the height.
    {"LandscapePageTakenCrosswise", false,
     [](App& app) { app.ReadPage(Letter(QPageLayout::Landscape), 300, true); }, false, 300, 2250,
     2700, 2550, 3300, -150, -300},
};

class PageGeometry : public ::testing::TestWithParam<PageRow> {};

}  // namespace

TEST_P(PageGeometry, ReadsThePageOrFallsBackAt72Dpi) {
  const PageRow& row = GetParam();
  if (row.needsNoPrinter && !QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "this machine has a printer";
  App app;
  // Earlier values that the fallback must leave alone.
  app.PageTop = 7;
  app.PageLeft = 8;
  app.PageWidth = 9;
  app.PageHeight = 10;
  row.read(app);
  EXPECT_EQ(app.PrinterExist, row.printerExist);
  EXPECT_EQ(app.HorizontalResolution, row.resolution);
  EXPECT_EQ(app.VerticalResolution, row.resolution);
  EXPECT_EQ(app.PrintableWidthInPixels, row.printableWidth);
  EXPECT_EQ(app.PrintableHeightInPixels, row.printableHeight);
  if (row.pageWidth == 0) {
    EXPECT_EQ(app.PageWidth, 9);
    EXPECT_EQ(app.PageHeight, 10);
    EXPECT_EQ(app.PageTop, 7);
    EXPECT_EQ(app.PageLeft, 8);
    EXPECT_DOUBLE_EQ(app.HPixelsPerMM, 72 / 25.4);
    EXPECT_DOUBLE_EQ(app.VPixelsPerMM, 72 / 25.4);
  } else {
    EXPECT_EQ(app.PageWidth, row.pageWidth);
    EXPECT_EQ(app.PageHeight, row.pageHeight);
    EXPECT_EQ(app.PageTop, row.pageTop);
    EXPECT_EQ(app.PageLeft, row.pageLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PageGeometry, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
