#include "platform/AudioOutput.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "platform/QuietAlsa.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundClip.h"

namespace platform {

namespace {
// Reached only once Open() has found the libraries.
const SdlLibrary& sdl() { return *Sdl(); }

// Channel bookkeeping. Owners and serials are written on the main thread; the audio thread
// reads serials in the channel-finished callback, hence the atomics.
constexpr int kChannelBlock = 64;
constexpr int kMaxChannels = 4096;
std::vector<SoundClip*> g_owner;
std::atomic<unsigned> g_serial[kMaxChannels];

// The mixer's progress, written by SDL's audio thread after each buffer it mixes.
std::atomic<int> g_frameBytes{4};
std::atomic<std::uint64_t> g_framesMixed{0};
std::atomic<std::int64_t> g_lastMixMs{0};

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SDLCALL CountMixed(void*, Uint8*, int len) {
  g_framesMixed.fetch_add(std::uint64_t(len / g_frameBytes.load()));
  g_lastMixMs.store(NowMs());
}

// driver: null for SDL's own choice (the environment's, else the first that works). On failure,
// why in `error` when given.
bool TryOpen(const char* driver, QString* error = nullptr) {
  // SDL would otherwise take SIGINT and SIGTERM for itself and the program could not be ended.
  sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (driver) sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && sdl().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kMixFrames) != 0) {
    if (error) *error = QString::fromUtf8(sdl().SDL_GetError());
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  } else if (!ok && error) {
    *error = QString::fromUtf8(sdl().SDL_GetError());
  }
  // The override is for this attempt only; the next one asks for the real device again.
  if (driver) sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

// The SDL device that SDL_mixer opened: the one open output device of the process.
SDL_AudioDeviceID MixerDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
    if (sdl().SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}
}  // namespace

AudioOutput& AudioOutput::Instance() {
  static AudioOutput* output = new AudioOutput;  // lives as long as SDL may call back
  return *output;
}

AudioOutput::AudioOutput() {
  idle_.setSingleShot(true);
  idle_.setInterval(3000);
  connect(&idle_, &QTimer::timeout, this, &AudioOutput::OnIdle);
}

void AudioOutput::OnIdle() {
  // A game window or a box is up, or something sounds: speech may come at any moment, and a
  // device taken again wakes up late.
  if (running_ && (sdl().Mix_Playing(-1) > 0 || QApplication::activeModalWidget())) {
    return idle_.start();
  }
  Suspend();
}

bool AudioOutput::StartDevice() {
  fallback_ = false;
  bool ok = RetryDue() && TryRealDevice();
  if (!ok) {
    // No usable device for this attempt: the silent driver keeps the game going with real
    // timing.
    ok = TryOpen("dummy");
    fallback_ = ok;
  }
  if (!ok) return false;
  Uint16 format = 0;
  sdl().Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  g_frameBytes.store(std::max(1, channels_ * bytesPerSample_));
  if (g_owner.empty()) g_owner.assign(kChannelBlock, nullptr);
  sdl().Mix_AllocateChannels(int(g_owner.size()));
  sdl().Mix_ChannelFinished(&AudioOutput::OnChannelFinished);
  sdl().Mix_SetPostMix(&CountMixed, nullptr);
  running_ = true;
  firstPlay_ = true;
  deviceId_ = MixerDevice();
  ++device_;
  if (startDelayMs_ != 0) HoldMixingAtStart();
  NoteQuiet();
  return true;
}

bool AudioOutput::TryRealDevice() {
  ++attempts_;
  QString error;
  bool ok = false;
  {
    const QuietAlsa quiet;
    ok = TryOpen(nullptr, &error);
  }
  if (ok) {
    failing_ = false;
    return true;
  }
  if (!failing_)
    qWarning("No sound device (%s): silent until one can be opened.", qUtf8Printable(error));
  failing_ = true;
  failedAtMs_ = RetryNowMs();
  return false;
}

bool AudioOutput::RetryDue() const { return !failing_ || RetryNowMs() - failedAtMs_ >= kRetryMs; }

std::int64_t AudioOutput::RetryNowMs() const { return retryClock_ ? retryClock_() : NowMs(); }

void AudioOutput::HoldMixingAtStart() {
  const SDL_AudioDeviceID id = deviceId_;
  if (id == 0) return;
  sdl().SDL_PauseAudioDevice(id, 1);
  if (startDelayMs_ < 0) return;
  QTimer::singleShot(startDelayMs_, Qt::PreciseTimer, this, [this, id, take = device_] {
    if (running_ && device_ == take) sdl().SDL_PauseAudioDevice(id, 0);
  });
}

bool AudioOutput::Open() {
  if (open_) return true;
  if (!Sdl()) return false;  // no sound libraries: the program goes on silent
  sdl().Mix_Init(MIX_INIT_MP3);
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

bool AudioOutput::ResumeToPlay() {
  if (IsLost()) {
    // Whatever still plays on it is heard by nobody: it ends now, with its end notices, so
    // that nothing waits on it, and the device is taken anew for this play.
    sdl().Mix_HaltChannel(-1);
    Suspend();
  } else if (running_ && fallback_ && RetryDue() && sdl().Mix_Playing(-1) == 0) {
    Suspend();
  }
  return Resume();
}

bool AudioOutput::IsLost() const {
  // SDL reports an open device that went away as stopped, and mixes on into nothing.
  return running_ && deviceId_ != 0 &&
         sdl().SDL_GetAudioDeviceStatus(deviceId_) == SDL_AUDIO_STOPPED;
}

bool AudioOutput::TakeFirstPlay() {
  const bool first = running_ && firstPlay_;
  firstPlay_ = false;
  return first;
}

void AudioOutput::SetIdleSuspendDelay(int milliseconds) { idle_.setInterval(milliseconds); }

void AudioOutput::NoteQuiet() {
  if (running_ && QThread::currentThread() == thread()) idle_.start();
}

void AudioOutput::Suspend() {
  if (!running_) return;
  sdl().Mix_ChannelFinished(nullptr);
  sdl().Mix_SetPostMix(nullptr, nullptr);
  sdl().Mix_HaltChannel(-1);
  sdl().Mix_CloseAudio();
  sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  running_ = false;
  fallback_ = false;
}

QString AudioOutput::DriverName() const {
  const char* name = running_ ? sdl().SDL_GetCurrentAudioDriver() : nullptr;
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
  if (running_) sdl().Mix_AllocateChannels(first + kChannelBlock);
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

MixDeadline::MixDeadline(double seconds)
    : startFrame_(g_framesMixed.load()),
      budgetFrames_(std::uint64_t(std::max(0.0, seconds) * AudioOutput::Instance().Frequency())),
      startMs_(NowMs()) {}

bool MixDeadline::Passed() const {
  if (g_framesMixed.load() - startFrame_ >= budgetFrames_) return true;
  const std::int64_t lastProgress = std::max(startMs_, g_lastMixMs.load());
  return NowMs() - lastProgress >= kStallMs;
}

int MixDeadline::NextCheckMs() const {
  const std::uint64_t mixed = g_framesMixed.load() - startFrame_;
  const std::uint64_t left = budgetFrames_ > mixed ? budgetFrames_ - mixed : 0;
  const int frequency = std::max(1, AudioOutput::Instance().Frequency());
  // At best the device mixes in real time.
  const std::int64_t untilSpent = std::int64_t(left * 1000 / std::uint64_t(frequency));
  const std::int64_t lastProgress = std::max(startMs_, g_lastMixMs.load());
  const std::int64_t untilStall = kStallMs - (NowMs() - lastProgress);
  return int(std::clamp<std::int64_t>(std::min(untilSpent, untilStall), 10, kStallMs));
}

}  // namespace platform
