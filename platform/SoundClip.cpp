#include "platform/SoundClip.h"

#include <SDL_mixer.h>

#include <utility>

#include "platform/AudioOutput.h"

namespace platform {

namespace {
PlayObserver& Observer() {
  static PlayObserver observer;
  return observer;
}
}  // namespace

SoundClip::SoundClip(Mix_Chunk* chunk, QString name)
    : chunk_(chunk),
      channel_(AudioOutput::Instance().AcquireChannel(this)),
      name_(std::move(name)) {}

SoundClip::~SoundClip() {
  if (channel_ >= 0) {
    if (AudioOutput::Instance().IsOpen()) Mix_HaltChannel(channel_);
    AudioOutput::Instance().ReleaseChannel(channel_);
  }
  Mix_FreeChunk(chunk_);
}

void SoundClip::Play() {
  if (!AudioOutput::Instance().IsOpen()) {
    playing_ = false;
    return;
  }
  // Halt first, so that the end notice of the previous play carries the old serial.
  Mix_HaltChannel(channel_);
  serial_ = AudioOutput::Instance().BeginPlay(channel_);
  Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
  playing_ = Mix_PlayChannel(channel_, chunk_, 0) == channel_;
  if (playing_ && Observer()) Observer()(*this);
}

void SoundClip::Stop() {
  const bool was = playing_;
  playing_ = false;
  if (AudioOutput::Instance().IsOpen()) Mix_HaltChannel(channel_);
  if (was) emit AudioOutput::Instance().ClipEnded(this);
}

bool SoundClip::IsPlaying() const {
  return playing_ && AudioOutput::Instance().IsOpen() && Mix_Playing(channel_) != 0;
}

void SoundClip::SetVolume(int volume) {
  volume_ = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
  if (AudioOutput::Instance().IsOpen()) Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
}

double SoundClip::Seconds() const {
  const AudioOutput& out = AudioOutput::Instance();
  const double bytesPerSecond = double(out.Frequency()) * out.Channels() * out.BytesPerSample();
  return bytesPerSecond > 0 ? chunk_->alen / bytesPerSecond : 0.0;
}

void SoundClip::NoticeEnded(unsigned serial) {
  if (!playing_ || serial != serial_) return;
  playing_ = false;
  emit AudioOutput::Instance().ClipEnded(this);
}

Sound OpenSound(const FolderItem& file) {
  AudioOutput& out = AudioOutput::Instance();
  if (!out.Open()) return nullptr;
  const QByteArray path = file.Path().toUtf8();
  Mix_Chunk* chunk = Mix_LoadWAV(path.constData());
  if (!chunk) return nullptr;
  auto clip = std::make_shared<SoundClip>(chunk, file.Name());
  return clip->Valid() ? clip : nullptr;
}

void SetPlayObserver(PlayObserver observer) { Observer() = std::move(observer); }

}  // namespace platform
