/*
 * Makes a folder's plain files and then the folder itself read-only, and undoes this in reverse
 * order on destruction. Running as root sets the file system's immutable flag; otherwise the
 * owner's write bit is removed. The choice is made once in the constructor and reused by the
 * destructor.
 */
#include "ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace testing_support {

namespace {

// Reads the inode flags through a descriptor and sets or clears only the immutable bit, so the
// other flags are kept; false if the open or either ioctl fails.
bool SetImmutable(const QString& path, bool on) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
const QFileDevice::Permissions kWritable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& path) {
  // Only regular files directly in the folder are listed, not subfolders.
  for (const QString& name : QDir(path).entryList(QDir::Files)) entries_ << path + u'/' + name;
  entries_ << path;
  immutable_ = ::geteuid() == 0;
  done_ = true;
  for (const QString& entry : entries_) {
    const bool ok =
        immutable_ ? SetImmutable(entry, true) : QFile::setPermissions(entry, kReadOnly);
    // One failed entry leaves done_ false, but the loop still locks the rest, and the destructor
    // unlocks them all.
    done_ = done_ && ok;
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (immutable_)
      SetImmutable(*it, false);
    else
      QFile::setPermissions(*it, kWritable);
  }
}

}  // namespace testing_support
