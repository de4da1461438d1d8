#pragma once
// Clips for the game windows' sentences.
#include <QString>

#include "platform/SoundClip.h"

// The clip of a shown phrase text, or of a number, in the current language. A phrase or number
// the dictionaries do not hold is written to the log and spoken as silence, so the handler that
// speaks runs to its end (an error box here would come back at every activation).
platform::Sound TextClip(const QString& text);
platform::Sound NumberClip(int n);
