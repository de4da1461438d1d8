#pragma once
// The one audio device of the process, opened once at start-up.
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {

class SoundClip;

class AudioOutput : public QObject {
  Q_OBJECT
 public:
  static AudioOutput& Instance();

  // Opens the device once; without a usable device it falls back to SDL's silent "dummy"
  // driver, which keeps real timing. Returns false only when even that fails.
  bool Open();
  bool IsOpen() const { return open_; }

  // An open device mixes silence without end, so once nothing has played for a while the
  // device is let go, and taken again by the next clip that plays: an idle program then uses
  // no CPU. Resume() returns false when the device cannot be had again.
  bool Resume();
  bool IsRunning() const { return running_; }
  void SetIdleSuspendDelay(int milliseconds);
  // Something stopped or ended: the idle countdown starts again.
  void NoteQuiet();
  QString DriverName() const;
  // Closes the device; clips still alive stay valid objects but play nothing.
  void Close();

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
  void Suspend();

  bool open_ = false;
  bool running_ = false;
  QTimer idle_;
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 2;
};

}  // namespace platform
