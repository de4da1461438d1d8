#pragma once
// Mouse input through the window system's entry point, stamped by a clock the test moves: each
// event comes a stated time after the one before, however long the machine takes to deliver it.
// The clock is the one QTest's own mouse functions stamp with, so the two keep their order.
#include <QPoint>

class QWindow;

namespace testing_support {

// at: in the window's coordinates; afterMs: the time since the previous mouse event.
void TimedPress(QWindow* window, QPoint at, int afterMs);
void TimedRelease(QWindow* window, QPoint at, int afterMs);
// A press afterMs after the previous event and its release heldMs later.
void TimedClick(QWindow* window, QPoint at, int afterMs, int heldMs);

}  // namespace testing_support
