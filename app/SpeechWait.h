#pragma once
// Waiting for speech to end without blocking the event loop and without spinning.
#include "platform/SoundClip.h"

// Returns when the sound queue has stopped speaking. Mouse and key input, activation and close
// requests given meanwhile are held back and delivered after the wait, in order.
void WaitWhileSpeaking();

// The same wait on one clip played outside the queue; returns at once for null.
void WaitForClipEnd(const platform::Sound& clip);
