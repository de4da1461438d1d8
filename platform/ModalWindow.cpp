#include "platform/ModalWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace platform {

ModalWindow::ModalWindow(bool closable, QWidget* parent)
    : QWidget(parent, Qt::Window), closable_(closable) {
  if (!closable_) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  hide();
}

void ModalWindow::SetTop(int top) {
  // The content's top, as Top() reads it; move() would place the frame.
  QRect place = geometry();
  place.moveTop(top);
  setGeometry(place);
}

void ModalWindow::ShowModal() {
  if (loop_) return;  // already shown modally: nothing nests
  QEventLoop loop;
  loop_ = &loop;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
  setWindowModality(Qt::NonModal);
}

bool ModalWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    const bool result = QWidget::event(event);
    Event_Activate();
    emit Activated();
    return result;
  }
  return QWidget::event(event);
}

void ModalWindow::closeEvent(QCloseEvent* event) {
  if (!closable_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !closable_) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModalWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (loop_ && !event->spontaneous()) loop_->quit();
}

}  // namespace platform
