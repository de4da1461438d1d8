/*
 * Writes sine-tone WAV files, runs the event loop until a condition holds, and switches the shared
 * audio output between SDL's dummy and disk drivers. A DiskDevice reopens the output on the disk
 * driver. LetGo then lets the device suspend so the file is finished, and SoundingSeconds reads
 * the file back. The destructor resets the start and idle delays and returns to the dummy driver.
 */
#include "TestSounds.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/FolderItem.h"

namespace testing_support {

QString WriteToneWav(const QString& path, int milliseconds, int hertz) {
  const int rate = 22050;
  // Mono 16-bit at 22050 Hz is 2 bytes per sample: 500 ms gives 11025 samples, a data chunk of
  // 22050 bytes, and a RIFF size 36 bytes larger.
  const int samples = rate * milliseconds / 1000;
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  for (int i = 0; i < samples; ++i)
    out << qint16(8000 * std::sin(2 * M_PI * hertz * i / double(rate)));
  QFile file(path);
  // If the file cannot be opened, an empty path is returned and MakeTone gets an empty item.
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(data);
  return path;
}

platform::Sound MakeTone(const QString& dir, const QString& name, int milliseconds, int hertz) {
  return platform::OpenSound(
      platform::FolderItem(WriteToneWav(dir + u'/' + name, milliseconds, hertz)));
}

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    // Each turn handles events for at most 5 ms and then sleeps 1 ms; the limit is checked only
    // between turns, so a wait can overrun it by about one turn.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

namespace {
void ReopenWith(const char* driver) {
  platform::AudioOutput& out = platform::AudioOutput::Instance();
  // Closing first makes the next Open start with the changed driver setting.
  out.Close();
  qputenv("SDL_AUDIODRIVER", driver);
  out.Open();
}
}  // namespace

DiskDevice::DiskDevice(const QString& output) : output_(output) {
  qputenv("SDL_DISKAUDIOFILE", output.toLocal8Bit());
  ReopenWith("disk");
}

DiskDevice::~DiskDevice() {
  platform::AudioOutput::Instance().SetStartDelayForTests(0);
  platform::AudioOutput::Instance().SetIdleSuspendDelay(3000);
  ReopenWith("dummy");
}

bool DiskDevice::LetGo() {
  platform::AudioOutput& out = platform::AudioOutput::Instance();
  // A 50 ms idle delay lets the device suspend soon; the 3000 ms default comes back whether or not
  // it stopped.
  out.SetIdleSuspendDelay(50);
  const bool gone = WaitUntil([&] { return !out.IsRunning(); });
  out.SetIdleSuspendDelay(3000);
  return gone;
}

double DiskDevice::SoundingSeconds() const {
  QFile file(output_);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = file.readAll();
  const platform::AudioOutput& out = platform::AudioOutput::Instance();
  const int channels = out.Channels() > 0 ? out.Channels() : 2;
  const auto* samples = reinterpret_cast<const qint16*>(data.constData());
  // Frames are bytes / (2 × channels), so 17640 bytes at 2 channels are 4410 frames; 2 channels
  // and 44100 Hz are used when the output reports none.
  const qsizetype frames = data.size() / qsizetype(sizeof(qint16) * channels);
  qsizetype sounding = 0;
  for (qsizetype f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // A frame counts once if any of its samples exceeds 64 in magnitude: 4410 such frames at
      // 44100 Hz give 0.1 s. An unreadable file gives -1.
      if (std::abs(samples[f * channels + c]) > 64) {
        ++sounding;
        break;
      }
    }
  }
  return double(sounding) / (out.Frequency() > 0 ? out.Frequency() : 44100);
}

}  // namespace testing_support
