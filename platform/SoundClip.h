#pragma once
// Sound clips played through SDL_mixer, each on a channel of its own so that clips overlap.
// A clip keeps its encoded file in memory and decodes it only while it plays, so that a whole
// language loads in milliseconds and stays small.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/FolderItem.h"

struct Mix_Chunk;

namespace platform {

class SoundClip {
 public:
  // encoded: the file's bytes, already known to be a sound. Valid() is false when no mixer
  // channel could be had.
  SoundClip(QByteArray encoded, QString name);
  bool Valid() const { return channel_ >= 0; }
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  // Starts the clip from its beginning and returns at once; a clip already playing restarts.
  // When the clip cannot be played, IsPlaying() is false on return and no end is signalled.
  void Play();
  // Silences the clip at once.
  void Stop();
  // True from Play until the clip ends or is stopped; false after any failure.
  bool IsPlaying() const;
  // 0 (silent) to 100 (full).
  void SetVolume(int volume);
  int Volume() const { return volume_; }

  // The file name the clip was opened from.
  const QString& Name() const { return name_; }
  // The mixer channel the clip plays on (diagnostics and benchmarks).
  int Channel() const { return channel_; }
  double Seconds();

  // Called by the audio output, on the main thread, when play number `serial` has ended.
  void NoticeEnded(unsigned serial);

 private:
  bool Decode();
  // The decoded clip after a little silence, for a clip that starts the device's stream.
  Mix_Chunk* WithLeadIn();
  void ReleaseDecoded();

  QByteArray encoded_;
  Mix_Chunk* chunk_ = nullptr;
  QByteArray leadInSamples_;
  Mix_Chunk* leadIn_ = nullptr;
  double seconds_ = -1;
  int channel_;
  QString name_;
  int volume_ = 100;
  bool playing_ = false;
  unsigned serial_ = 0;
};

using Sound = std::shared_ptr<SoundClip>;

// The clip in the file, or null when it is missing or not a readable MP3 or WAV.
// Opens the audio output first when it is not open yet.
Sound OpenSound(const FolderItem& file);

// Every clip that starts playing is reported here, in order (tests and diagnostics).
using PlayObserver = std::function<void(const SoundClip&)>;
void SetPlayObserver(PlayObserver observer);

}  // namespace platform
