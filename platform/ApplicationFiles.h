#pragma once
// Where the running program lives.
#include <optional>

#include "platform/FolderItem.h"

namespace platform {

// The running executable, from the process itself (never argv or the working directory).
std::optional<FolderItem> ApplicationExecutable();

// Tests place a make-believe executable so that bundle lookups happen in a folder they own.
// An empty path restores the real executable.
void SetApplicationExecutableForTesting(const QString& path);

}  // namespace platform
