/*
 * Holds a cleaned absolute path and derives the name, parent and children from the text alone;
 * only Exists and IsDirectory look at the disk.
 */
#include "platform/FolderItem.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

FolderItem::FolderItem(const QString& absolutePath) : path_(QDir::cleanPath(absolutePath)) {}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }

bool FolderItem::Exists() const { return QFileInfo::exists(path_); }

bool FolderItem::IsDirectory() const { return QFileInfo(path_).isDir(); }

std::optional<FolderItem> FolderItem::Parent() const {
  if (path_.isEmpty() || path_ == QStringLiteral("/")) return std::nullopt;
  const qsizetype slash = path_.lastIndexOf(u'/');
  if (slash < 0) return std::nullopt;
  // The parent of "/a" is "/"; the parent of "/a/b" is "/a".
  return FolderItem(slash == 0 ? QStringLiteral("/") : path_.left(slash));
}

std::optional<FolderItem> FolderItem::Child(const QString& name) const {
  if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(0)) || name == u"." ||
      name == u"..")
    return std::nullopt;
  // The constructor's cleanPath turns a child of "/" from "//x" into "/x".
  return FolderItem(path_ + u'/' + name);
}

}  // namespace platform
