#pragma once
// The web update dialog: fetches the update description page to the desktop, takes its title,
// and waits for an answer while its label blinks; at the 16th tick it asks whether to go on.
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <optional>

#include "platform/ModalWindow.h"
#include "platform/Ticker.h"
#include "platform/Transfer.h"
#include "update/DownloadCURL.h"
#include "update/HtmlViewer.h"

class UpdateDlg : public platform::ModalWindow {
  Q_OBJECT
 public:
  UpdateDlg();
  ~UpdateDlg() override;

  HtmlViewer* HTMLViewer1;
  QPushButton* PBNo;
  QPushButton* PBYes;
  QPushButton* PBOk;
  QLabel* STProgramIsUpdate;
  QProgressBar* ProgBarURL;
  QPushButton* PBAbort;
  platform::Ticker* TimerUpdate;

  bool NoError = false;
  QString ActualProgVersion;
  bool VersionFound = false;
  QString ActualWebVersion;
  QString WebAdress;
  int result = 0;
  bool IsOk = false;
  bool MsgAlreadyPublished = false;
  bool MsgBAlreadyPublished = false;
  int NumberOfTry = 0;
  std::optional<QString> fOnDesk;  // the description file, kept for the window's life

  void Event_Open();
  void Event_Activate() override;
  void TimerUpdate_Action();
  void PBNo_Action();
  void PBYes_Action();
  void PBOk_Action();
  void PBAbort_Action();
  void DoAbort();
  void DownloadDescription(const QString& address);
  void TitleHasChanged(const QString& title);
  bool IsProgVersionLessThanWebVersion(const QString& program, const QString& web);
  void CheckVersion();
  void HTMLViewer1_DocumentComplete(const QString& url);
  void HTMLViewer1_Error(int code, const QString& message);
  void HTMLViewer1_DocumentProgressChanged(const QString& url, int percent);

  bool Downloading() const { return download_ && download_->Running(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DescriptionArrived(const platform::TransferResult& result);
  // Stops the timer and any download, deletes the description file and hides the window.
  void Close(bool ok);
  void DeleteDescription();

  std::unique_ptr<DownloadCURL> download_;
  QFile file_;  // our page, open from its creation until we delete it
};

// The single window, created hidden on first use.
UpdateDlg* UpdateDlgInstance();

// The text between the first <title> and the first </title> after it, letter case ignored;
// none when either is missing.
std::optional<QString> PageTitle(const QString& page);
