#pragma once
// The loading rule of the sound clips: one attempt per run, whatever its outcome.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/SoundClip.h"

namespace media {

class ClipAccessor {
 public:
  // fileName: the exact name in the resources folder, UTF-8.
  explicit ClipAccessor(const char* fileName) : fileName_(fileName) {}

  // The kept clip, or null. Only the first call opens the file: the clip is marked tried
  // before the attempt, so a failure, or an error thrown by the folder lookup, leaves it null
  // for the rest of the run.
  platform::Sound Get();

  // Drops the kept clip. The clip stays tried, so later calls return null and open nothing.
  void Release();

 private:
  const char* fileName_;
  bool tried_ = false;
  platform::Sound clip_;
};

// The program's clips, each with its own cache and tried flag, in set-up order.
class ClipSet {
 public:
  explicit ClipSet(std::span<const char* const> fileNames);

  platform::Sound Get(std::size_t index) { return clips_.at(index).Get(); }
  // Releases every clip, in set-up order.
  void ReleaseAll();

 private:
  std::vector<ClipAccessor> clips_;
};

}  // namespace media
