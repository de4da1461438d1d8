#pragma once
// Start-up work whose effect the first frame does not show (hidden windows, sound, queries)
// waits until that frame is on screen, so the window appears as soon as it can. The held work
// runs in the order it was asked for, before any input reaches the program.
#include <functional>

class QWidget;

namespace platform {

// From now on, WhenFirstFrameShown holds work instead of running it.
void HoldUntilFirstFrame();
// Runs work at once, or holds it while a first frame is awaited.
void WhenFirstFrameShown(std::function<void()> work);
bool FirstFrameAwaited();

// Runs the held work once, in order, one event-loop turn after window was first painted; at
// once when input for the program comes first, and at the latest kLatestMs after this call.
// Holding ends when the work starts. An exception from a piece of work drops the rest and goes
// to failed.
void RunHeldWorkAfterFirstPaint(QWidget* window, std::function<void(const std::exception*)> failed);
// Runs the held work now (a start-up that cannot wait for its frame); same rules.
void RunHeldWorkNow(const std::function<void(const std::exception*)>& failed);

inline constexpr int kLatestMs = 500;

}  // namespace platform
