/*
 * Places a window on the primary screen's available area, either centred or stepped from another
 * window, and keeps it inside that area as far as its size allows.
 */
#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

void CentreOnMainScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect place = window.geometry();
  place.moveCenter(area.center());
  // Only left and top are clamped, so a window wider or taller than the area overflows right and
  // down, never up or left.
  place.moveLeft(std::max(place.left(), area.left()));
  place.moveTop(std::max(place.top(), area.top()));
  window.setGeometry(place);
}

void StaggerFrom(const QWidget* front, QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The step is one title bar's height, taken from the window's own style.
  const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const QPoint from = front && front != &window ? front->geometry().topLeft() : area.topLeft();
  QRect place = window.geometry();
  place.moveTopLeft(from + QPoint(step, step));
  // With the area's right edge at 1919 and a width of 500, left is at most 1420; the outer max
  // wins when the window is wider than the area.
  place.moveLeft(std::max(std::min(place.left(), area.right() + 1 - place.width()), area.left()));
  place.moveTop(std::max(std::min(place.top(), area.bottom() + 1 - place.height()), area.top()));
  window.setGeometry(place);
}

}  // namespace platform
