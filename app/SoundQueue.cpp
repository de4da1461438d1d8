#include "app/SoundQueue.h"

#include <QTimer>

#include "platform/AudioOutput.h"
#include "platform/Errors.h"

namespace {
// Throws the nil-object error for a null pointer; returns it otherwise.
template <typename T>
T Must(T pointer, const char* what) {
  if (!pointer) throw platform::NilObjectException(what);
  return pointer;
}
}  // namespace

ThreadSound* SoundThread = nullptr;

namespace {
// A clip whose end notice never comes (a dead device) must not hold the queue forever; a
// device that is only slow must not lose a word. The margin is counted in mixed audio.
constexpr double kWatchdogMarginSeconds = 1.0;
}  // namespace

ThreadSound::ThreadSound(QObject* parent) : QObject(parent), watchdog_(new QTimer(this)) {
  watchdog_->setSingleShot(true);
  connect(watchdog_, &QTimer::timeout, this, &ThreadSound::OnWatchdog);
  connect(&platform::AudioOutput::Instance(), &platform::AudioOutput::ClipEnded, this,
          &ThreadSound::OnClipEnded);
}

void ThreadSound::SetIsPlaying(bool playing) {
  isPlaying_ = playing;
  if (!playing && running_) {
    // The stop request: silence the clip waited on and end the pass.
    const platform::Sound clip = current_;
    EndPass();
    if (clip) clip->Stop();
  }
}

void ThreadSound::Run() {
  if (running_) return;  // the running pass goes on over the queue as it now stands
  running_ = true;
  isPlaying_ = true;
  index_ = 0;
  PlayNext();
}

void ThreadSound::PlayNext() {
  // Plays the first entry from index_ on that starts; the queue is read as it stands now.
  while (running_ && index_ < Sons.size()) {
    const platform::Sound clip = Sons.at(index_);
    if (!clip) {
      ++index_;
      continue;
    }
    clip->SetVolume(LevelVolume);
    current_ = clip;
    clip->Play();
    if (clip->IsPlaying()) {
      deadline_.emplace(clip->Seconds() + kWatchdogMarginSeconds);
      watchdog_->start(deadline_->NextCheckMs());
      return;
    }
    current_.reset();  // it failed to play: go on with the next
    ++index_;
  }
  if (running_) {
    isPlaying_ = false;
    EndPass();
  }
}

void ThreadSound::EndPass() {
  running_ = false;
  current_.reset();
  watchdog_->stop();
  emit PassEnded();
}

void ThreadSound::OnClipEnded(platform::SoundClip* clip) {
  if (!running_ || !current_ || current_.get() != clip) return;
  watchdog_->stop();
  current_.reset();
  ++index_;
  PlayNext();
}

void ThreadSound::OnWatchdog() {
  if (!running_ || !current_) return;
  if (deadline_ && !deadline_->Passed()) return watchdog_->start(deadline_->NextCheckMs());
  const platform::Sound clip = current_;
  current_.reset();
  clip->Stop();
  ++index_;
  PlayNext();
}

void ThreadSound::Kill() {
  if (!running_) return;
  EndPass();  // the clip being played goes on to its end
}

void StopSounds() {
  ThreadSound* thread = Must(SoundThread, "SoundThread");
  thread->SetIsPlaying(false);  // ends a running pass and silences its clip
  for (const platform::Sound& clip : thread->Sons) {
    if (clip) clip->Stop();
  }
  thread->Sons.clear();
  thread->Kill();
}
