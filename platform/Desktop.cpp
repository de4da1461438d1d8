/*
 * Picks the download folder: a test folder when one is set, else the first existing one of the
 * desktop and download locations.
 */
#include "platform/Desktop.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
std::optional<QString> testFolder;

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }
}  // namespace

std::optional<QString> DesktopFolder() {
  if (testFolder) {
    // A test folder that does not exist gives none rather than falling back to the system folders.
    if (IsFolder(*testFolder)) return testFolder;
    return std::nullopt;
  }
  for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DownloadLocation}) {
    const QString path = QStandardPaths::writableLocation(location);
    if (IsFolder(path)) return path;
  }
  return std::nullopt;
}

void SetDesktopFolderForTests(std::optional<QString> folder) { testFolder = std::move(folder); }

}  // namespace platform
