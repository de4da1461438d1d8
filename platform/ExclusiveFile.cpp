/*
 * Creates and renames files so that an existing name, a link included, is never overwritten,
 * counting up a number in the name until one is free. Creation relies on the framework's new-only
 * open. Renaming uses renameat2 without replacing, falling back to link and unlink.
 * RemoveIfStillThere compares the device and inode of the open file with what stands at its path
 * before unlinking.
 */
#include "platform/ExclusiveFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <limits>

namespace platform {

namespace {

// rename(2) without replacing: renameat2 where the file system knows it, else a hard link
// and unlink, which refuses an existing name just the same.
int RenameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(),
              RENAME_NOREPLACE) == 0)
    return 0;
  // EINVAL or ENOSYS means the file system or kernel lacks the flag; any other error, EEXIST
  // included, goes back to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (link(from.constData(), to.constData()) != 0) return errno;
  // The new link already holds the file, so a failed unlink leaves it under both names rather than
  // losing it.
  unlink(from.constData());
  return 0;
}

}  // namespace

QString NumberedName(const QString& base, const QString& ext, int n) {
  // For example, base "a" and ext ".txt": n 0 gives "a.txt", n 2 gives "a (2).txt".
  if (n == 0) return base + ext;
  return base + QStringLiteral(" (") + QString::number(n) + u')' + ext;
}

bool PathTaken(const QString& path) {
  struct stat st;
  // lstat does not follow links, so a dangling link still counts as taken.
  return lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool CreateExclusive(QFile& file, const QString& path) {
  file.setFileName(path);
  return file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

std::optional<QString> CreateFreeFile(QFile& file, const QString& folder, const QString& base,
                                      const QString& ext, int first) {
  for (int n = first; n < std::numeric_limits<int>::max(); ++n) {
    const QString path = folder + u'/' + NumberedName(base, ext, n);
    if (CreateExclusive(file, path)) return path;
    if (!PathTaken(path)) return std::nullopt;  // not a clash: the folder refuses
  }
  return std::nullopt;
}

bool RemoveIfStillThere(const QFile& file) {
  // While the file is open its inode cannot be given to another file.
  struct stat held, there;
  if (!file.isOpen() || fstat(file.handle(), &held) != 0) return false;
  const QByteArray path = QFile::encodeName(file.fileName());
  if (lstat(path.constData(), &there) != 0) return false;
  if (there.st_dev != held.st_dev || there.st_ino != held.st_ino) return false;
  return unlink(path.constData()) == 0;
}

std::optional<QString> RenameToFreeName(const QString& from, const QString& folder,
                                        const QString& base, const QString& ext, int first) {
  const QByteArray source = QFile::encodeName(from);
  for (int n = first; n < std::numeric_limits<int>::max(); ++n) {
    const QString path = folder + u'/' + NumberedName(base, ext, n);
    const int error = RenameNoReplace(source, QFile::encodeName(path));
    if (error == 0) return path;
    if (error != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
