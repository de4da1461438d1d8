/*
 * Runs the web update dialog. Activation moves the progress bar and Abort button to the top,
 * starts the ticker that blinks the status label, and fetches the description page into a file it
 * creates on the desktop. A complete page has its title read and is shown by the viewer. Any
 * button, or a no to the question after tick 16, closes the dialog: the ticker stops, the transfer
 * is cancelled and the page file removed.
 */
#include "update/UpdateDlg.h"

#include <QPointer>
#include <QResizeEvent>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/App.h"
#include "i18n/AppTexts.h"
#include "platform/Desktop.h"
#include "platform/ExclusiveFile.h"
#include "platform/MessageBox.h"
#include "platform/TextToNumber.h"
#include "platform/VersionCheck.h"
#include "update/Updater.h"

namespace {

const QString kDescriptionBase = QStringLiteral("DescriptionCountlark");
const QString kDescriptionExt = QStringLiteral(".html");
// Ticks 1 to 15 blink the label; tick 16 stops the ticker and asks whether to keep searching.
constexpr int kTicksBeforeAsking = 15;

// All buttons share one row at y 204, 80 by 20; auto-default is off so a focused button does not
// become the default one.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, 204, 80, 20);
  b->setAutoDefault(false);
  return b;
}

// A version field as a whole number, saturated at the 64-bit limits.
qint64 Field(const QString& text) {
  // A text that is not a number counts as 0; values past ±9.2e18 are clamped because converting a
  // double outside qint64's range is undefined.
  const double v = platform::TextToNumber(text);
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (v <= -9.2e18) return std::numeric_limits<qint64>::min();
  return qint64(v);
}

}  // namespace

// Example: "<TITLE>2.1.3</title>" gives "2.1.3"; the search for the closing tag starts after the
// opening one, so a "</title>" before it is skipped.
std::optional<QString> PageTitle(const QString& page) {
  const QString open = QStringLiteral("<Title>");
  const qsizetype at = page.indexOf(open, 0, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  const qsizetype start = at + open.size();
  const qsizetype end = page.indexOf(QStringLiteral("</Title>"), start, Qt::CaseInsensitive);
  if (end < 0) return std::nullopt;
  return page.mid(start, end - start);
}

UpdateDlg::UpdateDlg() : platform::ModalWindow(false) {
  setObjectName(QStringLiteral("UpdateDlg"));
  SetPlacement(Placement::Staggered);
  setWindowTitle(QStringLiteral("Checking update"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(576, 240);

  HTMLViewer1 = new HtmlViewer(this);
  HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
  HTMLViewer1->setGeometry(20, 14, 536, 139);
  HTMLViewer1->setVisible(false);
  PBNo = Button(this, "PBNo", "Non", 166);
  PBYes = Button(this, "PBYes", "Oui", 340);
  PBOk = Button(this, "PBOk", "Ok", 254);
  STProgramIsUpdate = new QLabel(
      QStringLiteral("There is a newer version (10.21). Do you wish to get the update ?\""), this);
  STProgramIsUpdate->setObjectName(QStringLiteral("STProgramIsUpdate"));
  STProgramIsUpdate->setGeometry(20, 171, 536, 20);
  STProgramIsUpdate->setAlignment(Qt::AlignCenter);
  ProgBarURL = new QProgressBar(this);
  ProgBarURL->setObjectName(QStringLiteral("ProgBarURL"));
  ProgBarURL->setGeometry(20, 203, 134, 20);
  ProgBarURL->setRange(0, 100);
  ProgBarURL->setValue(0);
  ProgBarURL->setVisible(false);
  PBAbort = Button(this, "PBAbort", "Abort", 476);
  PBAbort->setVisible(false);
  TimerUpdate = new platform::Ticker(1000, this);
  TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));

  connect(PBNo, &QPushButton::clicked, this, [this] { PBNo_Action(); });
  connect(PBYes, &QPushButton::clicked, this, [this] { PBYes_Action(); });
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  connect(PBAbort, &QPushButton::clicked, this, [this] { PBAbort_Action(); });
  connect(TimerUpdate, &platform::Ticker::Tick, this, [this] { TimerUpdate_Action(); });
  connect(HTMLViewer1, &HtmlViewer::DocumentComplete, this,
          [this](const QString& url) { HTMLViewer1_DocumentComplete(url); });
  connect(HTMLViewer1, &HtmlViewer::Error, this,
          [this](int code, const QString& message) { HTMLViewer1_Error(code, message); });
  connect(HTMLViewer1, &HtmlViewer::DocumentProgressChanged, this,
          [this](const QString& url, int percent) {
            HTMLViewer1_DocumentProgressChanged(url, percent);
          });
  // Called last, since it sets the height of widgets made just above.
  Event_Open();
}

UpdateDlg::~UpdateDlg() {
  // The transfer writes into file_ through BinaryDownLoad, so it is cancelled before file_ closes.
  if (download_) download_->Cancel();
  file_.close();
}

void UpdateDlg::resizeEvent(QResizeEvent* event) {
  // The viewer is locked to the left, top and right edges.
  HTMLViewer1->resize(event->size().width() - 40, HTMLViewer1->height());
  platform::ModalWindow::resizeEvent(event);
}

void UpdateDlg::Event_Open() {
  for (QWidget* w : std::initializer_list<QWidget*>{PBAbort, PBNo, PBOk, PBYes, ProgBarURL})
    w->setFixedHeight(ButtonHeight);
}

void UpdateDlg::Event_Activate() {
  ProgBarURL->setGeometry(20, 14, width() - 40, ProgBarURL->height());
  ProgBarURL->setValue(0);
  PBAbort->move((width() - PBAbort->width()) / 2, ProgBarURL->y() + ProgBarURL->height() + 5);
  PBAbort->setVisible(true);
  // The window stays hidden when ShowUpdateDialog is false, but the ticker and download still run.
  setVisible(ShowUpdateDialog);
  STProgramIsUpdate->setVisible(false);
  STProgramIsUpdate->setText(StrSearchingUpdates);
  NumberOfTry = 0;
  TimerUpdate->Start();
  // A refused address starts no transfer, so only the ticker runs and tick 16 asks.
  DownloadDescription(WebAdress);
}

void UpdateDlg::TimerUpdate_Action() {
  ++NumberOfTry;
  if (NumberOfTry <= kTicksBeforeAsking) {
    STProgramIsUpdate->setHidden(!STProgramIsUpdate->isHidden());
    return;
  }
  TimerUpdate->Stop();
  platform::MessageBoxRequest question;
  question.icon = platform::MessageIcon::Caution;
  question.title = StrWarning + QStringLiteral(" !");
  question.text = StrResearchAt + u'\n' + WebAdress + u'\n' + StrUnsuccessful;
  question.yesNo = true;
  // A return of 0 counts as yes: the count restarts and another 15 blinks go by before asking
  // again.
  const int answer = platform::ShowMessageBox(question) == 0 ? MBYes : MBNo;
  if (answer == MBYes) {
    NumberOfTry = 0;
    TimerUpdate->Start();
  } else {
    DoAbort();
  }
}

void UpdateDlg::PBYes_Action() { Close(true); }
void UpdateDlg::PBNo_Action() { Close(false); }
void UpdateDlg::PBOk_Action() { Close(false); }
void UpdateDlg::PBAbort_Action() { DoAbort(); }
// Abort, No and Ok all leave IsOk false; only Yes sets it true.
void UpdateDlg::DoAbort() { Close(false); }

void UpdateDlg::Close(bool ok) {
  IsOk = ok;
  TimerUpdate->Stop();
  // Cancelled before the file is removed, so the transfer no longer writes into it.
  if (download_) download_->Cancel();
  DeleteDescription();
  hide();
}

void UpdateDlg::DeleteDescription() {
  // Only our own page: a file the user put under its name since is not touched.
  platform::RemoveIfStillThere(file_);
  file_.close();
}

void UpdateDlg::DownloadDescription(const QString& address) {
  if (Downloading()) return;  // the page on its way serves this activation too
  // A refused address makes no file and no connection.
  if (!platform::Transfer::IsAllowedAddress(address)) return;
  // The page of an earlier activation goes, so that its name serves the new one.
  DeleteDescription();
  // The kept name again when it is still free; a file made there meanwhile is not ours.
  if (!fOnDesk || !platform::CreateExclusive(file_, *fOnDesk)) {
    const std::optional<QString> desktop = platform::DesktopFolder();
    if (!desktop) return;
    const std::optional<QString> created =
        platform::CreateFreeFile(file_, *desktop, kDescriptionBase, kDescriptionExt);
    if (!created) return;
    // The name is kept, so later activations first try to create the same file again.
    fOnDesk = created;
  }
  download_ = std::make_unique<DownloadCURL>();
  download_->BinaryDownLoad = &file_;
  // The page is capped at kPageCapBytes; DescriptionArrived runs with the outcome.
  download_->Perform(address, platform::kPageCapBytes,
                     [this](const platform::TransferResult& r) { DescriptionArrived(r); });
}

void UpdateDlg::DescriptionArrived(const platform::TransferResult& result) {
  // The page stays open, written whole (unbuffered): holding it tells it from a file put
  // under its name later.
  // A failed transfer is not told: the file waits for a button to delete it.
  if (!result.Complete()) return;
  // A second handle reads the page by its path while file_ stays open.
  QFile page(*fOnDesk);
  if (!page.open(QIODevice::ReadOnly)) return;
  const std::optional<QString> title = PageTitle(QString::fromUtf8(page.readAll()));
  page.close();
  if (!title) return;
  TitleHasChanged(*title);
  if (App* app = GetApp()) ActualProgVersion = app->ShortVersion();
  HTMLViewer1->setVisible(ShowUpdateDialog);
  // The viewer loads the page even when hidden; its signals then drive the progress bar and the
  // error box.
  HTMLViewer1->LoadPage(*fOnDesk);
}

void UpdateDlg::TitleHasChanged(const QString&) {}

bool UpdateDlg::IsProgVersionLessThanWebVersion(const QString& program, const QString& web) {
  const QStringList p = program.split(u'.');
  const QStringList w = web.split(u'.');
  // The shorter list must have exactly three fields, and extra fields of the longer are ignored;
  // with "2.0.10" against "2.1.0" the second fields give 0 < 1, so true, and equal versions give
  // false.
  if (std::min(p.size(), w.size()) == 3) {
    // Field by field, as numbers: 2.0.10 is below 2.1.0.
    for (int i = 0; i < 3; ++i) {
      const qint64 a = Field(p[i]), b = Field(w[i]);
      if (a != b) return a < b;
    }
    return false;
  }
  // Any other shape warns once per window, through MsgAlreadyPublished, and always clears
  // ShowUpdateDialog before returning false.
  if (!MsgAlreadyPublished) {
    // A web text holding "Not Found" is taken as a missing page and closes the dialog.
    if (web.contains(QStringLiteral("Not Found"), Qt::CaseInsensitive)) {
      platform::MsgBox(StrDescriptionFile + u'\n' + StrNotFound);
      DoAbort();
    } else {
      platform::MsgBox(StrVersionWarning + u' ' + program + StrVersionOr + u'"' + web + u'"' +
                       StrVersionBadFormat);
    }
    MsgAlreadyPublished = true;
  }
  ShowUpdateDialog = false;
  return false;
}

void UpdateDlg::CheckVersion() {
  platform::CheckComponentVersion(QStringLiteral("UpdateDlg version: ("), QStringLiteral("2.1.3"),
                                  QStringLiteral("2.0.9"));
}

void UpdateDlg::HTMLViewer1_DocumentComplete(const QString&) {}

void UpdateDlg::HTMLViewer1_Error(int, const QString& message) {
  platform::MsgBox(message);
  // Any viewer error is shown to the user and marks NoError false.
  NoError = false;
}

void UpdateDlg::HTMLViewer1_DocumentProgressChanged(const QString&, int percent) {
  // Negative percentages are ignored and values over 100 are capped; repaint draws the bar at once
  // rather than on the next event loop pass.
  if (percent < 0) return;
  ProgBarURL->setValue(std::min(percent, 100));
  ProgBarURL->repaint();
}

UpdateDlg* UpdateDlgInstance() {
  static QPointer<UpdateDlg> window;
  // QPointer goes null when the window is destroyed, so the next call makes a new one.
  if (!window) window = new UpdateDlg;
  return window;
}
