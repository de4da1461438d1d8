/*
 * Walks up from the executable and names the "Resources" entry there. For example,
 * /x/Contents/MacOS/app gives its folder /x/Contents/MacOS, that folder's parent /x/Contents, and
 * then /x/Contents/Resources.
 */
#include "media/ResourcesFolder.h"

#include "platform/ApplicationFiles.h"
#include "platform/Errors.h"

namespace media {

std::optional<platform::FolderItem> ResourcesFolder() {
  const std::optional<platform::FolderItem> executable = platform::ApplicationExecutable();
  if (!executable) throw platform::NilObjectException("no application executable");
  const std::optional<platform::FolderItem> binFolder = executable->Parent();
  if (!binFolder) throw platform::NilObjectException("the executable has no folder");
  const std::optional<platform::FolderItem> contents = binFolder->Parent();
  if (!contents) throw platform::NilObjectException("the executable's folder has no parent");
  return contents->Child(QStringLiteral("Resources"));
}

}  // namespace media
