#pragma once
// Our own small application updater, loaded from a framework folder beside the executable.
//
// The framework folder must hold the manifest "Info.ini" with the line
//   FormatVersion=1
// The feed address is read from the application's settings, "Info.ini" in the Resources folder
// (the folder "Resources" beside the executable's folder), key SUFeedURL; only https is taken.
// Both files are lines "key=value"; blank lines and lines starting with '#' are skipped.
//
// The feed is a small RSS file; each <item> has a <title> and an <enclosure> with the attributes
// sparkle:version (the dotted version compared with the running one),
// sparkle:shortVersionString (shown to people; sparkle:version when absent) and
// sparkle:dsaSignature.
//
// This updater never installs anything and never runs downloaded code: it only tells whether a
// newer version is published and where the maker offers it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/FolderItem.h"

class QBuffer;

namespace platform {

class Transfer;
struct TransferResult;

// The framework's own error; callers show Message().
class UpdaterFrameworkException : public std::runtime_error {
 public:
  explicit UpdaterFrameworkException(const QString& message);
  QString Message() const { return message_; }

 private:
  QString message_;
};

struct AppcastItem {
  QString Title;
  QString VersionString;         // sparkle:version
  QString DisplayVersionString;  // sparkle:shortVersionString, else sparkle:version
  QString DSASignature;
};

struct Appcast {
  QList<AppcastItem> Items;  // in feed order
};

// The feed's items; none when the text is not a well-formed RSS document.
std::optional<Appcast> ParseAppcast(const QByteArray& feed);

// Dotted numeric versions, missing fields counting as 0 ("1.2" == "1.2.0").
// Negative, positive or 0; none when either text is not digits separated by single dots.
std::optional<int> CompareVersions(const QString& a, const QString& b);

// The item of highest valid version when it is above running; items whose version cannot be
// read are passed over.
std::optional<AppcastItem> FindUpdate(const Appcast& appcast, const QString& runningVersion);

// The running program's version, "major.minor.bug".
QString RunningVersion();

// The https feed address of the application's settings; throws UpdaterFrameworkException when
// the settings, the key or an https address with a host is missing.
QString FeedAddress();

// Key/value lines of a settings or manifest file; none when the file cannot be read.
std::optional<QList<std::pair<QString, QString>>> ReadKeyValueFile(const QString& path);

class UpdaterFramework : public QObject {
  Q_OBJECT
 public:
  // True when folder exists and holds a manifest of a format we know. The last load's outcome
  // is remembered; an updater can be constructed only while the framework is loaded.
  static bool LoadFramework(const FolderItem& folder);
  static bool IsLoaded();

  // Throws UpdaterFrameworkException when the framework is not loaded.
  explicit UpdaterFramework(QObject* parent = nullptr);
  ~UpdaterFramework() override;

  // Both start an asynchronous check and return at once; a check already running is left to
  // finish and the request dropped. Throw UpdaterFrameworkException for a missing or refused
  // feed address, before any network traffic.
  // Interactive: the result (or the failure to load the feed) is told in one message box.
  void checkForUpdates();
  // Silent: only the events.
  void checkForUpdateInformation();

  // From the start of a check until its result has been told.
  bool IsChecking() const;

 protected:
  // The events, raised on the main thread from the event loop.
  virtual void Event_didFinishLoadingAppcast(const Appcast& appcast) { (void)appcast; }
  virtual void Event_didFindValidUpdate(const AppcastItem& item) { (void)item; }
  virtual void Event_updaterDidNotFindUpdate() {}
  // Never raised: nothing is ever installed. Present so that the four events stay together.
  virtual void Event_willInstallUpdate(const AppcastItem& item) { (void)item; }

  // The texts of the interactive check's one box; the program gives them in its language.
  virtual QString FeedFailedText(const QString& address) const;
  virtual QString UpdateFoundText(const AppcastItem& item, const QString& running) const;
  virtual QString UpToDateText(const QString& running) const;

 private:
  void Start(bool interactive);
  void Finished(const TransferResult& result, const QString& address, bool interactive);

  std::unique_ptr<QBuffer> feed_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace platform
