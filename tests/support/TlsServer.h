#pragma once
// An https server inside the test process, on 127.0.0.1, with the repository's test
// certificate (tests/data/selfsigned-*.pem, made for 127.0.0.1). Each path serves one reply.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <utility>

namespace testing_support {

struct Reply {
  enum class Length { Announced, Chunked, Close };
  int status = 200;
  QByteArray body;
  Length length = Length::Announced;
  qint64 announce = -1;   // a Content-Length other than the body's size
  qint64 sendBytes = -1;  // send only the first bytes of the body...
  bool stall = false;     // ...then keep the connection open sending nothing (else close)
                          // until SendRest
  QByteArray location;    // a Location header
  QByteArray contentType = "application/octet-stream";
};

class TlsServer {
 public:
  TlsServer();
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  bool Listening() const { return server_.isListening(); }
  // Paths nobody asked to serve get 404 with a short page.
  void Serve(const QByteArray& path, const Reply& reply) { replies_[path] = reply; }
  QString Address(const QByteArray& path, const QString& host = QStringLiteral("127.0.0.1")) const;
  int Connections() const { return connections_; }  // TCP connections accepted
  int Requests() const { return requests_; }        // requests read whole
  // Sends what the stalled replies held back, and ends each as a whole reply ends.
  void SendRest();

  // The server's certificate, to be trusted through the transfer's test seam.
  static QByteArray CertificatePem();
  // A certificate of the same name that the server does not hold.
  static QByteArray OtherCertificatePem();

 private:
  void Answer(QSslSocket* socket, const QByteArray& path);

  QSslServer server_;
  QMap<QByteArray, Reply> replies_;
  QList<QPointer<QSslSocket>> sockets_;
  QList<std::pair<QPointer<QSslSocket>, Reply>> held_;
  int connections_ = 0;
  int requests_ = 0;
};

// Bytes that differ from one position to the next, so that a shifted copy is seen.
QByteArray Pattern(qint64 size);

// A reply of size pattern bytes.
Reply Body(qint64 size, Reply::Length length = Reply::Length::Announced);

}  // namespace testing_support
