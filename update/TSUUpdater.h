#pragma once
// The program's updater: logs the updater framework's events.
#include <QString>

#include "platform/UpdaterFramework.h"

class TSUUpdater : public platform::UpdaterFramework {
  Q_OBJECT
 public:
  explicit TSUUpdater(QObject* parent = nullptr);

  void Event_didFindValidUpdate(const platform::AppcastItem& item) override;
  void Event_didFinishLoadingAppcast(const platform::Appcast& appcast) override;
  void Event_updaterDidNotFindUpdate() override;
  void Event_willInstallUpdate(const platform::AppcastItem& item) override;
  void CheckVersion();

 protected:
  // The check's box in the program's language.
  QString FeedFailedText(const QString& address) const override;
  QString UpdateFoundText(const platform::AppcastItem& item, const QString& running) const override;
  QString UpToDateText(const QString& running) const override;

 private:
  // One bare line to the system debug log and one row of the event log window.
  void log(const QString& message);
};
