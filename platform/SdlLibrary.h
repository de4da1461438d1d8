#pragma once
// SDL2 and SDL2_mixer, opened when sound is first needed rather than by the loader at program
// start: the first frame does not wait for them and their codec stacks. The functions we call
// are resolved once, with the types of the headers. Without the libraries there is no sound,
// and the program goes on silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QString>
#include <memory>

namespace platform {

#define COUNTLARK_SDL_FUNCTIONS(X)                                                            \
  X(SDL_SetHint)                                                                              \
  X(SDL_SetHintWithPriority)                                                                  \
  X(SDL_ResetHint)                                                                            \
  X(SDL_InitSubSystem)                                                                        \
  X(SDL_QuitSubSystem)                                                                        \
  X(SDL_GetAudioDeviceStatus)                                                                 \
  X(SDL_PauseAudioDevice)                                                                     \
  X(SDL_GetCurrentAudioDriver)                                                                \
  X(SDL_GetError)                                                                             \
  X(SDL_RWFromConstMem)

#define COUNTLARK_MIXER_FUNCTIONS(X)                                                          \
  X(Mix_Init)                                                                                 \
  X(Mix_OpenAudio)                                                                            \
  X(Mix_QuerySpec)                                                                            \
  X(Mix_AllocateChannels)                                                                     \
  X(Mix_ChannelFinished)                                                                      \
  X(Mix_SetPostMix)                                                                           \
  X(Mix_HaltChannel)                                                                          \
  X(Mix_CloseAudio)                                                                           \
  X(Mix_Playing)                                                                              \
  X(Mix_Volume)                                                                               \
  X(Mix_PlayChannelTimed)                                                                     \
  X(Mix_LoadWAV_RW)                                                                           \
  X(Mix_QuickLoad_RAW)                                                                        \
  X(Mix_FreeChunk)

// The functions of the two libraries that the program calls, named as in their headers.
struct SdlLibrary {
#define COUNTLARK_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  COUNTLARK_SDL_FUNCTIONS(COUNTLARK_SDL_MEMBER)
  COUNTLARK_MIXER_FUNCTIONS(COUNTLARK_SDL_MEMBER)
#undef COUNTLARK_SDL_MEMBER
};

// The file names the dynamic loader is asked for.
inline constexpr const char* kSdlFile = "libSDL2-2.0.so.0";
inline constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

// Opens the two libraries and resolves every function; null when a library cannot be opened or
// lacks a function, with the reason in `error`. A library once opened stays for the process.
std::unique_ptr<const SdlLibrary> LoadSdlLibrary(const char* sdlFile, const char* mixerFile,
                                                 QString* error = nullptr);

// The process's libraries, loaded at the first call; null when they cannot be had (told once on
// the program's error output).
const SdlLibrary* Sdl();

// Tests: the next call of Sdl() loads these files instead (null: the usual ones). Close the
// audio output first.
void UseSdlFilesForTests(const char* sdlFile, const char* mixerFile);

}  // namespace platform
