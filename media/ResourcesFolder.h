#pragma once
// Where the program's pictures and clips lie.
#include <optional>

#include "platform/FolderItem.h"

namespace media {

// The entry "Resources" in the parent of the folder that holds the executable, looked up anew
// at every call (it is never cached). The entry is formed whether or not the folder exists.
// Throws platform::NilObjectException when the executable, its folder or that folder's parent
// cannot be had.
std::optional<platform::FolderItem> ResourcesFolder();

}  // namespace media
