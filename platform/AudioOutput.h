#pragma once
// The one audio device of the process, opened once at start-up.
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace platform {

class SoundClip;

// Frames mixed at a time, which is also what the sound server is asked to hold for us. A
// smaller buffer runs dry whenever the mixing thread or the server is late and silence lands
// in the middle of a word (512 frames broke a third of the sayings on an idle machine); 2048
// keeps words whole, loaded or not, and speech still starts within 80 ms. SDL_mixer converts
// a decoded clip in blocks of this size, so its last samples depend on it.
inline constexpr int kMixFrames = 2048;

class AudioOutput : public QObject {
  Q_OBJECT
 public:
  static AudioOutput& Instance();

  // Opens the device once, loading the sound libraries first; without a usable device it falls
  // back to SDL's silent "dummy" driver, which keeps real timing. Returns false when even that
  // fails, or when the libraries are missing: then nothing sounds.
  bool Open();
  bool IsOpen() const { return open_; }

  // An open device mixes silence without end, so once the program has been idle at its main
  // window for a while (nothing sounds and no modal window is up) the device is let go, and
  // taken again by the next clip that plays: an idle program then uses no CPU. Resume()
  // returns false when the device cannot be had again.
  bool Resume();
  // Resume() for a clip about to play. A device that fell back to the silent driver is given
  // up first when nothing sounds on it and the real device is due to be tried again, and one
  // that was lost while held (its sound server went away) at once.
  bool ResumeToPlay();
  bool IsRunning() const { return running_; }
  // True while the device is held but gone: everything played on it is silence.
  bool IsLost() const;
  // True while the device in use is the silent stand-in for one that could not be had.
  bool IsFallback() const { return fallback_; }
  void SetIdleSuspendDelay(int milliseconds);
  // Something stopped or ended: the idle countdown starts again.
  void NoteQuiet();
  QString DriverName() const;
  // Closes the device; clips still alive stay valid objects but play nothing.
  void Close();

  // Tests: each time the device is taken, it mixes nothing for the given time, as a device
  // that wakes up slowly does; -1 makes it mix nothing ever (a dead device); 0 is a normal one.
  void SetStartDelayForTests(int milliseconds) { startDelayMs_ = milliseconds; }

  // True from taking the device until the first clip plays on it: that clip starts the stream.
  bool TakeFirstPlay();

  // A real device that could not be opened is tried again only this long after (the failure is
  // told once on the error output, not at each try); meanwhile the silent driver stands in.
  static constexpr int kRetryMs = 5000;
  // How many times the real device was asked for.
  int DeviceAttempts() const { return attempts_; }
  // Tests: the clock of the retries, in milliseconds; null for the real one.
  void SetRetryClockForTests(std::function<std::int64_t()> nowMs) {
    retryClock_ = std::move(nowMs);
  }

  // Channel bookkeeping for SoundClip.
  int AcquireChannel(SoundClip* clip);
  void ReleaseChannel(int channel);
  unsigned BeginPlay(int channel);
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  int BytesPerSample() const { return bytesPerSample_; }

 signals:
  // A clip reached its end or was stopped (main thread).
  void ClipEnded(platform::SoundClip* clip);

 private:
  AudioOutput();
  void DeliverEnded(int channel, unsigned serial);
  static void OnChannelFinished(int channel);
  bool StartDevice();
  bool TryRealDevice();
  bool RetryDue() const;
  std::int64_t RetryNowMs() const;
  void HoldMixingAtStart();
  void Suspend();
  void OnIdle();

  bool open_ = false;
  bool running_ = false;
  bool fallback_ = false;
  unsigned device_ = 0;    // counts the takes of the device
  unsigned deviceId_ = 0;  // SDL's id of the device held
  int startDelayMs_ = 0;
  bool firstPlay_ = false;
  int attempts_ = 0;
  bool failing_ = false;  // the last try of the real device failed
  std::int64_t failedAtMs_ = 0;
  std::function<std::int64_t()> retryClock_;
  QTimer idle_;
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 2;
};

// A limit counted in audio the device has mixed, not in time since it was set: a device that
// starts late or runs slow moves it back, so it never cuts speech short; a device that mixes
// nothing for kStallMs passes it, so a dead device never holds the program.
class MixDeadline {
 public:
  static constexpr int kStallMs = 4000;
  // Passes once `seconds` of audio have been mixed from now, or at a stall.
  explicit MixDeadline(double seconds);
  bool Passed() const;
  // When to ask Passed() again, in milliseconds: never sooner than it could pass.
  int NextCheckMs() const;

 private:
  std::uint64_t startFrame_;
  std::uint64_t budgetFrames_;
  std::int64_t startMs_;
};

}  // namespace platform
