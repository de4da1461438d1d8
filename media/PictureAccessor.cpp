/*
 * Loads a picture from the resources folder on demand and keeps the first one that loads. A null
 * result from OpenPicture leaves the accessor empty, so the next Get tries again.
 */
#include "media/PictureAccessor.h"

#include <QString>
#include <string>

#include "media/ResourcesFolder.h"
#include "platform/Errors.h"

namespace media {

platform::Picture PictureAccessor::Get() {
  if (picture_) return picture_;
  const std::optional<platform::FolderItem> folder = ResourcesFolder();
  if (!folder) return picture_;
  const std::optional<platform::FolderItem> file = folder->Child(QString::fromUtf8(fileName_));
  if (!file) throw platform::NilObjectException(std::string("no entry for ") + fileName_);
  picture_ = platform::OpenPicture(*file);
  return picture_;
}

}  // namespace media
