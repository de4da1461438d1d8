#pragma once
// Sound clips played through SDL_mixer, each on a channel of its own so that clips overlap.
#include <QString>
#include <functional>
#include <memory>

#include "platform/FolderItem.h"

struct Mix_Chunk;

namespace platform {

class SoundClip {
 public:
  // Takes ownership of chunk; Valid() is false when no channel could be had.
  SoundClip(Mix_Chunk* chunk, QString name);
  bool Valid() const { return channel_ >= 0; }
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  // Starts the clip from its beginning and returns at once; a clip already playing restarts.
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
  double Seconds() const;

  // Called by the audio output, on the main thread, when play number `serial` has ended.
  void NoticeEnded(unsigned serial);

 private:
  Mix_Chunk* chunk_;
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
