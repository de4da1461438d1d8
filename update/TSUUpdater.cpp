#include "update/TSUUpdater.h"

#include <QDebug>
#include <QListWidget>

#include "platform/VersionCheck.h"
#include "update/WEventLog.h"

TSUUpdater::TSUUpdater(QObject* parent) : platform::UpdaterFramework(parent) {}

void TSUUpdater::Event_didFindValidUpdate(const platform::AppcastItem& item) {
  log(QStringLiteral("didFindValidUpdate"));
  log(QStringLiteral("Title: ") + item.Title);
  log(QStringLiteral("Version: ") + item.DisplayVersionString);
  log(QStringLiteral("DSA Signature: ") + item.DSASignature);
}

void TSUUpdater::Event_didFinishLoadingAppcast(const platform::Appcast&) {
  log(QStringLiteral("didFinishLoadingAppcast"));
}

void TSUUpdater::Event_updaterDidNotFindUpdate() { log(QStringLiteral("updaterDidNotFindUpdate")); }

void TSUUpdater::Event_willInstallUpdate(const platform::AppcastItem&) {
  log(QStringLiteral("willInstallUpdate"));
}

void TSUUpdater::CheckVersion() {
  platform::CheckComponentVersion(QStringLiteral("TSUUpdater version: ("), QStringLiteral("2.0.0"),
                                  QStringLiteral("2.0.0"));
}

void TSUUpdater::log(const QString& message) {
  // stderr stands in for the system debug log.
  qInfo().noquote() << message;
  WEventLogInstance()->List()->addItem(message);
}
