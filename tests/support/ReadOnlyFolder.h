#pragma once
// A folder and the files in it made read-only for as long as the object lives, in a way that binds
// the superuser too: the file system's immutable attribute when the tests run as root (the
// permission bits do not stop root), the permission bits otherwise.
#include <QString>
#include <QStringList>

namespace testing_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& path);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False when the folder could not be made read-only here (no right to set the attribute, or a
  // file system without it); the test should then be skipped.
  bool Done() const { return done_; }

 private:
  QStringList entries_;  // the folder last, so that it is released first
  bool immutable_ = false;
  bool done_ = false;
};

}  // namespace testing_support
