/*
 * Downloads the update archive at UpdateURL onto the desktop and shows the outcome in the window.
 * PBGo_Action calls Download, which picks the first free numbered name. DoDownload then checks the
 * address, creates name + ".part" and starts a DownloadCURL whose callback is Finished. Finished
 * either renames the part file to a free final name or reports an error or failure. DropPart
 * removes the part file on every ending path, and AbandonDownload (used by Cancel and by the
 * destructor) also cancels the transfer.
 */
#include "update/WLoadUpdate.h"

#include <QFileInfo>
#include <QPointer>
#include <limits>

#include "i18n/AppTexts.h"
#include "platform/Beep.h"
#include "platform/Desktop.h"
#include "platform/ExclusiveFile.h"
#include "update/Updater.h"

namespace {
// Anything shorter is a server's error page, not an archive.
constexpr qint64 kMinimumArchiveBytes = 512;
// The transfer writes under this suffix, so an unfinished file never carries the final archive
// name.
const QString kPartSuffix = QStringLiteral(".part");

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect r) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(r);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, Qt::Alignment align, QRect r) {
  // The label text is only a placeholder until Event_Activate or a result replaces it.
  auto* l = new QLabel(QStringLiteral("Sans_titre"), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(align | Qt::AlignVCenter);
  l->setGeometry(r);
  return l;
}
}  // namespace

WLoadUpdate::WLoadUpdate() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("WLoadUpdate"));
  setAttribute(Qt::WA_DeleteOnClose);  // closing ends the instance
  SetCentredOnMainScreen(true);
  setWindowTitle(QStringLiteral("Sans_titre"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(600, 142);
  LabelUrl = Label(this, "LabelUrl", Qt::AlignLeft, {20, 14, 564, 20});
  Result = Label(this, "Result", Qt::AlignHCenter, {20, 72, 564, 20});
  PBProgress = new QProgressBar(this);
  PBProgress->setObjectName(QStringLiteral("PBProgress"));
  PBProgress->setGeometry(20, 46, 564, 15);
  PBProgress->setRange(0, 100);
  PBProgress->setValue(0);
  PBProgress->setVisible(false);
  PBGo = Button(this, "PBGo", QStringLiteral("Télécharger la mise à jour"), {20, 104, 186, 22});
  SetDefaultButton(PBGo);
  PBCancel = Button(this, "PBCancel", QStringLiteral("Cancel"), {398, 104, 186, 22});
  PBCancel->setVisible(false);
  PBUpdate = Button(this, "PBUpdate", QStringLiteral("Mettre à jour"), {218, 104, 168, 22});
  PBUpdate->setVisible(false);
  connect(PBGo, &QPushButton::clicked, this, [this] { PBGo_Action(); });
  connect(PBCancel, &QPushButton::clicked, this, [this] { PBCancel_Action(); });
  connect(PBUpdate, &QPushButton::clicked, this, [this] { PBUpdate_Action(); });
}

// Ends any transfer and removes its part file before the members are destroyed.
WLoadUpdate::~WLoadUpdate() { AbandonDownload(); }

// Puts the window back in its starting state each time it is activated: progress at 0, Go and
// Cancel shown, Update hidden, UpdateFile cleared.
void WLoadUpdate::Event_Activate() {
  if (Downloading()) return;  // a return to the window must not lose a running download
  IsOk = false;
  for (QWidget* w : {PBCancel, PBUpdate, PBGo}) w->setFixedHeight(ButtonHeight);
  PBCancel->setVisible(true);
  PBUpdate->setVisible(false);
  PBCancel->setText(StrCancel);
  PBGo->setVisible(true);
  PBProgress->setFixedHeight(15);
  PBProgress->setVisible(true);
  LabelUrl->setFixedHeight(ButtonHeight);
  Result->setFixedHeight(ButtonHeight);
  PBProgress->setValue(0);
  Result->setText(QString());
  LabelUrl->setText(UpdateURL);
  LabelUrl->update();
  UpdateFile.clear();
  repaint();
}

void WLoadUpdate::PBGo_Action() {
  if (Downloading()) return;
  PBProgress->setFixedHeight(15);
  LabelUrl->setFixedHeight(ButtonHeight);
  Result->setFixedHeight(ButtonHeight);
  PBProgress->setValue(0);
  PBProgress->setVisible(true);
  Download();
}

void WLoadUpdate::PBCancel_Action() {
  // The user said no: a transfer still running must not land on the desktop afterwards.
  if (Downloading()) AbandonDownload();
  IsOk = false;
  hide();
}

void WLoadUpdate::AbandonDownload() {
  if (d) d->Cancel();
  DropPart();
}

void WLoadUpdate::PBUpdate_Action() { hide(); }

// Takes the base name by removing the first occurrence of UpdateFileExt from UpdateFileName,
// wherever it sits: "pkg.zip" with ".zip" gives "pkg".
void WLoadUpdate::Download() {
  base_ = UpdateFileName;
  if (!UpdateFileExt.isEmpty()) {
    const qsizetype at = base_.indexOf(UpdateFileExt);
    if (at >= 0) base_.remove(at, UpdateFileExt.size());
  }
  const std::optional<QString> desktop = platform::DesktopFolder();
  // Without a desktop folder, folder_ stays empty and the search loop is skipped, so DoDownload
  // reports a failure with 0 bytes.
  folder_ = desktop.value_or(QString());
  // The first name free both as itself and as its part file.
  number_ = 0;
  // The upper bound keeps number_ from overflowing when every name is taken.
  while (desktop && number_ < std::numeric_limits<int>::max()) {
    const QString candidate =
        folder_ + u'/' + platform::NumberedName(base_, UpdateFileExt, number_);
    if (!platform::PathTaken(candidate) && !platform::PathTaken(candidate + kPartSuffix)) break;
    ++number_;
  }
  UpdateFile = folder_ + u'/' + platform::NumberedName(base_, UpdateFileExt, number_);
  Result->setText(QString());
  PBProgress->setVisible(true);
  DoDownload(UpdateURL, UpdateFile);
}

void WLoadUpdate::DoDownload(const QString& address, const QString& file) {
  if (Downloading()) return;
  // A finished downloader and any leftover part file are dropped before a new transfer starts.
  d.reset();
  DropPart();
  if (!platform::Transfer::IsAllowedAddress(address)) {
    // Refused before anything is made or sent.
    ShowError(address.isEmpty() ? 3 : 1);
    return;
  }
  if (folder_.isEmpty() || !platform::CreateExclusive(part_, file + kPartSuffix)) {
    ShowFailure(QFileInfo(file).fileName(), 0);
    return;
  }
  d = std::make_unique<DownloadCURL>();
  // The downloader writes into part_, which DoDownload has just created.
  d->BinaryDownLoad = &part_;
  d->Perform(address, platform::kArchiveCapBytes,
             [this](const platform::TransferResult& result) { Finished(result); });
}

void WLoadUpdate::Finished(const platform::TransferResult& result) {
  // The file is closed before its size is judged and before it is renamed.
  part_.close();
  const QString name = QFileInfo(UpdateFile).fileName();
  if (result.code != 0) {
    ShowError(result.code);
  } else if (!result.Complete() || result.written < kMinimumArchiveBytes) {
    ShowFailure(name, result.written);
  } else if (const std::optional<QString> kept = platform::RenameToFreeName(
                 part_.fileName(), folder_, base_, UpdateFileExt, number_)) {
    // Renamed without replacing: a file made meanwhile under the name is kept.
    part_.setFileName(QString());
    UpdateFile = *kept;
    Result->setText(StrDownloadOk + QStringLiteral(" (") + QFileInfo(*kept).fileName() +
                    QStringLiteral(", ") + GroupThousands(QString::number(result.written)) +
                    QStringLiteral(" octets)"));
    IsOk = true;
    PBUpdate->setVisible(true);
    PBGo->setVisible(false);
    PBCancel->setVisible(true);
  } else {
    ShowFailure(name, result.written);
  }
  // On the failure paths this has already run, so it only catches a part file that is still held.
  DropPart();
  PBProgress->setVisible(false);
}

// Reports a transfer or address error by number, without a beep, and removes the part file.
void WLoadUpdate::ShowError(int code) {
  DropPart();
  Result->setText(QStringLiteral("Result: error # ") + QString::number(code));
  IsOk = false;
  PBUpdate->setVisible(false);
  PBCancel->setVisible(true);
  PBProgress->setVisible(false);
}

// Reports a failed or too-short download with its byte count and a beep.
void WLoadUpdate::ShowFailure(const QString& name, qint64 written) {
  DropPart();
  Result->setText(StrDownloadFailed + QStringLiteral(" (") + name + QStringLiteral(", ") +
                  GroupThousands(QString::number(written)) + QStringLiteral(" octets)"));
  platform::Beep();
  IsOk = false;
  PBUpdate->setVisible(false);
  PBCancel->setVisible(true);
  PBProgress->setVisible(false);
}

void WLoadUpdate::DropPart() {
  // Only our own part file, while we still hold it or just closed it.
  if (part_.fileName().isEmpty()) return;
  part_.close();
  // The existence check avoids removing a path that is already gone.
  if (platform::PathTaken(part_.fileName())) QFile::remove(part_.fileName());
  part_.setFileName(QString());
}

WLoadUpdate* WLoadUpdateInstance() {
  // QPointer becomes null once WA_DeleteOnClose deletes the window, so the next call builds a
  // fresh one.
  static QPointer<WLoadUpdate> window;
  if (!window) window = new WLoadUpdate;
  return window;
}

QString GroupThousands(const QString& text) {
  QString result;
  const qsizetype n = text.size();
  // Walks the characters from the right and puts a blank after each character whose position k is
  // 4, 7, 10 and so on. For "12345", k=4 prepends "2 " to give "2 345", then "12 345". Empty text
  // gives empty text.
  for (qsizetype k = 1; k <= n; ++k) {
    const QChar c = text.at(n - k);
    result.prepend((k > 1 && k % 3 == 1) ? QString(c) + u' ' : QString(c));
  }
  return result;
}
