#pragma once
// Catches the addresses the program asks the desktop to open (browser, mail program) while it
// lives, so that a test opens nothing for real.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace dialogs_test {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() {
    for (const char* scheme : kSchemes)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~UrlCatcher() override {
    for (const char* scheme : kSchemes)
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "mailto"};
};

}  // namespace dialogs_test
