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
    return false;
  }
  if (watched == handle_) {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      PointerAt(window_->childAt(move->position().toPoint()));
    } else if (event->type() == QEvent::Leave) {
      PointerAt(nullptr);
    }
  }
  return false;
}

void PointerHover::PointerAt(QWidget* under) {
  // Exits first, so that moving straight from one control to the next reads in order.
  std::vector<std::function<void()>> exits;
  std::vector<std::function<void()>> enters;
  for (Target& t : targets_) {
    if (!t.control || !t.control->isVisible()) {
      t.inside = false;  // a hidden control does not react, not even by an exit
      continue;
    }
    const bool now = under && (under == t.control || t.control->isAncestorOf(under));
    if (now == t.inside) continue;
    t.inside = now;
    (now ? enters : exits).push_back(now ? t.enter : t.exit);
  }
  for (auto& f : exits)
    if (f) f();
  for (auto& f : enters)
    if (f) f();
}
