/*
 * Opens SDL and its mixer with dlopen and fills a table of function pointers, one for each name in
 * the two X-macro lists, returning it only when every name resolves. Sdl() keeps one process-wide
 * table, loaded at its first call. UseSdlFilesForTests changes the file names and clears the
 * table, so the next call loads again.
 */
#include "platform/SdlLibrary.h"

#include <dlfcn.h>

#include <QtGlobal>
#include <optional>

namespace platform {

namespace {

// Opens one library, or says why it could not be.
void* Open(const char* file, QString* error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  // The message is read at once, because the next dl call replaces it.
  if (!handle && error) *error = QString::fromLocal8Bit(dlerror());
  return handle;
}

template <typename Function>
bool Resolve(void* handle, const char* file, const char* name, Function& function,
             QString* error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && error) *error = QStringLiteral("%1 has no %2").arg(file, name);
  return function != nullptr;
}

struct Current {
  const char* sdlFile = kSdlFile;
  const char* mixerFile = kMixerFile;
  std::optional<std::unique_ptr<const SdlLibrary>> loaded;  // empty until the first use
};

Current& State() {
  static Current state;
  return state;
}

}  // namespace

std::unique_ptr<const SdlLibrary> LoadSdlLibrary(const char* sdlFile, const char* mixerFile,
                                                 QString* error) {
  // The mixer needs SDL itself, so SDL is opened first and its failure is the one told.
  void* sdl = Open(sdlFile, error);
  void* mixer = sdl ? Open(mixerFile, error) : nullptr;
  if (!sdl || !mixer) return nullptr;
  auto library = std::make_unique<SdlLibrary>();
  bool ok = true;
// Each list entry becomes one Resolve call; once ok is false the && skips the rest, so error keeps
// the first missing name.
#define COUNTLARK_SDL_RESOLVE(name) ok = ok && Resolve(sdl, sdlFile, #name, library->name, error);
#define COUNTLARK_MIXER_RESOLVE(name) ok = ok && Resolve(mixer, mixerFile, #name, library->name, error);
  COUNTLARK_SDL_FUNCTIONS(COUNTLARK_SDL_RESOLVE)
  COUNTLARK_MIXER_FUNCTIONS(COUNTLARK_MIXER_RESOLVE)
#undef COUNTLARK_SDL_RESOLVE
#undef COUNTLARK_MIXER_RESOLVE
  if (!ok) return nullptr;
  return library;
}

const SdlLibrary* Sdl() {
  Current& state = State();
  if (!state.loaded) {
    QString error;
    // A failed load is stored as null too, so the warning is told once and later calls do not
    // retry.
    state.loaded = LoadSdlLibrary(state.sdlFile, state.mixerFile, &error);
    if (!*state.loaded) qWarning("No sound: %s", qUtf8Printable(error));
  }
  return state.loaded->get();
}

void UseSdlFilesForTests(const char* sdlFile, const char* mixerFile) {
  Current& state = State();
  // Clearing the stored table is what makes the next Sdl() call load the new files.
  state.loaded.reset();
  state.sdlFile = sdlFile ? sdlFile : kSdlFile;
  state.mixerFile = mixerFile ? mixerFile : kMixerFile;
}

}  // namespace platform
