#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPrinterInfo>

#include "app/App.h"
#include "app/DocFileTypes.h"
#include "platform/MessageBox.h"

TEST(OpenCommand, OffersTheDocumentTypeAndACancelIsHandled) {
  CreateDocFileTypes();
  App* app = CreateApp();
  QStringList filters;
  int asked = 0;
  platform::SetDialogResponder([&](QDialog& dialog) {
    ++asked;
    auto* chooser = qobject_cast<QFileDialog*>(&dialog);
    if (chooser) filters = chooser->nameFilters();
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(app->_MenuOpen_Action());
  platform::SetDialogResponder(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(filters, QStringList{DocFileTypes()->FilterText()});
  EXPECT_TRUE(filters.first().contains("*.bef"));
  EXPECT_TRUE(filters.first().contains("*.ref"));
}

TEST(PageSetupCommand, WithoutAPrinterTheFallbackIsUsedAndNoDialogShows) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  CreateDocFileTypes();
  App* app = CreateApp();
  int asked = 0;
  platform::SetDialogResponder([&](QDialog&) {
    ++asked;
    return int(QDialog::Rejected);
  });
  app->PrinterSetUp();
  platform::SetDialogResponder(nullptr);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(app->PrinterExist);
  EXPECT_EQ(app->Orientation, 2);
  EXPECT_EQ(app->HorizontalResolution, 72);
  EXPECT_EQ(app->VerticalResolution, 72);
}
