#pragma once
// Files read by the program are regular files; a named pipe, a device or a folder in their place
// counts as missing, and is never opened in a way that could wait for a writer.
#include <QFile>
#include <QString>

namespace platform {

// True when path names a regular file (a link to one counts).
bool IsRegularFile(const QString& path);

// Opens path for reading when it is a regular file, without blocking whatever it is. On false,
// file is left closed.
bool OpenRegularFile(const QString& path, QFile& file);

}  // namespace platform
