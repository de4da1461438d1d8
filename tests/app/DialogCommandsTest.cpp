/*
 * Drives the open and page-setup menu commands through a dialog responder that answers each dialog
 * instead of a user, checking the filters the file chooser offers and the 72 dpi page geometry App
 * keeps without a printer.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/App.h"
#include "app/DocFileTypes.h"
#include "platform/MessageBox.h"

TEST(OpenCommand, OffersTheDocumentTypeAndACancelIsHandled) {
  CreateDocFileTypes();
  App* app = CreateApp();
  QStringList filters;
  int asked = 0;
  // Answers every dialog shown while set; Rejected plays a cancel, and filters are read only from
  // a QFileDialog.
  platform::SetDialogResponder([&](QDialog& dialog) {
    ++asked;
    auto* chooser = qobject_cast<QFileDialog*>(&dialog);
    if (chooser) filters = chooser->nameFilters();
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(app->_MenuOpen_Action());
  // Cleared at once, since the lambda captures locals of this test.
  platform::SetDialogResponder(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(filters, QStringList{DocFileTypes()->FilterText()});
  EXPECT_TRUE(filters.first().contains("*.bef"));
  EXPECT_TRUE(filters.first().contains("*.ref"));
}

TEST(PageSetupCommand, WithoutAPrinterTheDialogShowsAndThe72DpiGeometryStays) {
  // The expected sizes hold only when no default printer exists.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  CreateDocFileTypes();
  App* app = CreateApp();
  const struct {
    const char* name;
    int answer;
    QPageLayout::Orientation chosen;
    int orientation, width, height;
  } cases[] = {
      {"cancelled", QDialog::Rejected, QPageLayout::Portrait, 2, 783, 559},
      {"confirmed in portrait", QDialog::Accepted, QPageLayout::Portrait, 1, 559, 783},
      {"confirmed in landscape", QDialog::Accepted, QPageLayout::Landscape, 2, 783, 559},
      {"portrait again, same page", QDialog::Accepted, QPageLayout::Portrait, 1, 559, 783},
  };
  QPrinter* shownFor = nullptr;
  // Rows run in order on one App: portrait gives 559 by 783, while cancelled and landscape rows
  // expect orientation 2 at 783 by 559.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    platform::SetDialogResponder([&](QDialog& dialog) {
      ++asked;
      auto* setup = qobject_cast<QPageSetupDialog*>(&dialog);
      if (!setup) return int(QDialog::Rejected);
      if (shownFor) EXPECT_EQ(setup->printer(), shownFor) << "one page-setup object for the run";
      shownFor = setup->printer();
      setup->printer()->setPageOrientation(c.chosen);
      return c.answer;
    });
    app->PrinterSetUp();
    platform::SetDialogResponder(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(shownFor, nullptr) << "a page-setup dialog";
    EXPECT_FALSE(app->PrinterExist);
    EXPECT_EQ(app->Orientation, c.orientation);
    EXPECT_EQ(app->PrintableWidthInPixels, c.width);
    EXPECT_EQ(app->PrintableHeightInPixels, c.height);
    EXPECT_EQ(app->HorizontalResolution, 72);
    EXPECT_EQ(app->VerticalResolution, 72);
    // 72 dots per 25.4 mm inch, about 2.83 pixels per millimetre.
    EXPECT_DOUBLE_EQ(app->HPixelsPerMM, 72 / 25.4);
  }
}
