/*
 * Watches one window's state changes and, when it becomes minimised, queues a restore that
 * un-minimises, shows, raises and activates it.
 */
#include "platform/ModalOnScreen.h"

#include <QEvent>
#include <QTimer>

namespace platform {

ModalOnScreen::ModalOnScreen(QWidget& window) : window_(&window) {
  window.installEventFilter(this);
}

bool ModalOnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowStateChange &&
      window_->isMinimized()) {
    // Once the window manager has finished minimising it.
    QTimer::singleShot(0, this, [this] { Restore(); });
  }
  return QObject::eventFilter(watched, event);
}

void ModalOnScreen::Restore() {
  // The window may have gone or been restored in the meantime; the guarded pointer is null once it
  // is deleted.
  if (!window_ || !window_->isMinimized()) return;
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace platform
