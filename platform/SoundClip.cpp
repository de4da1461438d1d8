#include "platform/SoundClip.h"

#include <SDL_mixer.h>

#include <QFile>

#include <utility>

#include "platform/AudioOutput.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {
PlayObserver& Observer() {
  static PlayObserver observer;
  return observer;
}
}  // namespace

SoundClip::SoundClip(QByteArray encoded, QString name)
    : encoded_(std::move(encoded)),
      channel_(AudioOutput::Instance().AcquireChannel(this)),
      name_(std::move(name)) {}

SoundClip::~SoundClip() {
  if (channel_ >= 0) {
    if (AudioOutput::Instance().IsRunning()) Mix_HaltChannel(channel_);
    AudioOutput::Instance().ReleaseChannel(channel_);
  }
  ReleaseDecoded();
}

bool SoundClip::Decode() {
  if (chunk_) return true;
  if (!AudioOutput::Instance().Resume()) return false;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded_.constData(), int(encoded_.size())), 1);
  if (!chunk_) return false;
  const AudioOutput& out = AudioOutput::Instance();
  const double bytesPerSecond = double(out.Frequency()) * out.Channels() * out.BytesPerSample();
  seconds_ = bytesPerSecond > 0 ? chunk_->alen / bytesPerSecond : 0.0;
  return true;
}

void SoundClip::ReleaseDecoded() {
  if (!chunk_) return;
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

void SoundClip::Play() {
  if (!AudioOutput::Instance().ResumeToPlay()) {
    playing_ = false;
    return;
  }
  // Halt first, so that the end notice of the previous play carries the old serial.
  Mix_HaltChannel(channel_);
  if (!Decode()) {
    playing_ = false;
    return;
  }
  serial_ = AudioOutput::Instance().BeginPlay(channel_);
  Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
  playing_ = Mix_PlayChannel(channel_, chunk_, 0) == channel_;
  if (playing_ && Observer()) Observer()(*this);
}

void SoundClip::Stop() {
  const bool was = playing_;
  playing_ = false;
  if (AudioOutput::Instance().IsRunning()) Mix_HaltChannel(channel_);
  ReleaseDecoded();
  AudioOutput::Instance().NoteQuiet();
  if (was) emit AudioOutput::Instance().ClipEnded(this);
}

bool SoundClip::IsPlaying() const {
  return playing_ && AudioOutput::Instance().IsRunning() && Mix_Playing(channel_) != 0;
}

void SoundClip::SetVolume(int volume) {
  volume_ = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
  if (AudioOutput::Instance().IsRunning()) Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
}

double SoundClip::Seconds() {
  if (seconds_ < 0 && Decode() && !playing_) ReleaseDecoded();
  return seconds_ < 0 ? 0.0 : seconds_;
}

void SoundClip::NoticeEnded(unsigned serial) {
  if (!playing_ || serial != serial_) return;
  playing_ = false;
  ReleaseDecoded();
  emit AudioOutput::Instance().ClipEnded(this);
}

namespace {
// An MP3 starts with an ID3 tag or an MPEG audio frame header; a WAV with its RIFF header.
bool HasSoundSignature(const QByteArray& data) {
  if (data.size() < 12) return false;
  const auto byte = [&](int i) { return static_cast<unsigned char>(data[i]); };
  if (data.startsWith("ID3")) return true;
  if (data.startsWith("RIFF") && data.mid(8, 4) == "WAVE") return true;
  const bool frameSync = byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0;
  const bool layerKnown = (byte(1) & 0x06) != 0;
  const bool bitrateValid = (byte(2) & 0xF0) != 0xF0;
  const bool rateKnown = (byte(2) & 0x0C) != 0x0C;
  return frameSync && layerKnown && bitrateValid && rateKnown;
}

// The signature decides at a glance; anything else is decoded in full before it is called no
// sound.
bool LooksLikeSound(const QByteArray& encoded) {
  if (HasSoundSignature(encoded)) return true;
  if (Mix_Chunk* chunk =
          Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded.constData(), int(encoded.size())), 1)) {
    Mix_FreeChunk(chunk);
    return true;
  }
  return false;
}
}  // namespace

Sound OpenSound(const FolderItem& file) {
  AudioOutput& out = AudioOutput::Instance();
  if (!out.Open() || !out.Resume()) return nullptr;
  QFile in;
  if (!OpenRegularFile(file.Path(), in)) return nullptr;
  QByteArray encoded = in.readAll();
  if (!LooksLikeSound(encoded)) return nullptr;
  auto clip = std::make_shared<SoundClip>(std::move(encoded), file.Name());
  return clip->Valid() ? clip : nullptr;
}

void SetPlayObserver(PlayObserver observer) { Observer() = std::move(observer); }

}  // namespace platform
