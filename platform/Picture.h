#pragma once
// Pictures loaded from JPEG or PNG files.
#include <QPixmap>
#include <memory>

#include "platform/FolderItem.h"

namespace platform {

using Picture = std::shared_ptr<const QPixmap>;

// The picture in the file, or null when it is missing or not a readable JPEG or PNG.
Picture OpenPicture(const FolderItem& file);

}  // namespace platform
