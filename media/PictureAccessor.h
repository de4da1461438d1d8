#pragma once
// The loading rule of the pictures: keep the first picture that loads, for the whole process;
// until then, try the file again at every call.
#include "platform/Picture.h"

namespace media {

class PictureAccessor {
 public:
  // fileName: the exact name in the resources folder, UTF-8.
  explicit PictureAccessor(const char* fileName) : fileName_(fileName) {}

  // The kept picture, or null while none has loaded. Errors of the folder lookup reach the
  // caller and leave the accessor empty, so the next call tries again.
  platform::Picture Get();

 private:
  const char* fileName_;
  platform::Picture picture_;
};

}  // namespace media
