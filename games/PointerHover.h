#pragma once
// Mouse enter and exit of controls, raised by pointer movement alone: a control that the
// program shows, hides or moves under a still pointer raises neither, and a hidden control
// never reacts.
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
  // movement takes it off (or out of the window).
  void Watch(QWidget* control, std::function<void()> enter, std::function<void()> exit);
  // Whether the last movement left the pointer over control.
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

  QWidget* window_;
  QPointer<QWindow> handle_;
  std::vector<Target> targets_;
};
