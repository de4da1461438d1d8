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

// Runs the event loop until done() holds or the limit passes; true when done() held.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000);

}  // namespace testing_support
