#pragma once
// Files read by the program are regular files; a named pipe, a device or a folder in their place
// counts as missing, and is never opened in a way that could wait for a writer. A file written
// anew is written aside and renamed into place, and follows a link only to a regular file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

// True when path names a regular file (a link to one counts).
bool IsRegularFile(const QString& path);

// Opens path for reading when it is a regular file, without blocking whatever it is. On false,
// file is left closed.
bool OpenRegularFile(const QString& path, QFile& file);

// Replaces what stands at path with a regular file holding content; a failure leaves the old
// entry whole and gives the error. A link to a regular file has its target replaced (the file
// may be kept elsewhere on purpose); a link to anything else (a pipe, a device, a folder,
// nothing) is replaced itself, so that its target is never written.
bool ReplaceWithRegularFile(const QString& path, const QByteArray& content,
                            QFileDevice::FileError& error);

}  // namespace platform
