#pragma once
// A file or folder named by its absolute path, whether or not it exists.
#include <QString>
#include <optional>

namespace platform {

class FolderItem {
 public:
  explicit FolderItem(const QString& absolutePath);

  const QString& Path() const { return path_; }
  QString Name() const;
  bool Exists() const;
  bool IsDirectory() const;
  // The folder that holds this item; none for the root.
  std::optional<FolderItem> Parent() const;
  // The entry of name inside this folder; formed even when neither exists.
  // Names holding a path separator or "." / ".." give none: an entry stays inside its folder.
  std::optional<FolderItem> Child(const QString& name) const;

  friend bool operator==(const FolderItem&, const FolderItem&) = default;

 private:
  QString path_;
};

}  // namespace platform
