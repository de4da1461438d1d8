#pragma once
// One https download, driven by libcurl's multi interface from the Qt event loop.
//
// Every transfer is held to the same limits: https only, redirects included, at most three of
// them; certificate and host name verified; an HTTP error status is a failure; a connection
// must open within 15 s; a transfer slower than 1 byte/s for 30 s is abandoned; the body may
// not exceed the cap its caller gives. No proxy, trust or other setting is taken from the
// environment. An option libcurl refuses to set refuses the whole transfer.
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Size caps of the program's transfers.
constexpr qint64 kPageCapBytes = qint64(1) << 20;       // the feed, the description page
constexpr qint64 kArchiveCapBytes = qint64(256) << 20;  // an update archive

struct TransferResult {
  int code = 0;           // libcurl's result code; 0 when the transfer ended without error
  long status = 0;        // the last HTTP status received; 0 when none
  qint64 written = 0;     // bytes the sink took
  qint64 announced = -1;  // the length the server announced; -1 when none
  QString error;          // why it failed, for people; empty on success

  // Ended without error, with a 2xx status, and all the announced bytes are in the sink.
  bool Complete() const;
};

class Transfer : public QObject {
 public:
  // total is 0 while the server has announced no length.
  using Progress = std::function<void(qint64 total, qint64 done)>;
  using Done = std::function<void(const TransferResult&)>;

  // sink receives the body, in arrival order; it is not owned and must outlive the transfer.
  Transfer(QIODevice* sink, qint64 capBytes, Done done, Progress progress = {},
           QObject* parent = nullptr);
  ~Transfer() override;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Starts fetching address and returns at once. done is told once, from the event loop,
  // also when the address or an option is refused (then before any traffic).
  void Start(const QString& address);
  // Ends a running transfer; done is not told.
  void Cancel();
  bool Running() const;

  // Whether address is one we fetch at all: an https address with a host.
  static bool IsAllowedAddress(const QString& address);

  // For tests only: the certificates (PEM, in memory) that are trusted instead of the
  // system's; empty restores the system's. Nothing else sets it.
  static void SetTrustForTests(const QByteArray& pem);
  // For tests only: how many seconds below 1 byte/s end a transfer; 0 restores 30.
  static void SetStallSecondsForTests(long seconds);

 private:
  class Curl;
  void Finish(const TransferResult& result);

  QIODevice* sink_;
  qint64 cap_;
  Done done_;
  Progress progress_;
  std::unique_ptr<Curl> curl_;
};

}  // namespace platform
