/*
 * Logs each event the updater framework reports, to the debug output and as a row of the event log
 * window, and builds the localised texts the framework shows after a check.
 */
#include "update/TSUUpdater.h"

#include <QDebug>
#include <QListWidget>

#include "i18n/AppTexts.h"
#include "platform/VersionCheck.h"
#include "update/Updater.h"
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
  // The event log window is made on the first logged event if it does not exist yet.
  WEventLogInstance()->List()->addItem(message);
}

namespace {
// One blank between two pieces, unless one of them brings it already.
QString Joined(const QString& a, const QString& b) {
  // Example: "There is a newer version (2.1.3) of " ends in a blank, so it is joined as is; the
  // German ") von" ends without one, so a blank goes before the name.
  if (a.isEmpty() || b.isEmpty() || a.back().isSpace() || b.front().isSpace()) return a + b;
  return a + u' ' + b;
}
}  // namespace

QString TSUUpdater::FeedFailedText(const QString& address) const {
  return StrResearchAt + u'\n' + address + u'\n' + StrNotFoundShort;
}

// The running version is not used: the text is the new version in a sentence with the program's
// name, a period, then two more lines.
QString TSUUpdater::UpdateFoundText(const platform::AppcastItem& item, const QString&) const {
  return Joined(StrNewerVersion + item.DisplayVersionString + StrVersionOf, StrAppName) + u'.' +
         u'\n' + StrForUpdates + u'\n' + ProductsPageURL;
}

QString TSUUpdater::UpToDateText(const QString&) const {
  return StrYourApplication + StrAppName + StrIsUpToDate;
}
