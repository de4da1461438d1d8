#include "media/ClipAccessor.h"

#include <QString>
#include <string>
#include <utility>

#include "media/ResourcesFolder.h"
#include "platform/Errors.h"

namespace media {

platform::Sound ClipAccessor::Get() {
  if (tried_) return clip_;
  tried_ = true;
  const std::optional<platform::FolderItem> folder = ResourcesFolder();
  if (folder) {
    const std::optional<platform::FolderItem> file = folder->Child(QString::fromUtf8(fileName_));
    if (!file) throw platform::NilObjectException(std::string("no entry for ") + fileName_);
    clip_ = platform::OpenSound(*file);
  }
  return clip_;
}

void ClipAccessor::Release() {
  // Empty the cache first, then let go of the clip: whoever else holds it keeps it alive.
  platform::Sound held = std::exchange(clip_, nullptr);
  held.reset();
}

ClipSet::ClipSet(std::span<const char* const> fileNames) {
  clips_.reserve(fileNames.size());
  for (const char* name : fileNames) clips_.emplace_back(name);
}

void ClipSet::ReleaseAll() {
  for (ClipAccessor& clip : clips_) clip.Release();
}

}  // namespace media
