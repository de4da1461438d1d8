/*
 * Gives the running executable's path, preferring a test override when one is set. With no
 * QCoreApplication or an empty path it gives none; otherwise it gives the absolute path.
 */
#include "platform/ApplicationFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

namespace {
QString& ExecutableOverride() {
  static QString path;
  return path;
}
}  // namespace

std::optional<FolderItem> ApplicationExecutable() {
  if (!ExecutableOverride().isEmpty()) return FolderItem(ExecutableOverride());
  if (!QCoreApplication::instance()) return std::nullopt;
  const QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return std::nullopt;
  return FolderItem(QFileInfo(path).absoluteFilePath());
}

void SetApplicationExecutableForTesting(const QString& path) { ExecutableOverride() = path; }

}  // namespace platform
