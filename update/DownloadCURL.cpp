#include "update/DownloadCURL.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "update/WLoadUpdate.h"

DownloadCURL::DownloadCURL() = default;
DownloadCURL::~DownloadCURL() = default;

void DownloadCURL::Perform(const QString& address, qint64 capBytes,
                           std::function<void(const platform::TransferResult&)> done) {
  transfer_ = std::make_unique<platform::Transfer>(
      BinaryDownLoad, capBytes, std::move(done),
      [this](qint64 total, qint64 received) { Event_Progress(total, received); });
  transfer_->Start(address);
}

void DownloadCURL::Cancel() {
  if (transfer_) transfer_->Cancel();
}

bool DownloadCURL::Running() const { return transfer_ && transfer_->Running(); }

bool DownloadCURL::Event_Progress(qint64 total, qint64 done) {
  // Reached through its accessor: a window closed meanwhile is made again, hidden.
  WLoadUpdate* window = WLoadUpdateInstance();
  int p = 0;
  if (total <= 0) {
    Size = 0;
  } else {
    // A server may send more than it announced: the bar stays within its range.
    p = int(std::clamp(double(done) / double(total) * 100.0, 0.0, 100.0));
    window->PBProgress->setValue(p);
    window->PBProgress->repaint();
    Size = double(total);
    window->PBCancel->setVisible(false);
  }
  window->Result->setText(QString::number(p) + QStringLiteral(" %"));
  window->Result->repaint();
  return false;
}
