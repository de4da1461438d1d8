#pragma once
// Waiting for speech to end without blocking the event loop and without spinning.
#include <QString>
#include <functional>

#include "platform/SoundClip.h"

// Returns when the sound queue has stopped speaking. Mouse and key input, activation and close
// requests given meanwhile are held back and delivered after the wait, in order.
void WaitWhileSpeaking();

// The same wait on one clip played outside the queue; returns at once for null.
void WaitForClipEnd(const platform::Sound& clip);

// Told of every wait that ended at its deadline while what it waited for still played (an end
// notice that never came); for tests and diagnostics. Null: nobody is told.
void SetOverdueWaitObserver(std::function<void(const QString& what)> observer);
