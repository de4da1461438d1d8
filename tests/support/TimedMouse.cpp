/*
 * Sends left-button mouse events straight to Qt's window-system handler. Each event's timestamp is
 * QTest's shared mouse timestamp, advanced by the given delay.
 */
#include "TimedMouse.h"

#include <QTest>
#include <QWindow>

namespace testing_support {

namespace {
void Send(QWindow* window, QPoint at, int afterMs, QEvent::Type type, Qt::MouseButtons held) {
  // The clock moves before sending: a press 100 ms after stamp 1000 is stamped 1100, and a release
  // 50 ms later is stamped 1150.
  QTest::lastMouseTimestamp += afterMs;
  qt_handleMouseEvent(window, at, window->mapToGlobal(QPointF(at)), held, Qt::LeftButton, type,
                      Qt::NoModifier, QTest::lastMouseTimestamp);
}
}  // namespace

void TimedPress(QWindow* window, QPoint at, int afterMs) {
  Send(window, at, afterMs, QEvent::MouseButtonPress, Qt::LeftButton);
}

void TimedRelease(QWindow* window, QPoint at, int afterMs) {
  // A release reports no buttons held, while the button that changed is still the left one.
  Send(window, at, afterMs, QEvent::MouseButtonRelease, Qt::NoButton);
}

void TimedClick(QWindow* window, QPoint at, int afterMs, int heldMs) {
  TimedPress(window, at, afterMs);
  TimedRelease(window, at, heldMs);
}

}  // namespace testing_support
