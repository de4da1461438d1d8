// The page geometry of the application object: the default printer's page at start-up and the
// page-setup command.
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/App.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"

bool App::_FilePrtOptions_Action() {
  PrinterSetUp();
  return false;
}

void App::ReadPage(const QPageLayout& layout, int resolution, bool crosswise) {
  const QRect full = layout.fullRectPixels(resolution);
  const QRect paint = layout.paintRectPixels(resolution);
  // Offsets of the page relative to the printable area, as the page-setup object gives them.
  PageTop = full.top() - paint.top();
  PageLeft = full.left() - paint.left();
  HorizontalResolution = resolution;
  VerticalResolution = resolution;
  if (!crosswise) {
    PageHeight = full.height();
    PageWidth = full.width();
    PrintableHeightInPixels = paint.height();
    PrintableWidthInPixels = paint.width();
  } else {
    PageHeight = full.width();
    PageWidth = full.height();
    PrintableHeightInPixels = paint.width();
    PrintableWidthInPixels = paint.height();
  }
}

void App::PageFallback(bool landscape) {
  HorizontalResolution = 72;
  VerticalResolution = 72;
  PrintableWidthInPixels = landscape ? 783 : 559;
  PrintableHeightInPixels = landscape ? 559 : 783;
}

void App::DefaultPrinter() {
  PrinterExist = false;
  try {
    if (QPrinterInfo::defaultPrinter().isNull()) throw platform::NilObjectException("no printer");
    if (!PtrSp) PtrSp = std::make_shared<QPrinter>(QPrinterInfo::defaultPrinter());
    PtrSp->setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    ReadPage(PtrSp->pageLayout(), PtrSp->resolution(), Orientation != 1);
    PrinterExist = true;
  } catch (const std::exception&) {
    PageFallback(Orientation == 2);
  }
  HPixelsPerMM = HorizontalResolution / 25.4;
  VPixelsPerMM = VerticalResolution / 25.4;
}

void App::PrinterSetUp() {
  PrinterExist = false;
  try {
    // Without an installed printer the dialog still shows, for a PDF page.
    if (!PtrSp) {
      const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
      PtrSp = printer.isNull() ? std::make_shared<QPrinter>() : std::make_shared<QPrinter>(printer);
    }
    QPageSetupDialog dialog(PtrSp.get());
    if (platform::ExecDialog(dialog) != QDialog::Accepted)
      throw platform::NilObjectException("cancelled");
    const bool landscape = PtrSp->pageLayout().orientation() == QPageLayout::Landscape;
    if (PtrSp->outputFormat() == QPrinter::NativeFormat) {
      ReadPage(PtrSp->pageLayout(), PtrSp->resolution(), false);
      PrinterExist = true;
    } else {
      // A PDF page is no printer's: its geometry is the 72-dpi one, in the orientation chosen.
      PageFallback(landscape);
    }
    Orientation = landscape ? 2 : 1;
  } catch (const std::exception&) {
    PageFallback(true);
    Orientation = 2;
  }
  HPixelsPerMM = HorizontalResolution / 25.4;
  VPixelsPerMM = VerticalResolution / 25.4;
}
