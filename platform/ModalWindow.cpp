#include "platform/ModalWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

#include "platform/ModalOnScreen.h"
#include "platform/OpeningClick.h"
#include "platform/Placement.h"

namespace platform {

ModalWindow::ModalWindow(bool closable, QWidget* parent)
    : QWidget(parent, Qt::Window), closable_(closable) {
  // Before the click that may open this window: its end is what the window compares with.
  WatchMouseClicks();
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

void ModalWindow::SetDefaultButton(QAbstractButton* button) {
  defaultButton_ = button;
  // Drawn as the default; a push button outside a dialog presses itself on Return only then.
  if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(true);
}

void ModalWindow::SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

void ModalWindow::ShowModal() {
  if (loop_) return;  // already shown modally: nothing nests
  Event_Showing();
  switch (placement_) {
    case Placement::Platform:
      break;
    case Placement::CentredOnMainScreen:
      CentreOnMainScreen(*this);
      break;
    case Placement::Staggered:
      StaggerFrom(QApplication::activeWindow(), *this);
      break;
  }
  QEventLoop loop;
  loop_ = &loop;
  setWindowModality(Qt::ApplicationModal);
  OpeningClicks opening;
  const ModalOnScreen onScreen(*this);
  show();
  // The window's own handle sees every mouse event before the control under the pointer.
  if (dropsOpeningDoubleClick_ && windowHandle()) windowHandle()->installEventFilter(&opening);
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

namespace {
bool Pressable(const QAbstractButton* button) {
  return button && button->isVisible() && button->isEnabled();
}

// An editable multi-line text keeps Return for a new line.
bool FocusTakesReturn(const QWidget* window) {
  const auto* text = qobject_cast<const QTextEdit*>(QApplication::focusWidget());
  return text && !text->isReadOnly() && window->isAncestorOf(text);
}
}  // namespace

void ModalWindow::closeEvent(QCloseEvent* event) {
  if (closable_) return QWidget::closeEvent(event);
  // The window manager may offer a close anyway: the window's own way out decides and hides it.
  event->ignore();
  if (Pressable(cancelButton_)) {
    cancelButton_->click();
  } else if (wayOut_) {
    wayOut_();
  }
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (isReturn && modifiers == Qt::NoModifier && Pressable(defaultButton_) &&
      !FocusTakesReturn(this)) {
    event->accept();
    defaultButton_->click();
    return;
  }
  if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && Pressable(cancelButton_)) {
    event->accept();
    cancelButton_->click();
    return;
  }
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
