#pragma once
// The queue of clips spoken one after another. No thread of its own: a pass is a state
// machine on the main thread, moved on by the audio output's end-of-clip notice.
#include <QObject>
#include <QVector>
#include <optional>

#include "platform/AudioOutput.h"
#include "platform/SoundClip.h"

class ThreadSound : public QObject {
  Q_OBJECT
 public:
  explicit ThreadSound(QObject* parent = nullptr);

  // The clips to speak, in order; null entries are silence and are skipped.
  QVector<platform::Sound> Sons;
  // True while the queue speaks; clearing it is the request to stop.
  bool IsPlaying() const { return isPlaying_; }
  // Clearing it while a pass runs stops the clip the pass plays and ends the pass.
  void SetIsPlaying(bool playing);
  int LevelVolume = 50;

  // Starts a pass over Sons; IsPlaying is true when it returns. A pass already running goes on.
  void Run();
  // Ends the pass; the clip being played goes on to its end. IsPlaying is left as it is.
  void Kill();
  // True while a pass runs.
  bool IsRunning() const { return running_; }
  // The clip the pass is playing, or null.
  platform::SoundClip* Current() const { return current_.get(); }
  // The queue index the pass is at.
  int CurrentIndex() const { return index_; }

 signals:
  // A pass has ended, however it ended.
  void PassEnded();

 private:
  void PlayNext();
  void EndPass();
  void OnClipEnded(platform::SoundClip* clip);
  void OnWatchdog();

  bool isPlaying_ = false;
  bool running_ = false;
  int index_ = 0;
  platform::Sound current_;
  class QTimer* watchdog_ = nullptr;
  std::optional<platform::MixDeadline> deadline_;  // of the clip waited on
};

// The single queue, created by the start-up; null before.
extern ThreadSound* SoundThread;

// Stops every queued clip, empties the queue and ends the pass; synchronous.
void StopSounds();
