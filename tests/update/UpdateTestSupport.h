#pragma once
// Files and a local listener for the update tests; nothing here reaches beyond 127.0.0.1.
#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include <QFile>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include "TestSounds.h"
#include "platform/Desktop.h"

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace update_tests {

inline bool WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A desktop of the test's own, given to the program for the test's life.
class TestDesktop {
 public:
  TestDesktop() { platform::SetDesktopFolderForTests(dir_.path()); }
  ~TestDesktop() { platform::SetDesktopFolderForTests(std::nullopt); }
  bool isValid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }
  QString On(const QString& name) const { return dir_.path() + "/" + name; }
  QStringList Files() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir dir_;
};

// Waits until a transfer has ended, then lets its outcome, told from the loop, arrive.
inline bool SettleAfter(const std::function<bool()>& running) {
  const bool ended = testing_support::WaitUntil([&] { return !running(); }, 30000);
  testing_support::WaitUntil([] { return false; }, 50);
  return ended;
}

// A listener on 127.0.0.1 that counts connections and answers each with bytes that are not TLS.
class LocalListener {
 public:
  LocalListener() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        socket->write("HTTP/1.1 200 OK\r\n\r\nnot tls\r\n");
        socket->disconnectFromHost();
      }
    });
  }
  bool Listening() const { return server_.isListening(); }
  int Connections() const { return connections_; }
  QString Address(const QString& scheme) const {
    return QStringLiteral("%1://127.0.0.1:%2/countlark-appcast.xml")
        .arg(scheme)
        .arg(server_.serverPort());
  }

 private:
  QTcpServer server_;
  int connections_ = 0;
};

}  // namespace update_tests
