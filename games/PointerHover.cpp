#include "games/PointerHover.h"

#include <QEvent>
#include <QMouseEvent>

PointerHover::PointerHover(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
  FollowWindowHandle();
}

void PointerHover::Watch(QWidget* control, std::function<void()> enter,
                         std::function<void()> exit) {
  targets_.push_back(Target{control, std::move(enter), std::move(exit), false});
  control->installEventFilter(this);
}

bool PointerHover::IsInside(QWidget* control) const {
  for (const Target& t : targets_) {
    if (t.control == control) return t.inside;
  }
  return false;
}

// The pointer is read on the native window: it sees every movement, whatever control is under
// the pointer and whether or not that control tracks the mouse, and it sees no synthetic
// enter or leave from a control shown or hidden.
void PointerHover::FollowWindowHandle() {
  QWindow* handle = window_->windowHandle();
  if (handle == handle_) return;
  if (handle_) handle_->removeEventFilter(this);
  handle_ = handle;
  if (handle_) handle_->installEventFilter(this);
}

bool PointerHover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
      FollowWindowHandle();
    }
    // A window shown again starts afresh: where the pointer was at the last showing says
    // nothing about where it is now, and no leave arrives for a window taken off the screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ForgetPointer();
    return false;
  }
  if (watched == handle_) {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      PointerAt(window_->childAt(move->position().toPoint()));
    } else if (event->type() == QEvent::Leave) {
      PointerAt(nullptr);
    }
    return false;
  }
  if (event->type() == QEvent::Hide) ControlHidden(watched);
  return false;
}

void PointerHover::PointerAt(QWidget* under) {
  // Exits first, so that moving straight from one control to the next reads in order.
  std::vector<size_t> enters;
  std::vector<std::function<void()>> exits;
  for (size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (!t.control || !t.control->isVisible()) {
      t.inside = false;  // a hidden control does not react, not even by an exit
      continue;
    }
    const bool now = under && (under == t.control || t.control->isAncestorOf(under));
    if (now == t.inside) continue;
    if (now) {
      enters.push_back(i);
    } else {
      t.inside = false;
      exits.push_back(t.exit);
    }
  }
  for (auto& f : exits)
    if (f) f();
  // An exit may have hidden a control the pointer was about to enter.
  for (size_t i : enters) {
    Target& t = targets_[i];
    if (t.inside || !t.control || !t.control->isVisible()) continue;
    t.inside = true;
    if (const std::function<void()> enter = t.enter) enter();
  }
}

void PointerHover::ControlHidden(QObject* control) {
  for (Target& t : targets_) {
    if (t.control != control || !t.inside) continue;
    // Hidden with its window: the window's own hiding has dealt with it.
    if (t.control->isVisibleTo(window_)) return;
    t.inside = false;
    if (const std::function<void()> exit = t.exit) exit();
    return;
  }
}

void PointerHover::ForgetPointer() {
  for (Target& t : targets_) t.inside = false;
}
