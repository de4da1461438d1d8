#pragma once
// Mouse enter and exit of controls, raised by pointer movement: a control that the program
// shows or moves under a still pointer raises neither, a hidden control never reacts, and a
// control hidden while the pointer is inside it raises its exit, since the pointer is no
// longer over anything of it.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>

class PointerHover : public QObject {
  Q_OBJECT
 public:
  explicit PointerHover(QWidget* window);

  // enter runs when a movement of the pointer brings it over the visible control, exit when a
  // movement takes it off (or out of the window) or when the control is hidden under it.
  // Hiding or showing the window itself forgets where the pointer was, running no exit.
  void Watch(QWidget* control, std::function<void()> enter, std::function<void()> exit);
  // Whether the pointer is over control as far as its enter and exit go.
  bool IsInside(QWidget* control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Target {
    QPointer<QWidget> control;
    std::function<void()> enter;
    std::function<void()> exit;
    bool inside = false;
  };
  void FollowWindowHandle();
  void PointerAt(QWidget* under);
  void ControlHidden(QObject* control);
  void ForgetPointer();

  QWidget* window_;
  QPointer<QWindow> handle_;
  std::vector<Target> targets_;
};
