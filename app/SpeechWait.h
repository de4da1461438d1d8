#pragma once
// Waiting for speech to end without blocking the event loop and without spinning.
#include <QString>
#include <functional>

#include "platform/SoundClip.h"

class QWidget;

// Returns when the sound queue has stopped speaking, or at the latest when the device has
// mixed what was queued and a margin, or has mixed nothing for a while: a slow device delays
// the return, a dead one does not hold it. Mouse and key input, activation and close requests
// given meanwhile to the windows that were on screen when the wait began are held back and
// delivered after the wait, in order, each only to the window it was meant for and only while
// that window is still on screen and not blocked by another; the rest is dropped. A window
// opened during the wait (a message box) gets its input at once; one opened by a delivered
// event holds its input in its own waits. When `confirm` is given, presses that confirm an answer (Return, the
// keypad's Enter, a mouse press on `confirm`) are dropped instead: the answer they would
// confirm has been judged already.
void WaitWhileSpeaking(QWidget* confirm = nullptr);

// The same wait on one clip played outside the queue; returns at once for null.
void WaitForClipEnd(const platform::Sound& clip);

// Told of every wait that ended at its deadline while what it waited for still played (an end
// notice that never came); for tests and diagnostics. Null: nobody is told.
void SetOverdueWaitObserver(std::function<void(const QString& what)> observer);
