#pragma once
// One download into an open stream, whose progress shows in the shared download window.
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Transfer.h"

class DownloadCURL {
 public:
  DownloadCURL();
  ~DownloadCURL();
  DownloadCURL(const DownloadCURL&) = delete;
  DownloadCURL& operator=(const DownloadCURL&) = delete;

  // Receives the body; set before Perform, not owned.
  QIODevice* BinaryDownLoad = nullptr;
  int Percent = 0;  // not used
  // The length the server announced, as the progress last told it; 0 while none.
  double Size = 0;

  // Starts fetching address and returns at once; done is told from the event loop.
  void Perform(const QString& address, qint64 capBytes,
               std::function<void(const platform::TransferResult&)> done);
  // Ends a running transfer; done is not told.
  void Cancel();
  bool Running() const;

  // Shows the progress in the download window; false lets the transfer go on.
  bool Event_Progress(qint64 total, qint64 done);

 private:
  std::unique_ptr<platform::Transfer> transfer_;
};
