#include "platform/QuietAlsa.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The types of alsa-lib's error handler and of the call that sets it; null restores its own.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void DropLine(const char*, int, const char*, int, const char*, ...) {}

// The library SDL loads for its ALSA driver, held for the process so that the handler set here
// is the one SDL's calls meet; null without ALSA.
SetErrorHandler Setter() {
  static const SetErrorHandler setter = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    return alsa ? reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
                : nullptr;
  }();
  return setter;
}

}  // namespace

QuietAlsa::QuietAlsa() {
  if (SetErrorHandler set = Setter()) set(&DropLine);
}

QuietAlsa::~QuietAlsa() {
  if (SetErrorHandler set = Setter()) set(nullptr);
}

}  // namespace platform
