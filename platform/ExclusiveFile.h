#pragma once
// New files that never replace anything: created with exclusive creation, which also refuses
// every symbolic link, dangling or not, and renamed without replacing.
#include <QFile>
#include <QString>
#include <optional>

namespace platform {

// base + ext for n = 0, base + " (n)" + ext from n = 1 on.
QString NumberedName(const QString& base, const QString& ext, int n);

// Whether anything, a dangling link included, stands at path.
bool PathTaken(const QString& path);

// Opens file on path for writing, only when nothing stands there; the file is unbuffered, so
// that a failing write is seen at once.
bool CreateExclusive(QFile& file, const QString& path);

// Creates, in folder, the first numbered name from n = first on that is free, and opens it as
// CreateExclusive does. The name taken; none when creation fails for another reason than a
// taken name.
std::optional<QString> CreateFreeFile(QFile& file, const QString& folder, const QString& base,
                                      const QString& ext, int first = 0);

// Removes the path of file, which is open, only when that very file still stands there: not a
// file or link put in its place since. Whether it was removed.
bool RemoveIfStillThere(const QFile& file);

// Renames from to the first free numbered name in folder, from n = first on, never replacing
// anything. The path taken; none when the rename fails for another reason than a taken name.
std::optional<QString> RenameToFreeName(const QString& from, const QString& folder,
                                        const QString& base, const QString& ext, int first = 0);

}  // namespace platform
