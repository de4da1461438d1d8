#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "platform/ExclusiveFile.h"

namespace platform {

namespace {

bool IsLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

bool IsRegularFile(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

bool OpenRegularFile(const QString& path, QFile& file) {
  if (!IsRegularFile(path)) return false;
  // Checked again on the open descriptor: the name may have been replaced in between, and a
  // pipe opened without O_NONBLOCK would wait for a writer.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

bool ReplaceWithRegularFile(const QString& path, const QByteArray& content,
                            QFileDevice::FileError& error) {
  if (!IsLink(path) || IsRegularFile(path)) {
    // Unbuffered, so that a short write (a full disk) is seen here and never committed.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(content) == content.size() && file.commit())
      return true;
    error = file.error();
    file.cancelWriting();
    return false;
  }
  // QSaveFile would write through the link: the new file is made beside it and renamed onto
  // the link's own name, which rename(2) replaces without following.
  const QFileInfo info(path);
  QFile aside;
  const std::optional<QString> asidePath =
      CreateFreeFile(aside, info.absolutePath(), u'.' + info.fileName(), QStringLiteral(".new"));
  if (!asidePath) {
    error = aside.error();
    return false;
  }
  const bool written = aside.write(content) == content.size();
  ::fsync(aside.handle());  // as QSaveFile does: a file system without it is no failure
  error = written ? QFileDevice::NoError : QFileDevice::WriteError;
  aside.close();
  if (written &&
      ::rename(QFile::encodeName(*asidePath).constData(), QFile::encodeName(path).constData()) == 0)
    return true;
  if (written) error = QFileDevice::RenameError;
  QFile::remove(*asidePath);
  return false;
}

}  // namespace platform
