#pragma once
// The window that downloads an update archive to the desktop. Nothing downloaded is ever run,
// opened or unpacked: "Do update" only closes the window.
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "platform/ModalWindow.h"
#include "platform/Transfer.h"
#include "update/DownloadCURL.h"

class WLoadUpdate : public platform::ModalWindow {
  Q_OBJECT
 public:
  WLoadUpdate();
  ~WLoadUpdate() override;

  QLabel* LabelUrl;
  QLabel* Result;
  QProgressBar* PBProgress;
  QPushButton* PBGo;
  QPushButton* PBCancel;
  QPushButton* PBUpdate;

  // The last download of this window succeeded.
  bool IsOk = false;

  void PBGo_Action();
  void PBCancel_Action();
  void PBUpdate_Action();
  void Event_Activate() override;

  // Picks a free name on the desktop and downloads UpdateURL to it.
  void Download();
  // Downloads address into file, through file + ".part", and shows the outcome.
  void DoDownload(const QString& address, const QString& file);
  bool Downloading() const { return d && d->Running(); }

 private:
  void Finished(const platform::TransferResult& result);
  void ShowFailure(const QString& name, qint64 written);
  void ShowError(int code);
  void DropPart();
  // Ends a running transfer and leaves nothing of it behind, as closing the window does.
  void AbandonDownload();

  std::unique_ptr<DownloadCURL> d;
  QFile part_;
  QString folder_, base_;
  int number_ = 0;  // the free name's number
};

// The single window, created hidden on first use and again after it was closed.
WLoadUpdate* WLoadUpdateInstance();

// A blank before every third character, counted from the right: 1234567 gives 1 234 567.
QString GroupThousands(const QString& text);
