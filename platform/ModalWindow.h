#pragma once
// A top-level window of the program: built hidden, shown modally with its own event loop
// until it hides itself, and told each time it becomes the active window.
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace platform {

class ModalWindow : public QWidget {
  Q_OBJECT
 public:
  // closable: whether the window asks for a close box. Without one, Escape is ignored, and a
  // close request the window manager makes anyway (a close button it draws regardless, Alt+F4)
  // takes the window's own way out: its cancel button, else its SetWayOut, else nothing.
  explicit ModalWindow(bool closable, QWidget* parent = nullptr);

  // Shows the window application-modal and returns when it is hidden.
  void ShowModal();
  bool IsShownModally() const { return loop_ != nullptr; }

  // The design's position and size; left and top are screen coordinates of the content.
  int Left() const { return geometry().x(); }
  int Top() const { return geometry().y(); }
  void SetTop(int top);

  // The button that Return and keypad Enter press, unless the focused control takes Return
  // itself (an editable multi-line text).
  void SetDefaultButton(QAbstractButton* button);
  // The button that Escape presses.
  void SetCancelButton(QAbstractButton* button);
  // How the window leaves by its own controls when it has no cancel button (a close picture,
  // a close button); a close request on a window without a close box takes it.
  void SetWayOut(std::function<void()> wayOut) { wayOut_ = std::move(wayOut); }
  // Where the window appears at every showing.
  enum class Placement {
    Platform,             // the platform's own placement
    CentredOnMainScreen,  // centred on the main screen
    Staggered,            // down and to the right of the window in front
  };
  void SetPlacement(Placement placement) { placement_ = placement; }
  void SetCentredOnMainScreen(bool centred) {
    placement_ = centred ? Placement::CentredOnMainScreen : Placement::Platform;
  }
  // A window opened by the first click of a double or triple click opens under the pointer:
  // the presses that follow, each within the double-click interval and distance of the end of
  // the click before it by the events' own timestamps, belong to the clicks that opened it and
  // are dropped; a press after a pause or elsewhere acts, and so does every press after it.
  void SetDropsOpeningDoubleClick(bool drops) { dropsOpeningDoubleClick_ = drops; }

 signals:
  void Activated();

 protected:
  // Runs at every activation: the first showing and every return to the front.
  virtual void Event_Activate() {}
  // Runs just before each modal showing, before the window is placed and shown.
  virtual void Event_Showing() {}
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool closable_;
  Placement placement_ = Placement::Platform;
  bool dropsOpeningDoubleClick_ = false;
  QPointer<QAbstractButton> defaultButton_;
  QPointer<QAbstractButton> cancelButton_;
  std::function<void()> wayOut_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace platform
