// The update feed as it comes from the network, and the choice of the update it offers.
#include <QByteArray>

#include "FuzzTargets.h"
#include "platform/UpdaterFramework.h"

namespace fuzzing {

void UpdateFeedTarget(const std::uint8_t* data, std::size_t size) {
  // Bytes the parser refuses end the input with nothing checked.
  const QByteArray feed(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::optional<platform::Appcast> appcast = platform::ParseAppcast(feed);
  if (!appcast) return;
  for (const platform::AppcastItem& item : appcast->Items) {
    Check(item.Title == item.Title.trimmed(), "an untrimmed title");
    Check(item.VersionString.isEmpty() || !item.DisplayVersionString.isEmpty(),
          "an item with a version but nothing to show");
  }

  // The running version is fixed, so each input tests the choice against the same version.
  const QString running = QStringLiteral("1.0.0");
  const std::optional<platform::AppcastItem> update = platform::FindUpdate(*appcast, running);
  for (const platform::AppcastItem& item : appcast->Items) {
    const std::optional<int> againstRunning =
        platform::CompareVersions(item.VersionString, running);
    // Items whose version cannot be compared with the running one, or is not newer, are skipped.
    if (!againstRunning || *againstRunning <= 0) continue;
    Check(update.has_value(), "a newer item was not offered: " + item.VersionString.toStdString());
    // value_or(1) counts an item that cannot be compared with the offered one as a failure; with
    // items 1.2 and 2.0 the offer must be 2.0.
    Check(platform::CompareVersions(item.VersionString, update->VersionString).value_or(1) <= 0,
          "an item newer than the offered one: " + item.VersionString.toStdString());
  }
  if (update)
    Check(platform::CompareVersions(update->VersionString, running).value_or(0) > 0,
          "offered a version that is not newer: " + update->VersionString.toStdString());
}

}  // namespace fuzzing
