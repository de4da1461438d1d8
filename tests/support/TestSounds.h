#pragma once
// Small real sound files made on the spot, so that sound tests need no media.
#include <QString>
#include <functional>

#include "platform/SoundClip.h"

namespace testing_support {

// Writes a 16-bit mono WAV tone of the given length; returns its path.
QString WriteToneWav(const QString& path, int milliseconds, int hertz = 440);

// Opens a tone of that length from a file in dir, named name.
platform::Sound MakeTone(const QString& dir, const QString& name, int milliseconds,
                         int hertz = 440);

// The limit of a wait that only guards against a hang, such as the program's start-up: on a
// busy machine one turn of the event loop (the first paint of the main window) has taken more
// than nine seconds.
inline constexpr int kHangLimitMs = 120000;

// Runs the event loop until done() holds or the limit passes; true when done() held. Without a
// limit, the wait is for something that is bound to come, however slow the machine.
bool WaitUntil(const std::function<bool()>& done, int limitMs = kHangLimitMs);

// For its lifetime the audio output plays through SDL's "disk" driver, which mixes in real
// time into a file, so that a test can tell what was heard. The dummy driver comes back after.
class DiskDevice {
 public:
  // output: the file the driver writes (raw 16-bit frames at the device's rate).
  explicit DiskDevice(const QString& output);
  ~DiskDevice();
  DiskDevice(const DiskDevice&) = delete;
  DiskDevice& operator=(const DiskDevice&) = delete;
  // Lets the device go (which closes the file) and waits until it is gone.
  bool LetGo();
  // Seconds of sound in the file: the frames in which any sample is not silence.
  double SoundingSeconds() const;

 private:
  QString output_;
};

}  // namespace testing_support
