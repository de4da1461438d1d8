/*
 * Runs a TLS HTTP/1.1 server on localhost whose replies come from a table keyed by path. Each
 * accepted socket gathers bytes until the blank line, takes the path from the request line, and
 * hands it to Answer. Answer writes the head and all or part of the body. A cut reply is either
 * closed or held until SendRest writes the remainder. Connections counts handshakes started;
 * Requests counts request heads read whole.
 */
#include "TlsServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <utility>

namespace testing_support {

namespace {
QByteArray DataFile(const char* name) {
  QFile file(QStringLiteral(COUNTLARK_TEST_DATA "/") + QString::fromLatin1(name));
  // A data file that cannot be read gives an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

// Body bytes as they go on the wire: in chunks of 700 for a chunked reply, ended by the empty
// chunk when last.
QByteArray Framed(const Reply& reply, const QByteArray& bytes, bool last) {
  // A 1500-byte chunked body goes out as "2bc" with 700 bytes, "2bc" with 700, and "64" with 100.
  // With last false there is no terminating zero chunk, so the reply stays open.
  if (reply.length != Reply::Length::Chunked) return bytes;
  QByteArray framed;
  for (qsizetype at = 0; at < bytes.size(); at += 700) {
    const QByteArray chunk = bytes.mid(at, 700);
    framed += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
  }
  if (last) framed += "0\r\n\r\n";
  return framed;
}

}  // namespace

QByteArray TlsServer::CertificatePem() { return DataFile("selfsigned-cert.pem"); }
QByteArray TlsServer::OtherCertificatePem() { return DataFile("other-cert.pem"); }

QByteArray Pattern(qint64 size) {
  QByteArray bytes(size, Qt::Uninitialized);
  // Byte i is 7i plus i/251, modulo 256: i=1 gives 7 and i=251 gives 1758 & 0xff = 222. A copy
  // shifted by any offset therefore fails to match.
  for (qint64 i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
  return bytes;
}

Reply Body(qint64 size, Reply::Length length) {
  Reply r;
  r.body = Pattern(size);
  r.length = length;
  return r;
}

TlsServer::TlsServer() {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(CertificatePem()));
  tls.setPrivateKey(QSslKey(DataFile("selfsigned-key.pem"), QSsl::Rsa));
  server_.setSslConfiguration(tls);
  QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, [this] { ++connections_; });
  QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
    while (server_.hasPendingConnections()) {
      auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection());
      if (!socket) break;
      sockets_.append(socket);
      // The buffer is shared by the handler's copies and kept per socket, so a head that arrives
      // in several reads is joined.
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        const qsizetype end = request->indexOf("\r\n\r\n");
        // Only the head is parsed; once answered, the buffer is cleared, including any bytes read
        // after the blank line.
        if (end < 0) return;
        const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        ++requests_;
        // "GET /a HTTP/1.1" gives "/a"; a one-word request line gives an empty path, which gets
        // 404 unless it is served.
        Answer(socket, first.size() > 1 ? first[1] : QByteArray());
      });
    }
  });
  // Port 0 lets the system choose a free port, which Address reads back.
  server_.listen(QHostAddress::LocalHost, 0);
}

TlsServer::~TlsServer() {
  for (const QPointer<QSslSocket>& socket : sockets_)
    if (socket) socket->abort();
}

QString TlsServer::Address(const QByteArray& path, const QString& host) const {
  return QStringLiteral("https://%1:%2%3")
      .arg(host)
      .arg(server_.serverPort())
      .arg(QString::fromLatin1(path));
}

void TlsServer::Answer(QSslSocket* socket, const QByteArray& path) {
  Reply reply;
  if (replies_.contains(path)) {
    reply = replies_.value(path);
  } else {
    reply.status = 404;
    reply.body = "<html><title>404 Not Found</title></html>";
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + Reason(reply.status) +
                    "\r\nContent-Type: " + reply.contentType + "\r\n";
  if (!reply.location.isEmpty()) head += "Location: " + reply.location + "\r\n";
  // With sendBytes 100 of a 4000-byte body, only 100 bytes go out, while Content-Length still
  // announces 4000 (or announce, if set).
  const QByteArray body = reply.sendBytes >= 0 ? reply.body.left(reply.sendBytes) : reply.body;
  switch (reply.length) {
    case Reply::Length::Announced:
      head += "Content-Length: " +
              QByteArray::number(reply.announce >= 0 ? reply.announce : reply.body.size()) + "\r\n";
      break;
    case Reply::Length::Chunked:
      head += "Transfer-Encoding: chunked\r\n";
      break;
    case Reply::Length::Close:
      head += "Connection: close\r\n";
      break;
  }
  socket->write(head + "\r\n");
  // Framed ends a chunked body only when the whole body is sent, so a cut chunked reply has no
  // zero chunk.
  socket->write(Framed(reply, body, reply.sendBytes < 0));
  const bool whole = reply.sendBytes < 0 && reply.length != Reply::Length::Close;
  // Whole Announced and Chunked replies leave the connection open for more requests.
  if (whole) return;
  if (reply.stall)
    held_.append({socket, reply});
  else
    socket->disconnectFromHost();
}

void TlsServer::SendRest() {
  // std::exchange empties held_ before the loop, so each held reply is finished once; sockets
  // deleted meanwhile read as null through QPointer and are skipped.
  for (const auto& [socket, reply] : std::exchange(held_, {})) {
    if (!socket) continue;
    socket->write(Framed(reply, reply.body.mid(reply.sendBytes), true));
    // Only a Close reply disconnects here; Announced and Chunked replies end through their length
    // or zero chunk.
    if (reply.length == Reply::Length::Close) socket->disconnectFromHost();
  }
}

}  // namespace testing_support
