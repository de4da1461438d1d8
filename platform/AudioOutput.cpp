#include "platform/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <vector>

#include "platform/SoundClip.h"

namespace platform {

namespace {
// Channel bookkeeping. Owners and serials are written on the main thread; the audio thread
// reads serials in the channel-finished callback, hence the atomics.
constexpr int kChannelBlock = 64;
constexpr int kMaxChannels = 4096;
std::vector<SoundClip*> g_owner;
std::atomic<unsigned> g_serial[kMaxChannels];

bool TryOpen() {
  // SDL would otherwise take SIGINT and SIGTERM for itself and the program could not be ended.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

AudioOutput& AudioOutput::Instance() {
  static AudioOutput* output = new AudioOutput;  // lives as long as SDL may call back
  return *output;
}

AudioOutput::AudioOutput() {
  idle_.setSingleShot(true);
  idle_.setInterval(3000);
  connect(&idle_, &QTimer::timeout, this, [this] {
    if (running_ && Mix_Playing(-1) > 0) return idle_.start();
    Suspend();
  });
}

bool AudioOutput::StartDevice() {
  bool ok = TryOpen();
  if (!ok) {
    // No usable device: the silent driver keeps the game running with real timing.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = TryOpen();
  }
  if (!ok) return false;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  if (g_owner.empty()) g_owner.assign(kChannelBlock, nullptr);
  Mix_AllocateChannels(int(g_owner.size()));
  Mix_ChannelFinished(&AudioOutput::OnChannelFinished);
  running_ = true;
  NoteQuiet();
  return true;
}

bool AudioOutput::Open() {
  if (open_) return true;
  Mix_Init(MIX_INIT_MP3);
  open_ = StartDevice();
  return open_;
}

bool AudioOutput::Resume() {
  if (!open_) return false;
  if (running_) {
    NoteQuiet();
    return true;
  }
  return StartDevice();
}

void AudioOutput::SetIdleSuspendDelay(int milliseconds) { idle_.setInterval(milliseconds); }

void AudioOutput::NoteQuiet() {
  if (running_ && QThread::currentThread() == thread()) idle_.start();
}

void AudioOutput::Suspend() {
  if (!running_) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  running_ = false;
}

QString AudioOutput::DriverName() const {
  const char* name = running_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

void AudioOutput::Close() {
  if (!open_) return;
  idle_.stop();
  Suspend();
  open_ = false;
}

int AudioOutput::AcquireChannel(SoundClip* clip) {
  for (size_t i = 0; i < g_owner.size(); ++i) {
    if (!g_owner[i]) {
      g_owner[i] = clip;
      return int(i);
    }
  }
  const int first = int(g_owner.size());
  if (first + kChannelBlock > kMaxChannels) return -1;
  if (running_) Mix_AllocateChannels(first + kChannelBlock);
  g_owner.resize(size_t(first + kChannelBlock), nullptr);
  g_owner[size_t(first)] = clip;
  return first;
}

void AudioOutput::ReleaseChannel(int channel) {
  if (channel < 0 || size_t(channel) >= g_owner.size()) return;
  g_owner[size_t(channel)] = nullptr;
  g_serial[channel].fetch_add(1);
}

unsigned AudioOutput::BeginPlay(int channel) { return g_serial[channel].fetch_add(1) + 1; }

void AudioOutput::OnChannelFinished(int channel) {
  // SDL's audio thread, with the mixer locked: only hand the notice to the main thread.
  if (channel < 0 || channel >= kMaxChannels) return;
  const unsigned serial = g_serial[channel].load();
  QMetaObject::invokeMethod(
      &Instance(), [channel, serial] { Instance().DeliverEnded(channel, serial); },
      Qt::QueuedConnection);
}

void AudioOutput::DeliverEnded(int channel, unsigned serial) {
  NoteQuiet();
  if (size_t(channel) >= g_owner.size()) return;
  SoundClip* clip = g_owner[size_t(channel)];
  if (!clip) return;
  clip->NoticeEnded(serial);
}

}  // namespace platform
