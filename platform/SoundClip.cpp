#include "platform/SoundClip.h"

#include <QFile>

#include <utility>

#include "platform/AudioOutput.h"
#include "platform/RegularFile.h"
#include "platform/SdlLibrary.h"

namespace platform {

namespace {
// Reached only while the audio output is open, which needs the libraries.
const SdlLibrary& sdl() { return *Sdl(); }

// A sound server that has just begun a stream skips its first frames (up to 84 seen on
// PulseAudio, whatever the buffer), so the clip that starts a stream comes after this much
// silence and is heard from its first sample.
constexpr int kLeadInFrames = 256;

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
    if (AudioOutput::Instance().IsRunning()) sdl().Mix_HaltChannel(channel_);
    AudioOutput::Instance().ReleaseChannel(channel_);
  }
  ReleaseDecoded();
}

bool SoundClip::Decode() {
  if (chunk_) return true;
  if (!AudioOutput::Instance().Resume()) return false;
  chunk_ = sdl().Mix_LoadWAV_RW(sdl().SDL_RWFromConstMem(encoded_.constData(), int(encoded_.size())), 1);
  if (!chunk_) return false;
  const AudioOutput& out = AudioOutput::Instance();
  const double bytesPerSecond = double(out.Frequency()) * out.Channels() * out.BytesPerSample();
  seconds_ = bytesPerSecond > 0 ? chunk_->alen / bytesPerSecond : 0.0;
  return true;
}

Mix_Chunk* SoundClip::WithLeadIn() {
  if (leadIn_) return leadIn_;
  if (chunk_->alen == 0) return chunk_;  // nothing to hear, and nothing to play
  const AudioOutput& out = AudioOutput::Instance();
  const qsizetype silence = qsizetype(kLeadInFrames) * out.Channels() * out.BytesPerSample();
  leadInSamples_ = QByteArray(silence, '\0');
  leadInSamples_.append(reinterpret_cast<const char*>(chunk_->abuf), qsizetype(chunk_->alen));
  // The mixer only borrows the samples; they stay ours until the chunk is freed.
  leadIn_ = sdl().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(leadInSamples_.data()),
                                    Uint32(leadInSamples_.size()));
  return leadIn_ ? leadIn_ : chunk_;
}

void SoundClip::ReleaseDecoded() {
  if (leadIn_) {
    sdl().Mix_FreeChunk(leadIn_);
    leadIn_ = nullptr;
  }
  leadInSamples_.clear();
  if (!chunk_) return;
  sdl().Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

void SoundClip::Play() {
  if (!AudioOutput::Instance().ResumeToPlay()) {
    playing_ = false;
    return;
  }
  // Halt first, so that the end notice of the previous play carries the old serial.
  sdl().Mix_HaltChannel(channel_);
  if (!Decode()) {
    playing_ = false;
    return;
  }
  serial_ = AudioOutput::Instance().BeginPlay(channel_);
  sdl().Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
  Mix_Chunk* chunk = AudioOutput::Instance().TakeFirstPlay() ? WithLeadIn() : chunk_;
  playing_ = sdl().Mix_PlayChannelTimed(channel_, chunk, 0, -1) == channel_;
  if (playing_ && Observer()) Observer()(*this);
}

void SoundClip::Stop() {
  const bool was = playing_;
  playing_ = false;
  if (AudioOutput::Instance().IsRunning()) sdl().Mix_HaltChannel(channel_);
  ReleaseDecoded();
  AudioOutput::Instance().NoteQuiet();
  if (was) emit AudioOutput::Instance().ClipEnded(this);
}

bool SoundClip::IsPlaying() const {
  return playing_ && AudioOutput::Instance().IsRunning() && sdl().Mix_Playing(channel_) != 0;
}

void SoundClip::SetVolume(int volume) {
  volume_ = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
  if (AudioOutput::Instance().IsRunning()) sdl().Mix_Volume(channel_, volume_ * MIX_MAX_VOLUME / 100);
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
          sdl().Mix_LoadWAV_RW(sdl().SDL_RWFromConstMem(encoded.constData(), int(encoded.size())), 1)) {
    sdl().Mix_FreeChunk(chunk);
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
