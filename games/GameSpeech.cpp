/*
 * Wraps the dictionary lookups: a FrameworkError is caught, logged as a warning and turned into a
 * null clip, so no exception reaches the caller.
 */
#include "games/GameSpeech.h"

#include <QtGlobal>

#include "i18n/SoundDictionaries.h"
#include "platform/Errors.h"

platform::Sound TextClip(const QString& text) {
  try {
    return SoundOfText(text);
  } catch (const platform::FrameworkError& e) {
    qWarning("no clip for \"%s\": %s", qUtf8Printable(text), e.what());
    return nullptr;
  }
}

platform::Sound NumberClip(int n) {
  try {
    return SoundOfNumber(n);
  } catch (const platform::FrameworkError& e) {
    qWarning("no clip for the number %d: %s", n, e.what());
    return nullptr;
  }
}
